// The board data engine's footprint outlines: the outline an auto part is extruded from when it has
// neither bodies nor a STEP model, read from the component's own primitives into its own frame.
#include <cmath>
#include <memory>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "pcb/ComponentOutlines.h"
#include "pcb/OutlineClosure.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/PcbShapes.h"

namespace {

// Ends of a component outline closer than this (0.1 mil) are joined into shapes.
constexpr double kComponentOutlineTolerance = 1000;

bool IsOnBottom(const std::shared_ptr<IPCB_Component>& Comp)
{
    return Comp->GetState_V7Layer() == BottomLayerValue();
}

// The overlay follows the component's own side, so a bottom part is never measured against the top
// overlay.
TV7_Layer OverlayOfSide(const std::shared_ptr<IPCB_Component>& Comp)
{
    return LayerFromV6(IsOnBottom(Comp) ? eV6_BottomOverlay : eV6_TopOverlay);
}

}  // namespace

void TCommonPcb3DFormAdV8::GetOutlineFromAltiumComponent(const std::shared_ptr<IPCB_Component>& Comp, TV7_Layer Layer,
                                                         TBoardOutlineObjectList& List)
{
    if (!Comp)
        return;
    TInterfaceList primitives;
    // The collection filters by V6 layer number, while the loop compares the full V7 layer again,
    // so a primitive counts only when both agree.
    CollectComponentPrimitives(Comp, primitives, TObjectSet{eArcObject, eTrackObject, eFillObject, eRegionObject},
                               TV6_LayerSet{LayerToV6(Layer)});
    const bool bottom = IsOnBottom(Comp);
    for (const auto& primitive : primitives) {
        if (!primitive || primitive->GetState_V7Layer() != Layer)
            continue;
        if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(primitive)) {
            const int index = ArcToOutline(arc, List);
            // The index is tested first because GetRecord may only be asked for a record that
            // exists. The mark has to be set before TransformFromBottom runs over the list below.
            if (bottom && index >= 0)
                List.GetRecord(index)->FIsCw = true;
        } else if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(primitive)) {
            TrackToOutline(track, List);
        } else if (const auto fill = std::dynamic_pointer_cast<IPCB_Fill>(primitive)) {
            FillToOutline(fill, true, List);
        } else if (const auto region = std::dynamic_pointer_cast<IPCB_Region>(primitive)) {
            RegionToOutline(region, List);
        }
    }
    // The moves below apply to the whole List, not just to what this call appended. Elements
    // already in the component's frame would be moved a second time, so callers should pass an
    // empty list.
    const double x = static_cast<double>(Comp->GetState_XLocation());
    const double y = static_cast<double>(Comp->GetState_YLocation());
    const double rotation = Comp->GetState_Rotation();
    if (bottom) {
        List.TransformFromBottom(rotation, x, y);
    } else {
        // The turn comes first because its centre is still in board coordinates. With the
        // component at (1000, 2000) turned 90 degrees, a point at (1000, 2500) goes to (1500,
        // 2000) and then to (500, 0).
        List.RotateAroundPoint(-rotation, x, y);
        List.AddOffsetToList(-x, -y);
    }
}

void TCommonPcb3DFormAdV8::GetPartOutlineFromAltiumComponent(const std::shared_ptr<IPCB_Component>& Comp,
                                                             TBoardOutlineObjectList& List)
{
    if (!Comp)
        return;
    const auto board = FBoard ? FBoard : Comp->Board();
    // Closure is tested before anything is gathered, so an open outline leaves no elements behind
    // in List and the next source starts from the same list.
    if (FDoCompOutlines && ComponentOutlineClosedOnLayer(board, Comp, FCompOutLineLayer)) {
        GetOutlineFromAltiumComponent(Comp, FCompOutLineLayer, List);
        return;
    }
    const TV7_Layer overlay = OverlayOfSide(Comp);
    if (ComponentOutlineClosedOnLayer(board, Comp, overlay)) {
        GetOutlineFromAltiumComponent(Comp, overlay, List);
        return;
    }
    GetComponentExtentRectangle(Comp, List);
}

void TCommonPcb3DFormAdV8::AddAltiumComponentOutlineToPlaceList(int aIndex)
{
    const auto entry = FPartPlacementList->GetPartObject(aIndex);
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    if (!entry->fComp)
        return;
    GetPartOutlineFromAltiumComponent(entry->fComp, outline);
    // Leaving here, before FOutlineList is touched, lets an entry whose outline does not close
    // keep the list it had, or none.
    if (!outline.MakeIdfShapes(kComponentOutlineTolerance))
        return;
    // An existing list is extended, not replaced, so calling this twice for one entry adds the
    // outline twice.
    if (!entry->FOutlineList)
        entry->FOutlineList = std::make_shared<TBoardOutlineObjectList>();
    entry->FOutlineList->AddFromList(outline);
    entry->FOutlineList->fColour = GetAutoPartColourFromDes(entry->Des());
}

void TCommonPcb3DFormAdV8::GetBoundingRectangleFromComponentExt(const std::shared_ptr<IPCB_Component>& Comp,
                                                                TBoardOutlineObjectList& List)
{
    if (!Comp)
        return;
    int xl = 0, yl = 0, xh = 0, yh = 0;
    GetComponentExtents(Comp, xl, yl, xh, yh);
    // Each line starts where the one before ends, which makes a closed loop. Extents (100, 200) to
    // (300, 500) with the component at (200, 300) end as (-100, -100) to (100, 200).
    List.AddLine(xl, yl, xh, yl);
    List.AddLine(xh, yl, xh, yh);
    List.AddLine(xh, yh, xl, yh);
    List.AddLine(xl, yh, xl, yl);
    List.AddOffsetToList(-static_cast<double>(Comp->GetState_XLocation()),
                         -static_cast<double>(Comp->GetState_YLocation()));
}

void TCommonPcb3DFormAdV8::RotatePoint(double xi, double yi, double xo, double yo, double angleinradians, double& x,
                                       double& y)
{
    const double c = std::cos(angleinradians);
    const double s = std::sin(angleinradians);
    // The coordinates come in by value, so x and y may be the same variables as xi and yi. Turning
    // (3, 1) about (1, 1) by a quarter turn gives (0, 2), and RotatePointWithOffset makes that (1,
    // 3).
    x = c * (xi - xo) - s * (yi - yo);
    y = s * (xi - xo) + c * (yi - yo);
}

void TCommonPcb3DFormAdV8::RotatePointWithOffset(double xi, double yi, double xo, double yo, double angleinradians,
                                                 double& x, double& y)
{
    RotatePoint(xi, yi, xo, yo, angleinradians, x, y);
    x += xo;
    y += yo;
}

double TCommonPcb3DFormAdV8::MidPoint(double V1, double V2)
{
    const double low = std::fmin(V1, V2);
    // Half the distance is added to the lower value, so the order of the arguments does not
    // matter: -4 and 2 give -4 + 3 = -1.
    return low + std::fabs(V1 - V2) / 2;
}
