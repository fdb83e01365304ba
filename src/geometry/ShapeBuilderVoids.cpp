// Shapes with voids: closed outlines sorted into each largest outline and the outlines it holds.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "geometry/ShapeBuilder.h"
#include "geometry/detail/ClipperPaths.h"

namespace {

// Metres to host internal units; the overlap test refines its integer rounding with it.
constexpr double OverlapScale = 393700787.4015748;

// Stroked copies of A and B, scaled, intersected: do they share any area?
bool shapesOverlap(const TBoardOutlineObjectList& A, const TBoardOutlineObjectList& B, double aTol)
{
    TOutlineLists pair;
    TBoardOutlineObjectList::AddListToObjectList(A, pair);
    TBoardOutlineObjectList::AddListToObjectList(B, pair);
    ShapeCommandList().StrokeObjectLists(pair, aTol);
    TBoardOutlineObjectList::ScaleLists(pair, OverlapScale);
    TOutlineLists common;
    return IntersectFirstWithRest(pair, common) && common.Count() > 0;
}

// Is B wholly inside V? Nothing of B may be left outside V beyond a trace from the stroking.
bool shapeInside(const TBoardOutlineObjectList& B, const TBoardOutlineObjectList& V, double aTol)
{
    TOutlineLists pair;
    TBoardOutlineObjectList::AddListToObjectList(V, pair);
    TBoardOutlineObjectList::AddListToObjectList(B, pair);
    ShapeCommandList().StrokeObjectLists(pair, aTol);
    const double area = std::fabs(OutlineListArea(*pair[1]));
    if (!ClipByFirstDifference(pair)) {
        return false;
    }
    double outside = 0.0;
    for (const TBoardOutlineObjectListPtr& piece : pair) {
        outside += std::fabs(OutlineListArea(*piece));
    }
    return outside <= area * 1e-6;
}

// The closed shapes of every list, each carrying its list's name and body height in its first
// element; unclosed chains are left out, they bound nothing.
void collectShapes(const TOutlineLists& aLists, double aTol, TOutlineLists& aWork)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        TOutlineLists shapes;
        list->CreateShapesWithErrorList(aTol, shapes);
        for (int i = shapes.Count() - 1; i >= 0; --i) {
            if (!shapes[i]->fClosed) {
                shapes.Delete(i);
            }
        }
        ShapeCommandList().SavePropertiesOfListsInFirstElement(shapes);
        for (const TBoardOutlineObjectListPtr& shape : shapes) {
            aWork.Add(shape);
        }
    }
}

struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    void Take(double x, double y, bool first)
    {
        minX = first ? x : std::min(minX, x);
        minY = first ? y : std::min(minY, y);
        maxX = first ? x : std::max(maxX, x);
        maxY = first ? y : std::max(maxY, y);
    }
};

// Apart by more than the rounding to whole units can close.
bool apart(const Bounds& a, const Bounds& b)
{
    constexpr double gap = 2.0;
    return a.maxX + gap < b.minX || b.maxX + gap < a.minX || a.maxY + gap < b.minY || b.maxY + gap < a.minY;
}

// What the two tests see of one shape, worked out once from the stroked copy they make of it. A pair
// of shapes whose vertices lie apart can only be answered "no" by the overlap test, and by the inside
// test as for any other shape apart; telling such pairs apart by their bounds keeps the sorting from
// running the clipper on every pair, with the same answers.
struct ShapeFacts {
    // Stroked to lines only, every vertex within the clipper's range at either scale, and no value
    // that scaling would overflow (the tests would raise or say so for those: they are run).
    bool polygon = false;
    Bounds bounds;        // the stroked vertices
    Bounds scaledBounds;  // the same, scaled as the overlap test scales them
};

ShapeFacts factsOf(const TBoardOutlineObjectList& aShape, double aTol)
{
    TOutlineLists single;
    TBoardOutlineObjectList::AddListToObjectList(aShape, single);
    ShapeCommandList().StrokeObjectLists(single, aTol);
    const TBoardOutlineObjectList& stroked = *single[0];
    constexpr double range = static_cast<double>(ClipperLib::hiRange);
    const auto quietWhenScaled = [](double v) { return !(std::isinf(v * OverlapScale) && std::isfinite(v)); };
    ShapeFacts facts;
    facts.polygon = stroked.ContainsLinesOnly();
    bool first = true;
    for (const TOutlineObjectPtr& e : stroked) {
        // Scaled as ScaleObject scales.
        const double sx = e->FX1 * OverlapScale;
        const double sy = e->FY1 * OverlapScale;
        if (!(std::fabs(sx) <= range && std::fabs(sy) <= range)) {
            facts.polygon = false;
        }
        for (const double v : {e->FX2, e->FY2, e->FXC, e->FYC, e->FRad, e->fWidthOrHeight, e->FHoleSize, e->fTextHeight}) {
            facts.polygon = facts.polygon && quietWhenScaled(v);
        }
        facts.bounds.Take(e->FX1, e->FY1, first);
        facts.scaledBounds.Take(sx, sy, first);
        first = false;
    }
    return facts;
}

// A small square beyond the bounds' upper right corner, apart from them.
TBoardOutlineObjectListPtr squareApartFrom(const Bounds& aBounds)
{
    auto square = std::make_shared<TBoardOutlineObjectList>();
    square->AddRectangleAsLines(aBounds.maxX + 10, aBounds.maxY + 10, aBounds.maxX + 20, aBounds.maxY + 20, 0.0);
    return square;
}

// The shapes that may overlap a given one: every shape the bounds cannot tell apart from it. Polygons
// are filed in a grid of cells by their scaled bounds; the other shapes (and polygons spread over
// many cells) are always offered.
class NearbyShapes {
public:
    explicit NearbyShapes(const std::vector<ShapeFacts>& aFacts) : facts_(aFacts), seen_(aFacts.size(), 0)
    {
        std::vector<double> extents;
        bool first = true;
        for (const ShapeFacts& f : facts_) {
            if (f.polygon) {
                all_.Take(f.scaledBounds.minX, f.scaledBounds.minY, first);
                all_.Take(f.scaledBounds.maxX, f.scaledBounds.maxY, false);
                extents.push_back(std::max(f.scaledBounds.maxX - f.scaledBounds.minX, f.scaledBounds.maxY - f.scaledBounds.minY));
                first = false;
            }
        }
        // Cells as large as a typical shape, and about as many as there are shapes.
        const double side = std::sqrt(static_cast<double>(facts_.size())) + 1;
        cell_ = std::max({1.0, (all_.maxX - all_.minX) / side, (all_.maxY - all_.minY) / side});
        if (!extents.empty()) {
            std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2), extents.end());
            cell_ = std::max(cell_, extents[extents.size() / 2]);
        }
        columns_ = column(all_.maxX) + 1;
        cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(row(all_.maxY) + 1));
        for (std::size_t i = 0; i < facts_.size(); ++i) {
            const ShapeFacts& f = facts_[i];
            if (!f.polygon || cellsOf(f.scaledBounds) > kMaxCells) {
                always_.push_back(static_cast<int>(i));
                continue;
            }
            forEachCell(f.scaledBounds, [&](std::size_t c) { cells_[c].push_back(static_cast<int>(i)); });
        }
    }

    // The shapes among `among` within aReach (in scaled units) of aShape's scaled bounds or not told
    // apart by them, ascending, so that tests run in the list's order.
    std::vector<int> Near(int aShape, const std::vector<bool>& among, double aReach = 0)
    {
        std::vector<int> found;
        const ShapeFacts& f = facts_[static_cast<std::size_t>(aShape)];
        const Bounds b{f.scaledBounds.minX - aReach, f.scaledBounds.minY - aReach, f.scaledBounds.maxX + aReach,
                       f.scaledBounds.maxY + aReach};
        if (!f.polygon || cellsOf(b) > kMaxCells) {
            for (std::size_t i = 0; i < facts_.size(); ++i) {
                if (among[i]) {
                    found.push_back(static_cast<int>(i));
                }
            }
            return found;
        }
        ++stamp_;
        const auto offer = [&](int i) {
            if (among[static_cast<std::size_t>(i)] && seen_[static_cast<std::size_t>(i)] != stamp_) {
                seen_[static_cast<std::size_t>(i)] = stamp_;
                found.push_back(i);
            }
        };
        for (const int i : always_) {
            offer(i);
        }
        forEachCell(b, [&](std::size_t c) {
            for (const int i : cells_[c]) {
                offer(i);
            }
        });
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    static constexpr long long kMaxCells = 64;

    // Bounds reach two units further, so that every shape not apart shares a cell.
    long long column(double x) const { return static_cast<long long>(std::clamp((x - all_.minX + 2) / cell_, 0.0, 1e6)); }
    long long row(double y) const { return static_cast<long long>(std::clamp((y - all_.minY + 2) / cell_, 0.0, 1e6)); }
    long long cellsOf(const Bounds& b) const
    {
        return (column(b.maxX + 2) - column(b.minX - 2) + 1) * (row(b.maxY + 2) - row(b.minY - 2) + 1);
    }
    template <typename Visit>
    void forEachCell(const Bounds& b, Visit visit) const
    {
        const long long rows = static_cast<long long>(cells_.size()) / columns_;
        for (long long r = row(b.minY - 2); r <= std::min(row(b.maxY + 2), rows - 1); ++r) {
            for (long long c = column(b.minX - 2); c <= std::min(column(b.maxX + 2), columns_ - 1); ++c) {
                visit(static_cast<std::size_t>(r * columns_ + c));
            }
        }
    }

    const std::vector<ShapeFacts>& facts_;
    Bounds all_;
    double cell_ = 1;
    long long columns_ = 1;
    std::vector<std::vector<int>> cells_;
    std::vector<int> always_;
    std::vector<unsigned> seen_;
    unsigned stamp_ = 0;
};

}  // namespace

bool BuildShapesWithVoids(const TOutlineLists& aLists, TOutlineLists& aResult, double aTol)
{
    TOutlineLists work;
    collectShapes(aLists, aTol, work);
    const int count = work.Count();
    // The shapes never change below, so their areas are set once, and the largest-first rule takes
    // them by area, the earlier of equals first.
    AssignListAreas(work);
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return work[a]->fArea > work[b]->fArea; });
    // Worked out in the order the tests would first stroke the shapes: the largest, then the rest.
    std::vector<ShapeFacts> facts(static_cast<std::size_t>(count));
    if (count > 1) {
        facts[static_cast<std::size_t>(order[0])] = factsOf(*work[order[0]], aTol);
        for (int i = 0; i < count; ++i) {
            if (i != order[0]) {
                facts[static_cast<std::size_t>(i)] = factsOf(*work[i], aTol);
            }
        }
    }
    NearbyShapes nearby(facts);
    const auto overlap = [&](int a, int b) {
        const ShapeFacts& aFacts = facts[static_cast<std::size_t>(a)];
        const ShapeFacts& bFacts = facts[static_cast<std::size_t>(b)];
        if (aFacts.polygon && bFacts.polygon && apart(aFacts.scaledBounds, bFacts.scaledBounds)) {
            return false;
        }
        return shapesOverlap(*work[a], *work[b], aTol);
    };
    // Whether a larger overlapping outline holds the candidate. Tested against each larger one in
    // turn, as the rule says, while any of them is no polygon: those tests may raise, and the first
    // one that holds must end the search. Among polygons, every larger one apart from the candidate
    // gives the answer any square apart from it gives (the clip sees edges of the other and none of
    // them near), so only the near ones are tested one by one.
    std::vector<bool> inSet(static_cast<std::size_t>(count), false);
    const auto nested = [&](int candidate, const std::vector<int>& overlapping, const std::vector<double>& areas,
                            bool polygons) {
        const double area = work[candidate]->fArea;
        if (!polygons) {
            for (const int other : overlapping) {
                // Only a larger outline can hold another; equal twins both stay voids.
                if (work[other]->fArea > area && shapeInside(*work[candidate], *work[other], aTol)) {
                    return true;
                }
            }
            return false;
        }
        const ShapeFacts& cFacts = facts[static_cast<std::size_t>(candidate)];
        const auto larger = static_cast<std::size_t>(areas.end() - std::upper_bound(areas.begin(), areas.end(), area));
        std::size_t largerNear = 0;
        for (const int other : nearby.Near(candidate, inSet, 2 * OverlapScale)) {
            if (work[other]->fArea > area && !apart(cFacts.bounds, facts[static_cast<std::size_t>(other)].bounds)) {
                ++largerNear;
                if (shapeInside(*work[candidate], *work[other], aTol)) {
                    return true;
                }
            }
        }
        return larger > largerNear && shapeInside(*work[candidate], *squareApartFrom(cFacts.bounds), aTol);
    };
    std::vector<bool> alive(static_cast<std::size_t>(count), true);
    for (const int current : order) {
        if (!alive[static_cast<std::size_t>(current)]) {
            continue;
        }
        alive[static_cast<std::size_t>(current)] = false;
        auto shape = std::make_shared<TBoardOutlineObjectList>();
        shape->SetOwnsObjects(true);
        shape->AddFromList(*work[current]);

        std::vector<int> overlapping;
        for (const int i : nearby.Near(current, alive)) {
            if (overlap(current, i)) {
                overlapping.push_back(i);
            }
        }
        // An outline inside another overlapping one is an island in a void (or deeper): it stays
        // for a later shape of its own.
        std::vector<double> areas;
        bool polygons = true;
        for (const int i : overlapping) {
            areas.push_back(work[i]->fArea);
            polygons = polygons && facts[static_cast<std::size_t>(i)].polygon;
            inSet[static_cast<std::size_t>(i)] = true;
        }
        std::sort(areas.begin(), areas.end());
        std::vector<int> taken;
        for (const int candidate : overlapping) {
            if (!nested(candidate, overlapping, areas, polygons)) {
                taken.push_back(candidate);
            }
        }
        TOutlineLists voids;
        for (const int index : overlapping) {
            inSet[static_cast<std::size_t>(index)] = false;
        }
        for (const int index : taken) {
            TBoardOutlineObjectList::AddListToObjectList(*work[index], voids);
            alive[static_cast<std::size_t>(index)] = false;
        }
        shape->PopulateFromObjectListsExt(voids, aTol);
        shape->RestoreListPropertiesFromFirstElement();
        aResult.Add(shape);
    }
    return aResult.Count() > 0;
}
