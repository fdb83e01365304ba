// The height editor's rows: reading them from the board, lookups through the indexes built with them,
// footprint heights, and writing the heights back to the board.
#include <climits>
#include <cmath>
#include <optional>

#include "footprint_editors/HeightEditor.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/PrimitivePlacers.h"
#include "platform/host/HostProgress.h"
#include "platform/host/PcbCoords.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

// Both constants rest on the mil: one mil is 0.0254 mm and 10000 internal units, so 4.572 mm are
// 180 mil or 1800000 units.
constexpr double kMmPerMil = 0.0254;
constexpr TCoord kInternalPerMil = 10000;

// The rows of the test mode, heights in mm; some are 0.
struct TestRow {
    const char* Designator;
    const char* Footprint;
    const char* Height;
};
constexpr TestRow kTestRows[] = {
    {"U1", "Dip14", "4.5720"},   {"U2", "Dip14", "4.5720"},   {"U3", "Dip14", "4.5720"},  {"U4", "Dip14", "0"},
    {"U5", "Dip14", "4.5720"},   {"U6", "Dip14", "4.5720"},   {"U7", "Dip16", "5.0800"},  {"U8", "Dip16", "5.0800"},
    {"U9", "Dip16", "5.0800"},   {"U10", "Dip16", "5.0800"},  {"U11", "Dip16", "5.0800"}, {"U100", "Dip16", "0"},
    {"R1", "Axial0.4", "2.5400"}, {"R2", "Axial0.4", "2.5400"}, {"R100", "Axial0.4", "0"},
    {"C1", "Axial0.4", "3.1750"}, {"C2", "Axial0.4", "3.1750"}, {"C100", "Axial0.4", "3.1750"},
};

TV6_LayerSet everyLayer() { return TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer); }

// The result is neither rounded nor range-checked here; the callers round it, and
// HeightTextToInternal also checks its range.
double toInternal(double value, bool metric) { return metric ? value * kInternalPerMil / kMmPerMil : value * kInternalPerMil; }

}  // namespace

// The row is a position in fHgtDataHolder, such as the find methods return; their -1 for a miss
// has to be handled before this call.
std::string THeightEditor::rowText(int row, THeightRowCell cell) const
{
    return fHgtDataHolder.Records(row).Records(cell).Val();
}

void THeightEditor::setRowText(int row, THeightRowCell cell, std::string text)
{
    fHgtDataHolder.Records(row).Records(cell).SetVal(std::move(text));
}

// The lookups hold positions in fHgtDataHolder, so they are emptied together with it; an entry
// left over would point at a row that is gone or at a different one.
void THeightEditor::clearRows()
{
    fHgtDataHolder.Clear();
    fDesignatorIndex.clear();
    fExactDesignatorIndex.clear();
    fFootprintIndex.clear();
    fFootprintRows.clear();
}

// Appends one row and registers it in the lookups. try_emplace leaves an existing key alone, so
// the first of several duplicates keeps it: with U1 at row 0 and u1 at row 3, the upper-case index
// gives 0 for both, the exact one 0 and 3. fFootprintRows is keyed by the exact spelling and lists
// its rows in the order of adding.
void THeightEditor::addRow(const std::string& designator, const std::string& footprint, const std::string& comment,
                           const std::string& height)
{
    rtl::TStringList cells;
    // The order of these texts decides which cell each one lands in, so it has to agree with
    // THeightRowCell.
    for (const std::string* text : {&designator, &footprint, &comment, &height})
        cells.Add(*text);
    auto line = std::make_unique<TDataHolderLine>();
    line->LoadFromStringList(cells);
    const int index = fHgtDataHolder.Add(std::move(line));
    fDesignatorIndex.try_emplace(rtl::UpperCase(designator), index);
    fExactDesignatorIndex.try_emplace(designator, index);
    fFootprintIndex.try_emplace(rtl::UpperCase(footprint), index);
    fFootprintRows[footprint].push_back(index);
}

void THeightEditor::addTestRows()
{
    for (const TestRow& row : kTestRows)
        addRow(row.Designator, row.Footprint, "", row.Height);
}

// Rows are appended without clearing first, so rows already held stay ahead and win the lookups.
// The cast skips a primitive that is not a component.
void THeightEditor::AddBoardComponents()
{
    TInterfaceList components;
    CollectBoardPrimitives(FBoard, components, TObjectSet{eComponentObject}, everyLayer());
    for (const auto& primitive : components)
        if (const auto component = std::dynamic_pointer_cast<IPCB_Component>(primitive))
            AddComponentRow(component);
}

// A component without a name or comment object still gets a row, with an empty text in that cell.
// The height is stored as text in the unit that FMetricFlag selects at this moment.
void THeightEditor::AddComponentRow(const std::shared_ptr<IPCB_Component>& component)
{
    const auto name = component->Name();
    const auto comment = component->Comment();
    addRow(name ? name->GetState_Text() : "", component->GetState_Pattern(), comment ? comment->GetState_Text() : "",
           FormatInternalHeight(component->GetState_Height()));
}

std::string THeightEditor::FormatHeightMM(double value)
{
    return rtl::FormatFloat("0.0000", value, rtl::InvariantFormat());
}

std::string THeightEditor::FormatHeightMils(double value)
{
    return rtl::FormatFloat("0.000", value, rtl::InvariantFormat());
}

// A failed conversion yields "0" instead of an exception, so one bad height does not stop the
// reading of the other components.
std::string THeightEditor::FormatInternalHeight(double internal) const
{
    try {
        return FMetricFlag ? FormatHeightMM(CoordToMMsTo3Decimals(internal))
                           : FormatHeightMils(CoordToMilsTo5Decimals(internal));
    } catch (const std::exception&) {
        return "0";
    }
}

// Rounds by way of the grid's own text format: in mils, 123.4567 becomes "123.457" and then
// 123.457. A text that cannot be parsed counts as 0.
double THeightEditor::gridRounded(double value) const
{
    const std::string text = FMetricFlag ? FormatHeightMM(value) : FormatHeightMils(value);
    return rtl::StrToFloatDef(text, 0, rtl::InvariantFormat());
}

int THeightEditor::FindRowByDesignator(const std::string& designator) const
{
    const auto found = fDesignatorIndex.find(rtl::UpperCase(designator));
    return found == fDesignatorIndex.end() ? -1 : found->second;
}

int THeightEditor::FindRowByFootprint(const std::string& footprint) const
{
    const auto found = fFootprintIndex.find(rtl::UpperCase(footprint));
    return found == fFootprintIndex.end() ? -1 : found->second;
}

// The exact spelling goes first, so that designators differing only in letter case reach their own
// rows; the lookup that ignores case is the fallback.
int THeightEditor::FindRowForDesignator(const std::string& designator) const
{
    const auto exact = fExactDesignatorIndex.find(designator);
    return exact != fExactDesignatorIndex.end() ? exact->second : FindRowByDesignator(designator);
}

// The lookup ignores letter case, but the copying goes by the found row's exact spelling. With
// rows Dip14, DIP14 and Dip14, a call for dip14 sets the first and the third. An unknown footprint
// changes nothing.
void THeightEditor::SetFootprintHeight(const std::string& footprint, double value)
{
    const int index = FindRowByFootprint(footprint);
    if (index < 0)
        return;
    setRowText(index, hrHeight, rtl::FloatToStr(value, rtl::InvariantFormat()));
    CopyHeightToSameFootprint(index);
    // Comes after the copying, so that the refill works from the final heights.
    FillGrid();
}

// Passes the height on downwards only: rows before the index keep theirs.
void THeightEditor::CopyHeightToSameFootprint(int index)
{
    const std::string height = rowText(index, hrHeight);
    const auto rows = fFootprintRows.find(rowText(index, hrFootprint));
    if (rows == fFootprintRows.end())
        return;
    for (const int row : rows->second)
        if (row > index)
            setRowText(row, hrHeight, height);
}

// The grid's heights go to a cell of their own, hrHeightToWrite, which leaves hrHeight as it was.
// The first column links a node to its row, and a node without a match is passed over.
void THeightEditor::CopyGridHeightsToRows()
{
    for (TVirtualNode* node = vtvAutoParts.GetFirst(); node; node = vtvAutoParts.GetNext(node)) {
        const int row = FindRowForDesignator(CellText(vtvAutoParts.GetNodeData<GridCellRecord>(node).values[0]));
        if (row >= 0)
            setRowText(row, hrHeightToWrite, rtl::FloatToStr(NodeHeight(node), rtl::InvariantFormat()));
    }
}

// Turns a height text into board units: "4.5720" in mm gives 4.572 * 10000 / 0.0254 = 1800000. An
// empty text counts as 0. The upper limit, INT_MAX, lies near 214748 mil.
TCoord THeightEditor::HeightTextToInternal(const std::string& text, bool metric)
{
    if (text.empty())
        return 0;
    const double internal = toInternal(rtl::StrToFloat(text, rtl::InvariantFormat()), metric);
    // A negative height, or one beyond the board's coordinates, would be written as a wrong number.
    if (!std::isfinite(internal) || internal < 0 || internal > static_cast<double>(INT_MAX))
        throw rtl::EConvertError("the height " + text + (metric ? " mm" : " mil") + " is out of range");
    // The range check has to precede this cast, since converting a double that does not fit an
    // integer type is undefined. NaN needs the separate isfinite test because it fails both
    // comparisons.
    return static_cast<TCoord>(rtl::Round(internal));
}

// The rows take over the grid's heights even when there is no board to write to.
// FDocumentChangedFlag ends up true only when at least one component was given a new height.
void THeightEditor::UpdatePcbHeights()
{
    FDocumentChangedFlag = false;
    CopyGridHeightsToRows();
    if (!FBoard)
        return;
    // Declared first so that it ends after the batch's post-process.
    std::optional<HostProgressRun> progress;
    const PcbBatch batch;
    TInterfaceList components;
    CollectBoardPrimitives(FBoard, components, TObjectSet{eComponentObject}, everyLayer());
    progress.emplace(kUpdatingComponentHeights, components.size());
    for (const auto& primitive : components) {
        const auto component = std::dynamic_pointer_cast<IPCB_Component>(primitive);
        const auto name = component ? component->Name() : nullptr;
        // A component without a name, or one that no row lists, gets -1 and keeps its height.
        const int row = name ? FindRowForDesignator(name->GetState_Text()) : -1;
        if (row >= 0) {
            const TCoord height = HeightTextToInternal(rowText(row, hrHeightToWrite), FMetricFlag);
            // Compared with the component's height as the grid shows it, so a height that only the
            // grid's rounding changed is not written back.
            const double shown = rtl::RoundHalfEven(toInternal(
                gridRounded(rtl::StrToFloatDef(FormatInternalHeight(component->GetState_Height()), 0,
                                               rtl::InvariantFormat())),
                FMetricFlag));
            // For example, in mils a component at 1234567 units shows as 123.457, which converts
            // back to 1234570. An untouched grid cell gives the same 1234570, so the component
            // keeps its finer 1234567.
            if (static_cast<double>(height) != shown) {
                BeginPrimitiveModify(component);
                component->SetState_Height(height);
                EndPrimitiveModify(component);
                FDocumentChangedFlag = true;
            }
        }
        // Counted for every primitive, matched or not, so that the steps add up to
        // components.size().
        progress->Step();
    }
}

// A small track is created and taken out again at once, which puts the board through an edit
// without leaving a new primitive on it.
void THeightEditor::MarkBoardModified()
{
    if (!FBoard)
        return;
    const auto track = CreateBoardTrack(FBoard, 0, 0, kInternalPerMil, kInternalPerMil, kInternalPerMil, TopLayerValue(),
                                        nullptr);
    if (track)
        RemovePrimitivesWithoutNotify(FBoard, TInterfaceList{track});
}
