// Shapes with voids: closed outlines sorted into each largest outline and the outlines it holds.
#include <cmath>
#include <vector>

#include "geometry/ShapeBuilder.h"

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

}  // namespace

bool BuildShapesWithVoids(const TOutlineLists& aLists, TOutlineLists& aResult, double aTol)
{
    TOutlineLists work;
    collectShapes(aLists, aTol, work);
    while (work.Count() > 0) {
        AssignListAreas(work);
        TBoardOutlineObjectList::MoveLargestShapeToTopOfListUsingAreaProperty(work);
        auto shape = std::make_shared<TBoardOutlineObjectList>();
        shape->SetOwnsObjects(true);
        shape->AddFromList(*work[0]);
        work.Delete(0);

        std::vector<int> overlapping;
        for (int i = 0; i < work.Count(); ++i) {
            if (shapesOverlap(*shape, *work[i], aTol)) {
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
                if (work[other]->fArea > work[candidate]->fArea &&
                    shapeInside(*work[candidate], *work[other], aTol)) {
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
        }
        shape->PopulateFromObjectListsExt(voids, aTol);
        shape->RestoreListPropertiesFromFirstElement();
        aResult.Add(shape);
    }
    return aResult.Count() > 0;
}
