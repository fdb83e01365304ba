// Outline list measures: bounding rectangle and centre, rectangle adders, line measures and gaps,
// intersections, and the tests of which kinds a list holds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "rtl/Exception.h"

namespace {

// Fills small outline lists with hand-picked elements, asks them for rectangles, centres, lengths,
// gaps, crossings and kind tests, and compares the answers with values worked out by hand. Most
// tests run over a table whose rows fill or describe a fresh list, so a row cannot disturb the
// next one. Many out parameters are preset to odd values such as -1, -7 or 99, which shows whether
// a call wrote a result or left the variable alone. Rect holds four plain doubles and is read
// either as low and high corners or as the two end points of a line.
struct Rect {
    double xl, yl, xh, yh;
};

// The closed anticlockwise square loop from (x, y) with the given side.
void addSquareLoop(TBoardOutlineObjectList& list, double x, double y, double side)
{
    // Each side starts where the one before it ended and the last returns to (x, y). The four
    // starts therefore visit all four corners, and so do the four ends, which lets a measure that
    // looks at one end of each side still find the full square.
    list.AddLine(x, y, x + side, y);
    list.AddLine(x + side, y, x + side, y + side);
    list.AddLine(x + side, y + side, x, y + side);
    list.AddLine(x, y + side, x, y);
}

Rect boundingRectangle(const TBoardOutlineObjectList& list)
{
    // The preset of -1 matters for the empty list: its row expects four zeros, so the call has to
    // write its outputs even when there is nothing to measure.
    Rect r{-1, -1, -1, -1};
    list.GetBoundingRectangle(r.xl, r.yl, r.xh, r.yh);
    return r;
}

void expectLine(const TOutlineObject& e, double x1, double y1, double x2, double y2)
{
    // Start and end are compared separately, so a line with the right position but the opposite
    // direction fails. The small tolerance absorbs the rounding left by rotated corners.
    EXPECT_EQ(e.FElement, etLine);
    EXPECT_NEAR(e.FX1, x1, 1e-9);
    EXPECT_NEAR(e.FY1, y1, 1e-9);
    EXPECT_NEAR(e.FX2, x2, 1e-9);
    EXPECT_NEAR(e.FY2, y2, 1e-9);
}

}  // namespace

// For an open line from (10, 0) to (0, 5) the result is xl = 10 and xh = 0, a low bound above the
// high one, because each bound looks at one end of the line. A closed chain gives ordered bounds,
// since its corners are both starts and ends.
TEST(OutlineListMeasures, BoundingRectangleTakesMinimaFromStartsAndMaximaFromEnds)
{
    struct Case {
        const char* what;
        std::function<void(TBoardOutlineObjectList&)> fill;
        Rect expected;
    } cases[] = {
        {"closed loop", [](TBoardOutlineObjectList& l) { addSquareLoop(l, -3, 2, 5); }, {-3, 2, 2, 7}},
        {"single line", [](TBoardOutlineObjectList& l) { l.AddLine(10, 0, 0, 5); }, {10, 0, 0, 5}},
        {"empty", [](TBoardOutlineObjectList&) {}, {0, 0, 0, 0}},
        // The half circle above its chord reaches y = 5, but only its points count.
        {"bulging arc", [](TBoardOutlineObjectList& l) { l.AddArc(5, 0, -5, 0, 0, 0, 5, 0, 180); }, {5, 0, -5, 0}},
        {"far beyond 32-bit", [](TBoardOutlineObjectList& l) { l.AddLine(3e9, 4e9, 5e9, 6e9); },
         {3e9, 4e9, 5e9, 6e9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBoardOutlineObjectList list;
        c.fill(list);
        // In the last row the coordinates exceed 2147483647. A search for the minimum that began
        // at that value would report it instead of 3e9.
        const Rect r = boundingRectangle(list);
        EXPECT_NEAR(r.xl, c.expected.xl, 1e-9);
        EXPECT_NEAR(r.yl, c.expected.yl, 1e-9);
        EXPECT_NEAR(r.xh, c.expected.xh, 1e-9);
        EXPECT_NEAR(r.yh, c.expected.yh, 1e-9);
    }
}

TEST(OutlineListMeasures, ComplexBoundingRectangleCoversElementSizes)
{
    struct Case {
        const char* what;
        std::function<void(TBoardOutlineObjectList&)> fill;
        Rect expected;
    } cases[] = {
        {"wide line and circle",
         [](TBoardOutlineObjectList& l) {
             l.AddLine(0, 0, 10, 0);
             // The expected low corner is (-1, -1), so a line of width 1 grows by its whole width
             // on each side, not by half of it. The high corner (22, 7) comes from the circle: 20
             // + 2 and 5 + 2.
             l.GetRecord(0)->fWidthOrHeight = 1;
             l.AddCircle(20, 5, 2);
         },
         {-1, -1, 22, 7}},
        {"arcs add nothing",
         [](TBoardOutlineObjectList& l) {
             // This arc reaches far beyond the hole, yet the expected rectangle is just the hole,
             // 1 - 0.5 to 1 + 0.5 on both axes. With arcs alone the result is four zeros, the same
             // as for an empty list.
             l.AddArc(0, 0, 0, 0, 100, 100, 50, 0, 90);
             l.AddHole(1, 1, 0.5, false, htIdfPin);
         },
         {0.5, 0.5, 1.5, 1.5}},
        {"arcs only", [](TBoardOutlineObjectList& l) { l.AddArc(0, 0, 0, 0, 100, 100, 50, 0, 90); }, {0, 0, 0, 0}},
        {"empty", [](TBoardOutlineObjectList&) {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBoardOutlineObjectList list;
        c.fill(list);
        Rect r{-1, -1, -1, -1};
        list.GetBoundingRectangleComplex(r.xl, r.yl, r.xh, r.yh);
        EXPECT_DOUBLE_EQ(r.xl, c.expected.xl);
        EXPECT_DOUBLE_EQ(r.yl, c.expected.yl);
        EXPECT_DOUBLE_EQ(r.xh, c.expected.xh);
        EXPECT_DOUBLE_EQ(r.yh, c.expected.yh);
    }
}

TEST(OutlineListMeasures, CentroidAndOffsets)
{
    double xc = -1;
    double yc = -1;
    TBoardOutlineObjectList empty;
    // Both outputs must change from -1 to 0, so an empty list cannot be told from one centred on
    // the origin by this result alone.
    empty.GetCentroid(xc, yc);
    EXPECT_EQ(xc, 0);
    EXPECT_EQ(yc, 0);

    TBoardOutlineObjectList circle;
    circle.AddCircle(3, 4, 2);
    circle.GetCentroid(xc, yc);
    EXPECT_EQ(xc, 3);
    EXPECT_EQ(yc, 4);

    TBoardOutlineObjectList square;
    addSquareLoop(square, 2, 4, 6);
    square.GetCentroid(xc, yc);
    EXPECT_EQ(xc, 5);
    EXPECT_EQ(yc, 7);
    // The local form measures the centre from the lower left corner: (5 - 2, 7 - 4) = (3, 3), half
    // the side of the square.
    square.GetCentroidLocal(xc, yc);
    EXPECT_EQ(xc, 3);
    EXPECT_EQ(yc, 3);
    double xo = 0;
    double yo = 0;
    // The offset runs from the given point to the centre: (5 - 1, 7 - 1) = (4, 6).
    square.GetOffsetFromCentroid(1, 1, xo, yo);
    EXPECT_EQ(xo, 4);
    EXPECT_EQ(yo, 6);
    // Here the sign is the other way round: the corner is subtracted from the given point, (1 - 2,
    // 1 - 4) = (-1, -3). Code that swaps one call for the other has to negate as well.
    square.GetOffsetFromBottomLeft(1, 1, xo, yo);
    EXPECT_EQ(xo, -1);
    EXPECT_EQ(yo, -3);
}

TEST(OutlineListMeasures, RectangleAdders)
{
    TBoardOutlineObjectList list;
    list.AddCircle(100, 100, 1);
    // The turn is about the rectangle's own centre. Corner (0, 0) lies at (-10, -5) from (10, 5),
    // a quarter turn takes that to (5, -10), and adding the centre back gives (15, -5).
    list.AddRectangleAsLines(0, 0, 20, 10, 90);
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.GetRecord(0)->FXC, 100);  // the rotation leaves earlier elements alone
    // A 10 by 20 rectangle centred on (10, 5), starting at (15, -5).
    expectLine(*list.GetRecord(1), 15, -5, 15, 15);
    expectLine(*list.GetRecord(2), 15, 15, 5, 15);
    expectLine(*list.GetRecord(3), 5, 15, 5, -5);
    expectLine(*list.GetRecord(4), 5, -5, 15, -5);

    TBoardOutlineObjectList upright;
    upright.AddRectangleAsLines(1, 2, 4, 6, 0);
    expectLine(*upright.GetRecord(0), 1, 2, 4, 2);
    // The fourth side closes the loop, ending on the corner (1, 2) where the first side began.
    expectLine(*upright.GetRecord(3), 1, 6, 1, 2);
    EXPECT_EQ(upright.GetRecord(0)->fWidthOrHeight, 0);

    TBoardOutlineObjectList boxes;
    // The return value is the index of the new element. The corners are given in falling order and
    // are stored that way, not sorted: FX1 stays 5 and FY2 stays 2.
    EXPECT_EQ(boxes.AddBoundingRectangle(5, 6, 1, 2), 0);
    EXPECT_EQ(boxes.AddBoundingRectangle(1, 2, 5, 6), 1);
    const TOutlineObject& box = *boxes.GetRecord(0);
    EXPECT_EQ(box.FElement, etRectangle);
    EXPECT_EQ(box.FX1, 5);
    EXPECT_EQ(box.FY2, 2);
    EXPECT_EQ(box.FXC, 0);
    EXPECT_EQ(box.FStartAngle, 0);
}

TEST(OutlineListMeasures, ListsBecomeTheirBoundingRectangles)
{
    auto source = std::make_shared<TBoardOutlineObjectList>();
    addSquareLoop(*source, 0, 0, 10);
    // The circle lies inside the square, so it leaves the rectangle at (0, 0) to (10, 10) while
    // making the source five elements long.
    source->AddCircle(5, 5, 1);
    source->fListName = "Board";
    source->fBodyHeight = 1.6;

    TBoardOutlineObjectList lines;
    lines.AddFromList(*source);
    // The contents are replaced by four lines, whereas MakeBoundingRectangle below leaves a single
    // etRectangle element. Both work on a list filled from the source, which must still hold its
    // five elements at the end.
    lines.ListToBoundingRectangle();
    ASSERT_EQ(lines.Count(), 4);
    expectLine(*lines.GetRecord(0), 0, 0, 10, 0);
    expectLine(*lines.GetRecord(2), 10, 10, 0, 10);

    TBoardOutlineObjectList box;
    box.AddFromList(*source);
    box.MakeBoundingRectangle();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.GetRecord(0)->FElement, etRectangle);
    EXPECT_EQ(box.GetRecord(0)->FX2, 10);

    // An empty list has no rectangle to become.
    TBoardOutlineObjectList empty;
    // GetBoundingRectangle answers zeros for an empty list, so without a check on the count both
    // calls would leave a degenerate rectangle at the origin.
    empty.ListToBoundingRectangle();
    empty.MakeBoundingRectangle();
    EXPECT_EQ(empty.Count(), 0);

    TBoardOutlineObjectList target;
    target.AddLine(0, 0, 1, 1);
    // This form appends: the line already in the target stays as element 0. It also takes over the
    // name and body height of the source.
    target.AddFromBoundingRectangle(*source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.GetRecord(1)->FElement, etRectangle);
    EXPECT_EQ(target.GetRecord(1)->FY2, 10);
    EXPECT_EQ(target.fListName, "Board");
    EXPECT_EQ(target.fBodyHeight, 1.6);
    EXPECT_EQ(source->Count(), 5);
}

TEST(OutlineListMeasures, OutlineAndHeightFromLists)
{
    TOutlineLists lists;
    TBoardOutlineObjectList outline;
    outline.OutlineFromLists(lists);
    EXPECT_EQ(outline.Count(), 0);
    EXPECT_EQ(TBoardOutlineObjectList::HeightFromLists(lists), 0);

    auto a = std::make_shared<TBoardOutlineObjectList>();
    addSquareLoop(*a, 2, 3, 4);
    a->fBodyHeight = -5;
    auto b = std::make_shared<TBoardOutlineObjectList>();
    addSquareLoop(*b, 10, 1, 2);
    b->fBodyHeight = -2;
    // The lists hold the same objects as a and b. That is why a height set through b after this
    // point is seen by HeightFromLists.
    lists.Add(a);
    lists.Add(b);
    // A negative height does not come through: -5 and -2 give 0, the same answer as for no lists
    // at all.
    EXPECT_EQ(TBoardOutlineObjectList::HeightFromLists(lists), 0);
    outline.OutlineFromLists(lists);
    ASSERT_EQ(outline.Count(), 4);
    // The squares span (2, 3) to (6, 7) and (10, 1) to (12, 3), so their common rectangle runs
    // from (2, 1) to (12, 7).
    expectLine(*outline.GetRecord(0), 2, 1, 12, 1);
    expectLine(*outline.GetRecord(1), 12, 1, 12, 7);

    // An empty list pulls the rectangle to the origin.
    b->fBodyHeight = 7;
    // The rectangle of the empty list is four zeros, and these enter the common minimum like real
    // coordinates. The lower left corner moves from (2, 1) to (0, 0) while the upper right one
    // stays at (12, 7).
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    EXPECT_EQ(TBoardOutlineObjectList::HeightFromLists(lists), 7);
    TBoardOutlineObjectList withEmpty;
    withEmpty.OutlineFromLists(lists);
    expectLine(*withEmpty.GetRecord(0), 0, 0, 12, 0);
}

TEST(OutlineListMeasures, GradientsAndLengthsOfLines)
{
    struct Case {
        const char* what;
        std::function<void(TBoardOutlineObjectList&)> add;
        double gradient, length;
    } cases[] = {
        {"nearly vertical", [](TBoardOutlineObjectList& l) { l.AddLine(0, 0, 0.0000005, 10); }, 1E8, 10},
        {"nearly flat", [](TBoardOutlineObjectList& l) { l.AddLine(0, 0, 10, 0.000001); }, 0, 10},
        {"sloped", [](TBoardOutlineObjectList& l) { l.AddLine(0, 0, 2, 1); }, 0.5, std::sqrt(5.0)},
        {"downward", [](TBoardOutlineObjectList& l) { l.AddLine(4, 3, 0, 0); }, 0.75, 5},
        {"arc", [](TBoardOutlineObjectList& l) { l.AddArc(0, 0, 0, 0, 0, 0, 1, 0, 90); }, 1E8, 0},
        {"circle", [](TBoardOutlineObjectList& l) { l.AddCircle(0, 0, 1); }, 1E8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBoardOutlineObjectList list;
        c.add(list);
        // Steep and flat lines snap to fixed values. The nearly vertical row would give 10 /
        // 0.0000005 = 2E7 by division, yet 1E8 is expected, and a rise of 0.000001 over 10 gives
        // exactly 0. Arcs and circles also answer 1E8, so that value alone does not prove a
        // vertical line.
        EXPECT_DOUBLE_EQ(list.CalcGradientOfLine(0), c.gradient);
        EXPECT_NEAR(list.CalcLengthOfLine(0), c.length, 1e-12);
    }
    TBoardOutlineObjectList list;
    // A bad index raises an exception; it does not fall back to the 1E8 that elements without a
    // gradient give.
    EXPECT_THROW(list.CalcGradientOfLine(0), rtl::EListError);
}

TEST(OutlineListMeasures, ShortestElementGapsAndAverageLength)
{
    TBoardOutlineObjectList list;
    list.AddCircle(0, 0, 0.1);
    list.AddLine(0, 0, 3, 0);
    list.AddLine(3, 0, 3, 2);
    list.AddArc(0, 0, 0, 0, 3, 4, 2, 270, 90);  // chord 4
    list.AddLine(3, 6, 1, 6);                     // length 2, equal to element 2
    double length = 0;
    int index = -7;
    list.GetMinLengthLine(length, index);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(index, 2);  // the first of equal measures wins
    // The circle adds no length but still counts in the divisor: 11 / 5 = 2.2, not 11 / 4.
    EXPECT_NEAR(list.GetAverageLength(), (3 + 2 + 4 + 2) / 5.0, 1e-12);

    double gap = -1;
    index = -7;
    list.GetMaxGap(gap, index);  // a circle in the list: no gaps measured
    EXPECT_EQ(gap, 0);
    EXPECT_EQ(index, -7);

    TBoardOutlineObjectList chain;
    chain.AddLine(0, 0, 1, 0);
    chain.AddLine(1, 0.5, 2, 0);     // gap 0.5
    chain.AddLine(2, 0, 3, 0);       // none
    chain.AddLine(5, 0, 100, 100);   // gap 2; the way back to the start is not measured
    chain.GetMaxGap(gap, index);
    EXPECT_EQ(gap, 2);
    // The index names the element before the gap: element 2 ends at (3, 0) and element 3 starts at
    // (5, 0).
    EXPECT_EQ(index, 2);

    TBoardOutlineObjectList noLines;
    noLines.AddCircle(1, 1, 1);
    index = -7;
    noLines.GetMinLengthLine(length, index);
    // With no line or arc to measure, the length comes back as this large number and the index is
    // left as it was. A caller has to preset the index to notice that nothing was found.
    EXPECT_EQ(length, 2147483647);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(TBoardOutlineObjectList().GetAverageLength(), 0);
}

TEST(OutlineListMeasures, IntersectionsOfLinesAndBisectors)
{
    struct Case {
        double m1, c1, xval1, m2, c2, xval2, xi, yi;
    } cases[] = {
        {1, 0, 0, -1, 4, 0, 2, 2},
        {2, 1, 0, 999999, 0, 3, 3, 7},   // line 2 vertical through x = 3
        {999999, 0, -2, 0.5, 1, 0, -2, 0},  // line 1 vertical through x = -2
    };
    for (const Case& c : cases) {
        double xi = 0;
        double yi = 0;
        // Lines are given as y = m * x + c, so the first row solves x = 4 - x and gets (2, 2). For
        // a vertical line the x value replaces slope and intercept: in the second row x = 3 goes
        // into 2x + 1 and gives 7. Used as a plain slope, 999999 would put the crossing near x =
        // 0.000001.
        TBoardOutlineObjectList::CalcIntersectionOfTwoLines(c.m1, c.c1, c.xval1, c.m2, c.c2, c.xval2, xi, yi);
        EXPECT_DOUBLE_EQ(xi, c.xi);
        EXPECT_DOUBLE_EQ(yi, c.yi);
    }

    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 4, 2);
    list.AddLine(4, 2, 2, 6);
    list.AddLine(1, 1, 5, 3);  // parallel to the first
    list.AddLine(7, -1, 7, 9);  // vertical
    double xi = 99;
    double yi = 99;
    // A refusal leaves the outputs at 99, so the return value must be checked before they are
    // used.
    EXPECT_FALSE(list.GetIntersectionOfLinesByIndex(0, 2, xi, yi));
    EXPECT_EQ(xi, 99);
    // The lines count as endless: the first one stops at x = 4, but its extension y = x / 2 meets
    // x = 7 at 3.5.
    EXPECT_TRUE(list.GetIntersectionOfLinesByIndex(0, 3, xi, yi));
    EXPECT_DOUBLE_EQ(xi, 7);
    EXPECT_DOUBLE_EQ(yi, 3.5);

    // The bisectors of two sides of a triangle meet at its circumcentre.
    list.GetIntersectionOfLineBiSectorsByIndex(0, 1, xi, yi);
    // The midpoints are (2, 1) and (3, 4), and the bisectors y = -2x + 5 and y = x / 2 + 2.5,
    // which meet at (1, 3). That point is the square root of 10 from all three corners.
    EXPECT_NEAR(xi, 1, 1e-12);
    EXPECT_NEAR(yi, 3, 1e-12);
    xi = yi = 99;
    list.GetIntersectionOfLineBiSectorsByIndex(0, 2, xi, yi);
    EXPECT_EQ(xi, 99);
    EXPECT_EQ(yi, 99);
}

TEST(OutlineListMeasures, TwoLinesAreExtendedOrCutToMeet)
{
    struct Case {
        const char* what;
        Rect first, second;            // as x1, y1, x2, y2
        Rect firstAfter, secondAfter;
    } cases[] = {
        {"both extended", {0, 0, 5, 0}, {10, -5, 10, -1}, {0, 0, 10, 0}, {10, -5, 10, 0}},
        {"both cut at their start", {0, 0, 10, 0}, {3, -2, 3, 5}, {3, 0, 10, 0}, {3, 0, 3, 5}},
        {"cut at the end, then at the start", {0, 0, 10, 10}, {8, 0, 8, 20}, {0, 0, 8, 8}, {8, 8, 8, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBoardOutlineObjectList list;
        list.AddLine(c.first.xl, c.first.yl, c.first.xh, c.first.yh);
        list.AddLine(c.second.xl, c.second.yl, c.second.xh, c.second.yh);
        // In each line the end nearer to the crossing moves. In the third row the crossing is (8,
        // 8): the first line gives up its end (10, 10), and the second moves its start, which is 8
        // away, rather than its end, which is 12 away.
        EXPECT_TRUE(list.ExtendTwoLinesToIntersectionPoint());
        expectLine(*list.GetRecord(0), c.firstAfter.xl, c.firstAfter.yl, c.firstAfter.xh, c.firstAfter.yh);
        expectLine(*list.GetRecord(1), c.secondAfter.xl, c.secondAfter.yl, c.secondAfter.xh, c.secondAfter.yh);
    }

    struct Refused {
        const char* what;
        std::function<void(TBoardOutlineObjectList&)> fill;
    } refused[] = {
        {"parallel", [](TBoardOutlineObjectList& l) { l.AddLine(0, 0, 1, 1); l.AddLine(0, 1, 1, 2); }},
        {"three lines",
         [](TBoardOutlineObjectList& l) {
             // The first two lines would meet at (2, 0), so it is the third element that makes the
             // call refuse.
             l.AddLine(0, 0, 1, 0);
             l.AddLine(2, 1, 2, 2);
             l.AddLine(5, 5, 6, 7);
         }},
        {"a line and an arc", [](TBoardOutlineObjectList& l) { l.AddLine(0, 0, 1, 0); l.AddArc(0, 0, 0, 0, 5, 5, 1, 0, 90); }},
        {"nearly parallel", [](TBoardOutlineObjectList& l) { l.AddLine(0, 0, 1, 1); l.AddLine(0, 1, 1, 2.0000001); }},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        TBoardOutlineObjectList list;
        c.fill(list);
        TBoardOutlineObjectList before;
        // The copy is taken before the call, because a refusal must also leave the coordinates as
        // they were. The nearly parallel row shows why such slopes are refused: 1 and 1.0000001
        // would cross about ten million units away.
        before.AddDataFromList(list);
        EXPECT_FALSE(list.ExtendTwoLinesToIntersectionPoint());
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.GetRecord(i)->FX1, before.GetRecord(i)->FX1);
            EXPECT_EQ(list.GetRecord(i)->FY2, before.GetRecord(i)->FY2);
        }
    }
}

TEST(OutlineListMeasures, ClosestEndPointsPickTheFirstNearestPair)
{
    struct Case {
        const char* what;
        Rect second;
        bool ele1IsEnd2, ele2IsEnd2;
    } cases[] = {
        {"start-start", {0, 1, 0, 9}, false, false},
        {"start-end", {0, 9, 0, 1}, false, true},
        {"end-start", {10, 1, 10, 9}, true, false},
        {"end-end", {10, 9, 10, 1}, true, true},
        // Start-start and end-start within 0.01 of each other: the earlier pair decides.
        {"near tie", {5.004, 5, 5, 9}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBoardOutlineObjectList list;
        list.AddLine(0, 0, 10, 0);
        list.AddLine(c.second.xl, c.second.yl, c.second.xh, c.second.yh);
        // Both flags start as the opposite of the expected answer, so a flag that is not written
        // fails in every row.
        bool e1 = !c.ele1IsEnd2;
        bool e2 = !c.ele2IsEnd2;
        // In the near tie the end of the first line is in fact a little closer, about 7.068
        // against 7.074 for its start. The difference is below 0.01, so the start-start pair,
        // tried first, is kept.
        list.GetClosestEndPointsByIndex(0, 1, e1, e2);
        EXPECT_EQ(e1, c.ele1IsEnd2);
        EXPECT_EQ(e2, c.ele2IsEnd2);
    }
}

TEST(OutlineListMeasures, KindTests)
{
    const auto make = [](std::initializer_list<TElementType> kinds) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        for (TElementType kind : kinds) {
            // All elements get the same coordinates, so the answers can differ by kind and
            // direction alone. The last argument makes arcs clockwise, which the first-arc test
            // relies on.
            list->Add(std::make_shared<TOutlineObject>(kind, 0, 0, 1, 1, 0, 0, 1, 0, 90, kind == etArc));
        }
        return list;
    };
    struct Case {
        const char* what;
        TBoardOutlineObjectListPtr list;
        bool arcs, circles, rects, rounded, chamfered, holesOnly, rectsOnly, arcsOnly, linesOnly, firstArcCw;
    } cases[] = {
        {"empty", make({}), false, false, false, false, false, true, false, false, false, false},
        {"lines", make({etLine, etLine}), false, false, false, false, false, false, false, false, true, false},
        {"arcs", make({etArc, etArc}), true, false, false, false, false, false, false, true, false, true},
        {"drilled", make({etHole, etCircle}), false, true, false, false, false, true, false, false, false, false},
        {"pad", make({etCircularPad}), false, true, false, false, false, false, false, false, false, false},
        {"rectangles", make({etRectangle}), false, false, true, false, false, false, true, false, false, false},
        {"shaped", make({etRoundedRectangle, etChampheredRectangle, etLine}), false, false, false, true, true, false,
         false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TBoardOutlineObjectList& l = *c.list;
        EXPECT_EQ(l.ContainsArcs(), c.arcs);
        EXPECT_EQ(l.ContainsCircles(), c.circles);
        // Rounded and chamfered rectangles do not count as rectangles here; the shaped row expects
        // false while their own two tests are true.
        EXPECT_EQ(l.ContainsRectangles(), c.rects);
        EXPECT_EQ(l.ContainsRoundedRectangles(), c.rounded);
        EXPECT_EQ(l.ContainsChampheredRectangles(), c.chamfered);
        // This is the one test that is true for an empty list; the other three of its family need
        // at least one element. Circles pass as drilled holes, but a circular pad does not,
        // although it does count as a circle in ContainsCircles.
        EXPECT_EQ(l.ContainsDrilledHolesOnly(), c.holesOnly);
        EXPECT_EQ(l.ContainsRectanglesOnly(), c.rectsOnly);
        EXPECT_EQ(l.ContainsArcsOnly(), c.arcsOnly);
        EXPECT_EQ(l.ContainsLinesOnly(), c.linesOnly);
        EXPECT_EQ(l.FirstArcIsClockwise(), c.firstArcCw);
    }
    // Only the first arc decides.
    auto mixed = make({etLine, etArc, etArc});
    // The second arc stays clockwise, so a search that accepted any clockwise arc would wrongly
    // answer true.
    mixed->GetRecord(1)->FIsCw = false;
    EXPECT_FALSE(mixed->FirstArcIsClockwise());
    EXPECT_FALSE(mixed->ContainsElementOnlyTest(etLine));
    EXPECT_FALSE(TBoardOutlineObjectList().ContainsElementOnlyTest(etLine));
}
