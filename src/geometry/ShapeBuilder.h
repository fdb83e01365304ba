#pragma once
// Combines outline lists with an outline through the clipper connector: trims shapes to an outline
// or cuts them away from it, unites an outline with shapes, cuts shapes out of an outline, and sorts
// closed outlines into shapes with voids. Coordinates and tolerances are in host internal units
// (callers holding metres scale their copies first); callers pass the tolerance 1000.
//
// Working copies are owning lists; the caller's lists change only where an operation says so. An
// operation that fails leaves the lists it would replace as they were, except where noted.
#include "geometry/ClipperConnector.h"

// The utility list on which the list-set operations of the outline list are called; it never holds
// elements. Lives from first use to the end of the program.
TBoardOutlineObjectList& ShapeCommandList();

// The other lists clipped by the first, as ClipByFirst.
bool ClipShapesByFirst(TOutlineLists& Lists, TClipOperation aOperation);
bool ShapesUnion(TOutlineLists& Lists);
bool ShapesIntersection(TOutlineLists& Lists);
bool ShapesXor(TOutlineLists& Lists);
// The parts of the other lists inside the first, appended to aTarget; then every list of aTarget
// (those already there too) takes the first list's properties. False, with aTarget untouched, for
// an empty set, a set holding anything but lines, or a result that does not convert back.
bool IntersectFirstWithRest(const TOutlineLists& aLists, TOutlineLists& aTarget);
// Removes every list that is empty or holds anything but lines.
void DropListsWithArcs(TOutlineLists& aLists);
// ToLists replaced by its parts inside aOutline (outside it with aSubtract), overlapping shapes
// merged and arcs recognised; its first list keeps its properties, the others take the outline's.
// True when anything is left. When the clip cannot run (an element it cannot take, such as a
// text), the result is false and ToLists is kept.
bool TrimListsToOutline(const TBoardOutlineObjectList& aOutline, bool aSubtract, TOutlineLists& ToLists);
// TrimListsToOutline without subtraction, keeping the first list's properties. aTol is not used:
// the trim works with 1000.
void TrimShapesToOutline(const TBoardOutlineObjectList& aOutline, TOutlineLists& aLists, double aTol);
// aOutline replaced by its union with the parts of aLists inside it (the largest polygon of the union),
// arcs recognised.
bool UnionOutlineWithInnerShapes(TBoardOutlineObjectList& aOutline, const TOutlineLists& aLists, double aTol);
// aOutline becomes its union with the shapes (the largest polygon of the union, where shapes outside
// it make further ones), ToLists that union exclusive-or the shapes with the outer loop first. The result is always false; callers look at the lists.
bool XorShapesWithOutlineUnion(TBoardOutlineObjectList& aOutline, TOutlineLists& ToLists, double aTol);
// aLists replaced by aOutline with the shapes cut away: the outer loop first, then the voids and any
// further pieces, arcs recognised. aOutline itself is not changed.
void MergeOutlineWithShapes(const TBoardOutlineObjectList& aOutline, TOutlineLists& aLists, double aTol);
// The elements of aList closed into shapes, trimmed to aOutline and gathered back into aList as
// loops. False, with aList unchanged, when the elements close into no shape.
bool ShapesFromListTrimmedToOutline(const TBoardOutlineObjectList& aOutline, TBoardOutlineObjectList& aList,
                                    double aTol);
// Sorts the closed outlines of aLists into shapes with voids: repeatedly the largest remaining
// outline takes every outline overlapping it as a void, and the list is appended to aResult. An
// outline lying inside one of those voids (an island) is no void: it stays for a later shape of
// its own. Chains that do not close ("GapErrors") take no part. True when aResult holds a list.
bool BuildShapesWithVoids(const TOutlineLists& aLists, TOutlineLists& aResult, double aTol);
