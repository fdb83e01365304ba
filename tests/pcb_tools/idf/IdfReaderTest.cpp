/*
 * Checks how a TIdfFile turns the text of an IDF board file and its library file into a list of
 * sections and five logs. The tests build both texts from short strings, pass them through the
 * load helper to LoadFiles, then compare section kinds, field values and whole logs exactly. The
 * board text is read before the library text, and sections are appended to FSectionList in reading
 * order, so the tests reach them by index. The decimal separator and date formats are
 * process-wide, so tests that change them hold a scoped guard. The last two tests go without the
 * helper: one calls SetDecimalSep directly and the other reads real files from a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

namespace {

const std::string kHeader = ".HEADER\nBOARD_FILE 3.0 \"Test Source\" 2024/03/05.14:07:09 1\n\"Demo Board\" MM\n.END_HEADER\n";
// Four lines like kHeader, but version 2.0, which selects other rules for owners and keepout
// heights.
const std::string kHeaderV2 = ".HEADER\nBOARD_FILE 2.0 Source 2024/03/05.14:07:09 1\nDemo MM\n.END_HEADER\n";
const std::string kLibraryHeader = ".HEADER\nLIBRARY_FILE 3.0 \"Test Source\" 2024/03/05.14:07:09 1\n.END_HEADER\n";

// Copying to a plain vector lets a whole log be compared in one expectation, so an extra, missing
// or reordered line fails the test.
std::vector<std::string> linesOf(const rtl::TStringList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

// Both file paths stay empty unless the test sets them first, and messages that name a file then
// show an empty name. The result is false when the load as a whole fails; a problem confined to
// one section or entry still gives true and shows only in the logs.
bool load(TIdfFile& f, const std::string& board, const std::string& library = kLibraryHeader)
{
    rtl::TStringList b;
    rtl::TStringList l;
    b.SetText(board);
    l.SetText(library);
    return f.LoadFiles(b, l);
}

// Dropped sections are simply absent from the result, so comparing kinds also proves what was left
// out. The library header never adds a second stHEADER.
std::vector<TSectionType> kindsOf(const TIdfFile& f)
{
    std::vector<TSectionType> kinds;
    for (const TSectionPtr& s : f.FSectionList)
        kinds.push_back(s->FType);
    return kinds;
}

// --- One load and its five logs ---

TEST(IdfReader, TheFiveLogsOfOneLoad)
{
    // The summary log prints the current time, so the clock is fixed for the length of the test.
    // It must be a named object: an unnamed temporary would be destroyed at the end of this
    // statement, before the load.
    const ScopedIdfClock clock([] { return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 9, 0); });
    const std::string board = kHeader +
                              "# the outline\n"
                              ".BOARD_OUTLINE MCAD\n1.6\n0 0 0 0\n0 10 0 0\n0 10 10 0\n.END_BOARD_OUTLINE\n"
                              ".OTHER_OUTLINE\nShelf 2.0\n0 0 0 0\n0 1 1 0\n.END_OTHER_OUTLINE\n"
                              ".DRILLED_HOLES\n1.0 5 5 PTH BOARD PIN ECAD\n1.0 6 6 PTH BOARD\n.END_DRILLED_HOLES\n"
                              ".PLACEMENT\nR0805 10k R1\n1 2 0 90 TOP PLACED\n.END_PLACEMENT\n";
    // The part name and number match the placement above, so no warning about a part absent from
    // the library is expected.
    const std::string library = kLibraryHeader +
                                ".ELECTRICAL\nR0805 10k MM 0.6\n0 0 0 0\n0 2 0 0\n.END_ELECTRICAL\n"
                                ".STEPMODEL\nR0805 10k MM 0.6\n0 0 0.5 0 0 90\n.END_STEPMODEL\n";
    TIdfFile f;
    ASSERT_TRUE(load(f, board, library));

    EXPECT_EQ(linesOf(f.FStatusLog),
              (std::vector<std::string>{
                  "LoadFiles", "LoadSections", "HEADER>Line:1", "BOARD_OUTLINE>Line:5", "BOARD_OUTLINE> Line:7",
                  "BOARD_OUTLINE> Line:8", "BOARD_OUTLINE> Line:9", "OTHER_OUTLINE>Line:11", "OTHER_OUTLINE> Line:13",
                  "OTHER_OUTLINE> Line:14", "DRILLED_HOLES>Line:16", "DRILLED_HOLES> Line:17", "DRILLED_HOLES> Line:18",
                  "PLACEMENT>Line:20", "PLACEMENT> Line:21", "LoadSections", "HEADER>Line:1",
                  "Library file : ELECTRICAL | Package Name: R0805>Line:4", "ELECTRICAL> Line:6", "ELECTRICAL> Line:7",
                  "Library file : STEPMODEL | Package Name: R0805>Line:9"}));
    EXPECT_EQ(linesOf(f.FErrorLog),
              (std::vector<std::string>{
                  "OTHER_OUTLINE>Line:11 Other Outline missing Layer Data - assuming Top Layer | .OTHER_OUTLINE",
                  "DRILLED_HOLES> Line:18 incorrect number of fields | 1.0,6,6,PTH,BOARD"}));
    EXPECT_EQ(linesOf(f.FWarningLog),
              (std::vector<std::string>{"OTHER_OUTLINE>Line:11 no owner on the keyword line, UNOWNED assumed"}));
    // The first date comes from the fixed clock and is printed day first. "Board Created" is the
    // header's own text, carried over unchanged. Both file lines end empty because the load was
    // given text without paths.
    const std::vector<std::string> summary{
        "IDF Import Log \t\t05/03/2024 14:07:09", "Board File:    \t\t", "Lib File:      \t\t",
        "Board Units:   \t\tMM", "Board IDF Ver:\t\t3.0", "Board Source:  \t\tTest Source",
        "Board Created: \t\t2024/03/05.14:07:09", "Board Release: \t\t1", "Target Units: \t\tMETRE",
        "Drilled Holes: \t\t1", "Parts:         \t\t1", "Elec Parts\t\t1", "Mech Parts\t\t0", "Step Models\t\t1"};
    EXPECT_EQ(linesOf(f.FSummaryLog), summary);
    // The verify log is expected to open with the whole summary, followed by one ruled report for
    // each section after the header.
    std::vector<std::string> verify = summary;
    const std::string rule(35, '-');
    // Lengths are printed in metres with three decimals, so 1.6 mm shows as 0.002 and 0.6 mm as
    // 0.001, though the stored values keep full precision. The outline's three points count as two
    // lines because the first only gives the starting point.
    for (const std::vector<std::string>& report : std::vector<std::vector<std::string>>{
             {"BOARD_OUTLINE", "Name:        \t\tDemo Board", "Owner:       \t\tMCAD", "Thickness:\t\t0.002",
              "Lines:       \t\t2", "Arcs:        \t\t0", "Circles:     \t\t0"},
             {"OTHER_OUTLINE", "Name:   \t\tShelf", "Owner:  \t\tUNOWNED", "Side:   \t\tTOP", "Lines:  \t\t1",
              "Arcs:   \t\t0", "Circles:\t\t0"},
             {"DRILLED_HOLES", "Drilled holes:   \t1"},
             {"PLACEMENT", "Parts:     \t\t1"},
             {"PART", "Name:    \t\tR0805", "Part Num:\t\t10k", "Input:   \t\tMM", "Height   \t\t0.001metre",
              "Lines:   \t\t1", "Arcs     \t\t0", "Circles: \t\t0", "Loops:   \t\t1", "Type:    \t\tELECTRICAL"},
             {"STEPMODEL"}}) {
        verify.push_back(rule);
        verify.insert(verify.end(), report.begin(), report.end());
    }
    EXPECT_EQ(linesOf(f.FVerifyLog), verify);

    EXPECT_EQ(kindsOf(f), (std::vector<TSectionType>{stHEADER, stBOARD_OUTLINE, stOTHER_OUTLINE, stDRILLED_HOLES,
                                                     stPLACEMENT, stELECTRICAL, stSTEPMODEL}));
    // Compared exactly, not within a tolerance: converting 1.6 mm must give the same double as the
    // literal 0.0016. A change in the order of the arithmetic could break this.
    EXPECT_EQ(f.FBoardThickness, 0.0016);
    EXPECT_EQ(f.FSectionList[2]->FOwner, otUNOWNED);
    // The placement line "0 0 0.5 0 0 90" holds three offsets, then three rotations. The offset
    // stays 0.5 although the entry is in MM.
    EXPECT_EQ(f.FSectionList[6]->FZOffset, 0.5);
    EXPECT_EQ(f.FSectionList[6]->FZRot, 90.0);
    EXPECT_EQ(f.FDecimalSepStr, "Dot");
}

// --- Real-world forms of the text ---

TEST(IdfReader, TextAsOtherExportersWriteIt)
{
    // Keywords vary in case, may lack the leading dot and may be indented; fields are parted by
    // tabs or runs of blanks. Blank lines and indented comments are allowed between sections. One
    // coordinate uses a decimal comma while the others use a dot, and the part number is an empty
    // quoted field.
    const std::string board =
        "  .header\t\n"
        "board_file\t3.0   \"Some Tool\"  2010/04/27.15:29:26  1\n"
        "\"C:\\Boards\\Demo Board.brd\"   mm\n"
        ".END_HEADER\n"
        "\n"
        "   # a comment, indented\n"
        "board_outline\tmcad\n"
        "      40.0\n"
        "0   0.0   0.0    0.000\n"
        "0   2,5   0.0   -0.000\n"
        "0   2.5   1.0    90.0\n"
        ".end_board_outline\n"
        ".Placement\n"
        "PKG  \"\"  NOREFDES\n"
        "1.0 2.0 0.0 0.000 top placed\n"
        ".END_PLACEMENT\n";
    TIdfFile f;
    // The library text also mixes case and ends without a line break after its end keyword.
    ASSERT_TRUE(load(f, board, ".HEADER\nLIBRARY_file 3.0 x y 1\n.END_HEADER")) << f.FErrorLog.Text();
    EXPECT_TRUE(f.FErrorLog.Empty()) << f.FErrorLog.Text();
    // The empty library lacks the part placed: the only warning.
    EXPECT_EQ(linesOf(f.FWarningLog),
              std::vector<std::string>{"Placement NOREFDES: the part PKG UNKNOWN is not in the library"});
    // The quoted name holds a full path, of which only the file name is kept. The space inside it
    // survives because of the quotes.
    EXPECT_EQ(f.FIdfBoardName, "Demo Board.brd");
    EXPECT_EQ(f.FSectionList[0]->FName, "Demo Board.brd");
    EXPECT_EQ(f.FSource, "Some Tool");
    const TSectionPtr outline = f.FindFirstSection(stBOARD_OUTLINE);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->FOwner, otMCAD);
    EXPECT_EQ(outline->FThickness, 0.04);
    ASSERT_EQ(outline->Count(), 3);
    // The last field of a record is the angle. The second point has -0.000, which must count as
    // zero and give a line, while 90.0 on the third gives an arc.
    EXPECT_EQ(outline->Items(1).RecType, rtLINE);
    EXPECT_EQ(outline->Items(1).X, 0.0025);
    EXPECT_EQ(outline->Items(2).RecType, rtARC);
    const TSectionPtr placement = f.FindFirstSection(stPLACEMENT);
    ASSERT_TRUE(placement);
    // The empty quoted field still holds its place, so NOREFDES is not taken for the part number.
    EXPECT_EQ(placement->Items(0).PartNo.str(), "UNKNOWN");
    EXPECT_EQ(placement->Items(0).Side, ltTOP);
    EXPECT_EQ(placement->Items(0).Status, otPLACED);
}

// Unknown keywords are passed over line by line; a known keyword starts a section wherever it stands.
TEST(IdfReader, UnknownKeywordsAndLinesOutsideSectionsArePassedOver)
{
    const std::string board = kHeader +
                              ".MY_OWN_SECTION\nsome data\n.NONE\n"
                              ".NOTES\n1 2 0.5 10 \"first .END_NOTES here\"\n3 4 0.5 10 second\n.END_NOTES\n"
                              ".END_MY_OWN_SECTION\nstray line\n";
    TIdfFile f;
    ASSERT_TRUE(load(f, board));
    EXPECT_EQ(kindsOf(f), (std::vector<TSectionType>{stHEADER, stNOTES}));
    // The notes end at the first line holding their end keyword, however it stands there.
    EXPECT_EQ(f.FSectionList[1]->Count(), 0);
    // .NONE is recognised and logged at its line, yet adds no section to the list.
    EXPECT_NE(f.FStatusLog.IndexOf("NONE>Line:7"), -1);
    EXPECT_TRUE(f.FErrorLog.Empty()) << f.FErrorLog.Text();
}

// Runs the type check over good, wrong and empty texts. Both files are checked even when the board
// has already failed, so one load can report two errors.
TEST(IdfReader, BoardAndLibraryFileTypes)
{
    // The errors are the complete expected log, in order; an empty list means that nothing may be
    // logged.
    struct Case {
        const char* board;
        const char* library;
        bool loads;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        // Without a header line the first line is tested.
        {"BOARD_FILE 3.0 x y 1\n.NOTES\n1 2 3 4 n\n.END_NOTES", ".HEADER\nLIBRARY_FILE 3.0 x y 1\n.END_HEADER", true, {}},
        {".NOTES\n1 2 3 4 n\n.END_NOTES", "", false,
         {"b is not a valid IDF Board or IDF Panel file.", "Library file : l is an empty file"}},
        {".HEADER\nLIBRARY_FILE 3.0 x y 1\n.END_HEADER", "", false,
         {"b is not a valid IDF Board or IDF Panel file.", "Library file : l is an empty file"}},
        // Blank and comment lines only: an empty text.
        {"\n  # nothing here\n\t\n", "# nor here", false,
         {"Board file : b is an empty file", "Library file : l is an empty file"}},
        {"", ".HEADER\nBOARD_FILE 3.0 x y 1\n.END_HEADER", false,
         {"Board file : b is an empty file", "l is not a valid library file."}},
        // A library whose header is its last line, ended there: no header line to test or read.
        {".HEADER\nPANEL_FILE 3.0 x y 1\nP MM\n.END_HEADER",
         ".MECHANICAL\nHS PN MM 1\n0 0 0 0\n0 1 0 0\n.END_MECHANICAL\n.HEADER .END_HEADER", true,
         {"l is not a valid library file | No Header data"}},
    };
    // Logs and sections pile up over repeated loads of one object, so each case needs a fresh one.
    // The short paths "b" and "l" are there to be found in the messages.
    for (const Case& c : cases) {
        TIdfFile f;
        f.FBoardFile.Path = "b";
        f.FLibFile.Path = "l";
        EXPECT_EQ(load(f, c.board, c.library), c.loads) << c.board;
        EXPECT_EQ(linesOf(f.FErrorLog), c.errors) << c.board;
    }
    TIdfFile panel;
    ASSERT_TRUE(load(panel, ".HEADER\nPANEL_FILE 3.0 x y 1\nP MM\n.END_HEADER"));
    EXPECT_TRUE(panel.FIsPanelFile);
}

// The two header lines are treated differently. Faults in the name and units line lead to warnings
// and defaults, while missing fields in the file type line make the load fail.
TEST(IdfReader, HeaderLines)
{
    // A version text of 2 or 2.0 gives 2; the others tried here, 1.0 among them, give 3.
    for (const auto& [version, expected] : std::vector<std::pair<std::string, int>>{
             {"3", 3}, {"3.0", 3}, {"1.0", 3}, {"2.0", 2}, {"2", 2}}) {
        TIdfFile f;
        ASSERT_TRUE(load(f, ".HEADER\nBOARD_FILE " + version + " x y 1\nB MM\n.END_HEADER")) << version;
        EXPECT_EQ(f.FBrdFileVersion, expected) << version;
    }

    struct Case {
        const char* nameLine;
        const char* name;
        const char* units;
        std::vector<std::string> warnings;
    };
    const std::string entries = "The second line of the Board File Header section has an incorrect number of entries";
    const std::string quotes = "If the board name contains spaces, it should be enclosed in quotes";
    const std::string incorrect = "The units defined in the Board File Header section are incorrect : ";
    const std::string either = "They can either be mm or thou";
    // In the first case the unquoted space splits the line into three entries, so "My" becomes the
    // name and "Board" is tested as the units. Accepted units keep the case they were written in,
    // and a path with forward slashes is cut to its file name as well.
    const Case cases[] = {
        {"My Board MM", "My", "MM", {entries, quotes, incorrect + "Board", either, "Defaulting to : MM"}},
        {"Board INCH", "Board", "mm", {incorrect + "INCH", either, "Defaulting to : mm"}},
        {"Board thou", "Board", "thou", {}},
        {"/home/me/board.emn THOU", "board.emn", "THOU", {}},
    };
    for (const Case& c : cases) {
        TIdfFile f;
        ASSERT_TRUE(load(f, std::string(".HEADER\nBOARD_FILE 3.0 x y 1\n") + c.nameLine + "\n.END_HEADER"));
        EXPECT_EQ(f.FIdfBoardName, c.name) << c.nameLine;
        EXPECT_EQ(f.FIdfBoardUnits, c.units) << c.nameLine;
        EXPECT_EQ(linesOf(f.FWarningLog), c.warnings) << c.nameLine;
        EXPECT_EQ(kindsOf(f), std::vector<TSectionType>{stHEADER}) << c.nameLine;
    }
    // A name without units takes nothing from the line.
    TIdfFile bare;
    ASSERT_TRUE(load(bare, ".HEADER\nBOARD_FILE 3.0 x y 1\nBoard\n.END_HEADER"));
    // The load still succeeds, but no header section is added, so the list is empty.
    EXPECT_TRUE(bare.FSectionList.empty());
    EXPECT_EQ(bare.FIdfBoardName, "");

    // Every header field is read: a short header line fails the load.
    TIdfFile shortHeader;
    EXPECT_FALSE(load(shortHeader, ".HEADER\nBOARD_FILE 3.0 x y\nB MM\n.END_HEADER"));
    EXPECT_EQ(linesOf(shortHeader.FErrorLog),
              std::vector<std::string>{
                  "Exception : HEADER>Line:1 | The header line has 4 fields, 5 are needed : BOARD_FILE,3.0,x,y"});
}

// A section with no end keyword fails the whole load, unlike a bad record inside a section, which
// costs only that section.
TEST(IdfReader, MissingEndKeywordFailsNamingTheSectionAndLine)
{
    TIdfFile f;
    EXPECT_FALSE(load(f, kHeader + ".BOARD_OUTLINE MCAD\n1.6\n0 0 0 0\n0 1 0 0\n"));
    EXPECT_EQ(linesOf(f.FErrorLog),
              std::vector<std::string>{"Exception : BOARD_OUTLINE>Line:5 | Section end not found! BOARD_OUTLINE "
                                       "section at line 5 has no .END_BOARD_OUTLINE line"});
    // The library entries have no status line of their own; the message names them.
    TIdfFile g;
    EXPECT_FALSE(load(g, kHeader, kLibraryHeader + ".MECHANICAL\nHS PN MM 1\n0 0 0 0\n"));
    // The prefix is the last status line written, here the library's own header, so the line to
    // look for is the 4 inside the message.
    EXPECT_EQ(g.FErrorLog[0], "Exception : HEADER>Line:1 | Section end not found! MECHANICAL section at line 4 has "
                              "no .END_MECHANICAL line");
}

// The line after the keyword holds different fields for each kind of section, and some may be
// missing. The cases here cover absent heights, layers and names, and an owner that is not
// recognised.
TEST(IdfReader, HeadingLinesOfBoardSections)
{
    const std::string board = kHeader +
                              // Only the layer: the height is "0".
                              ".PLACE_OUTLINE ECAD\nBOTTOM\n0 0 0 0\n0 1 0 0\n.END_PLACE_OUTLINE\n"
                              ".PLACE_REGION ECAD\nTOP\n0 0 0 0\n0 1 0 0\n.END_PLACE_REGION\n"
                              ".OTHER_OUTLINE MCAD\n3.5\n0 0 0 0\n0 1 0 0\n.END_OTHER_OUTLINE\n"
                              ".ROUTE_KEEPOUT BOGUS\nINNER\n0 0 0 0\n0 1 0 360\n.END_ROUTE_KEEPOUT\n"
                              // The last line, ending its own region: the heading line after it is past the
                              // end of the text and has no fields.
                              ".PLACE_REGION ECAD .END_PLACE_REGION";
    TIdfFile f;
    ASSERT_TRUE(load(f, board));
    ASSERT_EQ(kindsOf(f), (std::vector<TSectionType>{stHEADER, stPLACE_OUTLINE, stPLACE_REGION, stOTHER_OUTLINE,
                                                     stROUTE_KEEPOUT, stPLACE_REGION}));
    const TSection& place = *f.FSectionList[1];
    EXPECT_EQ(place.FLayerType, ltBOTTOM);
    EXPECT_EQ(place.FThickness, 0.0);
    // A region without a name is numbered in reading order. The other sections standing between
    // the two regions do not advance the count.
    EXPECT_EQ(f.FSectionList[2]->FName, "Place_Region_1");
    EXPECT_EQ(f.FSectionList[5]->FName, "Place_Region_2");
    EXPECT_EQ(f.FSectionList[5]->FLayerType, ltTOP);
    // One field: the name is "UnKnown" and the field is the height.
    EXPECT_EQ(f.FSectionList[3]->FName, "UnKnown");
    EXPECT_EQ(f.FSectionList[3]->FThickness, 0.0035);
    EXPECT_EQ(f.FSectionList[3]->FLayerType, ltTOP);
    // A word that names nothing stays outside its enumeration.
    EXPECT_EQ(static_cast<int>(f.FSectionList[4]->FOwner), -1);
    EXPECT_EQ(f.FSectionList[4]->FLayerType, ltINNER);
    EXPECT_EQ(linesOf(f.FErrorLog),
              (std::vector<std::string>{
                  "PLACE_OUTLINE>Line:5 No Height entry",
                  "OTHER_OUTLINE>Line:15 Other Outline missing Layer Data - assuming Top Layer | .OTHER_OUTLINE,MCAD"}));

    // The counter of unnamed regions lives with the file object.
    ASSERT_TRUE(load(f, kHeader + ".PLACE_REGION ECAD\nTOP\n0 0 0 0\n0 1 0 0\n.END_PLACE_REGION\n"));
    // The second load appended its region behind those of the first, so the first one found is
    // still number 1, while the new one, at the end of the list, is number 3.
    EXPECT_EQ(f.FindFirstSection(stPLACE_REGION)->FName, "Place_Region_1");
    EXPECT_EQ(f.FSectionList.back()->FName, "Place_Region_3");
}

// Body elements and STEP models: numbers read with either separator; a bad number loses that entry alone.
TEST(IdfReader, LibraryEntriesOfTheSystemsOwn)
{
    const rtl::ScopedFormatSettings keep;
    // The same library text must give the same values and messages under either system separator,
    // since the text itself mixes "1,75" with "0.1".
    for (const char separator : {'.', ','}) {
        rtl::FormatSettings().DecimalSeparator = separator;
        // The faulty entries stand between good ones, so the test also shows that reading goes on
        // at the next entry. SHORT has five fields and is left out of the list without an error
        // line.
        const std::string library = kLibraryHeader +
                                    ".ALTIUMBODYELEMENT\nBODY PN MM 1,75 0.1 255 90|0|xy\n0 0 0 0\n0 1 0 0\n"
                                    ".END_ALTIUMBODYELEMENT\n"
                                    ".ALTIUMBODYELEMENT\nBODY2 PN MM 2.5 0,2 16\n0 0 0 0\n0 1 0 0\n.END_ALTIUMBODYELEMENT\n"
                                    ".ALTIUMBODYELEMENT\nBAD PN MM 1 high 16\n0 0 0 0\n0 1 0 0\n.END_ALTIUMBODYELEMENT\n"
                                    ".ALTIUMBODYELEMENT\nSHORT PN MM 1 0\n0 0 0 0\n0 1 0 0\n.END_ALTIUMBODYELEMENT\n"
                                    ".STEPMODEL\nR1 PN MM 0,6\n0,5 0 1.25 0 0 90\nR1.step\n.END_STEPMODEL\n"
                                    ".STEPMODEL\nR2 PN MM 0.6\n0 0 0\n.END_STEPMODEL\n"
                                    ".STEPMODEL\nR3 PN MM 0.6\n0 0 zero 0 0 0\n.END_STEPMODEL\n"
                                    ".STEPMODEL\nR4 PN MM 0.6\n.END_STEPMODEL\n"
                                    ".ELECTRICAL\nR5 PN MM 0.6\n0 0 0 0\n0 1 0 0\n.END_ELECTRICAL\n";
        TIdfFile f;
        ASSERT_TRUE(load(f, kHeader, library)) << f.FErrorLog.Text();
        ASSERT_EQ(kindsOf(f), (std::vector<TSectionType>{stHEADER, stALTIUMBODYELEMENT, stALTIUMBODYELEMENT,
                                                         stSTEPMODEL, stELECTRICAL}))
            << separator;
        const TSection& body = *f.FSectionList[1];
        // The heading holds name, part number, units, height, offset, colour and an optional last
        // text. Height and offset are converted from mm: 1,75 becomes 0.00175 and 0.1 becomes
        // 0.0001.
        EXPECT_EQ(body.FThickness, 0.00175);
        EXPECT_EQ(body.FOffset, 0.0001);
        EXPECT_EQ(body.FBodyColour, 255);
        EXPECT_EQ(body.FCylOrSphereData, "90|0|xy");
        // Six fields after seven: no cylinder text.
        EXPECT_EQ(f.FSectionList[2]->FCylOrSphereData, "");
        EXPECT_EQ(f.FSectionList[2]->FOffset, 0.0002);
        const TSection& step = *f.FSectionList[3];
        EXPECT_EQ(step.FThickness, 0.0006);
        EXPECT_EQ(step.FXoffset, 0.5);  // never unit-converted
        EXPECT_EQ(step.FZOffset, 1.25);
        EXPECT_EQ(step.FZRot, 90.0);
        ASSERT_EQ(step.Count(), 1);
        // The file name was written without quotes, but is stored with them.
        EXPECT_EQ(step.Items(0).Designator, "\"R1.step\"");
        // Entries that failed are not counted: four body elements were given and two remain, and
        // of four STEP models one remains.
        EXPECT_EQ(f.FAltiumBodyCount, 2);
        EXPECT_EQ(f.FStepModelCount, 1);
        EXPECT_EQ(f.FElecPartCount, 1);
        // R2 stops at three values, while R4 has no placement line at all, so its end keyword is
        // read as one and counts as a single value.
        EXPECT_EQ(linesOf(f.FErrorLog),
                  (std::vector<std::string>{
                      "Exception creating Library file Altium Body element entry for BAD | 'high' is not a valid "
                      "floating point value",
                      "Exception creating Library file Step Model element entry for R2 | The placement line holds 3 "
                      "of its six values : 0,0,0",
                      "Exception creating Library file Step Model element entry for R3 | 'zero' is not a valid "
                      "floating point value",
                      "Exception creating Library file Step Model element entry for R4 | The placement line holds 1 "
                      "of its six values : .END_STEPMODEL"}))
            << separator;
    }
}

// A heading with too few fields loses its entry, whereas a height that cannot be used only becomes
// 0 and the part is kept.
TEST(IdfReader, LibraryEntryHeadings)
{
    const std::string library = kLibraryHeader +
                                ".ELECTRICAL\nR1 PN MM\n0 0 0 0\n0 1 0 0\n.END_ELECTRICAL\n"
                                ".MECHANICAL\nHS PN THOU tall\n0 0 0 0\n0 1 0 0\n.END_MECHANICAL\n"
                                ".MECHANICAL\nHS2 PN THOU 0.00001\n0 0 0 0\n0 1 0 0\n.END_MECHANICAL\n";
    TIdfFile f;
    ASSERT_TRUE(load(f, kHeader, library));
    EXPECT_EQ(kindsOf(f), (std::vector<TSectionType>{stHEADER, stMECHANICAL, stMECHANICAL}));
    // A height that is no number, or too small to matter, is 0.
    EXPECT_EQ(f.FSectionList[1]->FThickness, 0.0);
    EXPECT_EQ(f.FSectionList[2]->FThickness, 0.0);
    EXPECT_EQ(f.FMechPartCount, 2);
    EXPECT_EQ(linesOf(f.FErrorLog), (std::vector<std::string>{
                                        "Library File Line: 3 > Incorrect number of fields (should be 4 - there are 3)",
                                        "            R1,PN,MM"}));
}

// A keyword line without its owner, and a 2.0 place keepout without its height, lose nothing.
TEST(IdfReader, MissingOwnerAndKeepoutHeightTakeTheirDefaults)
{
    const std::string outline = "0 0 0 0\n0 1 0 0\n";
    // The via keepout has no heading line: its points follow the keyword directly. Reading its
    // first point as a heading would leave one record instead of the two expected below.
    const std::string board = kHeader + ".BOARD_OUTLINE\n1.6\n" + outline + ".END_BOARD_OUTLINE\n" +
                              ".VIA_KEEPOUT\n" + outline + ".END_VIA_KEEPOUT\n" +  //
                              ".ROUTE_OUTLINE\nBOTTOM\n" + outline + ".END_ROUTE_OUTLINE\n";
    TIdfFile f;
    ASSERT_TRUE(load(f, board));
    ASSERT_EQ(kindsOf(f), (std::vector<TSectionType>{stHEADER, stBOARD_OUTLINE, stVIA_KEEPOUT, stROUTE_OUTLINE}));
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(f.FSectionList[i]->FOwner, otUNOWNED);
        EXPECT_EQ(f.FSectionList[i]->Count(), 2);
    }
    EXPECT_EQ(linesOf(f.FWarningLog),
              (std::vector<std::string>{"BOARD_OUTLINE>Line:5 no owner on the keyword line, UNOWNED assumed",
                                        "VIA_KEEPOUT>Line:10 no owner on the keyword line, UNOWNED assumed",
                                        "ROUTE_OUTLINE>Line:14 no owner on the keyword line, UNOWNED assumed"}));

    // 2.0 reads no owners; its place keepout heading may lack the height.
    TIdfFile v2;
    // The keywords carry no owner here either, but under version 2.0 that brings no warning, as
    // the empty warning log below confirms.
    ASSERT_TRUE(load(v2, kHeaderV2 + ".PLACE_KEEPOUT\nBOTTOM\n" + outline + ".END_PLACE_KEEPOUT\n" +
                             ".PLACE_KEEPOUT\nTOP 2.5\n" + outline + ".END_PLACE_KEEPOUT\n"));
    ASSERT_EQ(kindsOf(v2), (std::vector<TSectionType>{stHEADER, stPLACE_KEEPOUT, stPLACE_KEEPOUT}));
    EXPECT_EQ(v2.FSectionList[1]->FLayerType, ltBOTTOM);
    EXPECT_EQ(v2.FSectionList[1]->FThickness, 0.00001);  // no height: applies to all parts
    EXPECT_EQ(v2.FSectionList[2]->FThickness, 0.0025);
    EXPECT_TRUE(v2.FWarningLog.Empty());
    EXPECT_TRUE(v2.FErrorLog.Empty());
}

// An error while a section's records are read loses that section alone.
TEST(IdfReader, ASectionThatCannotBeReadIsLeftOut)
{
    // The "x" stands in the second point, after a good one. The points already read must go too,
    // so no half-built outline may appear in the list.
    const std::string board = kHeader + ".BOARD_OUTLINE ECAD\n1.6\n0 0 0 0\n0 x 0 0\n.END_BOARD_OUTLINE\n" +
                              ".NOTES\n1 2 3 4 note\n.END_NOTES\n";
    TIdfFile f;
    ASSERT_TRUE(load(f, board));
    EXPECT_EQ(kindsOf(f), (std::vector<TSectionType>{stHEADER, stNOTES}));
    EXPECT_EQ(linesOf(f.FErrorLog),
              std::vector<std::string>{"Exception : BOARD_OUTLINE> Line:8 creating Board Outline section : "
                                       ".BOARD_OUTLINE,ECAD | 'x' is not a valid floating point value"});
}

// Repeats loads on one object and checks that the process-wide format settings come out as they
// went in, after success and after failure.
TEST(IdfReader, LoadsAppendAndLeaveTheFormatSettingsAlone)
{
    const rtl::ScopedFormatSettings keep;
    // A comma and a year-first date are unusual enough that a load which put its own formats in
    // place and left them there would be noticed.
    rtl::FormatSettings().DecimalSeparator = ',';
    rtl::FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    // This is a copy, while the check below reads the live settings through a reference. Were this
    // a reference too, the comparison would always hold.
    const rtl::TFormatSettings before = rtl::FormatSettings();
    const auto unchanged = [&] {
        const rtl::TFormatSettings& now = rtl::FormatSettings();
        return now.DecimalSeparator == before.DecimalSeparator && now.ThousandSeparator == before.ThousandSeparator &&
               now.ShortDateFormat == before.ShortDateFormat && now.LongTimeFormat == before.LongTimeFormat;
    };
    const std::string board = kHeader + ".NOTES\n1,5 2 0.5 10 n\n.END_NOTES\n";
    TIdfFile f;
    ASSERT_TRUE(load(f, board));
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(f.FDecimalSepStr, "Comma");
    EXPECT_EQ(f.FindFirstSection(stNOTES)->Items(0).X, 0.0015);
    // Loading again appends every section again.
    ASSERT_TRUE(load(f, board));
    EXPECT_EQ(f.SectionCount(stNOTES), 2);
    // The notes lack their end keyword, so the load breaks off part-way. The settings must be
    // unchanged on this path as well.
    EXPECT_FALSE(load(f, kHeader + ".NOTES\n"));
    EXPECT_TRUE(unchanged());
}

// SetDecimalSep only describes the separator. The system setting must stay as it was, even when
// the flag says to ignore it and the name given is "Dot".
TEST(IdfReader, TheSeparatorIsNamed)
{
    const rtl::ScopedFormatSettings keep;
    for (const auto& [separator, ignore, name] : std::vector<std::tuple<char, bool, std::string>>{
             {'.', false, "Dot"}, {',', false, "Comma"}, {';', false, "; (Unknown)"},
             {',', true, "Dot - Regional Setting Ignored"}}) {
        rtl::FormatSettings().DecimalSeparator = separator;
        TIdfFile f;
        f.FIgnoreRegionalDecPoint = ignore;
        f.SetDecimalSep();
        EXPECT_EQ(f.FDecimalSepStr, name);
        EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, separator);
    }
}

// Uses the overload that reads from disk. A file that cannot be read throws EInOutError, whereas
// unusable content, as tested above, is reported by a false result.
TEST(IdfReader, LoadFilesReadsTheTwoFiles)
{
    const test_support::TempFolder folder;
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before its path is handed out. Binary mode keeps the line ends exactly as given.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
        return (folder.Path() / name).string();
    };
    TIdfFile f;
    // The header lines end in a line feed alone and the notes in carriage return and line feed, so
    // both forms must be read within one file.
    f.FBoardFile.Path = write("board.emn", kHeader + ".NOTES\r\n1 2 3 4 n\r\n.END_NOTES\r\n");
    f.FLibFile.Path = write("board.emp", kLibraryHeader);
    EXPECT_TRUE(f.LoadFiles(false));
    EXPECT_EQ(f.FStatusLog[0], "LoadFiles");
    EXPECT_EQ(kindsOf(f), (std::vector<TSectionType>{stHEADER, stNOTES}));

    // An ignored library without a path is not read; one that is not ignored must be there.
    TIdfFile ignored;
    ignored.FBoardFile = f.FBoardFile;
    EXPECT_TRUE(ignored.LoadFiles(true));
    EXPECT_TRUE(ignored.FLibStrings.Empty());
    TIdfFile noLibrary;
    noLibrary.FBoardFile = f.FBoardFile;
    // The library path was never set, and with the library not ignored that throws even though the
    // board file is there.
    EXPECT_THROW(noLibrary.LoadFiles(false), rtl::EInOutError);
    TIdfFile noBoard;
    noBoard.FBoardFile.Path = (folder.Path() / "missing.emn").string();
    // Ignoring the library does not excuse a missing board file.
    EXPECT_THROW(noBoard.LoadFiles(true), rtl::EInOutError);
}

}  // namespace
