// Measures, pairwise tests and size changes of the outline element.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "geometry/OutlineObject.h"

namespace {

// Calls measuring, comparing and resizing methods on elements built by three small helpers, and
// checks results that can be worked out by hand. Many of these methods serve only certain kinds,
// so most tests also pass a kind that does not fit and check the answer for it: -1, false, or
// arguments and fields left as they were. Output arguments are preset to odd values where it
// matters whether a method wrote to them.
TOutlineObject line(double x1, double y1, double x2, double y2) {
    return TOutlineObject(etLine, x1, y1, x2, y2, 0, 0, 0, 0, 0, false);
}

// Radius and angles go in as zero. A test that depends on particular values sets them itself, by
// CalcRadius or by assignment.
TOutlineObject arc(double x1, double y1, double x2, double y2, double xc, double yc, bool cw) {
    return TOutlineObject(etArc, x1, y1, x2, y2, xc, yc, 0, 0, 0, cw);
}

// Only centre and radius are filled in and the kind is a parameter, so one call can be repeated
// over many kinds with the same numbers.
TOutlineObject centred(TElementType kind, double xc, double yc, double r) {
    return TOutlineObject(kind, 0, 0, 0, 0, xc, yc, r, 0, 0, false);
}

}  // namespace

TEST(OutlineObjectMeasures, LengthRadiusSweepAndMidpoint) {
    // The differences are 3 and 4, so the length is exactly 5. For kinds without a line length the
    // answer is -1, which a caller must not add to a total.
    EXPECT_EQ(line(1, 1, 4, 5).CalcLineLength(), 5);
    EXPECT_EQ(arc(10, 0, 0, 10, 0, 0, false).CalcLineLength(), -1);
    EXPECT_EQ(centred(etCircle, 0, 0, 3).CalcLineLength(), -1);

    TOutlineObject a = arc(10, 0, 0, 10, 0, 0, false);
    a.FX1 = 6;
    a.FY1 = 8;
    // The radius is the distance from the centre to an end point: (6, 8) about the origin gives
    // 10. The circle below has an end point at x = 100 and keeps its radius of 3, as the method
    // acts on arcs only.
    a.CalcRadius();
    EXPECT_EQ(a.FRad, 10);
    TOutlineObject notArc = centred(etCircle, 0, 0, 3);
    notArc.FX1 = 100;
    notArc.CalcRadius();
    EXPECT_EQ(notArc.FRad, 3);

    a.FStartAngle = 350;
    a.FEndAngle = 10;
    // The result is the plain difference |10 - 350|, although the anticlockwise arc from 350 to 10
    // spans 20 degrees. Arcs across the seam need their own correction by the caller.
    EXPECT_EQ(a.CalcSweepAngle(), 340);  // not normalised

    double xc = 0;
    double yc = 0;
    line(-2, 3, 4, 7).CalcCenterPointOfLine(xc, yc);
    EXPECT_EQ(std::make_tuple(xc, yc), std::make_tuple(1.0, 5.0));
}

TEST(OutlineObjectMeasures, GradientAndEquationOfALine) {
    struct Case {
        double x1, y1, x2, y2, gradient;
        bool hasEquation;
        double c;
    };
    // 999999 stands for a vertical line whether it runs up or down, and a difference of 0.0000005
    // in x still counts as none. For the sloping lines c = y - m * x: the one through (1, 3) with
    // slope 2 gives 1, and the one through (-1, 2) with slope -0.5 gives 1.5.
    const Case cases[] = {
        {0, 0, 0.0000005, 10, 999999, false, 0},  // counts as vertical
        {0, 0, 0, -10, 999999, false, 0},        // vertical downwards
        {0, 0, 10, 0.0000005, 0, true, 0},       // counts as horizontal
        {1, 3, 3, 7, 2, true, 1},
        {-1, 2, 3, 0, -0.5, true, 1.5},
    };
    for (const Case& c : cases) {
        const TOutlineObject l = line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_DOUBLE_EQ(l.CalcGradient(), c.gradient);
        // The value -7 is no expected answer, so the test sees that both outputs are written even
        // when the method returns false: the vertical cases yield 999999 and 0.
        double m = -7;
        double cc = -7;
        EXPECT_EQ(l.CalcEquationOfLine(m, cc), c.hasEquation);
        EXPECT_DOUBLE_EQ(m, c.gradient);
        EXPECT_DOUBLE_EQ(cc, c.c);
    }
}

TEST(OutlineObjectMeasures, PerpendicularAndBisector) {
    double m = 0;
    double c = 0;
    // y = 2x + 1 through (1, 3): the perpendicular is y = -x/2 + 3.5.
    ASSERT_TRUE(line(0, 1, 2, 5).CalcEquationOfLineAtRightAngleThroughPoint(1, 3, m, c));
    EXPECT_NEAR(m, -0.5, 1e-12);
    EXPECT_NEAR(c, 3.5, 1e-12);

    // The bisector passes through the midpoint (1, 1) with slope -1, so c = 1 + 1 = 2.
    ASSERT_TRUE(line(0, 0, 2, 2).CalcEquationOfBisector(m, c));
    EXPECT_NEAR(m, -1, 1e-12);
    EXPECT_NEAR(c, 2, 1e-12);

    // A horizontal line's bisector is vertical: no equation.
    EXPECT_FALSE(line(0, 5, 4, 5).CalcEquationOfBisector(m, c));
    EXPECT_EQ(c, 0);

    // A kind that does not fit returns false without touching the outputs, unlike the vertical
    // result just above, which returns false and sets c to 0. After a false result the outputs
    // therefore carry no common meaning.
    m = c = 42;
    EXPECT_FALSE(arc(10, 0, 0, 10, 0, 0, false).CalcEquationOfBisector(m, c));
    EXPECT_FALSE(centred(etCircle, 0, 0, 1).CalcEquationOfLineAtRightAngleThroughPoint(0, 0, m, c));
    EXPECT_EQ(std::make_tuple(m, c), std::make_tuple(42.0, 42.0));  // untouched
}

TEST(OutlineObjectMeasures, RectangleVerticesTurnAboutTheCentre) {
    TOutlineObject r(etRectangle, 0, 0, 4, 2, 2, 1, 0, 90, 0, false);
    double v[8] = {};
    r.GetRectangleVertices(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    // The corners come in the order low-low, high-low, high-high, low-high, each turned about (2,
    // 1). The corner (0, 0) is (-2, -1) from there, a quarter turn makes that (1, -2), and adding
    // the centre gives (3, -1).
    const double expected[8] = {3, -1, 3, 3, 1, 3, 1, -1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(v[i], expected[i], 1e-12) << i;
    }
    r.FStartAngle = 0;
    r.GetRectangleVertices(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    const double unturned[8] = {0, 0, 4, 0, 4, 2, 0, 2};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(v[i], unturned[i]) << i;
    }
}

TEST(OutlineObjectMeasures, BoundingRectangleByKind) {
    struct Case {
        TOutlineObject o;
        double xl, yl, xh, yh;
    };
    // The width is added in full, not by half, and the points are not sorted: 5 - 0.5 = 4.5 is
    // reported as the low x and 1 + 0.5 = 1.5 as the high x. A caller that needs low below high
    // has to order them. For the pad, radius 2 and width 1 reach 3 to each side of (1, 1), from -2
    // to 4.
    TOutlineObject wide = line(5, 6, 1, 2);
    wide.fWidthOrHeight = 0.5;
    TOutlineObject pad = centred(etCircularPad, 1, 1, 2);
    pad.fWidthOrHeight = 1;
    const Case cases[] = {
        {wide, 4.5, 5.5, 1.5, 2.5},  // the points in their stored order
        {centred(etCircle, 0, 0, 3), -3, -3, 3, 3},
        {pad, -2, -2, 4, 4},
        {centred(etHole, 10, 10, 0.5), 9.5, 9.5, 10.5, 10.5},
        {TOutlineObject(etSquare, -1, -2, 3, 4, 0, 0, 0, 0, 0, false), -1, -2, 3, 4},
        {arc(10, 0, 0, 10, 0, 0, false), -99, -99, -99, -99},  // left as the caller set them
        {centred(etSphere, 0, 0, 3), -99, -99, -99, -99},
    };
    for (const Case& c : cases) {
        // Kinds without a rectangle leave the arguments alone and the method returns no status, so
        // a caller has to preset them to notice.
        double xl = -99;
        double yl = -99;
        double xh = -99;
        double yh = -99;
        c.o.GetElementBoundingRectangle(xl, yl, xh, yh);
        EXPECT_EQ(std::make_tuple(xl, yl, xh, yh), std::make_tuple(c.xl, c.yl, c.xh, c.yh)) << c.o.GetElementName();
    }
}

TEST(OutlineObjectTests, ZeroLengthAndVerticalLines) {
    // The two ends are 0.001 apart, between the two tolerances used below.
    const TOutlineObject tinyArc = arc(10, 0, 10, 0.001, 0, 0, false);
    EXPECT_FALSE(tinyArc.ZeroLengthCheck(0.01));  // only lines have a length
    EXPECT_TRUE(tinyArc.ZeroLengthArcCheck(0.01));
    EXPECT_FALSE(tinyArc.ZeroLengthArcCheck(0.0001));
    EXPECT_EQ(tinyArc.FElement, etArc);

    const TOutlineObject fullTurn = arc(10, 0, 10, 0, 0, 0, false);
    // The check measures the gap between the ends, so a full turn passes too, and a gap equal to
    // the tolerance is accepted. A caller that must keep full circles has to tell them apart
    // first.
    EXPECT_TRUE(fullTurn.ZeroLengthArcCheck(0));
    EXPECT_FALSE(line(0, 0, 0, 0).ZeroLengthArcCheck(0));

    EXPECT_TRUE(line(3, 3, 3.0005, 3).ZeroLengthCheck(0.001));
    EXPECT_FALSE(line(3, 3, 3.01, 3).ZeroLengthCheck(0.001));

    struct Case {
        TOutlineObject o;
        bool vertical, pixel;
    };
    // The pixel test asks for a vertical line whose length matches the first argument, here 1, so
    // the line of length 2 is vertical but no pixel. The arc has the end points of a matching line
    // and fails both tests because of its kind.
    const Case cases[] = {
        {line(2, 0, 2, 1), true, true},
        {line(2, 1, 2.00001, 0), true, true},
        {line(2, 0, 2, 2), true, false},
        {line(2, 0, 3, 1), false, false},
        {arc(2, 0, 2, 1, 0, 0.5, false), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.o.IsVerticleLine(0.0001), c.vertical);
        EXPECT_EQ(c.o.IsTrellumVerticlePixelLine(1, 0.0001), c.pixel);
    }
}

TEST(OutlineObjectTests, EndPointAndCentreMatches) {
    const TOutlineObject a = line(0, 0, 10, 0);
    // The last argument selects which end of the line is tested, true for the second and false for
    // the first, and either end of the other line may match it. Touching the middle does not
    // count: the line from (5, 0) to (6, 0) lies on this one but shares no end.
    EXPECT_TRUE(a.FloatingCheck(line(10.0001, 0, 20, 5), 0.001, true));
    EXPECT_FALSE(a.FloatingCheck(line(10.0001, 0, 20, 5), 0.001, false));
    EXPECT_TRUE(a.FloatingCheck(line(20, 5, 0, 0), 0.001, false));
    EXPECT_FALSE(a.FloatingCheck(line(5, 0, 6, 0), 0.001, true));

    EXPECT_TRUE(a.CompareEndPoints(line(0, 0, 10, 0), 0));
    EXPECT_TRUE(a.CompareEndPoints(line(10, 0.0005, 0, 0), 0.001));
    // Each end needs its own partner. A line shrunk to a point matches one end twice and leaves
    // the other without a match.
    EXPECT_FALSE(a.CompareEndPoints(line(0, 0, 0, 0), 0.001));
    EXPECT_FALSE(a.CompareEndPoints(line(10, 0, 10, 0), 0.001));

    // Only the centres are compared, so a hole and a circle of different radius match when they
    // are 0.0004 apart.
    EXPECT_TRUE(centred(etHole, 1, 2, 0.3).CoordsMatch(centred(etCircle, 1.0004, 2, 9), 0.001));
    EXPECT_FALSE(centred(etHole, 1, 2, 0.3).CoordsMatch(centred(etCircle, 1, 2.1, 0.3), 0.001));
}

TEST(OutlineObjectTests, DuplicatesByKind) {
    struct Case {
        const char* name;
        TOutlineObject a, b;
        bool duplicate;
    };
    // Lines may run either way, but arcs must agree in direction too, since the same end points
    // and centre with the other direction give the complementary curve. Elements of different
    // kinds are not duplicates, and two holes are not reported even when they are identical.
    const Case cases[] = {
        {"lines swapped", line(0, 0, 5, 5), line(5, 5, 0, 0), true},
        {"lines apart", line(0, 0, 5, 5), line(0, 0, 5, 6), false},
        {"arcs equal", arc(10, 0, 0, 10, 0, 0, false), arc(10, 0, 0, 10, 0, 0, false), true},
        {"arcs opposite direction", arc(10, 0, 0, 10, 0, 0, false), arc(10, 0, 0, 10, 0, 0, true), false},
        {"arcs other centre", arc(10, 0, 0, 10, 0, 0, false), arc(10, 0, 0, 10, 10, 10, false), false},
        {"circles equal", centred(etCircle, 1, 1, 2), centred(etCircle, 1, 1, 2.0005), true},
        {"circles other radius", centred(etCircle, 1, 1, 2), centred(etCircle, 1, 1, 2.5), false},
        {"circle and circular pad", centred(etCircle, 1, 1, 2), centred(etCircularPad, 1, 1, 2), false},
        {"holes", centred(etHole, 1, 1, 2), centred(etHole, 1, 1, 2), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.DuplicateObjectCheck(c.b, 0.001), c.duplicate) << c.name;
        // Asking from the other side must give the same answer, so the caller need not care about
        // the order of a pair.
        EXPECT_EQ(c.b.DuplicateObjectCheck(c.a, 0.001), c.duplicate) << c.name;
    }
}

TEST(OutlineObjectTests, HoleFilter) {
    struct Case {
        double radius;
        bool atMost, atLeast;
    };
    // The limit is a diameter while the element stores a radius: 0.5 makes 1 and passes both ways,
    // 0.4 makes 0.8 and 0.6 makes 1.2. A radius of 0.500001 is over by 0.000002, which the
    // tolerance absorbs, so it still counts as at most 1.
    for (const Case& c : {Case{0.5, true, true}, Case{0.500001, true, true}, Case{0.4, true, false},
                          Case{0.6, false, true}}) {
        const TOutlineObject hole = centred(etHole, 0, 0, c.radius);
        EXPECT_EQ(hole.HoleFilterTest(true, 1, 0.00001), c.atMost) << c.radius;
        EXPECT_EQ(hole.HoleFilterTest(false, 1, 0.00001), c.atLeast) << c.radius;
    }
}

TEST(OutlineObjectSizes, ExpansionsApplyToTheirKindsOnly) {
    using Expand = void (TOutlineObject::*)(double);
    struct Case {
        const char* name;
        Expand expand;
        std::vector<TElementType> kinds;
        double growth;  // per unit of the argument
    };
    // For circles and squares the radius field grows by the argument itself. For rectangles and
    // ovals it grows by twice the argument, as a full size gains on both sides: 1 becomes 1.2 for
    // an argument of 0.1.
    const Case cases[] = {
        {"circular hole", &TOutlineObject::ExpandCircularHole, {etCircle, etSquare}, 1},
        {"circular copper pad", &TOutlineObject::ExpandPadsCircularCopperPad, {etCircle, etCircularPad}, 1},
        {"rectangular pad", &TOutlineObject::ExpandPadsRectangularPadPad, {etRectangle, etRectangularPad}, 2},
        {"oval pad", &TOutlineObject::ExpandPadsOvalPad, {etOval}, 2},
    };
    for (const Case& c : cases) {
        // Every kind from etLine to etChampheredRectangle is tried, so an expansion that also
        // changes a foreign kind is caught. The loop relies on the enumerators being consecutive.
        for (int k = etLine; k <= etChampheredRectangle; ++k) {
            TOutlineObject o = centred(static_cast<TElementType>(k), 0, 0, 1);
            o.fWidthOrHeight = 3;
            (o.*c.expand)(0.1);
            const bool applies = std::find(c.kinds.begin(), c.kinds.end(), k) != c.kinds.end();
            EXPECT_DOUBLE_EQ(o.FRad, applies ? 1 + 0.1 * c.growth : 1) << c.name << " " << o.GetElementName();
            EXPECT_EQ(o.fWidthOrHeight, 3) << c.name;
        }
    }
}

TEST(OutlineObjectSizes, LineBecomesACircleAroundTheGivenPoint) {
    struct Case {
        double x, y, radius, xc, yc;
    };
    // The first point (2, 2) and the given point become the ends of a diameter. For (2, 8) the
    // distance is 6, so the radius is 3 and the centre the midpoint (2, 5). The second point (9,
    // 9) has no part in it.
    for (const Case& c : {Case{6, 2, 2, 4, 2}, Case{2, 8, 3, 2, 5}, Case{-2, 2, 2, 0, 2}}) {
        TOutlineObject o = line(2, 2, 9, 9);
        o.PadsLineToCircle(c.x, c.y);
        EXPECT_EQ(o.FElement, etCircle);
        EXPECT_EQ(std::make_tuple(o.FRad, o.FXC, o.FYC), std::make_tuple(c.radius, c.xc, c.yc)) << c.x << "," << c.y;
        // The old end points stay in the element after the change of kind, so they no longer
        // describe its shape.
        EXPECT_EQ(std::make_tuple(o.FX1, o.FY1, o.FX2, o.FY2), std::make_tuple(2.0, 2.0, 9.0, 9.0));
    }
    TOutlineObject notLine = centred(etHole, 0, 0, 1);
    notLine.PadsLineToCircle(10, 10);
    EXPECT_EQ(notLine.FElement, etHole);
    EXPECT_EQ(notLine.FRad, 1);
}
