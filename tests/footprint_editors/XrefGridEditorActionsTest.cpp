/*
 * Drives a cross-reference grid editor through its controls and compares the resulting rows,
 * dialog requests, clipboard text and stored settings with fixed values. Most tests take an editor
 * from the fixture, put rows in directly or through Shown, fire a click and read the grid back
 * with RowsOf. Answers to dialogs are queued before the click that opens them, and a file dialog
 * with nothing queued counts as cancelled. The settings tests work on the store behind
 * SettingsStore(), so they write their starting values before the editor is shown.
 */
#include <stdexcept>

#include "platform/vcl/MessagePump.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "rtl/Exception.h"
#include "shell_services/GetRegInfoExt.h"
#include "XrefGridEditorTestSupport.h"

namespace {

class XrefGridActions : public XrefGridEditorTest {
protected:
    // A shown editor in the mode with the rows (key, part[, third]) and the folder box as given.
    std::unique_ptr<TPackageNamePartNumberPartForm> Shown(int mode, const Rows& rows, bool includeFolder = true)
    {
        // The editor gets no board keys, so showing it adds no rows of its own and the grid holds
        // just the rows added in the loop below.
        auto form = Editor(mode, {});
        form->FormShow();
        // This has to follow FormShow, which reads the check box from the settings store and would
        // overwrite a value set earlier.
        form->cbIncludeFolderInPartName.SetChecked(includeFolder);
        for (const auto& r : rows) {
            // Modes 0 and 1 use two cells, key and part, and then go through AssignTwoCells. Mode
            // 2 uses all three, as in {"SO8", "LM358", ""}, and skips that step. A row given with
            // two strings gets an empty third cell.
            TVirtualNode* n = form->AddGridRow(r[0], r[1], r.size() > 2 ? r[2] : std::string());
            if (mode != 2)
                form->AssignTwoCells(*form->RowRecord(n));
        }
        return form;
    }
};

// Throws while the open dialog is set up.
class FailingSetUpEditor : public TPackageNamePartNumberPartForm {
protected:
    // The base set-up is not called, so the exception leaves the dialog without the caption,
    // filter and folder it would otherwise get. The editor has to catch it for the dialog to open
    // at all.
    void SetUpOpenDialog(TOpenDialog&, TVirtualNode*) override { throw std::runtime_error("no dialog"); }
};

// The part column is column 1 in mode 0 and column 2 in mode 2. The test takes one row through an
// ignored double click, a cancelled dialog and two accepted ones, so each step starts from the
// part the previous step left.
TEST_F(XrefGridActions, DoubleClickInThePartColumnBrowsesForThePart)
{
    auto form = Shown(0, {{"R0603", "/lib/old/r0603.sldprt"}, {"C0805", ""}});
    TVirtualNode* row = Row(*form, 0);
    form->vtPartDataGrid.SetFocusedNode(row);

    form->vtPartDataGrid.DblClickNode(row, 0);  // not the part column: no dialog
    EXPECT_EQ(LastOf(dkOpenFile), nullptr);
    EXPECT_EQ(form->fSelectedPartName, "/lib/old/r0603.sldprt");

    // Nothing is queued, so the dialog is cancelled, yet its request is still recorded and can be
    // examined. The row must keep its old part.
    form->vtPartDataGrid.DblClickNode(row, 1);  // cancelled
    const DialogRequest* asked = LastOf(dkOpenFile);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->Caption, "Browsing for part for : R0603");
    EXPECT_EQ(asked->Filter, "All Files (*.*)|*.*|Part(*.sldprt)|*.sldprt|Assembly(*.sldasm)|*.sldasm");
    // Filter entries are pairs of description and pattern and the index counts from 1, so 2
    // preselects the *.sldprt entry.
    EXPECT_EQ(asked->FilterIndex, 2);
    EXPECT_EQ(asked->InitialDir, "/lib/old/");
    EXPECT_EQ(RowsOf(*form)[0][1], "/lib/old/r0603.sldprt");

    QueueFile("/lib/new/r.sldprt");
    form->vtPartDataGrid.DblClickNode(row, 1);
    EXPECT_EQ(RowsOf(*form)[0][1], "/lib/new/r.sldprt");
    // With the box off just the file name is stored: /lib/new/bare.sldasm becomes bare.sldasm,
    // both in the cell and in fSelectedPartName.
    form->cbIncludeFolderInPartName.SetChecked(false);
    QueueFile("/lib/new/bare.sldasm");
    form->vtPartDataGrid.DblClickNode(row, 1);
    EXPECT_EQ(RowsOf(*form)[0][1], "bare.sldasm");
    EXPECT_EQ(form->fSelectedPartName, "bare.sldasm");

    form->vtPartDataGrid.SetFocusedNode(Row(*form, 1));  // an empty part: no initial folder
    form->vtPartDataGrid.DblClickNode(Row(*form, 1), 1);
    EXPECT_EQ(LastOf(dkOpenFile)->InitialDir, "");

    // In package name mode a row is identified by two cells, so the caption joins both with " | ".
    auto both = Shown(2, {{"SO8", "LM358", ""}});
    both->vtPartDataGrid.SetFocusedNode(Row(*both, 0));
    both->vtPartDataGrid.DblClickNode(Row(*both, 0), 2);
    EXPECT_EQ(LastOf(dkOpenFile)->Caption, "Browsing for part for : SO8 | LM358");
}

// Both outcomes matter here: the failure is reported in the first status panel, and the file
// queued for the dialog still reaches the row. The form is built directly because the fixture's
// Editor would not create the failing subclass.
TEST_F(XrefGridActions, AFailingOpenDialogSetUpIsShownAndTheDialogStillOpens)
{
    FailingSetUpEditor form;
    form.cbIncludeFolderInPartName.SetChecked(true);
    form.AddGridRow("R1", "", "");
    form.vtPartDataGrid.SetFocusedNode(Row(form, 0));
    QueueFile("/p/r1.sldprt");
    form.vtPartDataGrid.DblClickNode(Row(form, 0), 1);
    EXPECT_EQ(form.StatusBar1.Panels()[0].Text, xref_editor::kOpenDialogSetupFailed);
    EXPECT_EQ(RowsOf(form)[0][1], "/p/r1.sldprt");
}

TEST_F(XrefGridActions, AutoLoadFindsPartsThenAssembliesAlongThePartFolders)
{
    Write("lib/a/R0603.sldprt", "");
    Write("lib/b/SOT23.sldasm", "");
    for (const bool includeFolder : {true, false}) {
        auto form = Shown(0, {{"R0603", "old"}, {"SOT23", ""}, {"NONE", "kept"}}, includeFolder);
        form->fPartDirListFromParent.Add(File("lib/a"));
        // One folder is listed without a trailing slash and one with it. Both must produce exactly
        // one separator between folder and file name.
        form->fPartDirListFromParent.Add(File("lib/b") + "/");
        form->btnAutoLoad.Click();
        const std::string a = includeFolder ? File("lib/a") + "/" : "";
        const std::string b = includeFolder ? File("lib/b") + "/" : "";
        EXPECT_EQ(RowsOf(*form), (Rows{{"R0603", a + "R0603.sldprt", ""}, {"SOT23", b + "SOT23.sldasm", ""}, {"NONE", "kept", ""}}));
        EXPECT_EQ(form->RowRecord(Row(*form, 1))->kinds[1], 1);
    }
}

TEST_F(XrefGridActions, PopupCopiesSelectedRowsDeletesTheFocusedOneAndSelectsAll)
{
    auto form = Shown(0, {{"A", "a.sldprt"}, {"B", ""}, {"C", "c.sldprt"}});
    TPopupMenu* menu = form->vtPartDataGrid.RightClickNode(Row(*form, 0), 0);
    ASSERT_EQ(menu, &form->PopupMenu1);
    EXPECT_EQ(menu->Describe(), form->PopupMenu1.Describe());
    form->vtPartDataGrid.SetSelected(Row(*form, 0), true);
    form->vtPartDataGrid.SetSelected(Row(*form, 1), true);
    form->CopytoClipboard1->Click();
    // Each selected row becomes one line ending in CRLF with its three cells separated by commas.
    // Empty cells keep their commas, so row B gives "B,,".
    EXPECT_EQ(os->ClipboardText(), "A,a.sldprt,\r\nB,,\r\n");

    // Rows A and B are both still selected, but deletion goes by focus, so just B disappears.
    // ClearEntryButtonClick below follows the same rule: all rows are selected, and the focused A
    // alone is removed.
    form->vtPartDataGrid.SetFocusedNode(Row(*form, 1));
    form->Delete1->Click();
    EXPECT_EQ(RowsOf(*form), (Rows{{"A", "a.sldprt", ""}, {"C", "c.sldprt", ""}}));
    form->SelectAll1->Click();
    form->CopyToClipboardButtonClick();
    EXPECT_EQ(os->ClipboardText(), "A,a.sldprt,\r\nC,c.sldprt,\r\n");
    form->vtPartDataGrid.SetFocusedNode(Row(*form, 0));
    form->ClearEntryButtonClick();
    EXPECT_EQ(RowsOf(*form), (Rows{{"C", "c.sldprt", ""}}));
}

// "b" and "B" compare as equal and keep their insertion order, 2 before 4, in both directions. The
// descending result is therefore not the ascending one reversed. A first click on another column
// starts ascending again, which puts "1" on top.
TEST_F(XrefGridActions, HeaderClicksSortWithoutRegardToCaseBothWays)
{
    auto form = Shown(0, {{"b", "2"}, {"C", "3"}, {"a", "1"}, {"B", "4"}});
    form->vtPartDataGrid.ClickHeader(0);
    EXPECT_EQ(RowsOf(*form), (Rows{{"a", "1", ""}, {"b", "2", ""}, {"B", "4", ""}, {"C", "3", ""}}));
    form->vtPartDataGrid.ClickHeader(0);
    EXPECT_EQ(RowsOf(*form), (Rows{{"C", "3", ""}, {"b", "2", ""}, {"B", "4", ""}, {"a", "1", ""}}));
    form->vtPartDataGrid.ClickHeader(1);
    EXPECT_EQ(RowsOf(*form)[0][1], "1");
}

// The folder is cut off at a backslash as well as at a slash. Stripping changes the cell text
// itself, so ticking the box again has nothing to restore the folder from.
TEST_F(XrefGridActions, UntickingIncludeFolderStripsFoldersForGood)
{
    auto form = Shown(0, {{"A", "C:\\lib\\a.sldprt"}, {"B", "/lib/b.sldasm"}});
    form->cbIncludeFolderInPartName.Click();
    EXPECT_EQ(RowsOf(*form), (Rows{{"A", "a.sldprt", ""}, {"B", "b.sldasm", ""}}));
    form->cbIncludeFolderInPartName.Click();
    EXPECT_TRUE(form->cbIncludeFolderInPartName.Checked());
    EXPECT_EQ(RowsOf(*form), (Rows{{"A", "a.sldprt", ""}, {"B", "b.sldasm", ""}}));
}

TEST_F(XrefGridActions, SettingsAreReadOnShowAndWrittenOnClose)
{
    TGetInfoFromRegistry& reg = *SettingsStore();
    // The position entries carry a prefix that depends on the variant, while the column widths and
    // the include-path flag use the same names for both. The first pass changes those shared
    // entries on close, so each pass sets them anew.
    for (const bool variant : {false, true}) {
        const std::string name = variant ? "PartXrefWithConfigsNew" : "PackageNamePartNumberPartForm";
        reg.SetIntegerInRegistry(name + "Left", 11);
        reg.SetIntegerInRegistry(name + "Width", 500);
        reg.SetBooleanInRegistry(xref_editor::kIncludePathSetting, false);
        // Three states of a width entry are covered: column 0 holds text that is no number, column
        // 1 a valid 90, and column 2 has no entry. The first and the last must both yield the
        // default width.
        reg.SetStringInRegistry("XrefFormCol0Width", "wide");
        reg.SetIntegerInRegistry("XrefFormCol1Width", 90);
        reg.DeleteEntry("XrefFormCol2Width");
        auto form = Editor(0, {}, variant);
        int col0 = 0;
        int col2 = 0;
        Show(*form, [&](TPackageNamePartNumberPartForm& f) {
            EXPECT_EQ(f.Left(), 11);
            EXPECT_EQ(f.Width(), 500);
            EXPECT_FALSE(f.cbIncludeFolderInPartName.Checked());
            col0 = f.vtPartDataGrid.Header().Column(0).Width();
            col2 = f.vtPartDataGrid.Header().Column(2).Width();
            EXPECT_EQ(f.vtPartDataGrid.Header().Column(1).Width(), 90);
            // Width 500 and left 11 come from the entries stored above. Height 480 and top 200 are
            // not stored by this test.
            EXPECT_EQ(f.FLogList.Text(), "Xref Form height: 480\r\nXref Form width: 500\r\nXref Form top pos: 200\r\n"
                                         "Xref Form left pos: 11\r\n");
            // The unreadable width is repaired on show, not only overwritten on close.
            EXPECT_EQ(reg.GetIntegerFromRegistryExt("XrefFormCol0Width", 0), xref_editor::kDefaultColumnWidth);
            // These changes are made after the settings were read and the dialog is then left by
            // Cancel. Finding 33, true and 222 in the store afterwards shows that settings are
            // written on any such close, not just on OK.
            f.SetTop(33);
            f.cbIncludeFolderInPartName.SetChecked(true);
            f.vtPartDataGrid.Header().Column(2).SetWidth(222);
        }, "CancelButton");
        EXPECT_EQ(col0, xref_editor::kDefaultColumnWidth);
        EXPECT_EQ(col2, xref_editor::kDefaultColumnWidth);
        EXPECT_EQ(reg.GetIntegerFromRegistryExt(name + "Top", 0), 33);
        EXPECT_TRUE(reg.GetBooleanFromRegistryExt(xref_editor::kIncludePathSetting, false));
        EXPECT_EQ(reg.GetIntegerFromRegistryExt("XrefFormCol2Width", 0), 222);
    }
}

TEST_F(XrefGridActions, WithoutAStoreTheDialogSaysSoKeepsDefaultsAndStoresNothing)
{
    auto form = Editor(0, {"A"});
    form->FReg = nullptr;
    dialogs->QueueResult(mrOk);  // the box comes before the dialog
    Show(*form, [](TPackageNamePartNumberPartForm& f) {
        EXPECT_FALSE(f.cbIncludeFolderInPartName.Checked());
        EXPECT_FALSE(f.cbLoadAllDataFromXref.Checked());
        EXPECT_EQ(f.vtPartDataGrid.Header().Column(0).Width(), xref_editor::kDefaultColumnWidth);
    }, "CancelButton");
    EXPECT_EQ(Messages(), std::vector<std::string>{xref_editor::kRegUnassigned});
    // The store itself exists and can be queried; just the form's pointer to it was cleared.
    // Missing entries after the close show that the closing step skips writing as well.
    EXPECT_FALSE(SettingsStore()->EntryExists("PackageNamePartNumberPartFormTop"));
    EXPECT_FALSE(SettingsStore()->EntryExists(xref_editor::kIncludePathSetting));
}

// The help file is looked for at each click, so the same form first reports the full path as
// missing and then opens the topic once the file has been written.
TEST_F(XrefGridActions, HelpOpensTheTopicOrNamesTheMissingFile)
{
    auto form = Editor(0, {});
    form->HelpButton.Click();
    EXPECT_EQ(Messages().back(), File("Help/SwVantrel.chm") + " does not exist");
    Write("Help/SwVantrel.chm", "help");
    form->HelpButton.Click();
    ASSERT_EQ(os->HelpTopics().size(), 1u);
    EXPECT_EQ(os->HelpTopics()[0].second, "Using_Cross_Reference_Files");
}

TEST_F(XrefGridActions, TheConfigurationPickerShowsFillsAndHides)
{
    auto form = Editor(0, {"R1"}, true);
    form->FormShow();
    // The list must be filled before SetupConfigCombo, which offers its entries and preselects the
    // first, "Small". The label shows the part without its folder.
    form->fConfigList.Add("Small");
    form->fConfigList.Add("Large");
    form->SetupConfigCombo(true, "/lib/r1.sldprt");
    EXPECT_TRUE(form->comboPartNumber.Visible() && form->btnAdd.Visible() && form->lblPartNumber.Visible());
    EXPECT_EQ(form->lblPartNumber.Caption(), "Configuration for r1.sldprt");
    EXPECT_EQ(form->comboPartNumber.Text(), "Small");
    // The configuration goes into the third cell of the focused row, so focus has to be set first.
    // Afterwards the picker's three controls are hidden and its items emptied, ready for another
    // part.
    form->vtPartDataGrid.SetFocusedNode(Row(*form, 0));
    form->SetFocusedConfiguration("Large");
    EXPECT_EQ(RowsOf(*form), (Rows{{"R1", "", "Large"}}));
    EXPECT_FALSE(form->comboPartNumber.Visible() || form->btnAdd.Visible() || form->lblPartNumber.Visible());
    EXPECT_EQ(form->comboPartNumber.Items().Count(), 0);
}

TEST_F(XrefGridActions, SetUpsGiveCaptionsColumnsAndControls)
{
    using SetUp = void (TPackageNamePartNumberPartForm::*)();
    // A null setUp stands for a form as constructed, before any Configure method has run.
    // thirdShown is the expected visibility of column 2, which keeps its caption "column3" even
    // while hidden.
    struct Case {
        SetUp setUp;
        std::vector<std::string> captions;
        bool thirdShown;
    };
    const std::vector<Case> cases = {
        {nullptr, {"column1", "column2", "column3"}, true},
        {&TPackageNamePartNumberPartForm::ConfigureForPartXrefStandard, {"Package Name", "Part Name", "column3"}, false},
        {&TPackageNamePartNumberPartForm::ConfigureForPartXrefStandardWithConfigs,
         {"Package Name", "Part Name", "Configuration"}, true},
        {&TPackageNamePartNumberPartForm::ConfigureForPartXrefUsingPartNumber, {"Part Number", "Part Name", "column3"}, false},
        {&TPackageNamePartNumberPartForm::ConfigureForPartXrefUsingPartNumberWithConfigs,
         {"Part Number", "Part Name", "Configuration"}, true},
        {&TPackageNamePartNumberPartForm::ConfigureForPackageNameAndPartNumberMode,
         {"Package Name", "Part Number", "Part Name"}, true},
    };
    for (const Case& c : cases) {
        // Each case gets a new form, so no set-up can lean on captions or visibility left by the
        // one before.
        TPackageNamePartNumberPartForm form;
        if (c.setUp)
            (form.*c.setUp)();
        const TVTHeader& header = form.vtPartDataGrid.Header();
        EXPECT_EQ((std::vector<std::string>{header.Column(0).Text(), header.Column(1).Text(), header.Column(2).Text()}),
                  c.captions);
        EXPECT_EQ(header.Column(2).Has(coVisible), c.thirdShown) << c.captions[0];
        if (c.setUp) {
            EXPECT_EQ(form.Caption(), xref_editor::kXrefEditorCaption);
        }
        // The Add button is visible on an untouched form and in package name mode; the other
        // set-ups have to hide it.
        const bool packageMode = c.setUp == &TPackageNamePartNumberPartForm::ConfigureForPackageNameAndPartNumberMode;
        EXPECT_EQ(form.btnAdd.Visible(), !c.setUp || packageMode);
    }
    TPackageNamePartNumberPartForm form;
    form.ConfigureForAltium(false);
    EXPECT_EQ(form.vtPartDataGrid.Header().Column(0).Text(), "Comment");
    EXPECT_TRUE(form.fAltiumMode);
}

TEST_F(XrefGridActions, AClickOnACellEditsItsText)
{
    // The pump is declared before the form, so it is destroyed after it and stays installed for as
    // long as the form and its cell editor exist.
    const ScopedMessagePump pump{std::make_shared<sim::PostedMessages>()};
    auto form = Shown(0, {{"R1", "old.sldprt"}});
    form->vtPartDataGrid.ClickNode(Row(*form, 0), 1);
    ASSERT_TRUE(form->vtPartDataGrid.IsEditing());
    // "old.sldprt" has ten characters, so ten backspaces empty the editor before the new name is
    // typed.
    for (int i = 0; i < 10; ++i)
        form->vtPartDataGrid.SendToEditor(CharMessage('\b'));
    for (const char c : std::string("new.sldprt"))
        form->vtPartDataGrid.SendToEditor(CharMessage(c));
    EXPECT_TRUE(form->vtPartDataGrid.EndEditNode());
    EXPECT_EQ(RowsOf(*form), (Rows{{"R1", "new.sldprt", ""}}));
    form->vtPartDataGrid.ClickNode(Row(*form, 0), 2);  // no configurations: the third cell is not edited
    EXPECT_FALSE(form->vtPartDataGrid.IsEditing());
}

TEST_F(XrefGridActions, OperationsNoControlReaches)
{
    auto form = Editor(0, {});
    form->fColumnHeadings = {"One", "Two", "Three"};
    form->AssignColumnHeadings();
    EXPECT_EQ(form->vtPartDataGrid.Header().Column(2).Text(), "Three");
    EXPECT_EQ(TPackageNamePartNumberPartForm::LocalRemoveQuotes("\"a\""), "a");
    // Quotes are removed as a pair; text that is quoted at one end stays as it is.
    EXPECT_EQ(TPackageNamePartNumberPartForm::LocalRemoveQuotes("\"a"), "\"a");
    Write("parts.xrf", "SO8,LM358,x.sldprt\r\n");
    // With index 0 the second comma-separated field is taken as the part name. For this line
    // FPartName is therefore LM358 and not x.sldprt.
    form->fPartDataHolder->fPartSelectionIndex = 0;
    form->LoadFromXrefFile();
    ASSERT_EQ(form->fPartDataHolder->Count(), 1);
    EXPECT_EQ(form->fPartDataHolder->GetPartRecord(0)->FPartName, "LM358");
}

}  // namespace
