#include <array>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "geometry/MathUtils.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/TrackCleanupChecks.h"
#include "pcb/detail/MarkedList.h"
#include "platform/host/HostProgress.h"

namespace {

constexpr double kVerticalSlope = 1000000.0;
// Shared ends are compared in single precision with this tolerance.
constexpr float kEndTolerance = 1.0F;

struct Point {
    TCoord x;
    TCoord y;
};

Point firstOf(const IPCB_Track& t) { return {t.GetState_X1(), t.GetState_Y1()}; }
Point secondOf(const IPCB_Track& t) { return {t.GetState_X2(), t.GetState_Y2()}; }

bool samePoint(const Point& a, const Point& b)
{
    return std::abs(static_cast<float>(a.x) - static_cast<float>(b.x)) <= kEndTolerance &&
           std::abs(static_cast<float>(a.y) - static_cast<float>(b.y)) <= kEndTolerance;
}

bool sameSlope(const IPCB_Track& a, const IPCB_Track& b)
{
    return std::abs(TrackSlope(a) - TrackSlope(b)) <= kGradientTolerance;
}

double distance(const Point& a, const Point& b) { return DistanceXY(a.x, a.y, b.x, b.y); }

// The layer's tracks in board order, with a spatial query per reference under one progress run and
// one batch: test(reference, candidate, marked) is offered every other track over the rectangle of
// each reference not marked yet, and may mark tracks; the marked ones are removed at the end.
template <class Test>
void scanTracks(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, Test&& test)
{
    if (!board)
        return;
    const TObjectSet tracksOnly{eTrackObject};
    const TV6_LayerSet layers{LayerToV6(layer)};
    TInterfaceList tracks;
    CollectBoardPrimitives(board, tracks, tracksOnly, layers);
    TInterfaceList deletions;
    pcb_detail::MarkedList marked(deletions);
    {
        const PcbBatch batch;
        HostProgressRun progress("Gradient Check", tracks.size());
        TInterfaceList candidates;
        for (const auto& item : tracks) {
            progress.Step();
            const auto a = std::dynamic_pointer_cast<IPCB_Track>(item);
            if (!a || marked.Contains(item))
                continue;
            const TCoordRect r = a->BoundingRectangle();
            CollectPrimitivesInArea(board, candidates, tracksOnly, layers, r.left, r.bottom, r.right, r.top);
            RemovePrimitiveFromList(item, candidates);
            for (const auto& candidate : candidates)
                if (const auto b = std::dynamic_pointer_cast<IPCB_Track>(candidate))
                    test(a, b, marked);
        }
    }
    if (!deletions.empty())
        RemovePrimitivesFromBoard(board, deletions);
}

}  // namespace

double TrackSlope(const IPCB_Track& track)
{
    const std::int64_t dx = std::int64_t{track.GetState_X2()} - track.GetState_X1();
    if (dx == 0)
        return kVerticalSlope;
    return static_cast<double>(std::int64_t{track.GetState_Y2()} - track.GetState_Y1()) / static_cast<double>(dx);
}

bool CollinearJoinKind(const IPCB_Track& a, const IPCB_Track& b, int& kind)
{
    if (!sameSlope(a, b))
        return false;
    const std::array<std::pair<Point, Point>, 4> pairs = {{
        {firstOf(a), firstOf(b)},
        {firstOf(a), secondOf(b)},
        {secondOf(a), firstOf(b)},
        {secondOf(a), secondOf(b)},
    }};
    for (int k = 0; k < 4; ++k)
        if (samePoint(pairs[k].first, pairs[k].second)) {
            kind = k;
            return true;
        }
    return false;
}

void ExtendTrackOverTrack(const std::shared_ptr<IPCB_Track>& a, const IPCB_Track& b, int /*kind*/)
{
    if (!a)
        return;
    // The shared end tells which end moves for a continuation; comparing all ends also keeps A whole
    // where B doubles back over it, and lets a B that holds A replace it.
    const Point a1 = firstOf(*a), a2 = secondOf(*a), b1 = firstOf(b), b2 = secondOf(b);
    const std::array<Point, 4> points = {a1, a2, b1, b2};
    std::size_t from = 0, to = 1;
    double longest = distance(a1, a2);
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (distance(points[i], points[j]) > longest) {
                longest = distance(points[i], points[j]);
                from = i;
                to = j;
            }
    Point first = points[from], second = points[to];
    if (from == 1) {
        std::swap(first, second);  // A's second end stays its second
    } else if (from == 2) {
        // B alone spans the run: it is taken in A's direction.
        const double dot = static_cast<double>(a2.x - a1.x) * (b2.x - b1.x) + static_cast<double>(a2.y - a1.y) * (b2.y - b1.y);
        if (dot < 0)
            std::swap(first, second);
    }
    BeginPrimitiveModify(a);
    a->SetState_X1(first.x);
    a->SetState_Y1(first.y);
    a->SetState_X2(second.x);
    a->SetState_Y2(second.y);
    EndPrimitiveModify(a);
}

void MergeCollinearTracks(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    // A track already merged is about to go: it joins nothing more.
    scanTracks(board, layer,
               [](const std::shared_ptr<IPCB_Track>& a, const std::shared_ptr<IPCB_Track>& b,
                  pcb_detail::MarkedList& marked) {
                   int kind = 0;
                   if (!marked.Contains(b) && CollinearJoinKind(*a, *b, kind)) {
                       ExtendTrackOverTrack(a, *b, kind);
                       marked.Add(b);
                   }
               });
}

double TrackLength(const IPCB_Track& track) { return distance(firstOf(track), secondOf(track)); }

bool ValueWithinSpan(double value, double a, double b, double tolerance)
{
    return value >= std::min(a, b) - tolerance && value <= std::max(a, b) + tolerance;
}

bool TracksOverlapCollinear(const IPCB_Track& a, const IPCB_Track& b)
{
    int kind = 0;
    return CollinearJoinKind(a, b, kind);
}

bool TrackLiesWithinTrack(const IPCB_Track& inner, const IPCB_Track& outer)
{
    const auto within = [&](const Point& p) {
        return ValueWithinSpan(p.x, outer.GetState_X1(), outer.GetState_X2(), kGradientTolerance) &&
               ValueWithinSpan(p.y, outer.GetState_Y1(), outer.GetState_Y2(), kGradientTolerance);
    };
    return within(firstOf(inner)) && within(secondOf(inner));
}

void DeleteContainedCollinearTracks(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    // A track that holds another holds its rectangle, so the query over the inner one finds it.
    scanTracks(board, layer,
               [](const std::shared_ptr<IPCB_Track>& inner, const std::shared_ptr<IPCB_Track>& outer,
                  pcb_detail::MarkedList& marked) {
                   if (!marked.Contains(inner) && TracksOverlapCollinear(*inner, *outer) &&
                       TrackLength(*inner) < TrackLength(*outer) && TrackLiesWithinTrack(*inner, *outer))
                       marked.Add(inner);
               });
}
