// Clean-up and conversions: parabolas, bitmap rectangles and smoothing, first-element properties.
#include <gtest/gtest.h>

#include <cmath>

#include "OutlineListArcsTestSupport.h"
#include "geometry/OutlineList.h"

namespace {

// A parabola element: apex in the centre, a second axis point in the two angle fields.
TOutlineObject parabola(double apexX, double apexY, double axisX, double axisY, double x1, double y1, double x2,
                        double y2)
{
    TOutlineObject p;
    p.FXC = apexX;
    p.FYC = apexY;
    p.FStartAngle = axisX;
    p.FEndAngle = axisY;
    p.FX1 = x1;
    p.FY1 = y1;
    p.FX2 = x2;
    p.FY2 = y2;
    return p;
}

// Distance of (x, y) from the parabola through `through` with apex (0, 0) and axis +Y.
double offCurve(double x, double y, double k) { return std::fabs(y - k * x * x); }

}  // namespace

TEST(OutlineListCleanup, ParabolaBecomesLinesAlongTheCurve)
{
    struct Case {
        const char* name;
        double span;  // distance between the ends across the axis
        int lines;
    } cases[] = {{"0.0101 apart", 0.0101, 5}, {"0.001 apart", 0.001, 1}, {"0.0061 apart", 0.0061, 3}};
    // y = 20 x^2 about the apex (0.3, 0.1), its axis turned to point along -X (axis point left of the apex).
    const double k = 20;
    for (const Case& c : cases) {
        const double xa = -c.span / 2;
        const double xb = c.span / 2;
        // In the turned frame the curve runs from (xa, k xa^2) to (xb, k xb^2); the sketch frame has the
        // axis along -X: (x, y) -> (0.3 - y, 0.1 + x).
        TBoardOutlineObjectList list;
        list.fListName = "Sketch1";
        list.AddFromRecord(parabola(0.3, 0.1, 0.2, 0.1, 0.3 - k * xa * xa, 0.1 + xa, 0.3 - k * xb * xb, 0.1 + xb));
        list.SwParabolaToLines(0, 0.002);
        ASSERT_EQ(list.Count(), c.lines) << c.name;
        EXPECT_TRUE(list.ContainsLinesOnly()) << c.name;
        EXPECT_EQ(list.fListName, "Sketch1") << c.name;
        const TOutlineObject& last = *list.GetRecord(list.Count() - 1);
        EXPECT_NEAR(last.FX2, 0.3 - k * xb * xb, 1e-12) << c.name;
        EXPECT_NEAR(last.FY2, 0.1 + xb, 1e-12) << c.name;
        for (int i = 0; i < list.Count(); ++i) {
            const TOutlineObject& e = *list.GetRecord(i);
            // Back into the turned frame: x = Y - 0.1, y = 0.3 - X.
            EXPECT_LT(offCurve(e.FY2 - 0.1, 0.3 - e.FX2, k), 1e-12) << c.name << " " << i;
            if (i > 0) {
                EXPECT_EQ(e.FX1, list.GetRecord(i - 1)->FX2) << c.name;
            }
        }
    }
}

TEST(OutlineListCleanup, ParabolaStartingAtItsApexIsStillTurnedIntoLines)
{
    // Apex at the origin, axis +Y, the curve from the apex itself to (0.01, 0.002): the start point lies
    // on the axis, so the coefficient must come from the end point.
    TBoardOutlineObjectList list;
    list.AddFromRecord(parabola(0, 0, 0, 1, 0, 0, 0.01, 0.002));
    list.SwParabolaToLines(0, 0.002);
    ASSERT_EQ(list.Count(), 5);
    for (const TOutlineObjectPtr& e : list) {
        EXPECT_TRUE(std::isfinite(e->FX1) && std::isfinite(e->FY1) && std::isfinite(e->FX2) && std::isfinite(e->FY2));
        EXPECT_LT(offCurve(e->FX2, e->FY2, 20), 1e-12);
    }
    EXPECT_EQ(list.GetRecord(0)->FX1, 0);
    EXPECT_EQ(list.GetRecord(0)->FY1, 0);

    // A step that is not positive gives no number of lines: the element stays.
    TBoardOutlineObjectList unchanged;
    unchanged.AddFromRecord(parabola(0, 0, 0, 1, -0.01, 0.002, 0.01, 0.002));
    unchanged.SwParabolaToLines(0, 0);
    ASSERT_EQ(unchanged.Count(), 1);
    EXPECT_EQ(unchanged.GetRecord(0)->FX1, -0.01);
}

TEST(OutlineListCleanup, GraphicRectanglesTallerThanTheMinimumBecomeThickLines)
{
    TBoardOutlineObjectList list;
    list.AddBoundingRectangle(0, 0, 1000, 200);
    list.AddLine(0, 0, 5, 5);
    list.AddBoundingRectangle(0, 500, 1000, 550);  // 50 high
    list.GraphicRectanglesToLines(50);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetRecord(0)->FElement, etLine);
    EXPECT_EQ(list.GetRecord(1)->FElement, etRectangle) << "a rectangle of the minimum height stays";
    const TOutlineObject& thick = *list.GetRecord(2);
    EXPECT_EQ(thick.FElement, etLine);
    EXPECT_EQ(thick.FX1, 100);
    EXPECT_EQ(thick.FY1, 100);
    EXPECT_EQ(thick.FX2, 1100);
    EXPECT_EQ(thick.FY2, 100);
    EXPECT_EQ(thick.fWidthOrHeight, 200);
}

TEST(OutlineListCleanup, SmoothingReplacesNearlyStraightRunsOfSix)
{
    const double pixel = 10;
    // A staircase of seven unit steps rising by `rise` over a run: elements 1 to 6 form one run, the
    // seventh a run of its own.
    auto staircase = [](double rise) {
        TBoardOutlineObjectList list;
        double x = 0, y = 0;
        for (int i = 0; i < 6; ++i) {
            const double ny = (i == 2) ? y + rise : y;  // one jump in the middle of the run
            list.AddLine(x, y, x + 100, ny);
            x += 100;
            y = ny;
        }
        list.AddLine(x, y, x + 100, y);
        return list;
    };
    TBoardOutlineObjectList low = staircase(4 * pixel);
    low.SmoothTrellumGraphicShape(pixel, 1000);
    ASSERT_EQ(low.Count(), 2);
    EXPECT_EQ(low.GetRecord(0)->FX1, 0);
    EXPECT_EQ(low.GetRecord(0)->FX2, 600);
    EXPECT_EQ(low.GetRecord(0)->FY2, 4 * pixel);
    EXPECT_EQ(low.GetRecord(1)->FX1, 600);

    // A bump of exactly five pixels above a level chord stays as it was.
    TBoardOutlineObjectList bump;
    bump.AddLine(0, 0, 100, 0);
    bump.AddLine(100, 0, 100, 5 * pixel);
    bump.AddLine(100, 5 * pixel, 200, 5 * pixel);
    bump.AddLine(200, 5 * pixel, 200, 0);
    bump.AddLine(200, 0, 300, 0);
    bump.AddLine(300, 0, 400, 0);
    TOutlineLists lists;
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    lists.GetRecord(0)->AddDataFromList(bump);
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    lists.GetRecord(1)->AddDataFromList(staircase(4 * pixel));
    TBoardOutlineObjectList::SmoothTrellumLists(pixel, 1000, lists);
    EXPECT_EQ(lists.GetRecord(0)->Count(), 6);
    EXPECT_EQ(lists.GetRecord(1)->Count(), 2);
    EXPECT_EQ(TBoardOutlineObjectList::CountElementsinLists(lists), 8);
}

TEST(OutlineListCleanup, NameAndBodyHeightTravelInTheFirstElement)
{
    TBoardOutlineObjectList first;
    first.fListName = "Body_3";
    first.fBodyHeight = 1.25;
    first.AddLine(0, 0, 1, 0);
    first.SaveListPropertiesInFirstElement();

    TBoardOutlineObjectList other;
    other.MoveObjectsFromList(first);
    other.RestoreListPropertiesFromFirstElement();
    EXPECT_EQ(other.fListName, "Body_3");
    EXPECT_EQ(other.fBodyHeight, 1.25);

    TBoardOutlineObjectList empty;
    empty.fListName = "kept";
    empty.RestoreListPropertiesFromFirstElement();
    empty.SaveListPropertiesInFirstElement();
    EXPECT_EQ(empty.fListName, "kept");

    TOutlineLists lists;
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    lists.GetRecord(0)->fListName = "A";
    lists.GetRecord(0)->AddLine(0, 0, 1, 1);
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    TBoardOutlineObjectList::SavePropertiesOfListsInFirstElement(lists);
    EXPECT_EQ(lists.GetRecord(0)->GetRecord(0)->FComment, "A");
}
