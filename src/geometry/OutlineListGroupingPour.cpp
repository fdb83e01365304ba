// Outline list: comparing lists of holes and whole lists, and pouring the elements of several lists
// into one list.
#include <cmath>

#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"

bool TBoardOutlineObjectList::CompareListsOfHoles(const TBoardOutlineObjectList& aList1,
                                                  const TBoardOutlineObjectList& aList2, double aTol)
{
    // The test runs one way: each hole of aList1 needs a partner in aList2, while further holes in
    // aList2 do not affect the result. An empty aList1 therefore gives true.
    for (const TOutlineObjectPtr& hole : aList1) {
        const int match = aList2.GetIndexOfMatchingHoleCoords(*hole, aTol);
        if (match < 0 || !CompareHoleRad(*hole, *aList2.GetRecord(match), aTol)) {
            return false;
        }
    }
    return true;
}

bool TBoardOutlineObjectList::CompareHoleRad(const TOutlineObject& aHole1, const TOutlineObject& aHole2, double aTol)
{
    return CompareWithTolerance(aHole1.FRad, aHole2.FRad, aTol) == 0;
}

int TBoardOutlineObjectList::GetIndexOfMatchingHoleCoords(const TOutlineObject& aObj, double aTol) const
{
    // The lowest matching index wins, and -1 means no match, which CompareListsOfHoles tests
    // before it uses the index.
    for (int i = 0; i < Count(); ++i) {
        if (GetRecord(i)->CoordsMatch(aObj, aTol)) {
            return i;
        }
    }
    return -1;
}

bool TBoardOutlineObjectList::CompareListsSimple(const TBoardOutlineObjectList& aList1,
                                                 const TBoardOutlineObjectList& aList2, double aTol)
{
    // Only the centroid and the bounding rectangle are compared, not the elements, so lists built
    // from different elements can count as equal. A difference of exactly aTol still passes.
    double c1[2] = {};
    double c2[2] = {};
    aList1.GetCentroid(c1[0], c1[1]);
    aList2.GetCentroid(c2[0], c2[1]);
    double r1[4] = {};
    double r2[4] = {};
    aList1.GetBoundingRectangle(r1[0], r1[1], r1[2], r1[3]);
    aList2.GetBoundingRectangle(r2[0], r2[1], r2[2], r2[3]);
    const auto near = [aTol](double a, double b) { return std::fabs(a - b) <= aTol; };
    return near(c1[0], c2[0]) && near(c1[1], c2[1]) && near(r1[0], r2[0]) && near(r1[1], r2[1]) &&
           near(r1[2], r2[2]) && near(r1[3], r2[3]);
}

bool TBoardOutlineObjectList::PopulateFromObjectLists(const TOutlineLists& aLists, double aTol)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        AddDataFromList(*list);
    }
    // Loop building takes the elements from a source list and puts them back here as loops.
    TBoardOutlineObjectList source;
    source.fListName = fListName;
    // Elements that were here before the call move along with the added ones, so loops are built
    // from both together.
    source.MoveObjectsFromList(*this);
    const bool built = MakeListWithTolerance(source, aTol, aTol);
    // Whatever loop building did not take stays in this list.
    MoveObjectsFromList(source);
    return built;
}

bool TBoardOutlineObjectList::PopulateFromObjectListsExt(const TOutlineLists& aLists, double aTol)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        // Every list must form its shape before anything is moved. On a failure this list is
        // unchanged, though the lists ahead of the failing one have already been through
        // MakeShapeExt.
        if (!list->MakeShapeExt(aTol)) {
            return false;
        }
    }
    MoveObjectsFromLists(aLists);
    return true;
}

void TBoardOutlineObjectList::ExtractObjectsFromList(TBoardOutlineObjectList& aList) { MoveObjectsFromList(aList); }

bool TBoardOutlineObjectList::ExtractObjectsFromObjectLists(const TOutlineLists& aLists, double aTol)
{
    // The elements are moved before the shapes are attempted, so a false result does not hand them
    // back to aLists.
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        MoveObjectsFromList(*list);
    }
    return MakeIdfShapes(aTol);
}
