#pragma once
// The polygon clipper of the board data engine: turns the element lists read from PCB primitives
// (one outline list per track, arc, pad, fill, region, text or polygon) into closed shapes, and
// combines shapes by union, intersection, exclusive-or and offsets. Every polygon operation goes
// through the clipper connector and the shape builder; nothing here computes geometry itself.
//
// Coordinates and tolerances are in the units of the lists given; every caller passes host
// internal units (10000 to the mil), so 1000 reads 0.1 mil. A list of lists (TOutlineLists) holds
// shared references: lists placed in Shapes, ResultLists or Lists belong to the caller's list of
// lists from then on. Working lists live for one call and go on every path, exceptions included.
//
// Where a whole layer is united (more than a thousand shapes), shapes that share no point are united
// in runs of their own and large connected areas in tiles first: the same geometry, the result
// lists in another order.
//
// The clipper keeps nothing between calls; one instance may serve any number of them.
#include <string>

#include "geometry/OutlineList.h"
#include "platform/vcl/Bitmap.h"

namespace rtl {
class TStringList;
}

// Origin tags (fAttributeName) by which later steps tell where an element list came from.
inline constexpr const char* kAltiumPolygonShapeId = "AltiumPolygonShapeId";
inline constexpr const char* kAltiumStrokeFontShapeId = "AltiumStrokeFontShapeId";
inline constexpr const char* kAltiumTrueTypeFontShapeId = "AltiumTrueTypeFontShapeId";
inline constexpr const char* kAltiumSketchTextId = "AltiumSketchTextId";
inline constexpr const char* kRegionWithHoleId = "RegionWithHoleId";

// The text of the one message box the clipper shows, followed by the exception's message.
inline constexpr const char* kClipperExceptionText = "Exception in AD Polygon Clipper : ";

class TAltiumPolygonClipper {
public:
    TAltiumPolygonClipper();

    // --- Element lists of a layer into shapes (PolygonClipperLayers.cpp) ---
    // Every element of aList as polygons, all of them (and what Shapes held) united into Shapes, lines
    // of length 100 or less removed. True for an empty aList; false when an element has no polygon,
    // nothing was made or the union failed (Shapes then holds what was made so far).
    bool ElementsToShapes(TBoardOutlineObjectList& aList, TOutlineLists& Shapes);
    // The per-layer road: single-element lists (but sketch text) become polygons united with the
    // regions with holes (stroked in place) into the first shapes of Shapes; the other lists are taken
    // out of aList and follow unchanged, grouped: polygons, TrueType text, sketch text, stroke text,
    // tear-drops, the rest. Single-element lists stay in aList. True for an empty aList (Shapes left
    // alone) and whenever Shapes ends non-empty. An exception of the union is shown in a message box
    // and the grouped lists still follow. ErrorLog is not written.
    bool ElementsToShapesExt(TOutlineLists& aList, TOutlineLists& Shapes, rtl::TStringList& ErrorLog);
    // The elements clipped to one rigid-flex board outline: stroked copies (5 degrees), lists that
    // keep arcs dropped, the parts inside the outline appended to Shapes. False when the outline
    // itself cannot be stroked or the clip fails.
    bool ProcessRigidFlexPcbElements(const TBoardOutlineObjectList& aBoardOutline, const TOutlineLists& aPcbElements,
                                     TOutlineLists& Shapes);
    // A host polygon: its outline list first, then its poured pieces. The pieces are stroked in place
    // (15 degrees) and moved into Shapes and united; the outline's elements go, in a new list, to the
    // front of Shapes. aLists loses every list. False when there is no piece or the union fails.
    bool ProcessPolygons(TOutlineLists& aLists, TOutlineLists& Shapes);
    // A plane's outline first, then the split regions drawn on it: Shapes receives the outline without
    // the parts of the regions inside it, arcs recognised. Every list of aList is stroked in place
    // (15 degrees), the outline too, and moved into Shapes. With the outline alone the result is the
    // outline.
    bool ProcessSplitPlanes(TOutlineLists& aList, TOutlineLists& Shapes);

    // --- Comparing shapes (PolygonClipperCompare.cpp) ---
    // Changed is false when the areas differ by at most 1,000,000 and the centres of the bounding
    // rectangles by at most 1000 in x and in y. Both shapes are stroked in place (10 degrees) and keep
    // the stroked form. False when either shape has no area (Changed decided all the same).
    bool CompareAreasAndCentroids(TBoardOutlineObjectList& aShape1, TBoardOutlineObjectList& aShape2, bool& Changed);
    // The others compare stroked copies (10 degrees, 1000); aTol is not used. Each returns false when a
    // clip cannot run, with Changed untouched.
    // Changed when shape 2 without shape 1 leaves area.
    bool CompareShapes(const TBoardOutlineObjectList& aShape1, const TBoardOutlineObjectList& aShape2, double aTol,
                       bool& Changed);
    // Changed when shape 1 exclusive-or its intersection with shape 2 leaves area.
    bool CompareShapesUsingIntersectionAndXor(const TBoardOutlineObjectList& aShape1,
                                              const TBoardOutlineObjectList& aShape2, double aTol, bool& Changed);
    // The previous comparison both ways round; Changed when either leaves area.
    bool CompareShapesExt(const TBoardOutlineObjectList& aShape1, const TBoardOutlineObjectList& aShape2, double aTol,
                          bool& Changed);
    // True when copies of the second set without the first leave area.
    bool CompareMultipleShapes(const TOutlineLists& aLists1, const TOutlineLists& aLists2);
    // The signed area of the closed shape of aList's elements when they close into exactly one shape
    // within aTol; -1 otherwise.
    double GetAreaOfList(const TBoardOutlineObjectList& aList, double aTol);
    // aList replaced by the union of its own loops, and its bounding rectangle afterwards. False (aList
    // unchanged) when the union cannot run, as for loops holding arcs.
    bool BoundingRectangleUsingUnion(TBoardOutlineObjectList& aList, double& xl, double& yl, double& xh, double& yh);

    // --- Clipping sets of lists (PolygonClipperSets.cpp) ---
    // The first list of Lists clips all the others and Lists receives the results; arcs must be
    // stroked first.
    bool ClipWithUnion(TOutlineLists& Lists);
    bool ClipWithIntersection(TOutlineLists& Lists);
    bool ClipWithXor(TOutlineLists& Lists);
    bool ClipWithDiff(TOutlineLists& Lists);
    // One set clips the other, arcs stroked in place before and recognised after; the results are
    // appended to SolutionLists.
    bool ClipListsWithUnion(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists, TOutlineLists& SolutionLists);
    bool ClipListsWithIntersection(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                                   TOutlineLists& SolutionLists);
    bool ClipListsWithDifference(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                                 TOutlineLists& SolutionLists);
    bool ClipListsWithXor(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists, TOutlineLists& SolutionLists);
    // Each shape of aInput without the area of the shapes of aOther, appended to ResultLists; every
    // input is clipped on its own. Stops at the first intersection that fails. True when any input
    // gave a result.
    bool ClipListsWithIntAndXor(const TOutlineLists& aInput, const TOutlineLists& aOther, TOutlineLists& ResultLists);
    // Copies of every list of every group, stroked (15 degrees), united and arcs recognised; on success
    // Lists holds one group of the united shapes, else it is left as it was.
    bool CombinePcbFeaturesShapes(TBoardOutlineObjectList::TGroupSet& Lists);
    // Every list replaced by the exclusive-or of a stroked copy with the board outline, arcs
    // recognised; the results carry their list's properties. A list whose clip fails stays as it was
    // and the result is false.
    bool XorBoardOutline(const TBoardOutlineObjectList& aBoardOutlineInPcbUnits, TOutlineLists& Lists);
    // The parts of the shapes inside the board outline united with the outline; the outer loop of the
    // union becomes the board outline, arcs recognised. False (outline unchanged) when a clip fails.
    bool BoardOutlineForCastellatedHolePcb(TBoardOutlineObjectList& BoardOutlineInPcbUnits,
                                           const TOutlineLists& aLists);
    // Strokes the polygon's lists in place (15 degrees, 2000) and replaces them by their intersection
    // when it runs. Always false.
    bool ConsolidatePolygon(TOutlineLists& PolygonLists);
    // Every later list that overlaps a list (scaled and stroked copies intersect into exactly one
    // shape) is appended to it as a further loop and removed from Lists. True when any was.
    bool AddVoidsToShapes(TOutlineLists& Lists, double aScaleFactor);
    // One TrueType text list: its loops closed within 100, and every loop that lies inside no other
    // (a letter) appended to Shapes with the loops inside it (its counters) cut out. True when any
    // letter was appended.
    bool ProcessTtTextElement(const TBoardOutlineObjectList& aList, TOutlineLists& Shapes);

    // --- Offsets (PolygonClipperOffsets.cpp) ---
    // The list's loop grown (positive) or shrunk (negative) by aExpansion with mitred corners; the list
    // keeps its properties, with fOffSet set to aExpansion. False, and nothing changed, for an empty
    // list; false with an empty list when the shape shrinks away.
    bool ExpandShapeUsingOffset(double aExpansion, TBoardOutlineObjectList& List);
    // Every list stroked (10 degrees) and grown by its own fSolderMaskExpansion. True when every list
    // ended as a loop.
    bool ExpandCutOutsUsingOffset(TOutlineLists& Lists);
    // Copies of the elements widened to 2 x aExpansion and united into a band along the loop; the
    // band's outer edge (its largest loop) is appended to ReturnList. False when an element cannot be
    // widened or the union fails.
    bool ExpandShapeUsingPolygonClipping(const TBoardOutlineObjectList& aList, double aExpansion, double aTolerance,
                                         TBoardOutlineObjectList& ReturnList);
    // Every list replaced by its outer edge grown by its own fSolderMaskExpansion, tolerance 1000;
    // aTolerance is not used. A list that cannot be grown stays as it was and the result is false.
    bool ExpandCutOutsUsingUnion(TOutlineLists& Lists, double aTolerance);
    // As the expansion, but the band's inner edge (its second largest loop: the shape shrunk by aValue)
    // is appended to ReturnList; false when the band has fewer than two loops.
    bool ContractShapeUsingPolygonClipping(const TBoardOutlineObjectList& aList, double aValue, double aTolerance,
                                           TBoardOutlineObjectList& ReturnList);
    // For every list whose name holds "SOLDERMASK" (any case), in metres: its first shape kept, its
    // other shapes united with the cut-outs (in internal units, stroked at 15 degrees, arcs recognised
    // for the top side), and the list refilled with the first shape and the united shapes.
    void AddCutOutsToSolderMaskLists(const TOutlineLists& aCutOuts, double aTol, TOutlineLists& Lists);

    // --- Bitmaps as rectangles (BitmapRectangles.cpp) ---
    // A pixel is ink when it reads 0 (black) once the picture is in 8 bits per pixel, which every
    // operation sets first. The pixel in column j and row i (0 at the top) of a picture H rows high
    // is the rectangle (j, H - 1 - i)-(j + 1, H - i): one unit per pixel, y upwards.
    // All ink as rectangles appended to BitMapList: runs of a row merged, and with aOptimise runs of
    // equal left and right edges in consecutive rows merged upwards. True when BitMapList holds an
    // element afterwards. aRectanglesToLines has no effect.
    bool BitMapToList(TBitmap& aBitMap, bool aRectanglesToLines, bool aOptimise, TBoardOutlineObjectList& BitMapList);
    // The rectangles of aLists united into closed line loops appended to Shapes, through
    // ElementsToShapesExt (tolerance 1000, lines of 100 or less removed: scale pixels up first).
    bool BitMapListToShapes(const TBoardOutlineObjectList& aLists, TOutlineLists& Shapes);
    // Every element as a polygon (tolerance 1000), all united with the first, moved into Shapes.
    bool BitMapListToShapesExt(const TBoardOutlineObjectList& aList, TOutlineLists& Shapes);
    // One owning list per pixel row, inserted bottom row first; true when Rows is not empty.
    bool BitmapRowsToList(TBitmap& aBitMap, TOutlineLists& Rows);
    // The ink of pixel row aYval as unit rectangles from y = aStartLY to aStartLY + 1, column j at
    // x = aStartLX + j; true when the row held ink.
    bool BitmapRowToList(int aYval, double aStartLX, double aStartLY, TBitmap& aBitMap, TBoardOutlineObjectList& List);
    // Each run of rectangles that touch exactly (left edge on the previous right edge) becomes its
    // first rectangle stretched to the run's end. False, unchanged, for anything but rectangles; else
    // true when the row holds a rectangle.
    bool OptimiseBitmapRow(TBoardOutlineObjectList& List);
    // Every row replaced by a merged copy, in the same order.
    void OptimiseBitmapRowLists(TOutlineLists& Lists);
    // Rows from the bottom up, each rectangle merged with the rectangles above it
    // (MergeWithRectanglesAbove), found through an index of the rows by edges.
    void OptimiseBitmapVertically(TOutlineLists& Lists);
    // Rectangle aRowPos of row aStartRow grows through the rows above: in each, the first rectangle
    // starting at its top with its left and right edges gives it its top and is removed.
    void MergeWithRectanglesAbove(int aStartRow, int aRowPos, TOutlineLists& Lists);

private:
    // Receives the list-of-lists operations; never holds elements.
    TBoardOutlineObjectList fCommandList;
};
