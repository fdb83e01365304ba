// Stroking whole outline lists, rectangle conversion and the list-of-lists variants.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "OutlineListTestSupport.h"
#include "OutlineObjectShapesTestSupport.h"
#include "geometry/OutlineList.h"
#include "rtl/Exception.h"

namespace {

using shape_test::AllLines;
using shape_test::IsChain;

// Angles in these tests are in degrees while std::cos and std::sin take radians, so every
// trigonometric call multiplies by this factor.
constexpr double kDeg = std::numbers::pi / 180;

// A quarter disc of radius r about the origin: the arc from angle a1 to a2 and the two radii.
void add_slice(TBoardOutlineObjectList& list, double r, double a1, double a2, bool cw = false)
{
    const double x1 = r * std::cos(a1 * kDeg);
    const double y1 = r * std::sin(a1 * kDeg);
    const double x2 = r * std::cos(a2 * kDeg);
    const double y2 = r * std::sin(a2 * kDeg);
    // The clockwise arc is entered from the a2 point back to the a1 point, which covers the same
    // curve. The radii below do not change, so the arc then runs against them, and the loop only
    // chains head to tail once the stroking has turned the arc round.
    if (cw) {
        list.AddArcExt(x2, y2, x1, y1, 0, 0, 0, 0, 0, true);
    } else {
        list.AddArc(x1, y1, x2, y2, 0, 0, 0, 0, 0);
    }
    // The radii run from the a2 point to the centre and on to the a1 point, so together with a
    // counter-clockwise arc they close the slice.
    list.AddLine(x2, y2, 0, 0);
    list.AddLine(0, 0, x1, y1);
}

TEST(StrokeArcsTest, ListsOfLinesOnlyAreLeftAloneAndEmptyListsFail)
{
    auto lines = outline_test::lineList(3, "open chain");
    const auto before = outline_test::identities(*lines);
    EXPECT_TRUE(lines->StrokeArcs(1e-4));
    // Comparing the element pointers rather than their coordinates shows that the list kept the
    // very same objects, not equal copies.
    EXPECT_EQ(outline_test::identities(*lines), before);

    TBoardOutlineObjectList empty;
    // An empty list gives false, whereas the list of lines above gives true although nothing was
    // changed there either.
    EXPECT_FALSE(empty.StrokeArcsWithSweepAngle(1e-4, 10));
    EXPECT_EQ(empty.Count(), 0);
}

TEST(StrokeArcsTest, ArcsAndCirclesBecomeClosedLoopsOfChords)
{
    struct Case {
        std::string name;
        double a1, a2, sweep, tol;
        bool cw;
        int lines;  // chords plus the two radii
    };
    // 92 degrees at 5 gives 18 full chords and a rest of 2 degrees, whose chord is 2 * 10 * sin(1
    // degree), about 0.349. At tolerance 1e-4 that rest becomes the 19th chord; at 0.2 it is
    // shorter than 2 * 0.2 = 0.4 and gets no line of its own.
    const std::vector<Case> cases = {
        {"quarter at 5", 0, 90, 5, 1e-4, false, 18 + 2},
        {"92 degrees at 5", 0, 92, 5, 1e-4, false, 19 + 2},
        {"92 degrees, closing chord under twice the tolerance", 0, 92, 5, 0.2, false, 18 + 2},
        {"clockwise, stroked as its reverse", 30, 150, 10, 1e-4, true, 12 + 2},
        {"no full chord fits", 0, 10.5, 10, 1e-4, false, 1 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBoardOutlineObjectList list;
        list.fListName = "Slice";
        add_slice(list, 10, c.a1, c.a2, c.cw);
        ASSERT_TRUE(list.StrokeArcsWithSweepAngle(c.tol, c.sweep));
        EXPECT_EQ(list.Count(), c.lines);
        EXPECT_TRUE(AllLines(list));
        EXPECT_TRUE(IsChain(list, c.tol));
        EXPECT_EQ(list.fListName, "Slice");
        // The chords and both radii have to be recognised as one shape; a break between arc and
        // radius would show up here as a different loop count.
        EXPECT_EQ(list.fNumLoops, 1);
    }

    // A circle of width 0 at 10 degrees: 36 equal chords from and back to (xc + r, yc).
    TBoardOutlineObjectList circle;
    circle.AddCircle(4, 5, 3);
    ASSERT_TRUE(circle.StrokeArcsWithSweepAngle(1e-6, 10));
    // 360 / 10 divides evenly, so there is no short closing chord and all chords can be held to
    // one length below.
    ASSERT_EQ(circle.Count(), 36);
    EXPECT_TRUE(IsChain(circle, 1e-9));
    EXPECT_NEAR(circle.GetRecord(0)->FX1, 7, 1e-9);
    EXPECT_NEAR(circle.GetRecord(0)->FY1, 5, 1e-9);
    for (const TOutlineObjectPtr& chord : circle) {
        // A chord over an angle s has length 2 * r * sin(s / 2): with r = 3 and s = 10 degrees
        // that is 6 * sin(5 degrees), about 0.523.
        EXPECT_NEAR(chord->CalcLineLength(), 6 * std::sin(5 * kDeg), 1e-9);
    }
}

TEST(StrokeArcsTest, EveryShapeOfAMixedListComesBackAsALoopOfItsOwn)
{
    TBoardOutlineObjectList list;
    // The four shapes are placed well apart, so that no end point of one can be joined to another
    // and the loop count is exactly the number of shapes.
    add_slice(list, 10, 0, 90);
    list.AddCircle(50, 50, 5);
    TOutlineObject oval(etOval, 0, 0, 0, 0, -40, 0, 4, 30, 0, false);
    oval.fWidthOrHeight = 12;
    // The list takes a copy, so the width must be set before this call; a later change to the
    // local record would not reach the list.
    list.AddFromRecord(oval);
    list.AddBoundingRectangle(100, 100, 110, 120);
    ASSERT_TRUE(list.StrokeArcs(1e-4));
    ASSERT_EQ(list.fNumLoops, 4);
    for (int loop = 0; loop < 4; ++loop) {
        SCOPED_TRACE(loop);
        TBoardOutlineObjectList one;
        ASSERT_TRUE(list.GetLoopByIndex(loop, one));
        // The order of the loops is not assumed. A single element identifies the rectangle, since
        // it has no arc to stroke, while every stroked shape consists of several lines.
        if (one.Count() == 1) {
            EXPECT_EQ(one.GetRecord(0)->FElement, etRectangle);  // kept as it was
        } else {
            EXPECT_TRUE(AllLines(one));
            EXPECT_TRUE(IsChain(one, 1e-4));
        }
    }
}

TEST(StrokeArcsTest, WhenNothingClosesTheListKeepsItsElementsWithTheirDirectionsSettled)
{
    TBoardOutlineObjectList list;
    // A lone clockwise quarter from (0, 10) to (10, 0) has nothing that leads back to its start,
    // so no loop can be built from it.
    const int arc = list.AddArcExt(0, 10, 10, 0, 0, 0, 0, 0, 0, true);
    const auto before = outline_test::identities(list);
    EXPECT_FALSE(list.StrokeArcsWithSweepAngle(1e-4, 10));
    // The arc is turned round in place: same object, but now counter-clockwise from (10, 0) to (0,
    // 10). A false result therefore does not mean that the elements are unchanged.
    EXPECT_EQ(outline_test::identities(list), before);
    const TOutlineObject& e = *list.GetRecord(arc);
    EXPECT_FALSE(e.FIsCw);
    EXPECT_EQ(e.FX1, 10);
    EXPECT_EQ(e.FY2, 10);
}

TEST(StrokeArcsTest, ListOfListsVariantsStrokeEveryList)
{
    TOutlineLists lists;
    for (const double sweep : {0.0, 1.0}) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        // The loop value only places the circles, at x = 0 and x = 100; both have radius 10 and so
        // must give equal counts.
        list->AddCircle(sweep * 100, 0, 10);
        lists.Add(list);
    }
    TBoardOutlineObjectList::StrokeObjectLists(lists, 1e-4);
    // This variant is given no sweep angle; 72 chords for a full circle correspond to 5 degrees
    // each.
    EXPECT_EQ(lists.GetRecord(0)->Count(), 72);
    EXPECT_EQ(lists.GetRecord(1)->Count(), 72);

    TOutlineLists coarse;
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->AddCircle(0, 0, 10);
    coarse.Add(list);
    TBoardOutlineObjectList::StrokeObjectListsWithSweepAngle(coarse, 1e-4, 30);
    EXPECT_EQ(coarse.GetRecord(0)->Count(), 12);
}

TEST(StrokeArcsTest, ArcObjectToLinesAppendsCopiesAfterWhatTheListHeld)
{
    TBoardOutlineObjectList source;
    source.AddArc(10, 0, 0, 10, 0, 0, 0, 0, 0);
    TBoardOutlineObjectList target;
    target.AddLine(-1, -1, -2, -2);
    source.ArcObjectToLines(0, 1e-4, 30, target);
    // The quarter arc at 30 degrees gives 3 chords, which follow the one line already in the
    // target.
    ASSERT_EQ(target.Count(), 4);
    EXPECT_EQ(target.GetRecord(0)->FX1, -1);
    EXPECT_TRUE(AllLines(target));
    EXPECT_EQ(source.Count(), 1);  // the arc itself stays

    TBoardOutlineObjectList tiny;
    // The end points are only 0.001 apart, below the tolerance of 0.01 used in the next call, so
    // the arc adds nothing and the target stays at 4.
    tiny.AddArc(10, 0, 10, 0.001, 0, 0, 0, 0, 0);
    tiny.ArcObjectToLines(0, 0.01, 5, target);
    EXPECT_EQ(target.Count(), 4);  // too short to leave a line
}

TEST(StrokeArcsTest, StrokeArcsOnlyLeavesCirclesAndBuildsNoShapes)
{
    TBoardOutlineObjectList list;
    list.fListName = "Mixed";
    list.AddLine(20, 20, 30, 30);
    list.AddArc(10, 0, 0, 10, 0, 0, 0, 0, 0);
    list.AddCircle(50, 50, 5);
    // Mind the argument order: here the sweep angle comes first and the tolerance second, the
    // reverse of StrokeArcsWithSweepAngle.
    list.StrokeArcsOnly(10, 1e-4);
    // The line stays at index 0, the arc's 90 / 10 = 9 chords take indexes 1 to 9 in its place,
    // and the circle moves from index 2 to 10.
    ASSERT_EQ(list.Count(), 1 + 9 + 1);
    EXPECT_EQ(list.GetRecord(0)->FX1, 20);  // order kept: no shape building
    EXPECT_EQ(list.GetRecord(10)->FElement, etCircle);
    EXPECT_EQ(list.fListName, "Mixed");
}

TEST(StrokeArcsTest, ArcsThatCannotBeStrokedInReasonableTimeAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(TBoardOutlineObjectList&)> add;
        double tol, sweep;
    };
    // NaN makes every ordered comparison false, so a plain upper limit would not stop it. The
    // finite case is refused for its size alone: 90 / 1e-7 is 900 million chords.
    const Case cases[] = {
        {"centre not a number", [](auto& l) { l.AddArcExt(10, 0, 0, 10, NAN, 0, 10, 0, 90, false); }, 0.001, 5},
        {"point infinite", [](auto& l) { l.AddArcExt(INFINITY, 0, 0, 10, 0, 0, 10, 0, 90, false); }, 0.001, 5},
        {"circle radius not a number", [](auto& l) { l.AddCircle(0, 0, NAN); }, 0.001, 5},
        {"billions of chords", [](auto& l) { l.AddArcExt(10, 0, 0, 10, 0, 0, 10, 0, 90, false); }, 0.001, 1e-7},
        {"tolerance not a number", [](auto& l) { l.AddArcExt(10, 0, 0, 10, 0, 0, 10, 0, 90, false); }, NAN, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBoardOutlineObjectList list;
        c.add(list);
        // The adders have to accept the bad values, otherwise the throw below would not come from
        // stroking. AddCircle turns away a radius of zero or less, yet a NaN radius gets through.
        ASSERT_EQ(list.Count(), 1);
        EXPECT_THROW(list.StrokeArcsWithSweepAngle(c.tol, c.sweep), rtl::EMathError);
        // The check has to come before the list is emptied for its result, so that a caller who
        // catches the error still has the original element.
        EXPECT_EQ(list.Count(), 1) << "nothing was emptied";
    }
    // The smallest sweep that is taken gives at most one chord per step of it.
    TBoardOutlineObjectList fine;
    fine.AddArcExt(1e6, 0, 0, 1e6, 0, 0, 1e6, 0, 90, false);
    TOutlineLists chords;
    // The result is the index of the added list; a negative one ends the test here, because the
    // next line reads chords[0].
    ASSERT_GE(fine.GetRecord(0)->ArcObjectToListInObjectList(0.001, TOutlineObject::kMinStrokeSweep, chords), 0);
    EXPECT_LE(chords[0]->Count(), static_cast<int>(90 / TOutlineObject::kMinStrokeSweep) + 1);
}

TEST(ConvertRectanglesTest, RectanglesBecomeFourPlainSidesWhereTheyStood)
{
    TBoardOutlineObjectList list;
    list.fListName = "Fills";
    list.AddLine(-5, -5, -6, -6);
    list.GetRecord(0)->fNetName = "GND";
    const int rect = list.AddBoundingRectangle(0, 0, 4, 2);
    list.GetRecord(rect)->fNetName = "VCC";
    list.GetRecord(rect)->fLayerName = "Top";
    list.AddCircle(9, 9, 1);
    const auto before = outline_test::identities(list);

    list.ConvertRectanglesToLines();
    // The line and the circle on either side of the rectangle show that its 4 sides take its place
    // at indexes 1 to 4 and push the circle to 5.
    ASSERT_EQ(list.Count(), 6);
    EXPECT_EQ(list.fListName, "Fills");
    // The other elements are copies with all their attributes.
    EXPECT_NE(list.GetRecord(0), before[0]);
    EXPECT_EQ(list.GetRecord(0)->fNetName, "GND");
    EXPECT_EQ(list.GetRecord(5)->FElement, etCircle);
    // Bottom, right, top, left, with none of the rectangle's attributes.
    const double sides[4][4] = {{0, 0, 4, 0}, {4, 0, 4, 2}, {4, 2, 0, 2}, {0, 2, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const TOutlineObject& side = *list.GetRecord(1 + i);
        EXPECT_EQ(side.FElement, etLine);
        EXPECT_NEAR(side.FX1, sides[i][0], 1e-12);
        EXPECT_NEAR(side.FY1, sides[i][1], 1e-12);
        EXPECT_NEAR(side.FX2, sides[i][2], 1e-12);
        EXPECT_NEAR(side.FY2, sides[i][3], 1e-12);
        // The rectangle was on net VCC and layer Top. Code that needs these on the sides has to
        // set them again after the conversion.
        EXPECT_EQ(side.fNetName, "");
        EXPECT_EQ(side.fLayerName, "");
    }
}

TEST(ConvertRectanglesTest, TurnedRectanglesAndTheOtherVariants)
{
    // A rectangle turned a quarter turn about its centre (2, 1).
    TOutlineLists lists;
    auto first = std::make_shared<TBoardOutlineObjectList>();
    const int rect = first->AddBoundingRectangle(0, 0, 4, 2);
    // Corner (0, 0) lies at (-2, -1) from the centre; a quarter turn takes that to (1, -2), so the
    // first side must start at (3, -1).
    first->GetRecord(rect)->FStartAngle = 90;
    lists.Add(first);
    auto second = std::make_shared<TBoardOutlineObjectList>();
    second->AddBoundingRectangle(0, 0, 1, 1);
    lists.Add(second);
    TBoardOutlineObjectList::ConvertRectanglesToLinesInLists(lists);
    ASSERT_EQ(first->Count(), 4);
    EXPECT_EQ(second->Count(), 4);
    EXPECT_NEAR(first->GetRecord(0)->FX1, 3, 1e-9);
    EXPECT_NEAR(first->GetRecord(0)->FY1, -1, 1e-9);
    EXPECT_TRUE(IsChain(*first, 1e-9));

    // Rounded rectangles go the same way by their corner fields; plain rectangles stay.
    TBoardOutlineObjectList rounded;
    // Four sides replace this element at indexes 0 to 3, so index 2 is the top side starting at
    // (6, 4), and the plain rectangle ends up at index 4.
    rounded.Add(std::make_shared<TOutlineObject>(etRoundedRectangle, 0, 0, 6, 4, 3, 2, 0, 0, 0, false));
    rounded.AddBoundingRectangle(0, 0, 1, 1);
    rounded.ConvertRoundedRectanglesToLines();
    ASSERT_EQ(rounded.Count(), 5);
    EXPECT_EQ(rounded.GetRecord(2)->FX1, 6);
    EXPECT_EQ(rounded.GetRecord(4)->FElement, etRectangle);
}

TEST(PolygonSmoothingTest, InnerLinesGetSlantedEndsAndTheRestTheirOwnOutline)
{
    TBoardOutlineObjectList list;
    // Three joined lines form an open U. Those at index 1 and 2 have an element on both sides; the
    // one at index 0 has none before it.
    list.AddLine(0, 0, 10, 0);
    list.AddLine(10, 0, 10, 10);
    list.AddLine(10, 10, 0, 10);
    list.AddCircle(50, 50, 2);
    list.AddHole(0, 0, 1, false, htIdfPin);
    for (const TOutlineObjectPtr& e : list) {
        e->fWidthOrHeight = 1;
    }
    TOutlineLists probe;
    // Slanting an end needs a neighbour on that side, so the first and last elements are turned
    // down, and a refusal must not leave a partial list in the result.
    EXPECT_FALSE(list.LineToPolygon(0, 1e-6, probe));  // first
    EXPECT_FALSE(list.LineToPolygon(3, 1e-6, probe));  // not a line
    EXPECT_FALSE(list.LineToPolygon(4, 1e-6, probe));  // last
    EXPECT_EQ(probe.Count(), 0);

    TOutlineLists lists;
    // False does not mean an empty result here: the four outlines made before the hole was reached
    // stay in the lists.
    EXPECT_FALSE(list.ElementsToPolygonsWithSmoothing(1e-6, lists));  // stops at the hole
    ASSERT_EQ(lists.Count(), 4);
    // The inner lines are four-sided; the first is a widened line with round ends.
    EXPECT_GT(lists.GetRecord(0)->Count(), 4);
    EXPECT_EQ(lists.GetRecord(1)->Count(), 4);
    EXPECT_EQ(lists.GetRecord(2)->Count(), 4);
    EXPECT_EQ(lists.GetRecord(3)->fListName, "Circle");
    for (int i = 0; i < lists.Count(); ++i) {
        EXPECT_TRUE(IsChain(*lists.GetRecord(i), 1e-6)) << i;
    }
}

TEST(ClearListTest, EmptiesTheListAndLeavesSharedElementsAlive)
{
    auto list = outline_test::lineList(3);
    // This is a second shared pointer to the middle line, which starts at x = 1, so the line must
    // outlive the clearing of its list.
    const TOutlineObjectPtr kept = list->GetRecord(1);
    list->ClearList();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(kept->FX1, 1);
}

}  // namespace
