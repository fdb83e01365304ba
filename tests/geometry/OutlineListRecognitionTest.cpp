/*
 * Checks which closed outlines an outline list recognises, namely rectangles, squares, slots,
 * rounded rectangles and circles made of arcs or lines, and how it looks up elements and lists.
 * Fixtures are built about a known centre, then in places turned and shifted, so that the expected
 * centre, sizes and angle follow from the numbers put in. The shape tests return a bool and write
 * their findings through reference arguments. ConvertMultiArcShapesToCircles and LinesToCircle
 * replace elements in the list itself, so whatever needs the original arcs or lines has to run
 * before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListRecognitionTestSupport.h"

namespace {

using namespace recognition_test;

constexpr double kTol = 1e-6;

struct RectangleCase {
    std::string name;
    Points corners;
    double xc, yc, length1, length2, angle;
};

TEST(RectangleRecognitionTest, RectanglesInLoopOrderGiveCentreSidesAndAngle)
{
    const std::vector<RectangleCase> cases{
        {"axis 40 x 20 from the bottom", rectangleCorners(20, 10, 40, 20, 0), 20, 10, 40, 20, 0},
        {"turned 30", rectangleCorners(5, 7, 40, 20, 30), 5, 7, 40, 20, 30},
        {"turned 120", rectangleCorners(-3, 2, 40, 20, 120), -3, 2, 40, 20, -60},
        {"turned 90", rectangleCorners(0, 0, 40, 20, 90), 0, 0, 40, 20, 89.9999994},
    };
    for (const RectangleCase& c : cases) {
        TBoardOutlineObjectList list;
        addPolygon(list, c.corners);
        double xc = 0, yc = 0, l1 = 0, l2 = 0, angle = 0;
        ASSERT_TRUE(list.RectangleTest(kTol, xc, yc, l1, l2, angle)) << c.name;
        EXPECT_NEAR(xc, c.xc, 1e-5) << c.name;
        EXPECT_NEAR(yc, c.yc, 1e-5) << c.name;
        EXPECT_NEAR(l1, c.length1, 1e-9) << c.name;
        EXPECT_NEAR(l2, c.length2, 1e-9) << c.name;
        EXPECT_NEAR(angle, c.angle, 1e-6) << c.name;
        bool zeroAndTwo = false;
        EXPECT_TRUE(list.IsRect(kTol, zeroAndTwo));
        EXPECT_TRUE(zeroAndTwo);
    }
}

TEST(RectangleRecognitionTest, SidesOutOfLoopOrderTakeTheAdjacentSideFromLineTwo)
{
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 40, 0);    // bottom
    list.AddLine(40, 20, 0, 20);  // top
    list.AddLine(0, 20, 0, 0);    // left
    list.AddLine(40, 0, 40, 20);  // right
    bool zeroAndTwo = true;
    ASSERT_TRUE(list.IsRect(kTol, zeroAndTwo));
    EXPECT_FALSE(zeroAndTwo);
    double xc = 0, yc = 0, l1 = 0, l2 = 0, angle = 0;
    ASSERT_TRUE(list.RectangleTest(kTol, xc, yc, l1, l2, angle));
    EXPECT_NEAR(xc, 20, 1e-6);
    EXPECT_NEAR(yc, 10, 1e-6);
    EXPECT_EQ(l1, 40);
    EXPECT_EQ(l2, 20);
}

// Corners that are not square would be rebuilt as a rectangle of the same sides: a different outline.
TEST(RectangleRecognitionTest, FourSidedOutlinesWithoutSquareCornersAreNoRectangles)
{
    struct Case {
        std::string name;
        Points corners;
        double tol;
    };
    // Each outline has some property of a rectangle or square, but no four square corners. The
    // parallelogram has equal opposite sides, the rhombus four sides of 10, and the kite two pairs
    // of equal adjacent sides. The trapezoid's bottom and top have gradients 0 and 0.25, which a
    // tolerance of 5 treats as parallel.
    const std::vector<Case> cases{
        {"parallelogram", {{0, 0}, {40, 0}, {50, 20}, {10, 20}}, kTol},
        {"rhombus", {{0, 0}, {10, 0}, {16, 8}, {6, 8}}, kTol},
        {"trapezoid within the loose gradient tolerance", {{0, 0}, {40, 0}, {40, 20}, {0, 10}}, 5},
        {"kite", {{0, 0}, {10, -5}, {30, 0}, {10, 5}}, kTol},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        addPolygon(list, c.corners);
        bool zeroAndTwo = false;
        double xc = 0, yc = 0, l1 = 0, l2 = 0, angle = 0, size = 0;
        EXPECT_FALSE(list.IsRect(c.tol, zeroAndTwo)) << c.name;
        EXPECT_FALSE(list.RectangleTest(c.tol, xc, yc, l1, l2, angle)) << c.name;
        EXPECT_FALSE(list.SquareTest(c.tol, xc, yc, size, angle)) << c.name;
    }

    // Three points give three lines, and the arc makes four elements, so the number of elements
    // cannot be what rejects this list. The list after it has lines only, but one too few.
    TBoardOutlineObjectList withArc;
    addPolygon(withArc, {{0, 0}, {40, 0}, {40, 20}});
    addArc(withArc, 20, 20, 20, 0, 180);
    bool flag = false;
    EXPECT_FALSE(withArc.IsRect(kTol, flag));
    TBoardOutlineObjectList three;
    addPolygon(three, {{0, 0}, {40, 0}, {40, 20}});
    EXPECT_FALSE(three.IsRect(kTol, flag));
}

TEST(RectangleRecognitionTest, SquaresNeedFourEqualSides)
{
    TBoardOutlineObjectList square;
    addPolygon(square, rectangleCorners(3, 4, 10, 10, 45));
    double xc = 0, yc = 0, size = 0, angle = 0;
    ASSERT_TRUE(square.SquareTest(kTol, xc, yc, size, angle));
    EXPECT_NEAR(xc, 3, 1e-6);
    EXPECT_NEAR(yc, 4, 1e-6);
    EXPECT_NEAR(size, 10, 1e-9);
    EXPECT_NEAR(angle, 45, 1e-9);

    // The sides differ by 0.5. Opposite sides still match, so it is a rectangle at 0.1, but it
    // counts as a square only once the tolerance covers the 0.5.
    TBoardOutlineObjectList nearly;
    addPolygon(nearly, rectangleCorners(0, 0, 10.5, 10, 0));
    double l1 = 0, l2 = 0;
    EXPECT_TRUE(nearly.RectangleTest(0.1, xc, yc, l1, l2, angle));
    EXPECT_FALSE(nearly.SquareTest(0.1, xc, yc, size, angle));
    EXPECT_TRUE(nearly.SquareTest(1, xc, yc, size, angle));
}

// Line, arc, line, arc: sides of 3 and end radius 1 about the origin.
TBoardOutlineObjectList slot(double sideB = 3)
{
    // sideB moves only the right end of the lower line. At 5 that line ends at x 3.5 while the
    // right arc stays at 1.5, so the outline no longer joins there, but the two side lengths can
    // be compared.
    TBoardOutlineObjectList list;
    list.AddLine(1.5, 1, -1.5, 1);
    addArc(list, -1.5, 0, 1, 90, 270);
    list.AddLine(-1.5, -1, -1.5 + sideB, -1);
    addArc(list, 1.5, 0, 1, 270, 90);
    return list;
}

TEST(SlotRecognitionTest, SlotsGiveCentreWidthOverallLengthAndAngle)
{
    struct Case {
        double turn, xo, yo;
        double angle;
    };
    // The overall length is the side plus both end radii, 3 + 1 + 1 = 5, and the width is twice
    // the radius. As with rectangles, a turn of 150 is reported as -30.
    for (const Case& c : std::vector<Case>{{0, 0, 0, 0}, {60, 2, 3, 60}, {150, -4, 1, -30}}) {
        TBoardOutlineObjectList list = slot();
        list.RotateAroundPoint(c.turn, 0, 0);
        // The shift must follow the turn: the slot is still centred on the origin when it is
        // turned, so the offset alone is the expected centre.
        list.AddOffsetToList(c.xo, c.yo);
        double xc = 0, yc = 0, hole = 0, length = 0, angle = 0;
        ASSERT_TRUE(list.SlottedHoleTest(0, xc, yc, hole, length, angle)) << c.turn;
        EXPECT_NEAR(hole, 2, 1e-9);
        EXPECT_NEAR(length, 5, 1e-9);
        EXPECT_NEAR(xc, c.xo, 1e-9);
        EXPECT_NEAR(yc, c.yo, 1e-9);
        EXPECT_NEAR(angle, c.angle, 1e-6);
    }
    double xc = 0, yc = 0, hole = 0, length = 0, angle = 0;
    // Sides of 3 and 5 differ by 2: a tolerance of 1 rejects them, and a tolerance of exactly 2
    // accepts them, so the limit itself is included.
    TBoardOutlineObjectList uneven = slot(5);
    EXPECT_FALSE(uneven.SlottedHoleTest(1, xc, yc, hole, length, angle));
    EXPECT_TRUE(uneven.SlottedHoleTest(2, xc, yc, hole, length, angle));
    // CountElements is not called in this test, so the counts have to be in place when
    // SlottedHoleTest returns.
    EXPECT_EQ(uneven.FLineCount, 2);
    EXPECT_EQ(uneven.FArcCount, 2);

    // The extra line leaves two arcs but makes three lines, which is no slot whatever the lengths.
    TBoardOutlineObjectList threeLines = slot();
    threeLines.AddLine(0, 0, 1, 1);
    EXPECT_FALSE(threeLines.SlottedHoleTest(1, xc, yc, hole, length, angle));
}

// A rounded rectangle of 10 x 6 with corner radius 1 about the origin, sides first.
TBoardOutlineObjectList roundedRectangle()
{
    // Lines sit at the even indexes and arcs at the odd ones. The straight parts are shorter than
    // the overall sizes by two radii: 4 for the 6 and 8 for the 10.
    TBoardOutlineObjectList list;
    list.AddLine(5, -2, 5, 2);
    addArc(list, 4, 2, 1, 0, 90);
    list.AddLine(4, 3, -4, 3);
    addArc(list, -4, 2, 1, 90, 180);
    list.AddLine(-5, 2, -5, -2);
    addArc(list, -4, -2, 1, 180, 270);
    list.AddLine(-4, -3, 4, -3);
    addArc(list, 4, -2, 1, 270, 360);
    return list;
}

TEST(RoundedRectangleRecognitionTest, SizesFollowTheSignOfTheFirstSidesGradient)
{
    struct Case {
        double turn, xo, yo;
        double xsize, ysize, angle;
    };
    // The first side is the right one, 4 long, and xsize belongs to the side that gives the angle.
    // Turned by -30 it rises at 60 degrees, so xsize is 4 + 2 = 6. Turned by 45 it points to 135
    // degrees and falls, so the next side is used instead: 8 + 2 = 10 at 45 degrees.
    const std::vector<Case> cases{
        {0, 0, 0, 6, 10, 89.9999994},  // first side vertical: sizes read across it
        {45, 7, -2, 10, 6, 45},        // first side falls: sizes and angle from the second
        {-30, 1, 1, 6, 10, 60},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list = roundedRectangle();
        list.RotateAroundPoint(c.turn, 0, 0);
        list.AddOffsetToList(c.xo, c.yo);
        double xc = 0, yc = 0, xs = 0, ys = 0, angle = 0, r = 0;
        ASSERT_TRUE(list.RoundedRectangleTest(0, xc, yc, xs, ys, angle, r)) << c.turn;
        EXPECT_NEAR(r, 1, 1e-12);
        EXPECT_NEAR(xs, c.xsize, 1e-9) << c.turn;
        EXPECT_NEAR(ys, c.ysize, 1e-9) << c.turn;
        EXPECT_NEAR(angle, c.angle, 1e-6) << c.turn;
        EXPECT_NEAR(xc, c.xo, 1e-9);
        EXPECT_NEAR(yc, c.yo, 1e-9);
    }

    TBoardOutlineObjectList uneven = roundedRectangle();
    // The side starts at (-5, 2), so ending at y 4 gives it a length of 2 against the right side's
    // 4. That difference of 2 is more than the tolerance of 1.
    uneven.GetRecord(4)->FY2 = 4;  // left side longer than the right
    double xc = 0, yc = 0, xs = 0, ys = 0, angle = 0, r = 0;
    EXPECT_FALSE(uneven.RoundedRectangleTest(1, xc, yc, xs, ys, angle, r));
    EXPECT_EQ(r, 1);  // the corner radius is written before the sides are compared
    // The sizes keep their starting value on failure, so a caller must look at the result before
    // using them.
    EXPECT_EQ(xs, 0);
}

TEST(CircleRecognitionTest, CirclesOfArcs)
{
    TBoardOutlineObjectList quarters;
    for (int q = 0; q < 4; ++q) {
        addArc(quarters, 0, 0, 5, 90 * q, 90 * q + 90);
    }
    // Two half arcs also cover the full turn, yet CircleTest does not accept them, while four
    // quarters pass.
    TBoardOutlineObjectList halves;
    addArc(halves, 0, 0, 5, 0, 180);
    addArc(halves, 0, 0, 5, 180, 360);
    TBoardOutlineObjectList circle;
    circle.AddCircle(1, 2, 3);
    TBoardOutlineObjectList square;
    addPolygon(square, rectangleCorners(0, 0, 2, 2, 0));
    EXPECT_TRUE(quarters.CircleTest());
    EXPECT_TRUE(circle.CircleTest());
    EXPECT_FALSE(halves.CircleTest());
    EXPECT_FALSE(square.CircleTest());
    EXPECT_FALSE(TBoardOutlineObjectList().CircleTest());
}

TEST(CircleRecognitionTest, LoopsOfArcsOnlyBecomeCirclesAndOtherLoopsStay)
{
    // Eight arcs of 45 degrees form one circle. The square's lines at indexes 8 to 11 get label 1,
    // which keeps them a separate loop; with one label throughout, the loop would not consist of
    // arcs only.
    TBoardOutlineObjectList list;
    list.fListName = "Holes";
    for (int k = 0; k < 8; ++k) {
        const int i = addArc(list, 10, 20, 4, 45 * k, 45 * k + 45);
        list.GetRecord(i)->fWidthOrHeight = 0.5;
        list.GetRecord(i)->FKeepoutType = "Route";
        list.GetRecord(i)->FIsMountingHole = true;
    }
    addPolygon(list, rectangleCorners(0, 0, 2, 2, 0));
    for (int i = 8; i < 12; ++i) {
        list.GetRecord(i)->FLoopLabel = 1;
    }

    ASSERT_TRUE(list.ConvertMultiArcShapesToCircles());
    // One circle replaces the eight arcs and the four lines remain. Width and keepout type carry
    // over from the arcs, but the mounting hole mark does not.
    ASSERT_EQ(list.Count(), 5);
    const TOutlineObject& c = *list.GetRecord(0);
    EXPECT_EQ(c.FElement, etCircle);
    EXPECT_EQ(c.FXC, 10);
    EXPECT_EQ(c.FYC, 20);
    EXPECT_EQ(c.FRad, 4);
    EXPECT_EQ(c.fWidthOrHeight, 0.5);
    EXPECT_EQ(c.FKeepoutType, "Route");
    EXPECT_FALSE(c.FIsMountingHole);
    EXPECT_EQ(c.FLoopLabel, 0);
    // X1 is the centre less the radius, 10 - 4 = 6, and Y2 the centre plus the radius, 20 + 4 =
    // 24.
    EXPECT_EQ(c.FX1, 6);  // circle data from centre and radius
    EXPECT_EQ(c.FY2, 24);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(list.GetRecord(i)->FElement, etLine);
        EXPECT_EQ(list.GetRecord(i)->FLoopLabel, 1);
    }
    EXPECT_EQ(list.fListName, "Holes");

    TBoardOutlineObjectList mixed = slot();
    EXPECT_FALSE(mixed.ConvertMultiArcShapesToCircles());
    EXPECT_EQ(mixed.Count(), 4);
    EXPECT_EQ(mixed.GetRecord(1)->FElement, etArc);
}

TEST(LineSearchTest, LongestLineNeedsToBeLongerByMoreThanTheTolerance)
{
    struct Case {
        std::vector<double> lengths;  // 0 stands for an arc
        double tol;
        int expected;
    };
    // With a tolerance of 1, 10.5 does not displace 10, but 12 does. A lone 0.5 does not exceed
    // the tolerance either, so no line is found. Of equal lines the first wins, and the returned
    // index counts the arcs in between.
    const std::vector<Case> cases{
        {{10, 10.5, 12}, 1, 2}, {{10, 10.5}, 1, 0}, {{0, 0.5}, 1, -1}, {{5, 5}, 0, 0}, {{0, 3, 0, 9}, 0, 3}, {{}, 0, -1},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        for (const double length : c.lengths) {
            // The quarter arc of radius 50 is about 78.5 long, more than any line in the cases, so
            // counting arcs as lines would change the expected index.
            if (length == 0)
                addArc(list, 0, 0, 50, 0, 90);
            else
                list.AddLine(0, 0, 0, length);
        }
        EXPECT_EQ(list.GetIndexOfLongestLine(c.tol), c.expected);
    }
    TBoardOutlineObjectList kinds;
    addArc(kinds, 0, 0, 1, 0, 90);
    kinds.AddCircle(0, 0, 1);
    EXPECT_EQ(kinds.GetIndexOfFirstLine(), -1);
    kinds.AddLine(0, 0, 1, 1);
    EXPECT_EQ(kinds.GetIndexOfFirstLine(), 2);
    kinds.CountElements();
    EXPECT_EQ(kinds.FLineCount, 1);
    EXPECT_EQ(kinds.FArcCount, 1);
    EXPECT_EQ(kinds.fCircleCount, 1);
    EXPECT_FALSE(kinds.ContainsLinesAndArcsOnly());
    EXPECT_TRUE(slot().ContainsLinesAndArcsOnly());
}

TEST(LineSearchTest, StartPointsOfFirstAndLastElementCompareWithinTolerance)
{
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 10, 0);
    list.AddLine(10, 0, 10, 10);
    EXPECT_FALSE(list.StartAndEndPointsEqualTest(0.5));
    // The start is 0.4 off in x and in y, about 0.57 as a distance, yet 0.5 accepts it: the
    // coordinates are compared one by one. The line's end lies exactly on the first start, so the
    // failure at 0.3 shows that the start is what counts.
    list.AddLine(0.4, -0.4, 0, 0);
    EXPECT_TRUE(list.StartAndEndPointsEqualTest(0.5));
    EXPECT_FALSE(list.StartAndEndPointsEqualTest(0.3));
    EXPECT_FALSE(TBoardOutlineObjectList().StartAndEndPointsEqualTest(1));
}

TEST(LinesCircleTest, RegularPolygonsOfTwelveLinesPassTheCircleTests)
{
    TBoardOutlineObjectList twelve;
    addPolygon(twelve, regularPolygon(3, 4, 10, 12));
    EXPECT_TRUE(twelve.IsCircleMadeFromLines(1e-6));
    EXPECT_TRUE(twelve.IsCircleTestUsingAverageCenterPoint(1e-6));
    EXPECT_TRUE(twelve.IsCircleTestUsingLength(1e-6));
    // By now the line's fWidthOrHeight holds its length, the chord 2 r sin(pi / 12), about 5.18.
    EXPECT_NEAR(twelve.GetRecord(0)->fWidthOrHeight, 2 * 10 * std::sin(std::numbers::pi / 12), 1e-9);
    // The perimeter falls short of the circle's by about 0.71.
    EXPECT_TRUE(twelve.IsCircleTestUsingCircumference(1));
    EXPECT_FALSE(twelve.IsCircleTestUsingCircumference(0.5));
    // The radius is measured to the corners; to the middle of a side it would be about 9.66.
    EXPECT_NEAR(twelve.CalcRadiusOfLinesMakingCircle(3, 4), 10, 1e-9);
    double xc = 0, yc = 0;
    twelve.CalcCentroidByAverage(xc, yc);
    EXPECT_NEAR(xc, 3, 1e-9);
    EXPECT_NEAR(yc, 4, 1e-9);

    // Replaces the twelve lines with one circle, so the checks on lines have to come before it.
    twelve.LinesToCircle();
    ASSERT_EQ(twelve.Count(), 1);
    EXPECT_EQ(twelve.GetRecord(0)->FElement, etCircle);
    EXPECT_NEAR(twelve.GetRecord(0)->FXC, 3, 1e-6);
    EXPECT_NEAR(twelve.GetRecord(0)->FRad, 10, 1e-6);

    // Twelve lines of a long rectangle: no circle.
    TBoardOutlineObjectList box;
    // The points make 5 + 1 + 5 + 1 = 12 lines, so the box has as many as the polygon that passed
    // and must fail on its shape.
    Points p;
    for (int i = 0; i < 5; ++i) p.emplace_back(i * 10, 0);
    p.emplace_back(50, 5);
    for (int i = 5; i > 0; --i) p.emplace_back(i * 10, 10);
    p.emplace_back(0, 5);
    addPolygon(box, p);
    ASSERT_EQ(box.Count(), 12);
    EXPECT_FALSE(box.IsCircleMadeFromLines(1e-3));
    EXPECT_FALSE(box.IsCircleTestUsingAverageCenterPoint(1e-3));
    EXPECT_FALSE(box.IsCircleTestUsingCircumference(1e-3));
    // All corners are equally far from the centre and the tolerance is wide, so it is the number
    // of lines that rejects this polygon.
    TBoardOutlineObjectList eleven;
    addPolygon(eleven, regularPolygon(0, 0, 10, 11));
    EXPECT_FALSE(eleven.IsCircleTestUsingLength(1));
    EXPECT_FALSE(eleven.IsCircleMadeFromLines(1));
}

TEST(IndexSearchTest, SearchesByKindPositionCommentAndName)
{
    TBoardOutlineObjectList list;
    list.AddLine(5, 0, 5, 10);     // 0: vertical at 5
    list.AddLine(-2, 0, -1, 20);   // 1: steep (gradient 20) at -2..-1
    list.AddLine(9, 0, 9, 3);      // 2: vertical at 9
    addArc(list, 9, 1.5, 1.5, 270, 90);  // 3: chord vertical at 9, bulging to 10.5
    list.AddLine(0, 0, 12, 1);     // 4: reaches furthest right
    list.GetRecord(2)->FComment = "Track";
    list.GetRecord(3)->FComment = "track";

    EXPECT_EQ(list.GetIndexOfVerticalLineWithLowestXVal(), 1);
    EXPECT_EQ(list.GetIndexOfVerticalLineWithHighestXVal(), 2);
    // Despite the name, lines count here too: index 0 is the vertical line at 5. The line with
    // gradient 20 further left is passed over, though the line search above accepts it as
    // vertical.
    EXPECT_EQ(list.GetIndexOfVerticalArcWithLowestXVal(), 0);
    EXPECT_EQ(list.GetIndexOfVerticalArcWithHighestXVal(), 2);  // the line comes first at x 9
    EXPECT_EQ(list.GetIndexOfElementWithHighestX(), 4);
    // Case is ignored and the first match wins, so the element commented "Track" is found before
    // "track".
    EXPECT_EQ(list.GetIndexOfComment("TRACK"), 2);
    EXPECT_EQ(list.GetIndexOfComment("Arc"), -1);
    EXPECT_EQ(list.CenterCoordExists(9, 1.5), 3);
    EXPECT_EQ(list.CenterCoordExists(9, 1.5000001), -1);

    list.AddCircle(0, 0, 1);
    EXPECT_EQ(list.GetIndexOfVerticalLineWithLowestXVal(), -1);  // lines and arcs only
    EXPECT_EQ(TBoardOutlineObjectList().GetIndexOfElementWithHighestX(), -1);

    TOutlineLists lists;
    for (const std::string name : {"Board", "GapErrors", "Cut"}) {
        auto l = std::make_shared<TBoardOutlineObjectList>();
        l->fListName = name;
        lists.Add(l);
    }
    EXPECT_EQ(TBoardOutlineObjectList::GetIndexOfListByName("cut", lists), 2);
    EXPECT_EQ(TBoardOutlineObjectList::GetIndexOfListByName("Hole", lists), -1);
    EXPECT_TRUE(lists.GetRecord(1)->IsGapErrorList());
    EXPECT_FALSE(lists.GetRecord(0)->IsGapErrorList());
    // IsGapErrorList minds the case of the name, unlike the search by name above.
    lists.GetRecord(0)->fListName = "gaperrors";
    EXPECT_FALSE(lists.GetRecord(0)->IsGapErrorList());
}

TEST(IndexSearchTest, OvalSidesShareOneBisector)
{
    TBoardOutlineObjectList oval = slot();
    int i1 = -1, i2 = -1;
    // The sides' midpoints are (0, 1) and (0, -1), so both have the line x = 0 as bisector. The
    // last argument is checked against the number of elements: the slot's four pass for 4 but not
    // for 5.
    ASSERT_TRUE(oval.IsOvalShapeTest(i1, i2, 1e-9, 4));
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(i2, 2);
    EXPECT_FALSE(oval.IsOvalShapeTest(i1, i2, 1e-9, 5));

    TBoardOutlineObjectList turned = slot();
    turned.RotateAroundPoint(30, 0, 0);
    ASSERT_TRUE(turned.IsOvalShapeTest(i1, i2, 1e-9, 4));
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(i2, 2);

    // No two sides of a triangle are parallel, so their bisectors cross at a point without
    // coinciding.
    TBoardOutlineObjectList triangle;
    addPolygon(triangle, {{0, 0}, {4, 0}, {1, 3}});
    EXPECT_FALSE(triangle.IsOvalShapeTest(i1, i2, 1e-9, 3));

    TBoardOutlineObjectList circles;
    // An empty list does not count as circles only.
    EXPECT_FALSE(circles.ContainsCirclesOnly());
    circles.AddCircle(0, 0, 1);
    EXPECT_TRUE(circles.ContainsCirclesOnly());
}

}  // namespace
