/*
 * Runs the cross-reference dialogs against simulated registry, system and dialog services and
 * compares the grid, the saved file bytes and the stored settings with exact expected values. A
 * file is written and settings are stored before the form opens, because opening reads both; grid
 * cells are then changed directly or through clicks, and saving merges the rows back into the
 * file's lines by key. Answers to dialogs must be queued before the action that asks for them, and
 * the recorded requests are read afterwards. Keys match without regard to letter case, and the
 * first line of a key wins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "footprint_data/FootprintTestSupport.h"
#include "footprint_data/PartXrefFile.h"
#include "footprint_editors/XrefWithConfigs.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"

namespace {

namespace fs = std::filesystem;

// Members are built in the order they are declared and destroyed in reverse, so the simulated
// registry exists before the store that uses it and outlives it. The forms are locals of the test
// bodies and are gone before the fixture is, which matters because they hold a plain pointer to
// the store.
class XrefWithConfigsTest : public FootprintFilesTest {
protected:
    sim::ScopedRegistry registry_;
    std::unique_ptr<TGetInfoFromRegistry> store_ = std::make_unique<TGetInfoFromRegistry>();
    std::shared_ptr<sim::LinuxOs> os_ = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope_{os_};

    // The form treats a store without a key as unusable and shows a box, so the key is set before
    // a test can open a form.
    XrefWithConfigsTest() { store_->SetKey(kApplicationRegistryKey); }

    // The editor as its command sets it up, shown (not modally) on the board's footprints.
    std::unique_ptr<TXrefWithConfigs> open(const std::vector<std::string>& footprints, const std::string& file,
                                           bool withStore = true)
    {
        auto form = std::make_unique<TXrefWithConfigs>();
        // The form gets a plain pointer, not ownership. Replacing store_ while a form opened with
        // it is still in use would leave that form with a dangling pointer.
        form->SetReg(withStore ? store_.get() : nullptr);
        form->SetPartExt(".sldprt");
        form->SetAssyExt(".sldasm");
        form->SetPartXrefExt(".xrf");
        rtl::TStringList keys;
        for (const auto& key : footprints)
            keys.Add(key);
        form->SetFootprintHolder(std::move(keys));
        form->SetPartXrefLibFilename(file);
        // Show comes last because the setters above feed it: once it returns, the tests expect the
        // caption, rows, sizes and any settings box to be there.
        form->Show();
        return form;
    }

    // Row 0 holds the headings, so reading starts at row 1 and element n of the result is grid row
    // n + 1. Empty cells still leave their separators, as in "C0805 |  | ".
    static std::vector<std::string> rows(const TXrefWithConfigs& form)
    {
        std::vector<std::string> out;
        for (int row = 1; row < form.FootPrintGrid.RowCount(); ++row)
            out.push_back(form.FootPrintGrid.Cells(0, row) + " | " + form.FootPrintGrid.Cells(1, row) + " | " +
                          form.FootPrintGrid.Cells(2, row));
        return out;
    }

    // Writes the cells directly, past the browse dialog, so no request is recorded and no folder
    // is stripped. Rows count from 1, as row 0 is the heading.
    static void setRow(TXrefWithConfigs& form, int row, const std::string& part, const std::string& config)
    {
        form.FootPrintGrid.SetCells(1, row, part);
        form.FootPrintGrid.SetCells(2, row, config);
    }

    static std::vector<std::string> lines(const PartXrefFile& file)
    {
        return std::vector<std::string>(file.Lines().begin(), file.Lines().end());
    }
};

// Covers the way from file to grid and back: the board's keys pick lines from the file, and OK
// writes the rows into the file's lines before sorting them.
TEST_F(XrefWithConfigsTest, BoardViewTakesFileLinesInAnyCaseAndOkMergesAndSorts)
{
    // SOT23 occurs twice in different case, R0603 only in lower case and C0805 not at all, which
    // gives one case each for a duplicate, a case difference and a missing key.
    Write("Demo.xrf", "r0603=/parts/r0603.sldprt|Default\r\nSOT23=/p/sot23.sldprt\r\nsot23=/q/other.sldprt|X\r\n");
    auto form = open({"R0603", "SOT23", "C0805"}, File("Demo.xrf"));
    EXPECT_EQ(form->Caption(), "XrefWithConfigs - Demo.xrf");
    EXPECT_EQ(rows(*form), (std::vector<std::string>{"R0603 | /parts/r0603.sldprt | Default",
                                                     "SOT23 | /p/sot23.sldprt | ", "C0805 |  | "}));
    EXPECT_EQ(form->FootPrintGrid.Rows(0), (std::vector<std::string>{"Footprint", "Part", "Configuration"}));
    EXPECT_EQ(form->LogList().Text(),
              "Xref Form height: 450\r\nXref Form width: 642\r\nXref Form top pos: 160\r\nXref Form left pos: 200\r\n");
    // C0805 has neither part nor configuration but is still appended, as "C0805=|". The SOT23 line
    // had no bar and gains one because its row is written back.
    form->OKButtonClick();
    EXPECT_TRUE(Asked().empty());
    // The board's case replaces the file's on the first line of the key; the second line stays.
    EXPECT_EQ(Read("Demo.xrf"),
              "C0805=|\r\nR0603=/parts/r0603.sldprt|Default\r\nSOT23=/p/sot23.sldprt|\r\nsot23=/q/other.sldprt|X\r\n");
}

TEST_F(XrefWithConfigsTest, WithoutIncludePathFoldersAreStrippedFromShownAndSavedParts)
{
    // Has to be stored before open, since the check box takes its state from the store while the
    // form is being set up.
    store_->SetBooleanInRegistry("PartXrefIncludePath", false);
    // One part uses forward slashes and the other is a network path with backslashes; the folder
    // is cut at either kind. OK then saves the bare names, so the folders are gone from the file
    // as well.
    Write("Demo.xrf", "R0603=/parts/r0603.sldprt|Default\r\nQFN=\\\\server\\lib\\qfn.sldasm|\r\n");
    auto form = open({"R0603", "QFN"}, File("Demo.xrf"));
    EXPECT_FALSE(form->IncludePath.Checked());
    EXPECT_EQ(rows(*form), (std::vector<std::string>{"R0603 | r0603.sldprt | Default", "QFN | qfn.sldasm | "}));
    form->OKButtonClick();
    EXPECT_EQ(Read("Demo.xrf"), "QFN=qfn.sldasm|\r\nR0603=r0603.sldprt|Default\r\n");
}

// A plain left press on a heading flips the direction and then sorts. The flag starts as
// ascending, so the first press gives c3, b2, A1 and the second A1, b2, c3.
TEST_F(XrefWithConfigsTest, HeaderPressesSortByKeyDescendingFirstThenAscending)
{
    auto form = open({"b2", "A1", "c3"}, "");
    // The empty configuration matters: after the sort a row that has a part shows "Default" there,
    // while A1, which has no part either, stays empty.
    setRow(*form, 1, "b.sldprt", "");
    setRow(*form, 3, "c.sldprt", "Cfg");
    const std::vector<std::string> unsorted = rows(*form);
    form->FootPrintGrid.ClickCell(1, 0, mbRight);
    form->FootPrintGrid.ClickCell(1, 0, mbLeft, ssShift);
    form->FootPrintGrid.ClickCell(1, 2);
    EXPECT_EQ(rows(*form), unsorted) << "right, shifted and data-row presses do not sort";
    EXPECT_TRUE(form->SortAsc());
    // Pressed on the configuration column, yet the rows are ordered by key: the column pressed
    // makes no difference.
    form->FootPrintGrid.ClickCell(2, 0);
    EXPECT_FALSE(form->SortAsc());
    EXPECT_EQ(rows(*form),
              (std::vector<std::string>{"c3 | c.sldprt | Cfg", "b2 | b.sldprt | Default", "A1 |  | "}));
    form->FootPrintGrid.ClickCell(0, 0);
    EXPECT_EQ(rows(*form),
              (std::vector<std::string>{"A1 |  | ", "b2 | b.sldprt | Default", "c3 | c.sldprt | Cfg"}));
}

// The file view has one row for each line, but a row's value is looked up by its key. The third
// row, k, therefore shows a.sldprt from the first line and not its own b.sldprt.
TEST_F(XrefWithConfigsTest, FileViewShowsTheFirstValueOfAKeyAndSaveAsWritesLinesUnmergedAndUnsorted)
{
    Write("Demo.xrf", "K=a.sldprt|\r\nX=x.sldprt\r\nk=b.sldprt|C\r\n");
    auto form = open({"X"}, File("Demo.xrf"));
    form->ShowAllButton.Click();
    EXPECT_TRUE(form->ShowingAll());
    EXPECT_EQ(form->ShowAllButton.Caption(), "Show this PCB");
    EXPECT_EQ(rows(*form),
              (std::vector<std::string>{"K | a.sldprt | ", "X | x.sldprt | ", "k | a.sldprt | "}));
    setRow(*form, 3, "c.sldprt", "");
    // Leaving the file view writes the grid into the lines in row order. Row 1 puts K=a.sldprt|
    // into the first line, then row 3 finds that same line and overwrites it with k=c.sldprt|, so
    // the last row of a key wins.
    form->ShowAllButton.Click();
    EXPECT_EQ(form->ShowAllButton.Caption(), "Show All");
    EXPECT_EQ(rows(*form), (std::vector<std::string>{"X | x.sldprt | "}));
    // The later row's value went into the key's first line; the second line is as it was.
    EXPECT_EQ(lines(form->PartXrefLib()), (std::vector<std::string>{"k=c.sldprt|", "X=x.sldprt|", "k=b.sldprt|C"}));
    // The answer is queued first because the click asks for the name and saves before it returns.
    dialogs_->QueueAnswer(DialogAnswer{mrOk, File("Copy.xrf")});
    form->SaveAsButton.Click();
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Kind, dkSaveFile);
    EXPECT_EQ(Asked()[0].Caption, "Save Cross Reference File As");
    // The suggested name and the starting folder both come from the file that is open now. The
    // filter index counts from 1, so 2 selects the .xrf entry.
    EXPECT_EQ(Asked()[0].DefaultText, "Demo.xrf");
    EXPECT_EQ(Asked()[0].InitialDir, File(""));
    EXPECT_EQ(Asked()[0].Filter, "All Files (*.*)|*.*|Part Xref files (*.xrf)|*.XRF");
    EXPECT_EQ(Asked()[0].FilterIndex, 2);
    EXPECT_EQ(Read("Copy.xrf"), "k=c.sldprt|\r\nX=x.sldprt|\r\nk=b.sldprt|C\r\n");
    EXPECT_EQ(form->Caption(), File("Copy.xrf"));
    // Saving under another name leaves the first file byte for byte as it was, even though the
    // lines in memory had changed.
    EXPECT_EQ(Read("Demo.xrf"), "K=a.sldprt|\r\nX=x.sldprt\r\nk=b.sldprt|C\r\n");
}

// Starts from an empty store, so the values seen are the form's defaults, and closing has to write
// them out.
TEST_F(XrefWithConfigsTest, SettingsDefaultsColumnFitAndWritingOnClose)
{
    auto form = open({"R0603"}, "");
    EXPECT_EQ(form->Caption(), "XrefWithConfigs");
    EXPECT_EQ((std::vector<int>{form->Left(), form->Top(), form->Width(), form->Height()}),
              (std::vector<int>{200, 160, 642, 450}));
    EXPECT_TRUE(form->IncludePath.Checked());
    EXPECT_EQ(form->FootPrintGrid.Width(), 621);
    EXPECT_EQ(form->FootPrintGrid.Height(), 331);
    // Unset widths: 130 each and the rest, less one, to the last column (616 available).
    EXPECT_EQ((std::vector<int>{form->FootPrintGrid.ColWidths(0), form->FootPrintGrid.ColWidths(1),
                                form->FootPrintGrid.ColWidths(2)}),
              (std::vector<int>{130, 130, 355}));
    form->Close();
    // The fallback -7 is not among the expected values, so an entry that was not written cannot
    // pass as a stored one. The boolean below uses false for the same reason.
    for (const auto& [name, value] : std::vector<std::pair<std::string, int>>{
             {"XrefFormLeft", 200}, {"XrefFormTop", 160}, {"XrefFormWidth", 642}, {"XrefFormHeight", 450},
             {"XrefFormCol0Width", 130}, {"XrefFormCol1Width", 130}, {"XrefFormCol2Width", 355}})
        EXPECT_EQ(store_->GetIntegerFromRegistryExt(name, -7), value) << name;
    EXPECT_TRUE(store_->GetBooleanFromRegistryExt("PartXrefIncludePath", false));

    // 21 footprints make 22 rows: the vertical scroll bar takes its 17 pixels.
    store_->DeleteEntry("XrefFormCol0Width");
    std::vector<std::string> many;
    for (int i = 0; i < 21; ++i)
        many.push_back("F" + std::to_string(i));
    form = open(many, "");
    EXPECT_EQ(form->FootPrintGrid.ColWidths(2), 338);
}

TEST_F(XrefWithConfigsTest, StoredSettingsAreUsedAndAnUnreadableOneIsRepaired)
{
    for (const auto& [name, value] : std::vector<std::pair<std::string, int>>{
             {"XrefFormLeft", 10}, {"XrefFormWidth", 800}, {"XrefFormHeight", 600}, {"XrefFormCol0Width", 100},
             {"XrefFormCol1Width", 200}, {"XrefFormCol2Width", 300}})
        store_->SetIntegerInRegistry(name, value);
    // Text where a number is expected makes the read fail. The form then uses its default of 160
    // and also writes it back over the bad entry.
    store_->SetStringInRegistry("XrefFormTop", "high");
    auto form = open({"R0603"}, "");
    EXPECT_EQ((std::vector<int>{form->Left(), form->Top(), form->Width(), form->Height()}),
              (std::vector<int>{10, 160, 800, 600}));
    EXPECT_EQ(store_->GetIntegerFromRegistryExt("XrefFormTop", -7), 160) << "the default replaced the bad value";
    // Widths that are all stored are taken as they are, even though 600 in total leaves part of
    // the grid uncovered.
    EXPECT_EQ((std::vector<int>{form->FootPrintGrid.ColWidths(0), form->FootPrintGrid.ColWidths(1),
                                form->FootPrintGrid.ColWidths(2)}),
              (std::vector<int>{100, 200, 300}));
    form->SetLeft(33);
    // Closing stores the form's present position, not the one it was opened with. The fit then
    // gives the last column 774 - 1 - 100 - 200 = 473.
    form->Close();
    EXPECT_EQ(store_->GetIntegerFromRegistryExt("XrefFormLeft", -7), 33);
    // Closing fits the columns into the 774 pixels the grid offers.
    EXPECT_EQ(store_->GetIntegerFromRegistryExt("XrefFormCol2Width", -7), 473);
}

// Two ways to have no usable settings, each with its own text: no store at all, and a store whose
// key was not set. The form still opens with its default sizes in the first case.
TEST_F(XrefWithConfigsTest, WithoutAStoreOrItsKeyTheBoxShowsAndNothingIsStored)
{
    auto form = open({"R0603"}, "", false);
    // Several settings are wanted while opening, but the box appears once.
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Text, "SRegUnassignedInPartXrefForm");
    EXPECT_EQ((std::vector<int>{form->Left(), form->Top(), form->Width(), form->Height()}),
              (std::vector<int>{200, 160, 642, 450}));
    EXPECT_TRUE(form->IncludePath.Checked());
    EXPECT_EQ(form->FootPrintGrid.ColWidths(2), 355);
    form->Close();
    // The fixture's store does have its key, so these entries would show up if the form had
    // reached it by another way than SetReg.
    EXPECT_FALSE(store_->EntryExists("XrefFormLeft"));
    EXPECT_FALSE(store_->EntryExists("PartXrefIncludePath"));

    dialogs_->ClearRequests();
    // Replacing the store is possible here because the open form was given none. The new one
    // deliberately gets no SetKey.
    store_ = std::make_unique<TGetInfoFromRegistry>();
    form = open({"R0603"}, "");
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Text, "SRegKeyNotSetInPartXrefForm");
}

// The form without a configuration column shares the width entries with the three-column form, but
// writes just the first two.
TEST_F(XrefWithConfigsTest, TheTwoColumnFormFitsItsPartColumnAndStoresTwoWidths)
{
    TPartXrefForm form;
    form.SetReg(store_.get());
    rtl::TStringList keys;
    keys.Add("R0603");
    form.SetFootprintHolder(std::move(keys));
    form.Show();
    EXPECT_EQ(form.Caption(), "");
    EXPECT_EQ(form.FootPrintGrid.Rows(1), (std::vector<std::string>{"R0603", ""}));
    EXPECT_EQ(form.FootPrintGrid.ColWidths(0), 130);
    // The part column takes what the key column leaves: 130 + 486 = 616. The three default widths
    // of the other form add up to 615.
    EXPECT_EQ(form.FootPrintGrid.ColWidths(1), 486);
    // A key column of 700 would leave no room for the part column, so closing falls back to 130
    // and fits the part column again.
    form.FootPrintGrid.SetColWidths(0, 700);
    form.Close();
    EXPECT_EQ(store_->GetIntegerFromRegistryExt("XrefFormCol0Width", -7), 130) << "wider than the grid: the default";
    EXPECT_EQ(store_->GetIntegerFromRegistryExt("XrefFormCol1Width", -7), 486);
    EXPECT_FALSE(store_->EntryExists("XrefFormCol2Width"));
}

TEST_F(XrefWithConfigsTest, BrowsingSetsThePartCellWithOrWithoutItsFolder)
{
    Write("Demo.xrf", "R0603=/lib/old/r.sldprt|\r\n");
    auto form = open({"R0603"}, File("Demo.xrf"));
    // No answer is queued for this double click, and the empty request list shows that the key
    // column asks for nothing.
    form->FootPrintGrid.DblClickCell(0, 1);
    EXPECT_TRUE(Asked().empty()) << "only the part column browses";
    dialogs_->QueueAnswer(DialogAnswer{mrOk, "/lib/new/R0603.SLDPRT"});
    form->FootPrintGrid.DblClickCell(1, 1);
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Kind, dkOpenFile);
    EXPECT_EQ(Asked()[0].Caption, "Browsing Part for R0603");
    EXPECT_EQ(Asked()[0].Filter, "All Files (*.*)|*.*|Part(*.sldprt)|*.sldprt|Assembly(*.sldasm)|*.sldasm");
    EXPECT_EQ(Asked()[0].FilterIndex, 2);
    // The dialog starts in the folder of the part now in the cell, with its closing slash kept.
    EXPECT_EQ(Asked()[0].InitialDir, "/lib/old/");
    EXPECT_EQ(form->FootPrintGrid.Cells(1, 1), "/lib/new/R0603.SLDPRT");
    EXPECT_TRUE(form->OpenDialog1.FileName.empty());

    // Switches the box off, so the next pick is stored as a bare name. The dialog still starts in
    // /lib/new/, the folder of the part chosen before.
    form->IncludePath.Click();
    dialogs_->QueueAnswer(DialogAnswer{mrOk, "/lib/asm/top.sldasm"});
    form->FootPrintGrid.DblClickCell(1, 1);
    EXPECT_EQ(Asked()[1].InitialDir, "/lib/new/");
    EXPECT_EQ(form->FootPrintGrid.Cells(1, 1), "top.sldasm");

    // A cancelled dialog must leave the cell alone, so top.sldasm is still there after the third
    // request.
    dialogs_->QueueResult(mrCancel);
    TMessage space = KeyDownMessage(VK_SPACE);
    form->FootPrintGridKeyDown(space.Key, 0);
    EXPECT_EQ(Asked().size(), 3u) << "the space bar browses too";
    EXPECT_EQ(form->FootPrintGrid.Cells(1, 1), "top.sldasm");
}

// Pins the search order for each key: the part extension is tried in the current folder and along
// the whole folder list before the assembly extension gets its turn.
TEST_F(XrefWithConfigsTest, AutoLoadLooksInTheCurrentFolderFirstThenAlongThePartFolders)
{
    fs::create_directories(File("a"));
    fs::create_directories(File("b"));
    Write("R0603.sldprt", "");
    Write("a/R0603.sldprt", "");
    // SOIC8 exists as an assembly in a and as a part in b. Although a comes first in the list, the
    // part in b is taken; QFN has no part file, so its assembly is found.
    Write("a/SOIC8.sldasm", "");
    Write("b/SOIC8.sldprt", "");
    Write("b/QFN.sldasm", "");
    // The current folder belongs to the whole process. It is put back before the results are
    // compared, so that later tests and the removal of the temporary folder are not affected.
    const fs::path previous = fs::current_path();
    fs::current_path(temp_.Path());
    auto form = open({"R0603", "SOIC8", "QFN", "NONE"}, "");
    rtl::TStringList folders;
    folders.Add(File("a"));
    // One folder is given with a closing slash and one without; the expected paths have exactly
    // one slash either way.
    folders.Add(File("b") + "/");
    form->SetPartDirListFromParent(folders);
    // No file matches NONE, and a key without a find must keep the part it already has.
    setRow(*form, 4, "keep.sldprt", "");
    form->Load3dModel.Click();
    const std::vector<std::string> withPath = rows(*form);
    form->IncludePath.Click();
    form->Load3dModel.Click();
    const std::vector<std::string> bare = rows(*form);
    fs::current_path(previous);
    EXPECT_EQ(withPath, (std::vector<std::string>{"R0603 | " + File("R0603.sldprt") + " | ", "SOIC8 | " + File("b/SOIC8.sldprt") + " | ",
                                                  "QFN | " + File("b/QFN.sldasm") + " | ", "NONE | keep.sldprt | "}));
    EXPECT_EQ(bare, (std::vector<std::string>{"R0603 | R0603.sldprt | ", "SOIC8 | SOIC8.sldprt | ",
                                              "QFN | QFN.sldasm | ", "NONE | keep.sldprt | "}));
}

TEST_F(XrefWithConfigsTest, ClearEntryAndBothCopies)
{
    auto form = open({"A", "B", "C"}, "");
    setRow(*form, 1, "a.sldprt", "c1");
    setRow(*form, 2, "b.sldprt", "c2");
    // Shown by hand so that the check after the click can tell that clearing a row also hides the
    // combo.
    form->ConfigsCombo.SetVisible(true);
    // The click makes row 2 the current one, and the button clears the row of the current cell: B
    // loses part and configuration but keeps its key.
    form->FootPrintGrid.ClickCell(1, 2);
    form->ClearEntryButton.Click();
    EXPECT_EQ(rows(*form)[1], "B |  | ");
    EXPECT_FALSE(form->ConfigsCombo.Visible());
    form->FootPrintGrid.ClickCell(0, 1);
    // The shifted click extends the selection from the cell pressed before, which gives rows 1 and
    // 2 across the three columns.
    form->FootPrintGrid.ClickCell(2, 2, mbLeft, ssShift);
    form->CopyToClipboardButton.Click();
    // The button copies lines as the file has them, each with a line end. The menu item below
    // copies cells parted by tabs and rows parted by a bare carriage return, with none after the
    // last row.
    EXPECT_EQ(os_->ClipboardText(), "A=a.sldprt|c1\r\nB=|\r\n");
    form->Copy1.Click();
    EXPECT_EQ(os_->ClipboardText(), "A\ta.sldprt\tc1\rB\t\t");
    form->SelectAll1.Click();
    // The rectangle is left, top, right, bottom: columns 0 to 2 and rows 1 to 3, so the heading
    // row stays out.
    EXPECT_EQ(form->FootPrintGrid.Selection(), (TGridRect{0, 1, 2, 3}));
    EXPECT_EQ(form->SelectAll1.ShortCutText(), "Ctrl+A");
    EXPECT_EQ(form->Copy1.ShortCutText(), "Ctrl+C");
}

TEST_F(XrefWithConfigsTest, HelpOpensTheTopicOrSaysTheFileIsMissing)
{
    auto form = open({"A"}, "");
    form->SetHelpFilename(File("Help/SwVantrel.chm"));
    form->SetXrefHelpTopic("Using_Cross_Reference_Files");
    form->HelpButton.Click();
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Text, File("Help/SwVantrel.chm") + " does not exist");
    EXPECT_TRUE(os_->HelpTopics().empty());
    fs::create_directories(File("Help"));
    Write("Help/SwVantrel.chm", "help");
    // The same form finds the file now, so its existence is checked at each press. The request
    // count stays at 1, as no second box appears.
    form->HelpButton.Click();
    EXPECT_EQ(Asked().size(), 1u);
    ASSERT_EQ(os_->HelpTopics().size(), 1u);
    EXPECT_EQ(os_->HelpTopics()[0],
              (std::pair<std::string, std::string>{File("Help/SwVantrel.chm"), "Using_Cross_Reference_Files"}));
}

TEST_F(XrefWithConfigsTest, OddLinesAndWindows1252AreWrittenBackInTheirEncoding)
{
    // The byte E9 is an accented e in Windows-1252 and not valid UTF-8 in these places. The grid
    // shows it as the UTF-8 pair C3 A9, and saving turns it back into the single byte.
    Write("Old.xrf", "R\xE9sistor=/p/r\xE9.sldprt|\r\nJUNK\r\n\r\nA=a.sldprt\r\n");
    auto form = open({"R\xC3\xA9sistor", "B"}, File("Old.xrf"));
    EXPECT_EQ(rows(*form), (std::vector<std::string>{"R\xC3\xA9sistor | /p/r\xC3\xA9.sldprt | ", "B |  | "}));
    form->OKButtonClick();
    // Lines without an equals sign and empty lines survive the merge and are sorted with the rest.
    // A is not on the board, so its line is left without a bar, while B is appended as "B=|".
    EXPECT_EQ(Read("Old.xrf"), "\r\nA=a.sldprt\r\nB=|\r\nJUNK\r\nR\xE9sistor=/p/r\xE9.sldprt|\r\n");
}

TEST_F(XrefWithConfigsTest, AFailedWriteShowsTheBoxKeepsTheDialogOpenAndTheOldFile)
{
    // Into a folder that does not exist: the box, then the dialog is asked again.
    {
        auto form = open({"R0603"}, File("missing/x.xrf"));
        // open leaves the form visible, and a VCL form must be hidden before it can be shown
        // modally.
        form->Hide();
        // The answers are used in the order queued: OK on the form, OK on the error box, then
        // Cancel on the form that stayed open. That makes the three requests counted below.
        dialogs_->QueueFormAnswer<TXrefWithConfigs>(nullptr, "OKButton");
        dialogs_->QueueResult(mrOk);
        dialogs_->QueueFormAnswer<TXrefWithConfigs>(nullptr, "CancelButton");
        // Drops the requests recorded so far; the queued answers remain and are used by ShowModal.
        dialogs_->ClearRequests();
        EXPECT_EQ(form->ShowModal(), mrCancel);
        ASSERT_EQ(Asked().size(), 3u);
        EXPECT_EQ(Asked()[1].Text, "Failed to save Xref file : " + File("missing/x.xrf"));
        EXPECT_EQ(Asked()[1].Type, mtError);
        EXPECT_EQ(Asked()[2].Kind, dkForm);
        EXPECT_FALSE(fs::exists(File("missing")));
    }
    // A write-protected file: merging would replace it, so it is refused as it stands.
    Write("Locked.xrf", "R0603=old.sldprt|\r\n");
    WriteProtect("Locked.xrf");
    auto form = open({"R0603"}, File("Locked.xrf"));
    setRow(*form, 1, "new.sldprt", "");
    dialogs_->ClearRequests();
    // The false result tells the caller that nothing was saved, and the old text read back below
    // shows that the file was not touched.
    EXPECT_FALSE(form->SaveGrid("Cross Reference Filename", false));
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Text, "Failed to save Xref file : " + File("Locked.xrf"));
    EXPECT_EQ(Read("Locked.xrf"), "R0603=old.sldprt|\r\n");
    // A cancelled save dialog writes nothing either.
    auto unnamed = open({"R0603"}, "");
    dialogs_->ClearRequests();
    EXPECT_FALSE(unnamed->SaveGrid("Cross Reference Filename", false));
    EXPECT_EQ(Asked().back().Kind, dkSaveFile);
}

TEST_F(XrefWithConfigsTest, SavedRowsAreFoundByTheReadersLookupAndShownAgain)
{
    auto form = open({"R0603", "SOIC8"}, File("New"));
    // Mixes both separators on purpose: the folder must end at the last one of either kind, here
    // the backslash.
    setRow(*form, 1, "/models/chips\\r0603.sldprt", "Small");
    form->OKButtonClick();
    EXPECT_EQ(form->PartXrefLibFilename(), File("New.xrf")) << "a name without extension gets the file's";
    PartXrefFile file;
    ASSERT_TRUE(file.LoadFromFile(File("New.xrf")));
    // Asks in lower case for a key that was saved as R0603, so the reader has to ignore case just
    // as the editor does.
    const auto entry = file.Lookup("r0603");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->PartFile, "/models/chips\\r0603.sldprt");
    EXPECT_EQ(entry->Config, "Small");
    const XrefPartFileParts parts = SplitXrefPartFile(entry->PartFile);
    EXPECT_EQ(parts.Folder, "/models/chips\\");
    EXPECT_EQ(parts.Name, "r0603");
    EXPECT_EQ(parts.Ext, ".sldprt");
    const auto none = file.Lookup("SOIC8");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->PartFile, "") << "a lone \"|\" is an entry without part";
    auto again = open({"SOIC8", "R0603"}, File("New.xrf"));
    // The rows follow the order of the board's keys, not the sorted order of the file.
    EXPECT_EQ(rows(*again),
              (std::vector<std::string>{"SOIC8 |  | ", "R0603 | /models/chips\\r0603.sldprt | Small"}));
}

// The first line of a key, letter case ignored, as a scan from the top finds it.
int scanForKey(const std::vector<std::string>& lines, const std::string& key)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The key ends at the first equals sign. A line without one cannot match, so the key JUNK
        // does not find the line JUNK, while an empty key does find "=e.sldprt".
        const auto equals = lines[i].find('=');
        if (equals != std::string::npos && rtl::SameText(lines[i].substr(0, equals), key))
            return static_cast<int>(i);
    }
    return -1;
}

// Checks the form's key lookup against a plain scan from the top, both for reading values and for
// writing rows back.
TEST_F(XrefWithConfigsTest, KeyLookupsGiveTheScansAnswers)
{
    // Holds duplicates in different case, a line without an equals sign, an empty line, an empty
    // key and an empty value followed by a filled line of the same key.
    const std::vector<std::string> file = {"A=1.sldprt", "a=2.sldprt|x", "JUNK", "", "=e.sldprt", "b=", "B=4|y"};
    std::string bytes;
    for (const auto& line : file)
        bytes += line + "\r\n";
    Write("Keys.xrf", bytes);
    const std::vector<std::string> keys = {"a", "B", "JUNK", "", "c", "A"};
    auto form = open(keys, File("Keys.xrf"));
    rtl::TStringList built;
    form->BuildBoardFootprintLines(built);
    std::vector<std::string> expected = file;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int at = scanForKey(file, keys[i]);
        const std::string found = at < 0 ? "" : file[static_cast<std::size_t>(at)];
        const std::string value = at < 0 ? "" : found.substr(found.find('=') + 1);
        const std::string bar = value.find('|') == std::string::npos ? "|" : "";
        // For key a the scan finds A=1.sldprt, which gives "a=1.sldprt|". Key B finds "b=" first
        // and gives "B="; the later B=4|y is not consulted.
        const std::string line = value.empty() ? keys[i] + "=" : keys[i] + "=" + value + bar;
        EXPECT_EQ(built[static_cast<int>(i)], line) << keys[i];
        // What the grid writes back: the row replaces the scan's line, or is appended.
        const std::string rowLine = keys[i] + "=p" + std::to_string(i) + "|";
        form->FootPrintGrid.SetCells(1, static_cast<int>(i) + 1, "p" + std::to_string(i));
        form->FootPrintGrid.SetCells(2, static_cast<int>(i) + 1, "");
        const int target = scanForKey(expected, keys[i]);
        if (target >= 0)
            expected[static_cast<std::size_t>(target)] = rowLine;
        else
            expected.push_back(rowLine);
    }
    form->GridToXrefLines();
    EXPECT_EQ(lines(form->PartXrefLib()), expected);
}

TEST_F(XrefWithConfigsTest, OperationsNoControlReaches)
{
    using F = TPartXrefForm;
    // The split is at the first delimiter, so later ones stay in the value. Without a delimiter
    // the whole text is the name and the value is empty.
    EXPECT_EQ(F::GetDataFromNameValueDelimitedString("k=v=w", "=", true), "k");
    EXPECT_EQ(F::GetDataFromNameValueDelimitedString("k=v=w", "=", false), "v=w");
    EXPECT_EQ(F::GetDataFromNameValueDelimitedString("kv", "=", true), "kv");
    EXPECT_EQ(F::GetDataFromNameValueDelimitedString("kv", "=", false), "");
    EXPECT_EQ(F::LocalRemoveQuotes("\"a-b\""), "a-b");
    EXPECT_EQ(F::LocalRemoveQuotes("\"ab"), "\"ab");
    // A single quote character is not a pair, so it is kept; quotes are removed only when the text
    // both begins and ends with one.
    EXPECT_EQ(F::LocalRemoveQuotes("\""), "\"");
    EXPECT_EQ(F::LocalAddQuotesIfNeeded("a-b"), "\"a-b\"");
    EXPECT_EQ(F::LocalAddQuotesIfNeeded("ab"), "ab");

    auto form = open({"K1"}, "");
    rtl::TStringList more;
    more.Add("K2");
    // Adds to the keys the form already holds instead of replacing them, hence two.
    form->PopulateFootprintList(more);
    EXPECT_EQ(form->FootprintHolder().Count(), 2);
    rtl::TStringList sortLines;
    for (const char* line : {"k1=z.sldprt|Default", "k2=a.sldprt|Zeta", "k3=", "k4=m.sldprt|Alpha"})
        sortLines.Add(line);
    rtl::TStringList byPart = sortLines;
    // Sorts the list in place, so each order works on its own copy. The line without a value comes
    // first, then the parts a, m, z; by configuration the order is Alpha, Default, Zeta.
    form->SortLinesByPart(byPart);
    EXPECT_EQ(byPart.Text(), "k3=\r\nk2=a.sldprt|Zeta\r\nk4=m.sldprt|Alpha\r\nk1=z.sldprt|Default\r\n");
    rtl::TStringList byConfig = sortLines;
    form->SortLinesByConfig(byConfig);
    EXPECT_EQ(byConfig.Text(), "k3=\r\nk4=m.sldprt|Alpha\r\nk1=z.sldprt|Default\r\nk2=a.sldprt|Zeta\r\n");
}

}  // namespace
