/*
 * Builds the dialog, keeps its bounds, column widths and "Include Path" state in the settings
 * store, and loads the cross-reference lines. The constructor lays out and wires the controls, and
 * on showing, InitialiseForm restores the window and reads the file before LoadGridWithFootprints
 * looks up each board key in those lines. What the opener sets (store, file name, keys, headings)
 * must therefore be in place before the form is shown. Closing writes the settings back. The store
 * pointer may be null, in which case the defaults apply and nothing is saved.
 */
#include "footprint_editors/PartXrefForm.h"

#include <algorithm>

#include "footprint_editors/PackageNamePartNumberPartEditor.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

// Bounds the window opens with until the settings hold others; the stored position wins over the
// designed place in the screen centre.
constexpr int kDefaultLeft = 200;
constexpr int kDefaultTop = 160;
constexpr int kDefaultWidth = 642;
constexpr int kDefaultHeight = 450;
constexpr int kMinWidth = 265;
constexpr int kMinHeight = 176;
// What the grid leaves of the window for the buttons and the frame.
constexpr int kGridWidthMargin = 21;
// The default 642 by 450 window gives a grid of 621 by 331.
constexpr int kGridHeightMargin = 119;

constexpr const char* kLeftSetting = "XrefFormLeft";
constexpr const char* kTopSetting = "XrefFormTop";
constexpr const char* kWidthSetting = "XrefFormWidth";
constexpr const char* kHeightSetting = "XrefFormHeight";
// Indexed by grid column. Loops over it stop at three columns, however many the grid has.
const char* const kColWidthSettings[] = {"XrefFormCol0Width", "XrefFormCol1Width", "XrefFormCol2Width"};

}  // namespace

// SelectAll1 and Copy1 are references to items of PopupMenu1, so the menu must stay declared
// before them in the class: members are initialised in declaration order.
TPartXrefForm::TPartXrefForm()
    : TForm("PartXrefForm"),
      SelectAll1(PopupMenu1.Items().Add("SelectAll1", "Select All")),
      Copy1(PopupMenu1.Items().Add("Copy1", "Copy"))
{
    SetBounds(kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight);
    // The methods that touch column 2 test the column count first, so they serve this two-column
    // grid as well as one with configurations.
    FootPrintGrid.SetColCount(2);
    FootPrintGrid.SetFixedRows(1);
    FootPrintGrid.SetFixedCols(0);
    FootPrintGrid.SetDefaultColWidth(kXrefDefaultColWidth);
    FootPrintGrid.SetDefaultRowHeight(15);
    FootPrintGrid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                             goColSizing);
    FootPrintGrid.SetCurrent(0, 1);
    FootPrintGrid.OnDblClick = [this] { FootPrintGridDblClick(); };
    FootPrintGrid.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
        FootPrintGridMouseDown(b, s, x, y);
    };
    AddControl(FootPrintGrid);
    IncludePath.SetCaption("Include Path");
    IncludePath.SetChecked(true);
    IncludePath.OnClick = [this] { IncludePathClick(); };
    AddControl(IncludePath);
    // mrNone leaves the dialog open after a click. Cancel needs no handler, as its modal result
    // alone closes the form.
    const struct {
        TButton* Button;
        const char* Caption;
        int Result;
        void (TPartXrefForm::*Handler)();
    } buttons[] = {
        {&ClearEntryButton, "Clear Entry", mrNone, &TPartXrefForm::ClearEntryButtonClick},
        {&CopyToClipboardButton, "Copy To Clipboard", mrNone, &TPartXrefForm::CopyToClipboardButtonClick},
        {&SaveAsButton, "Save As", mrNone, &TPartXrefForm::SaveAsButtonClick},
        {&OKButton, "OK", mrOk, &TPartXrefForm::OKButtonClick},
        {&ShowAllButton, "Show All ", mrNone, &TPartXrefForm::ShowAllButtonClick},
        {&CancelButton, "Cancel", mrCancel, nullptr},
        {&HelpButton, "Help", mrNone, &TPartXrefForm::HelpButtonClick},
        {&Load3dModel, "Auto Load", mrNone, &TPartXrefForm::Load3dModelClick},
    };
    for (const auto& b : buttons) {
        b.Button->SetCaption(b.Caption);
        b.Button->SetModalResult(b.Result);
        // The member pointer is copied into the lambda because the table is gone once the
        // constructor returns.
        if (b.Handler)
            b.Button->OnClick = [this, handler = b.Handler] { (this->*handler)(); };
        AddControl(*b.Button);
    }
    SelectAll1.SetShortCutText("Ctrl+A");
    SelectAll1.OnClick = [this] { SelectAll1Click(); };
    Copy1.SetShortCutText("Ctrl+C");
    Copy1.OnClick = [this] { Copy1Click(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    // A virtual call from a constructor reaches this class's FormCreate, not an override in a
    // derived form.
    FormCreate();
}

TPartXrefForm::~TPartXrefForm()
{
    // Done in the destructor body, while the lists that FormDestroy clears still exist.
    DoDestroy();
}

void TPartXrefForm::FormCreate()
{
    OnDestroy = [this] { FormDestroy(); };
    FSortAsc = true;
    FShowingAll = false;
}

// LoadGridWithFootprints may widen the last column to its text; the second SetUpFpGrid puts the
// stored or fitted widths back.
void TPartXrefForm::FormShow()
{
    InitialiseForm();
    LoadGridWithFootprints();
    SetUpFpGrid();
    SetCaption();
}

void TPartXrefForm::FormClose()
{
    // Fitted before saving, so that the stored widths fill the grid at its final size.
    FitColumnsToGrid();
    SetXrefRegSettings();
}

// FReg is borrowed from the opener and is not deleted here.
void TPartXrefForm::FormDestroy()
{
    FFootprintHolder.Clear();
    FPartXrefLib = PartXrefFile();
    FSearchPathList.Clear();
    fPartDirListFromParent.Clear();
    FLogList.Clear();
}

// The texts reach the grid only when AssignColumnHeadings next runs.
void TPartXrefForm::SetHeadings(std::string footprint, std::string part, std::string config)
{
    FFootprintHeading = std::move(footprint);
    FThreeDPartHeading = std::move(part);
    FConfigHeading = std::move(config);
}

void TPartXrefForm::InitialiseForm()
{
    // Plain boxes: the dialog goes on with its defaults.
    if (!FReg)
        ShowMessage(kXrefNoStoreText);
    else if (FReg->GetRegKey().empty())
        ShowMessage(kXrefNoStoreKeyText);
    ShowAllButton.SetCaption(kXrefShowAllCaption);
    FShowingAll = false;
    Load3dModel.SetVisible(true);
    // The stored bounds come first: LoadLoglist records them and the grid size is derived from
    // them.
    GetXrefRegSettings();
    SetExtention();
    LoadLoglist();
    AdjusttoFontSize();
    if (FootPrintGrid.Width() != Width() - kGridWidthMargin)
        FootPrintGrid.SetSize(Width() - kGridWidthMargin, FootPrintGrid.Height());
    if (FootPrintGrid.Height() != Height() - kGridHeightMargin)
        FootPrintGrid.SetSize(FootPrintGrid.Width(), Height() - kGridHeightMargin);
    FitColumnsToGrid();
    LoadXrefFile();
}

// Left and top are taken as stored, while width and height are raised to the minimum: a stored
// width of 100 opens at 265.
void TPartXrefForm::GetXrefRegSettings()
{
    int left = kDefaultLeft;
    int top = kDefaultTop;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool includePath = true;
    if (FReg) {
        left = FReg->GetIntegerFromRegistryExt(kLeftSetting, kDefaultLeft);
        top = FReg->GetIntegerFromRegistryExt(kTopSetting, kDefaultTop);
        width = FReg->GetIntegerFromRegistryExt(kWidthSetting, kDefaultWidth);
        height = FReg->GetIntegerFromRegistryExt(kHeightSetting, kDefaultHeight);
        includePath = FReg->GetBooleanFromRegistryExt(xref_editor::kIncludePathSetting, true);
    }
    // The window's own limits hold whatever was stored.
    SetBounds(left, top, std::max(width, kMinWidth), std::max(height, kMinHeight));
    IncludePath.SetChecked(includePath);
}

void TPartXrefForm::SetXrefRegSettings()
{
    if (!FReg)
        return;
    FReg->SetIntegerInRegistry(kLeftSetting, Left());
    FReg->SetIntegerInRegistry(kTopSetting, Top());
    FReg->SetIntegerInRegistry(kWidthSetting, Width());
    FReg->SetIntegerInRegistry(kHeightSetting, Height());
    FReg->SetBooleanInRegistry(xref_editor::kIncludePathSetting, IncludePath.Checked());
    for (int col = 0; col < std::min(FootPrintGrid.ColCount(), 3); ++col)
        FReg->SetIntegerInRegistry(kColWidthSettings[col], FootPrintGrid.ColWidths(col));
}

// The file name's own extension wins, then the one the opener set, then kPartXrefExtension.
void TPartXrefForm::SetExtention()
{
    if (FPartXrefExt.empty())
        FPartXrefExt = kPartXrefExtension;
    const std::string ext = rtl::ExtractFileExt(FPartXrefLibFilename);
    if (!ext.empty())
        FPartXrefExt = ext;
}

// A missing file is no error: the lines stay as they are, and saving can create the file later.
void TPartXrefForm::LoadXrefFile()
{
    if (!FPartXrefLibFilename.empty() && rtl::FileExists(FPartXrefLibFilename))
        FPartXrefLib.LoadFromFile(FPartXrefLibFilename);
}

void TPartXrefForm::AssignColumnHeadings()
{
    if (FootPrintGrid.RowCount() < 1)
        FootPrintGrid.SetRowCount(1);
    FootPrintGrid.SetCells(0, 0, FFootprintHeading);
    FootPrintGrid.SetCells(1, 0, FThreeDPartHeading);
    if (FootPrintGrid.ColCount() > 2)
        FootPrintGrid.SetCells(2, 0, FConfigHeading);
}

void TPartXrefForm::SetUpFpGrid()
{
    AssignColumnHeadings();
    // One row per board key plus the header. The file view needs another count and sets it after
    // calling this method.
    FootPrintGrid.SetRowCount(FFootprintHolder.Count() + 1);
    const int columns = std::min(FootPrintGrid.ColCount(), 3);
    bool unset = false;
    for (int col = 0; col < columns; ++col) {
        // -1 marks a width that is not stored; one such column is enough to have the widths laid
        // out afresh below.
        const int width = FReg ? FReg->GetIntegerFromRegistryExt(kColWidthSettings[col], -1) : -1;
        FootPrintGrid.SetColWidths(col, width);
        unset = unset || width == -1;
    }
    if (!unset)
        return;
    // Every column but the last gets the default and the last takes the rest. In a 621 pixel grid
    // with few rows that is 621 - 5 - 130 = 486 for column 1.
    FootPrintGrid.SetColWidths(0, kXrefDefaultColWidth);
    if (columns == 3)
        FootPrintGrid.SetColWidths(1, kXrefDefaultColWidth);
    FitColumnsToGrid();
}

void TPartXrefForm::FitColumnsToGrid()
{
    TStringGrid& grid = FootPrintGrid;
    int available = grid.Width() - 5;
    // From 22 rows on, header included, room is kept for the vertical scroll bar. The limit is a
    // fixed count, not worked out from the grid's height.
    if (grid.RowCount() >= 22)
        available -= OsServices().VerticalScrollBarWidth();
    if (grid.ColCount() == 2) {
        // Without this reset a first column wider than the grid would give column 1 a negative
        // width.
        if (available < grid.ColWidths(0))
            grid.SetColWidths(0, kXrefDefaultColWidth);
        if (grid.ColWidths(0) + grid.ColWidths(1) != available)
            grid.SetColWidths(1, available - grid.ColWidths(0));
    } else if (grid.ColCount() >= 3) {
        if (available < grid.ColWidths(0) || available < grid.ColWidths(0) + grid.ColWidths(1)) {
            grid.SetColWidths(0, kXrefDefaultColWidth);
            grid.SetColWidths(1, kXrefDefaultColWidth);
        }
        // The last column absorbs the difference, less one pixel: 616 available and two columns of
        // 130 leave 355.
        if (grid.ColWidths(0) + grid.ColWidths(1) + grid.ColWidths(2) != available)
            grid.SetColWidths(2, available - grid.ColWidths(0) - grid.ColWidths(1) - 1);
    }
}

// Row 0 is measured too, so the heading counts as text. The column is never narrowed.
void TPartXrefForm::AutoSizeColumn(int index)
{
    int widest = 0;
    for (int row = 0; row < FootPrintGrid.RowCount(); ++row)
        widest = std::max(widest, FootPrintGrid.TextWidth(FootPrintGrid.Cells(index, row)));
    if (widest + 5 > FootPrintGrid.ColWidths(index))
        FootPrintGrid.SetColWidths(index, widest + 5);
}

void TPartXrefForm::SetCaption()
{
    std::string caption = designedCaption_;
    if (!FPartXrefLibFilename.empty() && rtl::FileExists(FPartXrefLibFilename))
        caption += " - " + rtl::ExtractFileName(FPartXrefLibFilename);
    TForm::SetCaption(caption);
}

void TPartXrefForm::LoadLoglist()
{
    // Cleared first, so showing the form again does not pile up entries.
    FLogList.Clear();
    FLogList.Add("Xref Form height: " + std::to_string(Height()));
    FLogList.Add("Xref Form width: " + std::to_string(Width()));
    FLogList.Add("Xref Form top pos: " + std::to_string(Top()));
    FLogList.Add("Xref Form left pos: " + std::to_string(Left()));
}

std::string TPartXrefForm::GetDataFromNameValueDelimitedString(const std::string& nameValueStr,
                                                               const std::string& delim, bool name)
{
    // An empty delimiter counts as not found; find would report it at position 0 and split there.
    // "A=b|c" with "=" gives "A" as name and "b|c" as value.
    const std::size_t at = delim.empty() ? std::string::npos : nameValueStr.find(delim);
    if (name)
        return at == std::string::npos ? nameValueStr : nameValueStr.substr(0, at);
    return at == std::string::npos ? std::string() : nameValueStr.substr(at + delim.size());
}
