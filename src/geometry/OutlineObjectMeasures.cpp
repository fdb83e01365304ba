// Measures, pairwise tests and size changes of one outline element.
#include <cmath>
#include <numbers>

#include "geometry/MathUtils.h"
#include "geometry/OutlineObject.h"
#include "rtl/Math.h"

namespace {

// The gradient that stands for a vertical line.
constexpr double kVerticalGradient = 999999;
// Differences below this count as no difference when taking a gradient.
constexpr double kGradientTolerance = 1e-6;

bool same(double a, double b, double tol) { return rtl::CompareWithTolerance(a, b, tol) == 0; }

}  // namespace

// --- Measures ---

double TOutlineObject::CalcLineLength() const {
    return FElement == etLine ? DistanceXY(FX1, FY1, FX2, FY2) : -1;
}

void TOutlineObject::CalcRadius() {
    if (FElement == etArc) {
        FRad = DistanceXY(FXC, FYC, FX1, FY1);
    }
}

double TOutlineObject::CalcSweepAngle() const { return std::fabs(FEndAngle - FStartAngle); }

void TOutlineObject::CalcCenterPointOfLine(double& xc, double& yc) const {
    xc = (FX1 + FX2) / 2;
    yc = (FY1 + FY2) / 2;
}

double TOutlineObject::CalcGradient() const {
    double dx = FX2 - FX1;
    double dy = FY2 - FY1;
    // Snapping residue to zero keeps a nearly vertical line from getting a huge gradient of either
    // sign. A zero-length line also ends up with the vertical value, since only dx decides.
    if (same(dx, 0, kGradientTolerance)) {
        dx = 0;
    }
    if (same(dy, 0, kGradientTolerance)) {
        dy = 0;
    }
    return dx == 0 ? kVerticalGradient : dy / dx;
}

bool TOutlineObject::CalcEquationOfLine(double& m, double& c) const {
    m = CalcGradient();
    if (m == kVerticalGradient) {
        c = 0;
        return false;
    }
    c = FY1 - m * FX1;
    return true;
}

// Turns both ends a quarter turn about (px, py) and takes the equation of the turned line. A turn
// keeps distances, so that line passes through (px, py) only if this one does. For (0, 0)-(4, 4)
// about (2, 2) the ends become (4, 0) and (0, 4), giving m = -1 and c = 4.
bool TOutlineObject::CalcEquationOfLineAtRightAngleThroughPoint(double px, double py, double& m, double& c) const {
    if (FElement != etLine) {
        return false;
    }
    // The equation takes the two points alone; the quarter turn's cosine and sine are computed once.
    static const double cosine = std::cos(std::numbers::pi / 2);
    static const double sine = std::sin(std::numbers::pi / 2);
    TOutlineObject turned;
    RotatePointBy(FX1, FY1, px, py, cosine, sine, true, turned.FX1, turned.FY1);
    RotatePointBy(FX2, FY2, px, py, cosine, sine, true, turned.FX2, turned.FY2);
    return turned.CalcEquationOfLine(m, c);
}

// The midpoint lies on the line, as the quarter turn needs. A horizontal line has a vertical
// bisector, so the result is then false.
bool TOutlineObject::CalcEquationOfBisector(double& m, double& c) const {
    double xm = 0;
    double ym = 0;
    CalcCenterPointOfLine(xm, ym);
    return CalcEquationOfLineAtRightAngleThroughPoint(xm, ym, m, c);
}

// The corners follow one another round the rectangle, turned by FStartAngle about the centre, so
// FXC and FYC must be set unless that angle is 0. Corners (0, 0) and (4, 2) about (2, 1) at 90
// degrees put the first vertex at (3, -1).
void TOutlineObject::GetRectangleVertices(double& X1, double& Y1, double& X2, double& Y2, double& x3, double& y3,
                                          double& x4, double& y4) const {
    const double rad = FStartAngle * std::numbers::pi / 180.0;
    RotatePoint(FX1, FY1, FXC, FYC, rad, true, X1, Y1);
    RotatePoint(FX2, FY1, FXC, FYC, rad, true, X2, Y2);
    RotatePoint(FX2, FY2, FXC, FYC, rad, true, x3, y3);
    RotatePoint(FX1, FY2, FXC, FYC, rad, true, x4, y4);
}

void TOutlineObject::GetElementBoundingRectangle(double& xl, double& yl, double& xh, double& yh) const {
    const double w = fWidthOrHeight;
    switch (FElement) {
        case etLine:
            xl = FX1 - w;
            yl = FY1 - w;
            xh = FX2 + w;
            yh = FY2 + w;
            break;
        case etCircle:
        case etCircularPad:
        case etHole:
            xl = FXC - FRad - w;
            yl = FYC - FRad - w;
            xh = FXC + FRad + w;
            yh = FYC + FRad + w;
            break;
        case etRectangle:
        case etSquare:
            xl = FX1;
            yl = FY1;
            xh = FX2;
            yh = FY2;
            break;
        default:
            break;  // the caller's values stand
    }
}

// --- Tests ---

bool TOutlineObject::ZeroLengthCheck(double aTol) const {
    // The kind is tested first because CalcLineLength gives -1 for other kinds, which a tolerance
    // above 1 would take for zero.
    return FElement == etLine && same(CalcLineLength(), 0, aTol);
}

bool TOutlineObject::ZeroLengthArcCheck(double aTol) const {
    return FElement == etArc && same(DistanceXY(FX1, FY1, FX2, FY2), 0, aTol);
}

bool TOutlineObject::IsVerticleLine(double aTol) const { return FElement == etLine && same(FX1, FX2, aTol); }

bool TOutlineObject::IsTrellumVerticlePixelLine(double aPixelSize, double aTol) const {
    return IsVerticleLine(aTol) && same(CalcLineLength(), aPixelSize, aTol);
}

// True means that the chosen end of aObj, the first when aP1 is set, touches either end of this
// element.
bool TOutlineObject::FloatingCheck(const TOutlineObject& aObj, double aTol, bool aP1) const {
    const double x = aP1 ? aObj.FX1 : aObj.FX2;
    const double y = aP1 ? aObj.FY1 : aObj.FY2;
    return PointsCoincide(x, y, FX1, FY1, aTol) || PointsCoincide(x, y, FX2, FY2, aTol);
}

bool TOutlineObject::CompareEndPoints(const TOutlineObject& aObj, double aTol) const {
    const bool sameOrder =
        PointsCoincide(FX1, FY1, aObj.FX1, aObj.FY1, aTol) && PointsCoincide(FX2, FY2, aObj.FX2, aObj.FY2, aTol);
    // Lets an element drawn from the opposite end still match.
    const bool crosswise =
        PointsCoincide(FX1, FY1, aObj.FX2, aObj.FY2, aTol) && PointsCoincide(FX2, FY2, aObj.FX1, aObj.FY1, aTol);
    return sameOrder || crosswise;
}

bool TOutlineObject::DuplicateObjectCheck(const TOutlineObject& aObj, double aTol) const {
    if (FElement != aObj.FElement) {
        return false;
    }
    switch (FElement) {
        case etLine:
            return CompareEndPoints(aObj, aTol);
        case etArc:
            return CompareEndPoints(aObj, aTol) && CoordsMatch(aObj, aTol) && FIsCw == aObj.FIsCw;
        case etCircle:
            return CoordsMatch(aObj, aTol) && same(FRad, aObj.FRad, aTol);
        default:
            return false;
    }
}

bool TOutlineObject::CoordsMatch(const TOutlineObject& aObj, double aTol) const {
    return PointsCoincide(FXC, FYC, aObj.FXC, aObj.FYC, aTol);
}

// With aIsGreaterThan set, holes up to the limit give true; otherwise holes from the limit upwards
// do. A hole equal to it within the tolerance gives true both ways. For a diameter of 3, a radius
// of 1 is compared with 1.5 and gives true only when the flag is set.
bool TOutlineObject::HoleFilterTest(bool aIsGreaterThan, double aHoleFilerDiameterValue, double aTolerance) const {
    const int cmp = rtl::CompareWithTolerance(FRad, aHoleFilerDiameterValue / 2, aTolerance);
    return aIsGreaterThan ? cmp <= 0 : cmp >= 0;
}

// --- Size changes ---

void TOutlineObject::ExpandCircularHole(double aExpansion) {
    if (FElement == etCircle || FElement == etSquare) {
        FRad += aExpansion;
    }
}

void TOutlineObject::ExpandPadsCircularCopperPad(double aGap) {
    if (FElement == etCircle || FElement == etCircularPad) {
        FRad += aGap;
    }
}

void TOutlineObject::ExpandPadsRectangularPadPad(double aGap) {
    if (FElement == etRectangle || FElement == etRectangularPad) {
        // FRad is the full Y size of a rectangular pad, so the gap counts once for each side.
        FRad += 2 * aGap;  // the Y size only
    }
}

void TOutlineObject::ExpandPadsOvalPad(double aGap) {
    if (FElement == etOval) {
        // The X size stays, so the straight part shrinks as the ends grow: with X size 6, FRad 2
        // and a gap of 0.5, FRad becomes 3 and the straight part drops from 4 to 3.
        FRad += 2 * aGap;  // the width only
    }
}

void TOutlineObject::PadsLineToCircle(double x, double y) {
    if (FElement != etLine) {
        return;
    }
    // Takes (x, y) and the first point as the ends of a diameter along an axis; if both
    // coordinates differ, only the X distance counts. The line's second point plays no part.
    FRad = FX1 != x ? std::fabs(FX1 - x) / 2 : std::fabs(FY1 - y) / 2;
    FXC = (x + FX1) / 2;
    FYC = (y + FY1) / 2;
    FElement = etCircle;
}
