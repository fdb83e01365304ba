// Outline list: loop building by matching ends, the indexed search against the plain one, and the
// restore on failure.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "geometry/LoopIndex.h"
#include "geometry/OutlineList.h"
#include "geometry/OutlineListLoopsReference.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "support/GeometryAssertions.h"

namespace {

using loops_reference::Describe;

// The unit square's four sides, scrambled: two in running order, two reversed.
TBoardOutlineObjectList ScrambledSquare()
{
    TBoardOutlineObjectList list;
    list.AddLine(10, 10, 0, 10);  // top, running left
    list.AddLine(0, 0, 10, 0);    // bottom, running right
    list.AddLine(0, 0, 0, 10);    // left, running up: reversed in an anticlockwise loop
    list.AddLine(10, 10, 10, 0);  // right, running down: reversed
    return list;
}

}  // namespace

TEST(OutlineListLoops, ScrambledSquareBecomesOneOrderedLoop)
{
    TBoardOutlineObjectList list = ScrambledSquare();
    TOutlineLists loops;
    ASSERT_TRUE(list.CreateLoops(list, 0.001, 0.001, loops));
    ASSERT_EQ(loops.Count(), 1);
    EXPECT_EQ(list.Count(), 0);
    const TBoardOutlineObjectList& loop = *loops.Get(0);
    ASSERT_EQ(loop.Count(), 4);
    EXPECT_TRUE(geometry_assert::IsClosedChain(loop, 0));
    // Starts with the first element as given; the left side followed the top reversed, running down.
    EXPECT_EQ(loop.Get(0)->FX1, 10);
    EXPECT_EQ(loop.Get(1)->FX1, 0);
    EXPECT_EQ(loop.Get(1)->FY1, 10);
    EXPECT_EQ(loop.Get(1)->FY2, 0);
}

TEST(OutlineListLoops, StandAloneKindsAreLoopsByThemselves)
{
    for (const TElementType kind : {etCircle, etHole, etCircularPad, etOval, etSlot, etCylinder, etSphere}) {
        TBoardOutlineObjectList list;
        list.Add(std::make_shared<TOutlineObject>(kind, 0, 0, 0, 0, 5, 5, 2, 0, 360, false));
        list.AddLine(0, 0, 4, 0);
        list.AddLine(4, 0, 0, 0);
        TOutlineLists loops;
        ASSERT_TRUE(list.CreateLoops(list, 0.1, 0.1, loops)) << kind;
        ASSERT_EQ(loops.Count(), 2) << kind;
        EXPECT_EQ(loops.Get(0)->Count(), 1) << kind;
        EXPECT_EQ(loops.Get(0)->Get(0)->FElement, kind);
        EXPECT_EQ(loops.Get(1)->Count(), 2) << kind;
    }
    // Text is chained in loop building.
    TBoardOutlineObjectList text;
    text.AddText(3, 3, 0, 1, "Arial", "A", true, false, false);
    TOutlineLists loops;
    EXPECT_FALSE(text.CreateLoops(text, 0.1, 0.1, loops));
}

TEST(OutlineListLoops, GapsWithinToleranceStayAndClosingNeedsTheCloseTolerance)
{
    struct Case {
        double closeGap;   // distance of the last end from the first start
        double closeTol;
        bool closes;
    } cases[] = {{0.0, 0.0, true}, {0.5, 1.0, true}, {0.5, 0.1, false}};
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        list.AddLine(0, 0, 10, 0);
        list.AddLine(10.5, 0, 10, 10);  // 0.5 from the first line's end: kept as it is
        list.AddLine(10, 10, c.closeGap, 0);
        TOutlineLists loops;
        EXPECT_EQ(list.CreateLoops(list, 1, c.closeTol, loops), c.closes) << c.closeGap << " " << c.closeTol;
        if (c.closes) {
            EXPECT_EQ(loops.Get(0)->Get(1)->FX1, 10.5);
        } else {
            EXPECT_EQ(list.Count(), 3);
        }
    }
}

TEST(OutlineListLoops, FailedBuildingPutsTakenElementsBackInFront)
{
    // A closed triangle, then an open polyline whose third line matches nothing.
    TBoardOutlineObjectList list;
    list.AddLine(100, 0, 110, 0);
    list.AddLine(110, 0, 100, 10);
    list.AddLine(100, 10, 100, 0);
    list.AddLine(0, 0, 1, 0);
    list.AddLine(1, 0, 2, 0);
    list.AddLine(50, 50, 51, 50);
    list.AddLine(2, 0, 3, 0);
    list.AddLine(3, 0, 4, 0);
    const std::string unmatched = list.Get(5)->fIdxId = "unmatched";
    TOutlineLists loops;
    EXPECT_FALSE(list.CreateLoops(list, 0.01, 0.01, loops));
    ASSERT_EQ(list.Count(), 8);
    // The triangle's loop stays, empty; the list holds the triangle, the failed chain, then the rest.
    ASSERT_EQ(loops.Count(), 1);
    EXPECT_EQ(loops.Get(0)->Count(), 0);
    EXPECT_EQ(list.Get(0)->FX1, 100);
    EXPECT_EQ(list.Get(3)->FX1, 0);
    EXPECT_EQ(list.Get(6)->FX1, 3);
    EXPECT_EQ(list.Get(7)->fIdxId, unmatched);

    // With a separate source, the taken elements end up in the receiver, the rest stay in the source.
    TBoardOutlineObjectList source;
    source.AddLine(0, 0, 1, 0);
    source.AddLine(7, 7, 8, 8);
    TBoardOutlineObjectList receiver;
    receiver.AddLine(-5, -5, -6, -6);
    TOutlineLists none;
    EXPECT_FALSE(receiver.CreateLoops(source, 0.01, 0.01, none));
    ASSERT_EQ(receiver.Count(), 2);
    EXPECT_EQ(receiver.Get(0)->FX1, 0);
    EXPECT_EQ(receiver.Get(1)->FX1, -5);
    ASSERT_EQ(source.Count(), 1);
    EXPECT_EQ(source.Get(0)->FX1, 7);
}

TEST(OutlineListLoops, PointWithoutValueIsReportedAndNeverMatches)
{
    auto responder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(responder);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 10, 0);
    list.AddLine(nan, 0, 0, 0);
    TOutlineLists loops;
    EXPECT_FALSE(list.CreateLoops(list, 0.1, 0.1, loops));
    EXPECT_EQ(list.Count(), 2);
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_NE(responder->Requests()[0].Text.find("10"), std::string::npos);
}

TEST(OutlineListLoops, WindowTestRecordsFaultsAndAsksNothing)
{
    auto responder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(responder);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TMatchFaults faults;
    EXPECT_FALSE(PointsMatchWithinWindow(nan, 0, 7, 0, 5, faults));
    EXPECT_FALSE(PointsMatchWithinWindow(0, 1e308, 0, -1e308, 5, faults));
    EXPECT_TRUE(PointsMatchWithinWindow(7, 0, 7, 0, 0, faults));
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find('7'), std::string::npos);
    EXPECT_TRUE(responder->Requests().empty());
}

// The indexed search must pick exactly the element the plain search picks, on heaps where loops
// share corners, elements are reversed, ends are off within and beyond the tolerance, and elements
// are duplicated; failures must leave the same lists behind.
TEST(OutlineListLoops, IndexedSearchAgreesWithPlainSearch)
{
    struct Variant {
        const char* name;
        loops_reference::HeapOptions options;
    };
    loops_reference::HeapOptions clean;
    clean.smallGapShare = 0;
    loops_reference::HeapOptions gaps;
    gaps.smallGapShare = 0.4;
    loops_reference::HeapOptions broken = gaps;
    broken.largeGapShare = 0.01;
    loops_reference::HeapOptions duplicates = gaps;
    duplicates.duplicateShare = 0.05;
    loops_reference::HeapOptions crowded = gaps;
    crowded.gridSize = 6;
    crowded.loops = 60;
    loops_reference::HeapOptions exact = clean;
    exact.tolerance = 0;
    const Variant variants[] = {{"clean", clean},           {"gaps", gaps},       {"broken", broken},
                                {"duplicates", duplicates}, {"crowded", crowded}, {"exact", exact}};
    for (const Variant& v : variants) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            TBoardOutlineObjectList indexed = loops_reference::RandomHeap(seed, v.options);
            TBoardOutlineObjectList plain = loops_reference::RandomHeap(seed, v.options);
            TOutlineLists indexedLoops;
            TOutlineLists plainLoops;
            const double tol = v.options.tolerance;
            const bool indexedOk = indexed.CreateLoops(indexed, tol, tol, indexedLoops);
            const bool plainOk = loops_reference::CreateLoops(plain, plain, tol, tol, plainLoops);
            ASSERT_EQ(indexedOk, plainOk) << v.name << " seed " << seed;
            ASSERT_EQ(Describe(indexedLoops), Describe(plainLoops)) << v.name << " seed " << seed;
            ASSERT_EQ(Describe(indexed), Describe(plain)) << v.name << " seed " << seed;
        }
    }
}

TEST(OutlineListLoops, LoopLabelsFollowListPositions)
{
    TOutlineLists loops;
    for (int i = 0; i < 3; ++i) {
        auto loop = std::make_shared<TBoardOutlineObjectList>();
        loop->AddLine(i, 0, i, 1);
        loop->AddLine(i, 1, i, 0);
        loops.Add(loop);
    }
    TBoardOutlineObjectList::AssignLoopLabelsExt(loops);
    EXPECT_EQ(loops.Get(2)->Get(1)->FLoopLabel, 2);
    TBoardOutlineObjectList labelled;
    labelled.AssignLoopLabels(loops);
    ASSERT_EQ(labelled.Count(), 6);
    EXPECT_EQ(labelled.Get(3)->FLoopLabel, 1);
    EXPECT_EQ(labelled.Get(3).get(), loops.Get(1)->Get(1).get());  // by reference
}
