// Construction, copying and kind names of the outline element.
//
// Which fields each kind uses (the rest keep their constructed values):
//   etLine                 (FX1, FY1) to (FX2, FY2); fWidthOrHeight = width
//   etArc                  centre, FRad; first point at FStartAngle, second at FEndAngle; FIsCw
//   etCircle               centre, FRad; corners = centre -/+ FRad; angles 0 and 360
//   etRectangle            corners in its own frame; FStartAngle = rotation about the centre
//   etSquare               centre; FRad = side; FX1 = half the side; FStartAngle = rotation
//   etOval                 centre; fWidthOrHeight = X length, FRad = Y width; FStartAngle = rotation
//   etSlot                 centre; FX1 = length, FY1 = width, FRad = width; FStartAngle = rotation
//   etCircularPad          centre, FRad
//   etRectangularPad       centre; fWidthOrHeight = X size, FRad = Y size; FStartAngle = rotation
//   etOctagonalPad         as a rectangular pad
//   etText                 insertion point (FXC, FYC); FStartAngle = rotation; fTextHeight; FComment = text
//   etHole                 centre, FRad; FPlated, FIdfHoleType, FIsMountingHole
//   etCylinder, etSphere   centre, FRad
//   etRoundedRectangle     centre; fWidthOrHeight = X, FRad = Y, fTextHeight = corner radius,
//                          FEndAngle = expansion on every side; FStartAngle = rotation
//   etChampheredRectangle  as the rounded rectangle, fTextHeight = chamfer
#include "geometry/OutlineObject.h"

#include <array>
#include <string_view>

#include "geometry/MathUtils.h"
#include "rtl/Strings.h"

namespace {

struct KindName {
    TElementType kind;
    std::string_view name;  // as shown
    std::string_view key;   // as accepted, upper case
};

constexpr std::array<KindName, 16> kKindNames{{
    {etLine, "Line", "LINE"},
    {etArc, "Arc", "ARC"},
    {etCircle, "Circle", "CIRCLE"},
    {etRectangle, "Rectangle", "RECTANGLE"},
    {etSquare, "Square", "SQUARE"},
    {etOval, "Oval", "OVAL"},
    {etSlot, "Slot", "SLOT"},
    {etCircularPad, "Circular Pad", "CIRCULAR PAD"},
    {etRectangularPad, "Rectangular Pad", "RECTANGULAR PAD"},
    {etOctagonalPad, "Octagonal Pad", "OCTAGONAL PAD"},
    {etText, "Text", "TEXT"},
    {etHole, "Hole", "HOLE"},
    {etCylinder, "Cylinder", "CYLINDER"},
    {etSphere, "Sphere", "SPHERE"},
    {etRoundedRectangle, "Rounded Rectangle", "ROUNDED RECTANGLE"},
    {etChampheredRectangle, "Champhered Rectangle", "CHAMPHERED RECTANGLE"},
}};

}  // namespace

TOutlineObject::TOutlineObject(TElementType aElement, double aX1, double aY1, double aX2, double aY2,
                               double aXC, double aYC, double aRad, double aStartAngle, double aEndAngle,
                               bool aIsCw)
    : FElement(aElement),
      FX1(aX1),
      FY1(aY1),
      FX2(aX2),
      FY2(aY2),
      FXC(aXC),
      FYC(aYC),
      FRad(aRad),
      FStartAngle(aStartAngle),
      FEndAngle(aEndAngle),
      FIsCw(aIsCw),
      FIdfHoleType(htIdfOther),
      fTextWidthFactor(1.0),
      fTextHeightFactor(1.0),
      fTextHorizontalJustification(hjLeft),
      fTextVerticleJustification(vjLower) {
    if (FElement == etArc) {
        // An arc may be given by its angles or by its points; complete the other half. Only an
        // exact zero means "not given".
        if (FX1 == 0.0 && FY1 == 0.0 && FX2 == 0.0 && FY2 == 0.0) {
            CalculateArcEndPointsUsingAngles();
        }
        if (FRad == 0.0 && FStartAngle == 0.0 && FEndAngle == 0.0) {
            ArcRadiusAndAnglesFromPoints(FRad, FStartAngle, FEndAngle, FXC, FYC, FX1, FY1, FX2, FY2);
        }
    } else if (FElement == etCircle) {
        CalculateCircleData();
        FStartAngle = 0.0;
        FEndAngle = 360.0;
    }
}

TOutlineObject TOutlineObject::CreateFromRecord(const TOutlineObject& aRec) {
    TOutlineObject result(aRec.FElement, aRec.FX1, aRec.FY1, aRec.FX2, aRec.FY2, aRec.FXC, aRec.FYC, aRec.FRad,
                          aRec.FStartAngle, aRec.FEndAngle, aRec.FIsCw);
    result.AddProperties(aRec);
    return result;
}

void TOutlineObject::AsssignFromObject(const TOutlineObject& aRec) {
    FElement = aRec.FElement;
    UpdateFromObject(aRec);
    AddProperties(aRec);
}

void TOutlineObject::UpdateFromObject(const TOutlineObject& aObj) {
    FX1 = aObj.FX1;
    FY1 = aObj.FY1;
    FX2 = aObj.FX2;
    FY2 = aObj.FY2;
    FXC = aObj.FXC;
    FYC = aObj.FYC;
    FRad = aObj.FRad;
    FStartAngle = aObj.FStartAngle;
    FEndAngle = aObj.FEndAngle;
}

void TOutlineObject::AddProperties(const TOutlineObject& aRec) {
    FLoopLabel = aRec.FLoopLabel;
    FIsCw = aRec.FIsCw;
    FIsMountingHole = aRec.FIsMountingHole;
    FIsVia = aRec.FIsVia;
    FIsKeepout = aRec.FIsKeepout;
    FKeepoutType = aRec.FKeepoutType;
    FComment = aRec.FComment;
    FFontName = aRec.FFontName;
    fLayerName = aRec.fLayerName;
    fNetName = aRec.fNetName;
    FIdfHoleType = aRec.FIdfHoleType;
    FPlated = aRec.FPlated;
    fWidthOrHeight = aRec.fWidthOrHeight;
    FHoleSize = aRec.FHoleSize;
    fTextHeight = aRec.fTextHeight;
    fIsTtFont = aRec.fIsTtFont;
    fTextIsBold = aRec.fTextIsBold;
    fTextIsItalic = aRec.fTextIsItalic;
    fTextWidthFactor = aRec.fTextWidthFactor;
    fTextHeightFactor = aRec.fTextHeightFactor;
    fTextHorizontalJustification = aRec.fTextHorizontalJustification;
    fTextVerticleJustification = aRec.fTextVerticleJustification;
    fTextIsMirrored = aRec.fTextIsMirrored;
    fPadDes = aRec.fPadDes;
    fComponentDes = aRec.fComponentDes;
    fIdxId = aRec.fIdxId;
    fColour = aRec.fColour;
    fUniqueId = aRec.fUniqueId;
}

void TOutlineObject::SetLoopLabelToZero() { FLoopLabel = 0; }

bool TOutlineObject::IsCircleTest() const {
    return FElement == etCircle || FElement == etCircularPad || FElement == etHole;
}

std::string TOutlineObject::GetElementName() const { return GetElementName(FElement); }

std::string TOutlineObject::GetElementName(TElementType aElement) {
    for (const KindName& k : kKindNames) {
        if (k.kind == aElement) {
            return std::string(k.name);
        }
    }
    return "Unknown";
}

TElementType TOutlineObject::StringToElement(const std::string& aEleStr) {
    const std::string key = rtl::UpperCase(aEleStr);
    for (const KindName& k : kKindNames) {
        if (key == k.key) {
            return k.kind;
        }
    }
    return etLine;
}
