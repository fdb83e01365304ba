// Elements turned into closed outlines of lines, and the stroking of arcs and circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OutlineObjectShapesTestSupport.h"
#include "geometry/OutlineList.h"
#include "geometry/OutlineObject.h"
#include "rtl/Exception.h"

namespace {

using shape_test::AllLines;
using shape_test::Area;
using shape_test::IsChain;
using std::numbers::pi;

// Turns elements into chains of lines and checks the result by its geometry: closed or open chain,
// enclosed area, distance of the corners from the ideal curve, and number of lines.
// ElementToPolygon outlines an element with its width and adds a list to the caller's collection,
// while ArcObjectToListInObjectList replaces the curve of an arc or circle by chords and returns
// the index of the new list. Both can change the element they are called on, so the tests work on
// copies and some compare with the state before. The success flag and the number of added lists
// are checked separately, because they do not always go together.
constexpr double kDeg = pi / 180;

// The meaning of rad and width depends on the kind. For a circle they are the radius and the
// stroke width; for an oval or a rectangular pad they are the full sizes along y and x, before the
// rotation in degrees.
TOutlineObject element(TElementType kind, double xc, double yc, double rad, double width, double rotation)
{
    TOutlineObject e(kind, 0, 0, 0, 0, xc, yc, rad, rotation, 0, false);
    e.fWidthOrHeight = width;
    return e;
}

TOutlineObject line(double x1, double y1, double x2, double y2, double width)
{
    TOutlineObject e(etLine, x1, y1, x2, y2, 0, 0, 0, 0, 0, false);
    e.fWidthOrHeight = width;
    return e;
}

// An anticlockwise arc from angle a1 to a2 (or, with cw, the same curve drawn from a2 back to a1).
TOutlineObject arc(double xc, double yc, double r, double a1, double a2, double width, bool cw = false)
{
    // For a clockwise arc the two ends trade places, so both variants trace one curve: from 30 to
    // 150 the clockwise one starts at 150. Radius and angles are passed as zero, which leaves the
    // points, centre and direction to define the arc.
    const double from = cw ? a2 : a1;
    const double to = cw ? a1 : a2;
    TOutlineObject e(etArc, xc + r * std::cos(from * kDeg), yc + r * std::sin(from * kDeg), xc + r * std::cos(to * kDeg),
                     yc + r * std::sin(to * kDeg), xc, yc, 0, 0, 0, cw);
    e.fWidthOrHeight = width;
    return e;
}

TOutlineObject cornered(TElementType kind, double xc, double yc, double sx, double sy, double corner, double expansion,
                        double rotation)
{
    // Mind the order: the y size goes into the radius and the x size into the width. These two
    // kinds also reuse other fields, the text height for the corner size and the end angle for the
    // expansion on each side.
    TOutlineObject e = element(kind, xc, yc, sy, sx, rotation);
    e.fTextHeight = corner;
    e.FEndAngle = expansion;
    return e;
}

// Where the outline must reach, in the shape's own unturned frame.
struct Extent {
    // The rotation is in degrees, and the half sizes run along the shape's own axes from its
    // centre.
    double xc, yc, rotation, halfX, halfY;
};

// The last three fields choose the checks. A case without an area or an extent skips that
// comparison, and a slant angle selects a different construction method.
struct ClosedCase {
    std::string name;
    TOutlineObject e;
    double area;  // expected enclosed area; 0 to skip
    std::optional<Extent> extent;
    std::optional<double> slantAngle;  // the slanted-end line instead of ElementToPolygon
};

std::vector<ClosedCase> closed_cases(double s, double rot)
{
    const double cx = 3 * s;
    const double cy = -2 * s;
    const double c = std::cos(rot * kDeg);
    const double sn = std::sin(rot * kDeg);
    const double len = 4 * s;
    const double w = s;
    // The rectangle is given by its corners with a centre of zero, yet its extent is measured
    // about (cx, cy), so the turn has to be about the middle of the corners and not about the
    // origin.
    TOutlineObject rect(etRectangle, cx - 2 * s, cy - s, cx + 2 * s, cy + s, 0, 0, 0, rot, 0, false);
    // The width 3s is more than twice the radius s, so the arc fills up to its centre and reaches
    // s + 1.5s = 2.5s. Each 30 degree triangle has half the radius squared times sin 30, a quarter
    // of the square, so four of them make exactly one square.
    const double sector = 2.5 * s;
    // The round ends of a line or ring together add one full circle of diameter w. An oval of 5s
    // by 2s is a 3s by 2s rectangle plus a circle of radius s. Expansion by s/2 on each side makes
    // the cornered shapes 7s by 5s, or 35s², and enlarges the corner from s to 1.5s. With r² =
    // 2.25s², rounding removes (4 - pi) r² in total, and chamfering removes four triangles of
    // r²/2.
    return {
        {"line", line(cx - c * len / 2, cy - sn * len / 2, cx + c * len / 2, cy + sn * len / 2, w),
         len * w + pi * w * w / 4, Extent{cx, cy, rot, len / 2 + w / 2, w / 2}, std::nullopt},
        {"ring", arc(cx, cy, 3 * s, rot, rot + 120, s), 2 * pi / 3 * 3 * s * s + pi * s * s / 4, std::nullopt,
         std::nullopt},
        {"clockwise ring", arc(cx, cy, 3 * s, rot, rot + 120, s, true), 2 * pi / 3 * 3 * s * s + pi * s * s / 4,
         std::nullopt, std::nullopt},
        // Four chords of 30 degrees.
        {"sector", arc(cx, cy, s, rot, rot + 120, 3 * s), sector * sector, std::nullopt, std::nullopt},
        {"clockwise sector", arc(cx, cy, s, rot, rot + 120, 3 * s, true), sector * sector, std::nullopt,
         std::nullopt},
        {"circle", element(etCircle, cx, cy, 2 * s, s / 2, 0), pi * 2.25 * 2.25 * s * s,
         Extent{cx, cy, 0, 2.25 * s, 2.25 * s}, std::nullopt},
        {"circular pad", element(etCircularPad, cx, cy, 2 * s, 0, rot), 4 * pi * s * s,
         Extent{cx, cy, rot, 2 * s, 2 * s}, std::nullopt},
        {"rectangle", rect, 8 * s * s, Extent{cx, cy, rot, 2 * s, s}, std::nullopt},
        {"rectangular pad", element(etRectangularPad, cx, cy, 2 * s, 4 * s, rot), 8 * s * s,
         Extent{cx, cy, rot, 2 * s, s}, std::nullopt},
        {"oval", element(etOval, cx, cy, 2 * s, 5 * s, rot), 6 * s * s + pi * s * s, Extent{cx, cy, rot, 2.5 * s, s},
         std::nullopt},
        {"rounded rectangle", cornered(etRoundedRectangle, cx, cy, 6 * s, 4 * s, s, s / 2, rot),
         35 * s * s - (4 - pi) * 2.25 * s * s, Extent{cx, cy, rot, 3.5 * s, 2.5 * s}, std::nullopt},
        {"chamfered rectangle", cornered(etChampheredRectangle, cx, cy, 6 * s, 4 * s, s, s / 2, rot),
         35 * s * s - 2 * 2.25 * s * s, Extent{cx, cy, rot, 3.5 * s, 2.5 * s}, std::nullopt},
        {"slanted line", line(cx, cy, cx + c * len, cy + sn * len, w), 0, std::nullopt, 60.0},
    };
}

void expect_within_extent(const TBoardOutlineObjectList& shape, const Extent& x, double tol)
{
    double reachX = 0;
    double reachY = 0;
    for (const TDoublePoint& p : shape_test::Vertices(shape)) {
        double u = 0;
        double v = 0;
        // The negative angle undoes the shape's rotation, and false leaves the result relative to
        // the centre, so both coordinates can be compared with the half sizes directly.
        TOutlineObject::RotatePoint(p.X, p.Y, x.xc, x.yc, -x.rotation * kDeg, false, u, v);
        EXPECT_LE(std::fabs(u), x.halfX + tol);
        EXPECT_LE(std::fabs(v), x.halfY + tol);
        reachX = std::max(reachX, std::fabs(u));
        reachY = std::max(reachY, std::fabs(v));
    }
    // Staying inside the extent is not enough, since a shape that is too small would pass as well.
    // The farthest corner must also reach each half size.
    EXPECT_NEAR(reachX, x.halfX, tol);
    EXPECT_NEAR(reachY, x.halfY, tol);
}

TEST(ElementToPolygonTest, EveryConstructionIsOneClosedOutlineOfLinesOverSizesAndRotations)
{
    struct Scale {
        double size, tol;
    };
    // The large size comes with a tolerance of 1 percent of it, so the constructions must close at
    // both magnitudes. 217 degrees adds a turn that no quarter-turn symmetry can hide.
    for (const Scale scale : {Scale{1, 1e-4}, Scale{100000, 1000}}) {
        for (const double rot : {0.0, 30.0, 90.0, 217.0}) {
            for (ClosedCase& k : closed_cases(scale.size, rot)) {
                SCOPED_TRACE(k.name + " size " + std::to_string(scale.size) + " turned " + std::to_string(rot));
                TOutlineLists lists;
                const bool ok = k.slantAngle ? k.e.LineWithSlantedEndToPolygon(scale.tol, *k.slantAngle, lists)
                                             : k.e.ElementToPolygon(scale.tol, lists);
                ASSERT_TRUE(ok);
                // This has to stop the test, because the next line reads the first list.
                ASSERT_EQ(lists.Count(), 1);
                const TBoardOutlineObjectList& shape = *lists.GetRecord(0);
                EXPECT_TRUE(AllLines(shape));
                EXPECT_TRUE(IsChain(shape, scale.tol));
                if (k.area > 0) {
                    // Chords cut inside the curve they replace: steps of 15 degrees lose about 1.1
                    // percent of a circle. The 3 percent allowance covers that but not a missing
                    // end or corner.
                    EXPECT_NEAR(Area(shape), k.area, 0.03 * k.area);
                }
                if (k.extent) {
                    expect_within_extent(shape, *k.extent, scale.tol);
                }
            }
        }
    }
}

TEST(ElementToPolygonTest, ShapeListsCarryTheConstructionNameAndTheElementsNetAndLayer)
{
    struct Case {
        TOutlineObject e;
        std::string name;
        bool netAndLayer;
    };
    // Names are compared exactly as the constructions write them, spelling included, so code that
    // looks a list up must use the same text. The arc with width 4 and radius 1 becomes a sector
    // and carries a name, net and layer; the one with width 2 and radius 10 becomes a ring and
    // carries none. The two cornered kinds set a name only.
    const std::vector<Case> cases = {
        {line(0, 0, 10, 0, 2), "Line", true},
        {arc(0, 0, 1, 0, 90, 4), "Arc", true},
        {arc(0, 0, 10, 0, 90, 2), "", false},
        {element(etCircle, 0, 0, 5, 0, 0), "Circle", true},
        {element(etCircularPad, 0, 0, 5, 0, 0), "Circlular_Pad", true},
        {TOutlineObject(etRectangle, 0, 0, 4, 2, 0, 0, 0, 0, 0, false), "Fill", true},
        {element(etRectangularPad, 0, 0, 2, 4, 0), "Rectangular_Pad", true},
        {element(etOval, 0, 0, 2, 5, 0), "Oval_Pad", true},
        {cornered(etRoundedRectangle, 0, 0, 6, 4, 1, 0, 0), "RoundedRectangle", false},
        {cornered(etChampheredRectangle, 0, 0, 6, 4, 1, 0, 0), "ChampheredRectangle", false},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.e.fNetName = "GND";
        c.e.fLayerName = "Top Layer";
        TOutlineLists lists;
        ASSERT_TRUE(c.e.ElementToPolygon(1e-4, lists));
        ASSERT_EQ(lists.Count(), 1);
        const TBoardOutlineObjectList& shape = *lists.GetRecord(0);
        EXPECT_EQ(shape.fListName, c.name);
        EXPECT_EQ(shape.fListNetName, c.netAndLayer ? "GND" : "");
        EXPECT_EQ(shape.fLayerName, c.netAndLayer ? "Top Layer" : "");
        EXPECT_TRUE(shape.OwnsObjects());
    }
}

TEST(ElementToPolygonTest, KindsWithoutAnOutlineAddNothing)
{
    struct Case {
        TOutlineObject e;
        bool result;
    };
    // Text succeeds although it adds no list, so a true result does not promise an outline and the
    // caller must look at the count. An arc of zero width is refused without leaving a list
    // behind.
    const std::vector<Case> cases = {
        {element(etText, 0, 0, 0, 0, 0), true},         {element(etSquare, 0, 0, 2, 0, 0), false},
        {element(etSlot, 0, 0, 2, 0, 0), false},        {element(etOctagonalPad, 0, 0, 2, 2, 0), false},
        {element(etHole, 0, 0, 2, 0, 0), false},        {element(etCylinder, 0, 0, 2, 0, 0), false},
        {element(etSphere, 0, 0, 2, 0, 0), false},      {arc(0, 0, 5, 0, 90, 0), false},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.e.GetElementName());
        TOutlineLists lists;
        EXPECT_EQ(c.e.ElementToPolygon(1e-4, lists), c.result);
        EXPECT_EQ(lists.Count(), 0);
    }
}

TEST(ElementToPolygonTest, ZeroWidthLineAddsAnEmptyListThatSaysWhy)
{
    TOutlineObject e = line(0, 0, 10, 0, 0);
    TOutlineLists lists;
    // Unlike the refusals above, this failure does add a list. It holds no lines and only carries
    // the reason, so a growing count is no proof of success either.
    EXPECT_FALSE(e.ElementToPolygon(1e-4, lists));
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.GetRecord(0)->Count(), 0);
    EXPECT_EQ(lists.GetRecord(0)->fListComment, "Zero width line cannot be expanded");
}

TEST(ElementToPolygonTest, WideLineHasItsEdgesAtHalfTheWidthAndRoundEndsInFifteenDegreeSteps)
{
    // Horizontal, leftward and exactly vertical (the steepest gradient the element reports).
    struct Case {
        TOutlineObject e;
        double x1, y1, x2, y2;
    };
    const std::vector<Case> cases = {
        {line(0, 0, 100, 0, 10), 0, 0, 100, 0},
        {line(100, 0, 0, 0, 10), 100, 0, 0, 0},
        {line(7, -20, 7, 80, 10), 7, -20, 7, 80},
    };
    for (Case c : cases) {
        TOutlineLists lists;
        ASSERT_TRUE(c.e.ElementToPolygon(1e-3, lists));
        ASSERT_EQ(lists.Count(), 1);
        // Half a turn in steps of 15 degrees takes 12 chords, so the total is 2 + 2 * 12 = 26.
        const TBoardOutlineObjectList& shape = *lists.GetRecord(0);
        // Two edges and two half circles of twelve chords.
        EXPECT_EQ(shape.Count(), 26);
        for (const TDoublePoint& p : shape_test::Vertices(shape)) {
            // Every corner lies at half the width from the line: on an edge or on an end's half circle.
            const double dx = c.x2 - c.x1;
            const double dy = c.y2 - c.y1;
            // This is the position of the nearest point on the line, as a fraction of its length.
            // Clamping to 0..1 makes corners beyond an end measure from that end point, so a
            // single distance of 5 fits the edges and the round ends alike.
            const double t = std::clamp(((p.X - c.x1) * dx + (p.Y - c.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            EXPECT_NEAR(DistanceXY(p.X, p.Y, c.x1 + t * dx, c.y1 + t * dy), 5, 1e-3);
        }
        // The body is 100 by 10. The two ends form a regular polygon of 24 sides inside a circle
        // of radius 5, whose area is the circle's times sin(x) / x with x = 15 degrees in radians:
        // about 77.65 in place of 78.54.
        EXPECT_NEAR(Area(shape), 1000 + 25 * pi * (std::sin(15 * kDeg) / (15 * kDeg)), 1e-2);
        // The element itself is where it was.
        EXPECT_EQ(c.e.FX1, c.x1);
        EXPECT_EQ(c.e.FY2, c.y2);
    }
}

TEST(ElementToPolygonTest, ArcWiderThanTwiceItsRadiusBecomesASectorOfRadiusPlusHalfTheWidth)
{
    TOutlineObject e = arc(0, 0, 5, 0, 90, 20);
    TOutlineLists lists;
    ASSERT_TRUE(e.ElementToPolygon(1e-4, lists));
    ASSERT_EQ(lists.Count(), 1);
    const TBoardOutlineObjectList& shape = *lists.GetRecord(0);
    // With half the width at 10 and the radius at 5 there is no inner edge left, so the outline
    // passes through the centre instead, and exactly once. All other corners lie at 5 + 10 = 15
    // within the first quadrant, which rules out round ends.
    int atCentre = 0;
    for (const TDoublePoint& p : shape_test::Vertices(shape)) {
        const double r = DistanceXY(p.X, p.Y, 0, 0);
        if (r < 1e-4) {
            ++atCentre;
        } else {
            EXPECT_NEAR(r, 15, 1e-6);
            EXPECT_GE(p.X, -1e-6);
            EXPECT_GE(p.Y, -1e-6);
        }
    }
    EXPECT_EQ(atCentre, 1);
    // Two radii and three chords of 30 degrees.
    EXPECT_EQ(shape.Count(), 5);
}

TEST(ElementToPolygonTest, RingSegmentFollowsTheArcsCurveWhicheverWayItIsDrawn)
{
    for (const bool cw : {false, true}) {
        TOutlineObject e = arc(10, 10, 20, 30, 150, 4, cw);
        TOutlineLists lists;
        ASSERT_TRUE(e.ElementToPolygon(1e-4, lists));
        ASSERT_EQ(lists.Count(), 1);
        for (const TDoublePoint& p : shape_test::Vertices(*lists.GetRecord(0))) {
            const double r = DistanceXY(p.X, p.Y, 10, 10);
            const double a = shape_test::PointAngleDegrees(p.X, p.Y, 10, 10);
            // The edges lie at radius 18 and 22. A corner right at 30 or 150 degrees belongs to an
            // edge and a cap at once and satisfies both branches, so rounding of its angle does no
            // harm.
            if (a >= 30 && a <= 150) {
                // On the outer or inner edge.
                EXPECT_NEAR(std::fabs(r - 20), 2, 1e-6) << "angle " << a;
            } else {
                // On a cap, about one of the arc's ends.
                const double toStart = DistanceXY(p.X, p.Y, 10 + 20 * std::cos(30 * kDeg), 10 + 20 * std::sin(30 * kDeg));
                const double toEnd = DistanceXY(p.X, p.Y, 10 + 20 * std::cos(150 * kDeg), 10 + 20 * std::sin(150 * kDeg));
                EXPECT_NEAR(std::min(toStart, toEnd), 2, 1e-6) << "angle " << a;
            }
        }
    }
}

TEST(ElementToPolygonTest, TemporaryTurnsAreUndoneOnTheElement)
{
    // Apart from the flat arc, each element is turned away from the axes, so a rotation that is
    // not undone would show in its points. The cornered element also has an expansion that must
    // not stick.
    const std::vector<TOutlineObject> elements = {
        line(1, 2, 31, 17, 3),
        element(etOval, 5, 6, 2, 8, 40),
        cornered(etRoundedRectangle, 5, 6, 8, 4, 1, 0.5, 75),
        element(etRectangularPad, 5, 6, 2, 4, 15),
        arc(3, 4, 10, 20, 200, 2),
    };
    for (const TOutlineObject& original : elements) {
        SCOPED_TRACE(original.GetElementName());
        TOutlineObject e = original;
        TOutlineLists lists;
        ASSERT_TRUE(e.ElementToPolygon(1e-4, lists));
        const std::vector<std::pair<double, double>> afterAndBefore = {
            {e.FX1, original.FX1}, {e.FY1, original.FY1}, {e.FX2, original.FX2},
            {e.FY2, original.FY2}, {e.FXC, original.FXC}, {e.FYC, original.FYC}};
        for (const auto& [after, before] : afterAndBefore) {
            // EXPECT_DOUBLE_EQ allows four units in the last place, so even a small drift that
            // would add up over repeated calls fails.
            EXPECT_DOUBLE_EQ(after, before);
        }
        EXPECT_EQ(e.FElement, original.FElement);
        EXPECT_EQ(e.FStartAngle, original.FStartAngle);
    }
}

TEST(ElementToPolygonTest, RotatedOvalsInOneListKeepTheirOwnRotation)
{
    TBoardOutlineObjectList pads;
    for (const double rot : {0.0, 45.0, 90.0}) {
        // The ovals are 10 long and stand at x = 0, 4500 and 9000, so a result can be matched to
        // its element by position as well as by index.
        TOutlineObject oval = element(etOval, 100 * rot, 0, 2, 10, rot);
        pads.AddFromRecord(oval);
    }
    TOutlineLists lists;
    ASSERT_TRUE(pads.ElementsToPolygons(1e-4, lists));
    ASSERT_EQ(lists.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        // Read back after the conversion: a rotation that leaked from one oval to another would
        // change both the expected place and the expected direction.
        const double rot = pads.GetRecord(i)->FStartAngle;
        SCOPED_TRACE(rot);
        expect_within_extent(*lists.GetRecord(i), Extent{100 * rot, 0, rot, 5, 1}, 1e-6);
    }
}

TEST(ElementToPolygonTest, ElementsToPolygonsStopsAtTheFirstElementWithoutAnOutline)
{
    TBoardOutlineObjectList list;
    list.AddFromRecord(line(0, 0, 10, 0, 1));
    list.AddHole(0, 0, 1, false, htIdfPin);
    list.AddCircle(5, 5, 1);
    TOutlineLists lists;
    // The line is converted, the hole has no outline and ends the run, and the circle is not
    // reached. The line's outline stays in the collection, so a caller has to discard it when the
    // result is false. A list without elements counts as success.
    EXPECT_FALSE(list.ElementsToPolygons(1e-4, lists));
    EXPECT_EQ(lists.Count(), 1);

    TBoardOutlineObjectList empty;
    EXPECT_TRUE(empty.ElementsToPolygons(1e-4, lists));
}

TEST(ElementToPolygonTest, SlantedEndCutsTheSecondEndAtTheGivenAngle)
{
    // A right-angled cut turns the end into a point on the line's axis, half a width beyond it.
    TOutlineObject e = line(0, 0, 10, 0, 2);
    TOutlineLists lists;
    ASSERT_TRUE(e.LineWithSlantedEndToPolygon(1e-6, 90, lists));
    const TBoardOutlineObjectList& shape = *lists.GetRecord(0);
    ASSERT_EQ(shape.Count(), 4);
    // The tip is at 10 + 2 / 2 = 11. The order of the lines matters here, as the first one has to
    // end at the tip.
    EXPECT_NEAR(shape.GetRecord(0)->FX2, 11, 1e-9);
    EXPECT_NEAR(shape.GetRecord(0)->FY2, 0, 1e-9);
    EXPECT_NEAR(Area(shape), 16, 1e-9);
}

// --- Stroking ---

struct StrokeCase {
    std::string name;
    TOutlineObject e;
    // The sweep is the angle in degrees asked for each chord. The tolerance decides when a closing
    // chord is too short to stand alone.
    double sweep, tol;
    int lines;              // -1: nothing made
    double radius;          // of every chord end
    double lastChordSweep;  // degrees spanned by the last line
};

TEST(ArcStrokeTest, ChordCountsEndsAndClosingChord)
{
    // A remainder of up to about a degree goes into the last chord: 80.5 at 10 makes 8 chords, the
    // last spanning 10.5. At 5 degrees a remainder of 2 gets its own line, 19 in all, unless the
    // larger tolerance merges it into 18 with a last span of 7. Half the width is added to a
    // circle's radius, 10 + 1 = 11, but not to an arc's. The single chord of 10.5 degrees is about
    // 1.83 long, under the tolerance of 2, so no list is made.
    const std::vector<StrokeCase> cases = {
        {"circle at 10 degrees, on its outer edge", element(etCircle, 1, 2, 10, 2, 0), 10, 1e-4, 36, 11, 10},
        {"circle at 5 degrees", element(etCircle, 1, 2, 10, 0, 0), 5, 1e-4, 72, 10, 5},
        {"circular pad turned 30 starts at 30", element(etCircularPad, 1, 2, 10, 0, 30), 10, 1e-4, 36, 10, 10},
        {"quarter arc at 10", arc(1, 2, 10, 0, 90, 0), 10, 1e-4, 9, 10, 10},
        {"80.5 degrees at 10", arc(1, 2, 10, 20, 100.5, 0), 10, 1e-4, 8, 10, 10.5},
        {"quarter arc at 5", arc(1, 2, 10, 0, 90, 0), 5, 1e-4, 18, 10, 5},
        {"91 degrees at 5", arc(1, 2, 10, 0, 91, 0), 5, 1e-4, 18, 10, 6},
        {"92 degrees at 5", arc(1, 2, 10, 0, 92, 0), 5, 1e-4, 19, 10, 2},
        {"92 degrees at 5, short closing chord", arc(1, 2, 10, 0, 92, 0), 5, 0.2, 18, 10, 7},
        {"sweep within one degree of a chord", arc(1, 2, 10, 10, 20.5, 0), 10, 1e-4, 1, 10, 10.5},
        {"a single line shorter than the tolerance", arc(1, 2, 10, 10, 20.5, 0), 10, 2, -1, 0, 0},
        {"clockwise arc", arc(1, 2, 10, 200, 290, 0, true), 10, 1e-4, 9, 10, 10},
        {"an arc's width stays off its curve", arc(1, 2, 10, 0, 90, 4), 10, 1e-4, 9, 10, 10},
    };
    // Each case is copied because the call may reverse a clockwise arc in place, and the checks
    // below rely on seeing that change.
    for (StrokeCase c : cases) {
        SCOPED_TRACE(c.name);
        const TOutlineObject before = c.e;
        TOutlineLists lists;
        const int index = c.e.ArcObjectToListInObjectList(c.tol, c.sweep, lists);
        if (c.lines < 0) {
            EXPECT_EQ(index, -1);
            EXPECT_EQ(lists.Count(), 0);
            continue;
        }
        ASSERT_EQ(index, 0);
        const TBoardOutlineObjectList& chords = *lists.GetRecord(0);
        ASSERT_EQ(chords.Count(), c.lines);
        EXPECT_TRUE(AllLines(chords));
        const bool circle = c.e.IsCircleTest();
        // Only a circle has to return to its starting point; the chords of an arc stay open.
        EXPECT_TRUE(IsChain(chords, 1e-9, circle));
        for (const TOutlineObjectPtr& l : chords) {
            EXPECT_NEAR(DistanceXY(l->FX1, l->FY1, c.e.FXC, c.e.FYC), c.radius, 1e-9);
            EXPECT_NEAR(DistanceXY(l->FX2, l->FY2, c.e.FXC, c.e.FYC), c.radius, 1e-9);
        }
        const TOutlineObject& first = *chords.GetRecord(0);
        const TOutlineObject& last = *chords.GetRecord(chords.Count() - 1);
        // A circle has no end points to start from, so its start angle fixes the first chord. The
        // pad turned by 30 therefore begins at 30 degrees.
        if (circle) {
            EXPECT_NEAR(first.FX1, c.e.FXC + c.radius * std::cos(c.e.FStartAngle * kDeg), 1e-9);
            EXPECT_NEAR(first.FY1, c.e.FYC + c.radius * std::sin(c.e.FStartAngle * kDeg), 1e-9);
            EXPECT_EQ(c.e.FStartAngle, before.FStartAngle);
        } else {
            // Anticlockwise from the (possibly reversed) arc's first point to its second.
            EXPECT_EQ(c.e.FIsCw, false);
            EXPECT_EQ(c.e.FX1, before.FIsCw ? before.FX2 : before.FX1);
            // The outer ends must meet the arc's stored points to within rounding, closer than the
            // radius check above demands, so that the chords still join whatever was connected to
            // the arc.
            EXPECT_DOUBLE_EQ(first.FX1, c.e.FX1);
            EXPECT_DOUBLE_EQ(first.FY1, c.e.FY1);
            EXPECT_DOUBLE_EQ(last.FX2, c.e.FX2);
            EXPECT_DOUBLE_EQ(last.FY2, c.e.FY2);
        }
        // The last line carries all of the remainder, so its span shows how the leftover angle was
        // dealt with, which the number of lines alone does not.
        const double a1 = shape_test::PointAngleDegrees(last.FX1, last.FY1, c.e.FXC, c.e.FYC);
        const double a2 = shape_test::PointAngleDegrees(last.FX2, last.FY2, c.e.FXC, c.e.FYC);
        EXPECT_NEAR(shape_test::SweepBetween(a1, a2), c.lastChordSweep, 1e-6);
    }
}

TEST(ArcStrokeTest, CircleAtTenDegreesGivesThirtySixEqualChordsOnTheCircle)
{
    TOutlineObject circle = element(etCircle, -4, 9, 7, 0, 0);
    TOutlineLists lists;
    ASSERT_EQ(circle.ArcObjectToListInObjectList(1e-6, 10, lists), 0);
    const TBoardOutlineObjectList& chords = *lists.GetRecord(0);
    ASSERT_EQ(chords.Count(), 36);
    // A chord is twice the radius times the sine of half its angle: 14 * sin 5 degrees, about
    // 1.22.
    const double chord = 2 * 7 * std::sin(5 * kDeg);
    for (const TOutlineObjectPtr& l : chords) {
        EXPECT_NEAR(l->CalcLineLength(), chord, 1e-9);
    }
}

TEST(ArcStrokeTest, LinesCarryTheElementsLayerWidthAndNet)
{
    TOutlineObject e = arc(0, 0, 10, 0, 90, 3);
    e.fLayerName = "Mechanical 1";
    e.fNetName = "VCC";
    TOutlineLists lists;
    // A list is already present, so the new one must go to the end and the returned index must be
    // 1.
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    ASSERT_EQ(e.ArcObjectToListInObjectList(1e-4, 10, lists), 1);
    const TBoardOutlineObjectList& chords = *lists.GetRecord(1);
    EXPECT_EQ(chords.fListNetName, "VCC");
    for (const TOutlineObjectPtr& l : chords) {
        EXPECT_EQ(l->fLayerName, "Mechanical 1");
        EXPECT_EQ(l->fNetName, "VCC");
        EXPECT_EQ(l->fWidthOrHeight, 3);
    }
}

TEST(ArcStrokeTest, ASweepThatIsNotPositiveIsRefused)
{
    TOutlineObject circle = element(etCircle, 0, 0, 1, 0, 0);
    TOutlineLists lists;
    // NaN fails every comparison, so a test for sweep <= 0 would let it through; the guard has to
    // hold for it as well. The exception must come before a list is added, which the count of 0
    // confirms.
    for (const double sweep : {0.0, -5.0, std::nan("")}) {
        EXPECT_THROW(circle.ArcObjectToListInObjectList(1e-4, sweep, lists), rtl::EMathError);
    }
    EXPECT_EQ(lists.Count(), 0);
}

}  // namespace
