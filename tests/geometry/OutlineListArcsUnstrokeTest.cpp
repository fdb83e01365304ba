// The second family of arc recognisers and oval rebuilding.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "OutlineListArcsTestSupport.h"
#include "support/GeometryAssertions.h"

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;

// Every name is followed by a space, the last one too, so expected strings such as "Line Arc " end
// in a space. Comparing the text checks number, kind and order of the elements at once.
std::string kinds(const TBoardOutlineObjectList& list)
{
    std::string text;
    for (const TOutlineObjectPtr& e : list) {
        text += e->GetElementName() + " ";
    }
    return text;
}

int countKind(const TBoardOutlineObjectList& list, TElementType kind)
{
    int n = 0;
    for (const TOutlineObjectPtr& e : list) {
        n += e->FElement == kind ? 1 : 0;
    }
    return n;
}

// A regular polygon of n sides about the origin, its first side horizontal at the bottom.
TBoardOutlineObjectListPtr polygon(int n, double r)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    // Starting half a side before -90 degrees centres the first side on the bottom: with n = 9 it
    // runs from -110 to -70.
    const double a0 = -90 - 180.0 / n;
    for (int k = 0; k < n; ++k) {
        const double a = (a0 + 360.0 * k / n) * kDegToRad, b = (a0 + 360.0 * (k + 1) / n) * kDegToRad;
        list->AddLine(r * std::cos(a), r * std::sin(a), r * std::cos(b), r * std::sin(b));
    }
    return list;
}

}  // namespace

TEST(OutlineListArcsUnstroke, InterpolatedLinesBecomeArcsAndCircles)
{
    {
        SCOPED_TRACE("single line and rectangle stay");
        TBoardOutlineObjectList line;
        line.AddLine(0, 0, 5, 5);
        EXPECT_TRUE(line.InterpolatedLinesToArcs(0.01));
        EXPECT_EQ(kinds(line), "Line ");
        TBoardOutlineObjectList rect;
        // The corners of a rectangle always lie on one circle, so its sides are chords with a
        // common centre and still have to stay lines. The result is true all the same: it does not
        // report a change.
        rect.AddRectangleAsLines(0, 0, 40, 20, 0);
        EXPECT_TRUE(rect.InterpolatedLinesToArcs(0.01));
        EXPECT_EQ(kinds(rect), "Line Line Line Line ");
    }
    {
        SCOPED_TRACE("a circle of 36 chords");
        TBoardOutlineObjectListPtr circle = arcs_test::circle(50, 36).chords(0, 100, -20);
        EXPECT_TRUE(circle->InterpolatedLinesToArcs(0.01));
        ASSERT_EQ(kinds(*circle), "Circle ");
        EXPECT_NEAR(circle->GetRecord(0)->FXC, 100, 1e-6);
        EXPECT_NEAR(circle->GetRecord(0)->FYC, -20, 1e-6);
        EXPECT_NEAR(circle->GetRecord(0)->FRad, 50, 1e-6);
    }
    {
        // The radial lines end the run: the arc takes the chords up to the one before the last, which
        // stays a line, as the bisector of the last chord and the closing radius does not meet the centre.
        SCOPED_TRACE("a sector of nine chords");
        // Eleven lines go in: the radius out, nine chords of 10 degrees and the radius back. Four
        // elements remain: the two radii, an arc over eight chords, hence the end angle of 80, and
        // the ninth chord.
        TBoardOutlineObjectListPtr sector = arcs_test::sector(100, 90, 9).chords();
        ASSERT_TRUE(sector->InterpolatedLinesToArcs(0.01));
        ASSERT_EQ(sector->Count(), 4) << kinds(*sector);
        EXPECT_EQ(countKind(*sector, etArc), 1);
        for (const TOutlineObjectPtr& e : *sector) {
            if (e->FElement == etArc) {
                EXPECT_NEAR(e->FXC, 0, 1e-6);
                EXPECT_NEAR(e->FYC, 0, 1e-6);
                EXPECT_NEAR(e->FRad, 100, 1e-6);
                EXPECT_NEAR(e->FX1, 100, 1e-6);
                EXPECT_NEAR(e->FEndAngle, 80, 1e-6);
                EXPECT_FALSE(e->FIsCw);
            }
        }
        EXPECT_TRUE(geometry_assert::IsClosedChain(*sector, 1e-6)) << "sector";
    }
}

TEST(OutlineListArcsUnstroke, UnStrokingRecognisesEachShapeOfAList)
{
    // The circle spans 450 to 550 on both axes and the rounded rectangle ends at (400, 200), so
    // the shapes stay apart although one list holds their 36 and 40 lines. The nine elements
    // expected are four sides, four corners and the circle.
    TBoardOutlineObjectListPtr circle = arcs_test::circle(50, 36).chords(0, 500, 500);
    TBoardOutlineObjectListPtr rounded = arcs_test::roundedRectangle(400, 200, 40, 9).chords();
    TBoardOutlineObjectList both;
    both.AddDataFromList(*rounded);
    both.AddDataFromList(*circle);
    EXPECT_TRUE(both.UnStrokeArcs(0.01, false));
    EXPECT_EQ(countKind(both, etCircle), 1) << kinds(both);
    EXPECT_EQ(countKind(both, etArc), 4) << kinds(both);
    EXPECT_EQ(countKind(both, etLine), 4) << kinds(both);

    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 10, 0);
    open.AddLine(10, 0, 10, 10);
    EXPECT_TRUE(open.UnStrokeArcs(0.01, false));
    EXPECT_EQ(open.Count(), 2);

    TOutlineLists lists;
    lists.Add(arcs_test::circle(50, 36).chords());
    lists.Add(arcs_test::sector(100, 90, 9).chords());
    EXPECT_TRUE(TBoardOutlineObjectList::UnStrokeArcsInLists(lists, 0.01));
    EXPECT_EQ(kinds(*lists.GetRecord(0)), "Circle ");
    EXPECT_EQ(countKind(*lists.GetRecord(1), etArc), 1);
    lists.Add(std::make_shared<TBoardOutlineObjectList>());  // an empty list does not close
    // The result covers all the lists together, so one that fails turns it false, while a
    // container without lists gives true.
    EXPECT_FALSE(TBoardOutlineObjectList::UnStrokeArcsInLists(lists, 0.01));
    EXPECT_TRUE(TBoardOutlineObjectList::UnStrokeArcsInLists(TOutlineLists(), 0.01));
}

TEST(OutlineListArcsUnstroke, ArcStartTakenFromANeighbourWhoseLineRunsThroughTheCentre)
{
    struct Case {
        const char* name;
        double px1, py1, px2, py2;  // the element before the arc
        bool taken;
    } cases[] = {
        {"line through the centre", -20, 0, -10, 0, true},
        {"vertical line through the centre", 0, -30, 0, -5, false},  // parallel to the radius: no crossing
        {"line missing the centre", -20, 3, -10, 3, false},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        list.AddLine(c.px1, c.py1, c.px2, c.py2);
        list.AddArc(10, 0, 0, 10, 0, 0, 10, 0, 90);  // radius through its end runs down the Y axis
        list.AddLine(0, 10, 5, 12);                    // the element after it misses the centre
        // The result is false even in the case where the arc's start moves, so it cannot be used
        // to tell whether the arc changed.
        EXPECT_FALSE(list.LinesToArcsPreviousLineCheck(0.01)) << c.name;
        // A line that is taken gives the arc its first point, not its near end: y = 0 crosses the
        // radius x = 0 at the centre, and the start goes from (10, 0) to (-20, 0). The line y = 3
        // crosses that radius at (0, 3), 3 away from the centre.
        EXPECT_EQ(list.GetRecord(1)->FX1, c.taken ? c.px1 : 10) << c.name;
        EXPECT_EQ(list.GetRecord(1)->FY1, c.taken ? c.py1 : 0) << c.name;
    }
}

TEST(OutlineListArcsUnstroke, ShortLineNearlySquareOnAnArcsEndIsTakenIntoTheArc)
{
    struct Case {
        const char* name;
        int arcIndex;
        double direction, length;  // of the short line leaving the arc's end at (0, 100)
        bool taken;
    } cases[] = {
        {"100 degrees from the arc's end, short", 1, 190, 10, true},
        {"110 degrees", 1, 200, 10, false},
        {"too long", 1, 190, 25, false},
        {"arc first in the list", 0, 190, 10, false},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        if (c.arcIndex == 1) {
            // Without this line the arc is element 0 and has no element before it; the short line
            // is the same as in the first case, yet it must stay.
            list.AddLine(100, -50, 100, 0);
        }
        list.AddArc(100, 0, 0, 100, 0, 0, 100, 0, 90);
        // The direction is measured from the X axis and the radius at the arc's end points to 90,
        // so 190 is 100 degrees off it and 200 is 110.
        const double ex = c.length * std::cos(c.direction * kDegToRad);
        const double ey = 100 + c.length * std::sin(c.direction * kDegToRad);
        list.AddLine(0, 100, ex, ey);
        list.AddLine(ex, ey, -50, 0);
        list.AddLine(-50, 0, 100, -50);
        const int before = list.Count();
        list.FixAltiumLineNextToArcProblem();
        EXPECT_EQ(list.Count(), c.taken ? before - 1 : before) << c.name;
        const TOutlineObject& arc = *list.GetRecord(c.arcIndex);
        // A line that is taken passes on the angle of its far end, not the position: for direction
        // 190 and length 10 that end is about (-9.85, 98.26), at 95.72 degrees. The arc's end
        // stays on radius 100, so FX2 is about -9.97.
        const double endAngle = c.taken ? std::atan2(ey, ex) / kDegToRad : 90;
        EXPECT_NEAR(arc.FEndAngle, endAngle, 1e-9) << c.name;
        EXPECT_NEAR(arc.FX2, 100 * std::cos(endAngle * kDegToRad), 1e-9) << c.name;
    }
}

TEST(OutlineListArcsUnstroke, OvalRebuiltFromItsTwoParallelSides)
{
    struct Case {
        const char* name;
        double rotation;
    } cases[] = {{"horizontal", 0}, {"turned 30 degrees", 30}, {"vertical", 90}, {"turned -60 degrees", -60}};
    for (const Case& c : cases) {
        // Sides 40 long, 10 apart, with two stray pieces that the rebuilt oval replaces.
        TBoardOutlineObjectList list;
        list.fListName = "Oval";
        list.AddLine(40, 5, 0, 5);
        list.AddLine(0, 5, -3, 0);
        list.AddLine(0, -5, 40, -5);
        list.AddLine(40, -5, 43, 0);
        list.RotateAroundPoint(c.rotation, 0, 0);
        list.AddOffsetToList(7, 3);
        // Indexes 0 and 2 name the two sides. They are 10 apart, so the end arcs get radius 5,
        // with centres midway between the sides' ends, at (0, 0) and (40, 0) before the turn and
        // the move.
        ASSERT_TRUE(list.OvalShapeLinesToArcs(0, 2, 1e-6)) << c.name;
        ASSERT_EQ(list.Count(), 4) << c.name;
        EXPECT_EQ(list.fListName, "Oval");
        EXPECT_EQ(countKind(list, etLine), 2) << c.name;
        const double a = c.rotation * kDegToRad;
        std::vector<std::pair<double, double>> centres;
        for (const TOutlineObjectPtr& e : list) {
            if (e->FElement == etLine) {
                EXPECT_NEAR(e->CalcLineLength(), 40, 1e-6) << c.name;
            } else {
                ASSERT_EQ(e->FElement, etArc) << c.name;
                EXPECT_NEAR(e->FRad, 5, 1e-6) << c.name;
                EXPECT_FALSE(e->FIsCw) << c.name;
                centres.emplace_back(e->FXC, e->FYC);
            }
        }
        ASSERT_EQ(centres.size(), 2u);
        for (double x : {0.0, 40.0}) {
            // The expected centre gets the same turn and then the same move as the sides; at 30
            // degrees the one at 40 lands near (41.64, 23). The order of the arcs is left open, so
            // both are searched.
            const double cx = 7 + x * std::cos(a), cy = 3 + x * std::sin(a);
            const bool found = (std::fabs(centres[0].first - cx) < 1e-6 && std::fabs(centres[0].second - cy) < 1e-6) ||
                               (std::fabs(centres[1].first - cx) < 1e-6 && std::fabs(centres[1].second - cy) < 1e-6);
            EXPECT_TRUE(found) << c.name << " centre at " << x;
        }
        EXPECT_TRUE(geometry_assert::IsClosedChain(list, 1e-6)) << c.name;
    }

    TBoardOutlineObjectList bottom;
    // The same two sides are refused in a list with fTop cleared, and both lines must still be
    // there afterwards.
    bottom.fTop = false;
    bottom.AddLine(40, 5, 0, 5);
    bottom.AddLine(0, -5, 40, -5);
    EXPECT_FALSE(bottom.OvalShapeLinesToArcs(0, 1, 1e-6));
    EXPECT_EQ(bottom.Count(), 2);

    TBoardOutlineObjectList flat;
    // These sides lie on one line, no distance apart, which would give end arcs of radius 0.
    flat.AddLine(40, 0, 0, 0);
    flat.AddLine(0, 0, 40, 0);
    EXPECT_FALSE(flat.OvalShapeLinesToArcs(0, 1, 1e-6));
    EXPECT_EQ(flat.Count(), 2);
}

TEST(OutlineListArcsUnstroke, FirstLineShiftedToTheFront)
{
    TBoardOutlineObjectList list;
    list.AddArc(10, 0, 0, 10, 0, 0, 10, 0, 90);
    list.AddArc(0, 10, -10, 0, 0, 0, 10, 90, 180);
    list.AddLine(-10, 0, 0, 0);
    list.AddLine(0, 0, 10, 0);
    // The cyclic order is kept: the two arcs move behind the lines together. An FX1 of -10 shows
    // that the first of the two lines leads, not the second.
    EXPECT_TRUE(list.ShiftFirstLineToStartOfList());
    EXPECT_EQ(kinds(list), "Line Line Arc Arc ");
    EXPECT_EQ(list.GetRecord(0)->FX1, -10);

    TBoardOutlineObjectList arcs;
    arcs.AddArc(10, 0, 0, 10, 0, 0, 10, 0, 90);
    EXPECT_FALSE(arcs.ShiftFirstLineToStartOfList());
}

TEST(OutlineListArcsUnstroke, StrokedOvalRebuiltAsLineArcLineArc)
{
    struct Case {
        const char* name;
        double rotation, dx, dy;
        int first;     // the stroked outline starts at this chord
        int refFirst;  // the rebuilt outline starts with this element of the original
    } cases[] = {{"as drawn", 0, 0, 0, 0, 0},
                 {"turned and moved", 30, 100, -50, 0, 0},
                 {"starting on an arc: the first long side found leads", 0, 0, 0, 3, 2}};
    for (const Case& c : cases) {
        // The slot has 14 chords: side 0, end chords 1 to 6, side 7 and end chords 8 to 13.
        // Starting at chord 3 is inside the first end, so the next long side is chord 7, which is
        // element 2 of the original.
        const arcs_test::StrokedOutline slot = arcs_test::slot(40, 10, 6);
        TBoardOutlineObjectListPtr list = slot.chords(c.rotation, c.dx, c.dy, c.first);
        // A successful test also rewrites the 14 chords in place as four elements; a failed one,
        // as with the nonagon below, must leave the count as it was.
        ASSERT_TRUE(list->IsOvalShapeTestExt(0.01)) << c.name;
        ASSERT_EQ(kinds(*list), "Line Arc Line Arc ") << c.name;
        const auto ref = slot.reference(c.rotation, c.dx, c.dy);
        for (int i = 0; i < 4; ++i) {
            const TOutlineObject& e = *list->GetRecord(i);
            const arcs_test::RefElement& r = ref[static_cast<std::size_t>((i + c.refFirst) % 4)];
            EXPECT_NEAR(e.FX1, r.x1, 1e-6) << c.name << " " << i;
            EXPECT_NEAR(e.FY1, r.y1, 1e-6) << c.name << " " << i;
            EXPECT_NEAR(e.FX2, r.x2, 1e-6) << c.name << " " << i;
            EXPECT_NEAR(e.FY2, r.y2, 1e-6) << c.name << " " << i;
            if (r.kind == etArc) {
                EXPECT_NEAR(e.FXC, r.xc, 1e-6) << c.name << " " << i;
                EXPECT_NEAR(e.FYC, r.yc, 1e-6) << c.name << " " << i;
                EXPECT_NEAR(e.FRad, 5, 1e-6) << c.name << " " << i;
                EXPECT_FALSE(e.FIsCw) << c.name << " " << i;
            }
        }
    }

    // A nonagon: its sides 0 and 4 are not parallel, whichever gradient is the larger.
    TBoardOutlineObjectListPtr nonagon = polygon(9, 100);
    EXPECT_FALSE(nonagon->IsOvalShapeTestExt(0.01));
    EXPECT_EQ(nonagon->Count(), 9);
    TBoardOutlineObjectListPtr seven = polygon(7, 100);
    EXPECT_FALSE(seven->IsOvalShapeTestExt(0.01));
}
