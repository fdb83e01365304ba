#pragma once
// The single 2D element of the outline model: a line, arc, circle, rectangle, pad shape, slot, text,
// hole or body footprint, with the attributes every subsystem attaches to it. The element carries no
// unit of its own (coordinates are in its list's unit); angles are always degrees, anticlockwise
// from the positive X axis.
//
// A plain value type: copying an element copies everything; its texts are shared by the copies until
// one is assigned anew. Lists share elements through TOutlineObjectPtr so that moving an element between
// lists keeps its identity.
#include <memory>
#include <string>

#include "rtl/Colors.h"
#include "rtl/SharedString.h"

class TOutlineLists;

enum TElementType : int {
    etLine,
    etArc,
    etCircle,
    etRectangle,
    etSquare,
    etOval,
    etSlot,
    etCircularPad,
    etRectangularPad,
    etOctagonalPad,
    etText,
    etHole,
    etCylinder,
    etSphere,
    etRoundedRectangle,
    etChampheredRectangle
};

enum TIdfHoleType : int { htIdfNONE, htIdfPin, htIdfVia, htIdfMounting, htIdfTooling, htIdfOther };

// The kind of a whole outline list (the list holds it).
enum TOutlineType : int {
    otBoardOutline,
    otBoardCutOut,
    otPlaceKeepout,
    otPlaceOutline,
    otRouteKeepout,
    otRouteOutline,
    otViaKeepout,
    otPlaceRegion,
    otBodyExtruded,
    otBodyCylinder,
    otBodySphere
};

enum THorJust : int { hjLeft, hjCenter, hjRight };
enum TVerJust : int { vjUpper, vjMiddle, vjLower };

class TOutlineObject {
public:
    // Fields, in their declared order. What each kind uses: see the kind table in OutlineObject.cpp.
    TElementType FElement = etLine;
    double FX1 = 0.0;  // first point; first corner; lower-left of a circle's bounding square
    double FY1 = 0.0;
    double FX2 = 0.0;  // second point; opposite corner; upper-right of a circle's bounding square
    double FY2 = 0.0;
    double FXC = 0.0;  // centre, or a text's insertion point
    double FYC = 0.0;
    double FRad = 0.0;         // radius, or a size depending on the kind
    double FStartAngle = 0.0;  // arc: angle of the first point; text and shaped pads: rotation
    double FEndAngle = 0.0;    // arc: angle of the second point; circle: 360; rounded rectangles: expansion
    int FLoopLabel = 0;        // closed loop of its list the element belongs to
    bool FIsCw = false;        // arc runs clockwise from the first point to the second
    bool FIsMountingHole = false;
    bool FIsVia = false;
    bool FIsKeepout = false;
    rtl::SharedString FKeepoutType;
    rtl::SharedString FComment;  // a text element's text; elsewhere the host primitive kind or a note
    rtl::SharedString FFontName;
    rtl::SharedString fLayerName;
    rtl::SharedString fNetName;
    TIdfHoleType FIdfHoleType = htIdfNONE;
    bool FPlated = false;
    double fWidthOrHeight = 0.0;  // line/arc/circle width; X size of ovals, pads and rounded rectangles
    double FHoleSize = 0.0;
    double fTextHeight = 0.0;  // text height; corner radius or chamfer of rounded/chamfered rectangles
    bool fIsTtFont = false;
    bool fTextIsBold = false;
    bool fTextIsItalic = false;
    double fTextWidthFactor = 0.0;
    double fTextHeightFactor = 0.0;
    THorJust fTextHorizontalJustification = hjLeft;
    TVerJust fTextVerticleJustification = vjUpper;
    bool fTextIsMirrored = false;
    rtl::SharedString fPadDes;
    rtl::SharedString fComponentDes;
    rtl::SharedString fIdxId;
    rtl::TColor fColour = 0;  // the host's colour of the element's layer
    rtl::SharedString fUniqueId;      // the host primitive's unique id

    // An empty element: every field zero, false or empty.
    TOutlineObject() = default;
    // The constructor every list operation uses: stores the geometry, sets the working defaults and
    // completes arcs and circles from what was given.
    TOutlineObject(TElementType aElement, double aX1, double aY1, double aX2, double aY2, double aXC,
                   double aYC, double aRad, double aStartAngle, double aEndAngle, bool aIsCw);

    // --- Construction and copying (OutlineObject.cpp) ---
    // Rebuilds aRec's geometry through the geometry constructor, then takes its other properties.
    static TOutlineObject CreateFromRecord(const TOutlineObject& aRec);
    void AsssignFromObject(const TOutlineObject& aRec);  // kind and geometry as they are, then properties
    void UpdateFromObject(const TOutlineObject& aObj);   // the nine geometry values only
    void AddProperties(const TOutlineObject& aRec);      // everything but kind and geometry
    void SetLoopLabelToZero();
    bool IsCircleTest() const;
    std::string GetElementName() const;
    static std::string GetElementName(TElementType aElement);
    static TElementType StringToElement(const std::string& aEleStr);

    // --- Transforms (OutlineObjectGeometry.cpp) ---
    static void RotatePoint(double xi, double yi, double xo, double yo, double AngleInRadians, bool offset,
                            double& x, double& y);
    // As RotatePoint, by the angle whose cosine and sine are given.
    static void RotatePointBy(double xi, double yi, double xo, double yo, double cosine, double sine, bool offset,
                              double& x, double& y);
    void RotateObjectWithToleranceExt(double axo, double ayo, double aAngleInDegrees, double aTol, bool aOffset);
    void RotateObjectWithTolerance(double axo, double ayo, double aAngleInDegrees, double aTol);
    void RotateObject(double xo, double yo, double AngleInDegrees);
    void MirrorObject(bool AroundX, bool AroundY, bool ReverseArcs);
    void OffsetObject(double x, double y);
    void ScaleObject(double aFactor);
    void ScaleObjectExtended(double aFactor);
    void ApplyPrecisionToObject(const std::string& aFormat);
    void ApplyRoundingToObject();

    // --- Direction (OutlineObjectGeometry.cpp) ---
    void SwapPoints();
    void ReversePointsWithTolerance(double aTol);
    void ReversePoints();

    // --- Arc bookkeeping (OutlineObjectGeometry.cpp) ---
    // Angle of (xp, yp) about (xc, yc) in [0, 360); -1 when the point lies on the centre.
    static double CalculateAngle(double xp, double yp, double xc, double yc, double tol);
    static double CalculateAngleExt(double xp, double yp, double xc, double yc, double tol);
    double CalculateAngleOfLine() const;
    double CalculateAngleOfLineExt(double aTolerance) const;
    int GetQuadrantOfLine() const;
    void CalculateArcAnglesUsingEndPointsWithTolerance(double aTol);
    void CalculateArcAnglesUsingEndPoints();
    void CalculateAltiumArcAnglesUsingEndPoints();
    void CalculateArcEndPointsUsingAngles();
    void CalcaluateArcCenterPointFromEndPointsFor180Arcs();
    void CalculateCircleData();
    void CalculateCircleCentreFromBoundingRect();
    void SetArcDirection();
    bool SetArcObjectToCcw();
    void MakeAnglesPositive();
    void CorrectAltiumArcAngles();
    int ArcDirectionSign() const;
    bool ArcIsClockwiseTestUsingRotation() const;

    // --- Measures (OutlineObjectMeasures.cpp) ---
    double CalcLineLength() const;
    void CalcRadius();
    double CalcSweepAngle() const;
    void CalcCenterPointOfLine(double& xc, double& yc) const;
    double CalcGradient() const;
    bool CalcEquationOfLine(double& m, double& c) const;
    bool CalcEquationOfLineAtRightAngleThroughPoint(double px, double py, double& m, double& c) const;
    bool CalcEquationOfBisector(double& m, double& c) const;
    void GetRectangleVertices(double& X1, double& Y1, double& X2, double& Y2, double& x3, double& y3,
                              double& x4, double& y4) const;
    void GetElementBoundingRectangle(double& xl, double& yl, double& xh, double& yh) const;

    // --- Tests (OutlineObjectMeasures.cpp) ---
    bool ZeroLengthCheck(double aTol) const;
    bool ZeroLengthArcCheck(double aTol) const;
    bool IsVerticleLine(double aTol) const;
    bool IsTrellumVerticlePixelLine(double aPixelSize, double aTol) const;
    bool FloatingCheck(const TOutlineObject& aObj, double aTol, bool aP1) const;
    bool CompareEndPoints(const TOutlineObject& aObj, double aTol) const;
    bool DuplicateObjectCheck(const TOutlineObject& aObj, double aTol) const;
    bool CoordsMatch(const TOutlineObject& aObj, double aTol) const;
    bool HoleFilterTest(bool aIsGreaterThan, double aHoleFilerDiameterValue, double aTolerance) const;

    // --- Size changes (OutlineObjectMeasures.cpp) ---
    void ExpandCircularHole(double aExpansion);
    void ExpandPadsCircularCopperPad(double aGap);
    void ExpandPadsRectangularPadPad(double aGap);
    void ExpandPadsOvalPad(double aGap);
    void PadsLineToCircle(double x, double y);

    // --- Text parameters (OutlineObjectTextFactors.cpp, OutlineObjectText.cpp) ---
    // Sizes are in metres for the model builder's text; fonts are measured in pixels standing for mils.
    // Height and width factors from the font data of the store (its "FontData" value, repaired and
    // extended as needed). The store's type is declared in geometry/OutlineObjectText.h.
    void SetTextScaleFactors(class ITextSettingsStore& aStore);
    // Baseline (X1, Y1)-(X2, Y2), height and flips of sketch text on the top or bottom side.
    void GetSwTextParams(bool aTop, double& X1, double& Y1, double& X2, double& Y2, double& SwTextHeight,
                         int& VerticalFlip, int& HorizontalFlip) const;
    void GetAltiumTtTextSize(double& TextHeight, double& TextLength) const;
    double CalcTextLineLength(double aHeightInThou) const;
    // Two upper-case letters, horizontal (L, C, R) then vertical (U, M, L).
    void DecodeJustificationStr(const std::string& aJustificationStr);
    std::string BuildSketchTextJustificationStr() const;
    void SetTextWidthFactor();
    void SetAltiumTextHeightAndWidthFactors(double& HeightFactor, double& WidthFactor) const;
    void GetTextSizeUsingTextMetric(double aTextSizeInThou, double& TextHeight, double& TextLength) const;
    void GetAltiumStrokeTextSize(double& TextHeight, double& TextLength) const;
    void GetSwTextSize(double& TextHeight, double& TextLength, double& WidthFactor) const;
    // Sets a rotation of exactly 360 to 0 before it works.
    void GetSwVantrelTextParams(bool aTop, double& X1, double& Y1, double& X2, double& Y2, double& SwTextHeight,
                                int& VerticalFlip, int& HorizontalFlip);
    void GetSwTextParamsExt(bool aTop, double& X1, double& Y1, double& X2, double& Y2, double& Xt, double& Yt,
                            double& SwTextHeight, int& HJust, int& VerticalFlip, int& HorizontalFlip) const;
    void AdjustInventorTextBox(bool aTop, bool& JustifyLeft);
    void AssignTextJustificationFromPADS(const std::string& aHJustStr, const std::string& aVjustStr);
    void FormatSketchTextComment(const std::string& aId);

    // --- Text forms (OutlineObjectTextForms.cpp) ---
    // Lines shown to people use the user's number format; the CSV record and the add-call line are
    // read back by programs and always use ".".
    std::string GetInfo() const;
    std::string InfoByElement() const;
    std::string FormattedOutput() const;
    std::string ShowAll() const;
    std::string DumpToCsvLine() const;
    // Fills this element from a DumpToCsvLine record; numbers read as they are written ("NAN", "INF"
    // and "-INF" included). A short record, an unknown kind or an unreadable field raises
    // rtl::EConvertError and leaves the element as it was.
    void ElementFromCsvLine(const std::string& aLine);
    // An AddLine, AddArcExt or AddCircle call that re-creates the element on "List" (aListIndex -1)
    // or "List_<aListIndex>"; line is left alone for kinds no add call re-creates.
    void FormatAsAddCall(bool aSimple, int aListIndex, std::string& line) const;
    // Shows the element, scaled from metres to host units, in an outline listing.
    void CopyToClipboard() const;

    // --- Closed shapes (OutlineObjectShapes.cpp) ---
    // Each construction appends new owning outline lists to List. aTol is the length tolerance of the
    // stroking and of the shape building, in the element's unit.
    // Appends this element's closed outline; false for kinds without one and for failed constructions.
    bool ElementToPolygon(double aTol, TOutlineLists& List);
    // Strokes this arc or circle into lines of at most aSweepAngle degrees, appends them as one list
    // and returns its index; -1 (List unchanged) when no line was made. A clockwise arc is reversed in
    // place first and stays reversed. A sweep angle below kMinStrokeSweep, a tolerance that is not a
    // number, or an element whose numbers are not finite raises rtl::EMathError.
    static constexpr double kMinStrokeSweep = 0.01;
    int ArcObjectToListInObjectList(double aTol, double aSweepAngle, TOutlineLists& List);
    // The outline of this line with its second end cut at aAngle degrees.
    bool LineWithSlantedEndToPolygon(double aTol, double aAngle, TOutlineLists& List);
};

using TOutlineObjectPtr = std::shared_ptr<TOutlineObject>;
