// Pad and hole expansion: grown and shrunk shapes keep their kind, turned shapes come back turned
// about the same centre, castellated holes become closed bands, plated holes get their inserts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "ClipperConnectorTestSupport.h"
#include "geometry/OutlineList.h"
#include "rtl/Exception.h"
#include "support/GeometryAssertions.h"

namespace {

using geometry_assert::IsClosedChain;
using clip_test::pointBounds;

// Shapes are turned by an angle and turned back before they are measured, so sine and cosine
// round-off rules out exact comparison of coordinates.
constexpr double Tol = 1e-6;

// Rounded rectangle of overall size w by h about (xc, yc), corner radius r, in the order the
// expansion rebuilds it: top side first (running towards -X), then anticlockwise.
TBoardOutlineObjectListPtr roundedRectangle(double xc, double yc, double w, double h, double r)
{
    // The corner centres lie at (xc ± hw, yc ± hh), and the straight sides are 2hw and 2hh long.
    // For 100 by 40 with r = 10 that gives sides of 80 and 20. The radius must not exceed half the
    // shorter side, or the straight sides would run backwards.
    auto list = std::make_shared<TBoardOutlineObjectList>();
    const double hw = w / 2 - r;
    const double hh = h / 2 - r;
    list->AddLine(xc + hw, yc + h / 2, xc - hw, yc + h / 2);
    // The zeros stand in the end point arguments; the arc is described by centre, radius and
    // angles in degrees. From 90 to 180 it starts where the top side ends and stops where the left
    // side begins.
    list->AddArc(0, 0, 0, 0, xc - hw, yc + hh, r, 90, 180);
    list->AddLine(xc - w / 2, yc + hh, xc - w / 2, yc - hh);
    list->AddArc(0, 0, 0, 0, xc - hw, yc - hh, r, 180, 270);
    list->AddLine(xc - hw, yc - h / 2, xc + hw, yc - h / 2);
    // The end angle 0 means a full turn here, so the sweep is the quarter from 270 on to 360.
    list->AddArc(0, 0, 0, 0, xc + hw, yc - hh, r, 270, 0);
    list->AddLine(xc + w / 2, yc - hh, xc + w / 2, yc + hh);
    list->AddArc(0, 0, 0, 0, xc + hw, yc + hh, r, 0, 90);
    return list;
}

// Oval with end centres `span` apart and end radius r about (xc, yc), straight sides along X.
TBoardOutlineObjectListPtr oval(double xc, double yc, double span, double r)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    // The end centres lie a to either side of xc, so the whole oval is span + 2r long.
    const double a = span / 2;
    list->AddLine(xc + a, yc + r, xc - a, yc + r);
    // Going from 90 to 270 passes through 180, so this end bulges towards -X; the arc below passes
    // through 0 and bulges towards +X.
    list->AddArc(0, 0, 0, 0, xc - a, yc, r, 90, 270);
    list->AddLine(xc - a, yc - r, xc + a, yc - r);
    list->AddArc(0, 0, 0, 0, xc + a, yc, r, 270, 90);
    return list;
}

double lineLength(const TOutlineObject& e)
{
    // Only the end points are used, so an arc would give its chord. The tests call this on
    // straight elements.
    return std::hypot(e.FX2 - e.FX1, e.FY2 - e.FY1);
}

TEST(OutlineListExpansionTest, RectangleGrowsOrShrinksOnEverySideAboutTheSameCentre)
{
    struct Case {
        double rotation;
        double expansion;
        double width;
        double height;
    };
    // The rectangle below is 100 by 40, and the expansion applies to each side: 10 gives 120 by
    // 60, and -5 gives 90 by 30.
    for (const Case c : {Case{30, 10, 120, 60}, Case{0, 10, 120, 60}, Case{-75, -5, 90, 30}}) {
        SCOPED_TRACE(c.rotation);
        auto list = clip_test::rectangle(150, 80, 250, 120);
        list->RotateAroundPoint(c.rotation, 200, 100);
        list->GetRecord(0)->FStartAngle = c.rotation;  // where the pad readers leave the rotation
        list->ExpandRectangularShape(c.expansion);
        ASSERT_EQ(list->Count(), 4);
        EXPECT_TRUE(list->ContainsLinesOnly());
        EXPECT_TRUE(IsClosedChain(*list, Tol));
        // Turning back about the same centre makes the sides parallel to the axes again, so the
        // bounding box equals the true width and height. It also shows a shifted centre, since the
        // limits are measured from (200, 100).
        list->RotateAroundPoint(-c.rotation, 200, 100);
        const auto b = pointBounds(*list);
        EXPECT_NEAR(b.xl, 200 - c.width / 2, Tol);
        EXPECT_NEAR(b.xh, 200 + c.width / 2, Tol);
        EXPECT_NEAR(b.yl, 100 - c.height / 2, Tol);
        EXPECT_NEAR(b.yh, 100 + c.height / 2, Tol);
    }
    // An empty list must pass through without an exception and without gaining elements.
    TBoardOutlineObjectList empty;
    empty.ExpandSquareShape(10);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(OutlineListExpansionTest, RoundedRectangleKeepsItsStraightSidesAndGrowsItsCorners)
{
    for (const double rotation : {0.0, 35.0}) {
        SCOPED_TRACE(rotation);
        auto list = roundedRectangle(500, -300, 100, 40, 10);
        list->RotateAroundPoint(rotation, 500, -300);
        // Radius 10 grows to 15 and the overall size to 110 by 50, so the straight sides stay at
        // 110 - 2 * 15 = 80 and 50 - 2 * 15 = 20.
        list->ExpandRoundedRectangleShape(5);
        ASSERT_EQ(list->Count(), 8);
        EXPECT_TRUE(IsClosedChain(*list, Tol));
        list->RotateAroundPoint(-rotation, 500, -300);
        for (int i = 0; i < 8; ++i) {
            const TOutlineObject& e = *list->GetRecord(i);
            // The index tells the kind of element: odd ones are corners, 0 and 4 the long sides, 2
            // and 6 the short ones. This relies on the rebuilt list starting with the top side.
            if (i % 2 == 1) {
                EXPECT_EQ(e.FElement, etArc);
                EXPECT_NEAR(e.FRad, 15, Tol);
            } else {
                EXPECT_NEAR(lineLength(e), i % 4 == 0 ? 80 : 20, Tol);
            }
        }
        const auto b = pointBounds(*list);
        EXPECT_NEAR(b.xh - b.xl, 110, Tol);
        EXPECT_NEAR(b.yh - b.yl, 50, Tol);
        EXPECT_NEAR((b.xh + b.xl) / 2, 500, Tol);
        EXPECT_NEAR((b.yh + b.yl) / 2, -300, Tol);
    }
    // Without a corner arc there is nothing to rebuild.
    auto plain = clip_test::rectangle(0, 0, 10, 10);
    plain->ExpandRoundedRectangleShape(5);
    EXPECT_NEAR(pointBounds(*plain).xh, 10, Tol);
}

TEST(OutlineListExpansionTest, OvalSidesMoveAwayFromTheAxisAndEndsFollow)
{
    // Both signs run through the same checks: the end radius of 20 becomes 25 or 15.
    for (const double e : {5.0, -5.0}) {
        SCOPED_TRACE(e);
        auto list = oval(40, 60, 60, 20);
        list->RotateAroundPoint(45, 40, 60);
        list->ExpandOvalShape(e);
        ASSERT_EQ(list->Count(), 4);
        list->RotateAroundPoint(-45, 40, 60);
        const auto b = pointBounds(*list);
        EXPECT_NEAR(b.yh, 60 + 20 + e, Tol);
        EXPECT_NEAR(b.yl, 60 - 20 - e, Tol);
        // The X limits do not depend on e. The bounds are taken from element end points, and the
        // end arcs start and stop above and below their centres at 10 and 70, so their bulge is
        // not counted.
        EXPECT_NEAR(b.xl, 40 - 30, Tol);
        EXPECT_NEAR(b.xh, 40 + 30, Tol);
        for (const int arc : {1, 3}) {
            EXPECT_NEAR(list->GetRecord(arc)->FRad, 20 + e, Tol);
            // Each end arc is a half circle, so once the oval is turned back its two end points
            // are one diameter apart in Y.
            EXPECT_NEAR(std::fabs(list->GetRecord(arc)->FY1 - list->GetRecord(arc)->FY2), 2 * (20 + e), Tol);
        }
        EXPECT_TRUE(IsClosedChain(*list, Tol));
    }
}

TEST(OutlineListExpansionTest, OctagonIsRebuiltGrownAlongItsLongestSide)
{
    for (const double rotation : {0.0, 30.0}) {
        SCOPED_TRACE(rotation);
        TBoardOutlineObjectList list;
        // The corners run anticlockwise on a box of 100 by 100. The upright and level sides are 50
        // long and the slanted ones about 35.4, so the longest side is never a slanted one.
        const double corners[][2] = {{50, -25}, {50, 25}, {25, 50}, {-25, 50}, {-50, 25}, {-50, -25}, {-25, -50}, {25, -50}};
        for (int i = 0; i < 8; ++i) {
            const auto& a = corners[i];
            // The modulo joins the last corner to the first, which closes the outline.
            const auto& b = corners[(i + 1) % 8];
            list.AddLine(a[0] + 500, a[1] + 500, b[0] + 500, b[1] + 500);
        }
        list.RotateAroundPoint(rotation, 500, 500);
        list.ExpandOctagonalShape(10);
        ASSERT_EQ(list.Count(), 8);
        EXPECT_TRUE(list.ContainsLinesOnly());
        EXPECT_TRUE(IsClosedChain(list, Tol));
        // The side along the longest line grows by 2e / sqrt(2); the rest spans the grown box.
        EXPECT_NEAR(lineLength(*list.GetRecord(0)), 50 + 20 / std::sqrt(2.0), Tol);
        // Records 0 and 2 both start at 50 but end at about 64.14 and 60, so equal sides do not
        // grow equally.
        EXPECT_NEAR(lineLength(*list.GetRecord(2)), 60, Tol);
        list.RotateAroundPoint(-rotation, 500, 500);
        const auto b = pointBounds(list);
        EXPECT_NEAR(b.xl, 440, Tol);
        EXPECT_NEAR(b.xh, 560, Tol);
        EXPECT_NEAR(b.yl, 440, Tol);
        EXPECT_NEAR(b.yh, 560, Tol);
    }
    TBoardOutlineObjectList arcsOnly;
    arcsOnly.AddArc(0, 0, 0, 0, 0, 0, 10, 0, 180);
    // With no line in the list there is no longest side to build from, so the arc keeps its
    // radius.
    arcsOnly.ExpandEightSidedShape(5);
    EXPECT_NEAR(arcsOnly.GetRecord(0)->FRad, 10, Tol);
}

// Each point appears as often as an end of one element as the start of another: a closed band.
void expectClosedBand(const TBoardOutlineObjectList& list)
{
    // Coordinates are rounded to whole thousandths to serve as map keys, so 410.0000001 and 410
    // meet in the same entry despite rotation round-off.
    std::map<std::pair<long long, long long>, int> ends;
    for (const TOutlineObjectPtr& e : list) {
        // A start counts up and an end counts down. The order of the elements does not matter, but
        // their direction does: one reversed element in a loop leaves +2 at one point and -2 at
        // another.
        ++ends[{std::llround(e->FX1 * 1000), std::llround(e->FY1 * 1000)}];
        --ends[{std::llround(e->FX2 * 1000), std::llround(e->FY2 * 1000)}];
    }
    for (const auto& [point, balance] : ends) {
        EXPECT_EQ(balance, 0) << point.first << ", " << point.second;
    }
}

TEST(OutlineListExpansionTest, CastellatedRoundHoleBecomesABandAlongItsArc)
{
    for (const double rotation : {0.0, 40.0}) {
        SCOPED_TRACE(rotation);
        TBoardOutlineObjectList list;
        // Arc of radius 100 about (300, 200), cut by a chord 50 below its centre.
        list.AddArc(0, 0, 0, 0, 300, 200, 100, -30, 210);
        // AddArc has worked out the end points from centre, radius and angles: about (386.6, 150)
        // at -30 degrees and (213.4, 150) at 210. The chord runs from the arc's end back to its
        // start.
        const TOutlineObject arc = *list.GetRecord(0);
        list.AddLine(arc.FX2, arc.FY2, arc.FX1, arc.FY1);
        list.RotateAroundPoint(rotation, 300, 200);
        list.ExpandCastellatedRoundHole(10);
        // The chord is dropped, which leaves the original arc, a joining line, the grown arc and a
        // second joining line.
        ASSERT_EQ(list.Count(), 4);
        list.RotateAroundPoint(-rotation, 300, 200);
        expectClosedBand(list);
        const TOutlineObject& grown = *list.GetRecord(2);
        EXPECT_EQ(grown.FElement, etArc);
        EXPECT_NEAR(grown.FRad, 110, Tol);
        // The band is one loop, out along one arc and back along the other, so the two arcs must
        // turn in opposite directions.
        EXPECT_NE(grown.FIsCw, list.GetRecord(0)->FIsCw);
        // The joining lines run along the radius, so their length is the growth, 110 - 100.
        EXPECT_NEAR(lineLength(*list.GetRecord(1)), 10, Tol);
        EXPECT_NEAR(lineLength(*list.GetRecord(3)), 10, Tol);
    }
    // The closing line goes; a list that is then not a single arc is left with the rest.
    TBoardOutlineObjectList twoLines;
    twoLines.AddLine(0, 0, 10, 0);
    twoLines.AddLine(10, 0, 0, 0);
    twoLines.ExpandCastellatedRoundHole(5);
    EXPECT_EQ(twoLines.Count(), 1);
}

TEST(OutlineListExpansionTest, CastellatedSlotBecomesAUShapedBand)
{
    TBoardOutlineObjectList list;
    list.AddArc(0, 0, 0, 0, 0, 0, 50, 0, 180);  // top end, from (50, 0) to (-50, 0)
    list.AddLine(-50, 0, -50, -100);            // left side
    list.AddLine(50, -100, 50, 0);              // right side
    // The cut is added last although it lies between the two sides along the outline, so the
    // expansion does not receive its elements in chain order.
    list.AddLine(-50, -100, 50, -100);          // cut by the board edge
    // The slot is moved off the origin and turned, so the result cannot depend on its position or
    // on sides parallel to the axes.
    list.AddOffsetToList(1000, 2000);
    list.RotateAroundPoint(25, 1000, 2000);
    list.ExpandCastellatedSlot(10, 0.001);
    // Eight elements are the arc and two sides, their three offset counterparts, and two short
    // lines joining them at the board edge.
    ASSERT_EQ(list.Count(), 8);
    list.RotateAroundPoint(-25, 1000, 2000);
    list.AddOffsetToList(-1000, -2000);
    expectClosedBand(list);
    const auto b = pointBounds(list);
    EXPECT_NEAR(b.xl, -60, 1e-6);
    EXPECT_NEAR(b.xh, 60, 1e-6);
    // The band widens sideways to ±60 but stays flush with the board edge: the lower limit is
    // -100, not -110.
    EXPECT_NEAR(b.yl, -100, 1e-6);
    EXPECT_NEAR(list.GetRecord(5)->FRad, 60, 1e-6);

    TBoardOutlineObjectList noArc;
    noArc.AddLine(0, 0, 1, 0);
    // A slot without an arc is an error, whereas the round hole call above leaves such a list in
    // place.
    EXPECT_THROW(noArc.ExpandCastellatedSlot(10, 0.001), rtl::EListError);
}

TEST(OutlineListExpansionTest, PlatingInsertsLieInsideTheirHoles)
{
    TBoardOutlineObjectList holes;
    holes.AddHole(0, 0, 500, true, htIdfPin);
    holes.AddDataFromList(*clip_test::rectangle(2000, 0, 3000, 1000));
    TOutlineLists lists;
    holes.CreatePlatingInserts(35, 1, lists);
    // One list comes back for each closed shape, not for each element: the round hole and the
    // square of four lines.
    ASSERT_EQ(lists.Count(), 2);

    const TBoardOutlineObjectList& round = *lists[0];
    ASSERT_EQ(round.Count(), 2);
    EXPECT_EQ(round.GetRecord(0)->FElement, etCircle);
    EXPECT_EQ(round.GetRecord(1)->FElement, etCircle);
    EXPECT_NEAR(round.GetRecord(0)->FRad, 500, Tol);
    // The outer circle keeps the hole radius and the inner one is smaller by the plating, 500 -
    // 35.
    EXPECT_NEAR(round.GetRecord(1)->FRad, 465, Tol);

    const TBoardOutlineObjectList& square = *lists[1];
    ASSERT_EQ(square.Count(), 8);
    TBoardOutlineObjectList insert;
    // The first four records are the hole outline and the last four the inner one. The inner ones
    // are copied out because the bounds of the full list would show only the hole.
    for (int i = 4; i < 8; ++i) {
        insert.AddFromRecord(*square.GetRecord(i));
    }
    const auto b = pointBounds(insert);
    EXPECT_NEAR(b.xl, 2035, Tol);
    EXPECT_NEAR(b.xh, 2965, Tol);
    EXPECT_NEAR(b.yl, 35, Tol);
    EXPECT_NEAR(b.yh, 965, Tol);
}

TEST(OutlineListExpansionTest, HolesGrowByTheCopperThickness)
{
    TBoardOutlineObjectList list;
    list.fListName = "Holes";
    list.AddHole(0, 0, 500, true, htIdfPin);
    list.AddCircle(5000, 0, 300);
    list.AddDataFromList(*clip_test::rectangle(2000, 0, 3000, 1000));
    list.ExpandHolesByCopperThickness(35);
    EXPECT_EQ(list.fListName, "Holes");
    // The count stays at one hole, one circle and four lines.
    ASSERT_EQ(list.Count(), 6);
    std::map<double, int> circleRadii;
    for (const TOutlineObjectPtr& e : list) {
        EXPECT_NE(e->FElement, etHole);
        if (e->FElement == etCircle) {
            ++circleRadii[e->FRad];
        }
    }
    // Only the hole grows, to 500 + 35, and comes back as a circle; the element that was already a
    // circle keeps its 300.
    EXPECT_EQ(circleRadii, (std::map<double, int>{{300, 1}, {535, 1}}));
    const auto b = pointBounds(list);
    // The square sets the upper limit, 1000 + 35, as the circles reach no higher than 535.
    EXPECT_NEAR(b.yh, 1035, Tol);

    // Elements that close into no shape stay as they were.
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 10, 0);
    open.AddLine(10, 0, 10, 10);
    open.ExpandHolesByCopperThickness(35);
    ASSERT_EQ(open.Count(), 2);
    EXPECT_EQ(open.GetRecord(1)->FY2, 10);
}

}  // namespace

namespace {

std::shared_ptr<TOutlineLists> group(const std::string& name, bool top)
{
    auto g = std::make_shared<TOutlineLists>();
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->fListName = name;
    list->fTop = top;
    list->AddCircle(0, 0, 100000);
    g->Add(list);
    return g;
}

TEST(OutlineListExpansionTest, GroupsAreSelectedBySideAndByName)
{
    TBoardOutlineObjectList::TGroupSet input;
    input.Add(group("Pads_Top", true));
    // The empty group has no first list to take a side from, so the search must step over it. It
    // stays in the input.
    input.Add(std::make_shared<TOutlineLists>());
    input.Add(group("Pads_Bottom", false));
    // Taken before the call, because the matching group is moved out of the input and the same
    // object must turn up in the result.
    const auto bottom = input[2];
    TBoardOutlineObjectList::TGroupSet bottomSide;
    ASSERT_TRUE(TBoardOutlineObjectList::GetListsByLayer(false, input, bottomSide));
    ASSERT_EQ(bottomSide.Count(), 1);
    EXPECT_EQ(bottomSide[0], bottom);
    EXPECT_EQ(input.Count(), 2);
    TBoardOutlineObjectList::TGroupSet none;
    // The only bottom group has already left the input, so repeating the call finds nothing and
    // returns false.
    EXPECT_FALSE(TBoardOutlineObjectList::GetListsByLayer(false, input, none));

    TBoardOutlineObjectList::TGroupSet named;
    named.Add(group("via_12", true));
    named.Add(group("Tracks", true));
    named.Add(group("ViaStitch", false));
    TOutlineLists elements;
    TBoardOutlineObjectList::GetConductorElementsByName(named, "VIA", 1000, elements);
    // The name test ignores case and accepts a partial match: VIA finds via_12 and ViaStitch but
    // not Tracks.
    ASSERT_EQ(elements.Count(), 2);
    for (const TBoardOutlineObjectListPtr& list : elements) {
        EXPECT_TRUE(list->ContainsLinesOnly());
        EXPECT_EQ(list->Count(), 24);  // 15 degrees a line
    }
    EXPECT_EQ(named[0]->Get(0)->GetRecord(0)->FElement, etCircle);  // copies were stroked
}

}  // namespace
