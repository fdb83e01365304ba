// The outline shape builder: trimming, union and exclusive-or of shape sets with an outline.
#include "geometry/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "geometry/detail/ClipperPaths.h"

namespace {

// The tolerance the trims stroke and recognise arcs with, whatever the caller passed.
constexpr double TrimTolerance = 1000.0;

// Hands every list of aFrom over to aTo (the same list objects) and empties aFrom.
void moveLists(TOutlineLists& aFrom, TOutlineLists& aTo)
{
    for (const TBoardOutlineObjectListPtr& list : aFrom) {
        aTo.Add(list);
    }
    aFrom.Clear();
}

// A working set: an owning copy of aFirst, then copies of aRest, every list stroked.
void buildStrokedSet(const TBoardOutlineObjectList& aFirst, const TOutlineLists& aRest, double aTol,
                     TOutlineLists& aSet)
{
    TBoardOutlineObjectList::AddListToObjectList(aFirst, aSet);
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aRest, aSet);
    ShapeCommandList().StrokeObjectLists(aSet, aTol);
}

// A union comes group by group, in no order of size: the outline's own union, which holds the whole
// outline, is the largest of its polygons.
void moveLargestToFront(TOutlineLists& aUnion)
{
    AssignListAreas(aUnion);
    TBoardOutlineObjectList::MoveLargestShapeToTopOfListUsingAreaProperty(aUnion);
}

// A box around an element that the stroking turns into lines: a line's end points; the square
// around an arc's or circle's circle, which holds every chord made of it, and an arc's end points.
// False for other kinds and for numbers that are not finite.
struct Box {
    double xl = 0, yl = 0, xh = 0, yh = 0;
};

bool elementBox(const TOutlineObject& aElement, Box& aBox)
{
    const TOutlineObject& e = aElement;
    if (e.IsCircleTest()) {
        aBox = {e.FXC - e.FRad, e.FYC - e.FRad, e.FXC + e.FRad, e.FYC + e.FRad};
    } else if (e.FElement == etLine || e.FElement == etArc) {
        aBox = {std::min(e.FX1, e.FX2), std::min(e.FY1, e.FY2), std::max(e.FX1, e.FX2), std::max(e.FY1, e.FY2)};
        if (e.FElement == etArc) {
            aBox = {std::min(aBox.xl, e.FXC - e.FRad), std::min(aBox.yl, e.FYC - e.FRad),
                    std::max(aBox.xh, e.FXC + e.FRad), std::max(aBox.yh, e.FYC + e.FRad)};
        }
    } else {
        return false;
    }
    return std::isfinite(aBox.xl) && std::isfinite(aBox.yl) && std::isfinite(aBox.xh) && std::isfinite(aBox.yh);
}

bool listBox(const TBoardOutlineObjectList& aList, Box& aBox)
{
    bool first = true;
    for (const TOutlineObjectPtr& element : aList) {
        Box b;
        if (!elementBox(*element, b)) {
            return false;
        }
        aBox = first ? b : Box{std::min(aBox.xl, b.xl), std::min(aBox.yl, b.yl), std::max(aBox.xh, b.xh),
                               std::max(aBox.yh, b.yh)};
        first = false;
    }
    return !first;
}

// Boxes closer than this (internal units) count as touching: far more than the clipper's rounding.
constexpr double kNearMargin = 100.0;

bool near(const Box& a, const Box& b)
{
    return a.xl <= b.xh + kNearMargin && b.xl <= a.xh + kNearMargin && a.yl <= b.yh + kNearMargin &&
           b.yl <= a.yh + kNearMargin;
}

// The area of a shape, near enough to tell a shape from a sliver: a circle's, or the polygon of the
// elements' start points.
double roughArea(const TBoardOutlineObjectList& aList)
{
    if (aList.Count() == 1 && aList[0]->IsCircleTest()) {
        return std::numbers::pi * aList[0]->FRad * aList[0]->FRad;
    }
    double twice = 0;
    for (int i = 0; i < aList.Count(); ++i) {
        const TOutlineObject& a = *aList[i];
        const TOutlineObject& b = *aList[(i + 1) % aList.Count()];
        twice += a.FX1 * b.FY1 - b.FX1 * a.FY1;
    }
    return std::abs(twice) / 2;
}

// A shape kept for its place inside the outline has at least this area (square internal units).
constexpr double kLeastInnerArea = 1e6;

// Which shapes can change the union of aOutline with the shapes trimmed to it. A shape whose box
// stays clear of every element of the outline lies wholly inside the outline, where the union takes
// it in without a trace, or wholly outside, where the trim drops it; so it goes, with every shape it
// touches in turn, unless one of those comes near the outline (the clipper merges overlapping
// shapes before the union sees them). When nothing near is left but a shape inside, that one stays:
// the union with it still redraws the outline, as it always did. Shapes the trim cannot take keep
// everything in.
std::vector<bool> shapesNearOutline(const TBoardOutlineObjectList& aOutline, const TOutlineLists& aLists)
{
    const auto count = static_cast<std::size_t>(aLists.Count());
    const std::vector<bool> all(count, true);
    std::vector<Box> edges;
    edges.reserve(static_cast<std::size_t>(aOutline.Count()));
    for (const TOutlineObjectPtr& element : aOutline) {
        Box b;
        if (!elementBox(*element, b)) {
            return all;
        }
        edges.push_back(b);
    }
    std::vector<Box> boxes(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!listBox(*aLists[static_cast<int>(i)], boxes[i])) {
            return all;
        }
    }
    // Groups of touching shapes, by a sweep over the boxes in order of their left sides.
    std::vector<std::size_t> group(count);
    std::iota(group.begin(), group.end(), std::size_t{0});
    auto root = [&](std::size_t i) {
        while (group[i] != i) {
            i = group[i] = group[group[i]];
        }
        return i;
    };
    std::vector<std::size_t> byLeft(group);
    std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) { return boxes[a].xl < boxes[b].xl; });
    std::vector<std::size_t> open;
    for (const std::size_t i : byLeft) {
        std::erase_if(open, [&](std::size_t j) { return boxes[j].xh + kNearMargin < boxes[i].xl; });
        for (const std::size_t j : open) {
            if (near(boxes[i], boxes[j])) {
                group[root(i)] = root(j);
            }
        }
        open.push_back(i);
    }
    std::vector<bool> nearGroup(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::any_of(edges.begin(), edges.end(), [&](const Box& edge) { return near(boxes[i], edge); })) {
            nearGroup[root(i)] = true;
        }
    }
    std::vector<bool> kept(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        kept[i] = nearGroup[root(i)];
    }
    if (count == 0 || std::find(kept.begin(), kept.end(), true) != kept.end()) {
        return kept;
    }
    // Of the shapes inside, the largest stays: a shape of next to no area could vanish in the trim.
    TBoardOutlineObjectList stroked;
    stroked.SetOwnsObjects(true);
    stroked.AddFromList(aOutline);
    if (!stroked.StrokeArcs(TrimTolerance)) {
        return all;
    }
    const ClipperLib::Path boundary = clipper_paths::ListToPath(stroked);
    std::size_t largest = count;
    double largestArea = kLeastInnerArea;
    for (std::size_t i = 0; i < count; ++i) {
        // The box lies on one side of the outline as a whole: its centre tells which.
        const Box& b = boxes[i];
        const ClipperLib::IntPoint centre(static_cast<ClipperLib::cInt>(std::llround((b.xl + b.xh) / 2)),
                                          static_cast<ClipperLib::cInt>(std::llround((b.yl + b.yh) / 2)));
        const double area = roughArea(*aLists[static_cast<int>(i)]);
        if (area > largestArea && ClipperLib::PointInPolygon(centre, boundary) != 0) {
            largest = i;
            largestArea = area;
        }
    }
    if (largest == count) {
        return all;
    }
    kept[largest] = true;
    return kept;
}

}  // namespace

TBoardOutlineObjectList& ShapeCommandList()
{
    static TBoardOutlineObjectList list;
    return list;
}

bool ClipShapesByFirst(TOutlineLists& Lists, TClipOperation aOperation)
{
    return ClipByFirst(Lists, aOperation);
}

bool ShapesUnion(TOutlineLists& Lists)
{
    return ClipShapesByFirst(Lists, coUnion);
}

bool ShapesIntersection(TOutlineLists& Lists)
{
    return ClipShapesByFirst(Lists, coIntersection);
}

bool ShapesXor(TOutlineLists& Lists)
{
    return ClipShapesByFirst(Lists, coXor);
}

bool IntersectFirstWithRest(const TOutlineLists& aLists, TOutlineLists& aTarget)
{
    if (aLists.Count() == 0 || !ListsContainLinesOnly(aLists)) {
        return false;
    }
    const ClipperLib::Paths clip{clipper_paths::ListToPath(*aLists[0])};
    const ClipperLib::Paths subject = clipper_paths::ListsToPaths(aLists, 1, true);
    ClipperLib::Paths solution;
    if (!clipper_paths::ClipPaths(subject, clip, coIntersection, solution)) {
        return false;
    }
    TOutlineLists result;
    if (!clipper_paths::PathsToLists(solution, result)) {
        return false;
    }
    moveLists(result, aTarget);
    for (const TBoardOutlineObjectListPtr& list : aTarget) {
        list->AddListProperties(*aLists[0]);
    }
    return true;
}

void DropListsWithArcs(TOutlineLists& aLists)
{
    for (int i = aLists.Count() - 1; i >= 0; --i) {
        const TBoardOutlineObjectList& list = *aLists[i];
        if (list.Count() == 0 || !list.ContainsLinesOnly()) {
            aLists.Delete(i);
        }
    }
}

bool TrimListsToOutline(const TBoardOutlineObjectList& aOutline, bool aSubtract, TOutlineLists& ToLists)
{
    TBoardOutlineObjectList saved;
    if (ToLists.Count() > 0) {
        saved.AddListProperties(*ToLists[0]);
    }
    auto outline = std::make_shared<TBoardOutlineObjectList>();
    outline->SetOwnsObjects(true);
    outline->AddFromList(aOutline);
    if (!outline->StrokeArcs(TrimTolerance)) {
        return false;
    }
    TOutlineLists set;
    set.Add(outline);
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(ToLists, set);
    ShapeCommandList().StrokeObjectLists(set, TrimTolerance);
    // The outline is the clip polygon: the shapes minus it, or their parts inside it.
    const bool clipped = aSubtract ? ClipByFirstDifference(set) : ClipByFirstIntersection(set);
    if (!clipped) {
        // Handing back the outline with the unclipped shapes would pass for a trim.
        return false;
    }
    const bool result = set.Count() > 0;
    if (result) {
        ShapeCommandList().LinesToArcsForLists(set, TrimTolerance, false);
    }
    ToLists.Clear();
    moveLists(set, ToLists);
    if (ToLists.Count() > 0) {
        ToLists[0]->AddListProperties(saved);
    }
    return result;
}

void TrimShapesToOutline(const TBoardOutlineObjectList& aOutline, TOutlineLists& aLists, double /*aTol*/)
{
    if (aLists.Count() == 0) {
        return;
    }
    TBoardOutlineObjectList saved;
    saved.AddListProperties(*aLists[0]);
    TrimListsToOutline(aOutline, false, aLists);
    if (aLists.Count() > 0) {
        aLists[0]->AddListProperties(saved);
    }
}

bool UnionOutlineWithInnerShapes(TBoardOutlineObjectList& aOutline, const TOutlineLists& aLists, double aTol)
{
    TOutlineLists set;
    const std::vector<bool> near = shapesNearOutline(aOutline, aLists);
    for (int i = 0; i < aLists.Count(); ++i) {
        if (near[static_cast<std::size_t>(i)]) {
            TBoardOutlineObjectList::AddListToObjectList(*aLists[i], set);
        }
    }
    if (!TrimListsToOutline(aOutline, false, set)) {
        return false;
    }
    TBoardOutlineObjectList::AddListToPosZeroOfObjectList(aOutline, set);
    ShapeCommandList().StrokeObjectLists(set, aTol);
    if (!ClipByFirstUnion(set) || set.Count() == 0) {
        return false;
    }
    moveLargestToFront(set);
    aOutline.Clear();
    aOutline.MoveObjectsFromList(*set[0]);
    if (aOutline.Count() > 0) {
        aOutline.LinesToArcs(aTol, false);
    }
    return true;
}

bool XorShapesWithOutlineUnion(TBoardOutlineObjectList& aOutline, TOutlineLists& ToLists, double aTol)
{
    TOutlineLists unionSet;
    buildStrokedSet(aOutline, ToLists, aTol, unionSet);
    if (!ClipByFirstUnion(unionSet) || unionSet.Count() == 0) {
        return false;
    }
    moveLargestToFront(unionSet);
    aOutline.Clear();
    aOutline.MoveObjectsFromList(*unionSet[0]);
    TOutlineLists xorSet;
    buildStrokedSet(aOutline, ToLists, aTol, xorSet);
    if (ClipByFirstXor(xorSet)) {
        TBoardOutlineObjectList::MoveLargestShapeToTopOfList(xorSet);
        ToLists.Clear();
        moveLists(xorSet, ToLists);
    }
    return false;
}

void MergeOutlineWithShapes(const TBoardOutlineObjectList& aOutline, TOutlineLists& aLists, double aTol)
{
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    outline.AddFromList(aOutline);
    TOutlineLists work;
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aLists, work);
    XorShapesWithOutlineUnion(outline, work, aTol);
    ShapeCommandList().LinesToArcsForLists(work, aTol, false);
    aLists.Clear();
    moveLists(work, aLists);
}

bool ShapesFromListTrimmedToOutline(const TBoardOutlineObjectList& aOutline, TBoardOutlineObjectList& aList,
                                    double aTol)
{
    TOutlineLists shapes;
    if (!aList.CreateShapesWithErrorList(aTol, shapes)) {
        return false;
    }
    const bool result = TrimListsToOutline(aOutline, false, shapes);
    aList.Clear();
    aList.MoveObjectsFromLists(shapes);
    return result;
}
