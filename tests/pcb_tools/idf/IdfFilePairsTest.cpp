// Finding, opening and saving IDF file pairs in a temporary folder, dialogs answered by a recording
// responder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The tests compare this with the dialog's Filter as a whole string, so case, order and spacing
// all count. It holds caption and pattern pairs split by bars, and the first pair covers all four
// extensions at once.
const std::string kBoardFilter =
    "IDF Board files (*.emn;*.brd;*.bdf;*.idb)|*.EMN;*.BRD;*.BDF;*.IDB|IDF Board Files(*.emn)|*.EMN"
    "|PCAD IDF Board Files(*.brd)|*.BRD|Allegro IDF Board Files(*.bdf)|*.BDF|IDF Board Files(*.idb)|*.IDB";
// The mixed case of "*.Pro" belongs to the expected text; the comparison is case-sensitive, so
// tidying it here would break the library dialog checks.
const std::string kLibraryFilter =
    "IDF Library files (*.lib;*.ldf;*.emp;*.idl;*.pro)|*.LIB;*.LDF;*.EMP;*.IDL;*.PRO|IDF Library Files(*.emp)|*.EMP"
    "|PCAD IDF Library Files(*.pro)|*.Pro|IDF Library Files(*.lib)|*.LIB|Allegro IDF Library Files(*.ldf)|*.LDF"
    "|IDF Library Files(*.idl)|*.IDL";

// Each line gets its own ending, the last one included, so the lines A and B give "A\r\nB\r\n" and
// an empty list gives an empty string.
std::string crlf(const rtl::TStringList& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// GoogleTest builds a new fixture for each test, so the folder, queued answers and recorded
// requests never carry over. Within one test they do add up, until ClearRequests is called.
class IdfFilePairs : public ::testing::Test {
protected:
    // A trailing slash in the name survives the join. The tests rely on this when they compare a
    // Directory or InitialDir with something like Path("in/").
    std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }
    // Makes missing parent folders first and replaces a file that is already there. Binary mode
    // keeps "\r\n" as given on every platform, and the temporary stream closes at the end of the
    // statement, so the file is complete before the code under test opens it.
    void Write(const std::string& name, const std::string& text) const
    {
        fs::create_directories(fs::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // The built-in sample's board (with placements) and its library under each of the given names.
    void WriteSample(const std::string& board, std::initializer_list<std::string> libraries = {}) const
    {
        rtl::TStringList b;
        rtl::TStringList l;
        // One call fills both lists, so a board and the libraries written with it come from the
        // same sample. Every name in the list gets the same library text.
        TIdfFile().CreateIDFDataForNewECAD(b, l, "TestIdf");
        Write(board, crlf(b));
        for (const std::string& library : libraries)
            Write(library, crlf(l));
    }
    // A board without a placement section.
    void WriteBareBoard(const std::string& board) const
    {
        // A header and one outline whose last point repeats the first. With no placement section,
        // the board can be opened without any library.
        Write(board, ".HEADER\r\nBOARD_FILE 3.0 Test 2024/03/05.14:07:09 1\r\nBare MM\r\n.END_HEADER\r\n"
                     ".BOARD_OUTLINE ECAD\r\n1.6\r\n0 0 0 0\r\n0 10 0 0\r\n0 10 10 0\r\n0 0 0 0\r\n"
                     ".END_BOARD_OUTLINE\r\n");
    }
    // Returns the responder's own list, so it keeps growing as more dialogs are shown during a
    // test.
    const std::vector<DialogRequest>& Asked() const { return dialogs_->Requests(); }
    // Answers must be queued before the call that shows the dialog, and in the order the dialogs
    // will appear.
    void Answer(const std::string& path) { dialogs_->QueueAnswer(DialogAnswer{mrOk, path}); }
    void Cancel() { dialogs_->QueueResult(mrCancel); }

    test_support::TempFolder folder_{"vantrel-idf-files"};
    std::shared_ptr<sim::RecordingResponder> dialogs_ = std::make_shared<sim::RecordingResponder>();
    // Must stay declared after dialogs_, because members are initialised in declaration order and
    // this one is built from that pointer.
    ScopedDialogResponder scoped_{dialogs_};
    // The clock stands still at 14:07:09 on 5 March 2024, so output that carries the time does not
    // differ between two saves in one test.
    ScopedIdfClock clock_{[] { return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 9, 0); }};
};

// --- Extensions ---

TEST_F(IdfFilePairs, BoardExtensionsAreSearchedInOrderAndPairedWithTheirLibraries)
{
    struct Case {
        std::vector<std::string> files;
        std::string found;  // empty: no board file
    };
    // Each row has its own letter, so files left by earlier rows cannot match. In row b, .emn wins
    // over .bdf, and in row c, .brd wins over .idb, although the loser is written first both
    // times. Row d shows that a library file does not count as a board.
    const Case cases[] = {
        {{"a.bdf"}, ".bdf"},
        {{"b.bdf", "b.emn"}, ".emn"},
        {{"c.idb", "c.brd"}, ".brd"},
        {{"d.txt", "d.emp"}, ""},
    };
    for (const Case& c : cases) {
        for (const std::string& name : c.files)
            Write(name, "x");
        TIdfFile f;
        // The stem is the first character of the first file name, "b" for "b.bdf", so file names
        // in the table need a one-letter stem.
        const std::string stem = Path(c.files[0].substr(0, 1));
        // The given extension is dropped before the search.
        EXPECT_EQ(f.IdfBoardFileExists(stem + ".whatever"), !c.found.empty()) << stem;
        EXPECT_EQ(f.FBoardFile.Extension, c.found) << stem;
    }

    TIdfFile f;
    // Case is ignored on the way in and the answer is in lower case: ".EMN" gives ".emp". A
    // library extension such as ".pro", or an empty one, has no partner and gives an empty string.
    for (const auto& [board, library] : std::vector<std::pair<std::string, std::string>>{
             {".emn", ".emp"}, {".EMN", ".emp"}, {".bdf", ".ldf"}, {".idb", ".idl"}, {".pro", ""}, {"", ""}})
        EXPECT_EQ(f.GetLibraryFileExtFromBoardFileExt(board), library) << board;
    // ".brd" takes ".lib" only when it lies beside the library file's folder and name.
    f.FLibFile.Directory = folder_.Path().string() + "/";
    f.FLibFile.FileName = "p";
    // No p.lib exists yet, so the answer falls back to ".pro". Writing p.lib below changes the
    // answer for the same fields.
    EXPECT_EQ(f.GetLibraryFileExtFromBoardFileExt(".Brd"), ".pro");
    Write("p.lib", "x");
    EXPECT_EQ(f.GetLibraryFileExtFromBoardFileExt(".brd"), ".lib");

    // The first pair whose library exists beside the board.
    EXPECT_EQ(f.GetLibFileExtension(Path("p.brd")), ".lib");
    EXPECT_EQ(f.GetLibFileExtension(Path("q.brd")), "");
    Write("q.pro", "x");
    EXPECT_EQ(f.GetLibFileExtension(Path("q.brd")), ".pro");
    // p.lib does lie beside this name, but .lib is no partner of .emn, so it is not reported.
    EXPECT_EQ(f.GetLibFileExtension(Path("p.emn")), "");
}

TEST_F(IdfFilePairs, FileFieldsReplaceOnlyWhatIsGiven)
{
    TIdfFile f;
    f.SetBoardFileFields("/a/b.emn", "/a/", "b", ".emn");
    // An empty argument means "leave as it is", so this setter cannot clear a field. Nor does it
    // rebuild the path: Path still names /a/ after Directory has become /c/.
    f.SetBoardFileFields("", "/c/", "", "");
    EXPECT_EQ(f.FBoardFile.Path, "/a/b.emn");
    EXPECT_EQ(f.FBoardFile.Directory, "/c/");
    EXPECT_EQ(f.FBoardFile.FileName, "b");
    EXPECT_EQ(f.FBoardFile.Extension, ".emn");
    f.SetLibraryFileFields("", "", "lib", ".emp");
    EXPECT_EQ(f.FLibFile.Path, "");
    EXPECT_EQ(f.FLibFile.FileName, "lib");
    EXPECT_EQ(f.FLibFile.Extension, ".emp");
}

// --- Opening by name ---

TEST_F(IdfFilePairs, ABrdBoardOpensTheLibBesideItElseThePro)
{
    WriteSample("pcad/x.brd", {"pcad/x.pro", "pcad/x.lib"});
    TIdfFile withLib;
    // The name has no extension, so the board is found by the extension search. Both libraries are
    // present, and the .lib is taken before the .pro.
    ASSERT_TRUE(withLib.OpenIDFfilesNoDialogue(Path("pcad/x")));
    EXPECT_EQ(withLib.FBoardFile.Path, Path("pcad/x.brd"));
    EXPECT_EQ(withLib.FLibFile.Path, Path("pcad/x.lib"));
    EXPECT_EQ(withLib.SectionCount(stELECTRICAL), 2);
    // The log holds the name as the caller gave it, without the extension that the search found.
    EXPECT_EQ(withLib.FStatusLog[0], "Board File>" + Path("pcad/x"));

    fs::remove(Path("pcad/x.lib"));
    TIdfFile withPro;
    ASSERT_TRUE(withPro.OpenIDFfilesNoDialogue(Path("pcad/x.brd")));
    EXPECT_EQ(withPro.FLibFile.Path, Path("pcad/x.pro"));
    EXPECT_TRUE(Asked().empty());
}

TEST_F(IdfFilePairs, ABoardWithoutPlacementsOpensWithoutItsLibrary)
{
    WriteBareBoard("bare.emn");
    TIdfFile f;
    ASSERT_TRUE(f.OpenIDFfilesNoDialogue(Path("bare.emn")));
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(f.FLibFile.Path, "");
    EXPECT_TRUE(f.FLibStrings.Empty());
    EXPECT_EQ(f.SectionCount(stBOARD_OUTLINE), 1);
    EXPECT_TRUE(f.FErrorLog.Empty()) << f.FErrorLog.Text();

    EXPECT_FALSE(TIdfFile().OpenIDFfilesNoDialogue(Path("missing.emn")));
}

TEST_F(IdfFilePairs, AMissingLibraryIsAskedForByName)
{
    WriteSample("boards/s.emn");
    // The library has a different folder and stem from the board, so only the dialog's answer can
    // lead to it.
    WriteSample("elsewhere/other.emn", {"elsewhere/parts.emp"});
    Answer(Path("elsewhere/parts.emp"));
    TIdfFile f;
    ASSERT_TRUE(f.OpenIDFfilesNoDialogue(Path("boards/s")));
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Kind, dkOpenFile);
    EXPECT_EQ(Asked()[0].Caption, "Select IDF Library file");
    EXPECT_EQ(Asked()[0].Filter, kLibraryFilter);
    // Filter indexes count from 1, so this preselects the entry that covers all library
    // extensions.
    EXPECT_EQ(Asked()[0].FilterIndex, 1);
    EXPECT_EQ(Asked()[0].InitialDir, "");  // opening by name sets no starting folder
    EXPECT_EQ(Asked()[0].DefaultText, "");
    EXPECT_EQ(f.FLibFile.Path, Path("elsewhere/parts.emp"));
    EXPECT_EQ(f.FLibFile.Directory, Path("elsewhere/"));
    EXPECT_EQ(f.SectionCount(stELECTRICAL), 2);
}

TEST_F(IdfFilePairs, ALibraryLeftUnchosenReadsNothing)
{
    WriteSample("s.emn");
    // Cancelled, or a file that is not there: false, and neither text is read.
    for (const bool cancel : {true, false}) {
        if (cancel)
            Cancel();
        else
            Answer(Path("nowhere.emp"));
        TIdfFile f;
        EXPECT_FALSE(f.OpenIDFfilesNoDialogue(Path("s.emn")));
        EXPECT_EQ(f.FLibFile.Path, "");
        EXPECT_EQ(f.FLibFile.Directory, "");
        EXPECT_TRUE(f.FBoardStrings.Empty());
        EXPECT_TRUE(f.FSectionList.empty());
        ASSERT_EQ(f.FErrorLog.Count(), 1);
        EXPECT_EQ(f.FErrorLog[0], "No library file chosen for " + Path("s.emn") + " : nothing read");
    }
}

// --- Opening with dialogs ---

TEST_F(IdfFilePairs, OpeningWithDialogsAsksForBoardAndMissingLibrary)
{
    WriteSample("in/s.emn");
    WriteSample("lib/t.emn", {"lib/t.emp"});
    // Neither this file nor its folder is created. Only the folder part is used, as the place
    // where the dialogs start.
    const std::string defaultPath = Path("start/last.emn");
    Answer(Path("in/s.emn"));
    Answer(Path("lib/t.emp"));
    TIdfFile f;
    ASSERT_TRUE(f.OpenIdfFiles(defaultPath));
    EXPECT_EQ(f.FStatusLog[0], "OpenIDFfiles>" + defaultPath);
    ASSERT_EQ(Asked().size(), 2u);
    EXPECT_EQ(Asked()[0].Caption, "Select IDF Board file");
    EXPECT_EQ(Asked()[0].Filter, kBoardFilter);
    EXPECT_EQ(Asked()[0].InitialDir, Path("start/"));
    EXPECT_EQ(Asked()[1].Caption, "Select IDF Library file");
    // The library dialog also starts in the default path's folder, not in "in/", where the chosen
    // board lies.
    EXPECT_EQ(Asked()[1].InitialDir, Path("start/"));
    EXPECT_EQ(Asked()[1].DefaultText, "");
    EXPECT_EQ(f.FBoardFile.Directory, Path("in/"));
    EXPECT_EQ(f.FBoardFile.FileName, "s");
    EXPECT_EQ(f.FBoardFile.Extension, ".emn");
    EXPECT_EQ(f.FLibFile.Path, Path("lib/t.emp"));
    EXPECT_EQ(f.SectionCount(stPLACEMENT), 1);

    // The board dialog cancelled: false, nothing read. The library dialog cancelled: the library's
    // folder stays, its path is emptied and nothing is read.
    Cancel();
    TIdfFile none;
    EXPECT_FALSE(none.OpenIdfFiles(defaultPath));
    EXPECT_TRUE(none.FBoardStrings.Empty());
    Answer(Path("in/s.emn"));
    Cancel();
    TIdfFile noLibrary;
    EXPECT_FALSE(noLibrary.OpenIdfFiles(defaultPath));
    EXPECT_EQ(noLibrary.FLibFile.Path, "");
    EXPECT_EQ(noLibrary.FLibFile.Directory, Path("in/"));
    EXPECT_TRUE(noLibrary.FSectionList.empty());
}

TEST_F(IdfFilePairs, ThePlacementCheckReadsTheBoardAlone)
{
    WriteSample("s.emn");
    WriteBareBoard("bare.emn");
    Write("junk.emn", "not an IDF file\r\n");
    TIdfFile f;
    // One object serves all three boards, so the true result from the first must not leak into the
    // next two.
    for (const auto& [board, placed] : std::vector<std::pair<std::string, bool>>{
             {"s.emn", true}, {"bare.emn", false}, {"junk.emn", false}}) {
        f.FBoardFile.Path = Path(board);
        EXPECT_EQ(f.CheckForPlacementSection(), placed) << board;
    }
    EXPECT_TRUE(f.FSectionList.empty());
    EXPECT_TRUE(f.FErrorLog.Empty());
}

// --- Saving ---

TEST_F(IdfFilePairs, SavingWithoutADialogWritesBothFilesWithCrLf)
{
    TIdfFile f;
    ASSERT_TRUE(f.PopulateIdfWithTestData());
    rtl::TStringList board;
    rtl::TStringList library;
    // The expected text comes from a second object filled with the same data and saved with the
    // same arguments.
    TIdfFile expected;
    ASSERT_TRUE(expected.PopulateIdfWithTestData());
    expected.SaveIdfToLists(2, utTHOU, 2, board, library);

    Write("out/board.idf", "older");
    // The path is passed by reference and comes back as the name really written: board.idf goes
    // in, board.bdf comes out. The older board.idf stays in the folder listing.
    std::string path = Path("out/board.idf");
    ASSERT_TRUE(f.SaveIDFfiles(2, utTHOU, 2, path, ".bdf", ".ldf", false));
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(path, Path("out/board.bdf"));
    EXPECT_EQ(test_support::ReadBytes(Path("out/board.bdf")), crlf(board));
    EXPECT_EQ(test_support::ReadBytes(Path("out/board.ldf")), crlf(library));
    EXPECT_EQ(test_support::NamesIn(Path("out")), (std::vector<std::string>{"board.bdf", "board.idf", "board.ldf"}));

    // A missing folder is made.
    path = Path("new/deeper/board.emn");
    // Prompting is on, yet no dialog appears, because there is no earlier file to replace.
    ASSERT_TRUE(f.SaveIDFfiles(3, utMM, 3, path, ".emn", ".emp", true));
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(test_support::NamesIn(Path("new/deeper")), (std::vector<std::string>{"board.emn", "board.emp"}));
}

TEST_F(IdfFilePairs, TheSaveDialogIsAskedWhenThePathCannotBeUsedAsItIs)
{
    Write("blocked", "a file where the folder should be");
    Write("old/board.emn", "old board");
    struct Case {
        std::string defaultPath;
        bool prompt;
        std::string initialDir;  // as the dialog is shown
        std::string offered;
    };
    // Three rows have prompting off and still ask, since their paths cannot be used as given. Only
    // the existing old/board.emn depends on the flag.
    const Case cases[] = {
        {Path("blocked/board.emn"), false, "", "board.emn"},   // the folder cannot be made
        {Path("old/"), false, Path("old/"), ""},                // no file name
        {Path("old/board.emn"), true, Path("old/"), "board.emn"},  // the file exists and may not be replaced unasked
        {"board.emn", false, "", "board.emn"},                   // no folder
    };
    for (const Case& c : cases) {
        // Without this, Asked()[0] would still be the first row's request and the size check would
        // fail from the second row on.
        dialogs_->ClearRequests();
        Cancel();
        TIdfFile f;
        ASSERT_TRUE(f.PopulateIdfWithTestData());
        std::string path = c.defaultPath;
        EXPECT_FALSE(f.SaveIDFfiles(3, utMM, 3, path, ".emn", ".emp", c.prompt)) << c.defaultPath;
        EXPECT_EQ(path, c.defaultPath);
        ASSERT_EQ(Asked().size(), 1u) << c.defaultPath;
        EXPECT_EQ(Asked()[0].Kind, dkSaveFile);
        EXPECT_EQ(Asked()[0].Caption, "Save IDF files [*.EMN]");
        EXPECT_EQ(Asked()[0].Filter, "IDF Board files (*.emn)|*.EMN");
        EXPECT_EQ(Asked()[0].InitialDir, c.initialDir) << c.defaultPath;
        EXPECT_EQ(Asked()[0].DefaultText, c.offered) << c.defaultPath;
    }
    // Cancel wrote nothing anywhere.
    EXPECT_EQ(test_support::ReadBytes(Path("old/board.emn")), "old board");
    EXPECT_EQ(test_support::NamesIn(Path("old")), std::vector<std::string>{"board.emn"});
    // The last row has no folder, so a stray save would have landed in the current folder.
    EXPECT_FALSE(fs::exists(fs::current_path() / "board.emp"));

    // The name chosen in the dialog is used, its extension replaced.
    Answer(Path("chosen/name.txt"));
    fs::create_directories(Path("chosen"));
    TIdfFile f;
    ASSERT_TRUE(f.PopulateIdfWithTestData());
    std::string path = Path("blocked/board.emn");
    // The blocked path forces the dialog. The extensions are used in the case given, so name.txt
    // becomes name.EMN.
    ASSERT_TRUE(f.SaveIDFfiles(3, utMM, 3, path, ".EMN", ".EMP", false));
    EXPECT_EQ(path, Path("chosen/name.EMN"));
    EXPECT_EQ(test_support::NamesIn(Path("chosen")), (std::vector<std::string>{"name.EMN", "name.EMP"}));
}

TEST_F(IdfFilePairs, AFailedSaveLeavesTheEarlierPairWhole)
{
    Write("pair/board.emn", "earlier board");
    Write("pair/board.emp", "earlier library");
    // The library's name is taken by a folder: the board written first must not replace the old one.
    fs::create_directories(Path("pair/board.lib/inside"));
    TIdfFile f;
    ASSERT_TRUE(f.PopulateIdfWithTestData());
    std::string path = Path("pair/board.emn");
    EXPECT_THROW(f.SaveIDFfiles(3, utMM, 3, path, ".emn", ".lib", false), rtl::EInOutError);
    EXPECT_EQ(test_support::ReadBytes(Path("pair/board.emn")), "earlier board");
    EXPECT_EQ(test_support::ReadBytes(Path("pair/board.emp")), "earlier library");
    // The listing also proves that the failed save leaves no partly written or temporary file
    // behind; board.lib here is the folder made above.
    EXPECT_EQ(test_support::NamesIn(Path("pair")), (std::vector<std::string>{"board.emn", "board.emp", "board.lib"}));
}

}  // namespace
