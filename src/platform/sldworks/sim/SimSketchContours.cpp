#include <algorithm>
#include <cmath>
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
// endpoints near it in its grid cell and the cells around it. The endpoints are sorted by cell, so the
// cells a cell meets are found by walking the sorted runs alongside it, never by a lookup.
std::vector<std::size_t> mergeEndpoints(const std::vector<SwPoint>& points)
{
    UnionFind vertices(points.size());
    struct Filed {
        long long x = 0;
        long long y = 0;
        std::size_t end = 0;
    };
    const double cellSize = 2 * kSwPointTolerance;
    std::vector<Filed> grid(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        grid[i] = {static_cast<long long>(std::floor(points[i].X / cellSize)),
                   static_cast<long long>(std::floor(points[i].Y / cellSize)), i};
    }
    std::sort(grid.begin(), grid.end(), [](const Filed& a, const Filed& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // The runs of one cell each, in cell order.
    struct Run {
        long long x, y;
        std::size_t first, last;
    };
    std::vector<Run> runs;
    for (std::size_t first = 0; first < grid.size();) {
        std::size_t last = first + 1;
        while (last < grid.size() && grid[last].x == grid[first].x && grid[last].y == grid[first].y)
            ++last;
        runs.push_back({grid[first].x, grid[first].y, first, last});
        first = last;
    }
    const auto before = [](long long ax, long long ay, long long bx, long long by) {
        return ax != bx ? ax < bx : ay < by;
    };
    const auto joinNear = [&](const Run& a, const Run& b) {
        for (std::size_t i = a.first; i < a.last; ++i) {
            for (std::size_t j = std::max(b.first, i + 1); j < b.last; ++j) {
                if (near(points[grid[i].end], points[grid[j].end]))
                    vertices.Join(grid[i].end, grid[j].end);
            }
        }
    };
    // Cell by cell: the pairs within it, then those with the four neighbours that sort after it (the
    // next cell up, and the three in the next column), so that every pair of neighbouring cells is
    // looked at once. The next column's cells from one below on only move forward as the cells do.
    std::size_t column = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        joinNear(run, run);
        if (r + 1 < runs.size() && runs[r + 1].x == run.x && runs[r + 1].y == run.y + 1)
            joinNear(run, runs[r + 1]);
        while (column < runs.size() && before(runs[column].x, runs[column].y, run.x + 1, run.y - 1))
            ++column;
        for (std::size_t k = column; k < runs.size() && runs[k].x == run.x + 1 && runs[k].y <= run.y + 1; ++k)
            joinNear(run, runs[k]);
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
