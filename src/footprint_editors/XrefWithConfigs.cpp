/*
 * Lets the user give the part in the current grid row a configuration read from a running
 * SolidWorks. A double-click runs the base step, then ListConfigurations locates the file, opens
 * it, collects the names in FConfigList and fills the combo; TakeSelectedConfig carries the choice
 * back into column 2. fConnectToSw switches all this on, and it has to be set after construction
 * and before FormShow, because FormCreate clears it and FormShow makes the connection.
 */
#include "footprint_editors/XrefWithConfigs.h"

#include <exception>

#include "footprint_editors/detail/ConfigPickerParts.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "solidworks/SwDocuments.h"

TXrefWithConfigs::TXrefWithConfigs()
{
    SetName("XrefWithConfigs");
    designedCaption_ = kXrefWithConfigsCaption;
    TForm::SetCaption(designedCaption_);
    ConfigsLabel.SetCaption("Configurations");
    AddControl(ConfigsLabel);
    ConfigsCombo.SetStyle(csDropDownList);
    ConfigsCombo.SetHint(kXrefConfigsComboHint);
    ConfigsCombo.OnDblClick = [this] { ConfigsComboDblClick(); };
    ConfigsCombo.OnSelect = [this] { ConfigsComboSelect(); };
    AddControl(ConfigsCombo);
    // Comes last because it hides the label and the combo set up above.
    FormCreate();
}

TXrefWithConfigs::~TXrefWithConfigs()
{
    DoDestroy();
}

void TXrefWithConfigs::FormCreate()
{
    TPartXrefForm::FormCreate();
    fConnectToSw = false;
    ConfigsLabel.SetVisible(false);
    ConfigsCombo.SetVisible(false);
}

void TXrefWithConfigs::FormShow()
{
    ConfigsLabel.SetVisible(false);
    ConfigsCombo.SetVisible(false);
    ConfigsCombo.Items().Clear();
    ConfigsCombo.SetItemIndex(-1);
    // Column 1 is read as the part name and column 2 takes the configuration, so the grid needs
    // columns 0 to 2.
    FootPrintGrid.SetColCount(3);
    TPartXrefForm::FormShow();
    if (!fConnectToSw)
        return;
    // A failed connection ends the dialog with Abort; the message has already been shown by then.
    if (!ConnectToRunningSolidWorks()) {
        SetModalResult(mrAbort);
        return;
    }
    TForm::SetCaption(Caption() + kXrefSwVersionCaption + FSwVer);
}

void TXrefWithConfigs::FormDestroy()
{
    // fSwObject exists only after a connection attempt, and it is null again after the first pass,
    // so COM is released here once at most for it.
    if (fConnectToSw && fSwObject) {
        OsServices().CoUninitialize();
        FSwApp.reset();
        fSwObject.reset();
    }
    FConfigList.Clear();
    TPartXrefForm::FormDestroy();
}

void TXrefWithConfigs::ClearEntryButtonClick()
{
    TPartXrefForm::ClearEntryButtonClick();
    // The list belonged to the entry just cleared, so it may not stay open for a choice.
    ShowConfigsCombo(false);
}

void TXrefWithConfigs::FootPrintGridDblClick()
{
    TPartXrefForm::FootPrintGridDblClick();
    // ListConfigurations and OpenSwDocument use FSwApp without testing it again, so the test has
    // to be made here.
    if (fConnectToSw && FSwApp)
        ListConfigurations();
}

void TXrefWithConfigs::ShowConfigsCombo(bool aVisible)
{
    ConfigsCombo.SetVisible(aVisible);
    ConfigsLabel.SetVisible(aVisible);
}

bool TXrefWithConfigs::ConnectToRunningSolidWorks()
{
    OsServices().CoInitialize();
    FSwApp.reset();
    FSwVer.clear();
    fSwObject = std::make_unique<TSldWorks>();
    try {
        // Attaches to an instance that is already running and starts none; the message below
        // therefore asks the user to start it.
        fSwObject->SetConnectKind(ckRunningInstance);
        FSwApp = std::dynamic_pointer_cast<ISldWorks>(fSwObject->DefaultInterface());
        // Reading the version belongs to the attempt: if it throws, the interface is dropped and
        // the connection counts as failed.
        if (FSwApp)
            FSwVer = FSwApp->RevisionNumber();
    } catch (const std::exception&) {
        FSwApp.reset();
    }
    if (!FSwApp) {
        MessageDlg(config_picker::kStartSolidWorksText, mtInformation, MsgButton(mbOK));
        return false;
    }
    return true;
}

void TXrefWithConfigs::ListConfigurations()
{
    ShowConfigsCombo(false);
    const int row = FootPrintGrid.Row();
    // Rows 1 to RowCount - 1 are accepted: with a RowCount of 5, rows 0 and 5 are refused.
    if (row < 1 || row >= FootPrintGrid.RowCount())
        return;
    // The old configuration goes before the lookup, so a part that cannot be found or opened
    // leaves the cell empty rather than with a stale name.
    FootPrintGrid.SetCells(2, row, {});
    FConfigList.Clear();
    const std::string partName = FootPrintGrid.Cells(1, row);
    config_picker::PickerPart part;
    if (!config_picker::LocatePickerPart(partName, IncludePath.Checked(), PartExt(), AssyExt(), SearchPathList(),
                                         RecurseDirs(), part))
        return;
    // Asked before the opening, which would otherwise make the answer true for a document opened
    // here.
    const bool wasOpen = config_picker::SwDocumentIsOpen(FSwApp, part.FileName);
    std::shared_ptr<IModelDoc2> model;
    OpenPartForConfigs(rtl::ExtractFilePath(part.FileName), BaseFileName(part.FileName), part.Extension, model);
    if (!model)
        return;
    GetConfigNames(model, FConfigList);
    // Without names the combo stays hidden, as set at the start, and the configuration cell stays
    // empty.
    if (FConfigList.Count() > 0) {
        ShowConfigsCombo(true);
        ConfigsLabel.SetCaption(kXrefConfigurationsFor + rtl::ExtractFileName(RemoveFileExtension(partName)));
        ConfigsCombo.Items().Clear();
        ConfigsCombo.Items().AddStrings(FConfigList);
        // The first name is preselected for display; the cell is written by TakeSelectedConfig.
        ConfigsCombo.SetItemIndex(0);
    }
    // A document the user had open stays open: closing discards what was not saved.
    if (!wasOpen)
        FSwApp->CloseDoc(model->GetTitle());
}

void TXrefWithConfigs::OpenPartForConfigs(const std::string& aFolder, const std::string& aName,
                                          const std::string& aExtension, std::shared_ptr<IModelDoc2>& aModel)
{
    // Each early return below thus leaves null, which ListConfigurations takes as nothing to read
    // and nothing to close.
    aModel.reset();
    const std::string fileName =
        (aFolder.empty() ? std::string() : rtl::IncludeTrailingPathDelimiter(aFolder)) + aName + aExtension;
    // A missing file ends the attempt without a message.
    if (!rtl::FileExists(fileName))
        return;
    // Only the assembly extension, compared without regard to case, selects an assembly; other
    // extensions are opened as parts.
    const int docType = rtl::SameText(aExtension, AssyExt()) ? swDocASSEMBLY : swDocPART;
    try {
        OpenSwDocument(fileName, docType, aModel);
    } catch (const std::exception&) {
        aModel.reset();
        MessageDlg(kXrefExceptionOpening + aName + aExtension, mtError, MsgButton(mbOK));
    }
}

void TXrefWithConfigs::OpenSwDocument(const std::string& aFileName, int aDocType, std::shared_ptr<IModelDoc2>& aModel)
{
    long errors = 0;
    long warnings = 0;
    // The call fills both numbers, and each is reported on its own. Neither decides what follows:
    // if a model came back, its configurations are still listed after the message.
    aModel = FSwApp->OpenDoc6(aFileName, aDocType, kSwOpenSilent, {}, errors, warnings);
    if (errors != 0)
        MessageDlg("Error Opening Part " + aFileName + " : " + OpenDocErrorText(errors), mtError, MsgButton(mbOK));
    if (warnings != 0)
        MessageDlg("Warning Opening Part " + aFileName + " : " + OpenDocWarningText(warnings), mtWarning,
                   MsgButton(mbOK));
}

void TXrefWithConfigs::GetConfigNames(const std::shared_ptr<IModelDoc2>& aModel, rtl::TStringList& aList)
{
    GetMultipleConfigurationNames(aModel, aList);
}

void TXrefWithConfigs::TakeSelectedConfig()
{
    // The row is read again because the choice comes later than the double-click. Outside the
    // valid rows the text is dropped, but the combo is hidden all the same.
    const int row = FootPrintGrid.Row();
    if (row >= 1 && row < FootPrintGrid.RowCount())
        FootPrintGrid.SetCells(2, row, ConfigsCombo.Text());
    ShowConfigsCombo(false);
}

std::string TXrefWithConfigs::OpenDocErrorText(long aValue)
{
    // The value is compared as a whole: 2 gives "File Not Found Error", while a value not in the
    // list, such as 3, gives an empty text.
    switch (aValue) {
    case 1: return "Generic Error";
    case 2: return "File Not Found Error";
    case 4: return "Id Match Error";
    case 8: return "Read Only Warn";
    case 16: return "Sharing Violation Warn";
    case 32: return "Drawing ANSI Update Warn";
    case 64: return "Sheet Scale Update Warn";
    case 128: return "Needs Regen Warn";
    case 256: return "Base Part Not Loaded Warn";
    case 512: return "File Already Open Warn";
    case 1024: return "InvalidFileTypeError";
    case 2048: return "DrawingsOnlyRapidDraftWarn";
    case 4096: return "ViewOnlyRestrictions";
    case 8192: return "Future Version";
    case 16384: return "View Missing Referenced Config";
    case 32768: return "Drawing SF Symbol Convert Warn";
    case 65536: return "File With Same Title Already Open";
    default: return {};
    }
}

std::string TXrefWithConfigs::OpenDocWarningText(long aValue)
{
    // The numbers are a separate set from the errors: 2 means a missing file there but
    // "FileLoadWarning_ReadOnly" here, so the two results of OpenDoc6 must not be exchanged.
    // Values outside the list give an empty text here too.
    switch (aValue) {
    case 1: return "FileLoadWarning_IdMismatch";
    case 2: return "FileLoadWarning_ReadOnly";
    case 4: return "FileLoadWarning_SharingViolation";
    case 8: return "FileLoadWarning_DrawingANSIUpdate";
    case 16: return "FileLoadWarning_SheetScaleUpdate";
    case 32: return "FileLoadWarning_NeedsRegen";
    case 64: return "FileLoadWarning_BasePartNotLoaded";
    case 128: return "FileLoadWarning_AlreadyOpen";
    case 256: return "FileLoadWarning_DrawingsOnlyRapidDraft";
    case 512: return "FileLoadWarning_ViewOnlyRestrictions";
    case 1024: return "FileLoadWarning_ViewMissingReferencedConfig";
    case 2048: return "FileLoadWarning_DrawingSFSymbolConvert";
    case 4096: return "FileLoadWarning_RevolveDimTolerance";
    case 8192: return "FileLoadWarning_ModelOutOfDate";
    default: return {};
    }
}
