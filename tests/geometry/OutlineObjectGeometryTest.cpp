// Transforms, direction and arc bookkeeping of the outline element, mostly as properties over tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/OutlineObject.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"

namespace {

// Puts a copy of an element through one method, or through a pair that should cancel out, and
// compares it with the untouched original or a table value. An arc holds the same facts twice, as
// end points and as angles in degrees, and some methods change one and leave the other stale.
// Points and direction, angles, and coverage therefore each have their own helper, and a test
// picks those its method promises to keep. The arcs built from angles pass zero for all end
// points, so the tests depend on the constructor deriving the points from centre, radius and
// angles.
TOutlineObject arcByAngles(double xc, double yc, double r, double a1, double a2, bool cw) {
    return TOutlineObject(etArc, 0, 0, 0, 0, xc, yc, r, a1, a2, cw);
}

// A spread of arcs: both directions, sweeps below and above a half turn, crossing the 0/360 seam,
// centred away from the origin.
std::vector<TOutlineObject> sampleArcs() {
    // The order counts: the offset test takes index 2, the anticlockwise arc from 300 to 45. No
    // entry is a full turn, which the coverage helper could not represent, and all ends lie on
    // whole degrees.
    return {arcByAngles(10, 20, 5, 0, 90, false),    arcByAngles(10, 20, 5, 0, 90, true),
            arcByAngles(-3, 4, 2, 300, 45, false),   arcByAngles(-3, 4, 2, 300, 45, true),
            arcByAngles(100, -50, 30, 10, 250, false), arcByAngles(0, 0, 1, 135, 225, true),
            arcByAngles(7, 7, 0.5, 270, 180, false)};
}

std::vector<TOutlineObject> sampleElements() {
    // Arcs come first and the other kinds follow with their unused fields at zero. Tests over this
    // list branch on etArc, because angles are compared modulo a turn for arcs but exactly, if at
    // all, for the rest.
    std::vector<TOutlineObject> all = sampleArcs();
    all.emplace_back(etLine, 1, 2, 5, -3, 0, 0, 0, 0, 0, false);
    all.emplace_back(etCircle, 0, 0, 0, 0, 4, 5, 2, 0, 0, false);
    all.emplace_back(etRectangle, 0, 0, 4, 2, 2, 1, 0, 0, 0, false);
    all.emplace_back(etHole, 0, 0, 0, 0, -7, 3, 0.4, 0, 0, false);
    return all;
}

double normalised(double a) {
    // fmod keeps the sign of its first argument, so -30 stays -30 and needs the added turn to
    // become 330. A tiny negative such as -1e-20 rounds to 360 itself when the turn is added, so a
    // comparison near zero must accept both ends of the range.
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

// Whether the arc passes through the direction `theta` (degrees) about its centre, taking its
// direction into account. Works from the points, so stale angles cannot fool it.
bool covers(const TOutlineObject& a, double theta) {
    const double s = normalised(std::atan2(a.FY1 - a.FYC, a.FX1 - a.FXC) * 180 / std::numbers::pi);
    const double e = normalised(std::atan2(a.FY2 - a.FYC, a.FX2 - a.FXC) * 180 / std::numbers::pi);
    const double from = a.FIsCw ? e : s;  // anticlockwise from `from` to `to`
    const double to = a.FIsCw ? s : e;
    // Both sides are measured anticlockwise from the same end, which removes the seam. A clockwise
    // arc from 0 to 90 has from = 90 and to = 0, a span of 270: direction 180 gives 90 and is
    // covered, direction 45 gives 315 and is not. Equal ends give a span of 0, not a full turn.
    return normalised(theta - from) <= normalised(to - from);
}

// Directions away from the ends, so that rounding at an end point does not matter.
std::vector<double> probeDirections() {
    std::vector<double> d;
    // Gives 0.5, 7.5 and so on up to 357.5. The sample arcs end on whole degrees, so a probe, and
    // its mirror image too, stays at least half a degree from an end.
    for (double t = 0.5; t < 360; t += 7) {
        d.push_back(t);
    }
    return d;
}

// A tolerance of 0 demands equal coordinates, for operations such as swapping or negating that
// lose no digits. Radius and direction are compared exactly whatever the tolerance, and angles are
// left out because they may be stale.
void expectSameGeometry(const TOutlineObject& a, const TOutlineObject& b, double tol) {
    EXPECT_NEAR(a.FX1, b.FX1, tol);
    EXPECT_NEAR(a.FY1, b.FY1, tol);
    EXPECT_NEAR(a.FX2, b.FX2, tol);
    EXPECT_NEAR(a.FY2, b.FY2, tol);
    EXPECT_NEAR(a.FXC, b.FXC, tol);
    EXPECT_NEAR(a.FYC, b.FYC, tol);
    EXPECT_EQ(a.FRad, b.FRad);
    EXPECT_EQ(a.FIsCw, b.FIsCw);
}

// Angles compare modulo a full turn.
void expectSameAngle(double a, double b) {
    // A difference just below zero wraps to just below 360, so 0 against 359.99999999 has to pass
    // at the upper end of the range.
    const double d = normalised(a - b);
    EXPECT_TRUE(d < 1e-7 || d > 360 - 1e-7) << a << " vs " << b;
}

}  // namespace

TEST(OutlineObjectAngles, AngleOfAPointAboutACentre) {
    struct Case {
        double xp, yp, xc, yc, tol, angle;
    };
    // A point on its centre has no direction and yields -1, except when both are the origin, which
    // yields 0. The fifth number snaps a point to an axis: (1000, 50) with tolerance 100 counts as
    // lying on the x axis and gives 0, while the last check below, with tolerance 0, gets atan(50
    // / 1000), about 2.86 degrees.
    const Case cases[] = {
        {10, 0, 0, 0, 0, 0},     {0, 10, 0, 0, 0, 90},      {-10, 0, 0, 0, 0, 180},  {0, -10, 0, 0, 0, 270},
        {10, -10, 0, 0, 0, 315}, {-10, 10, 0, 0, 0, 135},   {-10, -10, 0, 0, 0, 225}, {10, 10, 0, 0, 0, 45},
        {5, 5, 5, 5, 0, -1},     {0, 0, 0, 0, 0, 0},        {1000, 50, 0, 0, 100, 0}, {13, 24, 10, 20, 0, 53.13010235415598},
        {1e6, -1e-10, 0, 0, 0, 0},  // just below the axis: never 360
    };
    for (const Case& c : cases) {
        const double a = TOutlineObject::CalculateAngle(c.xp, c.yp, c.xc, c.yc, c.tol);
        EXPECT_NEAR(a, c.angle, 1e-9) << c.xp << "," << c.yp << " about " << c.xc << "," << c.yc;
        EXPECT_EQ(TOutlineObject::CalculateAngleExt(c.xp, c.yp, c.xc, c.yc, c.tol), a);
        // Callers can tell the no-direction answer from a real angle because real ones start at 0
        // and stop short of 360.
        EXPECT_TRUE(a == -1 || (a >= 0 && a < 360));
    }
    EXPECT_NEAR(TOutlineObject::CalculateAngle(1000, 50, 0, 0, 0), 2.862405226, 1e-9);
}

TEST(OutlineObjectAngles, DirectionAndQuadrantOfALine) {
    struct Case {
        double x2, y2;
        int quadrant;
        double angle;
    };
    // A direction on an axis still has to fall into one quadrant: (-3, 0) counts as the third and
    // (0, 5) as the first. A line of no length reports quadrant 1 but angle -1, so the quadrant
    // alone does not show that a direction exists.
    for (const Case& c : {Case{3, 4, 1, 53.13010235415598}, Case{-3, 4, 2, 126.86989764584402},
                          Case{-3, -4, 3, 233.13010235415598}, Case{3, -4, 4, 306.86989764584402},
                          Case{0, 0, 1, -1}, Case{-3, 0, 3, 180}, Case{0, 5, 1, 90}}) {
        // Starting at (1, 1) instead of the origin makes the result depend on the difference of
        // the two points and not on the second point alone.
        const TOutlineObject line(etLine, 1, 1, 1 + c.x2, 1 + c.y2, 0, 0, 0, 0, 0, false);
        EXPECT_EQ(line.GetQuadrantOfLine(), c.quadrant) << c.x2 << "," << c.y2;
        EXPECT_NEAR(line.CalculateAngleOfLine(), c.angle, 1e-9) << c.x2 << "," << c.y2;
        EXPECT_EQ(line.CalculateAngleOfLineExt(0), line.CalculateAngleOfLine());
    }
}

TEST(OutlineObjectTransforms, RotatingByAFullTurnReturnsTheElement) {
    for (const TOutlineObject& original : sampleElements()) {
        TOutlineObject o = original;
        // The pivot lies off the elements' centres, so each point travels a circle and returns
        // with a little rounding error, hence 1e-9. The angle fields of kinds other than arcs must
        // come back with no error at all.
        o.RotateObject(3, -2, 360);
        expectSameGeometry(o, original, 1e-9);
        if (o.FElement == etArc) {
            expectSameAngle(o.FStartAngle, original.FStartAngle);
            expectSameAngle(o.FEndAngle, original.FEndAngle);
        } else {
            EXPECT_EQ(o.FStartAngle, original.FStartAngle);
            EXPECT_EQ(o.FEndAngle, original.FEndAngle);
        }
    }
}

TEST(OutlineObjectTransforms, RotatingAnArcAboutItsCentreTurnsItsAngles) {
    for (const double turn : {90.0, -30.0, 200.0}) {
        for (const TOutlineObject& original : sampleArcs()) {
            TOutlineObject o = original;
            // With the centre as pivot only the end points move, so the turn shows directly in the
            // angles. The expected sum may pass 360: 300 turned by 90 is 390, which the modular
            // comparison accepts as 30.
            o.RotateObject(o.FXC, o.FYC, turn);
            EXPECT_EQ(o.FIsCw, original.FIsCw);
            expectSameAngle(o.FStartAngle, original.FStartAngle + turn);
            expectSameAngle(o.FEndAngle, original.FEndAngle + turn);
            EXPECT_NEAR(o.FXC, original.FXC, 1e-12);
        }
    }
}

TEST(OutlineObjectTransforms, RotationWithoutOffsetLeavesPointsRelativeToThePivot) {
    TOutlineObject line(etLine, 11, 0, 12, 0, 0, 0, 0, 0, 0, false);
    // The last argument decides whether the pivot is added back after turning. With false, (11, 0)
    // becomes (1, 0) relative to (10, 0) and then (0, 1), and (12, 0) becomes (0, 2). The centre
    // turns along with the points even though a line makes no use of it.
    line.RotateObjectWithToleranceExt(10, 0, 90, 0, false);
    EXPECT_NEAR(line.FX1, 0, 1e-12);
    EXPECT_NEAR(line.FY1, 1, 1e-12);
    EXPECT_NEAR(line.FY2, 2, 1e-12);
    EXPECT_NEAR(line.FYC, -10, 1e-12);  // the centre (origin) relative to the pivot, turned
}

TEST(OutlineObjectTransforms, MirroringTwiceReturnsAndReversedArcsCoverTheMirrorImage) {
    for (const TOutlineObject& original : sampleArcs()) {
        TOutlineObject kept = original;
        // With the third flag false the mirror moves points only, so direction and angles no
        // longer describe the same curve as the points. Negating a coordinate twice is exact,
        // which allows a tolerance of 0 after the second call.
        kept.MirrorObject(true, false, false);
        EXPECT_EQ(kept.FIsCw, original.FIsCw);
        EXPECT_EQ(kept.FStartAngle, original.FStartAngle);  // stale until the caller recomputes
        kept.MirrorObject(true, false, false);
        expectSameGeometry(kept, original, 0);

        for (const bool aroundX : {true, false}) {
            TOutlineObject m = original;
            // Exactly one axis is mirrored in each pass. A mirror image runs the opposite way
            // round, so the direction flag has to flip for the arc to cover the image and not its
            // complement.
            m.MirrorObject(aroundX, !aroundX, true);
            EXPECT_NE(m.FIsCw, original.FIsCw);
            for (const double t : probeDirections()) {
                // The first flag negates x, which sends direction t to 180 - t; the second negates
                // y, which sends it to -t. For t = 0.5 the images are 179.5 and -0.5, and the
                // coverage helper wraps the negative one.
                const double image = aroundX ? 180 - t : -t;
                EXPECT_EQ(covers(m, image), covers(original, t)) << t;
            }
        }
        TOutlineObject none = original;
        // Asking for the direction change without choosing an axis must leave the arc alone, or it
        // would cover the complement of its curve.
        none.MirrorObject(false, false, true);
        EXPECT_EQ(none.FIsCw, original.FIsCw);
    }
}

TEST(OutlineObjectTransforms, OffsetMovesThePointsOnly) {
    TOutlineObject o = sampleArcs()[2];
    const TOutlineObject original = o;
    // Each coordinate takes one addition, the same one the expected value uses, so exact
    // comparison is valid. Radius and angles do not depend on position and must stay.
    o.OffsetObject(2.5, -1);
    EXPECT_EQ(o.FX1, original.FX1 + 2.5);
    EXPECT_EQ(o.FY2, original.FY2 - 1);
    EXPECT_EQ(o.FXC, original.FXC + 2.5);
    EXPECT_EQ(o.FYC, original.FYC - 1);
    EXPECT_EQ(o.FRad, original.FRad);
    EXPECT_EQ(o.FStartAngle, original.FStartAngle);
}

namespace {

// Gives the ten lengths one common value and the two angles and the width factor values of their
// own. A length that is missed, or a field that is changed by mistake, then stands out after
// scaling or rounding.
TOutlineObject withLengths(double v) {
    TOutlineObject o(etRoundedRectangle, v, v, v, v, v, v, v, 12.5, 7.25, false);
    o.fWidthOrHeight = v;
    o.FHoleSize = v;
    o.fTextHeight = v;
    o.fTextWidthFactor = 1.5;
    return o;
}

// This list defines what the scaling tests count as a length. It has to match the fields set by
// the builder above, otherwise a field would be compared without having been given the input.
std::vector<double> lengthsOf(const TOutlineObject& o) {
    return {o.FX1, o.FY1, o.FX2, o.FY2, o.FXC, o.FYC, o.FRad, o.fWidthOrHeight, o.FHoleSize, o.fTextHeight};
}

}  // namespace

TEST(OutlineObjectTransforms, ScalingPrecisionAndRoundingTouchTheTenLengthsOnly) {
    struct Case {
        const char* name;
        void (*apply)(TOutlineObject&);
        double input, expected;
    };
    // Rounding sends halves to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2. The
    // precision text sets the number of decimals, so 1.234567 with four of them becomes 1.2346. A
    // small negative may round to -0.0, which EXPECT_DOUBLE_EQ treats as equal to 0. Lambdas
    // without captures convert to the plain function pointer the table holds.
    const Case cases[] = {
        {"scale", [](TOutlineObject& o) { o.ScaleObject(2.5); }, 1.5, 3.75},
        {"scale extended", [](TOutlineObject& o) { o.ScaleObjectExtended(-2); }, 1.5, -3},
        {"precision", [](TOutlineObject& o) { o.ApplyPrecisionToObject("0.0000"); }, 1.234567, 1.2346},
        {"precision negative", [](TOutlineObject& o) { o.ApplyPrecisionToObject("0.00"); }, -0.004999, -0.0},
        {"round half down to even", [](TOutlineObject& o) { o.ApplyRoundingToObject(); }, 2.5, 2},
        {"round half up to even", [](TOutlineObject& o) { o.ApplyRoundingToObject(); }, 3.5, 4},
        {"round negative half", [](TOutlineObject& o) { o.ApplyRoundingToObject(); }, -2.5, -2},
        {"round", [](TOutlineObject& o) { o.ApplyRoundingToObject(); }, 1234567.51, 1234568},
    };
    for (const Case& c : cases) {
        TOutlineObject o = withLengths(c.input);
        c.apply(o);
        for (const double v : lengthsOf(o)) {
            EXPECT_DOUBLE_EQ(v, c.expected) << c.name;
        }
        // Neither angle nor the factor is a whole number, so rounding them by mistake would show:
        // 12.5 would turn into 12.
        EXPECT_EQ(o.FStartAngle, 12.5) << c.name;
        EXPECT_EQ(o.FEndAngle, 7.25) << c.name;
        EXPECT_EQ(o.fTextWidthFactor, 1.5) << c.name;
    }
}

TEST(OutlineObjectTransforms, PrecisionDoesNotDependOnTheUsersDecimalSeparator) {
    rtl::ScopedFormatSettings keep;
    // Under these settings a number turned into text would read 0,1235. The result must still be
    // 0.1235, so the point in the precision text means the decimal point whatever the user has
    // set.
    rtl::FormatSettings().DecimalSeparator = ',';
    rtl::FormatSettings().ThousandSeparator = '.';
    TOutlineObject o = withLengths(0.123456);
    o.ApplyPrecisionToObject("0.0000");
    EXPECT_DOUBLE_EQ(o.FRad, 0.1235);
}

TEST(OutlineObjectTransforms, ScalingThatOverflowsSaysSoAndKeepsTheRest) {
    auto responder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(responder);
    TOutlineObject o = withLengths(2);
    o.FXC = 1e300;
    // 1e300 times 1e10 is beyond the largest double, about 1.8e308. Both end points come before
    // the centre, so they already hold 2e10 when the centre fails. A failed call thus leaves the
    // element partly scaled, and the caller learns of it only through the message.
    o.ScaleObject(1e10);
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Type, mtError);
    EXPECT_EQ(responder->Requests()[0].Text, "Floating point overflow");
    EXPECT_EQ(o.FX1, 2e10);  // scaled before the failure
    EXPECT_EQ(o.FY2, 2e10);
    EXPECT_EQ(o.FXC, 1e300);  // the failing value and those after it stay
    EXPECT_EQ(o.FRad, 2);

    TOutlineObject quiet = withLengths(2);
    quiet.FXC = 1e300;
    // The extended variant shows no message, so the count stays at 1, and it carries on past the
    // overflowing value to scale the radius.
    quiet.ScaleObjectExtended(1e10);
    EXPECT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(quiet.FRad, 2e10);
}

TEST(OutlineObjectDirection, ReversingTwiceReturnsTheElement) {
    for (const TOutlineObject& original : sampleElements()) {
        TOutlineObject r = original;
        // The direction flag flips for every sample here, lines and circles included, not just for
        // arcs.
        r.ReversePoints();
        EXPECT_NE(r.FIsCw, original.FIsCw);
        r.ReversePoints();
        expectSameGeometry(r, original, 0);
        if (original.FElement == etArc) {
            expectSameAngle(r.FStartAngle, original.FStartAngle);
            expectSameAngle(r.FEndAngle, original.FEndAngle);
        }

        TOutlineObject s = original;
        // Two swaps also restore the direction flag, which the geometry comparison checks exactly.
        // Angles are not compared, since a swap rewrites them from the points and the old values
        // of a line would be lost.
        s.SwapPoints();
        s.SwapPoints();
        expectSameGeometry(s, original, 0);
    }
}

TEST(OutlineObjectDirection, AReversedArcCoversTheSamePoints) {
    for (const TOutlineObject& original : sampleArcs()) {
        TOutlineObject r = original;
        // Swapping the ends and flipping the direction cancel out, so the curve stays the same
        // while its start and end trade places. Doing only one of the two would give the
        // complementary arc.
        r.ReversePoints();
        EXPECT_EQ(r.FX1, original.FX2);
        EXPECT_EQ(r.FY1, original.FY2);
        expectSameAngle(r.FStartAngle, original.FEndAngle);
        expectSameAngle(r.FEndAngle, original.FStartAngle);
        for (const double t : probeDirections()) {
            EXPECT_EQ(covers(r, t), covers(original, t)) << t;
        }

        TOutlineObject ccw = original;
        EXPECT_TRUE(ccw.SetArcObjectToCcw());
        EXPECT_FALSE(ccw.FIsCw);
        for (const double t : probeDirections()) {
            EXPECT_EQ(covers(ccw, t), covers(original, t)) << t;
        }
        // An arc that is already anticlockwise must come through without any change to its
        // coordinates.
        if (!original.FIsCw) {
            expectSameGeometry(ccw, original, 0);
        }
    }
}

TEST(OutlineObjectDirection, SwappingALineRewritesItsAngleFields) {
    // The angles 5 and 6 fit neither point, so it is visible that the swap replaces them even on a
    // line.
    TOutlineObject line(etLine, 0, 0, 10, 10, 0, 0, 0, 5, 6, false);
    line.SwapPoints();
    EXPECT_EQ(line.FX1, 10);
    EXPECT_TRUE(line.FIsCw);
    EXPECT_EQ(line.FStartAngle, 45);  // first point (10, 10) about the centre (0, 0)
    EXPECT_EQ(line.FEndAngle, 0);     // on the centre at the origin
}

TEST(OutlineObjectArcs, SetArcDirectionPicksTheShortWay) {
    struct Case {
        double x1, y1, x2, y2;
        bool cw;
    };
    // From (10, 0) to (0, -10) is 270 degrees anticlockwise and 90 clockwise, so clockwise wins.
    // Exact half turns, and ends that coincide, are settled as anticlockwise.
    for (const Case& c : {Case{10, 0, 0, 10, false}, Case{10, 0, 0, -10, true}, Case{10, 0, -10, 0, false},
                          Case{0, 10, 0, -10, false}, Case{-7, 7, 7, 7, true}, Case{10, 0, 10, 0, false}}) {
        // The flag given beforehand must have no influence on the choice, so each case runs with
        // both. The shift by (50, 60) shows that the points are taken relative to the centre.
        for (const bool given : {false, true}) {
            TOutlineObject a(etArc, c.x1 + 50, c.y1 + 60, c.x2 + 50, c.y2 + 60, 50, 60, 0, 0, 0, given);
            a.SetArcDirection();
            EXPECT_EQ(a.FIsCw, c.cw) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
            EXPECT_EQ(a.ArcIsClockwiseTestUsingRotation(), c.cw);
            EXPECT_EQ(a.ArcDirectionSign(), c.cw ? -1 : 1);
        }
    }
    // These points would make an arc clockwise, so an unchanged flag proves that lines are
    // skipped.
    TOutlineObject line(etLine, 10, 0, 0, -10, 0, 0, 0, 0, 0, false);
    line.SetArcDirection();
    EXPECT_FALSE(line.FIsCw);
}

TEST(OutlineObjectArcs, AnglesAndEndPointsAreConsistentBothWays) {
    for (const TOutlineObject& original : sampleArcs()) {
        TOutlineObject a = original;
        // Order matters: the angles come from the points first, and the points are then rebuilt
        // from those angles and the radius. The reverse order would test only whether the angles
        // survive.
        a.CalculateArcAnglesUsingEndPoints();
        a.CalculateArcEndPointsUsingAngles();
        expectSameGeometry(a, original, 1e-9);
    }
    TOutlineObject host(etArc, 100000, 60, 0, 100000, 0, 0, 0, 0, 0, false);
    host.CalculateAltiumArcAnglesUsingEndPoints();
    EXPECT_EQ(host.FStartAngle, 0);  // 60 off the axis is within the host tolerance
    EXPECT_EQ(host.FEndAngle, 90);

    // Treated as an arc, the radius 5 and angle 30 would move the first x to about 4.33.
    TOutlineObject notArc(etLine, 1, 2, 3, 4, 0, 0, 5, 30, 60, false);
    notArc.CalculateArcEndPointsUsingAngles();
    EXPECT_EQ(notArc.FX1, 1);
}

TEST(OutlineObjectArcs, CentreOfHalfTurnArcsAndOfCircles) {
    struct Case {
        double start, end;
        bool moved;
    };
    // The distance between start and end decides, taken modulo a turn, so 270 to 90 counts as a
    // half turn. 180.05 is close enough and 179.8 is not. A half turn moves the centre to the
    // midpoint of (0, 0) and (4, 2), which is (2, 1); y is 1 already, so only x tells the cases
    // apart.
    for (const Case& c : {Case{0, 179.8, false}, Case{0, 180.05, true}, Case{270, 90, true}, Case{10, 190, true}}) {
        TOutlineObject a(etArc, 0, 0, 4, 2, 1, 1, 0, 0, 0, false);
        a.FStartAngle = c.start;
        a.FEndAngle = c.end;
        a.CalcaluateArcCenterPointFromEndPointsFor180Arcs();
        EXPECT_EQ(a.FXC, c.moved ? 2 : 1) << c.start << " " << c.end;
        EXPECT_EQ(a.FYC, 1);
    }

    TOutlineObject circle(etCircularPad, 0, 0, 0, 0, 3, -4, 1.5, 0, 0, false);
    circle.CalculateCircleData();
    EXPECT_EQ(std::make_tuple(circle.FX1, circle.FY1, circle.FX2, circle.FY2),
              std::make_tuple(1.5, -5.5, 4.5, -2.5));
    // The centre is cleared so that it can come only from the box: (1.5 + 4.5) / 2 = 3 and (-5.5 -
    // 2.5) / 2 = -4.
    circle.FXC = circle.FYC = 0;
    circle.CalculateCircleCentreFromBoundingRect();
    EXPECT_EQ(std::make_tuple(circle.FXC, circle.FYC), std::make_tuple(3.0, -4.0));
}

TEST(OutlineObjectArcs, AngleNormalisation) {
    struct Case {
        double start, end, positiveStart, positiveEnd, snappedStart, snappedEnd;
    };
    // MakeAnglesPositive adds a turn to negative angles and leaves 360.009 alone.
    // CorrectAltiumArcAngles also snaps values within about a hundredth of 0 or 360, so -0.005
    // becomes 0 instead of 359.995, and it turns an end of 0 into 360 when the start is not
    // negative.
    const Case cases[] = {
        {-90, 0, 270, 0, -90, 0},            // a full turn only from a start of 0 or more
        {0, 0, 0, 0, 0, 360},                // a full turn
        {0.004, 359.995, 0.004, 359.995, 0, 360},
        {10, -30, 10, 330, 10, 330},
        {-0.005, 90, 359.995, 90, 0, 90},
        {45, 360.009, 45, 360.009, 45, 360},
    };
    for (const Case& c : cases) {
        TOutlineObject p = arcByAngles(0, 0, 1, c.start, c.end, false);
        p.MakeAnglesPositive();
        EXPECT_DOUBLE_EQ(p.FStartAngle, c.positiveStart) << c.start << " " << c.end;
        EXPECT_DOUBLE_EQ(p.FEndAngle, c.positiveEnd) << c.start << " " << c.end;

        // A fresh arc is needed because both methods rewrite the angles in place.
        TOutlineObject s = arcByAngles(0, 0, 1, c.start, c.end, false);
        s.CorrectAltiumArcAngles();
        EXPECT_DOUBLE_EQ(s.FStartAngle, c.snappedStart) << c.start << " " << c.end;
        EXPECT_DOUBLE_EQ(s.FEndAngle, c.snappedEnd) << c.start << " " << c.end;
    }
    TOutlineObject text(etText, 0, 0, 0, 0, 0, 0, 0, -90, 0, false);
    text.MakeAnglesPositive();
    EXPECT_EQ(text.FStartAngle, -90);  // arcs only
}

TEST(OutlineObjectArcs, SetArcObjectToCcwReportsWhetherTheAnglesLineUp) {
    TOutlineObject line(etLine, 0, 0, 1, 1, 0, 0, 0, 0, 0, true);
    // True means there is no mismatch to report, not that something was changed.
    EXPECT_TRUE(line.SetArcObjectToCcw());
    EXPECT_TRUE(line.FIsCw);  // not an arc: untouched

    // Clockwise from 90 to 0: anticlockwise it runs from 0 to 90.
    TOutlineObject cw(etArc, 0, 10, 10, 0, 0, 0, 10, 90, 0, true);
    EXPECT_TRUE(cw.SetArcObjectToCcw());
    EXPECT_EQ(cw.FStartAngle, 0);
    EXPECT_EQ(cw.FEndAngle, 90);

    // Stale angles (the end angle does not belong to the second point) are reported.
    TOutlineObject stale(etArc, 0, 10, 10, 0, 0, 0, 10, 90, 45, true);
    // The second point lies at 0 degrees while the stored end angle says 45, so the new start
    // angle disagrees with the old end angle. False is a report and not a refusal: the arc has
    // been reversed all the same.
    EXPECT_FALSE(stale.SetArcObjectToCcw());
    EXPECT_FALSE(stale.FIsCw);

    // A negative end angle is compared in its positive form.
    TOutlineObject negative(etArc, 0, 10, 0, -10, 0, 0, 10, 90, -90, true);
    EXPECT_TRUE(negative.SetArcObjectToCcw());
    EXPECT_EQ(negative.FStartAngle, 270);
}
