#pragma once
// The one road between outline lists and the polygon clipping library. Closed outline lists of
// lines become integer polygons (one vertex per element: its start point, rounded half to even),
// one clipping operation runs with non-zero filling, and the result polygons come back as closed
// outline lists of lines. No scale factor is applied: callers work in host internal units, where
// 1000 (0.1 mil) is the usual tolerance.
//
// Results hold outer loops and holes alike, one list each; nothing marks a hole (callers find the outer
// loop with MoveLargestShapeToTopOfList or by area). A union comes group by group (shapes whose boxes
// touch), the group of the first list first, each group in the library's order; other operations in
// the library's order.
//
// Failures are reported by the Boolean result; an operation that returns false leaves the lists it
// was given to replace as they were. A coordinate the library cannot hold (beyond about 4.6E18, or
// not a number) raises rtl::EMathError naming the value.
#include <cstdint>
#include <vector>

#include "geometry/OutlineList.h"

enum TClipOperation : int { coIntersection, coUnion, coDifference, coXor };

struct TIntPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const TIntPoint&) const = default;
};
// Closed implicitly: the last point joins the first.
using TPolygon = std::vector<TIntPoint>;
using TPolygonSet = std::vector<TPolygon>;

// The utility list on which the list-set operations of the outline list are called; it never holds
// elements. Lives from first use to the end of the program.
TBoardOutlineObjectList& ClipperCommandList();

// --- Building blocks ---
// Start points of the elements in list order; the list must be one closed chain of lines.
TPolygon OutlineListToPolygon(const TBoardOutlineObjectList& aList);
TPolygonSet OutlineListsToPolygons(const TOutlineLists& aLists);
// A new owning list of lines closing the polygon; false (and no list) when the points do not form
// a closed outline.
bool PolygonToOutlineList(const TPolygon& aPolygon, TBoardOutlineObjectListPtr& aList);
// Appends one new list per polygon; stops at the first polygon that does not convert and returns
// false (the lists appended before it stay).
bool PolygonsToOutlineLists(const TPolygonSet& aPolygons, TOutlineLists& aTarget);
// Every non-empty list holds lines only.
bool ListsContainLinesOnly(const TOutlineLists& aLists);
// Reverses a polygon for which the library's orientation test is true, so that every polygon of a
// set runs the same way and overlapping or nested subjects add up to their union.
void OrientPolygon(TPolygon& aPolygon);
void OrientPolygons(TPolygonSet& aPolygons);
// One run with non-zero filling for both sets; the library's success is the result.
bool ClipPolygonSets(const TPolygonSet& aSubject, const TPolygonSet& aClip, TClipOperation aOperation,
                     TPolygonSet& aSolution);

// --- Operations ---
// The other lists clipped by the first (difference: the others minus the first; intersection: the
// parts of the others inside it). On success Lists is replaced by the result, every list carrying
// the first list's properties.
bool ClipByFirst(TOutlineLists& Lists, TClipOperation aOperation);
bool ClipByFirstUnion(TOutlineLists& Lists);
bool ClipByFirstIntersection(TOutlineLists& Lists);
bool ClipByFirstDifference(TOutlineLists& Lists);
bool ClipByFirstXor(TOutlineLists& Lists);
// Union of all lists as they run: subjects of opposite direction cancel.
bool UnionOutlineListsWithFirst(TOutlineLists& Lists);
// Strokes the arcs of both sets in place, clips the subject set by the clipping set and appends the
// result, with arcs recognised again, to SolutionLists.
bool ClipListSets(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists, TOutlineLists& SolutionLists,
                  TClipOperation aOperation);
bool ClipListSetsUnion(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists, TOutlineLists& SolutionLists);
bool ClipListSetsIntersection(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                              TOutlineLists& SolutionLists);
bool ClipListSetsDifference(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                            TOutlineLists& SolutionLists);
bool ClipListSetsXor(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists, TOutlineLists& SolutionLists);
// Grows (positive) or shrinks (negative) the list by its own fOffSet with mitred corners (limit 2).
// On success the list holds the first resulting loop and the properties of a new list. An offset
// that is not a number or takes the outline beyond the library's range raises rtl::EMathError.
bool OffsetOutlineList(TBoardOutlineObjectList& List);
// Signed area of the list's polygon: positive anticlockwise, negative clockwise.
double OutlineListArea(const TBoardOutlineObjectList& aList);
// Each list's fArea becomes the absolute value of its area.
void AssignListAreas(const TOutlineLists& aLists);
