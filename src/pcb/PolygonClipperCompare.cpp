// Comparing shapes by area and centre, by what one leaves of the other, and areas of lists.
#include <cmath>

#include "geometry/ShapeBuilder.h"
#include "pcb/PolygonClipper.h"
#include "pcb/detail/ClipperLists.h"

namespace {

constexpr double CompareTolerance = 1000.0;
constexpr double CompareSweepAngle = 10.0;
// Equal areas differ by at most this many square units; equal centres by this much in x and in y.
constexpr double AreaTolerance = 1000000.0;
constexpr double CentroidTolerance = 1000.0;

// Works on a copy, so the const shapes of the callers keep their arcs while the clips get straight
// lines.
TBoardOutlineObjectListPtr strokedCopy(const TBoardOutlineObjectList& aShape)
{
    return clipper_detail::StrokedCopy(aShape, CompareTolerance, CompareSweepAngle);
}

// Each list is tested by itself instead of summing, so signed areas of opposite sign cannot cancel
// out. There is no tolerance here: the smallest non-zero remainder counts. An empty set leaves no
// area.
bool leavesArea(const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        if (OutlineListArea(*list) != 0) {
            return true;
        }
    }
    return false;
}

// Shape 1 exclusive-or its intersection with shape 2: what of shape 1 lies outside shape 2.
bool xorWithIntersection(const TBoardOutlineObjectList& aShape1, const TBoardOutlineObjectList& aShape2,
                         bool& aLeavesArea)
{
    // For a 10 x 10 shape 1 whose right half is covered by shape 2, the intersection has area 50
    // and the exclusive-or with shape 1 leaves the other 50. If shape 2 covers shape 1 entirely,
    // nothing is left.
    TOutlineLists common;
    common.Add(strokedCopy(aShape1));
    common.Add(strokedCopy(aShape2));
    if (!ShapesIntersection(common)) {
        return false;
    }
    // The intersection has replaced the copies in common, so shape 1 is stroked again. It goes to
    // the front because the first list is the one that clips.
    common.Insert(0, strokedCopy(aShape1));
    if (!ClipByFirstXor(common)) {
        return false;
    }
    // Written only after both clips have run, so a failure leaves the caller's flag alone.
    aLeavesArea = leavesArea(common);
    return true;
}

}  // namespace

// A coarse test that never compares the outlines themselves: a 4000 x 1000 rectangle and a 2000 x
// 2000 square about the same centre count as unchanged. Absolute areas are used, so the direction
// of a loop does not matter.
bool TAltiumPolygonClipper::CompareAreasAndCentroids(TBoardOutlineObjectList& aShape1,
                                                     TBoardOutlineObjectList& aShape2, bool& Changed)
{
    Changed = true;
    aShape1.StrokeArcsWithSweepAngle(CompareTolerance, CompareSweepAngle);
    aShape2.StrokeArcsWithSweepAngle(CompareTolerance, CompareSweepAngle);
    const double area1 = std::fabs(OutlineListArea(aShape1));
    const double area2 = std::fabs(OutlineListArea(aShape2));
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    aShape1.GetCentroid(x1, y1);
    aShape2.GetCentroid(x2, y2);
    const bool sameArea = std::fabs(area1 - area2) <= AreaTolerance;
    const bool sameCentre = std::fabs(x1 - x2) <= CentroidTolerance && std::fabs(y1 - y2) <= CentroidTolerance;
    if (sameArea && sameCentre) {
        Changed = false;
    }
    return area1 > 0 && area2 > 0;
}

bool TAltiumPolygonClipper::CompareShapes(const TBoardOutlineObjectList& aShape1,
                                          const TBoardOutlineObjectList& aShape2, double /*aTol*/, bool& Changed)
{
    TOutlineLists pair;
    pair.Add(strokedCopy(aShape1));
    pair.Add(strokedCopy(aShape2));
    // The first list is taken away from the second, which makes the test one-sided: a shape 2
    // lying wholly inside shape 1 gives no change, while the same pair swapped does.
    if (!ClipByFirstDifference(pair)) {
        return false;
    }
    Changed = leavesArea(pair);
    return true;
}

bool TAltiumPolygonClipper::CompareShapesUsingIntersectionAndXor(const TBoardOutlineObjectList& aShape1,
                                                                 const TBoardOutlineObjectList& aShape2,
                                                                 double /*aTol*/, bool& Changed)
{
    // The result goes through a local, so Changed is set only on success. Parts of shape 2 outside
    // shape 1 are not noticed here; CompareShapesExt catches them with its second pass.
    bool left = false;
    if (!xorWithIntersection(aShape1, aShape2, left)) {
        return false;
    }
    Changed = left;
    return true;
}

bool TAltiumPolygonClipper::CompareShapesExt(const TBoardOutlineObjectList& aShape1,
                                             const TBoardOutlineObjectList& aShape2, double /*aTol*/, bool& Changed)
{
    bool oneWay = false;
    bool otherWay = false;
    // Both directions must run before Changed is written; if the first fails, the second is not
    // tried.
    if (!xorWithIntersection(aShape1, aShape2, oneWay) || !xorWithIntersection(aShape2, aShape1, otherWay)) {
        return false;
    }
    Changed = oneWay || otherWay;
    return true;
}

bool TAltiumPolygonClipper::CompareMultipleShapes(const TOutlineLists& aLists1, const TOutlineLists& aLists2)
{
    TOutlineLists first;
    TOutlineLists second;
    TOutlineLists remains;
    // Copies are needed because ClipListsWithDifference strokes its inputs in place.
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aLists1, first);
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aLists2, second);
    // A failed clip also gives false, so false does not prove that the sets match.
    return ClipListsWithDifference(first, second, remains) && leavesArea(remains);
}

double TAltiumPolygonClipper::GetAreaOfList(const TBoardOutlineObjectList& aList, double aTol)
{
    TOutlineLists shapes;
    if (!aList.CreateShapes(aTol, aTol, shapes) || shapes.Count() != 1) {
        // Areas are signed, so a negative result alone does not mean failure; only -1 marks it.
        return -1;
    }
    return OutlineListArea(*shapes[0]);
}

bool TAltiumPolygonClipper::BoundingRectangleUsingUnion(TBoardOutlineObjectList& aList, double& xl, double& yl,
                                                        double& xh, double& yh)
{
    TOutlineLists loops;
    aList.GroupByLoopLabel(loops);
    const bool united = ClipWithUnion(loops);
    if (united) {
        // The properties are saved before Clear and put back once the united loops have moved in.
        // Loops are counted last, since the union may have merged some.
        TBoardOutlineObjectList properties;
        properties.AddListProperties(aList);
        aList.Clear();
        aList.MoveObjectsFromLists(loops);
        aList.AddListProperties(properties);
        aList.CountLoops();
    }
    // Runs after a failed union too, so the rectangle is filled in either way.
    aList.GetBoundingRectangle(xl, yl, xh, yh);
    return united;
}
