#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/sldworks/sim/SimSketch.h"

namespace sim {

namespace {

class UnionFind {
public:
    explicit UnionFind(std::size_t size) : parent_(size) { std::iota(parent_.begin(), parent_.end(), 0); }
    std::size_t Find(std::size_t i)
    {
        while (parent_[i] != i) {
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }
    void Join(std::size_t a, std::size_t b) { parent_[Find(a)] = Find(b); }

private:
    std::vector<std::size_t> parent_;
};

bool near(const SwPoint& a, const SwPoint& b)
{
    return std::abs(a.X - b.X) <= kSwPointTolerance && std::abs(a.Y - b.Y) <= kSwPointTolerance;
}

// Endpoints within the tolerance of each other become one vertex: each endpoint is joined to the
// endpoints near it in its grid cell and the cells around it, found in one table sorted by cell.
std::vector<std::size_t> mergeEndpoints(const std::vector<SwPoint>& points)
{
    UnionFind vertices(points.size());
    struct Filed {
        long long x = 0;
        long long y = 0;
        std::size_t end = 0;
    };
    const auto cellOrder = [](const Filed& a, const Filed& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    const double cellSize = 2 * kSwPointTolerance;
    std::vector<Filed> grid(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        grid[i] = {static_cast<long long>(std::floor(points[i].X / cellSize)),
                   static_cast<long long>(std::floor(points[i].Y / cellSize)), i};
    }
    std::sort(grid.begin(), grid.end(), cellOrder);
    // The runs of one cell each, and a table from a cell to its run (open addressing, at most half full).
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t first = 0; first < grid.size();) {
        std::size_t last = first + 1;
        while (last < grid.size() && !cellOrder(grid[first], grid[last]))
            ++last;
        runs.emplace_back(first, last);
        first = last;
    }
    std::size_t slots = 16;
    while (slots < 2 * runs.size())
        slots *= 2;
    constexpr std::size_t kFree = static_cast<std::size_t>(-1);
    std::vector<std::size_t> table(slots, kFree);
    const auto slotOf = [&](long long x, long long y) {
        std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(y);
        h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
        std::size_t at = static_cast<std::size_t>(h ^ (h >> 32)) & (slots - 1);
        while (table[at] != kFree) {
            const Filed& cell = grid[runs[table[at]].first];
            if (cell.x == x && cell.y == y)
                break;
            at = (at + 1) & (slots - 1);
        }
        return at;
    };
    for (std::size_t r = 0; r < runs.size(); ++r)
        table[slotOf(grid[runs[r].first].x, grid[runs[r].first].y)] = r;
    const auto joinNear = [&](std::size_t aFirst, std::size_t aLast, std::size_t bFirst, std::size_t bLast) {
        for (std::size_t a = aFirst; a < aLast; ++a) {
            for (std::size_t b = std::max(bFirst, a + 1); b < bLast; ++b) {
                if (near(points[grid[a].end], points[grid[b].end]))
                    vertices.Join(grid[a].end, grid[b].end);
            }
        }
    };
    // Cell by cell: the pairs within it, then those with the four neighbours that sort after it, so
    // that every pair of neighbouring cells is looked at once.
    constexpr long long kAfter[4][2] = {{0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (const auto& [first, last] : runs) {
        joinNear(first, last, first, last);
        for (const auto& step : kAfter) {
            const std::size_t neighbour = table[slotOf(grid[first].x + step[0], grid[first].y + step[1])];
            if (neighbour != kFree)
                joinNear(first, last, runs[neighbour].first, runs[neighbour].second);
        }
    }
    std::vector<std::size_t> vertexOf(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vertexOf[i] = vertices.Find(i);
    return vertexOf;
}

}  // namespace

SwContours FindContours(const std::vector<const SwSegmentData*>& segments)
{
    SwContours contours;
    std::vector<std::size_t> joined;  // segments that meet others at their ends
    std::vector<SwPoint> ends;        // two per joined segment
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SwSegmentData& segment = *segments[i];
        if (segment.Construction)
            continue;
        contours.Empty = false;
        switch (segment.Kind) {
            case SwSegmentKind::Text: ++contours.Closed; continue;
            case SwSegmentKind::Ellipse:
                ++contours.Closed;
                contours.ClosedSegments.push_back(i);
                continue;
            case SwSegmentKind::Arc:
                if (segment.Points[1] == segment.Points[2]) {
                    if (near(segment.Points[0], segment.Points[1]))
                        contours.ZeroLength = true;
                    ++contours.Closed;
                    contours.ClosedSegments.push_back(i);
                    continue;
                }
                [[fallthrough]];
            default: break;
        }
        const std::size_t first = segment.Kind == SwSegmentKind::Arc ? 1 : 0;
        const SwPoint& from = segment.Points[first];
        const SwPoint& to = segment.Kind == SwSegmentKind::Line || segment.Kind == SwSegmentKind::Parabola ||
                                    segment.Kind == SwSegmentKind::Arc
                                ? segment.Points[first + 1]
                                : segment.Points.back();
        if (segment.Kind != SwSegmentKind::Polyline && near(from, to)) {
            contours.ZeroLength = true;
            continue;
        }
        joined.push_back(i);
        ends.push_back(from);
        ends.push_back(to);
    }

    // Vertices are numbered by an end (below ends.size()) and contours by a segment (below
    // joined.size()), so plain tables keyed by those numbers serve.
    const std::vector<std::size_t> vertexOf = mergeEndpoints(ends);
    std::vector<int> degree(ends.size(), 0);
    for (std::size_t vertex : vertexOf)
        ++degree[vertex];
    // Segments meeting at a vertex form one contour; it is closed when every vertex is met an even
    // number of times.
    UnionFind contourOf(joined.size());
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> firstAtVertex(ends.size(), kNone);
    for (std::size_t end = 0; end < ends.size(); ++end) {
        std::size_t& first = firstAtVertex[vertexOf[end]];
        if (first == kNone)
            first = end / 2;
        else
            contourOf.Join(end / 2, first);
    }
    enum class Seen : unsigned char { No, Closed, Open };
    std::vector<Seen> closed(joined.size(), Seen::No);
    for (std::size_t end = 0; end < ends.size(); ++end) {
        Seen& state = closed[contourOf.Find(end / 2)];
        if (state == Seen::No)
            state = Seen::Closed;
        if (degree[vertexOf[end]] % 2 != 0)
            state = Seen::Open;
    }
    for (const Seen state : closed) {
        if (state != Seen::No)
            ++(state == Seen::Closed ? contours.Closed : contours.Open);
    }
    for (std::size_t k = 0; k < joined.size(); ++k) {
        if (closed[contourOf.Find(k)] == Seen::Closed)
            contours.ClosedSegments.push_back(joined[k]);
    }
    std::sort(contours.ClosedSegments.begin(), contours.ClosedSegments.end());
    return contours;
}

const SwContours& SimSketch::Contours()
{
    if (!contoursKnown_) {
        std::vector<const SwSegmentData*> data;
        data.reserve(segments_.size());
        for (const auto& segment : segments_)
            data.push_back(&segment->Data());
        contours_ = FindContours(data);
        contoursKnown_ = true;
    }
    return contours_;
}

}  // namespace sim
