#pragma once
// The footprint cross-reference editor: one grid row per footprint of the board with its part file
// (and, in the form with configurations, its configuration), edited against the lines of the
// cross-reference file directly. "OK" merges the rows into the existing file and sorts it, "Save As"
// writes the lines as they are; "Show All " switches to one row per line of the file.
//
// The in-memory lines keep an index of their keys, so every lookup by key costs the same for any
// size of file and finds the line a scan from the top would find first.
//
// Sections: construction, showing, settings and column widths in PartXrefForm.cpp; the two views,
// lines, sorting and the clipboard in PartXrefFormGrid.cpp; saving, browsing, "Auto Load" and help in
// PartXrefFormFiles.cpp.
#include <string>

#include "footprint_data/PartXrefFile.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/OpenDialog.h"
#include "platform/vcl/SaveDialog.h"
#include "platform/vcl/StringGrid.h"
#include "rtl/StringList.h"

class TGetInfoFromRegistry;

// Texts of the editor.
inline constexpr const char* kXrefShowAllCaption = "Show All";
inline constexpr const char* kXrefShowThisPcbCaption = "Show this PCB";
inline constexpr const char* kXrefOkSaveTitle = "Cross Reference Filename";
inline constexpr const char* kXrefSaveAsTitle = "Save Cross Reference File As";
inline constexpr const char* kXrefBrowseTitle = "Browsing Part for ";
inline constexpr const char* kXrefNoStoreText = "SRegUnassignedInPartXrefForm";
inline constexpr const char* kXrefNoStoreKeyText = "SRegKeyNotSetInPartXrefForm";
inline constexpr const char* kXrefHelpMissingText = " does not exist";
inline constexpr const char* kXrefSaveFailedText = "Failed to save Xref file : ";
inline constexpr int kXrefDefaultColWidth = 130;

class TPartXrefForm : public TForm {
public:
    // Builds the two-column form and runs FormCreate.
    TPartXrefForm();
    ~TPartXrefForm() override;

    // --- Controls, in the form's order ---
    TStringGrid FootPrintGrid{"FootPrintGrid"};
    TCheckBox IncludePath{"IncludePath"};
    TButton ClearEntryButton{"ClearEntryButton"};
    TButton CopyToClipboardButton{"CopyToClipboardButton"};
    TButton SaveAsButton{"SaveAsButton"};
    TButton OKButton{"OKButton"};
    TButton ShowAllButton{"ShowAllButton"};
    TButton CancelButton{"CancelButton"};
    TButton HelpButton{"HelpButton"};
    TButton Load3dModel{"Load3dModel"};
    // Shown by no control of the form.
    TPopupMenu PopupMenu1{"PopupMenu1"};
    TMenuItem& SelectAll1;
    TMenuItem& Copy1;
    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;

    // --- What the opener sets ---
    void SetReg(TGetInfoFromRegistry* reg) { FReg = reg; }
    TGetInfoFromRegistry* Reg() const { return FReg; }
    void SetFootprintHolder(rtl::TStringList keys) { FFootprintHolder = std::move(keys); }
    const rtl::TStringList& FootprintHolder() const { return FFootprintHolder; }
    void SetPartXrefLibFilename(std::string fileName) { FPartXrefLibFilename = std::move(fileName); }
    const std::string& PartXrefLibFilename() const { return FPartXrefLibFilename; }
    void SetPartXrefExt(std::string ext) { FPartXrefExt = std::move(ext); }
    const std::string& PartXrefExt() const { return FPartXrefExt; }
    void SetPartExt(std::string ext) { FPartExt = std::move(ext); }
    const std::string& PartExt() const { return FPartExt; }
    void SetAssyExt(std::string ext) { FAssyExt = std::move(ext); }
    const std::string& AssyExt() const { return FAssyExt; }
    void SetHelpFilename(std::string fileName) { FHelpFilename = std::move(fileName); }
    const std::string& HelpFilename() const { return FHelpFilename; }
    void SetXrefHelpTopic(std::string topic) { FXrefHelpTopic = std::move(topic); }
    const std::string& XrefHelpTopic() const { return FXrefHelpTopic; }
    void SetHeadings(std::string footprint, std::string part, std::string config);
    void SetSearchPathList(rtl::TStringList folders) { FSearchPathList = std::move(folders); }
    const rtl::TStringList& SearchPathList() const { return FSearchPathList; }
    void SetPartDirListFromParent(rtl::TStringList folders) { fPartDirListFromParent = std::move(folders); }
    void SetRecurseDirs(bool recurse) { FRecurseDirs = recurse; }
    bool RecurseDirs() const { return FRecurseDirs; }

    // --- State ---
    // The lines of the file as loaded, then edited in place.
    const PartXrefFile& PartXrefLib() const { return FPartXrefLib; }
    bool SortAsc() const { return FSortAsc; }
    bool ShowingAll() const { return FShowingAll; }
    const rtl::TStringList& LogList() const { return FLogList; }

    // --- Construction, showing, settings and columns (PartXrefForm.cpp) ---
    virtual void FormCreate();
    // InitialiseForm, the board view, the grid set up again and the caption.
    virtual void FormShow();
    void FormClose();
    virtual void FormDestroy();
    void InitialiseForm();
    // Without a store: the default bounds, "Include Path" ticked; nothing is read.
    void GetXrefRegSettings();
    // Without a store nothing is written.
    void SetXrefRegSettings();
    void SetExtention();
    void LoadXrefFile();
    void SetUpFpGrid();
    void AssignColumnHeadings();
    using TForm::SetCaption;
    // The form's own caption, followed by " - " and the file name without folder when the file exists.
    void SetCaption();
    void LoadLoglist();
    void AdjusttoFontSize() {}
    void FitColumnsToGrid();
    // The widest text of the column plus 5 pixels, when that is wider than the column.
    void AutoSizeColumn(int index);
    // With Name the text before the first delimiter (all of it when none), else the text after it
    // (empty when none).
    static std::string GetDataFromNameValueDelimitedString(const std::string& nameValueStr, const std::string& delim,
                                                           bool name);

    // --- Views, lines, sorting and the clipboard (PartXrefFormGrid.cpp) ---
    void LoadGridWithFootprints();
    void ShowAllFootprints();
    // One "key=part|configuration" line per row key, the part without folder unless "Include Path".
    void BuildBoardFootprintLines(rtl::TStringList& lines) const;
    // The same for every line of the file.
    void BuildAllXrefLines(rtl::TStringList& lines) const;
    // The value's part (without folder unless "Include Path") and configuration, split at the first "|".
    void SplitPartAndConfig(const std::string& value, std::string& part, std::string& config) const;
    void FillGridFromLines(const rtl::TStringList& lines);
    // The rows into the in-memory lines: each replaces the first line of its key, or is appended.
    void GridToXrefLines();
    void GridToSortLines(rtl::TStringList& lines) const;
    // By column 0, or the part (1) or configuration (2) leading; rows written back in FSortAsc's order.
    void SortGrid(int col);
    void SortLinesByPart(rtl::TStringList& lines) const;
    void SortLinesByConfig(rtl::TStringList& lines) const;

    // --- Saving, browsing, "Auto Load" and help (PartXrefFormFiles.cpp) ---
    bool SaveGrid(const std::string& title, bool saveAs);
    // False, with the dialog open, when the save dialog was cancelled or the file could not be written.
    bool SavePartXrefFile(const std::string& title, bool saveAs);
    // Merges the in-memory lines into the existing file, sorts it and writes it in its encoding; False,
    // with the box and the old file unchanged, when that fails.
    bool UpdateXrefFile();
    std::string XrefFileNameWithExt() const;
    // True with the current row's part cell set when a file was chosen.
    bool BrowseForPartFile();
    // The folder of key + extension (with its delimiter): the current folder first, then the part folders.
    bool FindFootprintPartFolder(const std::string& key, const std::string& ext, std::string& folder) const;

    // --- Handlers ---
    void OKButtonClick();
    void SaveAsButtonClick();
    void ShowAllButtonClick();
    virtual void ClearEntryButtonClick();
    void CopyToClipboardButtonClick();
    void Load3dModelClick();
    void HelpButtonClick();
    void IncludePathClick() {}
    virtual void FootPrintGridDblClick();
    // A left press without modifier keys on the header row sorts by column 0, the direction toggled.
    void FootPrintGridMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void SelectAll1Click();
    void Copy1Click();

    // --- Reached by no control ---
    // The space bar browses as a double-click does.
    void FootPrintGridKeyDown(int& key, TShiftState shift);
    void PopulateFootprintList(const rtl::TStringList& aList);
    static std::string LocalRemoveQuotes(const std::string& text);
    static std::string LocalAddQuotesIfNeeded(const std::string& text);

protected:
    // The caption the form has before " - " and the file name.
    std::string designedCaption_;

private:
    bool writeLines(const rtl::TStringList& lines);
    void emptyCells();

    rtl::TStringList FFootprintHolder;
    PartXrefFile FPartXrefLib;
    std::string FPartXrefLibFilename;
    std::string FPartXrefExt;
    std::string FPartExt;
    std::string FAssyExt;
    std::string FHelpFilename;
    std::string FXrefHelpTopic;
    TGetInfoFromRegistry* FReg = nullptr;
    std::string FFootprintHeading = "Footprint";
    std::string FThreeDPartHeading = "Part";
    std::string FConfigHeading = "Configuration";
    rtl::TStringList FSearchPathList;
    rtl::TStringList fPartDirListFromParent;
    bool FRecurseDirs = false;
    bool FSortAsc = true;
    bool FShowingAll = false;
    rtl::TStringList FLogList;
};
