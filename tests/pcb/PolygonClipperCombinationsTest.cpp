// The operations no command reaches yet: comparisons, set combinations and band offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "pcb/PolygonClipper.h"
#include "pcb/PolygonClipperTestSupport.h"

using namespace clipper_test;

namespace {

constexpr double Mil = 10000.0;

TEST(PolygonClipperCombinations, ShapeComparisons)
{
    struct Case {
        const char* name;
        double outerSide;  // shape 2 is the square (0, 0)-(side, side); shape 1 is 10 mil square
        bool secondLeaves;  // shape 2 without shape 1 leaves area
        bool firstLeaves;   // shape 1 without shape 2 leaves area
    };
    // The larger square leaves 144 - 100 = 44 square mil of itself outside the first, the smaller
    // one leaves 100 - 64 = 36 of the first uncovered, and equal squares leave nothing.
    const Case cases[] = {
        {"equal", 10 * Mil, false, false},
        {"second larger", 12 * Mil, true, false},
        {"second smaller", 8 * Mil, false, true},
    };
    TAltiumPolygonClipper clipper;
    for (const Case& c : cases) {
        const auto first = rectangle(0, 0, 10 * Mil, 10 * Mil);
        const auto second = rectangle(0, 0, c.outerSide, c.outerSide);
        // The return value tells success and this flag carries the answer. CompareShapes looks for
        // area of the second outside the first, the next call for the reverse, and
        // CompareShapesExt for either, so with the 12 mil square the flag must go true, false,
        // true.
        bool changed = false;
        ASSERT_TRUE(clipper.CompareShapes(*first, *second, 0, changed)) << c.name;
        EXPECT_EQ(changed, c.secondLeaves) << c.name;
        ASSERT_TRUE(clipper.CompareShapesUsingIntersectionAndXor(*first, *second, 0, changed)) << c.name;
        EXPECT_EQ(changed, c.firstLeaves) << c.name;
        ASSERT_TRUE(clipper.CompareShapesExt(*first, *second, 0, changed)) << c.name;
        EXPECT_EQ(changed, c.firstLeaves || c.secondLeaves) << c.name;

        TOutlineLists set1;
        TOutlineLists set2;
        set1.Add(first);
        set2.Add(second);
        EXPECT_EQ(clipper.CompareMultipleShapes(set1, set2), c.secondLeaves) << c.name;
        // Four comparisons have used this list by now, and none may have changed its number of
        // edges.
        EXPECT_EQ(first->Count(), 4) << c.name;
    }
}

TEST(PolygonClipperCombinations, AreasAndBoundsOfLists)
{
    TAltiumPolygonClipper clipper;
    EXPECT_DOUBLE_EQ(clipper.GetAreaOfList(*rectangle(0, 0, Mil, 2 * Mil), 100), 2 * Mil * Mil);
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, Mil, 0);
    open.AddLine(Mil, 0, Mil, Mil);
    // An area of -1 marks a list that is not one closed loop: two edges that do not close here,
    // two separate squares below. A caller must test for it before adding areas up.
    EXPECT_EQ(clipper.GetAreaOfList(open, 100), -1);
    TBoardOutlineObjectList two;
    two.AddFromList(*rectangle(0, 0, Mil, Mil));
    two.AddFromList(*rectangle(5 * Mil, 0, 6 * Mil, Mil));
    EXPECT_EQ(clipper.GetAreaOfList(two, 100), -1);

    // Two overlapping loops of one list become their union.
    TBoardOutlineObjectList loops;
    loops.AddFromList(*rectangle(0, 0, 4 * Mil, 4 * Mil));
    const auto second = rectangle(2 * Mil, 2 * Mil, 6 * Mil, 5 * Mil);
    second->AssignLoopLabelForList(1);
    loops.AddDataFromList(*second);
    loops.fListName = "loops";
    double xl = 0, yl = 0, xh = 0, yh = 0;
    ASSERT_TRUE(clipper.BoundingRectangleUsingUnion(loops, xl, yl, xh, yh));
    EXPECT_EQ(loops.fNumLoops, 1);
    EXPECT_EQ(loops.fListName, "loops");
    // The union is one loop with the corners (0,0), (4,0), (4,2), (6,2), (6,5), (2,5), (2,4) and
    // (0,4) in mil, hence 8 edges. It replaces the contents of the list, which keeps its name.
    EXPECT_EQ(loops.Count(), 8);
    EXPECT_DOUBLE_EQ(xh, 6 * Mil);
    EXPECT_DOUBLE_EQ(yh, 5 * Mil);
}

TEST(PolygonClipperCombinations, BoardOutlineAndFeatureSets)
{
    TAltiumPolygonClipper clipper;
    const auto board = rectangle(0, 0, 100 * Mil, 100 * Mil);

    // A cut-out inside the board becomes the board with a hole.
    TOutlineLists cutOuts;
    auto cutOut = rectangle(10 * Mil, 10 * Mil, 20 * Mil, 20 * Mil);
    cutOut->fListName = "CutOut_1";
    cutOuts.Add(cutOut);
    ASSERT_TRUE(clipper.XorBoardOutline(*board, cutOuts));
    // The result replaces the cut-outs passed in: the board outline comes first and the hole
    // second, still under its own name.
    ASSERT_EQ(cutOuts.Count(), 2);
    EXPECT_EQ(cutOuts[1]->fListName, "CutOut_1");
    EXPECT_DOUBLE_EQ(netArea(cutOuts), (10000 - 100) * Mil * Mil);

    // Castellated holes on the edge: the parts inside join the outline, which stays the outer loop.
    TBoardOutlineObjectList outline;
    outline.AddFromList(*board);
    TOutlineLists holes;
    auto hole = newList("hole");
    // The circle is centred on the right edge, so half of it reaches out to 105 mil. Bounds that
    // stay at 100 show that the outer half did not join the outline.
    hole->AddCircle(100 * Mil, 50 * Mil, 5 * Mil);
    holes.Add(hole);
    ASSERT_TRUE(clipper.BoardOutlineForCastellatedHolePcb(outline, holes));
    const clip_test::Bounds b = clip_test::pointBounds(outline);
    EXPECT_DOUBLE_EQ(b.xh, 100 * Mil);
    EXPECT_DOUBLE_EQ(b.yh, 100 * Mil);

    // Features of several groups united into one group.
    TBoardOutlineObjectList::TGroupSet groups;
    // The squares overlap from x = 5 to 10 mil, so their union is 15 by 10, or 150 square mil,
    // where the plain sum would be 200.
    for (double x : {0.0, 5 * Mil}) {
        auto group = std::make_shared<TOutlineLists>();
        group->Add(rectangle(x, 0, x + 10 * Mil, 10 * Mil));
        groups.Add(group);
    }
    ASSERT_TRUE(clipper.CombinePcbFeaturesShapes(groups));
    ASSERT_EQ(groups.Count(), 1);
    ASSERT_EQ(groups[0]->Count(), 1);
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*groups[0]->GetRecord(0))), 150 * Mil * Mil);

    // Polygon lists stroked and replaced by their intersection; never a success.
    TOutlineLists polygon;
    polygon.Add(rectangle(0, 0, 10 * Mil, 10 * Mil));
    polygon.Add(rectangle(5 * Mil, 0, 15 * Mil, 10 * Mil));
    EXPECT_FALSE(clipper.ConsolidatePolygon(polygon));
    // The strip the two squares share is 5 by 10 mil; a union would have given 150.
    EXPECT_DOUBLE_EQ(netArea(polygon), 50 * Mil * Mil);
}

TEST(PolygonClipperCombinations, VoidsAndTextCounters)
{
    TAltiumPolygonClipper clipper;
    TOutlineLists lists;
    lists.Add(rectangle(0, 0, 10, 10));
    lists.Add(rectangle(20, 0, 30, 10));
    lists.Add(rectangle(2, 2, 4, 4, true));
    // Sizes in metres-like small units: the overlap test scales them up first.
    ASSERT_TRUE(clipper.AddVoidsToShapes(lists, 1000));
    // The void lies inside the first square only, so its edges go there, 4 + 4 = 8 in two loops.
    // Its own list disappears and the second square keeps its 4 edges.
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists[0]->Count(), 8);
    EXPECT_EQ(lists[0]->fNumLoops, 2);
    EXPECT_EQ(lists[1]->Count(), 4);

    // "O" with its counter, and "I" beside it.
    TBoardOutlineObjectList text;
    text.AddFromList(*rectangle(0, 0, 10 * Mil, 10 * Mil));
    text.AddFromList(*rectangle(3 * Mil, 3 * Mil, 7 * Mil, 7 * Mil, true));
    text.AddFromList(*rectangle(12 * Mil, 0, 14 * Mil, 10 * Mil));
    TOutlineLists letters;
    ASSERT_TRUE(clipper.ProcessTtTextElement(text, letters));
    // Unlike the void above, the counter stays a list of its own: three loops in, three lists out.
    // The net area subtracts it: 100 - 16 + 20 = 104 square mil.
    EXPECT_EQ(letters.Count(), 3);
    EXPECT_DOUBLE_EQ(netArea(letters), (100 - 16 + 20) * Mil * Mil);
}

TEST(PolygonClipperCombinations, BandsAlongALoop)
{
    TAltiumPolygonClipper clipper;
    const auto square = rectangle(0, 0, 100 * Mil, 100 * Mil);
    TBoardOutlineObjectList grown;
    // Each side moves outwards by 1 mil, so 0 becomes -1 and 100 becomes 101, within one internal
    // unit, a ten-thousandth of a mil.
    ASSERT_TRUE(clipper.ExpandShapeUsingPolygonClipping(*square, Mil, 1000, grown));
    clip_test::Bounds b = clip_test::pointBounds(grown);
    EXPECT_NEAR(b.xl, -Mil, 1);
    EXPECT_NEAR(b.yh, 101 * Mil, 1);

    TBoardOutlineObjectList shrunk;
    ASSERT_TRUE(clipper.ContractShapeUsingPolygonClipping(*square, Mil, 1000, shrunk));
    b = clip_test::pointBounds(shrunk);
    EXPECT_NEAR(b.xl, Mil, 1);
    EXPECT_NEAR(b.yh, 99 * Mil, 1);
    TBoardOutlineObjectList none;
    // Taking 60 mil from both sides of a 100 mil square leaves nothing, which is reported as a
    // failure, not as an empty success.
    EXPECT_FALSE(clipper.ContractShapeUsingPolygonClipping(*square, 60 * Mil, 1000, none));

    TOutlineLists cutOuts;
    cutOuts.Add(rectangle(0, 0, 100 * Mil, 100 * Mil));
    // The growth comes from this field of the cut-out itself: its right edge moves from 100 to 102
    // mil.
    cutOuts[0]->fSolderMaskExpansion = 2 * Mil;
    ASSERT_TRUE(clipper.ExpandCutOutsUsingUnion(cutOuts, 0));
    b = clip_test::pointBounds(*cutOuts[0]);
    EXPECT_NEAR(b.xh, 102 * Mil, 1);
}

TEST(PolygonClipperCombinations, SolderMaskListsTakeTheCutOuts)
{
    TAltiumPolygonClipper clipper;
    // Metres: an opening and a second shape that a cut-out overlaps.
    constexpr double mm = 0.001;
    TOutlineLists lists;
    auto mask = newList("TopSolderMask");
    mask->AddFromList(*rectangle(0, 0, 10 * mm, 10 * mm));
    mask->AddFromList(*rectangle(20 * mm, 0, 30 * mm, 10 * mm));
    mask->fListName = "TopSolderMask";
    lists.Add(mask);
    auto other = newList("TopSilk");
    other->AddFromList(*rectangle(0, 0, 10 * mm, 10 * mm));
    lists.Add(other);
    TOutlineLists cutOuts;
    // The cut-out overlaps the second opening from 25 to 30 mm, so the two unite into 20 to 40 mm,
    // 200 square mm. The first opening is not touched and stays at 100.
    cutOuts.Add(rectangle(25 * mm, 0, 40 * mm, 10 * mm));

    clipper.AddCutOutsToSolderMaskLists(cutOuts, 1e-6, lists);
    EXPECT_EQ(mask->fListName, "TopSolderMask");
    EXPECT_EQ(mask->fNumLoops, 2);
    TOutlineLists loops;
    // The mask holds both loops in one list, and each area is checked alone, so they are split by
    // label first.
    mask->GroupByLoopLabel(loops);
    ASSERT_EQ(loops.Count(), 2);
    EXPECT_NEAR(std::fabs(clip_test::shoelaceArea(*loops[0])), 100 * mm * mm, 1e-12);
    // The union ran on whole internal units.
    EXPECT_NEAR(std::fabs(clip_test::shoelaceArea(*loops[1])), 200 * mm * mm, 1e-10);
    // Had the cut-out been added to this list as well, it would hold 8 edges.
    EXPECT_EQ(other->Count(), 4);
}

}  // namespace
