// Outline list: closing gaps between elements, joining arcs, and closing finished shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/OutlineList.h"

namespace {

// An anticlockwise arc about (xc, yc) from angle a1 to a2 (degrees).
TOutlineObjectPtr Arc(double xc, double yc, double r, double a1, double a2)
{
    return std::make_shared<TOutlineObject>(etArc, 0, 0, 0, 0, xc, yc, r, a1, a2, false);
}

TOutlineObjectPtr Line(double x1, double y1, double x2, double y2)
{
    return std::make_shared<TOutlineObject>(etLine, x1, y1, x2, y2, 0, 0, 0, 0, 0, false);
}

TBoardOutlineObjectList Pair(const TOutlineObjectPtr& a, const TOutlineObjectPtr& b)
{
    TBoardOutlineObjectList list;
    list.Add(a);
    list.Add(b);
    return list;
}

}  // namespace

TEST(OutlineListGaps, LinesMoveOntoTheirNeighbour)
{
    struct Case {
        const char* name;
        TOutlineObjectPtr a;
        TOutlineObjectPtr b;
        double x, y;  // where both must meet
    };
    const TOutlineObjectPtr arc = Arc(0, 0, 10, 0, 90);  // ends at (0, 10)
    const TOutlineObjectPtr arcAfter = Arc(0, 0, 10, 0, 90);  // starts at (10, 0)
    const Case cases[] = {
        {"line then line", Line(0, 0, 5, 0), Line(5.3, 0, 5, 5), 5, 0},
        {"arc then line", arc, Line(0.3, 10, -5, 10), arc->FX2, arc->FY2},
        {"line then arc", Line(10, -5, 10.3, 0), arcAfter, arcAfter->FX1, arcAfter->FY1},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list = Pair(c.a, c.b);
        EXPECT_TRUE(TBoardOutlineObjectList::CloseGapBetweenAdjacentElements(0, 1, 1, list)) << c.name;
        EXPECT_DOUBLE_EQ(c.a->FX2, c.x) << c.name;
        EXPECT_DOUBLE_EQ(c.a->FY2, c.y) << c.name;
        EXPECT_DOUBLE_EQ(c.b->FX1, c.x) << c.name;
        EXPECT_DOUBLE_EQ(c.b->FY1, c.y) << c.name;
    }
    // Beyond the tolerance, or a pair of other kinds, nothing moves.
    TBoardOutlineObjectList far = Pair(Line(0, 0, 5, 0), Line(7, 0, 9, 0));
    EXPECT_FALSE(TBoardOutlineObjectList::CloseGapBetweenAdjacentElements(0, 1, 1, far));
    EXPECT_EQ(far.Get(1)->FX1, 7);
}

TEST(OutlineListGaps, ArcsJoinWhereTheirCirclesMeet)
{
    // Radius 10, centres 16 apart: the circles cross at (8, -6) and (8, 6). Joined either way round,
    // the two ends meet at the crossing they lie near, whichever side of the line of centres it is.
    struct Case {
        const char* name;
        TOutlineObjectPtr first, second;
        double y;  // of the join, at x = 8
    };
    const Case cases[] = {
        {"left then right, below", Arc(0, 0, 10, 200, 320), Arc(16, 0, 10, 220, 340), -6},
        {"right then left, below", Arc(16, 0, 10, 100, 215), Arc(0, 0, 10, 322, 80), -6},
        {"left then right, above", Arc(0, 0, 10, 300, 35), Arc(16, 0, 10, 145, 250), 6},
        {"right then left, above", Arc(16, 0, 10, 250, 140), Arc(0, 0, 10, 38, 120), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double endAngle = c.first->FEndAngle, startAngle = c.second->FStartAngle;
        TBoardOutlineObjectList list = Pair(c.first, c.second);
        ASSERT_TRUE(list.JoinArcsAtIntersectionPointExt(0, 1, 0.001, false));
        EXPECT_NEAR(c.first->FX2, 8, 1e-9);
        EXPECT_NEAR(c.first->FY2, c.y, 1e-9);
        EXPECT_NEAR(c.second->FX1, 8, 1e-9);
        EXPECT_NEAR(c.second->FY1, c.y, 1e-9);
        EXPECT_EQ(c.first->FEndAngle, endAngle);  // angles are left as they were
        EXPECT_EQ(c.second->FStartAngle, startAngle);
    }

    // Touching circles, the line of centres turned: the first circle's point facing the second centre.
    TOutlineObjectPtr c = Arc(0, 0, 5, 0, 90);
    TOutlineObjectPtr d = Arc(0, 12, 7, 180, 270);
    TBoardOutlineObjectList touching = Pair(c, d);
    ASSERT_TRUE(touching.JoinArcsAtIntersectionPointExt(0, 1, 0.001, true));
    EXPECT_NEAR(c->FX2, 0, 1e-9);
    EXPECT_NEAR(c->FY2, 5, 1e-9);

    // Circles that only just cross (by less than the circle-intersection tolerance) meet on the line
    // of centres, not a hair's breadth beside it.
    TOutlineObjectPtr e = Arc(0, 0, 1e6, 300, 10);
    TOutlineObjectPtr f = Arc(2e6 - 1e-6, 0, 1e6, 170, 250);
    TBoardOutlineObjectList grazing = Pair(e, f);
    ASSERT_TRUE(grazing.JoinArcsAtIntersectionPointExt(0, 1, 0.001, false));
    EXPECT_NEAR(e->FX2, 1e6, 1e-6);
    EXPECT_NEAR(e->FY2, 0, 1e-6);
    EXPECT_NEAR(f->FY1, 0, 1e-6);

    // An arc and a line, or concentric arcs, are not joined.
    TBoardOutlineObjectList mixed = Pair(Arc(0, 0, 5, 0, 90), Line(0, 5, -5, 5));
    EXPECT_FALSE(mixed.JoinArcsAtIntersectionPointExt(0, 1, 0.001, false));
    EXPECT_EQ(mixed.Get(1)->FX1, 0);
    TBoardOutlineObjectList concentric = Pair(Arc(0, 0, 5, 0, 90), Arc(0, 0, 6, 90, 180));
    EXPECT_FALSE(concentric.JoinArcsAtIntersectionPointExt(0, 1, 0.001, false));
}

TEST(OutlineListGaps, ArcsApartWithinToleranceGrowTheFirstArc)
{
    // Circles 0.4 apart along X; the first arc ends near the point facing the second circle.
    TOutlineObjectPtr a = Arc(0, 0, 10, 270, 0);
    TOutlineObjectPtr b = Arc(20.4, 0, 10, 180, 270);
    TBoardOutlineObjectList list = Pair(a, b);
    ASSERT_TRUE(TBoardOutlineObjectList::CloseGapBetweenAdjacentElements(0, 1, 1, list));
    EXPECT_NEAR(a->FRad, 10.4, 1e-9);
    EXPECT_NEAR(a->FX2, 10.4, 1e-9);
    EXPECT_NEAR(a->FY2, 0, 1e-9);
    EXPECT_NEAR(b->FX1, 10.4, 1e-9);

    // Five apart: no join, and the first arc says why.
    TOutlineObjectPtr c = Arc(0, 0, 10, 270, 0);
    TOutlineObjectPtr d = Arc(25, 0, 10, 180, 270);
    d->FX1 = 10.5;  // its start lies within the tolerance of c's end, its circle does not
    d->FY1 = 0;
    TBoardOutlineObjectList far = Pair(c, d);
    EXPECT_FALSE(TBoardOutlineObjectList::CloseGapBetweenAdjacentElements(0, 1, 1, far));
    EXPECT_EQ(c->FComment.rfind("Arcs do not intersect : 0,0 | 25,0", 0), 0U) << c->FComment;
    EXPECT_EQ(c->FRad, 10);
}

TEST(OutlineListGaps, ChainWithGapClosingMeetsExactly)
{
    // A square whose corners are off by up to 0.3, scrambled and partly reversed.
    TBoardOutlineObjectList heap;
    heap.AddLine(10.2, 10, 10, 0.3);  // right side, reversed
    heap.AddLine(0, 10, 0.1, 0);      // left side, running down
    heap.AddLine(10, 10.2, 0, 10);    // top
    auto start = Line(0, 0, 10, 0);
    TBoardOutlineObjectList shape;
    shape.Add(start);
    ASSERT_TRUE(TBoardOutlineObjectList::FindEndMatchedElements(start, 1, heap, shape));
    EXPECT_EQ(heap.Count(), 0);
    ASSERT_EQ(shape.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TOutlineObject& a = *shape.Get(i);
        const TOutlineObject& b = *shape.Get((i + 1) % 4);
        EXPECT_EQ(a.FX2, b.FX1) << i;
        EXPECT_EQ(a.FY2, b.FY1) << i;
    }
}

TEST(OutlineListGaps, UnclosableClosingGapLeavesTheChainOpenWithTheElementInIt)
{
    // The last element cannot have its closing gap closed (no rule joins this pair of kinds). It must
    // neither be left out nor the chain be counted as closed.
    auto first = Line(0, 0, 10, 0);
    TBoardOutlineObjectList heap;
    heap.AddLine(10, 0, 10, 10);
    auto odd = std::make_shared<TOutlineObject>(etCylinder, 10, 10, 0, 0.5, 0, 0, 1, 0, 0, false);
    heap.Add(odd);
    TBoardOutlineObjectList shape;
    shape.Add(first);
    EXPECT_FALSE(TBoardOutlineObjectList::FindEndMatchedElements(first, 1, heap, shape));
    ASSERT_EQ(shape.Count(), 3);
    EXPECT_EQ(shape.Get(2), odd);
    EXPECT_EQ(heap.Count(), 0);
}

TEST(OutlineListGaps, ClosingFinishedShapes)
{
    TBoardOutlineObjectList triangle;
    triangle.AddLine(0.1, 0, 10, 0);
    triangle.AddLine(10.2, 0.1, 5, 8);
    triangle.AddLine(5, 8.1, 0, 0.2);
    triangle.CloseGapsForShape();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(triangle.Get(i)->FX1, triangle.Get((i + 2) % 3)->FX2);
        EXPECT_EQ(triangle.Get(i)->FY1, triangle.Get((i + 2) % 3)->FY2);
    }
    TBoardOutlineObjectList single;
    single.AddLine(1, 2, 3, 4);
    single.CloseGapsForShape();
    EXPECT_EQ(single.Get(0)->FX1, 1);
    EXPECT_EQ(TBoardOutlineObjectList::CloseGapsInSingleShapeList(single, 1), 0);

    TBoardOutlineObjectList text;
    text.AddText(0, 0, 0, 1, "Arial", "T", true, false, false);
    text.AddLine(1, 1, 2, 2);
    EXPECT_TRUE(text.CloseGapsSimple(1));
    EXPECT_EQ(text.Count(), 2);
    EXPECT_EQ(text.Get(1)->FX1, 1);
}

TEST(OutlineListGaps, CloseGapsSimpleClosesAndOrdersLoops)
{
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 10, 0.2);
    list.AddLine(10, 0, 10, 10);
    list.AddLine(10, 10, 0, 10);
    list.AddLine(0, 10, 0.1, 0);
    list.fListName = "Board";
    ASSERT_TRUE(list.CloseGapsSimple(0.5));
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.fNumLoops, 1);
    EXPECT_EQ(list.fListName, "Board");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.Get(i)->FX2, list.Get((i + 1) % 4)->FX1);
        EXPECT_EQ(list.Get(i)->FY2, list.Get((i + 1) % 4)->FY1);
    }
    // An open outline fails and stays as it was.
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 1, 0);
    open.AddLine(1, 0, 2, 3);
    EXPECT_FALSE(open.CloseGapsSimple(0.1));
    EXPECT_EQ(open.Count(), 2);
    EXPECT_EQ(open.Get(1)->FY2, 3);
}

TEST(OutlineListGaps, CloseGapsIgnoreShapesKeepsOpenChainsAsLoops)
{
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 1, 0);
    list.AddCircle(50, 50, 2);
    list.AddLine(1.2, 0, 1, 1);
    ASSERT_TRUE(list.CloseGapsIgnoreShapes(0.5));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(1)->FX1, 1);  // gap closed
    EXPECT_EQ(list.Get(1)->FLoopLabel, 0);
    EXPECT_EQ(list.Get(2)->FElement, etCircle);
    EXPECT_EQ(list.Get(2)->FLoopLabel, 1);
    EXPECT_EQ(list.fNumLoops, 2);
}
