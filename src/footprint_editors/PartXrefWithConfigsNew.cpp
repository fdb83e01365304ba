/*
 * Works through state shared with the base form: the base double-click step is expected to set
 * fSelectedPartName, ListPartConfigurations turns that name into a file, an open document and a
 * filled fConfigList, and SetupConfigCombo shows or hides the picker on the way. fSwApp decides
 * how far a listing goes, since without it the steps end at the part name. The combo's text then
 * goes to the row through SetFocusedConfiguration.
 */
#include "footprint_editors/PartXrefWithConfigsNew.h"

#include <exception>

#include "footprint_editors/detail/ConfigPickerParts.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "solidworks/SwDocuments.h"

using namespace xref_editor;

TPartXrefWithConfigsNew::TPartXrefWithConfigsNew() : TPackageNamePartNumberPartForm(kConfigsFormName)
{
    StatusBar1.Panels() = {TStatusPanel{250, {}}, TStatusPanel{100, {}}};
    comboPartNumber.OnDblClick = [this] { comboPartNumberDblClick(); };
}

// Inside a destructor a virtual call resolves to this class, so this FormDestroy runs, and it
// calls the base one itself.
TPartXrefWithConfigsNew::~TPartXrefWithConfigsNew() { FormDestroy(); }

void TPartXrefWithConfigsNew::FormShow()
{
    TPackageNamePartNumberPartForm::FormShow();
    if (fConnectToSw && !ConnectForConfigurations()) {
        SetModalResult(mrAbort);
        ShowMessage(kConnectionFailed);
    }
}

void TPartXrefWithConfigsNew::FormDestroy()
{
    TPackageNamePartNumberPartForm::FormDestroy();
    // fSwObject is null after the first pass, so a repeated call does not release COM again.
    if (fConnectToSw && fSwObject) {
        OsServices().CoUninitialize();
        fSwApp.reset();
        fSwObject.reset();
    }
}

bool TPartXrefWithConfigsNew::ConnectForConfigurations()
{
    OsServices().CoInitialize();
    fSwApp.reset();
    fSwObject = std::make_unique<TSldWorks>();
    try {
        fSwObject->SetConnectKind(ckRunningOrNew);
        // The cast gives null without throwing when the object is no ISldWorks; the result is then
        // false with no message box.
        fSwApp = std::dynamic_pointer_cast<ISldWorks>(fSwObject->DefaultInterface());
    } catch (const std::exception& e) {
        fSwApp.reset();
        MessageDlg(std::string(config_picker::kStartSolidWorksText) + " | " + e.what(), mtInformation,
                   MsgButton(mbOK));
    }
    return fSwApp != nullptr;
}

void TPartXrefWithConfigsNew::vtPartDataGridColumnDblClick(TColumnIndex column)
{
    // A double-click without a row names no part, rather than the one named before.
    fSelectedPartName.clear();
    TPackageNamePartNumberPartForm::vtPartDataGridColumnDblClick(column);
    // Hiding the picker first keeps the configurations of an earlier row from showing beside a row
    // without a part name.
    SetupConfigCombo(false, {});
    if (!fSelectedPartName.empty())
        ListPartConfigurations();
    else
        ShowMessage(kNoPartNameFromRow);
}

void TPartXrefWithConfigsNew::ListPartConfigurations()
{
    fConfigList.Clear();
    std::string extension = rtl::ExtractFileExt(fSelectedPartName);
    if (extension.empty())
        extension = FPartExt;
    const std::string base = RemoveFileExtension(fSelectedPartName);
    // The picker appears with the name as written before SolidWorks is asked, so it is still there
    // when the part cannot be located.
    SetupConfigCombo(true, fSelectedPartName);
    if (!fSwApp)
        return;
    ConnectForConfigurations();
    config_picker::PickerPart part;
    if (!config_picker::LocatePickerPart(fSelectedPartName, cbIncludeFolderInPartName.Checked(), FPartExt, FAssyExt,
                                         fPartDirListFromParent, FRecurseDirs, part))
        return;
    // The document type is looked up without the dot: ".sldasm" is passed as "sldasm".
    std::string bareExtension = part.Extension;
    if (!bareExtension.empty() && bareExtension.front() == '.')
        bareExtension.erase(0, 1);
    const int docType = SwDocTypeFromExtension(bareExtension);
    // This has to be asked before the opening, because afterwards the document would count as open
    // either way.
    const bool wasOpen = config_picker::SwDocumentIsOpen(fSwApp, part.FileName);
    std::shared_ptr<IModelDoc2> model;
    std::string warningText;
    std::string errorText;
    try {
        OpenSwDocumentInConfig(fSwApp, part.FileName, {}, model, warningText, errorText, docType);
    } catch (const std::exception& e) {
        ReportOpenFailure(e.what(), errorText, warningText);
        return;
    }
    if (!model)
        return;
    rtl::TStringList names;
    GetMultipleConfigurationNames(model, names);
    if (names.Count() > 0) {
        fConfigList = names;
        // The title now carries the extension of the file found: "bracket" located as ".sldprt"
        // shows as "bracket.sldprt".
        SetupConfigCombo(true, base + part.Extension);
    }
    // A document the user had open stays open: closing discards what was not saved.
    if (!wasOpen)
        fSwApp->CloseDoc(model->GetTitle());
}

void TPartXrefWithConfigsNew::ReportOpenFailure(const std::string& aErrorText, const std::string& aOpenErrorText,
                                                const std::string& aOpenWarningText)
{
    // The whole exception text is compared, ignoring case. On a match the picker also stays as it
    // was, because the hiding comes after this return.
    if (rtl::SameText(aErrorText, kRpcServerUnavailable))
        return;
    MessageDlg(std::string(kFailedToOpenDocument) + "\n\r" + aOpenErrorText + "\n\r" + aOpenWarningText, mtError,
               MsgButton(mbOK));
    SetupConfigCombo(false, {});
}

void TPartXrefWithConfigsNew::btnAddClick() { SetFocusedConfiguration(comboPartNumber.Text()); }

void TPartXrefWithConfigsNew::comboPartNumberDblClick() { SetFocusedConfiguration(comboPartNumber.Text()); }
