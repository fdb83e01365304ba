/*
 * Turns the split regions of a plane layer, and the clearance or thermal relief of a pad or via on
 * it, into closed outline lists. The regions are collected once per call and become either a list
 * each or loops of one shared list. Pads and vias go through one template, which reads position,
 * hole and connection style from the host object and adds a clearance circle, relief gaps or
 * nothing. Relief gaps start as one ring sector that is copied and turned about the centre.
 * Results are appended to the caller's lists.
 */
#include <cmath>
#include <numbers>

#include "pcb/BoardIterators.h"
#include "pcb/PadsViasPlanes.h"
#include "pcb/PrimitiveReaders.h"
#include "pcb/detail/RegionAppend.h"

namespace {

constexpr double kShapeTolerance = 1000;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The split-plane regions of the layer. Each split plane finds every polygon region of its layer, so
// the first plane that finds any gives them all.
TInterfaceList splitPlaneRegions(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer)
{
    TInterfaceList planes;
    CollectBoardPrimitives(board, planes, TObjectSet{eSplitPlaneObject}, TV6_LayerSet{layer});
    for (const auto& item : planes) {
        TInterfaceList regions;
        CollectSplitPlaneRegions(board, std::dynamic_pointer_cast<IPCB_SplitPlane>(item), regions);
        if (!regions.empty())
            return regions;
    }
    // Reached when no split plane yields a region; both callers then loop over nothing and leave
    // their lists alone.
    return {};
}

template <class Object>
void planeConnectionToOutline(const Object& object, TV6_Layer layer, TOutlineLists& lists)
{
    if (!object)
        return;
    const TCoord x = object->GetState_XLocation();
    const TCoord y = object->GetState_YLocation();
    const TCoord hole = object->GetState_HoleSize();
    // The style is asked for this layer only; a style outside the three cases adds nothing.
    switch (object->PlaneConnectionStyleForLayer(LayerFromV6(layer))) {
    case ePlaneNoConnect: {
        const auto clearance = NewOwningList();
        clearance->AddCircle(x, y, hole / 2.0 + object->GetState_PowerPlaneClearance());
        lists.Add(clearance);
        break;
    }
    case ePlaneReliefConnect:
        ThermalReliefToOutlines(x, y, hole, object->GetState_PowerPlaneReliefExpansion(), object->GetState_ReliefAirGap(),
                                object->GetState_ReliefConductorWidth(), object->GetState_ReliefEntries(), lists);
        break;
    case ePlaneDirectConnect:
        break;
    }
}

// The air gap between two spokes about (x, y), `span` degrees from spoke centre to spoke centre,
// between the inner and the outer radius; each arc stops at the spoke's edge, so each has its own
// half-angle for the same half-width.
TBoardOutlineObjectListPtr ringSector(double x, double y, double inner, double outer, double halfWidth, double span)
{
    // With inner 250000, outer 350000, half-width 50000 and span 90, ai is about 11.54 and ao
    // about 8.21 degrees: the inner arc runs from 11.54 to 78.46, the outer from 8.21 to 81.79.
    // Both ends of a side then lie 50000 from the spoke's axis, so the spoke keeps one width.
    const double ai = ArcSinDegrees(inner, halfWidth);
    const double ao = ArcSinDegrees(outer, halfWidth);
    const auto point = [&](double radius, double degrees) {
        const double a = degrees / kDegreesPerRadian;
        return std::pair{x + radius * std::cos(a), y + radius * std::sin(a)};
    };
    const auto [ix1, iy1] = point(inner, ai);
    const auto [ix2, iy2] = point(inner, span - ai);
    const auto [ox1, oy1] = point(outer, ao);
    const auto [ox2, oy2] = point(outer, span - ao);
    auto sector = NewOwningList();
    sector->AddArc(ix1, iy1, ix2, iy2, x, y, inner, ai, span - ai);
    sector->AddArc(ox1, oy1, ox2, oy2, x, y, outer, ao, span - ao);
    sector->AddLine(ix1, iy1, ox1, oy1);
    sector->AddLine(ix2, iy2, ox2, oy2);
    sector->MakeShape(kShapeTolerance);
    return sector;
}

}  // namespace

void SplitPlanesToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer, TOutlineLists& lists)
{
    for (const auto& item : splitPlaneRegions(board, layer)) {
        const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
        if (!region)
            continue;
        const auto list = NewOwningList();
        RegionToOutline(region, *list);
        // A region that gives no elements is skipped, so no empty list reaches the caller.
        if (list->Count() == 0)
            continue;
        list->MakeShapeExt(kShapeTolerance);
        lists.Add(list);
    }
}

void SplitPlanesToOutlineList(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer,
                              TBoardOutlineObjectList& list)
{
    for (const auto& item : splitPlaneRegions(board, layer))
        if (const auto region = std::dynamic_pointer_cast<IPCB_Region>(item))
            pcb_detail::AppendRegionToOutline(region, list);
}

void PadPlaneConnectionToOutline(const std::shared_ptr<IPCB_Pad>& pad, TV6_Layer layer, TOutlineLists& lists)
{
    planeConnectionToOutline(pad, layer, lists);
}

void ViaPlaneConnectionToOutline(const std::shared_ptr<IPCB_Via>& via, TV6_Layer layer, TOutlineLists& lists)
{
    planeConnectionToOutline(via, layer, lists);
}

void ThermalReliefToOutlines(int x, int y, int holeSize, int reliefExpansion, int airGap, int conductorWidth,
                             int entries, TOutlineLists& lists)
{
    if (entries != 2 && entries != 4)
        return;
    const double inner = holeSize / 2.0 + reliefExpansion;
    const double outer = inner + airGap;
    const double span = entries == 2 ? 180 : 90;
    // The sector is built between 0 and span, so its centre is at 90 degrees with 2 entries but at
    // 45 with 4. The 45 degree turn has to precede the copies, which inherit it.
    const auto first = ringSector(x, y, inner, outer, conductorWidth / 2.0, span);
    if (entries == 4)
        first->RotateAroundPoint(45, x, y);
    lists.Add(first);
    for (int turn = 1; turn < entries; ++turn) {
        // The index is needed because lists may already hold other shapes.
        const int index = TBoardOutlineObjectList::AddListToObjectList(*first, lists);
        lists.Get(index)->RotateAroundPoint(turn * 360.0 / entries, x, y);
    }
}

// Testing a first keeps a zero radius with zero width from giving NaN. Otherwise a must not exceed
// r, the limit of arcsin.
double ArcSinDegrees(double r, double a) { return a == 0 ? 0 : std::asin(a / r) * kDegreesPerRadian; }
