// Outline list: shape sets, the gap-error list, the outer loop, loop directions and single loops.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/LoopIndex.h"
#include "geometry/OutlineList.h"
#include "geometry/OutlineListLoopsReference.h"

namespace {

void AddSquare(TBoardOutlineObjectList& list, double x, double y, double size, bool clockwise)
{
    const double xs[] = {x, x + size, x + size, x};
    const double ys[] = {y, y, y + size, y + size};
    for (int i = 0; i < 4; ++i) {
        const int a = clockwise ? (4 - i) % 4 : i;
        const int b = clockwise ? (3 - i) : (i + 1) % 4;
        list.AddLine(xs[a], ys[a], xs[b], ys[b]);
    }
}

// Twice the signed area of a loop of lines (positive anticlockwise).
double TwiceArea(const TBoardOutlineObjectList& list, int label)
{
    double sum = 0;
    for (const TOutlineObjectPtr& e : list) {
        if (e->FLoopLabel == label) {
            sum += e->FX1 * e->FY2 - e->FX2 * e->FY1;
        }
    }
    return sum;
}

}  // namespace

TEST(OutlineListShapes, SquareWithHoleGivesOuterLoopAnticlockwiseAndHoleClockwise)
{
    // The direction must not depend on where the outline lies: anywhere around the origin, and given
    // either way round, the outline comes out anticlockwise and the hole clockwise.
    const double offsets[][2] = {{0, 0}, {1e6, -1e6}, {-5e5, -5e5}, {-1e6, 1e6}, {3e5, 2e5}};
    for (const auto& o : offsets) {
        for (const bool outerCw : {false, true}) {
            for (const bool holeCw : {false, true}) {
                TBoardOutlineObjectList list;
                AddSquare(list, o[0] + 4, o[1] + 4, 2, holeCw);  // the hole comes first
                AddSquare(list, o[0], o[1], 10, outerCw);
                list.AddCircle(o[0] + 2, o[1] + 8, 1);
                ASSERT_TRUE(list.MakeListWithTolerance(list, 0.01, 0.01));
                ASSERT_EQ(list.Count(), 9);
                EXPECT_EQ(list.fNumLoops, 3);
                // Loop 0 is the outline (the first four elements), anticlockwise.
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(list.Get(i)->FLoopLabel, 0);
                }
                EXPECT_NEAR(TwiceArea(list, 0), 200, 1e-3) << o[0] << "," << o[1] << " " << outerCw;
                EXPECT_NEAR(TwiceArea(list, 1), -8, 1e-3) << o[0] << "," << o[1] << " " << holeCw;
                EXPECT_EQ(list.Get(8)->FElement, etCircle);
                EXPECT_EQ(list.Get(8)->FLoopLabel, 2);
                EXPECT_EQ(list.Get(8)->FStartAngle, 0);
            }
        }
    }
}

TEST(OutlineListShapes, HoleGivenClockwiseStaysUnchanged)
{
    TBoardOutlineObjectList list;
    AddSquare(list, 0, 0, 10, false);
    AddSquare(list, 3, 3, 2, true);
    TBoardOutlineObjectList before;
    before.AddDataFromList(list);
    ASSERT_TRUE(list.MakeListWithTolerance(list, 0.01, 0.01));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(list.Get(i)->FX1, before.Get(i)->FX1) << i;
        EXPECT_EQ(list.Get(i)->FY2, before.Get(i)->FY2) << i;
    }
}

TEST(OutlineListShapes, OuterLoopIsTheOneReachingFurthestRightAndUp)
{
    auto loopOf = [](std::initializer_list<TOutlineObject> elements) {
        auto loop = std::make_shared<TBoardOutlineObjectList>();
        for (const TOutlineObject& e : elements) {
            loop->Add(std::make_shared<TOutlineObject>(e));
        }
        return loop;
    };
    // A triangle whose apex lies at its left, with a hole just below the apex listed first: the hole
    // reaches higher than any end of the triangle that lies right of another, the triangle is outer.
    TOutlineLists triangle;
    triangle.Add(loopOf({{etCircle, 0, 0, 0, 0, 2, 15, 1, 0, 360, false}}));
    triangle.Add(loopOf({{etLine, 0, 20, 1, 0, 0, 0, 0, 0, 0, false},
                         {etLine, 1, 0, 30, 2, 0, 0, 0, 0, 0, false},
                         {etLine, 30, 2, 0, 20, 0, 0, 0, 0, 0, false}}));
    EXPECT_EQ(TBoardOutlineObjectList::GetOuterLoopIndex(triangle), 1);

    // An arc bulging up and right reaches beyond its end points.
    TOutlineLists arcs;
    arcs.Add(loopOf({{etLine, 0, 0, 9, 9, 0, 0, 0, 0, 0, false}}));
    arcs.Add(loopOf({{etArc, 5, 0, 0, 5, 0, 0, 5, 0, 90, false}}));
    arcs.Add(loopOf({{etArc, 8, 0, 0, 8, 0, 0, 8, 0, 90, false}, {etLine, 0, 8, 8, 0, 0, 0, 0, 0, 0, false}}));
    EXPECT_EQ(TBoardOutlineObjectList::GetOuterLoopIndex(arcs), 0);  // 8 is not beyond 9

    TOutlineLists sideBySide;
    sideBySide.Add(loopOf({{etLine, 0, 0, 5, 5, 0, 0, 0, 0, 0, false}}));
    sideBySide.Add(loopOf({{etLine, 6, 0, 9, 4, 0, 0, 0, 0, 0, false}}));  // further right, not up
    EXPECT_EQ(TBoardOutlineObjectList::GetOuterLoopIndex(sideBySide), 0);

    TOutlineLists none;
    EXPECT_EQ(TBoardOutlineObjectList::GetOuterLoopIndex(none), -1);
    TBoardOutlineObjectList::MoveLargestShapeToTopOfList(none);
    EXPECT_EQ(none.Count(), 0);
}

TEST(OutlineListShapes, LargestAreaWinsFirstOfEqual)
{
    struct Case {
        std::initializer_list<double> areas;
        int expected;
    } cases[] = {{{5, 9, 7}, 1}, {{4, 4}, 0}, {{}, -1}};
    for (const Case& c : cases) {
        TOutlineLists lists;
        for (const double a : c.areas) {
            auto l = std::make_shared<TBoardOutlineObjectList>();
            l->fArea = a;
            lists.Add(l);
        }
        EXPECT_EQ(TBoardOutlineObjectList::GetLargestShapeIndexUsingArea(lists), c.expected);
        TBoardOutlineObjectList::MoveLargestShapeToTopOfListUsingAreaProperty(lists);
        if (c.expected > 0) {
            EXPECT_EQ(lists.Get(0)->fArea, 9);
        }
    }
}

TEST(OutlineListShapes, SingleShapedElementKeepsItsDirectionWhenSorted)
{
    // A rotated rectangle as a hole: reversing it would swap its corners and lose its rotation.
    TBoardOutlineObjectList list;
    AddSquare(list, 0, 0, 100, false);
    auto rect = std::make_shared<TOutlineObject>(etRectangle, 10, 10, 20, 30, 15, 20, 0, 30, 0, false);
    list.Add(rect);
    ASSERT_TRUE(list.MakeListWithTolerance(list, 0.01, 0.01));
    EXPECT_EQ(rect->FStartAngle, 30);
    EXPECT_EQ(rect->FX1, 10);
    EXPECT_EQ(rect->FLoopLabel, 1);
}

TEST(OutlineListShapes, ShapeIsClockwiseTest)
{
    TBoardOutlineObjectList ccw;
    AddSquare(ccw, 5e5, -5e5, 10, false);
    EXPECT_FALSE(ccw.ShapeIsClockwiseTest());
    TBoardOutlineObjectList cw;
    AddSquare(cw, 5e5, -5e5, 10, true);
    EXPECT_TRUE(cw.ShapeIsClockwiseTest());
    // Two half circles running clockwise have no area as a polygon of their points.
    TBoardOutlineObjectList circle;
    circle.AddArcExt(10, 0, -10, 0, 0, 0, 10, 0, 180, true);
    circle.AddArcExt(-10, 0, 10, 0, 0, 0, 10, 180, 0, true);
    EXPECT_TRUE(circle.ShapeIsClockwiseTest());
    TBoardOutlineObjectList one;
    one.AddArcExt(10, 0, -10, 0, 0, 0, 10, 0, 180, true);
    EXPECT_FALSE(one.ShapeIsClockwiseTest());
}

TEST(OutlineListShapes, GapErrorListAccountsForEveryElement)
{
    // A closed square, an open chain met first and another met last.
    TBoardOutlineObjectList list;
    list.fListName = "Board";
    list.AddLine(100, 100, 101, 100);
    list.AddLine(101, 100, 101, 105);
    AddSquare(list, 0, 0, 10, false);
    list.AddLine(50, 50, 60, 50);
    list.AddLine(60, 50, 60, 60);
    TOutlineLists lists;
    ASSERT_TRUE(list.CreateShapesWithErrorList(0.1, lists));
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_TRUE(lists.Get(0)->fClosed);
    EXPECT_EQ(lists.Get(0)->Count(), 4);
    EXPECT_EQ(lists.Get(0)->fListName, "Board");
    EXPECT_EQ(lists.Get(1)->fListName, "GapErrors");
    EXPECT_FALSE(lists.Get(1)->fClosed);
    EXPECT_EQ(lists.Get(1)->Count(), 4);
    EXPECT_EQ(list.Count(), 8);  // the source is not changed

    // The same input without gap closing stops at the first open chain.
    TOutlineLists matched;
    EXPECT_FALSE(list.CreateShapes(0.1, 0.1, matched));
    EXPECT_EQ(matched.Count(), 0);

    // An open chain alone: no shape, but the chain is reported.
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 1, 0);
    open.AddLine(1, 0, 1, 1);
    TOutlineLists openLists;
    EXPECT_FALSE(open.CreateShapesWithErrorList(0.1, openLists));
    ASSERT_EQ(openLists.Count(), 1);
    EXPECT_EQ(openLists.Get(0)->fListName, "GapErrors");
    EXPECT_EQ(openLists.Get(0)->Count(), 2);

    TBoardOutlineObjectList empty;
    EXPECT_FALSE(empty.CreateShapesWithErrorList(0.1, openLists));
    EXPECT_EQ(openLists.Count(), 1);
}

TEST(OutlineListShapes, ShapeBuildingTakesTextAloneAndStopsAtOpenChains)
{
    TBoardOutlineObjectList list;
    AddSquare(list, 0, 0, 10, false);
    list.AddText(50, 50, 0, 2, "Arial", "X", true, false, false);
    list.AddLine(70, 70, 71, 70);
    TOutlineLists lists;
    EXPECT_FALSE(list.CreateShapes(0.1, 0.1, lists));
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists.Get(1)->Get(0)->FElement, etText);
}

// Lists already in chain order, whole or in part, long and short: the loops found without a search,
// and the index filed only once a chain leaves list order, agree with the plain search.
TEST(OutlineListShapes, ShapesOfListsInChainOrderAgreeWithThePlainSearch)
{
    struct Case {
        const char* what;
        int loops;
        double reverseShare, smallGapShare, largeGapShare, duplicateShare;
    };
    const Case cases[] = {
        {"exact loops", 20, 0, 0, 0, 0},
        {"exact loops, short list", 3, 0, 0, 0, 0},
        {"some turned round", 20, 0.2, 0, 0, 0},
        {"small gaps", 20, 0, 0.3, 0, 0},
        {"open loops", 20, 0, 0, 0.05, 0},
        {"duplicates", 20, 0, 0, 0, 0.05},
    };
    for (const Case& c : cases) {
        loops_reference::HeapOptions options;
        options.scramble = false;
        options.loops = c.loops;
        options.arcShare = 0.3;
        options.reverseShare = c.reverseShare;
        options.smallGapShare = c.smallGapShare;
        options.largeGapShare = c.largeGapShare;
        options.duplicateShare = c.duplicateShare;
        options.tolerance = 0.2;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const TBoardOutlineObjectList heap = loops_reference::RandomHeap(seed, options);
            TOutlineLists found;
            TOutlineLists plain;
            const bool plainOk = loops_reference::CreateShapesWithErrorList(heap, options.tolerance, plain);
            ASSERT_EQ(heap.CreateShapesWithErrorList(options.tolerance, found), plainOk) << c.what << " " << seed;
            ASSERT_EQ(loops_reference::Describe(found), loops_reference::Describe(plain)) << c.what << " " << seed;
        }
    }

    // Exact joins throughout, but the third side ends within the tolerance of the start: the search
    // closes the loop there, and the fourth side is left over.
    TBoardOutlineObjectList early;
    early.AddLine(0, 0, 10, 0);
    early.AddLine(10, 0, 10, 10);
    early.AddLine(10, 10, 0.1, 0.1);
    early.AddLine(0.1, 0.1, 0, 0);
    // The last side ends near the start but not on it: the gap is closed by moving a point.
    TBoardOutlineObjectList gap;
    gap.AddLine(0, 0, 10, 0);
    gap.AddLine(10, 0, 10, 10);
    gap.AddLine(10, 10, 0, 0.1);
    for (const TBoardOutlineObjectList* list : {&early, &gap}) {
        TOutlineLists found;
        TOutlineLists plain;
        const bool plainOk = loops_reference::CreateShapesWithErrorList(*list, 0.2, plain);
        ASSERT_EQ(list->CreateShapesWithErrorList(0.2, found), plainOk);
        EXPECT_EQ(loops_reference::Describe(found), loops_reference::Describe(plain));
    }
    TOutlineLists earlyShapes;
    ASSERT_TRUE(early.CreateShapesWithErrorList(0.2, earlyShapes));
    ASSERT_EQ(earlyShapes.Count(), 2);
    EXPECT_EQ(earlyShapes.Get(0)->Count(), 3);
    EXPECT_EQ(earlyShapes.Get(1)->fListName, "GapErrors");
}

TEST(OutlineListShapes, GapClosingShapesAgreeWithThePlainSearch)
{
    loops_reference::HeapOptions options;
    options.arcShare = 0.5;
    options.smallGapShare = 0.5;
    options.largeGapShare = 0.02;
    options.duplicateShare = 0.03;
    options.tolerance = 0.2;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        const TBoardOutlineObjectList heap = loops_reference::RandomHeap(seed, options);
        TOutlineLists indexed;
        TOutlineLists plain;
        const bool indexedOk = heap.CreateShapesWithErrorList(options.tolerance, indexed);
        const bool plainOk = loops_reference::CreateShapesWithErrorList(heap, options.tolerance, plain);
        ASSERT_EQ(indexedOk, plainOk) << seed;
        ASSERT_EQ(loops_reference::Describe(indexed), loops_reference::Describe(plain)) << seed;
        // Taking the elements instead of copying them gives the same shapes and empties the list.
        TBoardOutlineObjectList taken;
        taken.AddFromList(heap);
        TOutlineLists takenShapes;
        ASSERT_EQ(TakeShapesWithErrorList(taken, options.tolerance, takenShapes), plainOk) << seed;
        ASSERT_EQ(loops_reference::Describe(takenShapes), loops_reference::Describe(plain)) << seed;
        EXPECT_EQ(taken.Count(), 0) << seed;
        int elements = 0;
        for (const TBoardOutlineObjectListPtr& l : indexed) {
            elements += l->Count();
        }
        EXPECT_EQ(elements, heap.Count()) << seed;
    }

    // A crowd of short lines near one corner, none within the tolerance of another: every chain end
    // there has far more candidates than are handed out at once, all failing, before the square's
    // own sides (listed last, one of them clockwise) follow.
    TBoardOutlineObjectList crowd;
    for (int i = 0; i < 25; ++i) {
        const double x = 10.5 + 0.6 * (i % 5);
        const double y = 0.3 + 0.6 * (i / 5);
        crowd.AddLine(x, y, x + 0.25, y);
    }
    AddSquare(crowd, 0, 0, 10, false);
    AddSquare(crowd, 11, 3.2, 2, true);
    TOutlineLists indexed;
    TOutlineLists plain;
    ASSERT_EQ(crowd.CreateShapesWithErrorList(0.2, indexed),
              loops_reference::CreateShapesWithErrorList(crowd, 0.2, plain));
    EXPECT_EQ(loops_reference::Describe(indexed), loops_reference::Describe(plain));
    EXPECT_EQ(indexed.Count(), 3);  // the two squares and the gap errors
}

TEST(OutlineListShapes, SingleShapeOperations)
{
    TBoardOutlineObjectList two;
    AddSquare(two, 0, 0, 10, false);
    AddSquare(two, 20, 0, 10, false);
    two.Get(5)->FLoopLabel = 7;
    EXPECT_FALSE(two.MakeShape(0.1));
    EXPECT_EQ(two.Count(), 8);
    ASSERT_TRUE(two.MakeShapeExt(0.1));
    ASSERT_EQ(two.Count(), 4);
    EXPECT_EQ(two.Get(0)->FX1, 0);
    for (const TOutlineObjectPtr& e : two) {
        EXPECT_EQ(e->FLoopLabel, 0);
    }

    TBoardOutlineObjectList one;
    one.fListName = "Keep";
    AddSquare(one, 0, 0, 10, false);
    one.Get(2)->FLoopLabel = 3;
    ASSERT_TRUE(one.MakeShape(0.1));
    EXPECT_EQ(one.fListName, "Keep");
    EXPECT_EQ(one.Get(2)->FLoopLabel, 3);

    TBoardOutlineObjectList idf;
    AddSquare(idf, 0, 0, 1, false);
    AddSquare(idf, 0, 0, 10, false);
    ASSERT_TRUE(idf.MakeIdfShapes(0.1));
    EXPECT_EQ(idf.fNumLoops, 2);
    EXPECT_EQ(idf.Get(0)->FLoopLabel, 0);  // in the order found, no outer loop chosen
    EXPECT_EQ(idf.Get(4)->FLoopLabel, 1);
    TBoardOutlineObjectList largest;
    AddSquare(largest, 0, 0, 1, false);
    AddSquare(largest, -1, -1, 10, false);
    ASSERT_TRUE(largest.MakeLargestShapeLoopZero(0.1));
    EXPECT_EQ(largest.Get(0)->FX1, -1);
    EXPECT_EQ(largest.Get(0)->FLoopLabel, 0);

    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 1, 0);
    EXPECT_FALSE(open.MakeIdfShapes(0.1));
    EXPECT_FALSE(open.MakeListExt(0.1));
    EXPECT_EQ(open.Count(), 1);
}

TEST(OutlineListShapes, GetGapElements)
{
    struct Case {
        const char* lastName;
        bool taken;
    } cases[] = {{"gaperrors", true}, {"GapErrors", true}, {"Other", false}};
    for (const Case& c : cases) {
        TOutlineLists lists;
        auto shape = std::make_shared<TBoardOutlineObjectList>();
        shape->fListName = "Outline";
        auto last = std::make_shared<TBoardOutlineObjectList>();
        last->fListName = c.lastName;
        last->AddLine(0, 0, 1, 1);
        lists.Add(shape);
        lists.Add(last);
        TBoardOutlineObjectList gaps;
        EXPECT_EQ(gaps.GetGapElements(lists), c.taken) << c.lastName;
        EXPECT_EQ(gaps.fListName, "GapErrors_Outline");
        EXPECT_EQ(gaps.Count(), c.taken ? 1 : 0);
        EXPECT_EQ(lists.Count(), c.taken ? 1 : 2);
    }
}

TEST(OutlineListShapes, LoopsOfALabelledList)
{
    TBoardOutlineObjectList list;
    EXPECT_EQ(list.CountLoops(), 1);
    for (const int label : {0, 1, 1, 2, 1}) {
        list.AddLine(label, 0, label, 1);
        list.Get(list.Count() - 1)->FLoopLabel = label;
    }
    list.fBodyHeight = 4;
    list.fListName = "Name";
    EXPECT_EQ(list.CountLoops(), 3);
    TBoardOutlineObjectList loop;
    ASSERT_TRUE(list.GetLoopByIndex(1, loop));
    ASSERT_EQ(loop.Count(), 2);  // the label 2 stops the visit
    EXPECT_EQ(loop.Get(0)->FLoopLabel, 0);
    EXPECT_EQ(loop.fBodyHeight, 4);
    EXPECT_EQ(list.GetStartIndexOfLoop(2), 3);
    EXPECT_EQ(list.GetStartIndexOfLoop(9), -1);
    EXPECT_EQ(list.GetLoopPointCount(1), 3);
    TBoardOutlineObjectList rest;
    EXPECT_TRUE(list.IgnoreLoopZero(rest));
    EXPECT_EQ(rest.Count(), 4);

    TBoardOutlineObjectList zeroGone;
    zeroGone.AddFromList(list);
    zeroGone.DeleteLoopZero();
    EXPECT_EQ(zeroGone.Count(), 4);
    EXPECT_EQ(zeroGone.fListName, "Name");
    list.DeleteLoopByIndex(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.fListName, "");  // the properties of a new list
}
