// Writing geometry that comes back from the model into the open PCB: the board outline, cut-outs,
// mounting holes, copper pads, component outline tracks and rigid-flex region contours.
#include <memory>
#include <string>
#include <unordered_set>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/BoardOutlineWriter.h"
#include "pcb/BoardRegions.h"
#include "pcb/LayerLists.h"
#include "pcb/LayerPrimitives.h"
#include "pcb/PadsViasPlanes.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/ProcessWrappers.h"
#include "pcb/ShapePlacers.h"
#include "platform/host/HostProgress.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

constexpr double kJoinTolerance = 1000;     // 0.1 mil
constexpr int kShapeTestTolerance = 1;
constexpr TCoord kUnknownPadTrackWidth = 10000;  // 1 mil
constexpr TCoord kDefaultOutlineWidth = 50000;   // 5 mil
constexpr const char* kUpdatedOutlineLayerName = "Updated3DOutline";

// Rounds before the cast, which by itself would cut off the fraction: 2.7 becomes 3, not 2.
TCoord coord(double value) { return static_cast<TCoord>(rtl::Round(value)); }

// One element that stands for a round hole or pad.
bool isRoundElement(const TOutlineObject& e)
{
    if (e.FElement == etCircle || e.FElement == etCircularPad || e.FElement == etHole)
        return true;
    // The angles are compared exactly. A full turn stored in another way, such as 90 to 450, is
    // not taken for a round element.
    return e.FElement == etArc && e.FStartAngle == 0 && e.FEndAngle == 360;
}

// The count is tested first, so an empty list never has its record 0 read.
bool isSingleRound(const TBoardOutlineObjectList& list) { return list.Count() == 1 && isRoundElement(*list.GetRecord(0)); }

// The drilled pad of one closed hole shape; empty, with `placed` false, for a shape that is no hole.
std::shared_ptr<IPCB_Pad> placeHoleShape(const std::shared_ptr<IPCB_Board>& board, const TBoardOutlineObjectList& list,
                                         TV7_Layer layer, bool plated, const std::string& name, bool& placed)
{
    // The flag tells whether the shape was recognised as a hole and handed to the pad maker, which
    // is separate from the pointer returned. UpdateMountingHolesInAltium uses it to decide whether
    // a number is used up.
    placed = false;
    if (isSingleRound(list)) {
        placed = true;
        return CreateHolePadFromOutlineElement(board, *list.GetRecord(0), layer, hpRoundHole, plated, name);
    }
    // The square and the slot tested below both consist of four elements; any other count is no
    // hole.
    if (list.Count() != 4)
        return nullptr;
    TBoardOutlineObjectList work;
    work.AddFromList(list);
    double xc = 0, yc = 0, size = 0, length = 0, angle = 0;
    TOutlineObject hole;
    // On success the test fills the centre, the side and the angle, which are copied into a single
    // element the pad maker understands. A side of 20000 gives a radius of 10000, which stands for
    // a hole size of 20000 again.
    if (work.SquareTest(kShapeTestTolerance, xc, yc, size, angle)) {
        hole.FElement = etSquare;
        // The pad maker takes the radius as half the hole size: the square's hole is its side.
        hole.FRad = size / 2;
        hole.FX1 = size / 2;
        hole.FStartAngle = angle;
        hole.FXC = xc;
        hole.FYC = yc;
        placed = true;
        return CreateHolePadFromOutlineElement(board, hole, layer, hpSquareHole, plated, name);
    }
    if (work.SlottedHoleTest(kShapeTestTolerance, xc, yc, size, length, angle)) {
        hole.FElement = etSlot;
        hole.FRad = size;
        hole.FY1 = size;
        hole.FX1 = length;
        hole.FStartAngle = angle;
        hole.FXC = xc;
        hole.FYC = yc;
        placed = true;
        return CreateHolePadFromOutlineElement(board, hole, layer, hpSlotHole, plated, name);
    }
    return nullptr;
}

bool isLinesOnly(const TBoardOutlineObjectList& list)
{
    // True for an empty list as well; the caller below passes loops with at least one element.
    for (const auto& e : list)
        if (e->FElement != etLine)
            return false;
    return true;
}

// prefix + the lowest number from `next` on that no name taken holds; the name is taken.
class FreeNumberNames {
public:
    // The names in use are stored upper-cased, and each look-up folds its name the same way, so
    // "mh1" blocks "MH1".
    FreeNumberNames(std::string prefix, const rtl::TStringList& taken) : prefix_(std::move(prefix))
    {
        for (const std::string& name : taken)
            taken_.insert(rtl::UpperCase(name));
    }
    // The next free name, not yet taken.
    std::string Peek()
    {
        // Moves on past taken numbers and never goes back. With prefix "MH" and MH1 and MH3 taken,
        // the first call gives MH2; once that is taken, the next gives MH4. Without a Take in
        // between, the same name comes again.
        while (taken_.count(rtl::UpperCase(nameOf(next_))) != 0)
            ++next_;
        return nameOf(next_);
    }
    void Take(const std::string& name) { taken_.insert(rtl::UpperCase(name)); }

private:
    std::string nameOf(int n) const { return prefix_ + std::to_string(n); }
    std::string prefix_;
    std::unordered_set<std::string> taken_;
    int next_ = 1;
};

}  // namespace

// Returns the width of the first arc or track found on the layer, so the new outline is drawn as
// wide as the old one. An empty layer gives the default of 5 mil.
TCoord TCommonPcb3DFormAdV8::GetWidthOfFirstTrackOrArcOnLayer(TV7_Layer Layer) const
{
    TInterfaceList found;
    CollectBoardPrimitives(FBoard, found, TObjectSet{eArcObject, eTrackObject}, TV6_LayerSet{LayerToV6(Layer)});
    for (const auto& item : found) {
        if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(item))
            return arc->GetState_LineWidth();
        if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(item))
            return track->GetState_Width();
    }
    return kDefaultOutlineWidth;
}

// Replaces the board shape with the outline in aList and draws it on a layer. An outline that
// closes becomes the new shape; one that does not is only drawn, and the shape stays as it is. A
// target layer of 0 means the shape is replaced without drawing anything.
void TCommonPcb3DFormAdV8::UpdateBoardOutlineInAltium(const TBoardOutlineObjectList& aList)
{
    FStatusReportList->Add("Updating Board Outline");
    if (!FBoard)
        return;
    // A mechanical layer named "Updated3DOutline" takes precedence over the configured outline
    // layer as the place to draw on.
    TV7_Layer target = FOutlineLayer;
    if (TV6_Layer updated = eV6_NoLayer; FindMechanicalLayerByName(kUpdatedOutlineLayerName, FBoard, updated) &&
                                         updated != eV6_NoLayer)
        target = LayerFromV6(updated);
    // Taken before the guard may empty the layer.
    const TCoord width = FOutlineLayer != 0 ? GetWidthOfFirstTrackOrArcOnLayer(FOutlineLayer) : kDefaultOutlineWidth;
    // A false answer ends the update before anything on the board has been changed by the steps
    // below.
    if (!CheckForObjectsOnOutlineLayer())
        return;

    // Shared by the paths with and without a layer. The solder mask is rebuilt only after the
    // outline has been written, and each report line depends on its own step succeeding.
    const auto replaceBoardShape = [&](TBoardOutlineObjectList& list) {
        if (!WriteBoardOutline(FBoard, false, list))
            return;
        FStatusReportList->Add("Board Outline Updated");
        if (RebuildBoardShapeFromTracks(FBoard, true))
            FStatusReportList->Add("Solder Mask layer updated");
    };

    // Each step below brackets its own changes, so no batch is opened around them.
    const auto outline = OwningCopy(aList);
    if (target == 0) {
        replaceBoardShape(*outline);
    } else {
        TOutlineLists shapes;
        if (outline->CreateShapes(kJoinTolerance, kJoinTolerance, shapes)) {
            // Puts the shapes CreateShapes found back into one list, with their elements in joined
            // order and the properties of the original outline.
            auto joined = std::make_shared<TBoardOutlineObjectList>();
            joined->SetOwnsObjects(true);
            joined->AddListProperties(*outline);
            for (const auto& shape : shapes)
                joined->AddFromList(*shape);
            RemoveBoardCutOutRegions(FBoard);
            // Made absolute by the shape writer, so it is placed as it is.
            replaceBoardShape(*joined);
            PlaceOutlineList(FBoard, *joined, target, false, false, true, width);
        } else {
            FErrorReportList->Add("Failed to close the board Outline shape");
            // The shape writer does not run on this path, so the board origin is added here to
            // make the coordinates absolute before drawing.
            outline->AddOffsetToList(static_cast<double>(FBoard->GetState_XOrigin()),
                                     static_cast<double>(FBoard->GetState_YOrigin()));
            // The batch closes at the end of this block, before the zoom below.
            PcbBatch batch;
            HostProgressRun progress("Placing Objects", static_cast<std::size_t>(outline->Count()));
            for (const auto& element : *outline) {
                PlaceOutlineElement(FBoard, *element, target, width);
                progress.Step();
            }
        }
    }
    RunPcbZoomBoard();
}

void TCommonPcb3DFormAdV8::UpdateCutOutsInAltium(TOutlineLists& aLists)
{
    // An empty list means no change: the cut-outs already on the board stay and are not deleted.
    if (aLists.Count() == 0 || !FBoard)
        return;
    TInterfaceList regions;
    CollectBoardCutOutRegions(FBoard, regions);
    RemovePrimitivesFromBoard(FBoard, regions);
    // Shifts the caller's lists in place. They are absolute afterwards, so passing the same lists
    // in again would shift them twice.
    TBoardOutlineObjectList::AddOffsetToListsInObjectList(static_cast<double>(FBoard->GetState_XOrigin()),
                                                         static_cast<double>(FBoard->GetState_YOrigin()), aLists);
    PlaceCutOutRegionsFromLists(FBoard, aLists);
}

void TCommonPcb3DFormAdV8::UpdateMountingHolesInAltium(const TBoardOutlineObjectList& aList, bool aPlated)
{
    FStatusReportList->Add(aPlated ? "Updating Plated Mounting Holes" : "Updating Non-Plated Mounting Holes");
    if (!FBoard)
        return;
    PcbBatch batch;
    TOutlineLists shapes;
    // When the elements do not form closed shapes, no hole is placed at all.
    if (!aList.CreateShapes(kJoinTolerance, kJoinTolerance, shapes))
        return;
    rtl::TStringList taken;
    ListFreePadNamesWithPrefix(FBoard, FMountingHolePrefix, taken);
    // Every hole takes its own number: the names already used are looked up once, not per hole.
    FreeNumberNames names(FMountingHolePrefix, taken);
    const TV7_Layer multiLayer = LayerFromV6(eV6_MultiLayer);
    for (const auto& shape : shapes) {
        // The name is only looked up here and is marked as taken after placing, so a shape that is
        // no hole uses up no number. With MH1 in use, a first shape that is no hole and a second
        // that is one give MH2 to the second.
        const std::string name = names.Peek();
        bool placed = false;
        placeHoleShape(FBoard, *shape, multiLayer, aPlated, name, placed);
        if (placed)
            names.Take(name);
    }
}

void TCommonPcb3DFormAdV8::UpdateRigidFlexRegionInAltium(const TBoardOutlineObjectList& aList)
{
    // Fills the stacks from the board before they are searched; an empty result is how a board
    // without rigid-flex regions is recognised.
    PopulateRigidFlexBoardStacks();
    if (fRigidFlexBoardStacks.empty()) {
        FErrorReportList->Add("Not a Rigid/Flex PCB or no Rigid/Flex PCBs found");
        return;
    }
    if (!FBoard)
        return;
    // The region's contour is in board coordinates.
    const auto contour = OwningCopy(aList);
    contour->AddOffsetToList(static_cast<double>(FBoard->GetState_XOrigin()),
                             static_cast<double>(FBoard->GetState_YOrigin()));
    // The whole name: "Flex1" must not take the outline meant for "Flex10".
    for (const auto& stack : fRigidFlexBoardStacks)
        if (stack && rtl::SameText(stack->fName, aList.fLayerName))
            UpdateRigidFlexRegionShape(FBoard, stack->fName, *contour);
}

// Places round, square and slotted holes alike but hands back the pad of a round one only. A null
// result therefore does not mean that nothing was placed.
std::shared_ptr<IPCB_Pad> TCommonPcb3DFormAdV8::PlaceHolePadsFromSortedList(const TBoardOutlineObjectList& List,
                                                                           TV7_Layer Layer, bool Plated,
                                                                           const std::string& Des)
{
    bool placed = false;
    auto pad = placeHoleShape(FBoard, List, Layer, Plated, Des, placed);
    return isSingleRound(List) ? pad : nullptr;
}

// Tries the known pad forms from the simplest to the most complex and places the first that fits.
// A list that fits none is drawn as a thin outline, and the result is null.
std::shared_ptr<IPCB_Pad> TCommonPcb3DFormAdV8::PlaceCopperPadFromSortedList(const TBoardOutlineObjectList& List,
                                                                            TV7_Layer Layer, bool Plated,
                                                                            const std::string& Des)
{
    if (!FBoard)
        return nullptr;
    const double xo = static_cast<double>(FBoard->GetState_XOrigin());
    const double yo = static_cast<double>(FBoard->GetState_YOrigin());
    // The measured centre is relative to the board origin, so the origin is added before rounding:
    // an origin of 1000000 and a centre of 250000.4 give 1250000. Sizes are rounded without an
    // offset.
    const auto pad = [&](double xc, double yc, double xSize, double ySize, double angle, TShape shape, bool plated) {
        return CreateBoardPad(FBoard, coord(xo + xc), coord(yo + yc), coord(xSize), coord(ySize), 0, angle, Layer,
                              nullptr, shape, plated, true, Des);
    };
    TBoardOutlineObjectList work;
    work.AddFromList(List);
    double xc = 0, yc = 0, xSize = 0, ySize = 0, angle = 0, cornerRadius = 0;
    {
        // The inner block ends this batch before the fallback below draws the outline.
        PcbBatch batch;
        if (isSingleRound(List))
            return CreateHolePadFromOutlineElement(FBoard, *List.GetRecord(0), Layer, hpRoundHole, false, Des);
        // The square is tested before the rectangle, of which it is a special case. The slot test
        // returns the width before the length, so ySize is passed ahead of xSize to have the
        // length end up along x.
        if (List.Count() == 4) {
            if (work.SquareTest(kShapeTestTolerance, xc, yc, xSize, angle))
                return pad(xc, yc, xSize, xSize, angle, eRectangular, false);
            if (work.RectangleTest(kShapeTestTolerance, xc, yc, xSize, ySize, angle))
                return pad(xc, yc, xSize, ySize, angle, eRectangular, false);
            // A slot on copper is an oval pad of the slot's length and width.
            if (work.SlottedHoleTest(kShapeTestTolerance, xc, yc, ySize, xSize, angle))
                return pad(xc, yc, xSize, ySize, angle, eRounded, false);
        }
        if (List.Count() == 8 &&
            work.RoundedRectangleTest(kShapeTestTolerance, xc, yc, xSize, ySize, angle, cornerRadius)) {
            // The pad is made with a plain rounded shape first and switched to the rounded
            // rectangle afterwards, on the top, middle and bottom layers alike.
            const auto made = pad(xc, yc, xSize, ySize, angle, eRounded, Plated);
            if (made) {
                // The shape changes have to stay between the begin and end calls. Both are skipped
                // when no pad was made.
                BeginPrimitiveModify(made);
                made->SetState_TopShape(eRoundedRectangular);
                made->SetState_MidShape(eRoundedRectangular);
                made->SetState_BotShape(eRoundedRectangular);
                EndPrimitiveModify(made);
            }
            return made;
        }
    }
    // Drawn thin so that the user sees the shape that made no pad.
    PlaceOutlineList(FBoard, *OwningCopy(List), Layer, true, false, false, kUnknownPadTrackWidth);
    return nullptr;
}

void TCommonPcb3DFormAdV8::PlaceTracksAndArcsFromList(TBoardOutlineObjectList& List, TCoord Width, TV7_Layer Layer,
                                                      bool Keepout)
{
    if (!FBoard)
        return;
    // Passes on the caller's own list rather than a copy, unlike the fallback of
    // PlaceCopperPadFromSortedList.
    PlaceOutlineList(FBoard, List, Layer, false, Keepout, false, Width);
}

void TCommonPcb3DFormAdV8::PlaceComponentTracksAndArcsFromList(const std::shared_ptr<IPCB_Component>& aComp,
                                                               const TBoardOutlineObjectList& aList, TCoord Width,
                                                               TV7_Layer Layer, bool Keepout)
{
    if (!aComp)
        return;
    PcbBatch batch;
    for (const auto& element : aList) {
        // Stays null for element kinds other than line, arc and circle, which are skipped, and
        // when the creator returns nothing.
        std::shared_ptr<IPCB_Primitive> made;
        switch (element->FElement) {
        case etLine: made = CreateComponentTrackFromOutline(aComp, *element, Width, Layer); break;
        case etArc: made = CreateComponentArcFromOutline(aComp, *element, Width, Layer); break;
        case etCircle: made = CreateComponentCircleFromOutline(aComp, *element, Width, Layer); break;
        default: break;
        }
        // Set in both directions, so a primitive is marked as no keepout when Keepout is false.
        if (made)
            made->SetState_IsKeepout(Keepout);
    }
}

bool TCommonPcb3DFormAdV8::PrepareFor3dImport()
{
    SetupFileNames(false);
    return true;
}

// Splits the list into loops and places each in the simplest form that fits: a circle, a filled
// rectangle, a region for loops of straight lines, or else separate tracks and arcs. aWidth
// matters for the circle and the tracks and arcs; fill and region take none.
void TCommonPcb3DFormAdV8::PlaceShapesFromSortedList(const TBoardOutlineObjectList& aList, TV7_Layer aLayer,
                                                     TCoord aWidth, bool aKeepout, const std::string& aStatusText)
{
    if (!FBoard || aList.Count() == 0)
        return;
    // The loops in list order, each a run of elements with one loop label.
    std::vector<std::shared_ptr<TBoardOutlineObjectList>> loops;
    for (const auto& element : aList) {
        // Compares with the previous loop only, so the list must be sorted by label: labels 1, 1,
        // 2, 1 give three loops, not two. A new loop gets its first element right away, so record
        // 0 exists at the next comparison.
        if (loops.empty() || loops.back()->GetRecord(0)->FLoopLabel != element->FLoopLabel) {
            loops.push_back(std::make_shared<TBoardOutlineObjectList>());
            loops.back()->SetOwnsObjects(true);
        }
        // Goes into a list that owns its objects, so the loops can be processed without relying on
        // aList.
        loops.back()->AddFromRecord(*element);
    }
    HostProgressRun progress(aStatusText, loops.size());
    for (const auto& loop : loops) {
        double xc = 0, yc = 0, length1 = 0, length2 = 0, angle = 0;
        if (loop->Count() == 1 && loop->GetRecord(0)->FElement == etCircle) {
            PcbBatch batch;
            CreateCircleFromOutlineElement(FBoard, *loop->GetRecord(0), aWidth, aLayer);
        } else if (loop->Count() == 4 && loop->RectangleTest(kShapeTestTolerance, xc, yc, length1, length2, angle)) {
            PcbBatch batch;
            // Reached before the test for lines only, which a rectangle drawn with four lines
            // would pass too; in the other order it would become a region instead of a fill.
            CreateFillFromCentre(FBoard, aLayer, xc, yc, length1, length2, angle);
        } else if (isLinesOnly(*loop)) {
            PcbBatch batch;
            if (const auto region = CreateRegionFromOutlineList(FBoard, *loop, aLayer); region && aKeepout)
                region->SetState_IsKeepout(true);
        } else {
            // Takes the loops no earlier branch accepted, such as one mixing lines and arcs. No
            // batch is opened around this call, unlike in the other branches.
            PlaceOutlineList(FBoard, *loop, aLayer, false, false, false, aWidth);
        }
        progress.Step();
    }
}
