// Shapes with voids: closed outlines sorted into each largest outline and the outlines it holds.
#include <algorithm>
#include <cmath>
#include <optional>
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
// of shapes whose vertices lie apart can only be answered "no" by the overlap test, and "as against
// nothing" by the inside test; telling such pairs apart by their bounds keeps the sorting from
// running the clipper on every pair, with the same answers.
struct ShapeFacts {
    // Stroked to lines only, every vertex within the clipper's range at either scale, and no value
    // that scaling would overflow (the tests would raise or say so for those: they are run).
    bool polygon = false;
    Bounds bounds;        // the stroked vertices
    Bounds scaledBounds;  // the same, scaled as the overlap test scales them
    std::optional<bool> insideNothing;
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

}  // namespace

bool BuildShapesWithVoids(const TOutlineLists& aLists, TOutlineLists& aResult, double aTol)
{
    TOutlineLists work;
    collectShapes(aLists, aTol, work);
    // The shapes never change below, so their areas are set once.
    AssignListAreas(work);
    // Facts are worked out when first needed, where the tests would first stroke the shape.
    std::vector<std::optional<ShapeFacts>> facts(static_cast<std::size_t>(work.Count()));
    const auto factsAt = [&](int index) -> ShapeFacts& {
        std::optional<ShapeFacts>& known = facts[static_cast<std::size_t>(index)];
        if (!known) {
            known = factsOf(*work[index], aTol);
        }
        return *known;
    };
    const auto overlap = [&](const TBoardOutlineObjectList& A, const ShapeFacts& aFacts, int b) {
        const ShapeFacts& bFacts = factsAt(b);
        if (aFacts.polygon && bFacts.polygon && apart(aFacts.scaledBounds, bFacts.scaledBounds)) {
            return false;
        }
        return shapesOverlap(A, *work[b], aTol);
    };
    const auto inside = [&](int b, int v) {
        ShapeFacts& bFacts = factsAt(b);
        const ShapeFacts& vFacts = factsAt(v);
        if (bFacts.polygon && vFacts.polygon && apart(bFacts.bounds, vFacts.bounds)) {
            if (!bFacts.insideNothing) {
                bFacts.insideNothing = shapeInside(*work[b], TBoardOutlineObjectList(), aTol);
            }
            return *bFacts.insideNothing;
        }
        return shapeInside(*work[b], *work[v], aTol);
    };
    while (work.Count() > 0) {
        const int largest = TBoardOutlineObjectList::GetLargestShapeIndexUsingArea(work);
        if (largest > 0) {
            work.Move(largest, 0);
            std::rotate(facts.begin(), facts.begin() + largest, facts.begin() + largest + 1);
        }
        auto shape = std::make_shared<TBoardOutlineObjectList>();
        shape->SetOwnsObjects(true);
        shape->AddFromList(*work[0]);
        const bool alone = work.Count() == 1;
        ShapeFacts shapeFacts = alone ? ShapeFacts() : factsAt(0);
        work.Delete(0);
        facts.erase(facts.begin());

        std::vector<int> overlapping;
        for (int i = 0; i < work.Count(); ++i) {
            if (overlap(*shape, shapeFacts, i)) {
                overlapping.push_back(i);
            }
        }
        // An outline inside another overlapping one is an island in a void (or deeper): it stays
        // for a later shape of its own.
        std::vector<int> voidIndices;
        for (const int candidate : overlapping) {
            bool nested = false;
            for (const int other : overlapping) {
                // Only a larger outline can hold another; equal twins both stay voids.
                if (work[other]->fArea > work[candidate]->fArea && inside(candidate, other)) {
                    nested = true;
                    break;
                }
            }
            if (!nested) {
                voidIndices.push_back(candidate);
            }
        }
        TOutlineLists voids;
        for (const int index : voidIndices) {
            TBoardOutlineObjectList::AddListToObjectList(*work[index], voids);
        }
        for (auto it = voidIndices.rbegin(); it != voidIndices.rend(); ++it) {
            work.Delete(*it);
            facts.erase(facts.begin() + *it);
        }
        shape->PopulateFromObjectListsExt(voids, aTol);
        shape->RestoreListPropertiesFromFirstElement();
        aResult.Add(shape);
    }
    return aResult.Count() > 0;
}
