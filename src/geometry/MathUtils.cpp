/*
 * Converts lengths between units and computes distances, directions, angles, arc centres, circle
 * intersections and rotation matrices. The functions share no state: results come back as return
 * values or through reference parameters. Conversion goes through metres in two steps. The angle
 * between two directions is built from unit vectors and their dot product, while the angle of a
 * point about a centre comes from the arc tangent corrected by quadrant. Degenerate input, such as
 * coinciding points, mostly gets a fixed answer instead of an error.
 */
#include "geometry/MathUtils.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;

// 1000 utTHOU gives 1000 * 2.54e-5 = 0.0254. A unit outside the enumeration leaves the value
// unchanged.
double toMetres(double value, TUnitsType unit)
{
    switch (unit) {
    case utMM: return value / 1000.0;
    case utTHOU: return value * 2.54e-5;
    case utINCH: return value * 0.0254;
    case utCM: return value / 100.0;
    case utMETRE: return value;
    case utNONE:
    case utTNM: return 1.0;
    }
    return value;
}

// Inverse of toMetres for the units with a factor: 0.0254 to utTHOU is 0.0254 * 1000000 / 25.4 =
// 1000.
double fromMetres(double metres, TUnitsType unit)
{
    switch (unit) {
    case utMM: return metres * 1000.0;
    case utTHOU: return metres * 1000000.0 / 25.4;
    case utINCH: return metres * 1000.0 / 25.4;
    case utCM: return metres * 100.0;
    case utMETRE: return metres;
    case utNONE:
    case utTNM: return 1.0;
    }
    return metres;
}

double radiansToDegrees(double radians)
{
    return radians * 180.0 / kPi;
}

}  // namespace

// One inch to millimetres runs 1 -> 0.0254 -> 25.4. Equal units take both steps too, so the result
// may differ from value by rounding.
double ConvertUnits(double value, TUnitsType source, TUnitsType target)
{
    return fromMetres(toMetres(value, source), target);
}

double DegreesToRadians(double degrees)
{
    return degrees * 2.0 * kPi / 360.0;
}

double DistanceBetweenPoints(const TDoublePoint& a, const TDoublePoint& b)
{
    return DistanceXY(a.X, a.Y, b.X, b.Y);
}

double DistanceXY(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

void UnitDirection(const TDoublePoint& a, const TDoublePoint& b, TDoublePoint& direction)
{
    const double d = DistanceBetweenPoints(a, b);
    // Only an exact zero is caught, to avoid dividing by it; a very short vector is still scaled
    // to length 1.
    if (d == 0.0) {
        direction = TDoublePoint{0.0, 0.0};
        return;
    }
    direction = TDoublePoint{(b.X - a.X) / d, (b.Y - a.Y) / d};
}

double DotProduct(const TDoublePoint& a, const TDoublePoint& b)
{
    return a.X * b.X + a.Y * b.Y;
}

// Positive when b points anticlockwise of a: (1,0) and (0,1) give 1. ArcIncludedAngle relies on
// this sign.
double CrossProduct(const TDoublePoint& a, const TDoublePoint& b)
{
    return a.X * b.Y - a.Y * b.X;
}

// If either pair of points coincides, its direction is the zero vector and the cosine is 0, so
// AngleBetweenDegrees answers 90.
double CosAngleBetween(const TDoublePoint& a, const TDoublePoint& b, const TDoublePoint& c, const TDoublePoint& d)
{
    TDoublePoint u;
    TDoublePoint v;
    UnitDirection(a, b, u);
    UnitDirection(c, d, v);
    return DotProduct(u, v);
}

double AngleBetweenDegrees(const TDoublePoint& a, const TDoublePoint& b, const TDoublePoint& c,
                           const TDoublePoint& d)
{
    const double cosine = CosAngleBetween(a, b, c, d);
    // Opposite directions are answered without the arc cosine, which is badly conditioned there.
    if (cosine + 1.0 < 1e-7)
        return 180.0;
    // Rounding can push the product of two unit vectors just above 1, where acos has no value.
    if (cosine >= 1.0)
        return 0.0;
    return radiansToDegrees(std::acos(cosine));
}

int SignOfValue(double value)
{
    return value >= 0.0 ? 1 : -1;
}

// Works from the start point: radius is half the chord over the sine of half the angle, and phi is
// the direction from start to centre. For (1,0) to (0,1) with pi/2, the radius is 1 and phi is 45
// + 135 = 180 degrees, so the centre is (0,0). With -pi/2 the radius turns negative and the centre
// becomes (1,1). The angle must not be 0, because its sine divides.
void ArcCentreFromEndPoints(const TDoublePoint& start, const TDoublePoint& end, TDoublePoint& centre,
                            double includedAngle)
{
    const double chord = DistanceBetweenPoints(start, end);
    const double radius = (chord / 2.0) / std::sin(includedAngle / 2.0);
    const double theta = std::atan2(end.Y - start.Y, end.X - start.X);
    const double phi = (kPi - includedAngle) / 2.0 + theta;
    centre = TDoublePoint{start.X + radius * std::cos(phi), start.Y + radius * std::sin(phi)};
}

double ArcIncludedAngle(const TDoublePoint& start, const TDoublePoint& centre, const TDoublePoint& end,
                        int direction)
{
    const double alpha = AngleBetweenDegrees(start, centre, end, centre);
    TDoublePoint toCentreFromEnd;
    TDoublePoint toCentreFromStart;
    UnitDirection(end, centre, toCentreFromEnd);
    UnitDirection(start, centre, toCentreFromStart);
    // alpha is the unsigned shorter way round, and turn says which way that runs. An arc in the
    // other direction covers the remainder of the circle. When start equals end the cross product
    // is 0 and counts as +1, so direction +1 gives about 0 and -1 about -360.
    const int turn = SignOfValue(CrossProduct(toCentreFromStart, toCentreFromEnd));
    return direction == turn ? direction * alpha : direction * (360.0 - alpha);
}

int PointQuadrant(double x, double y, double centreX, double centreY)
{
    const double dx = x - centreX;
    const double dy = y - centreY;
    // The tests below exclude each other, and what none of them catches stays 1, which includes
    // the point straight above the centre.
    int quadrant = 1;
    if (dx > 0 && dy < 0)
        quadrant = 2;
    if (dx <= 0 && dy <= 0)
        quadrant = 3;
    if (dx < 0 && dy > 0)
        quadrant = 4;
    return quadrant;
}

double PointAngleByArcTan(double x, double y, double centreX, double centreY)
{
    const double dx = x - centreX;
    const double dy = y - centreY;
    double angle = 0.0;
    if (dx != 0.0) {
        // A quotient that overflows or is not a number is the arithmetic failure that gives 0.
        const double slope = dy / dx;
        if (std::isfinite(slope))
            angle = radiansToDegrees(std::atan(slope));
    }
    // The arc tangent covers only the right half plane, so points on the left need half a turn
    // more: offset (-1,1) gives -45 + 180 = 135, and (-1,-1) gives 45 + 180 = 225.
    const int quadrant = PointQuadrant(x, y, centreX, centreY);
    if (quadrant == 3 || quadrant == 4)
        angle += 180.0;
    return angle;
}

// Points straight above or below are answered first, because PointAngleByArcTan keeps its angle at
// 0 when dx is 0 and would return 0 and 180 for them.
double PointAngle(double x, double y, double centreX, double centreY)
{
    const double dx = x - centreX;
    const double dy = y - centreY;
    if (dx == 0.0 && dy > 0.0)
        return 90.0;
    if (dx == 0.0 && dy < 0.0)
        return 270.0;
    return PointAngleByArcTan(x, y, centreX, centreY);
}

// The radius is measured to the first point only; the second sets just the end angle, even if it
// lies at another distance.
void ArcRadiusAndAnglesFromPoints(double& radius, double& startAngle, double& endAngle, double centreX,
                                  double centreY, double x1, double y1, double x2, double y2)
{
    radius = DistanceXY(centreX, centreY, x1, y1);
    startAngle = PointAngle(x1, y1, centreX, centreY);
    endAngle = PointAngle(x2, y2, centreX, centreY);
}

// a is the distance from the first centre to the foot point on the line of centres, h half the
// common chord. Centres (0,0) and (6,0) with radii 5 give a = 3 and h = 4, hence (3,-4) first and
// (3,4) second.
void CircleIntersection(double x0, double y0, double r0, double x1, double y1, double r1, double& ix1,
                        double& iy1, double& ix2, double& iy2)
{
    const double d = DistanceXY(x0, y0, x1, y1);
    if (d == 0.0)
        return;
    const double a = (r0 * r0 - r1 * r1 + d * d) / (2.0 * d);
    double h = 0.0;
    // The second test catches a negative a larger in size than r0, as with one circle inside the
    // other: r0 = 1, r1 = 5, d = 1 gives a = -11.5, and the root would have no value.
    if (!(CompareWithTolerance(r0, a, 1e-6) <= 0 || a * a > r0 * r0))
        h = std::sqrt(r0 * r0 - a * a);
    const double footX = x0 + a * (x1 - x0) / d;
    const double footY = y0 + a * (y1 - y0) / d;
    const double offsetX = h * (y1 - y0) / d;
    const double offsetY = h * (x1 - x0) / d;
    ix1 = footX + offsetX;
    iy1 = footY - offsetY;
    ix2 = footX - offsetX;
    iy2 = footY + offsetY;
}

bool PointsCoincide(double x1, double y1, double x2, double y2, double tolerance)
{
    return CompareWithTolerance(x1, x2, tolerance) == 0 && CompareWithTolerance(y1, y2, tolerance) == 0;
}

// Each axis is sorted by itself, so the results are corners of the same rectangle but not always
// the points passed in: (5,1), (2,7) becomes (2,1), (5,7).
void SortCornerCoordinates(double& x1, double& y1, double& x2, double& y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
}

void RotationMatrixFromAngles(std::vector<double>& matrix, double a1, double a2, double a3)
{
    if (matrix.size() < 9)
        matrix.resize(9, 0.0);
    const double c1 = std::cos(DegreesToRadians(a1));
    const double s1 = std::sin(DegreesToRadians(a1));
    const double c2 = std::cos(DegreesToRadians(a2));
    const double s2 = std::sin(DegreesToRadians(a2));
    const double c3 = std::cos(DegreesToRadians(a3));
    const double s3 = std::sin(DegreesToRadians(a3));
    // All angles 0 give the identity. With only a1 = 90, element 5 is -1 and element 7 is 1, which
    // turns Y towards Z.
    matrix[0] = c2 * c3;
    matrix[1] = -c2 * s3;
    matrix[2] = -s2;
    matrix[3] = c1 * s3 - c3 * s2 * s1;
    matrix[4] = c3 * c1 + s3 * s2 * s1;
    matrix[5] = -c2 * s1;
    matrix[6] = c3 * s2 * c1 + s1 * s3;
    matrix[7] = c3 * s1 - s3 * s2 * c1;
    matrix[8] = c2 * c1;
}
