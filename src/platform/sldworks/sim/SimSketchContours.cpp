#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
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

struct CellHash {
    std::size_t operator()(const std::pair<long long, long long>& cell) const
    {
        return std::hash<long long>()(cell.first) ^ (std::hash<long long>()(cell.second) * 0x9E3779B97F4A7C15ULL);
    }
};

// Endpoints within the tolerance of each other become one vertex: each endpoint looks for earlier ones
// in its grid cell and the cells around it.
std::vector<std::size_t> mergeEndpoints(const std::vector<SwPoint>& points)
{
    UnionFind vertices(points.size());
    std::unordered_map<std::pair<long long, long long>, std::vector<std::size_t>, CellHash> grid;
    grid.reserve(points.size());
    const double cellSize = 2 * kSwPointTolerance;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto cx = static_cast<long long>(std::floor(points[i].X / cellSize));
        const auto cy = static_cast<long long>(std::floor(points[i].Y / cellSize));
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                auto found = grid.find({cx + dx, cy + dy});
                if (found == grid.end())
                    continue;
                for (std::size_t other : found->second) {
                    if (near(points[i], points[other]))
                        vertices.Join(i, other);
                }
            }
        }
        grid[{cx, cy}].push_back(i);
    }
    std::vector<std::size_t> vertexOf(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vertexOf[i] = vertices.Find(i);
    return vertexOf;
}

}  // namespace

SwContours FindContours(const std::vector<SwSegmentData>& segments)
{
    SwContours contours;
    std::vector<std::size_t> joined;  // segments that meet others at their ends
    std::vector<SwPoint> ends;        // two per joined segment
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SwSegmentData& segment = segments[i];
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
        std::vector<SwSegmentData> data;
        data.reserve(segments_.size());
        for (const auto& segment : segments_)
            data.push_back(segment->Data());
        contours_ = FindContours(data);
        contoursKnown_ = true;
    }
    return contours_;
}

}  // namespace sim
