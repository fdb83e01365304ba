// The configuration pickers of both cross-reference editors on a simulated SolidWorks holding a part
// of two configurations, an assembly of three and a part of one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "XrefGridEditorTestSupport.h"
#include "footprint_data/PartXrefFile.h"
#include "footprint_editors/PartXrefWithConfigsNew.h"
#include "footprint_editors/XrefWithConfigs.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"

namespace {

using Names = std::vector<std::string>;
using ComCall = sim::LinuxOs::TComCall;

// This is the whole message when the footprint picker finds nothing running; the grid picker adds
// a bar and the text of the error that was raised.
constexpr const char* kStartText = "Start SolidWorks if you want to read Configurations from SolidWorks Parts";

Names itemsOf(const TComboBox& combo)
{
    return Names(combo.Items().begin(), combo.Items().end());
}

// Each test starts with the simulated SolidWorks running and the model files saved and closed. The
// members at the end depend on their order: serverScope_ is initialised from server_, so server_
// has to be declared first.
class ConfigPickers : public XrefGridEditorTest {
protected:
    ConfigPickers()
    {
        app_ = server_->Start();
        // The names listed come on top of "Default", so twin has two configurations, trio three
        // and single one. The name pair is used for a part and an assembly with different
        // configurations, which shows afterwards which of the two was opened.
        saveModel(app_->INewPart(), "twin.sldprt", {"Alt"});
        saveModel(app_->INewAssembly(), "trio.sldasm", {"A", "B"});
        saveModel(app_->INewPart(), "single.sldprt", {});
        saveModel(app_->INewPart(), "lib/sub/deep.sldprt", {"Deep"});
        saveModel(app_->INewPart(), "pair.sldprt", {"PartOnly"});
        saveModel(app_->INewAssembly(), "pair.sldasm", {"AsmOnly"});
        Write("broken.sldprt", "not a document");
    }

    // The model with its "Default" and the named configurations, saved into the folder and closed.
    void saveModel(const std::shared_ptr<IModelDoc2>& model, const std::string& name, const Names& configurations)
    {
        // An ASSERT in this function returns from it alone; the constructor would go on with the
        // next model, with the failure recorded.
        for (const std::string& configuration : configurations)
            ASSERT_TRUE(model->AddConfiguration3(configuration, "", "", 0));
        // Needed for lib/sub, which does not exist at first; for the other models the folder is
        // already there and the call does nothing.
        std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
        long errors = 0;
        long warnings = 0;
        ASSERT_TRUE(model->Extension()->SaveAs(File(name), 0, kSwSaveSilent, errors, warnings)) << errors;
        // The tests later take an open document as one that a picker failed to close, so none may
        // stay open from the setup.
        app_->CloseDoc(model->GetTitle());
    }

    bool isOpen(const std::string& name) const
    {
        auto document = app_->LoadedDocument(File(name));
        // The null test comes first because a document that is not loaded cannot be asked about.
        return document && app_->IsOpen(*document);
    }

    // The grid picker as the preferences open it, shown (not modally) on one footprint row.
    std::unique_ptr<TPartXrefWithConfigsNew> gridPicker()
    {
        auto form = std::make_unique<TPartXrefWithConfigsNew>();
        Prepare(*form, 0, {"R0603"}, true);
        // The part folders are searched for names without a path. The file deep.sldprt lies in
        // lib/sub, so it is found only if the search goes below the listed folders.
        form->fPartDirListFromParent.Add(File("lib"));
        form->fPartDirListFromParent.Add(temp_.Path().string());
        // Calls the show handler directly: the form connects to SolidWorks as it would when
        // opened, but no modal loop has to be answered.
        form->FormShow();
        return form;
    }
    // Double-clicks the key cell of the first row holding the part name.
    static void listRow(TPartXrefWithConfigsNew& form, const std::string& part, bool includeFolder)
    {
        SetCell(form, 0, 1, part);
        form.cbIncludeFolderInPartName.SetChecked(includeFolder);
        // The row is focused before the double click, as a user's click would do. Column 0 is the
        // key, 1 the part name and 2 the configuration.
        form.vtPartDataGrid.SetFocusedNode(Row(form, 0));
        form.vtPartDataGrid.DblClickNode(Row(form, 0), 0);
    }

    // The footprint picker as an opener that switches the connection on sets it up, shown.
    std::unique_ptr<TXrefWithConfigs> footprintPicker()
    {
        auto form = std::make_unique<TXrefWithConfigs>();
        form->SetConnectToSw(true);
        form->SetReg(SettingsStore());
        form->SetPartExt(".sldprt");
        form->SetAssyExt(".sldasm");
        rtl::TStringList keys;
        keys.Add("R0603");
        // The key list is moved into the form, so keys must not be read after this.
        form->SetFootprintHolder(std::move(keys));
        form->Show();
        return form;
    }
    // Cells are addressed by column and then row. "Old" is put into the configuration cell so that
    // a test can see whether the picker empties it.
    static void listFootprintRow(TXrefWithConfigs& form, const std::string& part)
    {
        form.FootPrintGrid.SetCells(1, 1, part);
        form.FootPrintGrid.SetCells(2, 1, "Old");
        form.FootPrintGrid.DblClickCell(0, 1);
    }

    int comCalls(ComCall kind) const { return os->ComCalls(kind); }

    std::shared_ptr<sim::SimSldWorksServer> server_ = std::make_shared<sim::SimSldWorksServer>();
    ScopedSldWorksServer serverScope_{server_};
    std::shared_ptr<sim::SimSldWorks> app_;
};

TEST_F(ConfigPickers, GridPickerListsTheConfigurationsOfTheRowsPartAndClosesItAgain)
{
    // Items is what the picker must list, and an empty one means that nothing is offered. Label is
    // the file name after the search, so a missing extension shows up there as the one chosen:
    // twin becomes twin.sldprt.
    const struct {
        const char* Name;
        std::string Part;
        bool IncludeFolder;
        Names Items;
        std::string Label;
    } cases[] = {
        {"an assembly by its extension", File("trio.sldasm"), true, {"Default", "A", "B"}, "trio.sldasm"},
        {"no extension: a part", File("twin"), true, {"Default", "Alt"}, "twin.sldprt"},
        {"a bare name along the part folders, below them too", "deep", false, {"Default", "Deep"}, "deep.sldprt"},
        {"a named assembly before a part of its name", "pair.sldasm", false, {"Default", "AsmOnly"}, "pair.sldasm"},
        {"a name with its folder, unticked", File("twin.sldprt"), false, {"Default", "Alt"}, "twin.sldprt"},
        {"one configuration: none listed", File("single.sldprt"), true, {}, "single.sldprt"},
        {"a file that does not open", File("broken.sldprt"), true, {}, "broken.sldprt"},
        {"a file that is not there", File("gone.sldprt"), true, {}, "gone.sldprt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each case keeps the items and the label of the previous case from
        // satisfying the checks.
        auto form = gridPicker();
        EXPECT_EQ(form->Caption(), "Footprint to Part Xref file");
        listRow(*form, c.Part, c.IncludeFolder);
        EXPECT_EQ(itemsOf(form->comboPartNumber), c.Items);
        // The first configuration is preselected; with nothing listed the index is -1, yet the
        // picker and the Add button are still shown.
        EXPECT_EQ(form->comboPartNumber.ItemIndex(), c.Items.empty() ? -1 : 0);
        EXPECT_TRUE(form->comboPartNumber.Visible());
        EXPECT_TRUE(form->btnAdd.Visible());
        EXPECT_EQ(form->lblPartNumber.Caption(), "Configuration for " + c.Label);
        EXPECT_TRUE(Messages().empty());
        // None of these may be left open, whether the case listed configurations or not.
        for (const char* name : {"twin.sldprt", "trio.sldasm", "single.sldprt", "lib/sub/deep.sldprt", "pair.sldasm"})
            EXPECT_FALSE(isOpen(name)) << name;
    }
}

TEST_F(ConfigPickers, GridPickerAddsThePickOrAnEmptyConfigurationAndWantsAPartName)
{
    auto form = gridPicker();
    // The old text shows the effect of Add on an empty picker: the configuration cell is empty
    // afterwards rather than still holding "Old".
    SetCell(*form, 0, 2, "Old");
    listRow(*form, File("single.sldprt"), true);
    form->btnAdd.Click();
    EXPECT_EQ(RowsOf(*form), (Rows{{"R0603", File("single.sldprt"), ""}})) << "an empty picker writes nothing";
    EXPECT_FALSE(form->comboPartNumber.Visible());
    EXPECT_FALSE(form->btnAdd.Visible());

    listRow(*form, File("trio.sldasm"), true);
    // Index 2 of Default, A and B is B. A double click on the picker does the same as the Add
    // button: it writes the cell, empties the list and hides the label.
    form->comboPartNumber.Select(2);
    form->comboPartNumber.DblClick();
    EXPECT_EQ(form->CellOf(Row(*form, 0), 2), "B");
    EXPECT_TRUE(form->comboPartNumber.Items().Count() == 0 && !form->lblPartNumber.Visible());

    // Without a part name there is nothing to open, so a message appears and the picker stays
    // hidden.
    listRow(*form, "", true);
    EXPECT_EQ(Messages(), (Names{"No part name from selected row"}));
    EXPECT_FALSE(form->comboPartNumber.Visible());
}

TEST_F(ConfigPickers, GridPickerConnectsOncePerAttemptAndReleasesComOnce)
{
    {
        auto form = gridPicker();
        EXPECT_EQ(form->SwApp(), app_);
        listRow(*form, File("twin.sldprt"), true);
        listRow(*form, File("trio.sldasm"), true);
        // One call comes from showing the form and one from each of the two listings, which makes
        // three.
        EXPECT_EQ(comCalls(ComCall::Initialize), 3) << "on show and before each listing";
        EXPECT_EQ(comCalls(ComCall::Uninitialize), 0);
    }
    // The inner block has destroyed the form by now. The count was 0 while it lived, so the
    // release belongs to its destruction.
    EXPECT_EQ(comCalls(ComCall::Uninitialize), 1);
    EXPECT_EQ(server_->Running(), app_) << "the running SolidWorks was used, none started";
}

TEST_F(ConfigPickers, GridPickerWithoutSolidWorksEndsWithAbort)
{
    // Makes the connection attempt itself raise, and the text given here must come back in the
    // first message.
    server_->Faults().Set("DefaultInterface", sim::SwFault::Raise, "Operation unavailable");
    auto form = std::make_unique<TPartXrefWithConfigsNew>();
    EXPECT_EQ(form->Caption(), "PartXrefWithConfigsNew");
    EXPECT_EQ(form->StatusBar1.Panels()[1].Width, 100);
    Prepare(*form, 0, {"R0603"}, true);
    // No answer is queued for the form; it ends by itself with mrAbort once the connection has
    // failed.
    EXPECT_EQ(form->ShowModal(), mrAbort);
    EXPECT_EQ(Messages(),
              (Names{std::string(kStartText) + " | Operation unavailable", "Connection to SolidWorks failed"}));
    EXPECT_EQ(dialogs->Requests().front().Type, mtInformation);
    // COM is released when the form is destroyed, even after a failed connection, so the form has
    // to go before the calls are counted.
    form.reset();
    EXPECT_EQ(comCalls(ComCall::Initialize), 1);
    EXPECT_EQ(comCalls(ComCall::Uninitialize), 1);
}

TEST_F(ConfigPickers, GridPickerReportsAnOpenThatRaisesUnlessTheConnectionWasLost)
{
    // An ordinary error brings one box and hides the picker again. An unavailable RPC server is
    // taken as a lost connection: no box appears, and the picker stays visible.
    const struct {
        const char* RaiseText;
        Names Boxes;
        bool PickerStays;
    } cases[] = {
        {"", {"Failed to open SolidWorks document\n\r\n\r"}, false},
        {"the RPC server is UNAVAILABLE", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.RaiseText);
        // Messages from the first case would otherwise be counted in the second.
        dialogs->ClearRequests();
        app_->Runtime().Faults().Set("ISldWorks.OpenDoc6", sim::SwFault::Raise, c.RaiseText);
        auto form = gridPicker();
        listRow(*form, File("twin.sldprt"), true);
        EXPECT_EQ(Messages(), c.Boxes);
        EXPECT_EQ(form->comboPartNumber.Visible(), c.PickerStays);
        EXPECT_EQ(form->lblPartNumber.Caption(), "Configuration for twin.sldprt");
        // In both cases the configuration cell of the row is left empty.
        EXPECT_EQ(form->CellOf(Row(*form, 0), 2), "");
    }
}

TEST_F(ConfigPickers, PickersLeaveADocumentTheUserHadOpen)
{
    long errors = 0;
    long warnings = 0;
    auto mine = app_->OpenDoc6(File("twin.sldprt"), swDocPART, kSwOpenSilent, "", errors, warnings);
    ASSERT_TRUE(mine);
    // This configuration is never saved. Finding it in the pickers' lists proves that they read
    // the open document and not the file on disk.
    ASSERT_TRUE(mine->AddConfiguration3("Unsaved", "", "", 0));

    auto grid = gridPicker();
    listRow(*grid, File("twin.sldprt"), true);
    EXPECT_EQ(itemsOf(grid->comboPartNumber), (Names{"Default", "Alt", "Unsaved"}));
    EXPECT_TRUE(isOpen("twin.sldprt"));

    auto footprint = footprintPicker();
    listFootprintRow(*footprint, File("twin.sldprt"));
    EXPECT_EQ(itemsOf(footprint->ConfigsCombo), (Names{"Default", "Alt", "Unsaved"}));
    // This single message comes from the footprint picker; the grid picker, which listed the same
    // open document before it, said nothing.
    EXPECT_EQ(Messages(), (Names{"Warning Opening Part " + File("twin.sldprt") + " : FileLoadWarning_AlreadyOpen"}));
    EXPECT_EQ(LastOf(dkMessage)->Type, mtWarning);
    EXPECT_TRUE(isOpen("twin.sldprt"));
    // Default, Alt and Unsaved are still there, so the user's unsaved work has outlived both
    // pickers.
    EXPECT_EQ(mine->GetConfigurationCount(), 3);
}

TEST_F(ConfigPickers, GridPickerPickIsSavedAndFoundByTheReaders)
{
    auto form = std::make_unique<TPartXrefWithConfigsNew>();
    Prepare(*form, 0, {"R0603"}, true);
    // The function runs while the form is shown modally and acts as the user, and then the named
    // button ends the form. It has to be queued before ShowModal, as does the file name for
    // saving.
    dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>(
        [this](TPackageNamePartNumberPartForm& f) {
            // A cast to a reference throws if the form shown is of another type, so a wrong form
            // cannot go unnoticed.
            auto& picker = dynamic_cast<TPartXrefWithConfigsNew&>(f);
            listRow(picker, File("twin.sldprt"), true);
            picker.comboPartNumber.Select(1);
            picker.btnAdd.Click();
        },
        "OKButton");
    QueueFile(File("parts.xrf"));
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_NE(Read("parts.xrf").find("R0603=" + File("twin.sldprt") + "|Alt"), std::string::npos);
    PartXrefFile readers;
    ASSERT_TRUE(readers.LoadFromFile(File("parts.xrf")));
    // The key was saved as R0603 and is looked up in lower case, since the readers ignore the
    // case.
    const auto entry = readers.Lookup("r0603");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->PartFile, File("twin.sldprt"));
    EXPECT_EQ(entry->Config, "Alt");
}

TEST_F(ConfigPickers, FootprintPickerConnectsToARunningSolidWorksOnly)
{
    {
        auto form = footprintPicker();
        // The version is added to the caption after connecting; the last check of this test shows
        // the caption without it when nothing was running.
        EXPECT_EQ(form->Caption(), "XrefWithConfigs | Sw Ver: 25.1.0");
        EXPECT_EQ(form->SwApp(), app_);
        EXPECT_EQ(form->ConfigsCombo.Hint(), "Double Click to Select");
    }
    EXPECT_EQ(comCalls(ComCall::Initialize), 1);
    EXPECT_EQ(comCalls(ComCall::Uninitialize), 1);

    // From here on no SolidWorks is running. The form must then give its message and end with
    // mrAbort instead of starting one.
    app_->ExitApp();
    auto form = std::make_unique<TXrefWithConfigs>();
    form->SetConnectToSw(true);
    form->SetReg(SettingsStore());
    EXPECT_EQ(form->ShowModal(), mrAbort);
    EXPECT_EQ(Messages(), (Names{kStartText}));
    EXPECT_EQ(LastOf(dkMessage)->Type, mtInformation);
    EXPECT_FALSE(server_->Running()) << "none was started";
    EXPECT_EQ(form->Caption(), "XrefWithConfigs");
}

TEST_F(ConfigPickers, FootprintPickerListsPicksAndReportsWhatTheOpenSays)
{
    auto form = footprintPicker();
    listFootprintRow(*form, File("trio.sldasm"));
    EXPECT_EQ(form->FootPrintGrid.Cells(2, 1), "") << "the row's configuration is emptied first";
    EXPECT_TRUE(form->ConfigsCombo.Visible() && form->ConfigsLabel.Visible());
    // This label leaves out the extension, unlike the one of the grid picker.
    EXPECT_EQ(form->ConfigsLabel.Caption(), "Configurations for trio");
    EXPECT_EQ(itemsOf(form->ConfigsCombo), (Names{"Default", "A", "B"}));
    EXPECT_EQ(form->ConfigsCombo.ItemIndex(), 0);
    EXPECT_FALSE(isOpen("trio.sldasm"));
    // Selecting an item is enough here: its text goes into the configuration cell and the picker
    // disappears without a further click.
    form->ConfigsCombo.Select(1);
    EXPECT_EQ(form->FootPrintGrid.Cells(2, 1), "A");
    EXPECT_FALSE(form->ConfigsCombo.Visible() || form->ConfigsLabel.Visible());

    // A part name without extension is opened as a part, and this time the pick is made by a
    // double click on the preselected index 1.
    listFootprintRow(*form, File("twin"));
    form->ConfigsCombo.SetItemIndex(1);
    form->ConfigsCombo.DblClick();
    EXPECT_EQ(form->FootPrintGrid.Cells(2, 1), "Alt");

    listFootprintRow(*form, File("single.sldprt"));
    // The grid picker, by contrast, stays visible with an empty list in this situation.
    EXPECT_FALSE(form->ConfigsCombo.Visible()) << "one configuration: the picker stays hidden";
    EXPECT_TRUE(Messages().empty());

    listFootprintRow(*form, File("broken.sldprt"));
    EXPECT_EQ(Messages(), (Names{"Error Opening Part " + File("broken.sldprt") + " : Generic Error"}));
    EXPECT_EQ(LastOf(dkMessage)->Type, mtError);

    // The error box above has been checked; it is removed so that the next comparison sees just
    // the message about the exception.
    dialogs->ClearRequests();
    app_->Runtime().Faults().Set("ISldWorks.OpenDoc6", sim::SwFault::Raise);
    listFootprintRow(*form, File("twin.sldprt"));
    // When the open raises, the message names the file without its folder, while the error and
    // warning texts carry the full path.
    EXPECT_EQ(Messages(), (Names{"Exception Opening : twin.sldprt"}));
    EXPECT_FALSE(form->ConfigsCombo.Visible());
}

TEST_F(ConfigPickers, OpenResultTextsTakeOneBitOfTheirTable)
{
    // Each value is looked up as an error and as a warning, and the same bit means different
    // things in the two tables: 128 is a regeneration warning in the first and an already open
    // document in the second. A text is found only for exactly one known bit, so 3 (1 + 2), 129
    // (128 + 1) and -1 give an empty text, as does 131072, which lies beyond both tables. The
    // warnings end at 8192, one bit before 16384.
    const struct {
        long Value;
        const char* Error;
        const char* Warning;
    } cases[] = {
        {1, "Generic Error", "FileLoadWarning_IdMismatch"},
        {2, "File Not Found Error", "FileLoadWarning_ReadOnly"},
        {4, "Id Match Error", "FileLoadWarning_SharingViolation"},
        {8, "Read Only Warn", "FileLoadWarning_DrawingANSIUpdate"},
        {16, "Sharing Violation Warn", "FileLoadWarning_SheetScaleUpdate"},
        {32, "Drawing ANSI Update Warn", "FileLoadWarning_NeedsRegen"},
        {64, "Sheet Scale Update Warn", "FileLoadWarning_BasePartNotLoaded"},
        {128, "Needs Regen Warn", "FileLoadWarning_AlreadyOpen"},
        {256, "Base Part Not Loaded Warn", "FileLoadWarning_DrawingsOnlyRapidDraft"},
        {512, "File Already Open Warn", "FileLoadWarning_ViewOnlyRestrictions"},
        {1024, "InvalidFileTypeError", "FileLoadWarning_ViewMissingReferencedConfig"},
        {2048, "DrawingsOnlyRapidDraftWarn", "FileLoadWarning_DrawingSFSymbolConvert"},
        {4096, "ViewOnlyRestrictions", "FileLoadWarning_RevolveDimTolerance"},
        {8192, "Future Version", "FileLoadWarning_ModelOutOfDate"},
        {16384, "View Missing Referenced Config", ""},
        {32768, "Drawing SF Symbol Convert Warn", ""},
        {65536, "File With Same Title Already Open", ""},
        {0, "", ""},
        {3, "", ""},
        {129, "", ""},
        {131072, "", ""},
        {-1, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TXrefWithConfigs::OpenDocErrorText(c.Value), c.Error) << c.Value;
        EXPECT_EQ(TXrefWithConfigs::OpenDocWarningText(c.Value), c.Warning) << c.Value;
    }
}

}  // namespace
