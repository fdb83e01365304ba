#pragma once
// The "Xref Editor": a grid in which each row pairs a key of the current board (a footprint, or a
// component comment) with the SolidWorks part that stands for it, and with a configuration in the
// configuration variant. Rows are loaded from the part cross-reference file and the board's keys,
// typed, browsed or auto-loaded, and saved back by replacing the file or merging into it. Rows pass
// through TPartDataList objects when loading and saving; cells are edited with TGridEditLink.
//
// Modes (fPartSelectionIndex): 0 footprint key, 1 comment key, 2 package name and part number
// (comma-separated file; nothing in the system selects it).
//
// The opener sets the public fields below, one ConfigureFor... set-up and the board keys (the items of
// comboPackageName) before ShowModal, and reads FPartXrefLibFilename and FLogList afterwards.
#include <array>
#include <memory>
#include <string>

#include "footprint_data/PartDataList.h"
#include "footprint_editors/GridEditLinks.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/OpenDialog.h"
#include "platform/vcl/VirtualTrees.h"
#include "rtl/StringList.h"

class TGetInfoFromRegistry;

namespace xref_editor {

// Texts the editor shows.
inline constexpr const char* kXrefEditorCaption = "Xref Editor";
inline constexpr const char* kRegUnassigned = "Reg Unassigned in Part Xref Form";
inline constexpr const char* kRegKeyNotSet = "RegKey not set in Part Xref Form";
inline constexpr const char* kGridWidthsFailed = "Exception setting Grid column widths";
inline constexpr const char* kAllEntriesShown = "All entries from Xref file displayed";
inline constexpr const char* kBoardEntriesShown = "Entries from current PCB displayed";
inline constexpr const char* kSaveAndLoadAgain = "Save the xref file and load again";
inline constexpr const char* kBrowsingForPart = "Browsing for part for : ";
inline constexpr const char* kOpenDialogSetupFailed = "Exception setting up Open dialog";
inline constexpr const char* kBothFieldsNeeded = "Both fields must have values";
inline constexpr const char* kEntryExists = "This entry already exists";
inline constexpr const char* kAddedFromHintMap = "Entries added from Hint Map : ";
inline constexpr const char* kAddedFromIdf = "Entries added from IDF : ";
inline constexpr const char* kDataHolderFailed = "Exception loading Xref data holder | ";
inline constexpr const char* kOkSaveTitle = "Xref Filename";
inline constexpr const char* kSaveAsTitle = "Save Cross Reference File As";
inline constexpr const char* kSaveFailed = "Exception saving ";
inline constexpr const char* kChangedLog = " Changed : ";
inline constexpr const char* kAddedLog = " Added : ";
inline constexpr const char* kNoChangesLog = "No changes to Xref file : ";
inline constexpr const char* kHelpFileMissing = " does not exist";
inline constexpr const char* kXrefHelpTopic = "Using_Cross_Reference_Files";
inline constexpr const char* kConfigurationFor = "Configuration for ";

// Settings.
inline constexpr const char* kIncludePathSetting = "PartXrefIncludePath";
inline constexpr const char* kLoadAllSetting = "PartXrefLoadAll";
inline constexpr const char* kColumnWidthSetting[3] = {"XrefFormCol0Width", "XrefFormCol1Width", "XrefFormCol2Width"};
inline constexpr int kDefaultColumnWidth = 120;

}  // namespace xref_editor

class TPackageNamePartNumberPartForm : public TForm {
public:
    // Builds the form as designed and runs FormCreate. The variant passes its own form name.
    explicit TPackageNamePartNumberPartForm(std::string formName = "PackageNamePartNumberPartForm");
    ~TPackageNamePartNumberPartForm() override;

    // --- Controls, in the form's order ---
    TVirtualStringTree vtPartDataGrid{"vtPartDataGrid"};
    TCheckBox cbIncludeFolderInPartName{"cbIncludeFolderInPartName"};
    TCheckBox cbLoadAllDataFromXref{"cbLoadAllDataFromXref"};
    TButton btnAutoLoad{"btnAutoLoad"};
    TButton btnLoadFromIdf{"btnLoadFromIdf"};
    TButton btnLoadEcadHintMap{"btnLoadEcadHintMap"};
    TLabel lblPackageName{"lblPackageName"};
    TComboBox comboPackageName{"comboPackageName"};  // the board keys
    TLabel lblPartNumber{"lblPartNumber"};
    TComboBox comboPartNumber{"comboPartNumber"};
    TButton btnAdd{"btnAdd"};
    TButton SaveAsButton{"SaveAsButton"};
    TButton OKButton{"OKButton"};
    TButton CancelButton{"CancelButton"};
    TButton HelpButton{"HelpButton"};
    TStatusBar StatusBar1{"StatusBar1"};
    TPopupMenu PopupMenu1{"PopupMenu1"};
    TMenuItem* SelectAll1 = nullptr;
    TMenuItem* CopytoClipboard1 = nullptr;
    TMenuItem* Delete1 = nullptr;
    TMenuItem* AutoLoad1 = nullptr;

    // --- What the opener provides ---
    int fPartSelectionIndex = 0;
    TGetInfoFromRegistry* FReg = nullptr;
    std::string FPartExt = ".sldprt";
    std::string FAssyExt;
    std::string FPartXrefExt;
    std::string FHelpFilename;
    std::string FXrefHelpTopic = xref_editor::kXrefHelpTopic;
    std::string FPartXrefLibFilename;
    rtl::TStringList fPartDirListFromParent;
    bool FRecurseDirs = false;
    std::string fDefaultXrefFileName;
    bool fConnectToSw = false;
    bool fUseConfigs = false;

    // --- Other state ---
    std::unique_ptr<part_data::TPartDataList> fPartDataHolder;
    // Package names and part numbers of the current IDF file; nothing fills it.
    std::unique_ptr<part_data::TPartDataList> fPartDataFromCurrentIdf;
    // The window's bounds after showing; after a merge, its change log.
    rtl::TStringList FLogList;
    rtl::TStringList fConfigList;
    std::string fSelectedPartName;
    bool fAltiumMode = false;
    // The captions AssignColumnHeadings gives the columns.
    std::array<std::string, 3> fColumnHeadings;

    // --- Set-ups and showing (PackageNamePartNumberPartEditor.cpp) ---
    void ConfigureForPartXrefStandard();
    void ConfigureForPartXrefStandardWithConfigs();
    void ConfigureForPartXrefUsingPartNumber();
    void ConfigureForPartXrefUsingPartNumberWithConfigs();
    void ConfigureForAltium(bool aIsFootprint);
    void ConfigureForPackageNameAndPartNumberMode();
    void FormCreate();
    virtual void FormShow();
    void FormClose();
    virtual void FormDestroy();
    void InitialiseForm();
    void GetXrefRegSettings();
    void SetXrefRegSettings();
    void SetExtentions();
    void LoadLoglist();
    void AdjustToFontSize() {}
    void SetUpGrid();
    void AssignColumnWidths();
    void AssignColumnHeadings();
    // Appends " - " and the file's name when the file exists.
    void SetCaption();
    using TForm::SetCaption;
    void HelpButtonClick();
    void OKButtonClick();
    // Closes the dialog only when the file was written.
    void SaveAsButtonClick();
    // The picker of the configuration variant: the second combo, its label and "Add".
    void SetupConfigCombo(bool aVisible, const std::string& aPartFilename);
    // The focused row's configuration cell := aConfig; the picker is hidden.
    void SetFocusedConfiguration(const std::string& aConfig);

    // --- Loading and imports (PackageNamePartNumberPartLoad.cpp) ---
    void LoadGrid();
    void LoadEntries();
    // Every line of the file as a record of the mode's layout; nothing when the file does not exist.
    void ReadXrefRecords(part_data::TPartDataList& aList);
    // Moves the file's records for the board's keys into the data holder, the file's last line of a
    // key winning. Keys are found through an index (letter case ignored): the result and its order
    // are the scans' from the last line up.
    void LoadBoardEntriesFromXref();
    // A record with an empty part for each board key the data holder lacks, in board order.
    void AddMissingBoardKeys();
    void LoadGridFromList(const part_data::TPartDataList& aList);
    void AssignThreeCells(GridCellRecord& aRecord);
    void AssignTwoCells(GridCellRecord& aRecord);
    void ShowLoadAllStatus();
    void LoadFromXrefFile();
    void cbLoadAllDataFromXrefClick();
    virtual void btnAddClick();
    void btnLoadEcadHintMapClick();
    void btnLoadFromIdfClick();
    // A row whose first two cells equal the texts, letter case ignored.
    bool EntryExists(const std::string& aFirst, const std::string& aSecond) const;
    TVirtualNode* AddGridRow(const std::string& aPackageName, const std::string& aPartNumber,
                             const std::string& aPartName);

    // --- The grid, browsing and auto load (PackageNamePartNumberPartGrid.cpp) ---
    void vtPartDataGridGetText(TVirtualNode* node, TColumnIndex column, std::string& text) const;
    void vtPartDataGridCompareNodes(TVirtualNode* node1, TVirtualNode* node2, TColumnIndex column, int& result) const;
    void vtPartDataGridCreateEditor(std::shared_ptr<IVTEditLink>& link);
    void vtPartDataGridHeaderClick(TColumnIndex column);
    virtual void vtPartDataGridColumnDblClick(TColumnIndex column);
    void vtPartDataGridEdited() {}
    // The part column: 2 in mode 2, else 1.
    TColumnIndex PartColumn() const { return fPartSelectionIndex == 2 ? 2 : 1; }
    // The chosen file, empty when cancelled.
    std::string BrowseForPart(TVirtualNode* aRow);
    void BrowseAndSetPartCell(TVirtualNode* aRow, TColumnIndex aColumn);
    void AutoLoadParts();
    bool FindKeyPartFolder(const std::string& aKey, std::string& aFolder, std::string& aExtension) const;
    void cbIncludeFolderInPartNameClick();
    void btnAutoLoadClick() { AutoLoadParts(); }
    void AutoLoad1Click() { AutoLoadParts(); }
    void SelectAll1Click();
    void CopytoClipboard1Click();
    void Delete1Click();
    void ClearEntryButtonClick() { Delete1Click(); }
    void CopyToClipboardButtonClick() { CopytoClipboard1Click(); }
    static std::string LocalRemoveQuotes(const std::string& aText);

    // --- Saving (PackageNamePartNumberPartSave.cpp) ---
    // The rows as records, one per key (through an index; the scans' result): a later row with a key
    // seen before only gives its part name to the earlier one.
    void GridToPartDataList(part_data::TPartDataList& aList);
    bool SaveGridToXrefFile(const std::string& aTitle, bool aSaveAs);
    bool SavePartXrefFile(const std::string& aTitle, bool aSaveAs);
    // Merges the data holder into the file; entries the merge leaves alone keep their lines as they
    // were, and the file is rewritten only when an entry changed or was added.
    bool UpdateExistingXrefFile(const std::string& aFileName);
    bool MergeIntoXrefFile();

    // The row's record; null for a row without one.
    GridCellRecord* RowRecord(TVirtualNode* aRow) const;
    std::string CellOf(TVirtualNode* aRow, int aColumn) const;

protected:
    // Fills the open dialog for the row; a failure here is reported in the status bar.
    virtual void SetUpOpenDialog(TOpenDialog& aDialog, TVirtualNode* aRow);

private:
    void setStatus(const std::string& text) { StatusBar1.Panels()[0].Text = text; }
    void setPartColumnsConfigured(const char* firstCaption, const char* secondCaption);
    // The load buttons, both combos with their labels and "Add".
    void showPackageNameControls(bool aVisible);
    int addImported(const part_data::TPartDataList& aList, bool aWithPartName);
    bool writeMergedLines(const std::string& aFileName, const rtl::TStringList& aLines);

    // True while stored values are loaded: click steps run then store nothing.
    bool loading_ = false;
};
