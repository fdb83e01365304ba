/*
 * Finds track and arc ends on one layer that meet nothing, and closes the gaps on request.
 * FixOutlineGaps runs the closing passes first and then hands over to FindOutlineGaps, which
 * checks each track and arc through CheckPrimitiveEnds and logs the totals. CheckPrimitiveEnds can
 * also repair a single primitive, using the neighbours that FindEndConnections gathered for it.
 * Closing works on pairs: P is the primitive being visited and Q a neighbour, and a track Q is
 * moved to P rather than the other way round.
 */
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/GapClosing.h"
#include "platform/host/HostProgress.h"

namespace {

// A tolerance this small cannot close anything, so an open end is repaired with this one.
constexpr TCoord kSmallestRepairTolerance = 1;
constexpr TCoord kRepairTolerance = 200;

TObjectSet tracksAndArcs() { return TObjectSet{eTrackObject, eArcObject}; }

bool isTrackOrArc(const std::shared_ptr<IPCB_Primitive>& primitive)
{
    const TObjectId kind = primitive->GetState_ObjectID();
    return kind == eTrackObject || kind == eArcObject;
}

bool inDimension(const std::shared_ptr<IPCB_Primitive>& primitive) { return primitive->Dimension() != nullptr; }

// Whether the layer can be asked for at all.
bool usable(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    // The searches take V6 layer sets, so a layer without a V6 counterpart is refused before any
    // of them runs.
    return board && LayerToV6(layer) != eV6_NoLayer;
}

// The primitives of the set on the layer over P's bounding rectangle, P and dimension members left out.
void neighboursOf(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& p,
                  const TObjectSet& objects, TV7_Layer layer, TInterfaceList& candidates)
{
    // Callers test each candidate again for P itself and for dimension members.
    const TCoordRect r = p->BoundingRectangle();
    CollectPrimitivesInArea(board, candidates, objects, TV6_LayerSet{LayerToV6(layer)}, r.left, r.bottom, r.right,
                            r.top);
}

bool isNeighbour(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q)
{
    // The kind test matters because other primitives report both ends at the origin and could
    // match there by accident. P must not be null here; Q may be.
    return q && q != p && !inDimension(q) && isTrackOrArc(p) && isTrackOrArc(q);
}

// Measured per axis: with a tolerance of 10, a track spanning 8 by 10 is short and one spanning 11
// by 0 is not. Arcs are never short.
bool isShortTrack(const std::shared_ptr<IPCB_Primitive>& primitive, TCoord tolerance)
{
    const auto track = std::dynamic_pointer_cast<IPCB_Track>(primitive);
    // Widened before subtracting, so that coordinates far apart on opposite sides of zero cannot
    // overflow.
    return track && std::llabs(std::int64_t{track->GetState_X2()} - track->GetState_X1()) <= tolerance &&
           std::llabs(std::int64_t{track->GetState_Y2()} - track->GetState_Y1()) <= tolerance;
}

// Closes P's end onto Q as the end-pair code names it: a track Q snaps, an arc Q is joined to an arc P.
void closeGapToPrimitive(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                         TEndPairCode code, TCoord tolerance, TInterfaceList& arcErrors)
{
    if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(q)) {
        SnapTrackEndToPrimitive(p, track, code);
        return;
    }
    // With a track P and an arc Q the first cast gives null and nothing is changed. For two arcs
    // only P's end is passed on; CloseArcToArcGap works out which end of B to move.
    const auto a = std::dynamic_pointer_cast<IPCB_Arc>(p);
    const auto b = std::dynamic_pointer_cast<IPCB_Arc>(q);
    if (a && b)
        CloseArcToArcGap(a, b, tolerance, code == epStartStart || code == epStartEnd, arcErrors);
}

// One progress run over the whole list; every primitive of the kind has the step done on it.
template <class Step>
void passOver(const TInterfaceList& items, TObjectId kind, const std::string& caption, Step&& step)
{
    HostProgressRun progress(caption, items.size());
    for (const auto& item : items) {
        // Stepped for skipped items too, since the run was sized for the whole list.
        progress.Step();
        if (item && item->GetState_ObjectID() == kind)
            step(item);
    }
}

}  // namespace

bool LayerHasFreeObjects(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    if (!usable(board, layer))
        return false;
    const TObjectSet placed{eArcObject,          ePadObject,           eViaObject,        eTrackObject,
                            eTextObject,         eFillObject,          eConnectionObject, eNetObject,
                            eComponentObject,    ePolyObject,          eRegionObject,     eComponentBodyObject,
                            eDimensionObject,    eCoordinateObject,    eFromToObject,     eDifferentialPairObject,
                            eEmbeddedObject,     eEmbeddedBoardObject, eSplitPlaneObject};
    TInterfaceList found;
    CollectFreeBoardPrimitives(board, found, placed, TV6_LayerSet{LayerToV6(layer)});
    return !found.empty();
}

void CloseGapsAroundPrimitive(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& p,
                              const TObjectSet& objects, TCoord tolerance, TV7_Layer layer)
{
    // Full circles have no ends to close. This check may itself set the angles of a nearly full
    // arc.
    if (!usable(board, layer) || !p || inDimension(p) || IsFullCircleArc(p))
        return;
    TInterfaceList candidates;
    neighboursOf(board, p, objects, layer, candidates);
    // Every neighbour is tried, not just the first that fits, and P's ends are read anew each time
    // because joining two arcs can move P as well.
    for (const auto& q : candidates)
        if (isNeighbour(p, q))
            CloseGapBetweenPrimitives(p, q, tolerance);
}

TEndConnections FindEndConnections(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& p,
                                   const TObjectSet& objects, TV7_Layer layer, TCoord tolerance,
                                   TInterfaceList& candidates)
{
    TEndConnections flags;
    // All flags stay false here, which reads as both ends open, so CheckPrimitiveEnds makes the
    // same test before it calls.
    if (!usable(board, layer) || !p)
        return flags;
    // All four flags are set so that neither end counts as open; the candidate list is then left
    // as it was passed in.
    if (inDimension(p) || IsFullCircleArc(p))
        return TEndConnections{true, true, true, true};
    neighboursOf(board, p, objects, layer, candidates);
    for (const auto& q : candidates)
        if (isNeighbour(p, q))
            FindTouchingEnds(p, q, tolerance, flags);
    return flags;
}

// Joins one end of P to the first candidate in list order that has an end within tolerance, then
// stops. If none has, nothing changes and nothing is reported.
void RepairOpenEnd(const std::shared_ptr<IPCB_Primitive>& p, bool atStart, const TInterfaceList& candidates,
                   TCoord tolerance, TInterfaceList& arcErrors)
{
    if (!p || inDimension(p) || IsFullCircleArc(p))
        return;
    for (const auto& q : candidates) {
        // A track this short can have both its ends within reach of the same end of P, so it is
        // passed over.
        if (!q || q == p || inDimension(q) || isShortTrack(q, tolerance))
            continue;
        // Fresh for each candidate, or a match with an earlier one would be taken for a match with
        // this one.
        TEndConnections flags;
        FindTouchingEnds(p, q, tolerance, flags);
        TEndPairCode code = epNone;
        if (atStart)
            code = flags.StartStart ? epStartStart : flags.StartEnd ? epStartEnd : epNone;
        else
            code = flags.EndStart ? epEndStart : flags.EndEnd ? epEndEnd : epNone;
        if (code != epNone) {
            closeGapToPrimitive(p, q, code, tolerance, arcErrors);
            return;
        }
    }
}

// True means an open end was found, even if the repair then closed it. P goes into the open list
// once, however many of its ends are open.
bool CheckPrimitiveEnds(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& p,
                        TV7_Layer layer, bool fix, TCoord tolerance, TInterfaceList& open, TInterfaceList& arcErrors)
{
    if (!usable(board, layer) || !p)
        return false;
    TInterfaceList candidates;
    const TEndConnections flags = FindEndConnections(board, p, tracksAndArcs(), layer, tolerance, candidates);
    if (!flags.StartOpen() && !flags.EndOpen())
        return false;
    open.push_back(p);
    if (fix) {
        // A tolerance of 1 becomes 200, while 2 is used as given. The candidates are still those
        // gathered before the repair.
        const TCoord repair = tolerance <= kSmallestRepairTolerance ? kRepairTolerance : tolerance;
        // Each open end is repaired itself (not the end across from it, which is already joined).
        if (flags.StartOpen())
            RepairOpenEnd(p, true, candidates, repair, arcErrors);
        if (flags.EndOpen())
            RepairOpenEnd(p, false, candidates, repair, arcErrors);
    }
    return true;
}

bool FindOutlineGaps(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& gaps,
                     rtl::TStringList& log)
{
    if (!usable(board, layer))
        return false;
    TInterfaceList items;
    CollectBoardPrimitives(board, items, tracksAndArcs(), TV6_LayerSet{LayerToV6(layer)});
    TInterfaceList trackGaps;
    TInterfaceList arcGaps;
    // Stays empty, because arc errors are only written when fixing and both passes below run with
    // fix off.
    TInterfaceList unused;
    passOver(items, eTrackObject, "Checking Tracks", [&](const std::shared_ptr<IPCB_Primitive>& p) {
        CheckPrimitiveEnds(board, p, layer, false, kGapReportTolerance, trackGaps, unused);
    });
    passOver(items, eArcObject, "Checking Arcs", [&](const std::shared_ptr<IPCB_Primitive>& p) {
        CheckPrimitiveEnds(board, p, layer, false, kGapReportTolerance, arcGaps, unused);
    });
    // These count primitives, not places: two tracks facing each other across one gap are both
    // listed, giving "Found 2 Track Gaps".
    if (!trackGaps.empty())
        log.Add("Found " + std::to_string(trackGaps.size()) + " Track Gaps");
    if (!arcGaps.empty())
        log.Add("Found " + std::to_string(arcGaps.size()) + " Arc Gaps");
    // Appended after whatever the caller's list already holds, tracks before arcs. The result
    // depends on this run alone.
    gaps.insert(gaps.end(), trackGaps.begin(), trackGaps.end());
    gaps.insert(gaps.end(), arcGaps.begin(), arcGaps.end());
    return !trackGaps.empty() || !arcGaps.empty();
}

bool FixOutlineGaps(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool fix, TInterfaceList& gaps,
                    rtl::TStringList& log, TCoord tolerance)
{
    if (!usable(board, layer))
        return false;
    if (fix) {
        // Lives to the end of this block, so it spans all three passes and is gone before the
        // final check.
        const PcbBatch batch;
        TInterfaceList items;
        CollectBoardPrimitives(board, items, tracksAndArcs(), TV6_LayerSet{LayerToV6(layer)});
        const std::string ends = " ends to fix gaps, Tolerance : " + std::to_string(tolerance);
        const auto closeWith = [&](TObjectId candidates) {
            // The kind is captured by value because the outer lambda's parameter no longer exists
            // when the inner one runs. The rest are locals that outlive the passes, so references
            // do.
            return [&, candidates](const std::shared_ptr<IPCB_Primitive>& p) {
                CloseGapsAroundPrimitive(board, p, TObjectSet{candidates}, tolerance, layer);
            };
        };
        // Track ends move onto tracks and onto arcs first; arcs change only in the last pass.
        passOver(items, eTrackObject, "Checking Track to Track" + ends, closeWith(eTrackObject));
        // P is the arc and Q the track, so it is the track's end that moves; the arc's end stays
        // where it is.
        passOver(items, eArcObject, "Checking Arc to Track" + ends, closeWith(eTrackObject));
        passOver(items, eArcObject, "Checking Arc to Arc" + ends, closeWith(eArcObject));
    }
    // Judged by kGapReportTolerance, not by the closing tolerance, so true after a fix means that
    // open ends remain.
    return FindOutlineGaps(board, layer, gaps, log);
}
