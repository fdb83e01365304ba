/*
 * Checks the unit conversion, plane geometry and rotation matrix helpers against worked values.
 * Tables of cases run through one loop per test, and SCOPED_TRACE adds the inputs or the expected
 * value to a failure so the row can be found. Results fixed by a rule, such as a quadrant number
 * or an untouched output, are compared exactly, while computed angles and coordinates get a small
 * tolerance. The matrix helpers near the end build the expected product for the rotation test
 * independently of the function under test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/MathUtils.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(ConvertUnits, ConvertsThroughMetres)
{
    struct Case {
        double value;
        TUnitsType source, target;
        double expected;
    };
    const Case cases[] = {
        {1, utINCH, utMM, 25.4},
        {1000, utTHOU, utINCH, 1},
        {2.5, utCM, utMM, 25},
        {1, utMETRE, utTHOU, 1000000 / 25.4},
        {254, utMM, utINCH, 10},
        {123.456, utMM, utMM, 123.456},
        // No factor for utNONE and utTNM: from them the value becomes one metre, into them it becomes 1.
        {5, utNONE, utMM, 1000},
        {5, utTNM, utINCH, 1000 / 25.4},
        {5, utMM, utTNM, 1},
        {7, utINCH, utNONE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " from " << c.source << " to " << c.target);
        // Even millimetres to millimetres passes through metres and may round in the last bits, so
        // the comparison allows a few units in the last place.
        EXPECT_DOUBLE_EQ(ConvertUnits(c.value, c.source, c.target), c.expected);
    }
}

// Quadrants run clockwise from the upper right: 1, 2 below it, 3 lower left, 4 upper left.
// Quadrant 1 includes the rightward and upward axes; quadrant 3 takes the leftward and downward
// axes and the centre itself. Angles in quadrant 2 are negative, yet straight down is 270 because
// it belongs to quadrant 3.
TEST(PointAngle, FollowsTheQuadrantRule)
{
    struct Case {
        double x, y, cx, cy;
        int quadrant;
        double angle;
    };
    const Case cases[] = {
        {1, -1, 0, 0, 2, -45},  // right and below: negative, not 315
        {-1, 0, 0, 0, 3, 180},
        {0, -2, 0, 0, 3, 270},
        {0, 0, 0, 0, 3, 180},  // on the centre
        {0, 3, 0, 0, 1, 90},
        {1, 1, 0, 0, 1, 45},
        {2, 0, 0, 0, 1, 0},
        {-1, 1, 0, 0, 4, 135},
        {-1, -1, 0, 0, 3, 225},
        {6, 4, 5, 5, 2, -45},  // measured about the centre, not the origin
        {5, 7, 5, 5, 1, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") about (" << c.cx << ", " << c.cy << ")");
        EXPECT_EQ(PointQuadrant(c.x, c.y, c.cx, c.cy), c.quadrant);
        EXPECT_NEAR(PointAngle(c.x, c.y, c.cx, c.cy), c.angle, 1e-12);
    }
}

TEST(PointAngle, ArcTanFailureGivesBaseAngleZero)
{
    // dy / dx overflows: the base angle is 0 rather than 90.
    EXPECT_EQ(PointAngleByArcTan(1e-310, 1e300, 0, 0), 0.0);
    // The arc-tangent form alone does not know the vertical directions.
    EXPECT_EQ(PointAngleByArcTan(0, 5, 0, 0), 0.0);
    // Straight down lies in quadrant 3, so a base angle of 0 comes out as 180 here, where
    // PointAngle gives 270.
    EXPECT_EQ(PointAngleByArcTan(0, -5, 0, 0), 180.0);
}

TEST(Vectors, DistancesDirectionsAndProducts)
{
    EXPECT_DOUBLE_EQ(DistanceXY(1, 1, 4, 5), 5);
    EXPECT_DOUBLE_EQ(DistanceBetweenPoints({-1, -1}, {2, 3}), 5);

    // Starting at 9 shows that both coordinates are really written. For coinciding points the
    // result must be a zero vector, replacing the 0.6 and 0.8 left by the first call.
    TDoublePoint u{9, 9};
    UnitDirection({1, 1}, {4, 5}, u);
    EXPECT_DOUBLE_EQ(u.X, 0.6);
    EXPECT_DOUBLE_EQ(u.Y, 0.8);
    UnitDirection({2, 2}, {2, 2}, u);
    EXPECT_EQ(u.X, 0.0);
    EXPECT_EQ(u.Y, 0.0);

    EXPECT_DOUBLE_EQ(DotProduct({1, 2}, {3, 4}), 11);
    EXPECT_DOUBLE_EQ(CrossProduct({1, 2}, {3, 4}), -2);
    EXPECT_DOUBLE_EQ(DegreesToRadians(180), kPi);
    // Zero counts as positive, and negative zero too, so the function has no third result for
    // zero.
    EXPECT_EQ(SignOfValue(0.0), 1);
    EXPECT_EQ(SignOfValue(-0.0), 1);
    EXPECT_EQ(SignOfValue(-1e-300), -1);
}

// Only the directions a to b and c to d matter, not where the segments lie: (5, 5) to (4, 4) is
// simply (-1, -1).
TEST(AngleBetweenDegrees, RangeAndSpecialDirections)
{
    struct Case {
        TDoublePoint a, b, c, d;
        double expected;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 0}, {-3, 0}, 180},          // opposite: exactly 180
        {{0, 0}, {1, 1}, {5, 5}, {4, 4}, 180},
        {{0, 0}, {1, 0}, {7, 7}, {9, 7}, 0},             // same direction
        {{0, 0}, {1, 0}, {0, 0}, {0, 2}, 90},
        {{0, 0}, {1, 0}, {0, 0}, {-1, 1}, 135},
        {{1, 1}, {1, 1}, {0, 0}, {1, 0}, 90},            // a zero direction has cosine 0
        {{0, 0}, {3, 0.1}, {0, 0}, {6, 0.2}, 0},         // parallel, cosine may round above 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expected " << c.expected);
        const double angle = AngleBetweenDegrees(c.a, c.b, c.c, c.d);
        // Opposite directions must give 180 without rounding error. Elsewhere the tolerance is
        // wide because an arc cosine is steep near 1: an error of 1e-16 in the cosine is already
        // about 8e-7 degrees. A cosine above 1 would give NaN, which EXPECT_NEAR rejects.
        if (c.expected == 180)
            EXPECT_EQ(angle, 180.0);
        else
            EXPECT_NEAR(angle, c.expected, 1e-6);
    }
}

TEST(Arcs, CentreFromEndPointsAndIncludedAngle)
{
    struct CentreCase {
        TDoublePoint start, end;
        double angle;
        TDoublePoint centre;
    };
    // Angles here are signed radians, positive counterclockwise. In the last row the arc runs from
    // 90 degrees on to 360, three quarters of a turn about the origin.
    const CentreCase centres[] = {
        {{1, 0}, {0, 1}, kPi / 2, {0, 0}},
        {{1, 0}, {0, 1}, -kPi / 2, {1, 1}},  // clockwise: the centre lies on the other side of the chord
        {{-1, 0}, {1, 0}, kPi, {0, 0}},
        {{12, 10}, {10, 12}, kPi / 2, {10, 10}},
        {{0, 1}, {1, 0}, 3 * kPi / 2, {0, 0}},
    };
    for (const CentreCase& c : centres) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        TDoublePoint centre{99, 99};
        ArcCentreFromEndPoints(c.start, c.end, centre, c.angle);
        EXPECT_NEAR(centre.X, c.centre.X, 1e-12);
        EXPECT_NEAR(centre.Y, c.centre.Y, 1e-12);
    }

    struct AngleCase {
        TDoublePoint start, centre, end;
        int direction;
        double expected;
    };
    // These angles are degrees, and the sign follows the direction argument. The same three points
    // give 90 one way and -270 the other, so the two sizes add up to a full turn.
    const AngleCase angles[] = {
        {{1, 0}, {0, 0}, {0, 1}, 1, 90},
        {{1, 0}, {0, 0}, {0, 1}, -1, -270},
        {{1, 0}, {0, 0}, {0, -1}, 1, 270},
        {{1, 0}, {0, 0}, {0, -1}, -1, -90},
        {{1, 0}, {0, 0}, {-1, 0}, 1, 180},
        {{1, 0}, {0, 0}, {-1, 0}, -1, -180},
        {{7, 5}, {5, 5}, {5, 7}, 1, 90},
    };
    for (const AngleCase& c : angles) {
        SCOPED_TRACE(testing::Message() << "expected " << c.expected);
        EXPECT_NEAR(ArcIncludedAngle(c.start, c.centre, c.end, c.direction), c.expected, 1e-9);
    }

    double radius = 0, startAngle = 0, endAngle = 0;
    // The centre is (1, 1), the start (3, 1) and the end (1, -1). The end lies straight below the
    // centre and reads 270, not -90.
    ArcRadiusAndAnglesFromPoints(radius, startAngle, endAngle, 1, 1, 3, 1, 1, -1);
    EXPECT_DOUBLE_EQ(radius, 2);
    EXPECT_DOUBLE_EQ(startAngle, 0);
    EXPECT_DOUBLE_EQ(endAngle, 270);
}

TEST(CircleIntersection, CrossingTouchingMissingAndConcentric)
{
    struct Case {
        double x0, y0, r0, x1, y1, r1;
        std::array<double, 4> expected;  // first X, Y, second X, Y
    };
    // Unit circles one apart cross halfway between the centres, at a height of sqrt(1 - 0.25).
    const double h = std::sqrt(0.75);
    // The first point lies to the right of the line from the first centre to the second. The foot
    // point is at (d² + r0² - r1²) / 2d along that line: (25 + 1 - 1) / 10 = 2.5 for the circles
    // apart, and 25 / 2 = 12.5 for one inside the other. In the 1e-7 overlap a true crossing would
    // sit about 3e-4 off the line, so the row fails if the touching tolerance is lost.
    const Case cases[] = {
        {0, 0, 1, 1, 0, 1, {0.5, -h, 0.5, h}},
        {0, 0, 1, 0, 1, 1, {h, 0.5, -h, 0.5}},
        {0, 0, 1, 2, 0, 1, {1, 0, 1, 0}},          // touching: the foot point twice
        {0, 0, 1, 5, 0, 1, {2.5, 0, 2.5, 0}},      // apart: the foot point twice
        {0, 0, 1, 2 - 1e-7, 0, 1, {1 - 5e-8, 0, 1 - 5e-8, 0}},  // overlap within 1e-6 counts as touching
        {0, 0, 5, 1, 0, 1, {12.5, 0, 12.5, 0}},    // one inside the other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "second circle at (" << c.x1 << ", " << c.y1 << ") r " << c.r1);
        std::array<double, 4> out{};
        CircleIntersection(c.x0, c.y0, c.r0, c.x1, c.y1, c.r1, out[0], out[1], out[2], out[3]);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-12) << "output " << i;
    }

    // Concentric circles have no line between centres, so the outputs keep their old values; a
    // caller has to set them beforehand.
    double x1 = 7, y1 = 8, x2 = 9, y2 = 10;
    CircleIntersection(3, 3, 1, 3, 3, 2, x1, y1, x2, y2);
    EXPECT_EQ((std::array<double, 4>{x1, y1, x2, y2}), (std::array<double, 4>{7, 8, 9, 10}));
}

TEST(PointsCoincide, PerCoordinateWindow)
{
    struct Case {
        double x1, y1, x2, y2, tol;
        bool expected;
    };
    // With tolerance 0 the window grows with the coordinates: 1e-7 at 1e6 is the same relative gap
    // as 1e-13 at 1. A given tolerance is absolute, and a difference equal to it still coincides.
    const Case cases[] = {
        {1.0, 2.0, 1.0 + 1e-13, 2.0, 0, true},  // tolerance 0 is relative, not exact
        {1.0, 2.0, 1.0 + 1e-9, 2.0, 0, false},
        {1e6, 0, 1e6 + 1e-7, 0, 0, true},
        {0, 0, 0.1, 0.1, 0.1, true},  // a square window: 0.14 apart still coincides
        {0, 0, 0.11, 0, 0.1, false},
        {0, 0, 0, -0.11, 0.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x2 << ", " << c.y2 << ") tol " << c.tol);
        EXPECT_EQ(PointsCoincide(c.x1, c.y1, c.x2, c.y2, c.tol), c.expected);
    }
}

TEST(SortCornerCoordinates, OrdersEachAxisIndependently)
{
    struct Case {
        std::array<double, 4> in, out;
    };
    const Case cases[] = {
        {{5, 6, 1, 2}, {1, 2, 5, 6}},
        {{5, 2, 1, 6}, {1, 2, 5, 6}},
        {{1, 6, 5, 2}, {1, 2, 5, 6}},
        {{1, 2, 5, 6}, {1, 2, 5, 6}},
    };
    // Each case is copied because the function sorts its arguments in place and the table is
    // const.
    for (Case c : cases) {
        SortCornerCoordinates(c.in[0], c.in[1], c.in[2], c.in[3]);
        EXPECT_EQ(c.in, c.out);
    }
}

using Matrix3 = std::array<std::array<double, 3>, 3>;

// Applied to a column vector, the product turns by b first and then by a. The result has to start
// at zero because the loop adds to it.
Matrix3 multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

Matrix3 rotX(double deg)
{
    const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

Matrix3 rotY(double deg)
{
    const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

Matrix3 rotZ(double deg)
{
    const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

TEST(RotationMatrixFromAngles, IsRxTimesRyOfMinusA2TimesRz)
{
    // The single turns check each factor and its sign; the mixed sets also fix the order, since
    // rotations about different axes do not commute.
    const std::array<double, 3> angleSets[] = {{90, 0, 0}, {0, 90, 0}, {0, 0, 90}, {30, 45, 60}, {-120, 10, 200}};
    for (const auto& a : angleSets) {
        SCOPED_TRACE(testing::Message() << a[0] << ", " << a[1] << ", " << a[2]);
        std::vector<double> transform(16, -7.0);  // a whole transform array; only 0..8 are ours
        RotationMatrixFromAngles(transform, a[0], a[1], a[2]);
        const Matrix3 expected = multiply(multiply(rotX(a[0]), rotY(-a[1])), rotZ(a[2]));
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(transform[static_cast<size_t>(i)], expected[i / 3][i % 3], 1e-12) << "element " << i;
        for (size_t i = 9; i < 16; ++i)
            EXPECT_EQ(transform[i], -7.0) << "element " << i;
    }

    // A single turn about Y reads as a rotation by -A2: element 2 is -sin(A2).
    std::vector<double> m(9);
    // With A2 = 90, -sin(A2) puts -1 in element 2 and +1 in element 6; the opposite sign
    // convention would swap them.
    RotationMatrixFromAngles(m, 0, 90, 0);
    EXPECT_NEAR(m[2], -1, 1e-15);
    EXPECT_NEAR(m[6], 1, 1e-15);

    // An empty vector is grown to nine elements, and zero angles give the identity exactly.
    std::vector<double> shortArray;
    RotationMatrixFromAngles(shortArray, 0, 0, 0);
    EXPECT_EQ(shortArray, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

}  // namespace
