// The height editor's form: controls, showing, settings, help and the grid's events.
#include "footprint_editors/HeightEditor.h"

#include <cstdint>

#include "pcb/BoardContext.h"
#include "platform/os/BusyCursor.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

// The position the form has as designed, kept until the settings hold one; its client is 288 by 492.
constexpr int kDesignedLeft = 300;
constexpr int kDesignedTop = 150;
constexpr int kClientWidth = 288;
constexpr int kClientHeight = 492;

// Editor kinds of the grid's cells: plain text, and the numeric edit of the height.
constexpr std::uint8_t kTextCell = 1;
constexpr std::uint8_t kNumberCell = 3;

// With the default mrNone a click leaves the modal dialog open; OK and Cancel pass a result that
// closes it.
void setUpButton(TButton& button, const char* caption, int modalResult = mrNone)
{
    button.SetCaption(caption);
    button.SetModalResult(modalResult);
}

}  // namespace

THeightEditor::THeightEditor() : TServerDialog("HeightEditor")
{
    SetBounds(kDesignedLeft, kDesignedTop, kClientWidth, kClientHeight);
    SetCaption(kHeightEditorCaption);
    for (int i = 0; i < 3; ++i)
        SetColumnDefaultOptions(vtvAutoParts.Header().Add());
    vtvAutoParts.SetOptions(toEditable | toEditOnClick);
    vtvAutoParts.OnGetText = [this](TVirtualNode* node, TColumnIndex column, TVSTTextType type, std::string& text) {
        vtvAutopartsGetText(node, column, type, text);
    };
    vtvAutoParts.OnBeforeCellPaint = [this](TVirtualNode* node, TColumnIndex column, rtl::TColor& background) {
        vtvAutopartsBeforeCellPaint(node, column, background);
    };
    vtvAutoParts.OnCompareNodes = [this](TVirtualNode* a, TVirtualNode* b, TColumnIndex column, int& result) {
        vtvAutopartsCompareNodes(a, b, column, result);
    };
    vtvAutoParts.OnHeaderClick = [this](TColumnIndex column, TShiftState shift) { vtvAutopartsHeaderClick(column, shift); };
    vtvAutoParts.OnCreateEditor = [this](TVirtualNode* node, TColumnIndex column, std::shared_ptr<IVTEditLink>& link) {
        vtvAutopartsCreateEditor(node, column, link);
    };
    vtvAutoParts.OnEdited = [this](TVirtualNode* node, TColumnIndex column) { vtvAutopartsEdited(node, column); };
    AddControl(vtvAutoParts);
    GroupBox1.SetCaption("Heights in ASCII file");
    AddControl(GroupBox1);
    setUpButton(btnExport, "Export");
    btnExport.OnClick = [this] { btnExportClick(); };
    AddControl(btnExport, &GroupBox1);
    setUpButton(btnImport, "Import");
    btnImport.OnClick = [this] { btnImportClick(); };
    AddControl(btnImport, &GroupBox1);
    PartInLib.SetCaption("List if not in 3D Library");
    PartInLib.OnClick = [this] { PartInLibClick(); };
    AddControl(PartInLib);
    setUpButton(Button2, "Update pcb");
    Button2.OnClick = [this] { Button2Click(); };
    AddControl(Button2);
    setUpButton(OKBtn, "OK", mrOk);
    OKBtn.SetDefault(true);
    OKBtn.OnClick = [this] { OKBtnClick(); };
    AddControl(OKBtn);
    setUpButton(CancelBtn, "Cancel", mrCancel);
    AddControl(CancelBtn);
    setUpButton(btnHelp, "Help");
    btnHelp.OnClick = [this] { btnHelpClick(); };
    AddControl(btnHelp);
    StatusBar1.Panels() = {TStatusPanel{200, {}}};
    AddControl(StatusBar1);
    OnShow = [this] { ShowForm(); };
    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };
    // Last, because it runs FormCreate through OnCreate: the handler has to be assigned by then
    // and the controls set up.
    DoCreate();
}

THeightEditor::~THeightEditor() { DoDestroy(); }

void THeightEditor::FormCreate()
{
    clearRows();
    // Must come before the first AddChild, since AddGridNode asks each new node for a
    // GridCellRecord.
    vtvAutoParts.SetNodeDataType<GridCellRecord>();
    // Last, so that nothing can raise between changing the separator and the destructor's duty to
    // put it back.
    FwasDecimalSeparator = rtl::FormatSettings().DecimalSeparator;
    rtl::FormatSettings().DecimalSeparator = '.';
}

void THeightEditor::FormDestroy() { rtl::FormatSettings().DecimalSeparator = FwasDecimalSeparator; }

// Loads the rows first and fills the grid last, because the height heading and the rounding depend
// on FMetricFlag. A missing registry is only reported and the dialog goes on without stored
// settings; a missing board ends the showing early, before headings and rows are set up. Test mode
// takes its rows without asking for a board.
void THeightEditor::ShowForm()
{
    if (!FReg)
        MessageDlg(kHeightEditorRegistryMissing, mtError, MsgButton(mbOK));
    if (FTestMode) {
        FMetricFlag = true;
        addTestRows();
    } else {
        FBoard = GetCurrentBoard();
        if (!FBoard) {
            ShowMessage(kHeightEditorBoardMissing);
            return;
        }
        FFileNameFromBoard = FBoard->GetState_FileName();
        FPcbDocumentName = rtl::ExtractFileName(FFileNameFromBoard);
        // Set before the rows are added, because their height texts are written in the board's
        // unit.
        FMetricFlag = FBoard->GetState_DisplayUnit() == eMetric;
        FDesignDirectory = rtl::ExtractFilePath(FFileNameFromBoard);
        AddBoardComponents();
    }
    ReadHeightEditorSettings();
    SetUpGrid();
    PartInLib.SetChecked(fListNotIn3dLibrary);
}

void THeightEditor::ReadHeightEditorSettings()
{
    if (!FReg)
        return;
    FReg->FormSettingsFromReg(*this);
    fListNotIn3dLibrary = FReg->GetBooleanFromRegistryExt(kListNotIn3dLibrarySetting, false);
}

void THeightEditor::SaveHeightEditorSettings()
{
    if (!FReg)
        return;
    FReg->FormSettingsToReg(*this);
    FReg->SetBooleanInRegistry(kListNotIn3dLibrarySetting, fListNotIn3dLibrary);
}

void THeightEditor::OKBtnClick()
{
    SaveHeightEditorSettings();
    // The flag tested next tells whether this write-back wrote a height, so the order matters.
    UpdatePcbHeights();
    if (FDocumentChangedFlag)
        MarkBoardModified();
}

void THeightEditor::Button2Click() { UpdatePcbHeights(); }

void THeightEditor::btnHelpClick()
{
    // With the host at C:\Host\App.exe and the help file name Help\Heights.chm, this gives
    // C:\Host\Help\Heights.chm.
    const std::string path =
        rtl::IncludeTrailingPathDelimiter(rtl::ExtractFilePath(OsServices().HostExecutableFileName())) + FHelpFileName;
    if (!rtl::FileExists(path)) {
        MessageDlg(kHeightEditorHelpMissing + path, mtError, MsgButton(mbOK));
        return;
    }
    Application().SetHelpFile(path);
    OsServices().ShowHelpTopic(path, FHelpTopic);
}

// Only the flag follows the box; the grid is not filled again, and the choice is stored when OK
// saves the settings.
void THeightEditor::PartInLibClick() { fListNotIn3dLibrary = PartInLib.Checked(); }

void THeightEditor::btnExportClick() { HeightFile(*this).ExportHeights(); }

void THeightEditor::btnImportClick() { HeightFile(*this).ImportHeights(); }

bool THeightEditor::IsOK(TControl* /*sender*/, char ch) const { return ch == '.' || (ch >= '0' && ch <= '9'); }

// --- The grid ---

void THeightEditor::SetUpGrid()
{
    funits = FMetricFlag ? "mm" : "mil";
    TVTHeader& header = vtvAutoParts.Header();
    header.Column(0).SetText("Designator");
    header.Column(0).SetWidth(80);
    header.Column(1).SetText("Footprint");
    header.Column(1).SetWidth(150);
    header.Column(2).SetText("Height(" + funits + ")");
    header.Column(2).SetWidth(82);
    const ScopedBusyCursor busy;
    FillGrid();
}

// Throws away all nodes and builds them anew from the rows, so a node pointer or record reference
// taken before this call is dead afterwards. Row texts are read with the invariant format, and one
// that is no number counts as 0.
void THeightEditor::FillGrid()
{
    vtvAutoParts.BeginUpdate();
    try {
        vtvAutoParts.Clear();
        for (int i = 0; i < fHgtDataHolder.Count(); ++i)
            AddGridNode(rowText(i, hrDesignator), rowText(i, hrFootprint),
                        rtl::StrToFloatDef(rowText(i, hrHeight), 0, rtl::InvariantFormat()));
    } catch (...) {
        // Each BeginUpdate needs its EndUpdate, or the tree would stay frozen after an exception.
        vtvAutoParts.EndUpdate();
        throw;
    }
    vtvAutoParts.EndUpdate();
    // The grid sorts itself: once a header was clicked, new nodes take their place in its order.
    const TVTHeader& header = vtvAutoParts.Header();
    if (header.SortColumn() != NoColumn)
        vtvAutoParts.SortTree(header.SortColumn(), header.SortDirection());
}

TVirtualNode* THeightEditor::AddGridNode(const std::string& designator, const std::string& footprint, double height)
{
    TVirtualNode* node = vtvAutoParts.AddChild(nullptr);
    GridCellRecord& data = vtvAutoParts.GetNodeData<GridCellRecord>(node);
    // The fourth cell is there because the record has four; kind 0 allows no editing, and
    // vtvAutopartsGetText does not show it.
    data.kinds = {kTextCell, kTextCell, kNumberCell, 0};
    // In mm, 1.23456 becomes the text "1.2346"; in mils, 39.37008 becomes "39.37". An edit starts
    // from this rounded text.
    data.values = {designator, footprint, rtl::FloatToStr(gridRounded(height)), std::string()};
    return node;
}

// Reads with the decimal separator FormCreate set, the same one AddGridNode wrote with. A text
// that is no number gives 0 and so paints red.
double THeightEditor::NodeHeight(TVirtualNode* node) const
{
    return rtl::StrToFloatDef(CellText(vtvAutoParts.GetNodeData<GridCellRecord>(node).values[2]), 0);
}

// Follows the tree's node order, so after a header click the rows come in the sorted order rather
// than the board's.
std::vector<HeightRow> THeightEditor::GridRows() const
{
    std::vector<HeightRow> rows;
    rows.reserve(vtvAutoParts.TotalCount());
    for (TVirtualNode* node = vtvAutoParts.GetFirst(); node; node = vtvAutoParts.GetNext(node)) {
        const GridCellRecord& data = vtvAutoParts.GetNodeData<GridCellRecord>(node);
        rows.push_back(HeightRow{CellText(data.values[0]), CellText(data.values[1]), NodeHeight(node)});
    }
    return rows;
}

void THeightEditor::vtvAutopartsGetText(TVirtualNode* node, TColumnIndex column, TVSTTextType /*textType*/,
                                        std::string& text)
{
    // Outside the three columns the caller's text is left as it was; the compare handler then sees
    // two empty texts, which are equal.
    if (column < 0 || column > 2)
        return;
    text = CellText(vtvAutoParts.GetNodeData<GridCellRecord>(node).values[static_cast<std::size_t>(column)]);
}

void THeightEditor::vtvAutopartsBeforeCellPaint(TVirtualNode* node, TColumnIndex /*column*/, rtl::TColor& background)
{
    // The column is ignored, so the whole row turns red. Heights that round to nothing count as
    // well: 0.00004 mm is held as "0".
    if (NodeHeight(node) == 0)
        background = rtl::clRed;
}

void THeightEditor::vtvAutopartsCompareNodes(TVirtualNode* node1, TVirtualNode* node2, TColumnIndex column, int& result)
{
    result = 0;
    if (!node1 || !node2)
        return;
    // Compared as numbers, because as text "10" would come before "9".
    if (column == 2) {
        const auto a = static_cast<float>(NodeHeight(node1));
        const auto b = static_cast<float>(NodeHeight(node2));
        result = a < b ? -1 : (b < a ? 1 : 0);
        return;
    }
    std::string text1;
    std::string text2;
    vtvAutopartsGetText(node1, column, ttNormal, text1);
    vtvAutopartsGetText(node2, column, ttNormal, text2);
    // Case is ignored and digits are compared character by character, so "R10" sorts before "R2".
    result = rtl::CompareText(text1, text2);
}

void THeightEditor::vtvAutopartsHeaderClick(TColumnIndex column, TShiftState /*shift*/)
{
    TVTHeader& header = vtvAutoParts.Header();
    // Clicks on Height, Height and Footprint sort ascending, descending, then ascending. The
    // header keeps the choice, which FillGrid uses to sort again after a refill.
    if (header.SortColumn() == column)
        header.SetSortDirection(header.SortDirection() == sdAscending ? sdDescending : sdAscending);
    else {
        header.SetSortColumn(column);
        header.SetSortDirection(sdAscending);
    }
    vtvAutoParts.SortTree(column, header.SortDirection());
    vtvAutoParts.Invalidate();
}

void THeightEditor::vtvAutopartsCreateEditor(TVirtualNode* node, TColumnIndex column, std::shared_ptr<IVTEditLink>& link)
{
    if (column != 2)
        return;
    // Shared ownership is required: the link locks itself through weak_from_this while it handles
    // a message.
    link = std::make_shared<TGridEditLink>();
    // Kept for vtvAutopartsEdited, which by then finds the new text already in the record.
    ftempHeight = vtvAutoParts.GetText(node, column);
}

void THeightEditor::vtvAutopartsEdited(TVirtualNode* node, TColumnIndex column)
{
    if (column != 2)
        return;
    const GridCellRecord& data = vtvAutoParts.GetNodeData<GridCellRecord>(node);
    const std::string text = CellText(data.values[2]);
    // Without this, opening and leaving a cell would rewrite the height of the other components
    // with its footprint.
    if (text == ftempHeight)
        return;
    const std::string footprint = CellText(data.values[1]);
    double value = 0;
    try {
        value = rtl::StrToFloat(text);
        // A height the board cannot hold is refused here like a text that is no number.
        HeightTextToInternal(rtl::FloatToStr(value, rtl::InvariantFormat()), FMetricFlag);
    } catch (const std::exception& e) {
        ShowMessage(kHeightEditorBadGridValue + text + " | " + e.what());
        // A refused text is not left standing: 0 goes on to SetFootprintHeight like a typed value,
        // so the footprint's rows turn red.
        value = 0;
    }
    // Refills the grid, so node and data must not be used after it; footprint and value are
    // copies. Typing 1.5 for one component gives 1.5 to the others with its footprint.
    SetFootprintHeight(footprint, gridRounded(value));
}
