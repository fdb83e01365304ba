#pragma once
// The outline list, the model's currency of 2D geometry: an ordered list of outline elements plus
// the properties that say what the geometry is for (name, attribute, side, layer, net, extrusion,
// colour, outline kind, body data). The list carries no unit; coordinates, offsets, heights and
// every tolerance an operation takes are in the caller's unit.
//
// Ownership. A list holds shared references to its elements. Moving elements between lists
// (MoveObjectsFromList and the other Move... operations, loop building) hands the same element
// objects over; copying (AddFromRecord, AddDataFromList, AddFromList, AddListToObjectList and the
// Copy... operations) makes new ones that no other list sees. An element lives while any list or
// caller refers to it, so removing or clearing never invalidates an element held elsewhere.
// OwnsObjects marks a list that holds copies of its own making (on for the lists the copy
// operations create, off for a new list); it changes no behaviour.
//
// A list of lists (TOutlineLists) holds outline lists the same way, and owns them by default.
#include <memory>
#include <string>

#include "geometry/OutlineListContainer.h"
#include "geometry/OutlineObject.h"

namespace rtl {
class TStringList;
}

class TBoardOutlineObjectList;
using TBoardOutlineObjectListPtr = std::shared_ptr<TBoardOutlineObjectList>;

// Several outline lists that belong together: the loops or shapes of one outline, the features of
// one layer, the bodies of a component.
class TOutlineLists : public TSharedObjectList<TBoardOutlineObjectList> {
public:
    TOutlineLists() : TSharedObjectList(true) {}
    const TBoardOutlineObjectListPtr& GetRecord(int index) const { return Get(index); }
};

class TBoardOutlineObjectList : public TSharedObjectList<TOutlineObject> {
public:
    // A set of groups, each group a set of outline lists (what the net and colour groupings make).
    class TGroupSet : public TSharedObjectList<TOutlineLists> {
    public:
        TGroupSet() : TSharedObjectList(true) {}
    };

    // --- List properties, in their declared order ---
    int FLineCount = 0;    // etLine elements as last counted
    int FArcCount = 0;     // etArc elements as last counted
    int fCircleCount = 0;  // etCircle elements as last counted
    int fNumLoops = 0;     // closed loops (highest loop label + 1), set by loop and shape building
    double fOffSet = 0.0;  // offset of the extrusion or body from its base plane
    double fBodyHeight = 0.0;
    std::string fListName;  // feature name, shape kind, "GapErrors" for a gap-error list
    std::string fAttributeName;
    std::string fParameterValue;
    std::string fMlBaseFeatureAttributeName;
    bool fTop = true;  // top side of the board (false: bottom)
    bool fExtrudeSingleDir = true;
    bool fReverseExtrudeDir = false;
    std::uint32_t fColour = 0;  // TColor
    double fOpacity = 1.0;      // 0 to 1
    TOutlineType fOutlineType = otBoardOutline;
    std::string fLogstr;  // log gathered while the list was read
    double fCylRx = 0.0;  // rotations of a cylindrical body, degrees
    double fCylRy = 0.0;
    double fCylRz = 0.0;
    std::string fBodyBasePlaneId;  // "xy" and the like
    std::string fFolderName;
    std::string fLayerName;
    std::string fListNetName;
    std::string fListComment;
    int fPriority = 0;
    bool fClosed = false;  // one closed shape, set by shape building
    std::string fRigidFlexPartName;
    bool fIsAltiumPolygon = false;
    bool fIsAltiumPolygonHole = false;
    bool fSketchRefIsPlane = false;
    bool fMergeExtrusion = false;
    bool fIsAltiumTearDropElement = false;
    double fExtrudeThicknessD2 = 0.0;
    double fSolderMaskExpansion = 0.0;
    double fArea = 0.0;  // area as the polygon clipper computed it

    // --- Construction and access (OutlineList.cpp) ---
    // An empty list that does not own its elements.
    TBoardOutlineObjectList() : TSharedObjectList(false) {}
    // The element at index; a bad index raises rtl::EListError.
    const TOutlineObjectPtr& GetRecord(int index) const { return Get(index); }
    std::string GetLayerStr() const;
    void AssignPadsListNameForNetColour();
    void SetLoopLabelsToZero();
    void AssignLoopLabelForList(int aLoopNum);
    // Elements are shared, so freeing them comes down to dropping this list's references.
    void FreeListObjects();
    static void FreeObjectListObjects(const TOutlineLists& aLists);

    // --- Adding single elements (each returns the new element's index) (OutlineList.cpp) ---
    int AddLine(double X1, double Y1, double X2, double Y2);
    int AddPoint0(double x, double y);
    int AddArc(double X1, double Y1, double X2, double Y2, double xc, double yc, double Rad, double StartAngle,
               double EndAngle);
    int AddArcExt(double X1, double Y1, double X2, double Y2, double xc, double yc, double Rad,
                  double StartAngle, double EndAngle, bool aIsCw);
    int AddAltiumAsciiArc(double X1, double Y1, double X2, double Y2, double xc, double yc, double Rad,
                          double StartAngle, double EndAngle);
    // -1 and nothing added when Rad <= 0.
    int AddCircle(double xc, double yc, double Rad);
    int AddHole(double xc, double yc, double Rad, bool aPlated, TIdfHoleType aHoleType);
    int AddText(double x, double y, double aRotation, double aHeight, const std::string& aFontName,
                const std::string& aText, bool aIsTtFont, bool aIsBold, bool aIsItalic);
    // A new element copied from aRec.
    int AddFromRecord(const TOutlineObject& aRec);

    // --- Copying between lists (OutlineList.cpp) ---
    void AddDataFromList(const TBoardOutlineObjectList& aList);
    // Every list property except fCircleCount and fClosed; the elements are untouched.
    void AddListProperties(const TBoardOutlineObjectList& aList);
    void AddFromList(const TBoardOutlineObjectList& aList);
    // aList takes this list's properties and keeps its elements.
    void CopyPropertiesToList(TBoardOutlineObjectList& aList) const;

    // --- Lists of lists (OutlineList.cpp) ---
    // Appends an owning copy of aList (elements and properties); returns its index.
    static int AddListToObjectList(const TBoardOutlineObjectList& aList, TOutlineLists& TargetLists);
    static bool AddListToPosZeroOfObjectList(const TBoardOutlineObjectList& aList, TOutlineLists& TargetLists);
    static void InsertListIntoObjectLists(const TBoardOutlineObjectList& aListToInsert,
                                          TOutlineLists& TargetObjectList);
    static void AddListsToObjectListFromObjectList(const TOutlineLists& aLists, TOutlineLists& TargetLists);
    void AddObjectListsToList(const TOutlineLists& aLists);
    void ExtractObjectListsToList(const TOutlineLists& aLists);
    void ExtractObjectListsToListWithProperties(const TOutlineLists& aLists);
    static void AssignIdfLoopNumberToLists(const TOutlineLists& aLists);

    // --- Moves between lists (OutlineListEditing.cpp) ---
    // Appends aList's elements (the same objects) and empties aList.
    void MoveObjectsFromList(TBoardOutlineObjectList& aList);
    void MoveObjectsFromLists(const TOutlineLists& aLists);
    void MoveObjectsFromListsExt(TOutlineLists& aLists);
    void MoveObjectFromList(int aIndex, TBoardOutlineObjectList& aList);
    static void MoveObjectsFromListsToLists(TOutlineLists& aFromLists, TOutlineLists& ToLists);
    void MoveObjectsToLists(TOutlineLists& aLists) const;
    static void ExtractObjectsFromObjectList(TOutlineLists& aLists);
    static void SeparateShapesAndPolygonHoles(TOutlineLists& AllLists, TOutlineLists& Shapes,
                                              TOutlineLists& Holes);

    // --- Copies into lists of lists (OutlineListEditing.cpp) ---
    void CopyListToLists(TOutlineLists& Lists) const;
    static void CopyObjectsFromListsToLists(const TOutlineLists& aFromLists, TOutlineLists& ToLists);
    void InsertList(const TBoardOutlineObjectList& aList);

    // --- Deleting (OutlineListEditing.cpp) ---
    // Index lists hold ascending decimal indexes; they are walked from the last entry to the first.
    void DeleteElementsByIndex(const rtl::TStringList& aDeleteList);
    void DeleteElementsByIndexExt(const rtl::TStringList& aDeleteList);
    static void DeleteElementsByIndexFromLists(const rtl::TStringList& aDeleteList, TOutlineLists& aLists);
    static void DeleteAndFreeElementsByIndexFromLists(const rtl::TStringList& aDeleteList,
                                                      TOutlineLists& aLists);
    static void DeleteObjectsFromObjectList(TOutlineLists& aLists);
    int DeleteZeroLengthLines(double aMaxLength);
    static void DeleteZeroLengthLinesFromLists(double aMaxLength, const TOutlineLists& Lists);
    int DeleteZeroLengthArcs(double aMaxLength);
    int FindZeroLengthLines(double MaxLength);
    void UpdateArcEndPoints();

    // --- Splitting (OutlineListEditing.cpp) ---
    static void ListsToMultipleLists(int aShapesPerList, const TOutlineLists& aLists, TOutlineLists& OutputLists);
    static void ListsToMultipleListsAlt(int aShapesPerList, TOutlineLists& Lists);
    void CreateMultipleLists(int NumPerList, TOutlineLists& Lists) const;
    // Copies of the elements sorted into shapes, grouped aShapesPerList to a list; False (nothing
    // added) when the elements cannot be sorted into shapes. The list itself is not changed.
    bool CreateMultipleListsExt(int aShapesPerList, double aTol, TOutlineLists& Lists) const;
    // Copies of the elements chained end to end; each closed chain, and each closed element kind on
    // its own, is appended to List as a new list. An unmatched element is chained on regardless.
    void CreateSilkScreenOutline(TOutlineLists& List, double tolerance) const;

    // --- Transforms, measures and list tests; rotation and bottom-side transforms ---
    // In OutlineListTransforms.cpp, OutlineListTransformsMeasures.cpp, OutlineListTransformsBodies.cpp,
    //   OutlineListRectangles.cpp.
    // Whole-list transforms: each applies the element operation of the same meaning to every
    // element, in order. Angles are degrees unless a name says radians (OutlineListTransforms.cpp).
    void AddOffsetToList(double x, double y);
    void Mirror(bool AroundX, bool AroundY, bool ReverseArcs);
    void MakeAllArcsCcw();
    void MakeAllAnglesPositive();
    void CalculateArcEndPointsUsingAngles();
    void CalcArcAnglesUsingEndPoints();
    void CalcArcEndPoints(int index);
    void CalcArcAnglesFromEndPoints(int index);
    void CalcCircleData(int index);
    // Scales the elements, then fOffSet, fBodyHeight and fSolderMaskExpansion.
    void ApplyFactor(double aFactor);
    // As ApplyFactor, without the message on failure and leaving fSolderMaskExpansion alone.
    void ApplyFactorExtended(double aFactor);
    // Rounds the elements, fOffSet and fBodyHeight to the decimals of a float pattern ("0.0000").
    void ApplyPrecision(const std::string& aFormat);
    void ApplyRounding();
    void ReverseArcs();       // inverts every arc's FIsCw; points and angles stay
    void ReverseDirection();  // exchanges every arc's angles; points and FIsCw stay
    // Multiplies x by Xm and y by Ym; a -1 in either inverts FIsCw of every element once.
    void MirrorAlt(int Xm, int Ym);

    // Lists of lists: the operation of the same meaning on every list.
    static void AddOffsetToListsInObjectList(double x, double y, const TOutlineLists& aList);
    static void RotateListsInObjectList(double angle, double xo, double yo, const TOutlineLists& aList);
    static void MirrorListsInObjectList(bool AroundX, bool AroundY, bool ReverseArcs, const TOutlineLists& aList);
    static void ReverseArcsInObjectLists(const TOutlineLists& aLists);
    static void ApplyFactorToObjectLists(const TOutlineLists& aList, double aFactor);
    static void ScaleLists(const TOutlineLists& aLists, double aFactor);
    // The largest fBodyHeight, but at least 0.
    static double HeightFromLists(const TOutlineLists& aLists);
    // Appends, as four lines, the rectangle spanning the bounding rectangles of all lists.
    void OutlineFromLists(const TOutlineLists& aLists);

    // Points and angles (OutlineListTransforms.cpp).
    static void RotatePoint(double xi, double yi, double xo, double yo, double angle, bool offset, double& x,
                            double& y);
    // The point turned by -angle radians about (xo, yo) and mirrored about the X axis.
    static void TransformPointFromBottom(double xi, double yi, double xo, double yo, double angle, double& x,
                                         double& y);
    static double CalculateAngle(double xp, double yp, double xc, double yc, double tol);
    static int GetQuadrant(double xp, double yp, double xc, double yc);

    // Bounding rectangle and centre (OutlineListTransformsMeasures.cpp).
    void GetBoundingRectangle(double& xl, double& yl, double& xh, double& yh) const;
    void GetBoundingRectangleComplex(double& xl, double& yl, double& xh, double& yh) const;
    void GetCentroid(double& xc, double& yc) const;
    void GetCentroidLocal(double& xc, double& yc) const;
    void GetOffsetFromCentroid(double x, double y, double& xo, double& yo) const;
    void GetOffsetFromBottomLeft(double x, double y, double& xo, double& yo) const;
    void ListToBoundingRectangle();
    void MakeBoundingRectangle();
    void AddFromBoundingRectangle(const TBoardOutlineObjectList& aList);

    // Measures of lines (OutlineListTransformsMeasures.cpp).
    double CalcGradientOfLine(int index) const;  // 1E8 for a vertical line or a non-line
    double CalcLengthOfLine(int index) const;    // 0 for a non-line
    void GetMinLengthLine(double& length, int& index) const;
    void GetMaxGap(double& Gap, int& index) const;
    double GetAverageLength() const;

    // Intersections. A gradient of exactly 999999 marks a vertical line through xval.
    // (OutlineListTransformsMeasures.cpp)
    static void CalcIntersectionOfTwoLines(double m1, double c1, double xval1, double m2, double c2, double xval2,
                                           double& xi, double& yi);
    bool GetIntersectionOfLinesByIndex(int i1, int i2, double& xi, double& yi) const;
    void GetIntersectionOfLineBiSectorsByIndex(int i1, int i2, double& xi, double& yi) const;
    bool ExtendTwoLinesToIntersectionPoint();
    void GetClosestEndPointsByIndex(int i1, int i2, bool& Ele1IsEnd2, bool& Ele2IsEnd2) const;

    // Bodies. A cylinder's first element is its cross-section circle; fWidthOrHeight is its length.
    // (OutlineListTransformsBodies.cpp)
    void SetAltiumBodyCylinderOrigin();
    bool ConvertSphereToElements();
    void SetCylinderCenterHeightAndPlaneOffset(bool aOrientationIsFront, double& PlaneOffset);
    void SetAltiumBodyCylinderBasePlaneId(double CompRotationInDegrees, bool Top);

    // Kind tests (OutlineListTransformsMeasures.cpp).
    bool ContainsArcs() const;
    bool ContainsCircles() const;
    bool ContainsRectangles() const;
    bool ContainsRoundedRectangles() const;
    bool ContainsChampheredRectangles() const;
    bool ContainsDrilledHolesOnly() const;  // true for an empty list
    bool ContainsElementOnlyTest(TElementType aElement) const;  // false for an empty list
    bool ContainsRectanglesOnly() const;
    bool ContainsArcsOnly() const;
    bool ContainsLinesOnly() const;
    bool FirstArcIsClockwise() const;

    // Rotation about a point and the bottom-side transforms (OutlineListTransforms.cpp).
    void RotateAroundPoint(double AngleInDegress, double xo, double yo);
    void RotateAroundPointWithTolerance(double aAngleInDegress, double axo, double ayo, double aTol);
    void RotateAroundPointWithToleranceExt(double aAngleInDegress, double axo, double ayo, double aTol,
                                           bool aOffset);
    // Bottom-side outline to top view, left relative to the origin ((xo, yo) is not added back).
    void TransformFromBottom(double AngleInDegress, double xo, double yo);
    void TransformToBottom(double AngleInDegress, double xo, double yo);
    void TransformFromBottomForAltiumAscii(double AngleInDegress, double xo, double yo);
    void RotateRecord(int index, double xp, double yp, double rotangle);
    void TransformRecordFromBottom(int index, double xp, double yp, double AngleInRadians);

    // Element attributes and direction (OutlineListTransformsBodies.cpp).
    void ReverseDirectionOfShape();
    // ReverseDirectionOfShape loop by loop, each loop keeping its label, loops in label order.
    void ReverseDirectionOfList();
    // Circles among the first loop-count elements grow by half their width.
    void ExpandCirclesByWidth();
    void ApplyWidth(double width);
    void CountHoles();  // into fNumLoops
    void UpdateIdfDrilledHoleData();
    void GetLayerList(rtl::TStringList& List) const;
    std::string BuildSpecialPcbFeatureName() const;

    // Rectangle adders.
    // Four lines, anticlockwise when xl < xh and yl < yh, turned about the rectangle's centre.
    // (OutlineListRectangles.cpp)
    void AddRectangleAsLines(double xl, double yl, double xh, double yh, double RotInDegrees);
    // One etRectangle element with the corners as given; returns its index.
    int AddBoundingRectangle(double xl, double yl, double xh, double yh);

    // --- Loop building, gap closing, shapes and the outer loop ---
    // In OutlineListLoopsGaps.cpp, OutlineListLoops.cpp, OutlineListShapes.cpp, OutlineListShapesOrder.cpp.
    // Loops are runs of elements with equal FLoopLabel, ascending from 0; after sorting, loop 0 is the
    // outer loop and runs anticlockwise, every other loop clockwise. Tolerances are in the list's unit.
    static inline const std::string GapErrorListName = "GapErrors";

    // Tolerant equality of two numbers (a tolerance of 0 means a relative 1E-12), and of two points.
    // (OutlineListLoopsGaps.cpp)
    static bool PointEqual(double p1, double P2, double aTol);
    static bool PointsEqualExt(double X1, double Y1, double X2, double Y2, double aTol);

    // Chaining without moving points (OutlineListLoops.cpp).
    static bool MatchObjectAtEitherEndAndClose(TOutlineObject& NextRec, const TOutlineObject& Rec, double StartX,
                                               double StartY, double tolerance, double closetolerance,
                                               bool& LoopClosed);
    static bool MatchObjectAtEitherEnd(TOutlineObject& NextRec, const TOutlineObject& StartRec,
                                       const TOutlineObject& Rec, double tolerance, double closetolerance,
                                       bool& LoopClosed);
    // Moves every element of theList into closed loops appended to Temp_List. On failure the elements
    // taken are put back at the front of this list (see OutlineListLoops.cpp).
    bool CreateLoops(TBoardOutlineObjectList& theList, double tolerance, double closetolerance,
                     TOutlineLists& Temp_List);
    static int AddThenRemoveObject(const TOutlineObjectPtr& aObj, TBoardOutlineObjectList& ToList,
                                   TBoardOutlineObjectList& FromList);

    // Chaining with gap closing.
    static bool FindEndMatchedElements(const TOutlineObjectPtr& aCurrentObject, double aTolerance,
                                       TBoardOutlineObjectList& tmpList, TBoardOutlineObjectList& ThisShape);
    static bool MatchObjectAtEitherEndCloseGapAndCheckIfShapeIsClosedExt(TOutlineObject& aNextRec,
                                                                         TOutlineObject& aRec,
                                                                         TOutlineObject& aStartObject,
                                                                         double aTolerance, bool& LoopClosed);
    bool MatchObjectAtEitherEndCloseGapAndCheckIfShapeIsClosed(TOutlineObject& aNextRec, TOutlineObject& aRec,
                                                               double aStartX, double aStartY, double aTolerance,
                                                               double aClosetolerance, bool& LoopClosed);
    static bool CloseGapBetweenElements(TOutlineObject& aNextRec, TOutlineObject& aRec, double aTolerance);
    static bool CloseGapBetweenAdjacentElements(int i1, int i2, double aTolerance, TBoardOutlineObjectList& aList);
    double CalcCenterToCenterForTwoArcs(int i1, int i2) const;
    bool ArcTouchTest(int i1, int i2, double aTolerance) const;
    bool JoinArcsAtIntersectionPointExt(int aIndex1, int aIndex2, double aTol, bool aTouching);
    // The number of adjacent pairs of aList (the last with the first) left apart.
    static int CloseGapsInSingleShapeList(TBoardOutlineObjectList& aList, double aTolerance);
    bool CreateListsOfEndMatchingElements(double aTolerance, TOutlineLists& Lists) const;
    bool CloseGapsIgnoreShapes(double aTolerance);
    void CloseGapsForShape();
    bool CloseGapsSimple(double aTolerance);
    static void AssignLoopLabelsExt(const TOutlineLists& aLists);
    void AssignLoopLabels(const TOutlineLists& Loops);

    // Shape sets: one closed shape per list, copies of this list's elements with its properties.
    // (OutlineListShapes.cpp)
    bool CreateShapes(double aTolerance, double aClosetolerance, TOutlineLists& Lists) const;
    // With gap closing; what does not close comes back as a last list named "GapErrors".
    bool CreateShapesWithErrorList(double aTolerance, TOutlineLists& Lists) const;
    void AssignAsGapErrorList();
    bool GetGapElements(TOutlineLists& aLists);

    // Labelled lists and single shapes (OutlineListShapes.cpp).
    bool MakeListWithTolerance(TBoardOutlineObjectList& theList, double tolerance, double closetolerance);
    bool MakeIdfShapes(double aTol);
    static bool MakeIdfShapesFromStringList(const rtl::TStringList& aLists, double aTol);
    bool MakeShape(double aTol);
    bool MakeShapeExt(double aTol);
    static bool MakeShapeForLists(double aTol, const TOutlineLists& aLists);
    bool MakeListExt(double aTolerance);
    bool MakeLargestShapeLoopZero(double aTol);

    // Outer loop, order and direction (OutlineListShapesOrder.cpp).
    static int GetOuterLoopIndex(const TOutlineLists& Loops);
    static void MoveLargestShapeToTopOfList(TOutlineLists& aLists);
    static void OuterShapeToStartOfList(TOutlineLists& aLists);
    static int GetLargestShapeIndexUsingArea(const TOutlineLists& aLists);
    static void MoveLargestShapeToTopOfListUsingAreaProperty(TOutlineLists& aLists);
    void SortShapes(TOutlineLists& aShapes);
    void AppendSortedShapes(TOutlineLists& aShapes);
    static bool LoopIsClockwise(const TBoardOutlineObjectList& aLoop, int aLoopNumber);
    bool ShapeIsClockwiseTest() const;

    // Loops of a labelled list (OutlineListShapesOrder.cpp).
    int CountLoops();
    bool GetLoopByIndex(int index, TBoardOutlineObjectList& OutList) const;
    bool GetLoopZero(TBoardOutlineObjectList& OutList) const;
    int GetStartIndexOfLoop(int LoopNum) const;
    int GetLoopPointCount(int index) const;
    bool IgnoreLoopZero(TBoardOutlineObjectList& OutList) const;
    void DeleteLoopByIndex(int index);
    void DeleteLoopZero();

    // --- Arc recognition (OutlineListArcs.cpp, OutlineListArcsRecognise.cpp) ---
    // Runs of equal chords of one circle become arcs. Lines are recognised through their perpendicular
    // bisectors, which meet in the centre of the circle through two chords. A gradient of 999999 marks a
    // vertical line; where a routine says so its c holds the line's x (OutlineListArcs.cpp).
    static constexpr double kVerticalGradient = 999999.0;
    // False for parallel lines (gradients within 1E-4).
    static bool LocalCalcIntersectionPointOfLines(double m1, double c1, double m2, double c2, double& x, double& y);
    bool CalcInterSectionOfBiSectors(int index1, int index2, double& x, double& y) const;
    bool CalcInterSectionLinesByIndex(int index1, int index2, double& x, double& y) const;
    // The angle (0 to 90 degrees) between two lines taken as undirected lines; 0 unless both are lines.
    double CalcAngleBetweenLinesByIndex(int index1, int index2) const;

    // Chord tests; "within tolerance" is a per-coordinate window (OutlineListArcs.cpp).
    bool LinesEqualLengthTest(int aIndex, double aArcCenterTol) const;
    bool NextTwoLinesArePartOfArcTest(int aIndex, double aArcCenterTol, double& xc, double& yc) const;
    bool StartOfArcTest(int aIndex, double aArcCenterTol, double& xc, double& yc) const;
    bool NextLineIsPartOfArcTest(int aIndex, double aArcCenterTol, double aXC, double aYC) const;
    bool LastLineIsPartOfArcTest(double aArcCenterTol, double aXC, double aYC) const;
    // True when the chain turns by more than 60 degrees where line aCurrentIndex meets the next line.
    bool NextLineIsAtLessThanMinimumAngle(int aCurrentIndex, double aTolerance) const;
    bool StartArcIsClockWiseUsingLines(int aCurrentLine, double aTolerance) const;

    // Cyclic shifts: the order around the outline stays.
    void ShiftUp();
    void ShiftToIndex(int aIndex);
    // Shifts the longest line (GetIndexOfLongestLine) to the front.
    void ShiftLongestLineToStartOfList(double aTol);

    // Rebuilds a list of lines with its runs of chords as arcs (a loop of chords as one circle); true
    // when nothing needed changing or the rebuilt outline closed. The longest line comes first either way.
    // With aIsCircle the turn at a vertex does not keep an arc from starting there (OutlineListArcsRecognise.cpp).
    bool LinesToArcs(double aTolerance, bool aIsCircle);
    // LinesToArcs on every list; true when all succeeded. aTraces plays no part.
    static bool LinesToArcsForLists(const TOutlineLists& aLists, double aTolerance, bool aTraces);
    // The chord scan alone, appending to aList; BuildingAnArc tells whether an arc was still open at the
    // end. Always false.
    bool CreateArcsFromList(TBoardOutlineObjectList& aList, double aTolerance, bool& BuildingAnArc);

    // --- Joining and correcting lines and arcs (OutlineListJoin.cpp) ---
    // Re-closes the list's shapes, moving end points so that neighbours meet; false and unchanged when a
    // shape stays open or a gap stays.
    bool ReCalculateEndPoints(double aTolerance);
    // Merges neighbouring lines of equal gradient (within 0.01) in disjoint pairs; the number removed.
    // Lists holding anything but lines are left alone.
    int JoinAdjacentLinesWithSameGradient();
    static void JoinAdjacentLinesWithSameGradientForLists(const TOutlineLists& Lists);

    // --- Further joining, correcting and arc recognition ---
    // In OutlineListCorrections.cpp, OutlineListArcsUnstroke.cpp, OutlineListCsv.cpp.
    // Older and special-purpose forms of joining and recognition. Pairs of neighbours include the last
    // with the first; "meet within a tolerance" is a per-coordinate window. Moving an arc's end point
    // leaves its angles alone unless a comment says otherwise.
    // The older arc join: of the two circle intersections, the one on the side of the four end points;
    // false (nothing changed) unless both are arcs with distinct centres (OutlineListCorrections.cpp).
    bool JointArcsAtIntersectionPoint(int aIndex1, int aIndex2);
    // Neighbouring arcs of equal radius (within aTol) become one, in disjoint pairs; the number removed.
    int JoinAdjacentArcsWithSameRadius(double aTol);
    // JoinAdjacentLinesWithSameGradient repeated while it merges, at most 4 passes; the number removed.
    int JoinLinesWithSameGradient();
    // Closes the neighbours' gaps that need no tolerance (arcs meeting at their circles' intersection)
    // and keeps the result; the number of pairs left apart. aTol plays no part.
    int FixSingleShape(double aTol);
    // Loop by loop, neighbours whose ends meet within tolerance are made to meet exactly; arcs whose
    // circles do not reach each other get a note in the first one's comment. The list is then re-closed
    // into loops; false (the corrected elements kept in loop order) when it does not close.
    bool CorrectEndPoints(double tolerance);
    // An arc of nearly (not quite) 180 degrees followed by a vertical line, seen from the arc's start,
    // takes the line's end point and the line goes.
    void CorrectSeUsbCutOutArcs(double aTol);
    // The number of neighbours that do not meet within aTol; CheckForGapsSimple marks the first of each
    // pair with FIsVia, CheckForGapsExtended shows the x and y differences of each in a message box.
    int CheckForGapsSimple(double aTol);
    int CheckForGapsExtended(double aTolerance) const;
    // The centre of arc index moved to the intersection, within tol of it, of the circles of its radius
    // about its start point and about its successor's start point; true when moved.
    bool CorrectArcCentrePoint(int index, double tol);
    void CorrectArcCentrePoints(double tol);
    // Runs of arcs reduced to their first arc, each arc stretched from its predecessor's end to its
    // successor's start; replaces the elements (true) when the result closes into shapes.
    bool ConsolidateArcsAndReCalcCenterPoints(double aTolerance);
    // Turns of long 45-degree traces drawn as seven short pieces become one tangent arc; the result of
    // closing the list afterwards (false for lists of up to 7 elements, which are left alone).
    bool AddTangentArcsFor45DegreeTraces(double aTol);

    // Recognises interpolated circles and arcs after closing the list's gaps; the result of closing it
    // (true for a single element, a rectangle or a circle) (OutlineListArcsUnstroke.cpp).
    bool InterpolatedLinesToArcs(double aTolerance);
    // LinesToArcs shape by shape (aForTraces as its aIsCircle); unchanged when the shapes do not close.
    // Always true.
    bool UnStrokeArcs(double aTol, bool aForTraces);
    // InterpolatedLinesToArcs on every list; true when all succeeded.
    static bool UnStrokeArcsInLists(const TOutlineLists& List, double aTol);
    // An arc whose radius through its end point runs through a neighbour's line at the centre starts at
    // that neighbour's start point. Always false.
    bool LinesToArcsPreviousLineCheck(double aTol);
    // A short line standing nearly square (95 to 105 degrees) on an arc's end, followed by another line,
    // is taken into the arc.
    void FixAltiumLineNextToArcProblem();
    // Rebuilds a top-side oval from its two parallel sides (indexes from IsOvalShapeTest) as line, half
    // circle, line, half circle, all anticlockwise; true when it closed and replaced the elements.
    bool OvalShapeLinesToArcs(int aLineIndex1, int aLineIndex2, double aTolerance);
    // Shifts the first line to the front; false when there is none.
    bool ShiftFirstLineToStartOfList();
    // A stroked oval (at least 8 lines, longest first afterwards) rebuilt as line, arc, line, arc.
    bool IsOvalShapeTestExt(double aTol);

    // Element records, one comma-separated line each (numbers always with ".").
    // Appends one element per line of aList. A line that cannot be read raises rtl::EConvertError
    // naming it, and then nothing is added (OutlineListCsv.cpp).
    void LoadFromCsv(const rtl::TStringList& aList);
    void DumpToCsv(rtl::TStringList& List) const;

    // --- Clean-up, conversions and bitmap-graphic smoothing (OutlineListCleanup.cpp) ---
    // Replaces the parabola element at aIndex (apex in the centre, a second axis point in the two angle
    // fields) by lines about aTol apart along the axis' normal; the list keeps its properties.
    void SwParabolaToLines(int aIndex, double aTol);
    // Bitmap rectangles taller than aMinWidth become lines of that thickness.
    void GraphicRectanglesToLines(double aMinWidth);
    // Runs of six elements that stay within five pixels of their chord become one line. The result
    // carries no meaning.
    bool SmoothTrellumGraphicShape(double aPixelSize, double aTol);
    static bool SmoothTrellumLists(double aPixelSize, double aTol, const TOutlineLists& aLists);
    static int CountElementsinLists(const TOutlineLists& Lists);
    // Name (in FComment) and body height (in fWidthOrHeight) carried by the first element while lists
    // are rebuilt from their elements.
    void SaveListPropertiesInFirstElement();
    static void SavePropertiesOfListsInFirstElement(const TOutlineLists& Lists);
    void RestoreListPropertiesFromFirstElement();

    // --- Further clean-up and conversions (OutlineListCleanupRemoval.cpp, OutlineListConversions.cpp) ---
    // The Remove... operations move the elements they take (the same objects) to the given list, from
    // the highest index down; each is true when it took any.
    // A line or arc that repeats an earlier line or arc within aTol.
    bool RemoveDuplicateLinesAndArcs(double aTol, TBoardOutlineObjectList& aDupList);
    // Lines, and arcs by their chord, of zero length within aTol; a list of fewer than two is left alone.
    bool RemoveZeroLengthLinesAndArcs(double aTol, TBoardOutlineObjectList& aRemovedElements);
    // Lines with an end that meets no end of another element within aTol.
    bool RemoveFloatingLines(double aTol, TBoardOutlineObjectList& aRemovedElements);
    // Traced bitmap outlines: vertical lines one pixel long are folded into their neighbours. The
    // results are always false.
    bool TrellumRemoveVerticlePixelLinesByStartPoint(double aPixelSize, double aTol);
    static bool TrellumRemoveVerticlePixelLinesByStartPointForLists(double aPixelSize, double aTol,
                                                                    const TOutlineLists& aLists);
    bool TrellumRemoveVerticlePixelLines(double aPixelSize, double aTol);
    static bool TrellumRemoveVerticlePixelLinesForLists(double aPixelSize, double aTol, const TOutlineLists& aLists);
    // Short vertical steps of a traced outline (in mils: within 10 of the next start, next span at most
    // 20) merged with the next element into one line. True when any pair was merged.
    bool SmoothBitMapShape();
    // Moves the elements of aLists in and rebuilds the shapes; on failure every element goes back where
    // it was and the result is false. True for an empty aLists.
    bool MoveCutOutsToBoardOrPanelOutline(const TOutlineLists& aLists, double aTol);
    // The shapes after the first (the outline) become the list's elements: as circles (true when each
    // became one element), or as they are with the loops rebuilt (the rebuild's result).
    bool ConvertShapesToDrilledHoleElements(double aTol);
    bool ConvertShapesToCutOutElements(double aTol);
    // Copies of aList's elements appended and the loops rebuilt; false and nothing added when this list
    // is empty.
    bool AppendFromList(const TBoardOutlineObjectList& aList, double aTol);
    void SetArcDirectionForAllArcs();
    void Fix180DegreeArcs();
    // A new empty list, owning its elements, appended to Lists; its index.
    static int CreateListInLists(TOutlineLists& Lists);
    static void ShowShapes(const TOutlineLists& aList);
    // "Lines : ", "Arcs : " and "Circles : " with the counts, offered for the clipboard.
    void ReportElementCount();
    // One line per group: the name of its first list, " | ", the number of its lists.
    static void ReportConductorListsToStringList(const TGroupSet& aLists, rtl::TStringList& List);
    static void ShowConductorLists(const TGroupSet& aLists);

    // --- Shape recognition tests (OutlineListRecognition.cpp, OutlineListRecognitionSearches.cpp) ---
    // Each test answers False for a shape it does not recognise; out values are written only when it
    // answers True, unless stated. Gradients are CalcGradientOfLine's (1E8 for a vertical line) and
    // angles reported are their arctangents in degrees (-90 to 90). Tolerances are lengths.
    void CountElements();  // FLineCount, FArcCount, fCircleCount
    bool ContainsLinesAndArcsOnly() const;  // true for an empty list
    bool ContainsCirclesOnly() const;       // false for an empty list
    bool IsGapErrorList() const;
    // Four lines in two parallel pairs meeting at right angles. DoSidesZeroAndTwo tells whether
    // lines 0 and 2 are the opposite pair (the loop order) or lines 0 and 1.
    bool IsRect(double tol, bool& DoSidesZeroAndTwo) const;
    // Four lines that are chords of one circle, as the sides of any rectangle are.
    bool IsRectExt(double aTolerance) const;
    // Side lengths, angle of line 0 and centre of a list IsRect accepted.
    void CalcRectangleDetails(bool DoSidesZeroAndTwo, double& xc, double& yc, double& Length1, double& Length2,
                              double& angle) const;
    bool RectangleTest(double tol, double& xc, double& yc, double& Length1, double& Length2, double& angle) const;
    bool SquareTest(double tol, double& xc, double& yc, double& Size, double& angle) const;
    // Two lines and two end arcs; holelength is end to end.
    bool SlottedHoleTest(int tol, double& xc, double& yc, double& HoleSize, double& holelength, double& angle);
    // Four lines and four corner arcs; CornerRad is written before the sides are checked.
    bool RoundedRectangleTest(int tol, double& xc, double& yc, double& Xsize, double& Ysize, double& angle,
                              double& CornerRad);
    bool CircleTest() const;  // one circle, or four arcs
    // Every loop made only of arcs becomes one circle; true when any did.
    bool ConvertMultiArcShapesToCircles();
    bool StartAndEndPointsEqualTest(double aTol) const;
    int GetIndexOfLongestLine(double aTol) const;
    int GetIndexOfFirstLine() const;

    // Circles made of lines. The bisector intersections are GetIntersectionOfLineBiSectorsByIndex's.
    // (OutlineListRecognitionSearches.cpp)
    void LinesToCircle();
    void CalcCentroidByAverage(double& xc, double& yc) const;  // of the start points; not for an empty list
    bool IsCircleTestUsingAverageCenterPoint(double aTol) const;
    bool IsCircleTestUsingCircumference(double aTolerance) const;
    // Stores each element's length in its fWidthOrHeight.
    bool IsCircleTestUsingLength(double aTolerance);
    bool IsCircleMadeFromLines(double aTolerance) const;
    double CalcRadiusOfLinesMakingCircle(double x0, double y0) const;

    // Index searches; -1 when nothing matches (OutlineListRecognitionSearches.cpp).
    int CenterCoordExists(double NewXc, double NewYc) const;
    int GetIndexOfComment(const std::string& aComment) const;
    static int GetIndexOfListByName(const std::string& aListName, const TOutlineLists& aLists);
    int GetIndexOfElementWithHighestX() const;
    int GetIndexOfVerticalLineWithLowestXVal() const;
    int GetIndexOfVerticalLineWithHighestXVal() const;
    int GetIndexOfVerticalArcWithLowestXVal() const;
    int GetIndexOfVerticalArcWithHighestXVal() const;
    // The first pair of elements sharing one perpendicular bisector: the straight sides of an oval.
    bool IsOvalShapeTest(int& aLineIndex1, int& aLineIndex2, double aTol, int aElementCount) const;

    // --- Shape construction (OutlineListConstruction.cpp, OutlineListConstructionPads.cpp) ---
    // Shapes are built into a scratch list, turned there and appended as copies, so elements already
    // in this list are never moved; the few that append directly say so. Arcs run anticlockwise.
    // The sketch-text form of a text element: rotation in FRad, and the comment "text|RefDes|font|
    // rotation|layer|justification". A source without a font name is given "Arial".
    int AddTextObjectToListAsIdfSketchText(TOutlineObject& aObj);
    // Elements each holding one polygon vertex in their start point become a closed outline of the
    // first shape they form; false (and the connected elements kept) when they form none.
    bool PolygonPointsToNormalList(double aTol);
    void AddRectangle(double length, double width);
    // Nothing for a zero size. The corner radius is CornerRadiusPercent of half the smaller size.
    void AddRoundedRectangle(double x, double y, double Xsize, double Ysize, double AngleInDegrees,
                             double CornerRadiusPercent, bool aTop);
    void AddOctagon(double x, double y, double Xsize, double Ysize, double AngleInDegrees);
    // End centres Xsize apart, width Ysize: top line, left half circle, bottom line, right half circle.
    void CreateOvalShape(double x, double y, double Xsize, double Ysize, double aRot, bool aTop);
    // Overall size Xsize by Ysize, turned by -aRot (bottom side: seen from below) as fTop says.
    void AddAltiumOvalShape(double x, double y, double Xsize, double Ysize, double aRot, bool aTop);
    // Arc about p6 from p1 to p5, line to p4, arc about p3 to p2, line back to p1; appended directly.
    void AddOvalShape(double p1x, double p1y, double p2x, double p2y, double p3x, double p3y, double p4x,
                      double p4y, double p5x, double p5y, double p6x, double p6y, double aTol);
    // Rounded corners for a positive radius, chamfers of its size for a negative one; appended directly.
    void AddPadsPadShape(double aX, double aY, double aWidth, double aLength, double aCornerRadius);
    // aWidth is the pad's full width, aLength its overall length; appended directly.
    void AddPadsOvalShape(double aX, double aY, double aWidth, double aLength);
    // The copper ring between radii aPadSize and aOutsize cut by 2 or 4 spokes, one closed sector per
    // gap; other spoke counts are refused with a message and add nothing.
    void AddPadsRoundThermalShape(double aXC, double aYC, double aSpokeOri, double aPadSize, double aOutsize,
                                  double aSpokeWidth, int aSpokeNum);
    void PadsPourPointsToNormalList();
    void SeEdgesToLines();
    bool ListHasSlots() const;
    // Appends the outline of every slot of List, in order; List is not changed.
    void AddSlotsFromListAsShapes(const TBoardOutlineObjectList& List);
    void AddTextToList(TBoardOutlineObjectList& List) const;  // copies of the text elements
    void TextElementsToList(TBoardOutlineObjectList& List) const;

    // --- Text output, grouping and the pouring of lists ---
    // In OutlineListTextListing.cpp, OutlineListText.cpp, OutlineListGrouping.cpp, OutlineListGroupingKeys.cpp,
    //   OutlineListGroupingPour.cpp.
    // Diagnostic listing: two property lines, one line per element, then the list's measures.
    void ShowOutlineObjectsToList(rtl::TStringList& List) const;
    // The listing in a message box that offers it for the clipboard.
    void ShowOutlineObjects() const;
    // Every list's listing in one box; this list's own when aLists is empty.
    void ShowLists(const TOutlineLists& aLists) const;
    void FormattedOutputToList(rtl::TStringList& List) const;
    // IDF loop-point lines: label, X / IDFFactor, Y / IDFFactor and the included angle of the segment
    // ending at the point, five decimals with ".". The keepout form always separates with a blank.
    void FormatForIDF(rtl::TStringList& IdfList, double IDFFactor, char sep) const;
    void FormatForIdfKeepout(rtl::TStringList& IdfList, double IDFFactor, char sep) const;
    // Chains theList's elements (all moved out of it) into loops appended here in sorted order;
    // returns the number of chains that closed.
    int MakeListForProtelAscii(TBoardOutlineObjectList& theList, double tolerance);
    // Code lines that rebuild the list through its add operations.
    void TestDataToStringList(bool aSimple, int aListIndex, rtl::TStringList& Slist) const;
    void CreateTestDataSimple(bool aShow, bool aSimple) const;
    static void CreateTestDataFromLists(const TOutlineLists& aLists);

    // Splitting into groups (OutlineListGrouping.cpp).
    bool GroupList(double aTolerance, int aShapesPerGroup, TOutlineLists& Lists) const;
    // Moves the elements, aElementsPerGroup to a list, into new lists appended to Lists.
    bool GroupListsSimple(int aElementsPerGroup, TOutlineLists& Lists);
    static void HandleIdfTraceOrConductorGrouping(double aTol, int aShapesPerFeature, TOutlineLists& Lists);
    static bool GroupListsInLists(int aShapesPerGroup, const TOutlineLists& aInputLists, TOutlineLists& Lists);
    void GroupByLoopLabel(TOutlineLists& aLists);

    // Gathering by key. Keys are compared without regard to case; the lists (or elements) whose keys
    // differ only in case share one group, named with the key's first spelling in sorted order.
    // The lists are moved out of aListOfLists into groups appended to Groups.
    static void GroupListsByNetName(TOutlineLists& aListOfLists, TGroupSet& Groups);
    static bool GroupListsByNetNameForExtrusion(TOutlineLists& Lists);
    static bool GroupListsByColourStr(TOutlineLists& Lists, TGroupSet& Groups);
    bool GroupByNetName(TOutlineLists& aLists) const;
    static bool GroupPolygons(TOutlineLists& aPolygonLists);
    static void GroupBodies(TOutlineLists& Bodies);
    void GroupHolesByTypeSizeAndPlating(TOutlineLists& aLists, TIdfHoleType aHoleType,
                                        const std::string& aHoleSizeFormat) const;
    static int CountListsInLists(const TGroupSet& aListOfLists);
    static int CountElementsInListsInLists(const TGroupSet& aListOfLists);

    // Comparing. CompareListsOfHoles looks only for the holes of aList1 in aList2 (OutlineListGroupingPour.cpp).
    static bool CompareListsOfHoles(const TBoardOutlineObjectList& aList1, const TBoardOutlineObjectList& aList2,
                                    double aTol);
    static bool CompareHoleRad(const TOutlineObject& aHole1, const TOutlineObject& aHole2, double aTol);
    int GetIndexOfMatchingHoleCoords(const TOutlineObject& aObj, double aTol) const;
    static bool CompareListsSimple(const TBoardOutlineObjectList& aList1, const TBoardOutlineObjectList& aList2,
                                   double aTol);

    // Pouring several lists into this one (OutlineListGroupingPour.cpp).
    bool PopulateFromObjectLists(const TOutlineLists& aLists, double aTol);
    bool PopulateFromObjectListsExt(const TOutlineLists& aLists, double aTol);
    void ExtractObjectsFromList(TBoardOutlineObjectList& aList);
    bool ExtractObjectsFromObjectLists(const TOutlineLists& aLists, double aTol);

    // --- Arc stroking and rectangle conversion (OutlineListStroke.cpp) ---
    // Arcs, circles and ovals become lines of at most aSweepAngle degrees and the list is rebuilt into
    // closed shapes. A list of lines only is left alone (true); when no shape closes the list keeps its
    // elements (false), though clockwise arcs are left reversed and circles at 0 to 360 degrees.
    bool StrokeArcs(double aTol);  // 5 degrees a line
    bool StrokeArcsWithSweepAngle(double aTol, double aSweepAngle);
    static void StrokeObjectLists(const TOutlineLists& aLists, double aTol);
    static void StrokeObjectListsWithSweepAngle(const TOutlineLists& aLists, double aTol, double aSweepAngle);
    // Appends copies of the lines that stroke element aIndex.
    void ArcObjectToLines(int aIndex, double aTol, double aSweepAngle, TBoardOutlineObjectList& List);
    // Strokes etArc elements only, without shape building.
    void StrokeArcsOnly(double aSweepAngle, double aTol);
    // Each rectangle becomes four plain lines (bottom, right, top, left), turned by its FStartAngle.
    void ConvertRectanglesToLines();
    static void ConvertRectanglesToLinesInLists(const TOutlineLists& aLists);
    // As ConvertRectanglesToLines for rounded rectangles, by their corner fields; the rounding is lost.
    void ConvertRoundedRectanglesToLines();
    // One closed polygon list per element into Lists; stops with false at the first element that has none.
    bool ElementsToPolygons(double aTol, TOutlineLists& Lists);
    // As ElementsToPolygons, inner lines getting their end slanted towards the next line.
    bool ElementsToPolygonsWithSmoothing(double aTol, TOutlineLists& Lists);
    // The polygon of inner line aIndex with its end cut at its angle to the next line; false for a
    // first or last element or one that is not a line.
    bool LineToPolygon(int aIndex, double aTol, TOutlineLists& Lists);
    void ClearList();  // deletes from the last element to the first

    // --- Pad and hole expansion (OutlineListExpansion.cpp, OutlineListExpansionHoles.cpp) ---
    // Each shape expansion grows one closed pad, slot or hole outline by aExpansion (negative
    // shrinks) and keeps its kind of shape. The list must hold exactly that one shape; the kind is
    // not checked. Work happens in a frame turned so a reference direction lies along X.
    void ExpandRectangularShape(double aExpansion);  // reference: the first element's FStartAngle
    void ExpandSquareShape(double aExpansion) { ExpandRectangularShape(aExpansion); }
    void ExpandOvalShape(double aExpansion);
    void ExpandRoundedRectangleShape(double aExpansion);
    // Reference: the longest line, which the octagon rebuilt keeps as its top side.
    void ExpandEightSidedShape(double aExpansion);
    void ExpandOctagonalShape(double aExpansion) { ExpandEightSidedShape(aExpansion); }
    // A round hole cut open by the board edge (one arc and its closing line) becomes a band of width
    // aExpansion along the arc.
    void ExpandCastellatedRoundHole(double aExpansion);
    // A slot cut open by the board edge (an arc, two sides and the closing line) becomes a U-shaped
    // band. Raises rtl::EListError when the list holds no arc.
    void ExpandCastellatedSlot(double aExpansion, double aTol);
    // The list's holes closed into shapes and appended to Lists, each with its plating insert of
    // width aCopperThickness inside it.
    void CreatePlatingInserts(double aCopperThickness, double aTol, TOutlineLists& Lists) const;
    // Every hole grown by aCopperThickness (holes become circles). A list whose elements do not close
    // into any shape is left as it was.
    void ExpandHolesByCopperThickness(double aCopperThickness);
    // -1 when the list has no element of that kind.
    int GetIndexOfFirstElementByType(TElementType aElementType) const;
    // Moves the non-empty groups of one board side (by their first list's fTop) from aInputLists to
    // Lists; true when Lists holds a group.
    static bool GetListsByLayer(bool aTop, TGroupSet& aInputLists, TGroupSet& Lists);
    // Appends copies of the lists of every group whose first list's name, upper-cased, contains aId
    // (given in upper case), then strokes every list of Elements at 2 x aTol, 15 degrees a line.
    static void GetConductorElementsByName(const TGroupSet& Lists, const std::string& aId, double aTol,
                                           TOutlineLists& Elements);
};

// --- Owning lists: new lists that hold copies of their own making (OutlineList.cpp) ---
// An empty owning list named aName.
TBoardOutlineObjectListPtr NewOwningList(const std::string& aName = std::string());
// An empty owning list with aList's properties (as AddListProperties takes them) and none of its elements.
TBoardOutlineObjectListPtr NewOwningListLike(const TBoardOutlineObjectList& aList);
// An owning copy of aList: new elements and the list's properties.
TBoardOutlineObjectListPtr OwningCopy(const TBoardOutlineObjectList& aList);
