// Layer stack: reading stack-up planner data into elements, solder masks, differential pairs and vias.
#include <functional>

#include "rtl/Strings.h"
#include "shell_services/MessagePanelClass.h"
#include "stack_and_placement/DataHolder.h"
#include "stack_and_placement/MultiLayerObjectList.h"
#include "stack_and_placement/detail/PlannerCells.h"

using planner_detail::CellOf;
using planner_detail::NumberOf;

namespace {

// Reads a planner table into a scratch stack and hands the result to the target at the very end,
// so a row that cannot be read leaves the target as it was. The rows between the header and the
// unit row describe the stack, and those from there to the "*" row hold differential pairs and
// vias. readPlanner first finds these borders and checks the rows, then builds one element per
// dielectric row and attaches the neighbouring copper and masks. Lengths are scaled to internal
// units last. The public Populate methods differ only in the options they pass to it.
constexpr const char* kDescriptionCell = "Description";
constexpr const char* kPlannerSource = "Stack up Planner";
// um to mil, then mil to internal units.
constexpr double kUmToMil = 0.03937007874015748;
constexpr double kMilToInternal = 10000.0;

std::string firstCell(const TDataHolderLine& aLine) { return aLine.Count() > 0 ? aLine.Records(0).Val() : std::string(); }

// Runs the reading of one row; a failure names the row.
void atRow(int aRow, const std::function<void()>& aRead)
{
    try {
        aRead();
    } catch (const EStackupPlannerData& e) {
        throw EStackupPlannerData("Stack-up planner data, row " + std::to_string(aRow) + ": " + e.Message());
    }
}

// An empty table gives -1, and callers treat any negative result as a table without a usable
// header.
int descriptionColumn(const TDataHolderList& aCsvData)
{
    return aCsvData.Count() > 0 ? aCsvData.Records(0).GetIndexOfValue(kDescriptionCell) : -1;
}

bool isCopper(TSpElement aKind) { return aKind == seSignal || aKind == sePlane; }

// Every cell the reading takes from a row of the kind, so that a fault is found at its own row.
void checkStackRow(TSpElement aKind, const TDataHolderLine& aLine)
{
    switch (aKind) {
    case seSignal:
        CellOf(aLine, 2);
        for (const int c : {6, 7, 8})
            NumberOf(aLine, c);
        break;
    case sePlane:
        CellOf(aLine, 2);
        NumberOf(aLine, 6);
        break;
    case seSolderMask:
    case sePrepreg:
    case seCore:
    case sePackingCore:
        CellOf(aLine, 3);
        NumberOf(aLine, 4);
        NumberOf(aLine, 5);
        break;
    case seNone: break;
    }
}

// AddSupDiffPairRuleSetsToLayers later reads these cells from a copied list that counts from 0 and
// outside atRow. Checking them here lets the message carry the row number of the full table.
void checkPairRow(const TDataHolderLine& aLine)
{
    CellOf(aLine, 0);
    for (int c = 1; c <= 5; ++c)
        NumberOf(aLine, c);
}

// The rows after the unit row: differential pairs up to a "Via" or "*" row, then vias up to "*".
struct TrailingRows {
    int pairsEnd = -1;
    int star = -1;
};

TrailingRows trailingRows(const TDataHolderList& aCsvData, int aUnitRow)
{
    TrailingRows rows;
    for (int i = aUnitRow + 1; i < aCsvData.Count(); ++i) {
        const std::string first = firstCell(aCsvData.Records(i));
        if (rows.pairsEnd < 0 && (rtl::ContainsText(first, "Via") || first == "*"))
            rows.pairsEnd = i;
        if (first == "*") {
            rows.star = i;
            break;
        }
    }
    return rows;
}

// The entry points fill this by position, so the order of the fields must not change. A negative
// kindColumn stands for the column headed "Description".
struct ReadOptions {
    TMlStackUp style = suInternalLayerPairs;
    int kindColumn = 1;
    bool mergePadding = false;
    bool pairsAndVias = false;
};

// This stack takes what the scratch stack read.
void takeOver(TMultiLayerObjectList& aTarget, TMultiLayerObjectList& aRead)
{
    aTarget.Clear();
    for (const auto& element : aRead)
        aTarget.Add(element);
    aTarget.fStackUp = aRead.fStackUp;
    aTarget.AssignStackupName();
    aTarget.fUnitsFlag = suAltiumPcbUnits;
    aTarget.fUnitsStr.clear();
    aTarget.fTopSolderMaskLayer = aRead.fTopSolderMaskLayer;
    aTarget.fBottomSolderMaskLayer = aRead.fBottomSolderMaskLayer;
    aTarget.fHasTopSolderMask = aRead.fHasTopSolderMask;
    aTarget.fHasBottomSolderMask = aRead.fHasBottomSolderMask;
    aTarget.fBottomLayerName = aRead.fBottomLayerName;
    aTarget.fViaData.AddStrings(aRead.fViaData);
}

void readPlanner(TMultiLayerObjectList& aTarget, const TDataHolderList& aCsvData, const ReadOptions& aOptions)
{
    const int desc = descriptionColumn(aCsvData);
    // A table without the header cell is no error here: the target stays untouched and nothing is
    // thrown. A missing unit row or "*" row does throw.
    if (desc < 0)
        return;
    TSpUnits units = suMil;
    const int unitRow = TMultiLayerObjectList::GetSupStackDataCountAndUnits(aCsvData, units);
    if (unitRow < 0)
        throw EStackupPlannerData("Stack-up planner data: no unit row (\"mil\" or \"um\" in cell 0)");
    const TrailingRows trailing = trailingRows(aCsvData, unitRow);
    if (trailing.star < 0)
        throw EStackupPlannerData("Stack-up planner data: no closing \"*\" row after the unit row " +
                                  std::to_string(unitRow));
    const int kindColumn = aOptions.kindColumn < 0 ? desc : aOptions.kindColumn;

    TMultiLayerObjectList read;
    read.fStackUp = aOptions.style;
    TMessagePanelList messages(-1);
    std::vector<TSpElement> kinds(static_cast<std::size_t>(unitRow), seNone);
    // A first pass over the whole stack, so that a bad cell is reported before any element is
    // built. The kinds are kept for the second pass, which also looks one row ahead.
    for (int i = 1; i < unitRow; ++i)
        atRow(i, [&] {
            const TSpElement kind = TMultiLayerObjectList::GetLayerType(kindColumn, aCsvData.Records(i));
            checkStackRow(kind, aCsvData.Records(i));
            kinds[static_cast<std::size_t>(i)] = kind;
        });
    if (aOptions.pairsAndVias)
        for (int i = unitRow + 1; i < trailing.pairsEnd; ++i)
            atRow(i, [&] { checkPairRow(aCsvData.Records(i)); });
    // Rows outside the stack count as seNone, so the look at the row after the last one needs no
    // check of its own.
    const auto kindAt = [&](int aRow) { return aRow > 0 && aRow < unitRow ? kinds[static_cast<std::size_t>(aRow)] : seNone; };

    int firstRow = -1;
    int lastRow = -1;
    bool copperSince = true;
    for (int i = 1; i < unitRow; ++i) {
        const TSpElement kind = kindAt(i);
        if (isCopper(kind))
            copperSince = true;
        if (kind != sePrepreg && kind != seCore)
            continue;
        atRow(i, [&] {
            // A dielectric is padding when no copper row separates it from the prepreg added
            // before it. A core qualifies only if another prepreg follows: in Signal, Prepreg,
            // Core, Prepreg, Signal, the core and the second prepreg both go into the first,
            // leaving one element.
            const bool padding = aOptions.mergePadding && !copperSince && read.Count() > 0 &&
                                 read.Get(read.Count() - 1)->fLayerObjectType == ltPrePreg &&
                                 (kind == sePrepreg || kindAt(i + 1) == sePrepreg);
            if (padding) {
                read.MergePrepregs(aCsvData, i, read.Count() - 1);
                messages.AddEntry("Info", kPlannerSource, -1,
                                  std::string(kind == sePrepreg ? "Padding Prepreg combined with Prepreg "
                                                                : "Padding Core combined with Prepreg ") +
                                      CellOf(aCsvData.Records(i), 2));
                // This leaves just the lambda, so copperSince is still cleared below and a further
                // dielectric can be merged as well.
                return;
            }
            read.AddLayer(i, kindColumn, kind == seCore ? ltCore : ltPrePreg, aCsvData);
            if (firstRow < 0)
                firstRow = i;
            lastRow = i;
        });
        copperSince = false;
    }

    if (read.Count() > 0) {
        const int last = read.Count() - 1;
        // The top mask is sought two rows above the first dielectric, with the copper in between:
        // for mask 1, copper 2 and prepreg 3, firstRow is 3 and the mask row is 1. The bottom call
        // mirrors this with lastRow + 2, and -1 switches off the other side.
        atRow(firstRow, [&] { read.AddSolderMaskData(aCsvData, kindColumn, 0, firstRow - 2, -1); });
        atRow(lastRow, [&] {
            read.AddSolderMaskData(aCsvData, kindColumn, last, -1, lastRow + 2);
            read.AddBottomLayerData(aCsvData, kindColumn, lastRow, last);
        });
        TMultiLayerObject& bottom = *read.Get(last);
        bottom.fIsBottomLayer = true;
        if (!bottom.fLowerLayerName.empty()) {
            read.fBottomLayerName = bottom.fLowerLayerName;
            // Elements are otherwise named after the copper above them. The last one takes the
            // name of the bottom copper, except in a stack of one element, which keeps its upper
            // name.
            if (last > 0) {
                bottom.fLayerObjectName = bottom.fLowerLayerName;
                bottom.AssignLayerObjectNames(bottom.fLayerObjectName);
            }
        }
    }

    if (aOptions.pairsAndVias) {
        TDataHolderList pairs;
        // The rows are copied cell by cell because the list takes ownership of its lines and the
        // source table is const.
        for (int i = unitRow + 1; i < trailing.pairsEnd; ++i) {
            rtl::TStringList cells;
            for (int c = 0; c < aCsvData.Records(i).Count(); ++c)
                cells.Add(aCsvData.Records(i).Records(c).Val());
            auto line = std::make_unique<TDataHolderLine>();
            line->LoadCsvLineFromStringList(cells);
            pairs.Add(std::move(line));
        }
        read.AddSupDiffPairRuleSetsToLayers(pairs);
        // The "Via" row itself is included. Its cells are joined to one string, so "Via", "8" and
        // "16" become "Via^8^16". This text is stored as read, and the scale factor below is not
        // applied to it.
        for (int i = trailing.pairsEnd; i < trailing.star; ++i) {
            const TDataHolderLine& row = aCsvData.Records(i);
            std::string joined;
            for (int c = 0; c < row.Count(); ++c)
                joined += (c > 0 ? "^" : "") + row.Records(c).Val();
            read.fViaData.Add(joined);
        }
    }

    // Both units lead to the same internal value: 1.4 mil gives 14000, and 35.56 um is first
    // turned into 1.4 mil.
    const double factor = (units == suUM ? kUmToMil : 1.0) * kMilToInternal;
    for (const auto& element : read)
        element->ApplyScaleFactor(factor);
    // The masks are held outside the element list, so the loop above does not reach them.
    read.fTopSolderMaskLayer->ApplyScaleFactor(factor);
    read.fBottomSolderMaskLayer->ApplyScaleFactor(factor);

    takeOver(aTarget, read);
    messages.WriteToPanel();
}

}  // namespace

// Takes the kinds from the "Description" column, merges no padding and ignores pairs and vias.
// Without that header cell the caller gets an empty stack rather than null, while a faulty table
// throws.
TMultiLayerObjectListPtr TMultiLayerObjectList::CreateFromStackUpPlanner(const TDataHolderList& aCsvData)
{
    auto made = std::make_shared<TMultiLayerObjectList>();
    made->fUnitsFlag = suMil;
    made->fStackUp = suInternalLayerPairs;
    made->PopulateFromStackUpPlannerAsInternalLayerPairs(aCsvData);
    return made;
}

// Here the kind of a row is in cell 1, yet row 0 must still contain a "Description" cell or
// nothing is read. Padding is merged only for internal layer pairs.
void TMultiLayerObjectList::PopulateFromStackUpPlanner(const TDataHolderList& aCsvData, TMlStackUp aStackup)
{
    readPlanner(*this, aCsvData, ReadOptions{aStackup, 1, aStackup == suInternalLayerPairs, true});
}

void TMultiLayerObjectList::PopulateFromStackUpPlannerAsInternalLayerPairs(const TDataHolderList& aCsvData)
{
    readPlanner(*this, aCsvData, ReadOptions{suInternalLayerPairs, -1, false, false});
}

// Pairs and vias are not read here, but the closing "*" row is still required.
void TMultiLayerObjectList::PopulateFromStackUpPlannerAsAltiumLayerPairs(const TDataHolderList& aCsvData)
{
    readPlanner(*this, aCsvData, ReadOptions{suLayerPairs, -1, false, false});
}

// Judges by row 4 alone: header, Signal, Prepreg, Signal, Core gives layer pairs. Any other
// content there, or a table of fewer than five rows, gives internal layer pairs.
TMlStackUp TMultiLayerObjectList::GetStackupTypeFromSupRawData(const TDataHolderList& aSupData)
{
    if (aSupData.Count() > 4 && aSupData.Records(4).Count() > 1 && aSupData.Records(4).Records(1).Val() == "Core")
        return suLayerPairs;
    return suInternalLayerPairs;
}

// The same test on row 4, with the column taken from the header instead of being fixed at 1.
TMlStackUp TMultiLayerObjectList::GetStackupTypeFromSpCsv(const TDataHolderList& aCsvData)
{
    const int desc = descriptionColumn(aCsvData);
    if (desc >= 0 && aCsvData.Count() > 4 && aCsvData.Records(4).Count() > desc &&
        aCsvData.Records(4).Records(desc).Val() == "Core")
        return suLayerPairs;
    return suInternalLayerPairs;
}

// The whole cell has to match, in upper or lower case. Unknown text is not an error but gives
// seNone, which makes the reading pass over the row.
TSpElement TMultiLayerObjectList::GetLayerType(int aDescIndex, const TDataHolderLine& aDataLine)
{
    const std::string& kind = CellOf(aDataLine, aDescIndex);
    static constexpr std::pair<const char*, TSpElement> kKinds[] = {
        {"SolderMask", seSolderMask}, {"Signal", seSignal}, {"Plane", sePlane}, {"Prepreg", sePrepreg}, {"Core", seCore}};
    for (const auto& [text, element] : kKinds)
        if (rtl::SameText(kind, text))
            return element;
    return seNone;
}

// The result is the index of the unit row and so also the number of rows above it, header
// included: a header and seven stack rows give 8. Units is left as it was when -1 is returned.
int TMultiLayerObjectList::GetSupStackDataCountAndUnits(const TDataHolderList& aCsvData, TSpUnits& Units)
{
    for (int i = 0; i < aCsvData.Count(); ++i) {
        const std::string first = firstCell(aCsvData.Records(i));
        if (rtl::SameText(first, "mil") || rtl::SameText(first, "um")) {
            Units = rtl::SameText(first, "mil") ? suMil : suUM;
            return i;
        }
    }
    return -1;
}

// Copper goes to the core beside it, and a prepreg takes the copper above only as the first
// element. In L1, Prepreg, L2, Core, L3, Prepreg, L4, the first prepreg gets L1 and the core L2
// and L3. The last prepreg gets L4 later, from AddBottomLayerData.
int TMultiLayerObjectList::AddLayer(int aIndex, int aDescIndex, TMlLayerType aType, const TDataHolderList& aCsvData)
{
    // Row 0 is the header, and the code below needs a row above the dielectric.
    if (aIndex <= 0 || aIndex >= aCsvData.Count())
        return -1;
    const TDataHolderLine& row = aCsvData.Records(aIndex);
    const TDataHolderLine& above = aCsvData.Records(aIndex - 1);
    auto element = std::make_shared<TMultiLayerObject>();
    element->fLayerObjectType = aType;
    element->fLayerDielectricMaterial = CellOf(row, 3);
    element->fLayerObjectDielectricConstant = NumberOf(row, 4);
    element->fLayerObjectThickness = NumberOf(row, 5);
    element->fDescription = CellOf(row, aDescIndex);
    if (row.Count() > 13)
        element->fNote = row.Records(13).Val();
    const bool first = Count() == 0;
    const bool copperAbove = isCopper(GetLayerType(aDescIndex, above));
    if (copperAbove && (aType == ltCore || first)) {
        element->AssignLayerDataFromCsv(above, aDescIndex, true);
        element->fIsTopLayer = first && aType == ltPrePreg;
    }
    // A core carries the copper pair around it.
    if (aType == ltCore && aIndex + 1 < aCsvData.Count() && isCopper(GetLayerType(aDescIndex, aCsvData.Records(aIndex + 1))))
        element->AssignLayerDataFromCsv(aCsvData.Records(aIndex + 1), aDescIndex, false);
    // The name comes from the copper above even when that copper's data went to another element.
    element->fLayerObjectName = copperAbove ? CellOf(above, 2) : std::string();
    element->AssignLayerObjectNames(element->fLayerObjectName);
    return Add(element);
}

// One call handles one side, and the top wins if both indexes point to a mask. An index outside
// the table or on a row of another kind means there is no mask there, and nothing changes.
void TMultiLayerObjectList::AddSolderMaskData(const TDataHolderList& aCsvData, int aDescIndex, int aIndex,
                                              int aTopSsIndex, int aBottomSsIndex)
{
    const auto maskRow = [&](int aRow) {
        return aRow > 0 && aRow < aCsvData.Count() && GetLayerType(aDescIndex, aCsvData.Records(aRow)) == seSolderMask;
    };
    const auto take = [&](TMultiLayerObject& aMask, bool aUpper, const TDataHolderLine& aRow) {
        (aUpper ? aMask.fUpperLayerDielectricMaterial : aMask.fLowerLayerDielectricMaterial) = CellOf(aRow, 3);
        (aUpper ? aMask.fUpperLayerDielectricConstant : aMask.fLowerLayerDielectricConstant) = NumberOf(aRow, 4);
        (aUpper ? aMask.fUpperLayerDielectricThickness : aMask.fLowerLayerDielectricThickness) = NumberOf(aRow, 5);
        aMask.fDescription = "SolderMask";
    };
    TMultiLayerObject& element = *GetLayerRecord(aIndex);
    if (maskRow(aTopSsIndex)) {
        element.fIsTopLayer = true;
        take(*fTopSolderMaskLayer, true, aCsvData.Records(aTopSsIndex));
        fHasTopSolderMask = true;
    } else if (maskRow(aBottomSsIndex)) {
        element.fIsBottomLayer = true;
        // The row above the bottom mask is taken as the bottom copper.
        element.AssignLayerDataFromCsv(aCsvData.Records(aBottomSsIndex - 1), aDescIndex, false);
        take(*fBottomSolderMaskLayer, false, aCsvData.Records(aBottomSsIndex));
        fHasBottomSolderMask = true;
    }
}

void TMultiLayerObjectList::AddBottomLayerData(const TDataHolderList& aCsvData, int aDescIndex, int aCsvIndex,
                                               int aListIndex)
{
    const int copper = aCsvIndex + 1;
    if (copper >= aCsvData.Count() || !isCopper(GetLayerType(aDescIndex, aCsvData.Records(copper))))
        return;
    TSpUnits units = suMil;
    const bool endOfStack = copper + 1 == GetSupStackDataCountAndUnits(aCsvData, units);
    // The copper is the bottom layer only if the unit row or a solder mask comes right after it.
    // This covers stacks without a bottom mask, where AddSolderMaskData assigns nothing.
    if (endOfStack || (copper + 1 < aCsvData.Count() && GetLayerType(aDescIndex, aCsvData.Records(copper + 1)) == seSolderMask))
        GetLayerRecord(aListIndex)->AssignLayerDataFromCsv(aCsvData.Records(copper), aDescIndex, false);
}

// Only the thickness grows, so 4 and 3 make 7. Material and dielectric constant remain those of
// the first prepreg.
void TMultiLayerObjectList::MergePrepregs(const TDataHolderList& aCsvData, int aCsvIndex, int aListIndex)
{
    GetLayerRecord(aListIndex)->fLayerObjectThickness += NumberOf(aCsvData.Records(aCsvIndex), 5);
}

// Pair rows are dealt out in table order, one to each face with a conductor, upper before lower.
// When the rows run out, the remaining faces get none, and surplus rows are dropped.
void TMultiLayerObjectList::AddSupDiffPairRuleSetsToLayers(const TDataHolderList& aDiffPairCsvData)
{
    int row = 0;
    const auto next = [&](TDiffPairRuleList& aList) {
        if (row >= aDiffPairCsvData.Count())
            return;
        const TDataHolderLine& line = aDiffPairCsvData.Records(row++);
        auto entry = std::make_shared<TDiffPairRuleData>(CellOf(line, 0));
        entry->fClearance = NumberOf(line, 1);
        entry->fWidth = NumberOf(line, 2);
        entry->fCurrent = NumberOf(line, 3);
        entry->fZo = NumberOf(line, 4);
        entry->fZdif = NumberOf(line, 5);
        aList.Add(entry);
    };
    for (const auto& element : *this) {
        if (element->fUpperLayerHasConductor)
            next(element->fUpperDiffRules);
        if (element->fLowerLayerHasConductor)
            next(element->fLowerDiffRules);
    }
}

bool TMultiLayerObjectList::StackupPlannerRawDataCheck(const TDataHolderList&) { return true; }

bool TMultiLayerObjectList::StackupPlannerCsvDataCheck(const TDataHolderList& aCsvData)
{
    const int desc = descriptionColumn(aCsvData);
    if (desc < 0 || aCsvData.Count() < 2 || aCsvData.Records(1).Count() <= desc)
        return false;
    const TSpElement kind = GetLayerType(desc, aCsvData.Records(1));
    // The first row below the header may be a mask, copper or prepreg, but not a core. The last
    // row of the table must be exactly "*", so even an empty row after it makes the check fail.
    const bool firstRowKnown = kind == seSolderMask || kind == seSignal || kind == sePrepreg || kind == sePlane;
    return firstRowKnown && firstCell(aCsvData.Records(aCsvData.Count() - 1)) == "*";
}

int TMultiLayerObjectList::CountCoresFromCsvData(const TDataHolderList& aCsvData)
{
    const int desc = descriptionColumn(aCsvData);
    if (desc < 0)
        return -1;
    int count = -1;
    // Rows too short to reach the "Description" column, as a unit or "*" row can be, are passed
    // over instead of being read beyond their end.
    for (int i = 1; i < aCsvData.Count(); ++i)
        if (aCsvData.Records(i).Count() > desc && rtl::SameText(aCsvData.Records(i).Records(desc).Val(), "Core"))
            ++count;
    return count;
}
