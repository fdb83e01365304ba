/*
 * Checks the clipper's operations on single shapes and on pairs of list groups: comparing two
 * shapes within a tolerance, cutting one group out of another, and growing or shrinking outlines.
 * Each test builds its own clipper and squares or circles whose areas are easy to work out.
 * Besides the results, the tests pin down which arguments an operation changes: offsetting works
 * on the caller's shape and comparing strokes its arcs, while clipping leaves both of its inputs
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "pcb/PolygonClipper.h"
#include "pcb/PolygonClipperTestSupport.h"
#include "rtl/Exception.h"

using namespace clipper_test;

namespace {

constexpr double Mil = 10000.0;

TEST(PolygonClipperShapes, CompareAreasAndCentroidsAtTheTolerances)
{
    struct Case {
        const char* name;
        double dx;       // the second square moved by
        double height;   // and made this tall (the first is 10000 by 10000)
        bool changed;
    };
    // Both limits still count as unchanged. A height of 10100 adds 10000 * 100 = 1,000,000 to the
    // area and passes; 10101 adds 1,010,000 and does not. The taller squares move the centroid by
    // only about 50, so there the area alone decides.
    const Case cases[] = {
        {"copy", 0, 10000, false},
        {"moved by 1000", 1000, 10000, false},
        {"moved by 1001", 1001, 10000, true},
        {"area larger by 1,000,000", 0, 10100, false},
        {"area larger by 1,010,000", 0, 10101, true},
    };
    TAltiumPolygonClipper clipper;
    for (const Case& c : cases) {
        const auto first = rectangle(0, 0, 10000, 10000);
        const auto second = rectangle(c.dx, 0, c.dx + 10000, c.height);
        // Starts as the opposite of the expected value, so a call that never writes its result
        // fails the check.
        bool changed = !c.changed;
        EXPECT_TRUE(clipper.CompareAreasAndCentroids(*first, *second, changed)) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
    }

    // A shape without area; and arcs stroked in the caller's list.
    TBoardOutlineObjectList flat;
    // A line out and the same line back enclose nothing, which gives a shape with zero area.
    flat.AddLine(0, 0, Mil, 0);
    flat.AddLine(Mil, 0, 0, 0);
    TBoardOutlineObjectList round;
    round.AddCircle(0, 0, Mil);
    bool changed = false;
    // On failure the shapes are still reported as changed, so a caller that looks only at the flag
    // takes them as different.
    EXPECT_FALSE(clipper.CompareAreasAndCentroids(round, flat, changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(round.ContainsLinesOnly());
}

TEST(PolygonClipperShapes, EachInputLosesOnlyTheOtherShapes)
{
    TAltiumPolygonClipper clipper;
    TOutlineLists inputs;
    inputs.Add(rectangle(0, 0, 10 * Mil, 10 * Mil));
    // Overlaps the first square by half. Were inputs cut by one another, one of them would drop to
    // 50 square Mil.
    inputs.Add(rectangle(5 * Mil, 0, 15 * Mil, 10 * Mil));

    // Without other shapes each input comes back whole, overlap with the one before included.
    TOutlineLists none;
    TOutlineLists results;
    ASSERT_TRUE(clipper.ClipListsWithIntAndXor(inputs, none, results));
    ASSERT_EQ(results.Count(), 2);
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*results[0])), 100 * Mil * Mil);
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*results[1])), 100 * Mil * Mil);

    TOutlineLists others;
    // Covers both squares from y = 8 Mil upwards, so each keeps 10 by 8 Mil, together 160 square
    // Mil.
    others.Add(rectangle(0, 8 * Mil, 20 * Mil, 20 * Mil));
    results.Clear();
    ASSERT_TRUE(clipper.ClipListsWithIntAndXor(inputs, others, results));
    ASSERT_EQ(results.Count(), 2);
    EXPECT_DOUBLE_EQ(netArea(results), 2 * 80 * Mil * Mil);
    EXPECT_EQ(inputs.Count(), 2);
    EXPECT_EQ(others[0]->Count(), 4);
}

TEST(PolygonClipperShapes, FailingClipKeepsTheCallersLists)
{
    TAltiumPolygonClipper clipper;
    TOutlineLists inputs;
    inputs.Add(rectangle(0, 0, 10 * Mil, 10 * Mil));
    TOutlineLists others;
    others.Add(rectangle(1e19, 0, 1e19 + Mil, Mil));
    TOutlineLists results;
    results.Add(newList("kept"));
    // This exception does reach the caller, so results must hold only what it held before the
    // call.
    EXPECT_THROW(clipper.ClipListsWithIntAndXor(inputs, others, results), rtl::EMathError);
    EXPECT_EQ(results.Count(), 1);
    // The coordinates are compared exactly, so scaling or moving them in place would show even
    // after a failure.
    EXPECT_EQ(inputs[0]->GetRecord(0)->FX1, 0);
    EXPECT_EQ(others[0]->GetRecord(0)->FX1, 1e19);
}

TEST(PolygonClipperShapes, OffsetGrowsAndShrinksKeepingTheProperties)
{
    TAltiumPolygonClipper clipper;
    TBoardOutlineObjectList empty;
    // An empty list is refused before its offset is recorded.
    EXPECT_FALSE(clipper.ExpandShapeUsingOffset(1000, empty));
    EXPECT_EQ(empty.fOffSet, 0);

    struct Case {
        double expansion;
        bool result;
        double side;  // of the square afterwards; 0: nothing left
    };
    // The offset applies on each side: 10000 + 2 * 1000 = 12000 and 10000 - 2 * 1000 = 8000.
    // Taking 5001 off each side of a 10000 square leaves nothing.
    for (const Case c : {Case{1000, true, 12000}, Case{-1000, true, 8000}, Case{-5001, false, 0}}) {
        auto square = rectangle(0, 0, 10000, 10000);
        square->fListName = "Cut";
        EXPECT_EQ(clipper.ExpandShapeUsingOffset(c.expansion, *square), c.result) << c.expansion;
        EXPECT_EQ(square->fListName, "Cut");
        // The offset is recorded even when the shape has vanished, along with the name, so the
        // emptied list can still be told apart.
        EXPECT_EQ(square->fOffSet, c.expansion);
        if (c.side == 0) {
            EXPECT_EQ(square->Count(), 0);
        } else {
            // The area is that of a full square, so growing keeps the corners sharp; rounded
            // corners would cover less.
            EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*square)), c.side * c.side) << c.expansion;
        }
    }
}

TEST(PolygonClipperShapes, CutOutsGrowByTheirSolderMaskExpansion)
{
    TAltiumPolygonClipper clipper;
    TOutlineLists cutOuts;
    auto round = newList("Round");
    round->AddCircle(0, 0, 10 * Mil);
    round->fSolderMaskExpansion = Mil;
    cutOuts.Add(round);
    auto square = rectangle(0, 0, 10 * Mil, 10 * Mil);
    square->fSolderMaskExpansion = 2 * Mil;
    cutOuts.Add(square);

    // Each cut-out grows by its own fSolderMaskExpansion, and the value used ends up in its
    // fOffSet.
    EXPECT_TRUE(clipper.ExpandCutOutsUsingOffset(cutOuts));
    EXPECT_TRUE(round->ContainsLinesOnly());
    EXPECT_EQ(round->fListName, "Round");
    EXPECT_EQ(round->fOffSet, Mil);
    const clip_test::Bounds b = clip_test::pointBounds(*round);
    // The circle has become a polygon, so its extent only comes near 10 + 1 = 11 Mil and needs a
    // tolerance. The square is exact: 10 + 2 * 2 = 14 Mil a side.
    EXPECT_NEAR(b.xh, 11 * Mil, 0.01 * Mil);
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*square)), 14 * 14 * Mil * Mil);
    EXPECT_EQ(square->fOffSet, 2 * Mil);
}

}  // namespace
