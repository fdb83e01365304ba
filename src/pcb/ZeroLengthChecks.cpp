/*
 * Finds tracks and arcs that are practically points, on one layer or on the set of body layers,
 * and removes or selects them. The two OnLayer functions share one path: collect the layer's
 * tracks and arcs, filter them, then act on the board. The collecting functions append to the
 * caller's list and change neither the board nor the selection.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "geometry/MathUtils.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/TrackCleanupChecks.h"
#include "platform/host/HostProgress.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Math.h"

namespace {

// Arcs this small whose rounded angles are within a degree are points, whatever the tolerance.
constexpr TCoord kPointArcRadius = 10000;

// Each axis is tested by itself, so the accepted area is a square: with tolerance 10, points 10
// apart in both X and Y pass, though their distance is about 14.1.
bool withinAlongAxes(TCoord x1, TCoord y1, TCoord x2, TCoord y2, TCoord tolerance)
{
    // Widened before subtracting, so that the difference of far-apart coordinates cannot overflow
    // TCoord.
    return std::llabs(std::int64_t{x2} - x1) <= tolerance && std::llabs(std::int64_t{y2} - y1) <= tolerance;
}

bool isZeroLengthArc(const IPCB_Arc& arc, TCoord tolerance)
{
    const double start = arc.GetState_StartAngle();
    const double end = arc.GetState_EndAngle();
    // A full circle starts and ends at the same point, so without this exception the end-point
    // test would take every one for zero length.
    const bool fullCircle = start == 0.0 && end == 360.0;
    if (!fullCircle &&
        withinAlongAxes(arc.GetState_StartX(), arc.GetState_StartY(), arc.GetState_EndX(), arc.GetState_EndY(),
                        tolerance))
        return true;
    // Angles are rounded to whole degrees before comparing: 10.4 and 11.4 become 10 and 11 and
    // pass. A full circle gets here too, but its difference of 360 fails.
    return std::llabs(rtl::Round(end) - rtl::Round(start)) <= 1 && arc.GetState_Radius() <= kPointArcRadius;
}

bool isZeroLength(const std::shared_ptr<IPCB_Primitive>& primitive, TCoord tolerance)
{
    if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(primitive))
        return DistanceXY(track->GetState_X1(), track->GetState_Y1(), track->GetState_X2(), track->GetState_Y2()) <=
               tolerance;
    if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(primitive))
        return isZeroLengthArc(*arc, tolerance);
    // Other kinds never count as zero length, so a mixed list may be filtered.
    return false;
}

// The zero-length objects of the layer, removed with remove, else selected.
TInterfaceList handleZeroLengthObjects(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool remove,
                                       TCoord tolerance)
{
    TInterfaceList found;
    CollectZeroLengthObjects(board, layer, tolerance, found);
    if (found.empty())
        return found;
    if (remove) {
        RemovePrimitivesFromBoard(board, found);
    } else {
        // Adds to the current selection; nothing is deselected first.
        for (const auto& p : found)
            p->SetState_Selected(true);
    }
    return found;
}

}  // namespace

void FindZeroLengthObjects(const TInterfaceList& list, TInterfaceList& result, TCoord tolerance)
{
    HostProgressRun progress("Finding Zero Length Objects", list.size());
    for (const auto& item : list) {
        // Stepped before the test, so empty entries count towards the total of list.size() too.
        progress.Step();
        if (item && isZeroLength(item, tolerance))
            result.push_back(item);
    }
}

void CollectZeroLengthObjects(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TCoord tolerance,
                              TInterfaceList& result)
{
    if (!board)
        return;
    TInterfaceList items;
    // Layer 0 stands for the whole body layer set; any other layer is searched alone.
    CollectBoardPrimitives(board, items, TObjectSet{eTrackObject, eArcObject},
                           layer == 0 ? BodyLayerSet() : TV6_LayerSet{LayerToV6(layer)});
    FindZeroLengthObjects(items, result, tolerance);
}

// True only when remove is set and something was found. In select mode the result is false with or
// without finds, and only the message tells them apart.
bool CheckZeroLengthObjectsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool remove,
                                   TCoord tolerance)
{
    if (!board)
        return false;
    const TInterfaceList found = handleZeroLengthObjects(board, layer, remove, tolerance);
    if (found.empty())
        return false;
    if (remove)
        return true;
    MessageDlg("There are " + std::to_string(found.size()) + " zero length tracks or arcs on " +
                   GetLayerNameOfV7Layer(board, layer) + "\n\rUse Jump to Selection to locate them.",
               mtError, MsgButton(mbOK));
    return false;
}

// Counts what was found in either mode, without a message.
int CountZeroLengthObjectsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool remove,
                                  TCoord tolerance)
{
    if (!board)
        return 0;
    return static_cast<int>(handleZeroLengthObjects(board, layer, remove, tolerance).size());
}
