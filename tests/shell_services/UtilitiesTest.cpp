/*
 * Exercises the shell helpers for names, texts, folders, copying, dialogs and the clipboard. The
 * UtilityTexts and UtilityLists tests mostly run tables of inputs through single functions and
 * compare the results. The UtilitiesTest ones work in a temporary folder tree with scripted dialog
 * answers and a simulated operating system, then inspect the disk, the recorded dialog requests
 * and the clipboard. An answer has to be queued before the call that uses it, because a dialog
 * without one is cancelled. Requests accumulate within a test, so expected counts and indexes
 * depend on the order of the calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

#include "platform/vcl/OpenDialog.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "support/FileSearchTestSupport.h"
#include "shell_services/Utilities.h"

namespace {

using testsupport::ScopedEnv;
using testsupport::TempTreeTest;
namespace fs = std::filesystem;

using UtilitiesTest = TempTreeTest;

// The text with every digit written as "d", to check the form of a stamp whatever the clock says.
std::string shapeOf(std::string text)
{
    // The parameter is a copy, so the digits are replaced in place and the caller keeps its stamp:
    // "12-03-2024" becomes "dd-dd-dddd".
    for (char& c : text)
        if (IsAsciiDigit(c))
            c = 'd';
    return text;
}

TEST(UtilityTexts, SanitizedNamesHoldNoCharacterAFileSystemRejects)
{
    // keepBlanks decides whether a blank survives. The first two rows share one text to show this:
    // the colon, slash and quote become underscores in both, the blank only when the flag is
    // false.
    struct Case {
        std::string text;
        bool keepBlanks;
        std::string expected;
    };
    // Replacement is one character for one, and runs are not merged: "?<" gives two underscores.
    // Control characters count as rejected too, so the tab, 0x01 and 0x7f each turn into an
    // underscore, while brackets, dots and dashes stay.
    const Case cases[] = {
        {"a: b/c\"d", true, "a_ b_c_d"},
        {"a: b/c\"d", false, "a__b_c_d"},
        {"x*y@z\\w", true, "x_y_z_w"},
        {"what?<is>|this", true, "what__is__this"},
        {std::string("tab\there\x01") + "\x7f", true, "tab_here__"},
        {"R0805 (1.2-mm)", true, "R0805 (1.2-mm)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SanitizeFileName(c.text, c.keepBlanks), c.expected) << c.text;
    // Blanks at the ends are converted like the inner one and not trimmed, so the length of the
    // text is kept.
    EXPECT_EQ(BlanksToUnderscores(" a b "), "_a_b_");
}

TEST(UtilityTexts, DigitsAndIntegerTexts)
{
    for (char c : std::string("0123456789"))
        EXPECT_TRUE(IsAsciiDigit(c));
    // '/' and ':' are the direct neighbours of '0' and '9' in ASCII, so a range test that is off
    // by one fails here. The last byte is above 127 and negative where char is signed.
    for (char c : std::string("/:aZ \xb2"))
        EXPECT_FALSE(IsAsciiDigit(c)) << c;
    // The dollar sign is the Pascal prefix for a hexadecimal number, so "$1F" counts as an integer
    // text.
    for (const char* text : {"12", "-3", "$1F"})
        EXPECT_TRUE(IsIntegerText(text)) << text;
    // The last text holds nothing but digits and is still refused, because 99999999999 does not
    // fit in 32 bits. "12a" shows that a valid start is not enough: the whole text must convert.
    for (const char* text : {"", "1.5", "abc", "12a", "99999999999"})
        EXPECT_FALSE(IsIntegerText(text)) << text;
}

TEST(UtilityTexts, DateTimeStampUsesDashesAndRestoresTheSeparators)
{
    // Declared ahead of the changes to the shared format settings, so that its lifetime spans all
    // of them up to the end of the test.
    rtl::ScopedFormatSettings keep;
    // In a Delphi format the slash and the colon stand for the current separators and are not
    // literal characters. That is how a stamp can come out with dashes although the formats are
    // written with "/" and ":".
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    rtl::FormatSettings().LongTimeFormat = "hh:nn:ss";
    const std::string stamp = DateTimeStampText(false);
    EXPECT_EQ(shapeOf(stamp), "dd-dd-dddd-dd-dd-dd");
    // The test does not set the separators itself, so these are the values in force before the
    // call, and the stamp must have put them back.
    EXPECT_EQ(rtl::FormatSettings().DateSeparator, '/');
    EXPECT_EQ(rtl::FormatSettings().TimeSeparator, ':');

    rtl::FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    // The dashes go into a copy of the settings, so the expected text can be formed without
    // touching the shared separators that DateTimeStampText works with.
    rtl::TFormatSettings dashes = rtl::FormatSettings();
    dashes.DateSeparator = '-';
    // The date is taken before and after the call because midnight may fall between the two. The
    // stamp must equal one of them.
    const std::string before = rtl::FormatDateTime("yyyy/mm/dd", rtl::Date(), dashes);
    const std::string date = DateTimeStampText(true);
    const std::string after = rtl::FormatDateTime("yyyy/mm/dd", rtl::Date(), dashes);
    EXPECT_THAT(date, ::testing::AnyOf(before, after));
    EXPECT_EQ(shapeOf(date), "dddd-dd-dd");
}

TEST(UtilityTexts, SolidWorksRevisions)
{
    struct Case {
        const char* revision;
        int major, servicePack;
        const char* text;
    };
    // The year is the major number plus 1992, so 25 gives 2017 and 15 gives 2007. The rows put 14
    // and 27 outside the known range, where the text is empty although both numbers were read. The
    // service pack is the second part between dots; "26" has no dot, so its one part serves as
    // both numbers. A part that is not a number reads as -1, and the text is then empty too.
    const Case cases[] = {
        {"25.1.0", 25, 1, "SolidWorks 2017 |  Service Pack : 1"},
        {"25.10.0", 25, 10, "SolidWorks 2017 |  Service Pack : 10"},
        {"15.3", 15, 3, "SolidWorks 2007 |  Service Pack : 3"},
        {"26", 26, 26, "SolidWorks 2018 |  Service Pack : 26"},
        {"27.0.0", 27, 0, ""},
        {"14.2.1", 14, 2, ""},
        {"abc", -1, -1, ""},
        {"x.2.0", -1, 2, ""},
        {"25.sp.0", 25, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        EXPECT_EQ(RevisionMajor(c.revision), c.major);
        EXPECT_EQ(RevisionServicePack(c.revision), c.servicePack);
        EXPECT_EQ(SolidWorksRevisionText(c.revision), c.text);
    }
    // Both outputs start with a marker to prove that a revision that cannot be read leaves them as
    // they were.
    std::string year = "keep", pack = "keep";
    EXPECT_FALSE(SolidWorksYearAndServicePack("abc", year, pack));
    EXPECT_EQ(year + pack, "keepkeep");
    EXPECT_FALSE(SolidWorksYearAndServicePack("27.0.0", year, pack));
    // The success case comes last, so the values found here can only come from this call: 24 plus
    // 1992 is 2016, and the middle part is 5.
    ASSERT_TRUE(SolidWorksYearAndServicePack("24.5.1", year, pack));
    EXPECT_EQ(year + "/" + pack, "2016/5");
}

TEST(UtilityTexts, ProgramIdentifierOfAClassIdentifierText)
{
    auto os = std::make_shared<sim::LinuxOs>();
    // Installs the simulated system for the rest of the test, so the lookup finds the one class
    // registered below and does not depend on the machine.
    ScopedOsServices scoped(os);
    const std::string id = "8A3C1E20-55B1-4F5E-9D0A-1B2C3D4E5F60";
    os->RegisterProgId("{" + id + "}", "Vantrel.TestClass.1");
    // The identifier is registered in upper case with braces, and the first row finds it in lower
    // case behind "clsid:" with a colon at the end. A bare identifier with neither braces nor
    // prefix gives an empty result, as does any text after the closing brace.
    const std::pair<std::string, std::string> cases[] = {
        {"clsid:8a3c1e20-55b1-4f5e-9d0a-1b2c3d4e5f60:", "Vantrel.TestClass.1"},
        {"{" + id + "}", "Vantrel.TestClass.1"},
        {"!CLSID:" + id, "Vantrel.TestClass.1"},
        {id, ""},
        {"{not-a-class-identifier}", ""},
        {"{" + id + "}x", ""},
        {"{00000000-0000-0000-0000-000000000000}", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ProgIdFromClsidText(text), expected) << text;
}

TEST(UtilityTexts, DefaultColoursIgnoreCase)
{
    // Keys match whatever their case. An unknown or empty key is no error: it falls back to
    // clBlack.
    const std::pair<const char*, const char*> cases[] = {
        {"keepoutcolour", "clRed"},        {"PcbColour", "clGreen"},
        {"ALTIUM3DSOLDERMASKCOLOUR", "$006B3917"}, {"PrePregColour", "clMoneyGreen"},
        {"u", "clRed"},                    {"q", "clGray"},
        {"NoSuchColour", "clBlack"},       {"", "clBlack"},
    };
    for (const auto& [name, colour] : cases)
        EXPECT_EQ(DefaultColourForKey(name), colour) << name;
}

TEST(UtilityLists, CornersAreOrdered)
{
    // Each row holds the corners given and the corners expected. The two axes are ordered
    // separately: {1, 6, 5, 2} has its x values in order and its y values reversed, so only 6 and
    // 2 change places. Equal corners stay as they are.
    const std::array<double, 4> cases[][2] = {
        {{5, 6, 1, 2}, {1, 2, 5, 6}},
        {{1, 6, 5, 2}, {1, 2, 5, 6}},
        {{-1, -2, -3, 4}, {-3, -2, -1, 4}},
        {{2, 2, 2, 2}, {2, 2, 2, 2}},
    };
    for (const auto& [in, out] : cases) {
        // Copied into plain variables because OrderCornerPoints rewrites its arguments in place.
        double x1 = in[0], y1 = in[1], x2 = in[2], y2 = in[3];
        OrderCornerPoints(x1, y1, x2, y2);
        EXPECT_EQ((std::array<double, 4>{x1, y1, x2, y2}), out);
    }
}

TEST(UtilityLists, IdfSectionsGoToTheirListsByExactName)
{
    auto outline = std::make_shared<rtl::TStringList>();
    outline->Add("o1");
    rtl::TStringList holes;
    holes.Add("h1");
    auto parts1 = std::make_shared<rtl::TStringList>();
    parts1->Add("c1");
    auto parts2 = std::make_shared<rtl::TStringList>();
    parts2->Add("c2");
    auto ignored = std::make_shared<rtl::TStringList>();
    ignored->Add("never");

    // The keys are in a different order from the output parameters, and "Components" occurs twice,
    // so sections have to be found by name and the lines of both entries collected in turn.
    rtl::TStringList keyed;
    keyed.AddObject("Components", parts1);
    keyed.AddObject("holes", ignored);  // case matters
    keyed.AddObject("BoardOutline", outline);
    // This list is a local object passed by its address, while the others are shared pointers, so
    // both ways of attaching lines are covered.
    keyed.AddObject("Holes", &holes);
    keyed.AddObject("Other", ignored);
    keyed.AddObject("Components", parts2);
    keyed.Add("Keepouts");  // no lines held

    rtl::TStringList b, cut, h, misc, keep, height, features, comps, lib;
    // A line already present shows that the split appends to its output lists and does not clear
    // them first.
    comps.Add("already");
    SplitIdfSectionLists(keyed, b, cut, h, misc, keep, height, features, comps, lib);
    using V = std::vector<std::string>;
    EXPECT_EQ(V(b.begin(), b.end()), V{"o1"});
    EXPECT_EQ(V(h.begin(), h.end()), V{"h1"});
    EXPECT_EQ(V(comps.begin(), comps.end()), (V{"already", "c1", "c2"}));
    // The lines under "holes" and "Other" must not turn up here, and "Keepouts" has no list
    // attached, so its output stays empty too.
    for (const rtl::TStringList* empty : {&cut, &misc, &keep, &height, &features, &lib})
        EXPECT_EQ(empty->Count(), 0);
}

TEST_F(UtilitiesTest, DataFolderAndFolderChooser)
{
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        // The folder is returned with a closing slash that the variable does not have, so callers
        // can append a name directly.
        EXPECT_EQ(GetAppDataFolder(), "/data/home/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        // With no folder to start from the result is empty and not a lone slash, which would point
        // at the root.
        EXPECT_EQ(GetAppDataFolder(), "");
    }

    dialogs_->QueueAnswer({mrOk, Path("chosen")});
    EXPECT_EQ(ChooseFolder("Browse to Folder", Path("")), Path("chosen"));
    ASSERT_EQ(dialogs_->Requests().size(), 1u);
    EXPECT_EQ(dialogs_->Requests()[0].Kind, dkBrowseFolder);
    EXPECT_EQ(dialogs_->Requests()[0].Caption, "Browse to Folder");
    EXPECT_EQ(dialogs_->Requests()[0].Text, Path(""));
    // The answer carries a path as well as the cancel, to show that the path is dropped unless the
    // dialog was confirmed.
    dialogs_->QueueAnswer({mrCancel, Path("ignored")});
    EXPECT_EQ(ChooseFolder("c", ""), "");
    EXPECT_EQ(ChooseFolder("c", ""), "");  // unanswered: the headless default cancels

    // Stands for a folder browser that breaks. ChooseFolder must catch the exception and give the
    // same empty text as a cancel.
    struct Throwing : IDialogResponder {
        DialogAnswer Respond(const DialogRequest&) override { throw std::runtime_error("no browser"); }
    };
    sim::ScopedResponder throwing(std::make_shared<Throwing>());
    EXPECT_EQ(ChooseFolder("c", ""), "");
}

TEST_F(UtilitiesTest, DeleteFilesKeepsFoldersAndStopsAtAFailure)
{
    File("D/a.txt");
    File("D/sub/b.txt");
    // An empty folder name is a success with nothing done, and so is the missing folder further
    // down. False is left for files that could not be deleted.
    EXPECT_TRUE(DeleteFilesInFolder(""));
    EXPECT_TRUE(DeleteFilesInFolder(Path("D")));
    EXPECT_FALSE(fs::exists(Path("D/a.txt")));
    EXPECT_FALSE(fs::exists(Path("D/sub/b.txt")));
    EXPECT_TRUE(fs::is_directory(Path("D/sub")));
    EXPECT_TRUE(DeleteFilesInFolder(Path("missing")));

    File("E/keep/c.txt");
    File("E/z.txt");
    // Removing a file needs write permission on the folder that holds it, so c.txt cannot be
    // deleted while it can still be listed.
    fs::permissions(Path("E/keep"), fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    EXPECT_FALSE(DeleteFilesInFolder(Path("E")));
    EXPECT_TRUE(fs::exists(Path("E/z.txt")));  // the work stopped at the first failure
}

TEST_F(UtilitiesTest, DeletingRemovesLinksAndNeverWhatTheyPointTo)
{
    File("Outside/keep.txt", "kept");
    File("Outside/inner/keep2.txt");
    File("D/a.txt");
    // Three kinds of link: to a folder, to a file and to nothing. The first must be removed as a
    // link and not entered, or the files in Outside would go with it.
    fs::create_directory_symlink(Path("Outside"), Path("D/linked"));
    fs::create_symlink(Path("Outside/keep.txt"), Path("D/file-link"));
    fs::create_symlink(Path("nowhere"), Path("D/dangling"));
    EXPECT_TRUE(DeleteFilesInFolder(Path("D")));
    for (const char* gone : {"D/a.txt", "D/linked", "D/file-link", "D/dangling"}) {
        // symlink_status looks at the link itself. A plain exists follows links and would call the
        // dangling one gone even if it were still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(Path(gone)))) << gone;
    }
    EXPECT_EQ(Read(Path("Outside/keep.txt")), "kept");
    EXPECT_TRUE(fs::exists(Path("Outside/inner/keep2.txt")));
}

TEST_F(UtilitiesTest, DeleteFileReportingShowsOnlyFailures)
{
    const std::string file = File("f.txt");
    DeleteFileReporting(file);
    // A file that is already absent is no failure, so no box appears for it.
    DeleteFileReporting(Path("never-there.txt"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(dialogs_->Requests().empty());
    Folder("G/inner");
    File("G/inner/x");
    DeleteFileReporting(Path("G"));  // a folder with content cannot be deleted as a file
    ASSERT_EQ(dialogs_->Requests().size(), 1u);
    EXPECT_EQ(dialogs_->Requests()[0].Text, "Failed to delete : " + Path("G") + "\r\n\n\rCopy to Clipboard? ");
}

TEST_F(UtilitiesTest, CopyNeverOverwritesAndTellsTheCasesApart)
{
    const std::string source = File("src/part.sldprt", "new");
    File("dst/existing.sldprt", "old");
    struct Case {
        std::string source, target;
        bool result;
        TCopyFileOutcome outcome;
        std::string content;  // of the target afterwards; empty when absent
    };
    // A target that already exists counts as success although nothing was copied: the result is
    // true and the content stays "old". Only the outcome tells this apart from a real copy.
    const Case cases[] = {
        {source, Path("dst/copy.sldprt"), true, cfoCopied, "new"},
        {source, Path("dst/existing.sldprt"), true, cfoTargetExisted, "old"},
        {source, Path("nofolder/copy.sldprt"), false, cfoNoTargetFolder, ""},
        {Path("src/absent.sldprt"), Path("dst/absent.sldprt"), false, cfoCopyFailed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Set to a value that the first three rows must see replaced, so an outcome left unwritten
        // shows up.
        TCopyFileOutcome outcome = cfoCopyFailed;
        EXPECT_EQ(CopyFileToFolder(c.source, c.target, &outcome), c.result);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(fs::exists(c.target) ? Read(c.target) : "", c.content);
    }
    EXPECT_FALSE(fs::exists(Path("nofolder")));
}

TEST_F(UtilitiesTest, ListFilesContainingMatchesWithoutCase)
{
    File("M/a.step");
    File("M/b.sldprt");
    File("M/sub/c.STEP");
    rtl::TStringList lines;
    lines.Add("kept");
    ListFilesContaining(Path("M"), ".step", lines);
    // The matches follow the line already in the list, subfolders are searched too, and each match
    // is given with its full path.
    EXPECT_EQ(Lines(lines), (std::vector<std::string>{"kept", Path("M/a.step"), Path("M/sub/c.STEP")}));
}

TEST_F(UtilitiesTest, ShellOpenCursorAndOpenDialogFilter)
{
    const std::string file = File("report.txt");
    OpenWithShell(file);
    EXPECT_EQ(os_->OpenedFiles(), std::vector<std::string>{file});
    SetBusyCursor(true);
    EXPECT_TRUE(os_->BusyCursor());
    SetBusyCursor(false);
    EXPECT_EQ(os_->BusyCursorChanges(), (std::vector<bool>{true, false}));

    TOpenDialog dialog;
    SetupOpenDialogFilter(dialog, "Choose template", ".asmdot", "Assembly Template");
    EXPECT_EQ(dialog.Title, "Choose template");
    EXPECT_EQ(dialog.Filter, "All Files (*.*)|*.*|Assembly Template(*.asmdot)|*.asmdot");
    // The index counts from 1, so 2 preselects the template entry and not "All Files".
    EXPECT_EQ(dialog.FilterIndex, 2);
    dialogs_->QueueAnswer({mrOk, Path("t.asmdot")});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, Path("t.asmdot"));
    EXPECT_EQ(dialogs_->Requests().back().Filter, dialog.Filter);
    EXPECT_FALSE(dialog.Execute());  // unanswered: cancelled
}

TEST_F(UtilitiesTest, ClipboardOffersCopyOnlyOnYes)
{
    const auto lines = List({"l1", "l2"});
    os_->SetClipboardText("before");
    dialogs_->QueueResult(mrNo);
    ShowLinesOfferClipboard(lines);
    EXPECT_EQ(os_->ClipboardText(), "before");
    dialogs_->QueueResult(mrYes);
    ShowLinesOfferClipboard(lines);
    EXPECT_EQ(os_->ClipboardText(), "l1\r\nl2\r\n");
    const DialogRequest& asked = dialogs_->Requests().back();
    // Every line ends with a carriage return and line feed, the last one included, and the
    // question follows directly. The clipboard receives the same lines without the question.
    EXPECT_EQ(asked.Text, "l1\r\nl2\r\n\n\rCopy to Clipboard? ");
    EXPECT_EQ(asked.Type, mtInformation);
    EXPECT_EQ(asked.Buttons, MsgButtons({mbYes, mbNo}));

    dialogs_->QueueResult(mrYes);
    ShowExceptionReport("Export", "disk full");
    EXPECT_EQ(os_->ClipboardText(), "Exception > Export | disk full\r\n");
}

TEST_F(UtilitiesTest, DataOfferShowsTheDataWhateverTheAnswer)
{
    ShowDataOfferClipboard("Caption", rtl::TStringList());
    ASSERT_EQ(dialogs_->Requests().size(), 1u);
    // Without data there is one box and no question, so the clipboard stays empty.
    EXPECT_EQ(dialogs_->Requests()[0].Text, "No data to display");
    EXPECT_EQ(os_->ClipboardText(), "");

    dialogs_->ClearRequests();
    // One answer is queued for two boxes: it goes to the question, and the box with the data
    // appears after it even though the answer was No.
    dialogs_->QueueResult(mrNo);
    ShowDataOfferClipboard("Caption", List({"d1"}));
    ASSERT_EQ(dialogs_->Requests().size(), 2u);
    EXPECT_EQ(dialogs_->Requests()[0].Text, "Caption\n\rCopy data to Clipboard?");
    EXPECT_EQ(dialogs_->Requests()[1].Text, "d1\r\n");
    EXPECT_EQ(os_->ClipboardText(), "");
    dialogs_->QueueResult(mrYes);
    ShowDataOfferClipboard("Caption", List({"d1"}));
    EXPECT_EQ(os_->ClipboardText(), "d1\r\n");
}

}  // namespace
