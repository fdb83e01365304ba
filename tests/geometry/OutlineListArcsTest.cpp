// Arc recognition: intersections, chord tests, shifts, and recognition of stroked outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OutlineListArcsTestSupport.h"
#include "OutlineListTestSupport.h"
#include "geometry/OutlineList.h"

using arcs_test::StrokedOutline;

namespace {

// Joins each point to the next, so n points give n - 1 lines. Writing the bound as i + 1 < size()
// keeps an empty vector from wrapping the unsigned size below zero; no points or a single one give
// an empty list.
TBoardOutlineObjectList linesThrough(const std::vector<std::pair<double, double>>& points)
{
    TBoardOutlineObjectList list;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        list.AddLine(points[i].first, points[i].second, points[i + 1].first, points[i + 1].second);
    }
    return list;
}

}  // namespace

TEST(OutlineListArcsGeometry, LineIntersectionsHandleVerticalLines)
{
    // A line is passed as gradient and constant. With this gradient the constant holds the x of
    // the vertical line instead of the y intercept, so {V, 3} is x = 3, and y = 2x + 1 meets it at
    // y = 7.
    const double V = TBoardOutlineObjectList::kVerticalGradient;
    struct Case {
        double m1, c1, m2, c2;
        bool ok;
        double x, y;
    } cases[] = {
        {1, 0, -1, 2, true, 1, 1},        // y = x meets y = 2 - x
        {V, 3, 2, 1, true, 3, 7},         // x = 3 meets y = 2x + 1
        {2, 1, V, -1, true, -1, -1},      // y = 2x + 1 meets x = -1
        {0.5, 0, 0.50005, 9, false, 0, 0},  // parallel within 1E-4
    };
    for (const Case& c : cases) {
        double x = 0, y = 0;
        EXPECT_EQ(TBoardOutlineObjectList::LocalCalcIntersectionPointOfLines(c.m1, c.c1, c.m2, c.c2, x, y), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(x, c.x);
            EXPECT_DOUBLE_EQ(y, c.y);
        }
    }
}

TEST(OutlineListArcsGeometry, BisectorsOfTwoChordsMeetInTheCentre)
{
    // Chords of the circle of radius 10 about (3, 4), including a horizontal and a vertical one.
    TBoardOutlineObjectList list = linesThrough({{13, 4}, {3, 14}, {-7, 4}, {3, -6}});
    // This is index 3. Its ends are equally far from (3, 4), which is all its bisector needs to
    // run through the centre.
    list.AddLine(-7, 14, 13, 14);  // horizontal, bisector vertical at x = 3
    list.AddArc(0, 0, 0, 0, 3, 4, 10, 0, 90);
    double x = 0, y = 0;
    for (auto [i, j] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {0, 3}}) {
        ASSERT_TRUE(list.CalcInterSectionOfBiSectors(i, j, x, y)) << i << "," << j;
        EXPECT_NEAR(x, 3, 1e-9);
        EXPECT_NEAR(y, 4, 1e-9);
    }
    // Chords 0 and 2 both have gradient -1 and lie opposite each other, so their bisectors are one
    // and the same line and fix no point.
    EXPECT_FALSE(list.CalcInterSectionOfBiSectors(0, 2, x, y)) << "parallel chords";
    EXPECT_FALSE(list.CalcInterSectionOfBiSectors(0, 4, x, y)) << "an arc is no chord";
}

TEST(OutlineListArcsGeometry, LinesIntersectAndMeasureTheirAngle)
{
    TBoardOutlineObjectList list;
    list.AddLine(5, -10, 5, 10);   // vertical at x = 5
    list.AddLine(0, 0, 10, 10);    // y = x
    list.AddLine(0, 2, 10, 2);     // horizontal
    list.AddLine(0, 0, -10, 10);   // y = -x
    double x = 0, y = 0;
    ASSERT_TRUE(list.CalcInterSectionLinesByIndex(0, 1, x, y));
    EXPECT_NEAR(x, 5, 1e-9);
    EXPECT_NEAR(y, 5, 1e-9);
    ASSERT_TRUE(list.CalcInterSectionLinesByIndex(1, 2, x, y));
    EXPECT_NEAR(x, 2, 1e-9);
    EXPECT_NEAR(y, 2, 1e-9);
    EXPECT_NEAR(list.CalcAngleBetweenLinesByIndex(1, 2), 45, 1e-6);
    EXPECT_NEAR(list.CalcAngleBetweenLinesByIndex(1, 3), 90, 1e-3);
    EXPECT_NEAR(list.CalcAngleBetweenLinesByIndex(2, 0), 90, 1e-3);
}

TEST(OutlineListArcsChordTests, StartNextAndLastLineOfAnArc)
{
    // Five 20-degree chords of the circle of radius 1000 about the origin.
    StrokedOutline arc(1000, 0);
    arc.arcAround(0, 0, 100, 5);
    TBoardOutlineObjectListPtr list = arc.chords();
    double xc = 0, yc = 0;
    // On success the centre is written to xc and yc, and the calls below take it from there, so
    // this one has to run first.
    ASSERT_TRUE(list->StartOfArcTest(0, 1e-6, xc, yc));
    EXPECT_NEAR(xc, 0, 1e-6);
    EXPECT_NEAR(yc, 0, 1e-6);
    EXPECT_TRUE(list->NextLineIsPartOfArcTest(3, 1e-6, xc, yc));
    EXPECT_FALSE(list->NextLineIsPartOfArcTest(4, 1e-6, xc, yc)) << "the last line is not a next line";
    EXPECT_TRUE(list->LastLineIsPartOfArcTest(1e-6, xc, yc));
    EXPECT_FALSE(list->LastLineIsPartOfArcTest(1e-6, xc + 1, yc));
    // From index 3 only two chords are left. The failure overwrites the centre with -1, -1, so
    // this call must follow the ones that need the real centre.
    EXPECT_FALSE(list->StartOfArcTest(3, 1e-6, xc, yc)) << "runs past the end";
    EXPECT_EQ(xc, -1.0);
    EXPECT_EQ(yc, -1.0);

    // Three chords of one circle whose second and third differ in length do not start an arc.
    StrokedOutline uneven(1000, 0);
    // Each call goes on from where the last one ended, giving chords of 10, 10 and 30 degrees:
    // about 174, 174 and 518 long on radius 1000. They share a centre, so only their lengths can
    // make StartOfArcTest refuse them.
    uneven.arcAround(0, 0, 10, 1).arcAround(0, 0, 10, 1).arcAround(0, 0, 30, 1);
    EXPECT_FALSE(uneven.chords()->StartOfArcTest(0, 1, xc, yc));
    EXPECT_TRUE(uneven.chords()->NextTwoLinesArePartOfArcTest(0, 1, xc, yc));
}

TEST(OutlineListArcsChordTests, TurnAngleAndDirection)
{
    struct Case {
        double turn;  // degrees, anticlockwise positive
        bool sharp;   // turns by more than 60 degrees
        bool cw;
    } cases[] = {{10, false, false}, {-10, false, true}, {59, false, false}, {61, true, false},
                 {-61, true, true},  {170, true, false}, {-170, true, true}};
    // Each turn is tried from four headings so that the answer cannot hang on the gradient; at 90
    // the first line is vertical. Heading 90 with a turn of 10 gives the points (0, 0), (0, 100)
    // and about (-17.4, 198.5).
    for (double heading : {0.0, 37.0, 90.0, 200.0}) {
        for (const Case& c : cases) {
            const double a1 = heading * std::numbers::pi / 180;
            const double a2 = (heading + c.turn) * std::numbers::pi / 180;
            TBoardOutlineObjectList list = linesThrough(
                {{0, 0}, {100 * std::cos(a1), 100 * std::sin(a1)},
                 {100 * std::cos(a1) + 100 * std::cos(a2), 100 * std::sin(a1) + 100 * std::sin(a2)}});
            EXPECT_EQ(list.NextLineIsAtLessThanMinimumAngle(0, 1e-9), c.sharp) << heading << " " << c.turn;
            EXPECT_EQ(list.StartArcIsClockWiseUsingLines(0, 1e-9), c.cw) << heading << " " << c.turn;
        }
    }
}

TEST(OutlineListArcsShifts, ShiftToIndexMatchesRepeatedShiftUp)
{
    for (int count : {0, 1, 2, 5, 9}) {
        for (int index : {-1, 0, 1, 3, 4, 8, 9, 23}) {
            TBoardOutlineObjectListPtr fast = outline_test::lineList(count);
            TBoardOutlineObjectListPtr slow = outline_test::lineList(count);
            fast->ShiftToIndex(index);
            // An index of 0 or -1 skips this loop, so ShiftToIndex must then leave the order
            // alone. An index beyond the count, such as 23 for nine lines, has to match 23 single
            // shifts.
            for (int k = 0; k < index; ++k) {
                slow->ShiftUp();
            }
            ASSERT_EQ(fast->Count(), slow->Count());
            for (int i = 0; i < fast->Count(); ++i) {
                EXPECT_EQ(fast->GetRecord(i)->FX1, slow->GetRecord(i)->FX1) << count << " " << index << " " << i;
            }
        }
    }
}
