/*
 * Joins arcs of one circle on a board layer and deletes very small ones. Both merge scans run
 * through mergeArcs and differ only in the pair test they pass: the test widens arc A and returns
 * true when arc B has become redundant. Absorbed arcs are gathered in a list while the scan runs
 * and leave the board together afterwards. Small arcs are likewise collected first, then removed.
 */
#include "pcb/ArcCleanupChecks.h"

#include <cmath>
#include <functional>
#include <string>

#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/DuplicateChecks.h"
#include "pcb/detail/MarkedList.h"
#include "platform/host/HostProgress.h"

namespace {

constexpr TCoord kSameCircleTolerance = 100;
constexpr double kTouchTolerance = 0.2;

// Only exactly 360 is changed, so an arc ending at 360 compares equal to one starting at 0.
double normalised(double angle) { return angle == 360.0 ? 0.0 : angle; }

// The anticlockwise span from one normalised angle to another; equal angles make a full circle.
double span(double from, double to)
{
    // From 270 to 90 the difference is -180, which becomes a span of 180 across zero.
    const double d = to - from;
    return d > 0 ? d : d + 360.0;
}

bool touching(double a, double b) { return AnglesWithinTolerance(kTouchTolerance, a, b); }

template <class Change>
void modify(const std::shared_ptr<IPCB_Arc>& arc, Change&& change)
{
    BeginPrimitiveModify(arc);
    change(*arc);
    EndPrimitiveModify(arc);
}

// A true result from merge condemns B, so merge must already have put into A whatever B adds.
void mergeArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, rtl::TStringList& log,
               const std::string& caption,
               const std::function<bool(const std::shared_ptr<IPCB_Arc>&, const std::shared_ptr<IPCB_Arc>&)>& merge)
{
    if (!board)
        return;
    const TObjectSet arcsOnly{eArcObject};
    const TV6_LayerSet layers{LayerToV6(layer)};
    TInterfaceList arcs;
    CollectBoardPrimitives(board, arcs, arcsOnly, layers);
    TInterfaceList deletions;
    pcb_detail::MarkedList marked(deletions);
    {
        const PcbBatch batch;
        HostProgressRun progress(caption, arcs.size());
        TInterfaceList candidates;
        for (const auto& item : arcs) {
            progress.Step();
            const auto a = std::dynamic_pointer_cast<IPCB_Arc>(item);
            // An absorbed arc must not act as A, or it would take further arcs with it when it is
            // deleted.
            if (!a || marked.Contains(item))
                continue;
            // The rectangle is read once, so an A that grows below still meets only the candidates
            // found for its earlier extent.
            const TCoordRect r = a->BoundingRectangle();
            CollectPrimitivesInArea(board, candidates, arcsOnly, layers, r.left, r.bottom, r.right, r.top);
            // Left among the candidates, A would match its own start in MergeTouchingArc and be
            // marked for deletion.
            RemovePrimitiveFromList(item, candidates);
            for (const auto& candidate : candidates) {
                const auto b = std::dynamic_pointer_cast<IPCB_Arc>(candidate);
                if (b && !marked.Contains(candidate) && merge(a, b))
                    marked.Add(candidate);
            }
        }
    }
    if (deletions.empty())
        return;
    log.Add("Deleted " + std::to_string(deletions.size()) + " same orgin, same radius touching arcs");
    RemovePrimitivesFromBoard(board, deletions);
}

}  // namespace

bool MergeTouchingArc(const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b)
{
    if (!a || !b || !ValuesWithinTolerance(a->GetState_CenterX(), b->GetState_CenterX(), kSameCircleTolerance) ||
        !ValuesWithinTolerance(a->GetState_CenterY(), b->GetState_CenterY(), kSameCircleTolerance) ||
        !ValuesWithinTolerance(a->GetState_Radius(), b->GetState_Radius(), kSameCircleTolerance))
        return false;
    // The normalised angles serve comparison only; the setters below receive B's angles as stored,
    // so an end of 360 stays 360.
    const double sA = normalised(a->GetState_StartAngle());
    const double eA = normalised(a->GetState_EndAngle());
    const double sB = normalised(b->GetState_StartAngle());
    const double eB = normalised(b->GetState_EndAngle());
    // B runs on into A, or A runs on into B.
    if (touching(sA, eB)) {
        // With A from 90 to 180 and B from 0 to 90, A becomes 0 to 180.
        modify(a, [&](IPCB_Arc& arc) { arc.SetState_StartAngle(b->GetState_StartAngle()); });
        return true;
    }
    if (touching(eA, sB)) {
        modify(a, [&](IPCB_Arc& arc) { arc.SetState_EndAngle(b->GetState_EndAngle()); });
        return true;
    }
    // Both leave from one point (or reach one point): the longer span holds the shorter one.
    const bool sameStart = touching(sA, sB);
    if (!sameStart && !touching(eA, eB))
        return false;
    // With A from 10 to 50 and B from 10 to 90, the spans are 40 and 80, so A's end moves to 90. A
    // shorter B changes nothing but still counts as merged.
    if (span(sB, eB) > span(sA, eA))
        modify(a, [&](IPCB_Arc& arc) {
            if (sameStart)
                arc.SetState_EndAngle(b->GetState_EndAngle());
            else
                arc.SetState_StartAngle(b->GetState_StartAngle());
        });
    return true;
}

bool MergeSameOriginArc(const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b)
{
    if (!a || !b || a->GetState_CenterX() != b->GetState_CenterX() ||
        a->GetState_CenterY() != b->GetState_CenterY() || a->GetState_Radius() != b->GetState_Radius())
        return false;
    const double sA = normalised(a->GetState_StartAngle());
    const double eA = normalised(a->GetState_EndAngle());
    const double sB = normalised(b->GetState_StartAngle());
    const double eB = normalised(b->GetState_EndAngle());
    // Measured anticlockwise from A's start: where A ends, and where B starts and ends.
    const double aEnd = span(sA, eA);
    // For equal starts span would give 360; zero lets the next test refuse them.
    const double bStart = sA == sB ? 0.0 : span(sA, sB);
    const double bEnd = bStart + span(sB, eB);
    // A from 0 to 100 and B from 200 to 250 leave a gap (200 > 100), so both stay.
    if (bStart == 0.0 || bStart > aEnd || eA == eB)
        return false;
    // B reaches round to A's start, closing the circle: A 0 to 200 and B 150 to 30 give bEnd = 150
    // + 240 = 390.
    if (bEnd >= 360.0)
        modify(a, [](IPCB_Arc& arc) {
            arc.SetState_StartAngle(0.0);
            arc.SetState_EndAngle(360.0);
        });
    else if (bEnd > aEnd)
        modify(a, [&](IPCB_Arc& arc) { arc.SetState_EndAngle(b->GetState_EndAngle()); });
    // Also reached when B lies inside A, which then needs no change: A 350 to 100 and B 20 to 60
    // give bEnd 70 against aEnd 110.
    return true;
}

void MergeTouchingArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, rtl::TStringList& log)
{
    mergeArcs(board, layer, log, "Same Radius, Same Origin Arcs", MergeTouchingArc);
}

void MergeOverlappingArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, rtl::TStringList& log)
{
    mergeArcs(board, layer, log, "Overlapping Arcs", MergeSameOriginArc);
}

void FindSmallArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TCoord maxChord, TInterfaceList& result,
                   double maxSweep)
{
    if (!board)
        return;
    TInterfaceList arcs;
    CollectBoardPrimitives(board, arcs, TObjectSet{eArcObject}, TV6_LayerSet{LayerToV6(layer)});
    HostProgressRun progress("Deleting Small Arcs", arcs.size());
    for (const auto& item : arcs) {
        progress.Step();
        const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(item);
        // Both limits must hold: a full circle has a chord of zero, and only its difference of 360
        // can keep it out. The difference is not wrapped, so 350 to 10 counts as 340.
        if (arc && std::abs(arc->GetState_EndAngle() - arc->GetState_StartAngle()) < maxSweep &&
            RoundedDistance(arc->GetState_StartX(), arc->GetState_StartY(), arc->GetState_EndX(),
                            arc->GetState_EndY()) < maxChord)
            result.push_back(item);
    }
}

void DeleteSmallArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TCoord maxChord, rtl::TStringList& log,
                     double maxSweep)
{
    TInterfaceList small;
    FindSmallArcs(board, layer, maxChord, small, maxSweep);
    if (small.empty())
        return;
    log.Add("Deleted " + std::to_string(small.size()) + " small arcs");
    RemovePrimitivesFromBoard(board, small);
}
