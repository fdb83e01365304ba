// The outline shape builder: trimming, union and exclusive-or of shape sets with an outline.
#include "geometry/ShapeBuilder.h"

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
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aLists, set);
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
