#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <numeric>
#include <vector>

#include "platform/sldworks/sim/SimSketch.h"

namespace sim {

namespace {

// Indices are 32 bits wide: a sketch never holds two billion ends, and the tables stay half as large.
using Index = std::uint32_t;

class UnionFind {
public:
    explicit UnionFind(std::size_t size) : parent_(size) { std::iota(parent_.begin(), parent_.end(), Index{0}); }
    Index Find(Index i)
    {
        while (parent_[i] != i) {
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }
    void Join(Index a, Index b) { parent_[Find(a)] = Find(b); }

private:
    std::vector<Index> parent_;
};

bool near(const SwPoint& a, const SwPoint& b)
{
    return std::abs(a.X - b.X) <= kSwPointTolerance && std::abs(a.Y - b.Y) <= kSwPointTolerance;
}

// A grid cell twice the tolerance wide, as a 32-bit number that sorts as the cell does. Cells beyond
// the range (metres away from the origin) are clamped to its ends, which only puts far points in one
// cell, where they are still compared point by point; the range keeps one cell free at either end,
// so a neighbour's number never wraps.
std::uint64_t cellOf(double coordinate)
{
    constexpr double kLowest = -2147483647.0, kHighest = 2147483646.0;
    double cell = std::floor(coordinate / (2 * kSwPointTolerance));
    if (!(cell > kLowest))  // also a NaN
        cell = kLowest;
    if (cell > kHighest)
        cell = kHighest;
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(cell) + 2147483648LL);
}

// An end filed by its cell: the column in the high half of the key, the row in the low half, so one
// sort orders the cells column by column.
struct Filed {
    std::uint64_t Key = 0;
    Index End = 0;
};
constexpr std::uint64_t kNextColumn = std::uint64_t{1} << 32;

std::uint64_t keyOf(const SwPoint& point) { return cellOf(point.X) << 32 | cellOf(point.Y); }

// Joins the filed ends within the tolerance of each other: those in one cell and those in neighbouring
// cells. The cells a cell meets are found by walking the sorted ends alongside it, never by a lookup:
// the next cell up follows its own, and the next column's cells from one below on only move forward as
// the cells do.
void joinNearEnds(std::vector<Filed>& filed, const std::vector<SwPoint>& ends, UnionFind& vertices)
{
    std::sort(filed.begin(), filed.end(), [](const Filed& a, const Filed& b) { return a.Key < b.Key; });
    const auto joinNear = [&](std::size_t first, std::size_t last, std::size_t from, std::size_t to) {
        for (std::size_t i = first; i < last; ++i) {
            for (std::size_t j = std::max(from, i + 1); j < to; ++j) {
                if (near(ends[filed[i].End], ends[filed[j].End]))
                    vertices.Join(filed[i].End, filed[j].End);
            }
        }
    };
    // Each pair of neighbouring cells is looked at once: a cell with itself, the next cell up, and
    // the three in the next column.
    const std::size_t count = filed.size();
    std::size_t column = 0;
    for (std::size_t first = 0, last = 0; first < count; first = last) {
        const std::uint64_t key = filed[first].Key;
        for (last = first + 1; last < count && filed[last].Key == key;)
            ++last;
        joinNear(first, last, first, last);
        std::size_t up = last;
        while (up < count && filed[up].Key == key + 1)
            ++up;
        joinNear(first, last, last, up);
        while (column < count && filed[column].Key < key + kNextColumn - 1)
            ++column;
        std::size_t beside = column;
        while (beside < count && filed[beside].Key <= key + kNextColumn + 1)
            ++beside;
        joinNear(first, last, column, beside);
    }
}

}  // namespace

SwContours FindContours(const std::vector<const SwSegmentData*>& segments)
{
    SwContours contours;
    std::vector<Index> joined;  // segments that meet others at their ends
    std::vector<SwPoint> ends;  // two per joined segment: end 2k and 2k + 1 are joined[k]'s
    joined.reserve(segments.size());
    ends.reserve(2 * segments.size());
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
        joined.push_back(static_cast<Index>(i));
        ends.push_back(from);
        ends.push_back(to);
    }
    const std::size_t closedAlone = contours.ClosedSegments.size();

    // Vertices: ends joined when within the tolerance. A chain of segments starts each one exactly where
    // the last one ended; such a start is joined to that end at once and not filed, which halves the sort.
    UnionFind vertices(ends.size());
    std::vector<Filed> filed;
    filed.reserve(ends.size());
    for (Index end = 0; end < ends.size(); ++end) {
        if (end % 2 == 0 && end > 0 && ends[end] == ends[end - 1])
            vertices.Join(end, end - 1);
        else
            filed.push_back({keyOf(ends[end]), end});
    }
    joinNearEnds(filed, ends, vertices);
    std::vector<Filed>().swap(filed);

    // A contour is closed when every one of its vertices is met an even number of times.
    std::vector<Index> vertexOf(ends.size());
    std::vector<unsigned char> odd(ends.size(), 0);
    for (Index end = 0; end < ends.size(); ++end) {
        vertexOf[end] = vertices.Find(end);
        odd[vertexOf[end]] ^= 1;
    }
    // Segments meeting at a vertex form one contour: the same table, now also joining each segment's
    // two ends, gives the contours.
    UnionFind& contourOf = vertices;
    for (Index end = 0; end < ends.size(); end += 2)
        contourOf.Join(end, end + 1);
    enum class Seen : unsigned char { No, Closed, Open };
    std::vector<Seen> state(ends.size(), Seen::No);
    for (Index end = 0; end < ends.size(); ++end) {
        Seen& seen = state[contourOf.Find(end)];
        if (seen == Seen::No)
            seen = Seen::Closed;
        if (odd[vertexOf[end]])
            seen = Seen::Open;
    }
    for (const Seen seen : state) {
        if (seen != Seen::No)
            ++(seen == Seen::Closed ? contours.Closed : contours.Open);
    }
    for (std::size_t k = 0; k < joined.size(); ++k) {
        if (state[contourOf.Find(static_cast<Index>(2 * k))] == Seen::Closed)
            contours.ClosedSegments.push_back(joined[k]);
    }
    // Both runs are in segment order.
    std::inplace_merge(contours.ClosedSegments.begin(),
                       contours.ClosedSegments.begin() + static_cast<std::ptrdiff_t>(closedAlone),
                       contours.ClosedSegments.end());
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
