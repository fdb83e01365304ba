/*
 * Builds the cross-reference dialog and carries it from construction through showing to closing.
 * The constructor lays out the controls, ties their events to methods and ends in FormCreate,
 * which makes the record lists; only then can the opener fill its fields and pick a column set-up.
 * On showing, the stored settings are read through FReg first, then the column widths are set, the
 * rows loaded and the file name added to the caption. Closing stores the settings again through
 * FReg, while OK and Save As keep the dialog open when their save does not succeed.
 */
#include "footprint_editors/PackageNamePartNumberPartEditor.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "footprint_data/PartXrefFile.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"

using namespace xref_editor;

namespace {

// The bounds as designed; the stored ones win when the settings hold them.
constexpr int kDesignedLeft = 320;
constexpr int kDesignedTop = 200;
constexpr int kDesignedWidth = 640;
constexpr int kDesignedHeight = 480;
constexpr int kFormHelpContext = 1000;

}  // namespace

TPackageNamePartNumberPartForm::TPackageNamePartNumberPartForm(std::string formName) : TForm(std::move(formName))
{
    SetCaption(Name());
    SetBounds(kDesignedLeft, kDesignedTop, kDesignedWidth, kDesignedHeight);

    vtPartDataGrid.SetHelpContext(kFormHelpContext);
    vtPartDataGrid.SetOptions(toEditable | toEditOnClick | toMultiSelect);
    vtPartDataGrid.Header().SetVisible(true);
    // These widths are only a start; AssignColumnWidths replaces them when the form is shown.
    for (const auto& [caption, width] : {std::pair{"column1", 70}, std::pair{"column2", 70}, std::pair{"column3", 300}}) {
        TVirtualTreeColumn& column = vtPartDataGrid.Header().Add();
        column.SetText(caption);
        column.SetWidth(width);
    }
    // The handlers capture this, so the form has to stay at its address while its controls can
    // fire them. Virtual methods such as vtPartDataGridColumnDblClick and btnAddClick are resolved
    // when the event comes, so a derived form's override is the one that runs.
    vtPartDataGrid.OnGetText = [this](TVirtualNode* node, TColumnIndex column, TVSTTextType, std::string& text) {
        vtPartDataGridGetText(node, column, text);
    };
    vtPartDataGrid.OnCompareNodes = [this](TVirtualNode* a, TVirtualNode* b, TColumnIndex column, int& result) {
        vtPartDataGridCompareNodes(a, b, column, result);
    };
    vtPartDataGrid.OnCreateEditor = [this](TVirtualNode*, TColumnIndex, std::shared_ptr<IVTEditLink>& link) {
        vtPartDataGridCreateEditor(link);
    };
    vtPartDataGrid.OnHeaderClick = [this](TColumnIndex column, TShiftState) { vtPartDataGridHeaderClick(column); };
    vtPartDataGrid.OnColumnDblClick = [this](TColumnIndex column, TShiftState) { vtPartDataGridColumnDblClick(column); };
    vtPartDataGrid.OnGetPopupMenu = [this](TVirtualNode*, TColumnIndex, TPopupMenu*& menu) { menu = &PopupMenu1; };
    AddControl(vtPartDataGrid);

    cbIncludeFolderInPartName.SetCaption("Include folder in Part Name");
    cbIncludeFolderInPartName.OnClick = [this] { cbIncludeFolderInPartNameClick(); };
    AddControl(cbIncludeFolderInPartName);
    cbLoadAllDataFromXref.SetCaption("Load all Data From Xref file");
    cbLoadAllDataFromXref.OnClick = [this] { cbLoadAllDataFromXrefClick(); };
    AddControl(cbLoadAllDataFromXref);
    btnAutoLoad.SetCaption("Auto Load");
    btnAutoLoad.OnClick = [this] { btnAutoLoadClick(); };
    AddControl(btnAutoLoad);
    btnLoadFromIdf.SetCaption("Load from IDF");
    btnLoadFromIdf.OnClick = [this] { btnLoadFromIdfClick(); };
    AddControl(btnLoadFromIdf);
    btnLoadEcadHintMap.SetCaption("Load from Ecad Hint Map");
    btnLoadEcadHintMap.OnClick = [this] { btnLoadEcadHintMapClick(); };
    AddControl(btnLoadEcadHintMap);
    lblPackageName.SetCaption("Package Name");
    AddControl(lblPackageName);
    comboPackageName.SetStyle(csDropDown);
    AddControl(comboPackageName);
    lblPartNumber.SetCaption("Part Number");
    AddControl(lblPartNumber);
    comboPartNumber.SetStyle(csDropDown);
    AddControl(comboPartNumber);
    btnAdd.SetCaption("Add");
    btnAdd.OnClick = [this] { btnAddClick(); };
    AddControl(btnAdd);
    SaveAsButton.SetCaption("Save As");
    SaveAsButton.SetModalResult(mrOk);
    SaveAsButton.OnClick = [this] { SaveAsButtonClick(); };
    AddControl(SaveAsButton);
    OKButton.SetCaption("OK");
    OKButton.SetModalResult(mrOk);
    OKButton.OnClick = [this] { OKButtonClick(); };
    AddControl(OKButton);
    // There is no click handler here: Cancel ends the dialog without writing the xref file.
    CancelButton.SetCaption("Cancel");
    CancelButton.SetModalResult(mrCancel);
    AddControl(CancelButton);
    HelpButton.SetCaption("Help");
    HelpButton.OnClick = [this] { HelpButtonClick(); };
    AddControl(HelpButton);
    // setStatus writes to the first panel, so at least one has to exist.
    StatusBar1.Panels() = {TStatusPanel{250, {}}, TStatusPanel{50, {}}};
    AddControl(StatusBar1);

    TMenuItem& items = PopupMenu1.Items();
    SelectAll1 = &items.Add("SelectAll1", "Select All");
    SelectAll1->OnClick = [this] { SelectAll1Click(); };
    items.Add("N1", "-").SetVisible(false);
    CopytoClipboard1 = &items.Add("CopytoClipboard1", "Copy to Clipboard");
    CopytoClipboard1->OnClick = [this] { CopytoClipboard1Click(); };
    Delete1 = &items.Add("Delete1", "Delete");
    Delete1->OnClick = [this] { Delete1Click(); };
    items.Add("N2", "-").SetVisible(false);
    AutoLoad1 = &items.Add("AutoLoad1", "Auto Load");
    AutoLoad1->OnClick = [this] { AutoLoad1Click(); };

    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    // Runs before the opener can set anything. FormCreate resets fields such as
    // fPartSelectionIndex and fAltiumMode, so calling it again later would discard the opener's
    // choices.
    FormCreate();
}

// A derived form's part is already gone when this runs, so the call reaches this class's
// FormDestroy even if the derived form overrides it.
TPackageNamePartNumberPartForm::~TPackageNamePartNumberPartForm() { FormDestroy(); }

// The two record lists exist from here until FormDestroy; InitialiseForm uses fPartDataHolder
// without testing it.
void TPackageNamePartNumberPartForm::FormCreate()
{
    FLogList.Clear();
    fPartDirListFromParent.Clear();
    fConfigList.Clear();
    FAssyExt.clear();
    fPartDataHolder = std::make_unique<part_data::TPartDataList>();
    fPartDataFromCurrentIdf = std::make_unique<part_data::TPartDataList>();
    vtPartDataGrid.SetNodeDataType<GridCellRecord>();
    fPartSelectionIndex = 0;
    fAltiumMode = false;
}

void TPackageNamePartNumberPartForm::FormDestroy()
{
    vtPartDataGrid.Clear();
    fPartDataHolder.reset();
    fPartDataFromCurrentIdf.reset();
}

// --- Set-ups ---

void TPackageNamePartNumberPartForm::setPartColumnsConfigured(const char* firstCaption, const char* secondCaption)
{
    SetCaption(kXrefEditorCaption);
    TVTHeader& header = vtPartDataGrid.Header();
    SetColumnDefaultOptions(header.Column(2));
    HideColumn(header.Column(2));
    header.Column(0).SetText(firstCaption);
    header.Column(1).SetText(secondCaption);
    showPackageNameControls(false);
}

void TPackageNamePartNumberPartForm::showPackageNameControls(bool aVisible)
{
    for (TControl* control : std::initializer_list<TControl*>{&btnLoadFromIdf, &btnLoadEcadHintMap, &comboPackageName,
                                                              &comboPartNumber, &lblPackageName, &lblPartNumber, &btnAdd})
        control->SetVisible(aVisible);
}

void TPackageNamePartNumberPartForm::ConfigureForPartXrefStandard()
{
    setPartColumnsConfigured("Package Name", "Part Name");
}

void TPackageNamePartNumberPartForm::ConfigureForPartXrefStandardWithConfigs()
{
    // The base set-up hides the third column, so it has to run before that column is shown and
    // named.
    ConfigureForPartXrefStandard();
    ShowColumn(vtPartDataGrid.Header().Column(2));
    vtPartDataGrid.Header().Column(2).SetText("Configuration");
}

void TPackageNamePartNumberPartForm::ConfigureForPartXrefUsingPartNumber()
{
    setPartColumnsConfigured("Part Number", "Part Name");
}

void TPackageNamePartNumberPartForm::ConfigureForPartXrefUsingPartNumberWithConfigs()
{
    ConfigureForPartXrefUsingPartNumber();
    ShowColumn(vtPartDataGrid.Header().Column(2));
    vtPartDataGrid.Header().Column(2).SetText("Configuration");
}

// Touches only the flag and the first heading. The other set-ups write that heading as well, so
// when combined with one of them this has to come last.
void TPackageNamePartNumberPartForm::ConfigureForAltium(bool aIsFootprint)
{
    fAltiumMode = true;
    vtPartDataGrid.Header().Column(0).SetText(aIsFootprint ? "Footprint" : "Comment");
}

void TPackageNamePartNumberPartForm::ConfigureForPackageNameAndPartNumberMode()
{
    SetCaption(kXrefEditorCaption);
    TVTHeader& header = vtPartDataGrid.Header();
    SetColumnDefaultOptions(header.Column(2));
    ShowColumn(header.Column(2));
    header.Column(0).SetText("Package Name");
    header.Column(1).SetText("Part Number");
    header.Column(2).SetText("Part Name");
    showPackageNameControls(true);
}

// Overwrites all three captions, with empty texts too, so fColumnHeadings has to be filled
// beforehand. A grid with fewer than three columns is left alone.
void TPackageNamePartNumberPartForm::AssignColumnHeadings()
{
    TVTHeader& header = vtPartDataGrid.Header();
    if (header.Count() < 3)
        return;
    for (int i = 0; i < 3; ++i)
        header.Column(i).SetText(fColumnHeadings[static_cast<std::size_t>(i)]);
}

// --- Showing ---

void TPackageNamePartNumberPartForm::FormShow()
{
    // The order matters: InitialiseForm hands the mode and the configuration flag to the data
    // holder before LoadGrid fills the rows.
    InitialiseForm();
    SetUpGrid();
    LoadGrid();
    SetCaption();
}

void TPackageNamePartNumberPartForm::InitialiseForm()
{
    // Neither problem stops the form. Without FReg it opens with its designed bounds and default
    // widths; with an empty key the user is told, and the settings are still read.
    if (!FReg) {
        ShowMessage(kRegUnassigned);
    } else {
        if (FReg->GetRegKey().empty())
            ShowMessage(kRegKeyNotSet);
        GetXrefRegSettings();
    }
    SetExtentions();
    LoadLoglist();
    AdjustToFontSize();
    // The data holder was created in the constructor, before the opener chose the mode, so the
    // choices are passed on here.
    fPartDataHolder->fPartSelectionIndex = fPartSelectionIndex;
    fPartDataHolder->fUseConfigurations = fUseConfigs;
    // Has to follow the reading of the settings, which may have ticked the box.
    if (fPartSelectionIndex == 2)
        cbLoadAllDataFromXref.SetChecked(false);
}

// When nothing is stored, the folder box starts ticked and the load-all box unticked.
void TPackageNamePartNumberPartForm::GetXrefRegSettings()
{
    if (!FReg)
        return;
    loading_ = true;
    try {
        FReg->FormSettingsFromReg(*this);
        cbIncludeFolderInPartName.SetChecked(FReg->GetBooleanFromRegistryExt(kIncludePathSetting, true));
        cbLoadAllDataFromXref.SetChecked(FReg->GetBooleanFromRegistryExt(kLoadAllSetting, false));
        // The box's click step runs now, before any board row is loaded.
        if (cbLoadAllDataFromXref.Checked())
            cbLoadAllDataFromXrefClick();
    } catch (...) {
        // The flag is cleared before the exception goes on; left set, it would keep later clicks
        // from storing anything.
        loading_ = false;
        throw;
    }
    loading_ = false;
}

// FormClose calls this without looking at the modal result, so window settings and column widths
// are not tied to whether the xref file was saved.
void TPackageNamePartNumberPartForm::SetXrefRegSettings()
{
    if (!FReg)
        return;
    FReg->FormSettingsToReg(*this);
    FReg->SetBooleanInRegistry(kIncludePathSetting, cbIncludeFolderInPartName.Checked());
    FReg->SetBooleanInRegistry(kLoadAllSetting, cbLoadAllDataFromXref.Checked());
    const TVTHeader& header = vtPartDataGrid.Header();
    // Stops at three columns because kColumnWidthSetting has three names; AssignColumnWidths reads
    // the widths back under the same ones.
    for (int i = 0; i < header.Count() && i < 3; ++i)
        if (i < 2 || header.Count() > 2)
            FReg->SetIntegerInRegistry(kColumnWidthSetting[i], header.Column(i).Width());
}

// The extension of the xref file itself wins, then the opener's, then the default. With a file
// named parts.txt, FPartXrefExt becomes ".txt" whatever the opener gave.
void TPackageNamePartNumberPartForm::SetExtentions()
{
    if (FPartXrefExt.empty())
        FPartXrefExt = kPartXrefExtension;
    const std::string own = rtl::ExtractFileExt(FPartXrefLibFilename);
    if (!own.empty())
        FPartXrefExt = own;
}

// Starts the log afresh on each showing. It runs after the settings were read, so the logged
// bounds are those the window really has.
void TPackageNamePartNumberPartForm::LoadLoglist()
{
    FLogList.Clear();
    FLogList.Add("Xref Form height: " + rtl::IntToStr(Height()));
    FLogList.Add("Xref Form width: " + rtl::IntToStr(Width()));
    FLogList.Add("Xref Form top pos: " + rtl::IntToStr(Top()));
    FLogList.Add("Xref Form left pos: " + rtl::IntToStr(Left()));
}

void TPackageNamePartNumberPartForm::SetUpGrid() { AssignColumnWidths(); }

void TPackageNamePartNumberPartForm::AssignColumnWidths()
{
    try {
        TVTHeader& header = vtPartDataGrid.Header();
        for (int i = 0; i < header.Count() && i < 3; ++i) {
            // The default width serves both when there is no FReg and as the fallback handed to
            // the registry read. If a read throws, the columns already done keep their new widths.
            const int width =
                FReg ? FReg->GetIntegerFromRegistryExt(kColumnWidthSetting[i], kDefaultColumnWidth) : kDefaultColumnWidth;
            header.Column(i).SetWidth(width);
        }
    } catch (const std::exception&) {
        MessageDlg(kGridWidthsFailed, mtError, MsgButton(mbOK));
    }
}

void TPackageNamePartNumberPartForm::SetCaption()
{
    // Adds to the caption the set-up gave, for example "Xref Editor - parts.txt".
    if (rtl::FileExists(FPartXrefLibFilename))
        TForm::SetCaption(Caption() + " - " + rtl::ExtractFileName(FPartXrefLibFilename));
}

void TPackageNamePartNumberPartForm::FormClose() { SetXrefRegSettings(); }

// --- Buttons ---

void TPackageNamePartNumberPartForm::HelpButtonClick()
{
    SetHelpFile(FHelpFilename);
    if (rtl::FileExists(FHelpFilename)) {
        Application().SetHelpFile(FHelpFilename);
        OsServices().ShowHelpTopic(FHelpFilename, FXrefHelpTopic);
        return;
    }
    MessageDlg(FHelpFilename + kHelpFileMissing, mtInformation, MsgButton(mbOK));
}

void TPackageNamePartNumberPartForm::OKButtonClick()
{
    // The button carries mrOk from the start, so a failed or cancelled save has to take it back
    // with mrNone to keep the dialog open.
    if (!SaveGridToXrefFile(kOkSaveTitle, false))
        SetModalResult(mrNone);
}

void TPackageNamePartNumberPartForm::SaveAsButtonClick()
{
    // Closing after a cancelled or failed save would hand the opener the old name and lose the edits.
    if (!SaveGridToXrefFile(kSaveAsTitle, true)) {
        SetModalResult(mrNone);
        return;
    }
    // Replaces the whole caption with the file name as stored, whereas SetCaption() adds the short
    // name to the caption already there.
    TForm::SetCaption(FPartXrefLibFilename);
}

// --- The configuration picker ---

void TPackageNamePartNumberPartForm::SetupConfigCombo(bool aVisible, const std::string& aPartFilename)
{
    // Hiding also empties the list and the text, so that the configurations of one part do not
    // turn up in the picker for the next.
    if (!aVisible) {
        comboPartNumber.SetVisible(false);
        lblPartNumber.SetVisible(false);
        btnAdd.SetVisible(false);
        comboPartNumber.Items().Clear();
        comboPartNumber.SetText({});
        return;
    }
    comboPartNumber.SetVisible(true);
    comboPartNumber.SetEnabled(true);
    lblPartNumber.SetVisible(true);
    lblPartNumber.SetCaption(kConfigurationFor + rtl::ExtractFileName(aPartFilename));
    // The configurations are appended, so the list has to be empty at this point; the hiding
    // branch above sees to that. The first entry is then preselected.
    comboPartNumber.Items().AddStrings(fConfigList);
    comboPartNumber.SetItemIndex(0);
    btnAdd.SetVisible(true);
}

void TPackageNamePartNumberPartForm::SetFocusedConfiguration(const std::string& aConfig)
{
    TVirtualNode* row = vtPartDataGrid.FocusedNode();
    // A focused row without a record is left unchanged, but the picker is still hidden below.
    if (GridCellRecord* record = RowRecord(row))
        record->values[2] = aConfig;
    // Comes after the cell was written: hiding clears the combo's text, which would matter if
    // aConfig referred to it.
    SetupConfigCombo(false, {});
    // The record was changed directly, not through the grid, so a repaint is asked for to show the
    // new cell.
    vtPartDataGrid.Invalidate();
}
