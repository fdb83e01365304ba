// Keepouts of the top and bottom signal layers read into closed shapes, and keepout shapes of the
// model written back as keepout regions.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "pcb/ShapePlacers.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/PcbPrimitives.h"

namespace {

constexpr double kKeepoutShapeTolerance = 1000;  // 0.1 mil
constexpr double kKeepoutBodyHeight = 10000;     // 1 mil
constexpr TCoord kOpenKeepoutWidth = 50000;      // 5 mil

bool isGapErrorList(const TBoardOutlineObjectList& list)
{
    return list.fListName == TBoardOutlineObjectList::GapErrorListName;
}

}  // namespace

bool TCommonPcb3DFormAdV8::KeepoutsToObjectLists(bool aTop, TOutlineLists& Lists)
{
    if (!FBoard)
        return false;
    TBoardOutlineObjectList primitives;
    primitives.SetOwnsObjects(true);
    GetShapeDataFromPcb(primitives, aTop ? TopLayerValue() : BottomLayerValue(), true, false);
    return primitives.CreateShapesWithErrorList(kKeepoutShapeTolerance, Lists);
}

bool TCommonPcb3DFormAdV8::KeepoutsToList(bool aTop, TBoardOutlineObjectList& List)
{
    TOutlineLists found;
    KeepoutsToObjectLists(aTop, found);
    // A keepout line that does not close must not cost the side its closed keepouts.
    TOutlineLists shapes;
    for (const auto& shape : found)
        if (!isGapErrorList(*shape) && shape->Count() > 0)
            shapes.Add(shape);
    if (shapes.Count() == 0)
        return false;
    List.MoveObjectsFromLists(shapes);
    List.fListName = aTop ? "TopKeepouts" : "BottomKeepouts";
    List.fTop = aTop;
    List.fOffSet = aTop ? 0.0 : fBoardThicknessInPcbUnits;
    List.fBodyHeight = kKeepoutBodyHeight;
    List.fColour = fKeepoutColour;
    List.fAttributeName = "KeepOutAttribute";
    List.fParameterValue = "Keepout";
    return true;
}

void TCommonPcb3DFormAdV8::UpdateKeepouts(TBoardOutlineObjectList& List, TV7_Layer Layer)
{
    if (!FBoard)
        return;
    List.AddOffsetToList(FBoard->GetState_XOrigin(), FBoard->GetState_YOrigin());
    TOutlineLists shapes;
    if (!List.CreateShapesWithErrorList(kKeepoutShapeTolerance, shapes)) {
        PlaceTracksAndArcsFromList(List, kOpenKeepoutWidth, Layer, true);
        return;
    }
    for (const auto& shape : shapes) {
        // Elements that did not close are kept as keepout tracks rather than lost.
        if (isGapErrorList(*shape)) {
            PlaceTracksAndArcsFromList(*shape, kOpenKeepoutWidth, Layer, true);
            continue;
        }
        shape->StrokeArcs(kKeepoutShapeTolerance);
        if (const auto region = CreateRegionFromOutlineList(FBoard, *shape, Layer))
            region->SetState_IsKeepout(true);
    }
}
