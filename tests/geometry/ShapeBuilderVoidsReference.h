/*
 * Takes the largest closed outline left, clips it against each of the others, makes voids of the
 * overlapping ones that lie in no larger overlapping outline, and repeats until none is left. A
 * shape and its voids leave the working set together, so an island inside a void comes up as the
 * largest of a later round. The overlap and inside tests gather their pair in local lists, and a
 * refused clip counts as no for both.
 */
#pragma once
// Shapes with voids the plain way, every pair put through the clipper: the reference the sorting is
// compared with on the same inputs.
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/ShapeBuilder.h"

namespace voids_reference {

constexpr double OverlapScale = 393700787.4015748;

inline bool shapesOverlap(const TBoardOutlineObjectList& A, const TBoardOutlineObjectList& B, double aTol)
{
    TOutlineLists pair;
    TBoardOutlineObjectList::AddListToObjectList(A, pair);
    TBoardOutlineObjectList::AddListToObjectList(B, pair);
    ShapeCommandList().StrokeObjectLists(pair, aTol);
    TBoardOutlineObjectList::ScaleLists(pair, OverlapScale);
    TOutlineLists common;
    return IntersectFirstWithRest(pair, common) && common.Count() > 0;
}

inline bool shapeInside(const TBoardOutlineObjectList& B, const TBoardOutlineObjectList& V, double aTol)
{
    TOutlineLists pair;
    // V goes in first because the difference cuts it out of what follows: the pieces left are the
    // parts of B outside V. B's area is read before the clip replaces the pair.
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
    // A millionth of B's area may stick out: with an area of 1e10, up to 1e4.
    return outside <= area * 1e-6;
}

inline bool BuildShapesWithVoids(const TOutlineLists& aLists, TOutlineLists& aResult, double aTol)
{
    TOutlineLists work;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        TOutlineLists shapes;
        list->CreateShapesWithErrorList(aTol, shapes);
        for (int i = shapes.Count() - 1; i >= 0; --i) {
            if (!shapes[i]->fClosed) {
                shapes.Delete(i);
            }
        }
        // Properties are stored in the first element now, since the shape rebuilt below gets them
        // back from there after its voids are added.
        ShapeCommandList().SavePropertiesOfListsInFirstElement(shapes);
        for (const TBoardOutlineObjectListPtr& shape : shapes) {
            work.Add(shape);
        }
    }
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
        std::vector<int> voidIndices;
        for (const int candidate : overlapping) {
            bool nested = false;
            for (const int other : overlapping) {
                // Strictly larger, so of two outlines with equal area neither hides the other and
                // both can become voids.
                if (work[other]->fArea > work[candidate]->fArea && shapeInside(*work[candidate], *work[other], aTol)) {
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

}  // namespace voids_reference
