/*
 * Builds outlines with the list's construction calls and checks them against hand-written
 * polygons, known sizes, or the shape recognisers run on the same list. Two helpers carry most of
 * the checks: sameOutline compares two lists regardless of element order and drawing direction,
 * and everyEndShared tests that an outline closes. The round-trip tests feed what a recogniser
 * reports back into a builder, so builder and recogniser must agree on what length, width and
 * angle mean. The remaining tests cover vertex lists turned into lines, sketch texts, thermal
 * reliefs and slots, including input that must add nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListRecognitionTestSupport.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"

namespace {

using namespace recognition_test;

// The bound is inclusive, so a tolerance of 0 asks for exact equality; the pour test below relies
// on that.
bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }
bool samePoint(double x1, double y1, double x2, double y2, double tol) { return near(x1, x2, tol) && near(y1, y2, tol); }

// Lines match in either direction. For arcs the direction flag decides which ends must correspond,
// so an arc drawn backwards matches only if its flag differs too.
bool sameElement(const TOutlineObject& a, const TOutlineObject& b, double tol)
{
    if (a.FElement != b.FElement)
        return false;
    const bool forward = samePoint(a.FX1, a.FY1, b.FX1, b.FY1, tol) && samePoint(a.FX2, a.FY2, b.FX2, b.FY2, tol);
    if (a.FElement == etLine) {
        return forward || (samePoint(a.FX1, a.FY1, b.FX2, b.FY2, tol) && samePoint(a.FX2, a.FY2, b.FX1, b.FY1, tol));
    }
    // Arcs: the same curve, a clockwise arc from P1 to P2 being the anticlockwise one from P2 to P1.
    const bool sameWay = a.FIsCw == b.FIsCw;
    const bool reversed = samePoint(a.FX1, a.FY1, b.FX2, b.FY2, tol) && samePoint(a.FX2, a.FY2, b.FX1, b.FY1, tol);
    // The start and end angles are not compared. A wrong angle on an arc with correct ends, centre
    // and radius passes here, so tests that care about angles check them separately.
    return (sameWay ? forward : reversed) && samePoint(a.FXC, a.FYC, b.FXC, b.FYC, tol) && near(a.FRad, b.FRad, tol);
}

// The same elements, in any order and with lines in either direction.
::testing::AssertionResult sameOutline(const TBoardOutlineObjectList& a, const TBoardOutlineObjectList& b, double tol)
{
    // With equal counts, and each element of b usable once, a match for every element of a leaves
    // nothing over in b. Without the count check, extra elements in b would go unnoticed.
    if (a.Count() != b.Count())
        return ::testing::AssertionFailure() << a.Count() << " elements against " << b.Count();
    // Marks elements of b already taken, so that two identical elements in a cannot both match a
    // single one in b.
    std::vector<bool> used(b.Count(), false);
    for (int i = 0; i < a.Count(); ++i) {
        bool found = false;
        for (int j = 0; j < b.Count() && !found; ++j) {
            if (!used[j] && sameElement(*a.GetRecord(i), *b.GetRecord(j), tol)) {
                used[j] = true;
                found = true;
            }
        }
        if (!found)
            return ::testing::AssertionFailure() << "element " << i << " has no match";
    }
    return ::testing::AssertionSuccess();
}

// Every end point is shared by exactly two element ends: the outline closes.
::testing::AssertionResult everyEndShared(const TBoardOutlineObjectList& list, double tol)
{
    // Compares each end with the whole collection, itself included. An end that meets one
    // neighbour therefore counts 2, a loose end 1 and a junction of three elements 3. An empty
    // list passes, so callers check the element count where it matters.
    std::vector<std::pair<double, double>> ends;
    for (const TOutlineObjectPtr& e : list) {
        ends.emplace_back(e->FX1, e->FY1);
        ends.emplace_back(e->FX2, e->FY2);
    }
    for (const auto& p : ends) {
        int count = 0;
        for (const auto& q : ends) {
            count += samePoint(p.first, p.second, q.first, q.second, tol) ? 1 : 0;
        }
        if (count != 2)
            return ::testing::AssertionFailure() << "(" << p.first << ", " << p.second << ") is shared by " << count;
    }
    return ::testing::AssertionSuccess();
}

// A shape built, recognised and built again from what was recognised comes back the same.
struct RoundTripCase {
    std::string name;
    std::function<void(TBoardOutlineObjectList&)> build;
    // Returns false when the recogniser rejects the shape; the rebuilt list is then left empty.
    std::function<bool(TBoardOutlineObjectList&, TBoardOutlineObjectList&)> recogniseAndRebuild;
};

bool rebuildRectangle(TBoardOutlineObjectList& shape, TBoardOutlineObjectList& rebuilt)
{
    double xc, yc, l1, l2, angle;
    if (!shape.RectangleTest(1e-6, xc, yc, l1, l2, angle))
        return false;
    // The builder takes the corners of the unturned rectangle and turns it about its centre, so
    // the corners are laid out around the recognised centre. For centre (15, 12) and sides 40 and
    // 20 they are (-5, 2) and (35, 22).
    rebuilt.AddRectangleAsLines(xc - l1 / 2, yc - l2 / 2, xc + l1 / 2, yc + l2 / 2, angle);
    return true;
}

bool rebuildSquare(TBoardOutlineObjectList& shape, TBoardOutlineObjectList& rebuilt)
{
    double xc, yc, size, angle;
    if (!shape.SquareTest(1e-6, xc, yc, size, angle))
        return false;
    rebuilt.AddRectangleAsLines(xc - size / 2, yc - size / 2, xc + size / 2, yc + size / 2, angle);
    return true;
}

bool rebuildRounded(TBoardOutlineObjectList& shape, TBoardOutlineObjectList& rebuilt)
{
    double xc, yc, xs, ys, angle, r;
    if (!shape.RoundedRectangleTest(0, xc, yc, xs, ys, angle, r))
        return false;
    // The builder wants the rounding as a percentage of half the shorter side, while the
    // recogniser reports a radius. For a 10 by 6 rectangle of radius 1.5, half the shorter side is
    // 3, and 1.5 / 3 * 100 gives 50.
    rebuilt.AddRoundedRectangle(xc, yc, xs, ys, angle, r / (std::min(xs, ys) / 2) * 100, true);
    return true;
}

bool rebuildSlot(TBoardOutlineObjectList& shape, TBoardOutlineObjectList& rebuilt)
{
    double xc, yc, width, length, angle;
    if (!shape.SlottedHoleTest(0, xc, yc, width, length, angle))
        return false;
    // CreateOvalShape takes the distance between the two arc centres, while the recogniser reports
    // the overall length. A slot 5 long and 2 wide has its centres 5 - 2 = 3 apart.
    rebuilt.CreateOvalShape(xc, yc, length - width, width, angle, true);
    return true;
}

bool rebuildHostOval(TBoardOutlineObjectList& shape, TBoardOutlineObjectList& rebuilt)
{
    double xc, yc, width, length, angle;
    if (!shape.SlottedHoleTest(0, xc, yc, width, length, angle))
        return false;
    // Unlike CreateOvalShape, this builder takes the overall length, so the width is not
    // subtracted. Its angle runs in the opposite sense to the one the recogniser reports, hence
    // the minus sign.
    rebuilt.AddAltiumOvalShape(xc, yc, length, width, -angle, true);
    return true;
}

TEST(ShapeRoundTripTest, RecognisedShapesRebuildToTheSameOutline)
{
    const std::vector<RoundTripCase> cases{
        {"rectangle", [](auto& l) { l.AddRectangleAsLines(0, 0, 40, 20, 0); }, rebuildRectangle},
        {"rectangle turned 30", [](auto& l) { l.AddRectangleAsLines(-5, 2, 35, 22, 30); }, rebuildRectangle},
        {"rectangle turned 135", [](auto& l) { l.AddRectangleAsLines(1, 1, 9, 4, 135); }, rebuildRectangle},
        {"rectangle turned 90", [](auto& l) { l.AddRectangleAsLines(0, 0, 40, 20, 90); }, rebuildRectangle},
        {"square turned 45", [](auto& l) { l.AddRectangleAsLines(3, 3, 13, 13, 45); }, rebuildSquare},
        {"rounded rectangle", [](auto& l) { l.AddRoundedRectangle(0, 0, 10, 6, 0, 33, true); }, rebuildRounded},
        {"rounded rectangle turned 30", [](auto& l) { l.AddRoundedRectangle(7, -2, 10, 6, 30, 50, true); },
         rebuildRounded},
        {"rounded rectangle upright", [](auto& l) { l.AddRoundedRectangle(1, 2, 4, 9, 10, 60, true); },
         rebuildRounded},
        {"slot turned 60", [](auto& l) { l.CreateOvalShape(2, 3, 3, 2, 60, true); }, rebuildSlot},
        {"slot turned 120", [](auto& l) { l.CreateOvalShape(-2, 5, 8, 1, 120, true); }, rebuildSlot},
        {"host oval", [](auto& l) { l.AddAltiumOvalShape(4, 4, 5, 2, 30, true); }, rebuildHostOval},
        {"host oval upright", [](auto& l) { l.AddAltiumOvalShape(0, 0, 2, 5, 0, true); }, rebuildHostOval},
    };
    for (const RoundTripCase& c : cases) {
        TBoardOutlineObjectList shape;
        c.build(shape);
        TBoardOutlineObjectList rebuilt;
        ASSERT_TRUE(c.recogniseAndRebuild(shape, rebuilt)) << c.name;
        EXPECT_TRUE(sameOutline(shape, rebuilt, 1e-6)) << c.name;
        // Closure is tested on the first shape as well, because two outlines with the same gap
        // would still compare equal.
        EXPECT_TRUE(everyEndShared(shape, 1e-9)) << c.name;
    }
}

TEST(SketchTextTest, TextTravelsWithItsRotationInTheRadiusAndItsFieldsInTheComment)
{
    // Restores the global format settings when the test ends, so the comma set next does not leak
    // into other tests. The comma shows that the angle in the joined text is written with a point
    // whatever the local separator is.
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    // The centre (12, 34) is the text position and the start angle 90 its rotation; the radius is
    // 0 here. After the call the rotation is expected in the radius and the start angle is 0.
    TOutlineObject source(etText, 0, 0, 0, 0, 12, 34, 0, 90, 0, false);
    source.FComment = "R12";
    source.fLayerName = "Top Overlay";
    source.fTextHeight = 1.5;
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 1, 1);
    const int index = list.AddTextObjectToListAsIdfSketchText(source);
    ASSERT_EQ(index, 1);
    const TOutlineObject& text = *list.GetRecord(index);
    EXPECT_EQ(text.FElement, etText);
    EXPECT_EQ(text.FXC, 12);
    EXPECT_EQ(text.FYC, 34);
    EXPECT_EQ(text.FRad, 90);
    EXPECT_EQ(text.FStartAngle, 0);
    EXPECT_EQ(text.fTextHeight, 1.5);
    // The fields are the text, a fixed RefDes, the font, the rotation with two decimals, the layer
    // and the justification. LL stands when no justification was set; centre with middle gives CM
    // further down.
    EXPECT_EQ(text.FComment, "R12|RefDes|Arial|90.00|Top Overlay|LL");
    // The source was given no font, yet it reads Arial after the call, the same name that went
    // into the joined text.
    EXPECT_EQ(source.FFontName, "Arial");

    source.FFontName = "Tahoma";
    source.FStartAngle = 12.5;
    source.fTextHorizontalJustification = hjCenter;
    source.fTextVerticleJustification = vjMiddle;
    list.AddTextObjectToListAsIdfSketchText(source);
    EXPECT_EQ(list.GetRecord(2)->FComment, "R12|RefDes|Tahoma|12.50|Top Overlay|CM");
    EXPECT_EQ(list.GetRecord(2)->FFontName, "Tahoma");
}

TEST(PolygonPointsTest, VerticesBecomeOneClosedOutline)
{
    struct Case {
        std::string name;
        Points vertices;
    };
    // The three vertex lists must give the same four lines. A repeated first vertex would
    // otherwise leave a tiny fifth edge, and a doubled vertex an edge of no length.
    const std::vector<Case> cases{
        {"four vertices", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"first vertex repeated within the tolerance", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0.001, -0.001}}},
        {"a vertex given twice", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}},
    };
    TBoardOutlineObjectList expected;
    addPolygon(expected, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        list.fListName = "Sketch1";
        for (const auto& [x, y] : c.vertices) {
            list.AddPoint0(x, y);
        }
        ASSERT_TRUE(list.PolygonPointsToNormalList(0.01)) << c.name;
        // The tolerance matches the one given to the conversion, since a corner may end up on the
        // repeated vertex at (0.001, -0.001) instead of the origin.
        EXPECT_TRUE(sameOutline(list, expected, 0.01)) << c.name;
        EXPECT_EQ(list.fListName, "Sketch1");
    }
    // One vertex, or none, spans no edge, so the conversion reports failure.
    TBoardOutlineObjectList single;
    single.AddPoint0(1, 1);
    EXPECT_FALSE(single.PolygonPointsToNormalList(0.01));
    EXPECT_FALSE(TBoardOutlineObjectList().PolygonPointsToNormalList(0.01));
}

TEST(PolygonPointsTest, EdgeAndPourVertexListsConnectEachElementToTheNext)
{
    TBoardOutlineObjectList edges;
    // The last vertex repeats the first and closes the loop, so four points give three lines.
    for (const auto& [x, y] : Points{{0, 0}, {5, 0}, {5, 5}, {0, 0}}) {
        edges.AddPoint0(x, y);
    }
    edges.SeEdgesToLines();
    TBoardOutlineObjectList triangle;
    addPolygon(triangle, {{0, 0}, {5, 0}, {5, 5}});
    EXPECT_TRUE(sameOutline(edges, triangle, 1e-12));

    // Pour vertices: the vertex before an arc goes, and a last vertex on the first (to whole units).
    TBoardOutlineObjectList pour;
    pour.AddPoint0(0, 0);
    pour.AddPoint0(10, 0);
    pour.AddPoint0(10, 0);  // marks where the arc starts
    // The arc about (10, 5) with radius 5 starts at (10, 0), but its end is passed as (0, 0). The
    // conversion has to fill in the next vertex, (10, 10), which is checked below.
    pour.AddArc(10, 0, 0, 0, 10, 5, 5, 270, 90);
    pour.AddPoint0(10, 10);
    pour.AddPoint0(0.4, 0.3);
    pour.PadsPourPointsToNormalList();
    // Six entries went in. The marker before the arc goes, and so does the last vertex, as (0.4,
    // 0.3) rounds to the first one at (0, 0), which leaves four.
    ASSERT_EQ(pour.Count(), 4);
    EXPECT_EQ(pour.GetRecord(2)->FElement, etArc);
    EXPECT_TRUE(samePoint(pour.GetRecord(1)->FX2, pour.GetRecord(1)->FY2, 10, 0, 0));
    EXPECT_TRUE(samePoint(pour.GetRecord(2)->FX2, pour.GetRecord(2)->FY2, 10, 10, 0));
    EXPECT_TRUE(samePoint(pour.GetRecord(3)->FX2, pour.GetRecord(3)->FY2, 0.4, 0.3, 0));  // not moved onto the first
}

TEST(ConstructionTest, RectanglesOctagonsAndOvalsHaveTheirGeometry)
{
    TBoardOutlineObjectList octagon;
    // The corners are cut by a quarter of the size: for 8 by 8 the sides lie at 4 and the cuts
    // begin at 2.
    octagon.AddOctagon(0, 0, 8, 8, 0);
    TBoardOutlineObjectList expectedOctagon;
    addPolygon(expectedOctagon, {{4, -2}, {4, 2}, {2, 4}, {-2, 4}, {-4, 2}, {-4, -2}, {-2, -4}, {2, -4}});
    EXPECT_TRUE(sameOutline(octagon, expectedOctagon, 1e-12));

    TBoardOutlineObjectList plain;
    // A rounding of 0 must give four plain lines with no arcs of zero radius among them. Centre
    // (1, 1) and size 4 by 2 span x from -1 to 3 and y from 0 to 2.
    plain.AddRoundedRectangle(1, 1, 4, 2, 0, 0, true);
    TBoardOutlineObjectList expectedPlain;
    addPolygon(expectedPlain, {{3, 2}, {-1, 2}, {-1, 0}, {3, 0}});
    EXPECT_TRUE(sameOutline(plain, expectedPlain, 1e-12));

    TBoardOutlineObjectList rect;
    rect.AddRectangle(6, 3);
    TBoardOutlineObjectList expectedRect;
    addPolygon(expectedRect, {{0, 0}, {6, 0}, {6, 3}, {0, 3}});
    EXPECT_TRUE(sameOutline(rect, expectedRect, 1e-12));

    // Zero sizes add nothing.
    TBoardOutlineObjectList none;
    none.AddRoundedRectangle(0, 0, 0, 5, 0, 50, true);
    none.AddOctagon(0, 0, 5, 0, 0);
    none.AddAltiumOvalShape(0, 0, 5, 0, 0, true);
    // The zero here is the corner size, not a side: a 5 by 5 pad without a corner size adds
    // nothing, whereas a rounded rectangle with zero rounding is still drawn.
    none.AddPadsPadShape(0, 0, 5, 5, 0);
    EXPECT_EQ(none.Count(), 0);

    // Seen from below, a rounded rectangle turned by 30 is the top view turned by -30.
    TBoardOutlineObjectList bottom;
    bottom.AddRoundedRectangle(0, 0, 10, 6, 30, 50, false);
    TBoardOutlineObjectList topTurnedBack;
    topTurnedBack.AddRoundedRectangle(0, 0, 10, 6, -30, 50, true);
    EXPECT_TRUE(sameOutline(bottom, topTurnedBack, 1e-9));
    double xc, yc, angle;

    // An oval from six points: half circles about p6 and p3.
    TBoardOutlineObjectList six;
    six.AddOvalShape(3, 1, -3, 1, -3, 0, -3, -1, 3, -1, 3, 0, 1e-9);
    ASSERT_EQ(six.Count(), 4);
    EXPECT_NEAR(six.GetRecord(0)->FRad, 1, 1e-12);
    EXPECT_NEAR(six.GetRecord(0)->FStartAngle, 90, 1e-12);
    EXPECT_NEAR(six.GetRecord(0)->FEndAngle, 270, 1e-12);
    EXPECT_TRUE(everyEndShared(six, 1e-12));
    double hole, length;
    ASSERT_TRUE(six.SlottedHoleTest(0, xc, yc, hole, length, angle));
    // The arc centres lie 6 apart, from -3 to 3, and a radius of 1 at both ends makes 8.
    EXPECT_NEAR(length, 8, 1e-12);
}

TEST(ConstructionTest, PadShapesCloseAndKeepTheirOverallSize)
{
    struct Case {
        std::string name;
        std::function<void(TBoardOutlineObjectList&)> build;
        int count;
        int arcs;
        double xl, yl, xh, yh;  // bounding box of the end points
    };
    // The third argument is the size along Y and the fourth the size along X: centre (1, 2) with 4
    // and 10 spans -4 to 6 and 0 to 4. A negative corner size gives chamfers, so the count stays 8
    // but without arcs. The oval is 10 long, yet its end points reach only 4 either way, because
    // the half circles bulge 1 beyond them.
    const std::vector<Case> cases{
        {"rounded pad", [](auto& l) { l.AddPadsPadShape(1, 2, 4, 10, 1); }, 8, 4, -4, 0, 6, 4},
        {"chamfered pad", [](auto& l) { l.AddPadsPadShape(0, 0, 4, 10, -1); }, 8, 0, -5, -2, 5, 2},
        {"oval pad", [](auto& l) { l.AddPadsOvalShape(0, 0, 2, 10); }, 4, 2, -4, -1, 4, 1},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        c.build(list);
        ASSERT_EQ(list.Count(), c.count) << c.name;
        // FArcCount is read after CountElements has tallied the list.
        list.CountElements();
        EXPECT_EQ(list.FArcCount, c.arcs) << c.name;
        EXPECT_TRUE(everyEndShared(list, 1e-9)) << c.name;
        double xl = 1e9, yl = 1e9, xh = -1e9, yh = -1e9;
        for (const TOutlineObjectPtr& e : list) {
            for (const auto& [x, y] : Points{{e->FX1, e->FY1}, {e->FX2, e->FY2}}) {
                xl = std::min(xl, x);
                yl = std::min(yl, y);
                xh = std::max(xh, x);
                yh = std::max(yh, y);
            }
        }
        EXPECT_NEAR(xl, c.xl, 1e-9) << c.name;
        EXPECT_NEAR(yl, c.yl, 1e-9) << c.name;
        EXPECT_NEAR(xh, c.xh, 1e-9) << c.name;
        EXPECT_NEAR(yh, c.yh, 1e-9) << c.name;
    }
    // The oval pad is recognised as a slot of the pad's width and overall length.
    TBoardOutlineObjectList oval;
    oval.AddPadsOvalShape(0, 0, 2, 10);
    double xc, yc, hole, length, angle;
    ASSERT_TRUE(oval.SlottedHoleTest(0, xc, yc, hole, length, angle));
    EXPECT_NEAR(hole, 2, 1e-12);
    EXPECT_NEAR(length, 10, 1e-12);
}

TEST(ConstructionTest, ThermalReliefsAreRingSectorsBetweenTheSpokes)
{
    for (const int spokes : {2, 4}) {
        TBoardOutlineObjectList thermal;
        thermal.AddLine(100, 100, 101, 101);  // already there: must stay where it is
        thermal.AddPadsRoundThermalShape(10, 20, 45, 3, 5, 1, spokes);
        ASSERT_EQ(thermal.Count(), 1 + 4 * spokes) << spokes;
        EXPECT_EQ(thermal.GetRecord(0)->FX1, 100);
        for (int s = 0; s < spokes; ++s) {
            TBoardOutlineObjectList sector;
            for (int k = 1; k <= 4; ++k) {
                // Sector s occupies elements 4s + 1 to 4s + 4, after the line already in the list.
                // Copying them into a list of their own tests that the sector closes by itself,
                // without help from its neighbours.
                sector.AddFromRecord(*thermal.GetRecord(4 * s + k));
            }
            EXPECT_TRUE(everyEndShared(sector, 1e-9)) << spokes << " sector " << s;
            for (const TOutlineObjectPtr& e : sector) {
                for (const auto& [x, y] : Points{{e->FX1, e->FY1}, {e->FX2, e->FY2}}) {
                    const double d = std::hypot(x - 10, y - 20);
                    // The ends must lie on the inner circle of radius 3 or the outer one of radius
                    // 5.
                    EXPECT_TRUE(near(d, 3, 1e-9) || near(d, 5, 1e-9)) << d;
                }
            }
        }
        // The first spoke runs at -45 degrees: its two edges lie half the spoke width either side.
        const TOutlineObject& edge = *thermal.GetRecord(1);
        const double u = std::cos(-std::numbers::pi / 4);
        // The spoke's axis points along (u, -u), so (u, u) is the unit vector across it, and the
        // product gives the signed distance from the axis. Both ends of the edge lie equally far
        // away, so either would do; the sign depends on the side, hence fabs. A spoke width of 1
        // gives 0.5.
        const double across = u * (edge.FX1 - 10) + u * (edge.FY1 - 20);  // distance from the spoke's axis
        EXPECT_NEAR(std::fabs(across), 0.5, 1e-9);
    }

    auto responder = std::make_shared<sim::RecordingResponder>();
    // The responder has to be in place before the call, so that the message is recorded for the
    // checks below. An unsupported number of spokes must add nothing and show one message.
    sim::ScopedResponder answer(responder);
    TBoardOutlineObjectList three;
    three.AddPadsRoundThermalShape(0, 0, 0, 3, 5, 1, 3);
    EXPECT_EQ(three.Count(), 0);
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text, "Thermal Pad configuration not supported");
}

TEST(ConstructionTest, SlotsTextsAndTheirLists)
{
    TBoardOutlineObjectList source;
    source.AddLine(0, 0, 1, 1);
    EXPECT_FALSE(source.ListHasSlots());
    for (const double turn : {0.0, 90.0}) {
        // The centre's X is ten times the angle, which puts the two slots 900 apart. Radius 1
        // means a width of 2, and the overall length of 6 set below leaves 4 between the arc
        // centres, as in the expected shapes.
        auto slotElement = std::make_shared<TOutlineObject>(etSlot, 0, 0, 0, 0, 10 * turn, 5, 1, turn, 0, false);
        slotElement->fWidthOrHeight = 6;
        source.Add(slotElement);
    }
    source.AddText(3, 4, 0, 1, "Arial", "U1", true, false, false);
    EXPECT_TRUE(source.ListHasSlots());

    TBoardOutlineObjectList shapes;
    shapes.AddSlotsFromListAsShapes(source);
    // Two slots give four elements each; the line and the text are left out, and the source keeps
    // its four elements.
    ASSERT_EQ(shapes.Count(), 8);
    EXPECT_EQ(source.Count(), 4);
    TBoardOutlineObjectList expected;
    expected.CreateOvalShape(0, 5, 4, 2, 0, true);
    expected.CreateOvalShape(900, 5, 4, 2, 90, true);
    EXPECT_TRUE(sameOutline(shapes, expected, 1e-9));
    for (const TOutlineObjectPtr& e : shapes) {
        if (e->FElement == etArc) {
            // Checked here because sameOutline ignores the angles. Adding 360 first keeps the
            // remainder positive: an arc from 270 to 90 gives -180 + 360 = 180.
            EXPECT_NEAR(std::fmod(e->FEndAngle - e->FStartAngle + 360, 360), 180, 1e-9);
        }
    }

    TBoardOutlineObjectList texts;
    source.AddTextToList(texts);
    source.TextElementsToList(texts);
    ASSERT_EQ(texts.Count(), 2);
    EXPECT_EQ(texts.GetRecord(1)->FComment, "U1");
    // The entry is a separate object, so changing it leaves the source's text as it was.
    EXPECT_NE(texts.GetRecord(0).get(), source.GetRecord(3).get());
}

}  // namespace
