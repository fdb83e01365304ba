/*
 * Draws an outline list on a board layer as tracks and arcs, and answers questions about layers:
 * the common bounding box of their primitives, the hatch style of the first polygon, and whether a
 * layer is a signal layer. Layers come in as V6 values and are converted to V7 once for the
 * placing calls. No state is kept here between calls, so they need no set order.
 */
#include <memory>

#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/detail/PlacerSupport.h"
#include "platform/host/HostProgress.h"

using pcb_detail::Coord;

namespace {

constexpr TCoord kPlacedWidth = 10000;        // 1 mil
constexpr double kReverseTolerance = 100;

TObjectSet EveryObjectKind() { return TObjectSet::Range(eArcObject, eBoardOutlineObject); }

void WidenExtents(const TCoordRect& r, TCoord& minX, TCoord& minY, TCoord& maxX, TCoord& maxY)
{
    if (r.left < 0 && r.bottom < 0)
        return;
    // kExtentsStartMin stands for "no box yet", so the first box sets the minimum whatever its
    // value.
    if (minX == kExtentsStartMin || r.left < minX)
        minX = r.left;
    if (minY == kExtentsStartMin || r.bottom < minY)
        minY = r.bottom;
    // Zero plays the same part for the maxima: right edges of 300 and then 200 take maxX from 0 to
    // 300 and leave it there.
    if (maxX == 0 || r.right > maxX)
        maxX = r.right;
    if (maxY == 0 || r.top > maxY)
        maxY = r.top;
}

}  // namespace

void PlaceTracksAndArcsOnLayer(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list,
                               TV6_Layer layer)
{
    const TV7_Layer v7 = LayerFromV6(layer);
    HostProgressRun progress(kPlacingTracksAndArcsCaption + GetLayerNameOfLayer(board, layer),
                             static_cast<std::size_t>(list.Count()));
    for (const auto& element : list) {
        TOutlineObject& e = *element;
        switch (e.FElement) {
        case etLine:
            CreateBoardTrack(board, Coord(e.FX1), Coord(e.FY1), Coord(e.FX2), Coord(e.FY2), kPlacedWidth, v7, nullptr);
            break;
        case etArc:
            // The host's arcs run anticlockwise. The element is turned round in the caller's list
            // itself, not in a copy, so the list is changed afterwards.
            if (e.FIsCw)
                e.ReversePointsWithTolerance(kReverseTolerance);
            CreateBoardArc(board, Coord(e.FXC), Coord(e.FYC), Coord(e.FRad), kPlacedWidth, e.FStartAngle, e.FEndAngle,
                           v7, nullptr);
            break;
        case etCircle:
            CreateBoardArc(board, Coord(e.FXC), Coord(e.FYC), Coord(e.FRad), kPlacedWidth, 0, 360, v7, nullptr);
            break;
        default:
            break;
        }
        // Kinds that place nothing are stepped too, as the run counts every element.
        progress.Step();
    }
}

void GetPrimitiveExtents(const std::shared_ptr<IPCB_Board>& board, const TV6_LayerSet& layers, TCoord& minX,
                         TCoord& minY, TCoord& maxX, TCoord& maxY)
{
    // These values remain when no box is taken, which lets a caller recognise an empty result.
    minX = minY = kExtentsStartMin;
    maxX = maxY = 0;
    TInterfaceList primitives;
    // One selected primitive on any of the layers limits the measuring to selected primitives on
    // all of them; with no selection everything on the layers counts.
    if (BoardHasSelectedPrimitives(board, EveryObjectKind(), layers)) {
        for (int v6 = eV6_TopLayer; v6 <= eV6_ViaHoleLayer; ++v6)
            if (layers.Contains(static_cast<TV6_Layer>(v6)))
                CollectSelectedPrimitives(board, primitives, EveryObjectKind(),
                                          TV6_LayerSet{static_cast<TV6_Layer>(v6)});
    } else {
        CollectBoardPrimitives(board, primitives, EveryObjectKind(), layers);
    }
    for (const auto& primitive : primitives)
        if (primitive && primitive->GetState_ObjectID() != eComponentObject)
            WidenExtents(primitive->BoundingRectangle(), minX, minY, maxX, maxY);
}

bool FirstPolygonHasStyle(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer, bool solid)
{
    TInterfaceList polygons;
    CollectBoardPrimitives(board, polygons, TObjectSet{ePolyObject}, TV6_LayerSet{layer});
    // Only the first polygon collected is looked at. A layer without polygons gives false
    // whichever style is asked for.
    const auto polygon = polygons.empty() ? nullptr : std::dynamic_pointer_cast<IPCB_Polygon>(polygons.front());
    if (!polygon)
        return false;
    const TPolyHatchStyle style = polygon->GetState_PolyHatchStyle();
    if (solid)
        return style == ePolySolid;
    // A style outside these four is neither solid nor hatched here, so false for one question does
    // not imply true for the other.
    return style == ePolyHatch90 || style == ePolyHatch45 || style == ePolyVHatch || style == ePolyHHatch;
}

// Relies on the V6 signal layers being numbered in one run from top to bottom.
bool IsSignalV6Layer(TV6_Layer layer) { return layer >= eV6_TopLayer && layer <= eV6_BottomLayer; }

