// The older and special-purpose joining and correcting operations.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "support/GeometryAssertions.h"

namespace {

constexpr double kEps = 1e-9;
const double kS = std::sqrt(75.0);  // 8.660...: the height of a 60-degree point on a circle of radius 10

struct Arc {
    double x1, y1, x2, y2, xc, yc, r;
};

// Both angles go in as 0 and are then worked out from the end points, so a case can state an arc
// by its points alone. The ends may lie slightly off the circle of radius r, which many cases
// below rely on.
int addArc(TBoardOutlineObjectList& list, const Arc& a, bool cw = false)
{
    const int i = list.AddArcExt(a.x1, a.y1, a.x2, a.y2, a.xc, a.yc, a.r, 0, 0, cw);
    list.GetRecord(i)->CalculateArcAnglesUsingEndPoints();
    return i;
}

void expectPoint(double x, double y, double ex, double ey, const std::string& what)
{
    EXPECT_NEAR(x, ex, 1e-6) << what;
    EXPECT_NEAR(y, ey, 1e-6) << what;
}

// Some arc starts or ends exactly at (x, y), whichever way the loop building turned it.
bool arcEndsAt(const TBoardOutlineObjectList& list, double x, double y)
{
    for (const TOutlineObjectPtr& e : list) {
        // The comparison uses ==, so an end that is merely within 1e-6 of the point does not
        // count. Both ends are tried because a reversed arc has its start and end swapped.
        if (e->FElement == etArc && ((e->FX1 == x && e->FY1 == y) || (e->FX2 == x && e->FY2 == y))) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(OutlineListCorrections, OlderArcJoinTakesTheIntersectionOnTheSideOfTheEndPoints)
{
    // Circles of radius 10 with centres 16 apart cross 8 along the line of centres and 6 to either side.
    struct Case {
        const char* name;
        Arc a, b;
        // The join point follows from the radii: half the distance of 16 is 8, and the square root
        // of 100 - 64 is 6. The sign of the 6 comes from where the four ends lie. In the third
        // case their y values are -10, 0, 10 and 0, which average exactly 0, and the lower point
        // is expected.
        double px, py;
        // True for aEndMoves means that the first arc's end goes to the join point, false that its
        // start does. True for bStartMoves means that the second arc's start goes there, false its
        // end. The end that moves need not be the nearer one: in the first case (10, 0) travels
        // 6.3 to (8, 6), while (5, 8.66), only 3.2 away, stays.
        bool aEndMoves, bStartMoves;
    } cases[] = {
        {"ends above the line of centres", {10, 0, 5, kS, 0, 0, 10}, {6, kS, 11, kS, 16, 0, 10}, 8, 6, false, true},
        {"ends below", {10, 0, 5, -kS, 0, 0, 10}, {6, -kS, 11, -kS, 16, 0, 10}, 8, -6, false, true},
        {"average on the line takes the lower point; the ends with larger x move",
         {0, -10, 10, 0, 0, 0, 10}, {16, 10, 6, 0, 16, 0, 10}, 8, -6, true, false},
        {"second centre straight above the first", {0, 10, -kS, 5, 0, 0, 10}, {-kS, 6, -kS, 11, 0, 16, 10}, -6, 8,
         false, true},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        addArc(list, c.a);
        addArc(list, c.b);
        ASSERT_TRUE(list.JointArcsAtIntersectionPoint(0, 1)) << c.name;
        const TOutlineObject& a = *list.GetRecord(0);
        const TOutlineObject& b = *list.GetRecord(1);
        // The moved end lies on the join point; the other end stays where it was.
        auto expectEnds = [&](const TOutlineObject& e, const Arc& was, bool endMoves) {
            // Exactly one end of each arc may change, so the untouched end is compared with the
            // input as strictly as the moved one with the join point.
            expectPoint(e.FX1, e.FY1, endMoves ? was.x1 : c.px, endMoves ? was.y1 : c.py, c.name);
            expectPoint(e.FX2, e.FY2, endMoves ? c.px : was.x2, endMoves ? c.py : was.y2, c.name);
        };
        expectEnds(a, c.a, c.aEndMoves);
        expectEnds(b, c.b, !c.bStartMoves);
        EXPECT_EQ(a.FXC, c.a.xc) << c.name;
        EXPECT_EQ(b.FYC, c.b.yc) << c.name;
    }

    // An arc followed by a line is refused, and the refusal must not have moved the arc's end
    // first.
    TBoardOutlineObjectList mixed;
    addArc(mixed, {10, 0, 0, 10, 0, 0, 10});
    mixed.AddLine(0, 10, -5, 10);
    EXPECT_FALSE(mixed.JointArcsAtIntersectionPoint(0, 1));
    EXPECT_EQ(mixed.GetRecord(0)->FX2, 0);

    // Circles of radius 10 and 5 about one centre never cross, so there is no point to join at.
    // The second arc has to keep its start at (0, 5).
    TBoardOutlineObjectList concentric;
    addArc(concentric, {10, 0, 0, 10, 0, 0, 10});
    addArc(concentric, {0, 5, -5, 0, 0, 0, 5});
    EXPECT_FALSE(concentric.JointArcsAtIntersectionPoint(0, 1));
    EXPECT_EQ(concentric.GetRecord(1)->FX1, 0);
}

TEST(OutlineListCorrections, MergingArcsOfOneRadiusAndRepeatedLineMerging)
{
    struct Case {
        const char* name;
        std::vector<double> radii;  // 0 stands for a line
        // One call merges disjoint pairs only. Of three equal arcs, two become one and the third
        // is left over, which gives 1 removed and 2 left.
        int removed;
        int left;
    } cases[] = {
        {"three arcs of one radius merge in a disjoint pair", {10, 10, 10}, 1, 2},
        {"radii within the tolerance", {10, 10.4}, 1, 1},
        {"radii beyond the tolerance", {10, 11}, 0, 2},
        {"a line between two arcs", {10, 0, 10}, 0, 3},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        double angle = 0;
        // Each element covers the next 30 degrees, so neighbours share an angle. With radii 10 and
        // 10.4 their ends still lie 0.4 apart, and the merge has to accept that because the radii
        // differ by less than 0.5.
        for (double r : c.radii) {
            const double a0 = angle * std::numbers::pi / 180, a1 = (angle + 30) * std::numbers::pi / 180;
            if (r == 0) {
                // The radius is 0 here, and scaling by it would shrink the line to a point. Its
                // ends are therefore taken on the unit circle.
                list.AddLine(std::cos(a0), std::sin(a0), std::cos(a1), std::sin(a1));
            } else {
                list.AddArc(r * std::cos(a0), r * std::sin(a0), r * std::cos(a1), r * std::sin(a1), 0, 0, r, angle,
                            angle + 30);
            }
            angle += 30;
        }
        EXPECT_EQ(list.JoinAdjacentArcsWithSameRadius(0.5), c.removed) << c.name;
        EXPECT_EQ(list.Count(), c.left) << c.name;
    }
    TBoardOutlineObjectList arcs;
    arcs.AddArc(10, 0, 0, 10, 0, 0, 10, 0, 90);
    arcs.AddArc(0, 10, -10, 0, 0, 0, 10, 90, 180);
    arcs.JoinAdjacentArcsWithSameRadius(0.5);
    // The merged arc is the first record with the second one's end point and end angle, so two
    // quarters from 0 to 90 and from 90 to 180 become one half circle.
    EXPECT_EQ(arcs.GetRecord(0)->FX2, -10);
    EXPECT_EQ(arcs.GetRecord(0)->FEndAngle, 180);

    // Five collinear lines need three passes of pairwise merging.
    TBoardOutlineObjectList lines;
    for (int i = 0; i < 5; ++i) {
        lines.AddLine(i, 2 * i, i + 1, 2 * i + 2);
    }
    // The passes leave 3, then 2, then 1 line, so 2 + 1 + 1 = 4 are removed. The result is the
    // total over all passes, not the count of the last one.
    EXPECT_EQ(lines.JoinLinesWithSameGradient(), 4);
    ASSERT_EQ(lines.Count(), 1);
    expectPoint(lines.GetRecord(0)->FX2, lines.GetRecord(0)->FY2, 5, 10, "merged line");
}

TEST(OutlineListCorrections, FixSingleShapeKeepsTheArcJoinsAndCountsWhatStaysApart)
{
    // A lens of two arcs whose ends miss the crossing points of their circles, (8, 6) and (8, -6).
    TBoardOutlineObjectList lens;
    addArc(lens, {8.2, -6.1, 8.3, 6.2, 0, 0, 10});
    addArc(lens, {7.9, 5.9, 7.8, -5.9, 16, 0, 10});
    // The result counts the joints that are still open, so 0 means that both corners of the lens
    // were closed.
    EXPECT_EQ(lens.FixSingleShape(5), 0);
    ASSERT_EQ(lens.Count(), 2);
    EXPECT_TRUE(geometry_assert::IsClosedChain(lens, 1e-6)) << "lens";

    // Lines that miss each other are not moved without a tolerance.
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 10, 0);
    open.AddLine(10.5, 0, 10, 10);
    open.AddLine(10, 10, 0, 0);
    // Only the step of 0.5 from (10, 0) to (10.5, 0) is counted. The other two joints, including
    // last to first, match exactly.
    EXPECT_EQ(open.FixSingleShape(5), 1);
    EXPECT_EQ(open.GetRecord(1)->FX1, 10.5);
}

TEST(OutlineListCorrections, CorrectEndPointsMakesNearNeighboursMeetExactly)
{
    const double tol = 0.5;
    {
        SCOPED_TRACE("square of lines");
        TBoardOutlineObjectList square;
        square.fListName = "Square";
        // The widest gap in this square is the one from (10, 10) to (9.8, 10.3), about 0.36, so
        // every joint lies within the tolerance of 0.5.
        square.AddLine(0, 0, 10.2, 0.1);
        square.AddLine(10, 0, 10, 10);
        square.AddLine(9.8, 10.3, 0, 10);
        square.AddLine(0, 10, 0.1, 0);
        ASSERT_TRUE(square.CorrectEndPoints(tol));
        // The corrected list must still carry its own name, however its elements were rebuilt.
        EXPECT_EQ(square.fListName, "Square");
        ASSERT_EQ(square.Count(), 4);
        EXPECT_TRUE(geometry_assert::IsClosedChain(square, 1e-6)) << "square";
    }
    {
        SCOPED_TRACE("crossing arcs meet at the intersection near their ends");
        TBoardOutlineObjectList lens;
        // The ends near the upper crossing lie 0.36 and 0.14 away from (8, 6), on different sides
        // of it. At the lower crossing both arcs already have (8, -6).
        addArc(lens, {8, -6, 8.3, 6.2, 0, 0, 10});
        addArc(lens, {7.9, 5.9, 8, -6, 16, 0, 10});
        ASSERT_TRUE(lens.CorrectEndPoints(tol));
        ASSERT_EQ(lens.Count(), 2);
        // Closing the gap is not enough here: the shared point has to be the crossing itself, not
        // one of the old ends or their average.
        EXPECT_TRUE(arcEndsAt(lens, 8, 6));
        EXPECT_TRUE(arcEndsAt(lens, 8, -6));
        EXPECT_TRUE(geometry_assert::IsClosedChain(lens, 1e-6)) << "lens";
    }
    {
        SCOPED_TRACE("touching arcs meet at the touching point, and a line meets an arc at the arc's point");
        TBoardOutlineObjectList list;
        // The centres are 20 apart and both radii are 10, so the circles touch in the single point
        // (10, 0). Neither arc names it: one ends at (10.2, 0.1), the other starts at (9.9, -0.1).
        addArc(list, {0, 10, 10.2, 0.1, 0, 0, 10}, true);
        addArc(list, {9.9, -0.1, 20, 10, 20, 0, 10}, true);
        // Both ends of the line miss the arcs, by about 0.36 at (20, 10) and by 0.1 at (0, 10).
        // The line has to give way, since an arc's end cannot move freely without leaving its
        // circle.
        list.AddLine(20.3, 10.2, 0.1, 10);
        ASSERT_TRUE(list.CorrectEndPoints(tol));
        EXPECT_TRUE(geometry_assert::IsClosedChain(list, 1e-6)) << "touching";
        EXPECT_TRUE(arcEndsAt(list, 10, 0));
    }
    {
        SCOPED_TRACE("arcs that do not reach each other");
        TBoardOutlineObjectList list;
        addArc(list, {0, 10, 10, 0, 0, 0, 10}, true);
        // The listed ends are only 0.2 apart, which is within the tolerance, but the circles are
        // not: 20.5 - 10 - 10 leaves 0.5 between them. Near ends alone must not count as a join.
        addArc(list, {10.2, 0, 30, 10, 20.5, 0, 10}, true);
        list.AddLine(30, 10, 0, 10);
        EXPECT_FALSE(list.CorrectEndPoints(tol));
        ASSERT_EQ(list.Count(), 3);
        // A failed join is noted on the first arc of the pair, with the centres of both circles,
        // and all three elements stay in the list.
        EXPECT_EQ(list.GetRecord(0)->FComment, "Arcs do not intersect : 0,0 | 20.5,0");
    }
}

TEST(OutlineListCorrections, NearlyHalfCircleArcTakesTheEndOfAVerticalLineSeenFromItsStart)
{
    auto point = [](double angle) {
        return std::pair{10 * std::cos(angle * std::numbers::pi / 180), 10 * std::sin(angle * std::numbers::pi / 180)};
    };
    struct Case {
        const char* name;
        double start, end;        // arc angles about the origin, radius 10
        double lx2, ly2;          // the next line runs from the arc's end to here
        // When the line is taken, the arc's end jumps to the line's far end and the line is
        // deleted, so three elements become two. Otherwise both stay as they were.
        bool taken;
    } cases[] = {
        {"179 degrees, line vertical", 0, 179, -10, -5, true},
        {"exactly 180 degrees", 0, 180, -10, -5, false},
        {"177 degrees", 0, 177, -10, -5, false},
        {"line not vertical", 0, 179, -7, -5, false},
        {"turned: horizontal in the list, vertical from the arc's start", 90, 269, 5, -10, true},
        {"turned: vertical in the list", 90, 269, 0, -15, false},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        const auto [x1, y1] = point(c.start);
        const auto [x2, y2] = point(c.end);
        list.AddArc(x1, y1, x2, y2, 0, 0, 10, c.start, c.end);
        // In the first case the arc ends at x = -9.9985 and the line at x = -10, so the line leans
        // by 0.0015 and passes as vertical with the tolerance of 0.01. Turned back by 90 degrees,
        // the case from 90 to 269 degrees gives the same figures, although its line is horizontal
        // in the list.
        list.AddLine(x2, y2, c.lx2, c.ly2);
        list.AddLine(c.lx2, c.ly2, x1, y1);
        list.CorrectSeUsbCutOutArcs(0.01);
        EXPECT_EQ(list.Count(), c.taken ? 2 : 3) << c.name;
        // These comparisons are exact because the new end is expected to be the line's own end
        // point, not a value worked out from the circle.
        EXPECT_EQ(list.GetRecord(0)->FX2, c.taken ? c.lx2 : x2) << c.name;
        EXPECT_EQ(list.GetRecord(0)->FY2, c.taken ? c.ly2 : y2) << c.name;
    }
}

TEST(OutlineListCorrections, GapChecksCountNeighboursApartIncludingLastToFirst)
{
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 10, 0);
    list.AddLine(10, 0, 10, 10);
    list.AddLine(13, 10, 0, 10);  // 3 apart from the line before
    list.AddLine(0, 10, 0, 0.05);  // within the tolerance of the first start
    // The extended check reports each gap as a request to the responder, so the recorder has to be
    // in place before the call.
    auto responder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(responder);

    EXPECT_EQ(list.CheckForGapsExtended(0.1), 1);
    ASSERT_EQ(responder->Requests().size(), 1u);
    // The text holds the x and y steps of the gap, from (10, 10) to (13, 10).
    EXPECT_EQ(responder->Requests()[0].Text, "3 ; 0");

    EXPECT_EQ(list.CheckForGapsSimple(0.1), 1);
    for (int i = 0; i < 4; ++i) {
        // The simple check marks the element in front of each gap with FIsVia. Only the second
        // line, whose end has no partner, may carry the flag.
        EXPECT_EQ(list.GetRecord(i)->FIsVia, i == 1) << i;
    }
    // The last line ends 0.05 from the first start. That passes with 0.1 but not with 0.01, so the
    // count rises from 1 to 2.
    EXPECT_EQ(list.CheckForGapsSimple(0.01), 2);  // now also last to first

    // A lone line has no neighbour, and the distance between its own end and start is not a gap.
    TBoardOutlineObjectList single;
    single.AddLine(0, 0, 1, 1);
    EXPECT_EQ(single.CheckForGapsSimple(0.1), 0);
    EXPECT_EQ(single.CheckForGapsExtended(0.1), 0);
}

TEST(OutlineListCorrections, ArcCentreMovesToTheCirclesThroughItsStartAndItsSuccessorsStart)
{
    // A quarter arc of radius 10 from (10, 0) to (0, 10) whose centre drifted from the origin.
    struct Case {
        const char* name;
        bool arcClosesLoop;  // the successor is the loop's first element, not the next one
        // The centre drifted by 0.3 and -0.2, about 0.36 in all. A tolerance of 0.5 allows the
        // move and 0.1 forbids it.
        double tol;
        bool moved;
    } cases[] = {
        {"next element", false, 0.5, true},
        {"loop's first element", true, 0.5, true},
        {"drift beyond the tolerance", false, 0.1, false},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        int arc = 0;
        if (c.arcClosesLoop) {
            list.AddLine(0, 10, 10, 10);
            list.AddLine(10, 10, 10, 0);
            arc = list.AddArc(10, 0, 0, 10, 0.3, -0.2, 10, 0, 90);
            // This line of another loop comes right after the arc. Taking simply the next list
            // element would use (50, 50) as the successor's start; the right one is (0, 10), found
            // by going back to the first element with the arc's own label.
            list.GetRecord(list.AddLine(50, 50, 60, 50))->FLoopLabel = 1;
        } else {
            arc = list.AddArc(10, 0, 0, 10, 0.3, -0.2, 10, 0, 90);
            list.AddLine(0, 10, 10, 10);
        }
        // Two circles of radius 10 pass through (10, 0) and (0, 10), with centres (0, 0) and (10,
        // 10). The expected one is the centre close to the drifted value.
        EXPECT_EQ(list.CorrectArcCentrePoint(arc, c.tol), c.moved) << c.name;
        const TOutlineObject& e = *list.GetRecord(arc);
        expectPoint(e.FXC, e.FYC, c.moved ? 0 : 0.3, c.moved ? 0 : -0.2, c.name);
    }

    TBoardOutlineObjectList list;
    list.AddLine(0, 10, 10, 10);
    list.AddArc(10, 10, 20, 20, 10.2, 19.9, 10, 270, 0);  // true centre (10, 20)
    list.AddLine(20, 20, 0, 10);
    EXPECT_FALSE(list.CorrectArcCentrePoint(0, 1));  // a line
    // The call for the whole list has to apply the same correction to the arc at index 1 and pass
    // over the lines around it.
    list.CorrectArcCentrePoints(0.5);
    expectPoint(list.GetRecord(1)->FXC, list.GetRecord(1)->FYC, 10, 20, "all arcs");
}

TEST(OutlineListCorrections, ConsolidatingArcsKeepsEachRunsFirstArcStretchedBetweenItsNeighbours)
{
    const double c45 = 5 * std::cos(std::numbers::pi / 4);
    TBoardOutlineObjectList list;
    list.fListName = "Corner";
    list.AddLine(0, 0, 10, 0);
    addArc(list, {10, 0, 10 + c45, 5 - c45, 10, 5, 5});
    addArc(list, {10 + c45, 5 - c45, 15, 5, 10, 5, 5});
    // The two arcs before this line are the halves of one quarter circle about (10, 5), split at
    // 45 degrees.
    list.AddLine(15.1, 5, 15, 15);  // the arc reaches this start, not the old end
    list.AddLine(15, 15, 0, 15);
    list.AddLine(0, 15, 0, 0);
    ASSERT_TRUE(list.ConsolidateArcsAndReCalcCenterPoints(0.01));
    ASSERT_EQ(list.Count(), 5);
    int arcs = 0;
    for (const TOutlineObjectPtr& e : list) {
        if (e->FElement == etArc) {
            ++arcs;
            expectPoint(e->FX1, e->FY1, 10, 0, "arc start");
            expectPoint(e->FX2, e->FY2, 15.1, 5, "arc end");
            // At 270 degrees the start lies straight below the centre, so the stretched arc still
            // leaves the bottom line without a kink.
            EXPECT_NEAR(e->FStartAngle, 270, kEps);
        }
    }
    EXPECT_EQ(arcs, 1);

    // These three elements run from (0, 0) to (15, 15) and never return. Without a closed loop the
    // call gives false and leaves the list as it was.
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 10, 0);
    addArc(open, {10, 0, 15, 5, 10, 5, 5});
    open.AddLine(15, 5, 15, 15);
    EXPECT_FALSE(open.ConsolidateArcsAndReCalcCenterPoints(0.01));
    EXPECT_EQ(open.Count(), 3);
    EXPECT_EQ(open.GetRecord(1)->FX1, 10);
}

TEST(OutlineListCorrections, FortyFiveDegreeTurnInSevenPiecesBecomesOneTangentArc)
{
    // A trace along +X turning left by 45 degrees on a circle of radius R about (L, R), the turn drawn as
    // six chords, then a long trace at 45 degrees and two lines back to the start.
    const double L = 1e6, R = 1e5;
    // Only the direction of the trace after the turn depends on the argument. The six chords
    // always turn by 45 degrees, 7.5 for each, so build(44) differs from build(45) in what follows
    // the turn.
    auto build = [&](double outDirection) {
        TBoardOutlineObjectList list;
        list.AddLine(0, 0, L, 0);
        double x = L, y = 0;
        for (int k = 1; k <= 6; ++k) {
            const double a = (-90 + 45.0 * k / 6) * std::numbers::pi / 180;
            const double nx = L + R * std::cos(a), ny = R + R * std::sin(a);
            list.AddLine(x, y, nx, ny);
            x = nx;
            y = ny;
        }
        const double d = outDirection * std::numbers::pi / 180;
        const double ex = x + L * std::cos(d), ey = y + L * std::sin(d);
        list.AddLine(x, y, ex, ey);
        list.AddLine(ex, ey, 0, ey);
        list.AddLine(0, ey, 0, 0);
        return list;
    };
    TBoardOutlineObjectList turn = build(45);
    ASSERT_TRUE(turn.AddTangentArcsFor45DegreeTraces(1));
    // Ten lines go in: the first trace, six chords, the outgoing trace and two closing lines. The
    // chords become one arc, which leaves 1 + 1 + 1 + 2 = 5.
    ASSERT_EQ(turn.Count(), 5);
    int arcs = 0;
    for (const TOutlineObjectPtr& e : turn) {
        if (e->FElement == etArc) {
            ++arcs;
            EXPECT_NEAR(e->FXC, L, 1e-3);
            EXPECT_NEAR(e->FYC, R, 1e-3);
            EXPECT_NEAR(e->FRad, R, 1e-3);
            // A left turn runs counter-clockwise.
            EXPECT_FALSE(e->FIsCw);
            expectPoint(e->FX1, e->FY1, L, 0, "arc start");
        }
    }
    EXPECT_EQ(arcs, 1);

    // An outgoing trace at 44 degrees does not fit a 45-degree turn, so all ten lines have to
    // remain.
    TBoardOutlineObjectList offGrid = build(44);
    offGrid.AddTangentArcsFor45DegreeTraces(1);
    EXPECT_EQ(offGrid.Count(), 10);

    // Seven lines in one direction contain no turn at all, so nothing is replaced and the result
    // is false.
    TBoardOutlineObjectList small;
    for (int i = 0; i < 7; ++i) {
        small.AddLine(i, 0, i + 1, 0);
    }
    EXPECT_FALSE(small.AddTangentArcsFor45DegreeTraces(1));
    EXPECT_EQ(small.Count(), 7);

    // A line whose end is no number has no direction: it starts no turn, and nothing is rounded.
    TBoardOutlineObjectList broken = build(45);
    broken.GetRecord(0)->FX2 = NAN;
    broken.AddTangentArcsFor45DegreeTraces(1);
    EXPECT_EQ(broken.Count(), 10);
}

TEST(OutlineListCorrections, TouchingArcsOfAnySizeMeetOnWholeUnits)
{
    // Two arcs whose circles touch; at radii of 1e300 the meeting point is beyond every integer type
    // and stays a whole-valued double.
    for (const double r : {100.0, 1e300}) {
        SCOPED_TRACE(r);
        TBoardOutlineObjectList list;
        // The tolerance and all coordinates grow with r, so both sizes describe the same figure.
        // At 1e300 the square of the radius overflows a double to infinity, while 3 * r is still
        // finite.
        addArc(list, {-r, 0, r, 0, 0, 0, r});
        addArc(list, {r, 0, 3 * r, 0, 2 * r, 0, r});
        for (const TOutlineObjectPtr& e : list) {
            e->FLoopLabel = 0;
        }
        list.CorrectEndPoints(1e-6 * r);
        ASSERT_EQ(list.Count(), 2);
        // The touching point is (r, 0). Both arcs must hold exactly r there, so a detour through
        // an integer would show up at 1e300.
        EXPECT_EQ(list.GetRecord(0)->FX2, r);
        EXPECT_EQ(list.GetRecord(1)->FX1, r);
    }
}
