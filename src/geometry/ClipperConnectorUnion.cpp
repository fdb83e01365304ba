// The union of many polygons by groups: one run over a whole copper layer costs far more than a run per
// group of touching shapes, and a group spanning the board far more than its bands united one by one.
// Many shapes clipped by one outline go by groups too.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "geometry/detail/ClipperPaths.h"

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Below this many paths the grouping costs more than it saves.
constexpr std::size_t kGroupingFrom = 64;
// A group of this many shapes may be large enough to unite in bands.
constexpr std::size_t kBandingFrom = 256;
// Bands are only formed where every test below is exact in 64-bit integers.
constexpr cInt kExactRange = cInt(1) << 29;
// Boxes are filed in grids whose cells grow this many times from one grid to the next, each box in
// the finest grid where it covers at most this many cells a side.
constexpr double kGridGrowth = 8.0;
constexpr std::int64_t kCellsPerSide = 4;

struct Box {
    cInt minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Box boxOf(const Path& aPath)
{
    Box b{aPath[0].X, aPath[0].Y, aPath[0].X, aPath[0].Y};
    for (const IntPoint& p : aPath) {
        b.minX = std::min(b.minX, p.X);
        b.maxX = std::max(b.maxX, p.X);
        b.minY = std::min(b.minY, p.Y);
        b.maxY = std::max(b.maxY, p.Y);
    }
    return b;
}

// Closed boxes: sharing an edge or a corner counts, since the shapes inside may share that point.
bool touch(const Box& a, const Box& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

class UnionFind {
public:
    explicit UnionFind(std::size_t n) : fParent(n) { std::iota(fParent.begin(), fParent.end(), 0); }
    int Find(int i)
    {
        while (fParent[static_cast<std::size_t>(i)] != i) {
            int& parent = fParent[static_cast<std::size_t>(i)];
            parent = fParent[static_cast<std::size_t>(parent)];
            i = parent;
        }
        return i;
    }
    // The lower index stays the root, so a group is known by its first member.
    void Unite(int a, int b)
    {
        a = Find(a);
        b = Find(b);
        if (a != b) {
            fParent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }

private:
    std::vector<int> fParent;
};

// Unites the paths whose boxes touch, through grids of growing cells (each eight times the one
// below): a box is filed in the finest grid where it covers at most 4 x 4 cells, compared there with
// the boxes sharing a cell, and looked up in the coarser grids for the larger boxes filed there. So a
// box meets only boxes near it, whatever the mix of sizes.
void uniteTouchingBoxes(const std::vector<Box>& aBoxes, const std::vector<int>& aPlaced, UnionFind& aGroups)
{
    if (aPlaced.empty()) {
        return;
    }
    Box all = aBoxes[static_cast<std::size_t>(aPlaced[0])];
    std::vector<cInt> sizes;
    sizes.reserve(aPlaced.size());
    for (const int i : aPlaced) {
        const Box& b = aBoxes[static_cast<std::size_t>(i)];
        all = {std::min(all.minX, b.minX), std::min(all.minY, b.minY), std::max(all.maxX, b.maxX),
               std::max(all.maxY, b.maxY)};
        sizes.push_back(std::max(b.maxX - b.minX, b.maxY - b.minY));
    }
    // The finest cells twice the typical shape, so that most boxes lie in one to four of them; never
    // so small that a cell number leaves 21 bits.
    const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), middle, sizes.end());
    const double extent = std::max(static_cast<double>(all.maxX) - static_cast<double>(all.minX),
                                   static_cast<double>(all.maxY) - static_cast<double>(all.minY));
    std::vector<double> cellSizes{std::max({2.0 * static_cast<double>(*middle), extent / 1048576.0, 1.0})};
    while (cellSizes.back() <= extent) {
        cellSizes.push_back(cellSizes.back() * kGridGrowth);
    }
    struct Span {
        std::int64_t x0, y0, x1, y1;
    };
    auto spanOf = [&](const Box& b, std::size_t level) {
        const double size = cellSizes[level];
        auto cellOf = [&](cInt v, cInt origin) {
            return static_cast<std::int64_t>((static_cast<double>(v) - static_cast<double>(origin)) / size);
        };
        return Span{cellOf(b.minX, all.minX), cellOf(b.minY, all.minY), cellOf(b.maxX, all.minX),
                    cellOf(b.maxY, all.minY)};
    };
    auto key = [](std::int64_t x, std::int64_t y) { return static_cast<std::uint64_t>(x) << 32 | static_cast<std::uint64_t>(y); };

    // The box itself goes along, so that a cell's boxes are compared without a jump elsewhere.
    struct Filed {
        std::uint64_t cell;
        Box box;
        int index;
    };
    std::vector<std::vector<Filed>> grids(cellSizes.size());
    std::vector<std::size_t> levelOf(aBoxes.size(), 0);
    for (const int i : aPlaced) {
        const Box& b = aBoxes[static_cast<std::size_t>(i)];
        std::size_t level = 0;
        Span s = spanOf(b, level);
        while ((s.x1 - s.x0 >= kCellsPerSide || s.y1 - s.y0 >= kCellsPerSide) && level + 1 < cellSizes.size()) {
            s = spanOf(b, ++level);
        }
        levelOf[static_cast<std::size_t>(i)] = level;
        for (std::int64_t x = s.x0; x <= s.x1; ++x) {
            for (std::int64_t y = s.y0; y <= s.y1; ++y) {
                grids[level].push_back({key(x, y), b, i});
            }
        }
    }
    for (std::vector<Filed>& grid : grids) {
        std::sort(grid.begin(), grid.end(), [](const Filed& a, const Filed& b) {
            return a.cell != b.cell ? a.cell < b.cell : a.box.minX < b.box.minX;
        });
        // Within a cell, by their left edges: a box meets only those that start before it ends.
        for (std::size_t first = 0; first < grid.size();) {
            std::size_t last = first;
            while (last < grid.size() && grid[last].cell == grid[first].cell) {
                ++last;
            }
            for (std::size_t i = first; i < last; ++i) {
                const Box& a = grid[i].box;
                for (std::size_t j = i + 1; j < last && grid[j].box.minX <= a.maxX; ++j) {
                    if (touch(a, grid[j].box)) {
                        aGroups.Unite(grid[i].index, grid[j].index);
                    }
                }
            }
            first = last;
        }
    }
    // Each box against the larger boxes of the coarser grids, in the few cells it reaches there.
    for (const int i : aPlaced) {
        const Box& b = aBoxes[static_cast<std::size_t>(i)];
        for (std::size_t level = levelOf[static_cast<std::size_t>(i)] + 1; level < grids.size(); ++level) {
            const std::vector<Filed>& grid = grids[level];
            if (grid.empty()) {
                continue;
            }
            const Span s = spanOf(b, level);
            for (std::int64_t x = s.x0; x <= s.x1; ++x) {
                for (std::int64_t y = s.y0; y <= s.y1; ++y) {
                    auto at = std::lower_bound(grid.begin(), grid.end(), key(x, y),
                                               [](const Filed& f, std::uint64_t cell) { return f.cell < cell; });
                    for (; at != grid.end() && at->cell == key(x, y) && at->box.minX <= b.maxX; ++at) {
                        if (touch(b, at->box)) {
                            aGroups.Unite(i, at->index);
                        }
                    }
                }
            }
        }
    }
}

// Signed turn at b from a to c; exact for coordinates within kExactRange.
std::int64_t cross(const IntPoint& a, const IntPoint& b, const IntPoint& c)
{
    return (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X);
}

bool segmentsMeet(const IntPoint& a, const IntPoint& b, const IntPoint& c, const IntPoint& d)
{
    auto side = [](std::int64_t v) { return (v > 0) - (v < 0); };
    const int d1 = side(cross(c, d, a)), d2 = side(cross(c, d, b));
    const int d3 = side(cross(a, b, c)), d4 = side(cross(a, b, d));
    if (d1 != d2 && d3 != d4 && d1 * d2 <= 0 && d3 * d4 <= 0) {
        return true;
    }
    // Touching or collinear: a point of one on the other.
    auto within = [](const IntPoint& p, const IntPoint& q, const IntPoint& r) {
        return std::min(p.X, q.X) <= r.X && r.X <= std::max(p.X, q.X) && std::min(p.Y, q.Y) <= r.Y &&
               r.Y <= std::max(p.Y, q.Y);
    };
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
}

// Whether the sides from p[first] and p[first + 2], which meet, close only a sliver: the loop they close
// with the side between them covers under a thousandth of the polygon's area.
bool sliverBetween(const Path& p, std::size_t first, double aTwiceArea)
{
    const std::size_t n = p.size();
    const IntPoint& a = p[first];
    const IntPoint& b = p[(first + 1) % n];
    const IntPoint& c = p[(first + 2) % n];
    const IntPoint& d = p[(first + 3) % n];
    auto dx = [](const IntPoint& from, const IntPoint& to) { return static_cast<double>(to.X - from.X); };
    auto dy = [](const IntPoint& from, const IntPoint& to) { return static_cast<double>(to.Y - from.Y); };
    const double across = dx(a, b) * dy(c, d) - dy(a, b) * dx(c, d);
    if (across == 0.0) {
        return false;
    }
    // Where they meet, and the loop from there through b and c.
    const double t = (dx(a, c) * dy(c, d) - dy(a, c) * dx(c, d)) / across;
    const double mx = static_cast<double>(a.X) + t * dx(a, b);
    const double my = static_cast<double>(a.Y) + t * dy(a, b);
    const double loop = (static_cast<double>(b.X) - mx) * dy(b, c) - (static_cast<double>(b.Y) - my) * dx(b, c);
    return std::abs(loop) < 1e-3 * std::abs(aTwiceArea);
}

// +1 or -1 for a simple polygon (as the library orients it: +1 where its orientation test is true);
// 0 when the polygon crosses or touches itself, turns back on itself, or lies outside the exact range.
// A side crossing the next but one is let pass where the loop they close is a sliver (a stroked circle
// ending a little past its start).
// Repeated points and straight-through vertices are passed over, as the library drops them too.
int simpleOrientation(const Path& aPath)
{
    Path p;
    p.reserve(aPath.size());
    for (const IntPoint& v : aPath) {
        if (std::max(std::abs(v.X), std::abs(v.Y)) >= kExactRange) {
            return 0;
        }
        if (p.empty() || !(p.back() == v)) {
            p.push_back(v);
        }
    }
    while (p.size() > 1 && p.back() == p.front()) {
        p.pop_back();
    }
    // Straight-through vertices go; a vertex where the outline turns back makes a spike.
    for (bool removed = true; removed && p.size() >= 3;) {
        removed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const IntPoint& a = p[(i + p.size() - 1) % p.size()];
            const IntPoint& b = p[i];
            const IntPoint& c = p[(i + 1) % p.size()];
            if (cross(a, b, c) != 0) {
                continue;
            }
            if ((b.X - a.X) * (c.X - b.X) + (b.Y - a.Y) * (c.Y - b.Y) <= 0) {
                return 0;
            }
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    const std::size_t n = p.size();
    if (n < 3) {
        return 0;
    }
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        twiceArea += static_cast<double>(cross({0, 0}, p[i], p[(i + 1) % n]));
    }
    // Edges by their left ends: an edge can meet only the edges that start before it ends.
    std::vector<std::size_t> edges(n);
    std::iota(edges.begin(), edges.end(), 0);
    auto left = [&](std::size_t e) { return std::min(p[e].X, p[(e + 1) % n].X); };
    auto right = [&](std::size_t e) { return std::max(p[e].X, p[(e + 1) % n].X); };
    std::sort(edges.begin(), edges.end(), [&](std::size_t a, std::size_t b) { return left(a) < left(b); });
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t e = edges[i];
        for (std::size_t j = i + 1; j < n && left(edges[j]) <= right(e); ++j) {
            const std::size_t f = edges[j];
            const std::size_t apart = e > f ? e - f : f - e;
            const std::size_t gap = std::min(apart, n - apart);
            if (gap > 1 && segmentsMeet(p[e], p[(e + 1) % n], p[f], p[(f + 1) % n]) &&
                !(gap == 2 && sliverBetween(p, (e + 2) % n == f ? e : f, twiceArea))) {
                return 0;
            }
        }
    }
    // For a simple polygon the turn at its lowest (then leftmost) vertex gives its direction.
    std::size_t low = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (p[i].Y < p[low].Y || (p[i].Y == p[low].Y && p[i].X < p[low].X)) {
            low = i;
        }
    }
    return cross(p[(low + n - 1) % n], p[low], p[(low + 1) % n]) > 0 ? 1 : -1;
}

// Whether every path of the set that encloses anything is simple and all run the same way, so that no
// winding number can cancel another. Where one does, the library's one run is sensitive to how it meets
// the edges (a shape running against another there can come out filled where it cancels), and bands
// would not give that run's answer; such groups keep their one run.
bool windingsAdd(const std::vector<const Path*>& aPaths)
{
    int direction = 0;
    for (const Path* path : aPaths) {
        // A path of one or two points bounds nothing, and the library passes it over.
        if (path->size() < 3) {
            continue;
        }
        const int own = simpleOrientation(*path);
        if (own == 0 || (direction != 0 && own != direction)) {
            return false;
        }
        direction = own;
    }
    return true;
}

// The box of the side from a to the next point.
Box sideBox(const IntPoint& a, const IntPoint& b)
{
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

}  // namespace

namespace clipper_paths {

bool UnitePaths(const Paths& aSubject, const Paths& aClip, Paths& aSolution)
{
    const std::size_t total = aSubject.size() + aClip.size();
    if (total < kGroupingFrom) {
        return ClipPaths(aSubject, aClip, coUnion, aSolution);
    }
    // One numbering for both sets, the clip paths first: the group of the first list comes first.
    auto pathAt = [&](int i) -> const Path& {
        const auto at = static_cast<std::size_t>(i);
        return at < aClip.size() ? aClip[at] : aSubject[at - aClip.size()];
    };
    std::vector<Box> boxes(total);
    std::vector<int> placed;
    placed.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        const Path& path = pathAt(static_cast<int>(i));
        if (!path.empty()) {
            boxes[i] = boxOf(path);
            placed.push_back(static_cast<int>(i));
        }
    }
    UnionFind groups(total);
    uniteTouchingBoxes(boxes, placed, groups);

    std::vector<std::vector<int>> members(total);
    for (const int i : placed) {
        members[static_cast<std::size_t>(groups.Find(i))].push_back(i);
    }
    // Group by group, in the order of their first members; inside a group the library's order.
    Paths solution;
    for (const std::vector<int>& group : members) {
        if (group.empty()) {
            continue;
        }
        std::vector<const Path*> subject;
        std::vector<const Path*> clip;
        for (const int i : group) {
            (static_cast<std::size_t>(i) < aClip.size() ? clip : subject).push_back(&pathAt(i));
        }
        Paths part;
        const bool banded =
            group.size() >= kBandingFrom && windingsAdd(subject) && windingsAdd(clip) && UniteInBands(subject, clip, part);
        if (!banded && !ClipPathRefs(subject, clip, coUnion, part)) {
            return false;
        }
        solution.insert(solution.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    aSolution = std::move(solution);
    return true;
}

bool ClipByOutlinePaths(const Paths& aSubject, const Path& aClip, TClipOperation aOperation, Paths& aSolution)
{
    const std::size_t sides = aClip.size();
    if (aOperation == coUnion || aSubject.size() + 1 < kGroupingFrom || sides < 3) {
        return ClipPaths(aSubject, {aClip}, aOperation, aSolution);
    }
    // One numbering: the clip's sides first, then the subjects. The sides meet end to end, so they all
    // fall into the group of the first, with every shape near the outline.
    std::vector<Box> boxes(sides + aSubject.size());
    std::vector<int> placed;
    placed.reserve(boxes.size());
    for (std::size_t s = 0; s < sides; ++s) {
        boxes[s] = sideBox(aClip[s], aClip[(s + 1) % sides]);
        placed.push_back(static_cast<int>(s));
    }
    for (std::size_t i = 0; i < aSubject.size(); ++i) {
        if (!aSubject[i].empty()) {
            boxes[sides + i] = boxOf(aSubject[i]);
            placed.push_back(static_cast<int>(sides + i));
        }
    }
    UnionFind groups(boxes.size());
    uniteTouchingBoxes(boxes, placed, groups);
    std::vector<std::vector<int>> members(boxes.size());
    for (const int i : placed) {
        members[static_cast<std::size_t>(groups.Find(i))].push_back(i);
    }
    auto subjectsOf = [&](const std::vector<int>& aGroup) {
        std::vector<const Path*> subject;
        for (const int i : aGroup) {
            if (static_cast<std::size_t>(i) >= sides) {
                subject.push_back(&aSubject[static_cast<std::size_t>(i) - sides]);
            }
        }
        return subject;
    };
    // The outline with the shapes near it, then each other group in the order of its first shape.
    Paths solution;
    if (!ClipPathRefs(subjectsOf(members[0]), {&aClip}, aOperation, solution)) {
        return false;
    }
    for (std::size_t root = 1; root < members.size(); ++root) {
        const std::vector<int>& group = members[root];
        if (group.empty()) {
            continue;
        }
        // A group away from the outline lies wholly inside it or wholly outside. What lies outside
        // stays for an exclusive-or or a difference, as its own run gives it; what lies inside stays
        // for an exclusive-or or an intersection, where a frame around the group stands for the
        // outline in the group's run (the frame's own loop goes).
        const Box& first = boxes[static_cast<std::size_t>(group.front())];
        const IntPoint centre((first.minX + first.maxX) / 2, (first.minY + first.maxY) / 2);
        const bool inside = ClipperLib::PointInPolygon(centre, aClip) != 0;
        if (inside ? aOperation == coDifference : aOperation == coIntersection) {
            continue;
        }
        Paths part;
        if (!inside) {
            if (!ClipPathRefs(subjectsOf(group), {}, aOperation, part)) {
                return false;
            }
        } else {
            Box around = first;
            for (const int i : group) {
                const Box& b = boxes[static_cast<std::size_t>(i)];
                around = {std::min(around.minX, b.minX), std::min(around.minY, b.minY), std::max(around.maxX, b.maxX),
                          std::max(around.maxY, b.maxY)};
            }
            const Path frame{{around.minX - 1, around.minY - 1},
                             {around.maxX + 1, around.minY - 1},
                             {around.maxX + 1, around.maxY + 1},
                             {around.minX - 1, around.maxY + 1}};
            if (!ClipPathRefs(subjectsOf(group), {&frame}, aOperation, part)) {
                return false;
            }
            std::erase_if(part, [&](const Path& loop) {
                return loop.size() == 4 && std::all_of(loop.begin(), loop.end(), [&](const IntPoint& p) {
                           return std::find(frame.begin(), frame.end(), p) != frame.end();
                       });
            });
        }
        solution.insert(solution.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    aSolution = std::move(solution);
    return true;
}

}  // namespace clipper_paths
