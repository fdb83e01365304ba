#pragma once
// The modal "Height Editor": one row per component of the current board (designator, footprint,
// height in the board's display unit) in a tree grid. A height edited in the grid applies to every
// component of the same footprint; rows of height 0 are painted red; any column sorts; "Update pcb"
// and OK write the heights back to the board; Export and Import exchange heights per footprint with a
// height file (HeightFile, through IHeightEditorView).
//
// The rows are a TDataHolderList of four texts per line: 0 designator, 1 footprint, 2 the comment,
// replaced by the height to write on a write-back, 3 the height text. Rows are read from the board when
// the dialog is shown and never re-read; designators and footprints never change after that, so the
// lookups by designator and footprint go through indexes built with the rows.
//
// A grid node holds a GridCellRecord: the designator and footprint (kind 1) and the height (kind 3, the
// numeric edit) as its shortest decimal text, rounded to the grid's decimals.
//
// While the dialog exists the process's decimal separator is "."; destruction puts the previous one
// back on every path.
//
// Sections: the form, showing, settings, help and the grid's events in HeightEditor.cpp; rows,
// lookups, heights and the write-back in HeightEditorRows.cpp.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "footprint_data/HeightFile.h"
#include "footprint_editors/GridEditLinks.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "platform/vcl/ServerDialog.h"
#include "platform/vcl/VirtualTrees.h"
#include "stack_and_placement/DataHolder.h"

class TGetInfoFromRegistry;

inline constexpr const char* kHeightEditorCaption = "Height Editor";
inline constexpr const char* kHeightEditorHelpTopic = "Review_Component_Heights";
inline constexpr const char* kHeightEditorRegistryMissing = "Registry not assigned";
inline constexpr const char* kHeightEditorBoardMissing = "Board not assigned";
inline constexpr const char* kHeightEditorHelpMissing = "Help file does exist ";
inline constexpr const char* kHeightEditorBadGridValue = "Exception reading Grid value : ";
inline constexpr const char* kUpdatingComponentHeights = "Updating Component Heights";
inline constexpr const char* kListNotIn3dLibrarySetting = "HeightReviewListComponentsNotIn3dLibrary";

// The cells of a row line.
enum THeightRowCell : int { hrDesignator = 0, hrFootprint = 1, hrHeightToWrite = 2, hrHeight = 3 };

class THeightEditor : public TServerDialog, public IHeightEditorView {
public:
    // Builds the form and runs FormCreate.
    THeightEditor();
    // Runs FormDestroy.
    ~THeightEditor() override;

    // --- Controls, in the form's order ---
    TVirtualStringTree vtvAutoParts{"vtvAutoParts"};
    TGroupBox GroupBox1{"GroupBox1"};
    TButton btnExport{"btnExport"};
    TButton btnImport{"btnImport"};
    TCheckBox PartInLib{"PartInLib"};
    TButton Button2{"Button2"};
    TButton OKBtn{"OKBtn"};
    TButton CancelBtn{"CancelBtn"};
    TButton btnHelp{"btnHelp"};
    TStatusBar StatusBar1{"StatusBar1"};

    // --- Fields the creating command sets ---
    TGetInfoFromRegistry* Reg() const { return FReg; }
    void SetReg(TGetInfoFromRegistry* reg) { FReg = reg; }
    void SetDesignDirectory(std::string folder) { FDesignDirectory = std::move(folder); }
    // Relative to the folder of the host's executable.
    const std::string& HelpFileName() const { return FHelpFileName; }
    void SetHelpFileName(std::string fileName) { FHelpFileName = std::move(fileName); }
    const std::string& HelpTopic() const { return FHelpTopic; }
    void SetHelpTopic(std::string topic) { FHelpTopic = std::move(topic); }
    // Given by the command like the other dialogs' part settings; the dialog itself reads none of them.
    const std::string& LibPartExt() const { return FLibPartExt; }
    void SetLibPartExt(std::string ext) { FLibPartExt = std::move(ext); }
    const std::string& AssemblyExt() const { return fAssemblyExt; }
    void SetAssemblyExt(std::string ext) { fAssemblyExt = std::move(ext); }
    bool RecurseDirs() const { return FRecurseDirs; }
    void SetRecurseDirs(bool recurse) { FRecurseDirs = recurse; }

    // --- State ---
    const std::shared_ptr<IPCB_Board>& Board() const { return FBoard; }
    const std::string& FileNameFromBoard() const { return FFileNameFromBoard; }
    bool MetricFlag() const { return FMetricFlag; }
    // A height was written in the last write-back.
    bool DocumentChangedFlag() const { return FDocumentChangedFlag; }
    const std::string& Units() const { return funits; }
    char WasDecimalSeparator() const { return FwasDecimalSeparator; }
    // Built-in sample rows, metric, in place of a board's; nothing in the system sets it.
    bool TestMode() const { return FTestMode; }
    void SetTestMode(bool on) { FTestMode = on; }
    const TDataHolderList& Rows() const { return fHgtDataHolder; }

    // --- Form events (HeightEditor.cpp) ---
    void FormCreate();
    void FormDestroy();
    void ShowForm();
    void OKBtnClick();
    // "Update pcb": the heights written, the dialog stays open.
    void Button2Click();
    void btnHelpClick();
    void PartInLibClick();
    void btnExportClick();
    void btnImportClick();

    // --- Grid events (HeightEditor.cpp) ---
    void vtvAutopartsGetText(TVirtualNode* node, TColumnIndex column, TVSTTextType textType, std::string& text);
    void vtvAutopartsBeforeCellPaint(TVirtualNode* node, TColumnIndex column, rtl::TColor& background);
    void vtvAutopartsCompareNodes(TVirtualNode* node1, TVirtualNode* node2, TColumnIndex column, int& result);
    void vtvAutopartsHeaderClick(TColumnIndex column, TShiftState shift);
    void vtvAutopartsCreateEditor(TVirtualNode* node, TColumnIndex column, std::shared_ptr<IVTEditLink>& link);
    void vtvAutopartsEdited(TVirtualNode* node, TColumnIndex column);

    // --- Handlers that nothing in the system invokes ---
    // True for "." and the digits.
    bool IsOK(TControl* sender, char ch) const;
    void Cell1Click() {}
    void Cell2Click() {}
    void StringGrid1SetEditText() {}
    void StringGrid2SetEditText() {}
    void rgSortByClick() {}

    // --- Rows (HeightEditorRows.cpp) ---
    void AddBoardComponents();
    void AddComponentRow(const std::shared_ptr<IPCB_Component>& component);
    // Internal units as the height text of a row in the board's units; "0" when it cannot be converted.
    std::string FormatInternalHeight(double internal) const;
    static std::string FormatHeightMM(double value);
    static std::string FormatHeightMils(double value);
    // The first row whose designator (footprint) equals the text without regard to case; -1 when none.
    int FindRowByDesignator(const std::string& designator) const;
    int FindRowByFootprint(const std::string& footprint) const;
    // The row with exactly the designator, else FindRowByDesignator: the row a component's or node's
    // height goes to, so designators that differ only in case keep their own heights.
    int FindRowForDesignator(const std::string& designator) const;
    // The first row of the footprint (any case) and every later row of exactly its footprint take the
    // value; then the grid is filled again. Nothing when no row has the footprint.
    void SetFootprintHeight(const std::string& footprint, double value) override;
    void CopyHeightToSameFootprint(int index);
    void CopyGridHeightsToRows();
    // A height text in mm (metric) or mils as internal units; an empty text is 0. rtl::EConvertError
    // when the text is no number or the height is negative or beyond the board's coordinates.
    static TCoord HeightTextToInternal(const std::string& text, bool metric);
    // Writes to each component whose row's height differs from its own as the grid shows it.
    void UpdatePcbHeights();
    // Leaves the host's document marked changed: a track added and at once removed without notifications.
    void MarkBoardModified();
    void ReadHeightEditorSettings();
    void SaveHeightEditorSettings();

    // --- The grid (HeightEditor.cpp) ---
    void SetUpGrid();
    void FillGrid();
    TVirtualNode* AddGridNode(const std::string& designator, const std::string& footprint, double height);
    // The node's height as the grid holds it.
    double NodeHeight(TVirtualNode* node) const;

    // --- IHeightEditorView ---
    std::vector<HeightRow> GridRows() const override;
    bool MetricUnits() const override { return FMetricFlag; }
    std::string DesignDirectory() const override { return FDesignDirectory; }
    std::string PcbDocumentName() const override { return FPcbDocumentName; }

private:
    void addRow(const std::string& designator, const std::string& footprint, const std::string& comment,
                const std::string& height);
    void clearRows();
    void addTestRows();
    std::string rowText(int row, THeightRowCell cell) const;
    void setRowText(int row, THeightRowCell cell, std::string text);
    // The value rounded as the grid rounds it: four decimals in mm, three in mils.
    double gridRounded(double value) const;

    TGetInfoFromRegistry* FReg = nullptr;
    std::string FDesignDirectory;
    std::string FHelpFileName;
    std::string FHelpTopic;
    std::string FLibPartExt;
    std::string fAssemblyExt;
    bool FRecurseDirs = false;

    std::shared_ptr<IPCB_Board> FBoard;
    std::string FFileNameFromBoard;
    std::string FPcbDocumentName;
    bool FMetricFlag = false;
    bool FDocumentChangedFlag = false;
    std::string ftempHeight;
    std::string funits;
    char FwasDecimalSeparator = '.';
    bool FTestMode = false;
    bool fListNotIn3dLibrary = false;

    TDataHolderList fHgtDataHolder;
    // Built with the rows: the first row of each upper-cased designator and footprint, the first row
    // of each exact designator, and every row of each exact footprint in order.
    std::unordered_map<std::string, int> fDesignatorIndex;
    std::unordered_map<std::string, int> fExactDesignatorIndex;
    std::unordered_map<std::string, int> fFootprintIndex;
    std::unordered_map<std::string, std::vector<int>> fFootprintRows;
};
