// Transforms, direction and arc bookkeeping of one outline element.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "geometry/Notices.h"
#include "geometry/OutlineObject.h"
#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// Host internal units: 0.01 mil.
constexpr double kHostArcTolerance = 100.0;

bool same(double a, double b, double tol) { return rtl::CompareWithTolerance(a, b, tol) == 0; }

// Quadrant of (dx, dy). Both rules test the same four conditions; they differ only where two of them
// hold at once (the point on the centre, or on an axis): the last match or the first match wins.
int quadrant(double dx, double dy, bool lastMatchWins) {
    const std::array<bool, 4> matches{dx >= 0 && dy >= 0, dx < 0 && dy > 0, dx <= 0 && dy <= 0, dx > 0 && dy < 0};
    int result = 0;
    for (int i = 0; i < 4; ++i) {
        if (matches[static_cast<std::size_t>(i)]) {
            result = i + 1;
            if (!lastMatchWins) {
                break;
            }
        }
    }
    return result;
}

double angle_about(double xp, double yp, double xc, double yc, double tol, bool lastMatchWins) {
    if (same(xp, 0, tol) && same(yp, 0, tol) && same(xc, 0, tol) && same(yc, 0, tol)) {
        return 0;
    }
    if (same(yp, yc, tol) && xp > xc) {
        return 0;
    }
    if (same(xp, xc, tol) && yp > yc) {
        return 90;
    }
    if (same(yp, yc, tol) && xp < xc) {
        return 180;
    }
    if (same(xp, xc, tol) && yp < yc) {
        return 270;
    }
    if (xp == xc) {
        return -1;  // the point lies on the centre
    }
    const double dx = xp - xc;
    const double dy = yp - yc;
    const double a = std::atan(std::fabs(dy) / std::fabs(dx)) * kRadToDeg;
    switch (quadrant(dx, dy, lastMatchWins)) {
        case 2:
            return 180 - a;
        case 3:
            return 180 + a;
        case 4: {
            // A vanishing angle below the axis would round to 360, outside [0, 360).
            const double r = 360 - a;
            return r >= 360 ? 0 : r;
        }
        default:
            return a;
    }
}

// The ten length values that scaling, precision and rounding treat alike.
std::array<double*, 10> lengths(TOutlineObject& o) {
    return {&o.FX1, &o.FY1, &o.FX2, &o.FY2, &o.FXC, &o.FYC, &o.FRad, &o.fWidthOrHeight, &o.FHoleSize, &o.fTextHeight};
}

}  // namespace

// --- Transforms ---

void TOutlineObject::RotatePointBy(double xi, double yi, double xo, double yo, double cosine, double sine,
                                   bool offset, double& x, double& y) {
    x = cosine * (xi - xo) - sine * (yi - yo);
    y = sine * (xi - xo) + cosine * (yi - yo);
    if (offset) {
        x += xo;
        y += yo;
    }
}

void TOutlineObject::RotatePoint(double xi, double yi, double xo, double yo, double AngleInRadians, bool offset,
                                 double& x, double& y) {
    RotatePointBy(xi, yi, xo, yo, std::cos(AngleInRadians), std::sin(AngleInRadians), offset, x, y);
}

void TOutlineObject::RotateObjectWithToleranceExt(double axo, double ayo, double aAngleInDegrees, double aTol,
                                                  bool aOffset) {
    const double rad = aAngleInDegrees * kDegToRad;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    RotatePointBy(FX1, FY1, axo, ayo, c, s, aOffset, FX1, FY1);
    RotatePointBy(FX2, FY2, axo, ayo, c, s, aOffset, FX2, FY2);
    RotatePointBy(FXC, FYC, axo, ayo, c, s, aOffset, FXC, FYC);
    if (FElement == etArc) {
        CalculateArcAnglesUsingEndPointsWithTolerance(aTol);
    }
}

void TOutlineObject::RotateObjectWithTolerance(double axo, double ayo, double aAngleInDegrees, double aTol) {
    RotateObjectWithToleranceExt(axo, ayo, aAngleInDegrees, aTol, true);
}

void TOutlineObject::RotateObject(double xo, double yo, double AngleInDegrees) {
    RotateObjectWithTolerance(xo, yo, AngleInDegrees, 0);
}

void TOutlineObject::MirrorObject(bool AroundX, bool AroundY, bool ReverseArcs) {
    if (AroundX) {
        FX1 = -FX1;
        FX2 = -FX2;
        FXC = -FXC;
    }
    if (AroundY) {
        FY1 = -FY1;
        FY2 = -FY2;
        FYC = -FYC;
    }
    if ((AroundX || AroundY) && ReverseArcs && FElement == etArc) {
        FIsCw = !FIsCw;
    }
}

void TOutlineObject::OffsetObject(double x, double y) {
    FX1 += x;
    FX2 += x;
    FXC += x;
    FY1 += y;
    FY2 += y;
    FYC += y;
}

void TOutlineObject::ScaleObject(double aFactor) {
    // Stops at the first product that overflows and says so, as a trapped overflow would; the values
    // scaled before it keep their new values.
    for (double* v : lengths(*this)) {
        const double scaled = *v * aFactor;
        if (std::isinf(scaled) && std::isfinite(*v) && std::isfinite(aFactor)) {
            ShowErrorNotice("Floating point overflow");
            return;
        }
        *v = scaled;
    }
}

void TOutlineObject::ScaleObjectExtended(double aFactor) {
    for (double* v : lengths(*this)) {
        *v *= aFactor;
    }
}

void TOutlineObject::ApplyPrecisionToObject(const std::string& aFormat) {
    // A round trip through text of this program's own making, so the invariant "." is used both ways;
    // a value whose text does not read back (a pattern with thousands separators) keeps its value.
    const rtl::TFormatSettings& fs = rtl::InvariantFormat();
    for (double* v : lengths(*this)) {
        double readBack = 0;
        if (rtl::TryStrToFloat(rtl::FormatFloat(aFormat, *v, fs), readBack, fs)) {
            *v = readBack;
        }
    }
}

void TOutlineObject::ApplyRoundingToObject() {
    for (double* v : lengths(*this)) {
        *v = rtl::RoundHalfEven(*v);
    }
}

// --- Direction ---

void TOutlineObject::SwapPoints() {
    std::swap(FX1, FX2);
    std::swap(FY1, FY2);
    FIsCw = !FIsCw;
    CalculateArcAnglesUsingEndPoints();
}

void TOutlineObject::ReversePointsWithTolerance(double aTol) {
    std::swap(FX1, FX2);
    std::swap(FY1, FY2);
    FIsCw = !FIsCw;
    if (FElement == etArc) {
        CalculateArcAnglesUsingEndPointsWithTolerance(aTol);
    }
}

void TOutlineObject::ReversePoints() { ReversePointsWithTolerance(0); }

// --- Arc bookkeeping ---

double TOutlineObject::CalculateAngle(double xp, double yp, double xc, double yc, double tol) {
    return angle_about(xp, yp, xc, yc, tol, true);
}

double TOutlineObject::CalculateAngleExt(double xp, double yp, double xc, double yc, double tol) {
    return angle_about(xp, yp, xc, yc, tol, false);
}

double TOutlineObject::CalculateAngleOfLine() const { return CalculateAngle(FX2, FY2, FX1, FY1, 0); }

double TOutlineObject::CalculateAngleOfLineExt(double aTolerance) const {
    return CalculateAngleExt(FX2, FY2, FX1, FY1, aTolerance);
}

int TOutlineObject::GetQuadrantOfLine() const { return quadrant(FX2 - FX1, FY2 - FY1, false); }

void TOutlineObject::CalculateArcAnglesUsingEndPointsWithTolerance(double aTol) {
    FStartAngle = CalculateAngle(FX1, FY1, FXC, FYC, aTol);
    FEndAngle = CalculateAngle(FX2, FY2, FXC, FYC, aTol);
}

void TOutlineObject::CalculateArcAnglesUsingEndPoints() { CalculateArcAnglesUsingEndPointsWithTolerance(0); }

void TOutlineObject::CalculateAltiumArcAnglesUsingEndPoints() {
    CalculateArcAnglesUsingEndPointsWithTolerance(kHostArcTolerance);
}

void TOutlineObject::CalculateArcEndPointsUsingAngles() {
    if (FElement != etArc) {
        return;
    }
    FX1 = FXC + FRad * std::cos(FStartAngle * kDegToRad);
    FY1 = FYC + FRad * std::sin(FStartAngle * kDegToRad);
    FX2 = FXC + FRad * std::cos(FEndAngle * kDegToRad);
    FY2 = FYC + FRad * std::sin(FEndAngle * kDegToRad);
}

void TOutlineObject::CalcaluateArcCenterPointFromEndPointsFor180Arcs() {
    if (FElement == etArc && same(std::fabs(FEndAngle - FStartAngle), 180, 0.1)) {
        FXC = (FX1 + FX2) / 2;
        FYC = (FY1 + FY2) / 2;
    }
}

void TOutlineObject::CalculateCircleData() {
    FX1 = FXC - FRad;
    FY1 = FYC - FRad;
    FX2 = FXC + FRad;
    FY2 = FYC + FRad;
}

void TOutlineObject::CalculateCircleCentreFromBoundingRect() {
    FXC = (FX1 + FX2) / 2;
    FYC = (FY1 + FY2) / 2;
}

bool TOutlineObject::ArcIsClockwiseTestUsingRotation() const {
    // Turn a copy so that its first point lies on the positive X axis: the short way to the second
    // point runs clockwise when that point lies below the axis. The comparison allows for the rounding
    // of the turn, so that a half turn (second point on the axis) counts as anticlockwise.
    TOutlineObject turned(*this);
    turned.OffsetObject(-FXC, -FYC);
    turned.RotateObject(0, 0, -FStartAngle);
    const double scale = std::max({1.0, std::fabs(turned.FX1), std::fabs(turned.FY1), std::fabs(turned.FX2),
                                   std::fabs(turned.FY2)});
    return rtl::CompareWithTolerance(turned.FY1, turned.FY2, scale * 1e-12) > 0;
}

void TOutlineObject::SetArcDirection() {
    if (FElement == etArc) {
        FIsCw = ArcIsClockwiseTestUsingRotation();
    }
}

bool TOutlineObject::SetArcObjectToCcw() {
    if (FElement != etArc || !FIsCw) {
        return true;
    }
    const double oldEnd = FEndAngle < 0 ? 360 - std::fabs(FEndAngle) : FEndAngle;
    std::swap(FX1, FX2);
    std::swap(FY1, FY2);
    FIsCw = false;
    CalculateArcAnglesUsingEndPoints();
    return same(FStartAngle, oldEnd, 0.1);
}

void TOutlineObject::MakeAnglesPositive() {
    if (FElement != etArc) {
        return;
    }
    if (FStartAngle < 0) {
        FStartAngle = 360 - std::fabs(FStartAngle);
    }
    if (FEndAngle < 0) {
        FEndAngle = 360 - std::fabs(FEndAngle);
    }
}

void TOutlineObject::CorrectAltiumArcAngles() {
    for (double* a : {&FStartAngle, &FEndAngle}) {
        if (same(*a, 0, 0.01)) {
            *a = 0;
        } else if (same(*a, 360, 0.01)) {
            *a = 360;
        }
    }
    if (FEndAngle == 0 && FStartAngle >= 0) {
        FEndAngle = 360;  // a full turn
    } else if (FEndAngle < 0) {
        FEndAngle = 360 - std::fabs(FEndAngle);
    }
}

int TOutlineObject::ArcDirectionSign() const { return FIsCw ? -1 : 1; }
