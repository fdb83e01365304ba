// The outline shape builder: trims to an outline with and without subtraction, merging an outline
// with cut-outs, shapes with voids (islands and open chains included), and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ClipperConnectorTestSupport.h"
#include "ShapeBuilderVoidsReference.h"
#include "geometry/ShapeBuilder.h"

namespace {

using clip_test::pointBounds;
using clip_test::rectangle;

constexpr double Tol = 1000.0;

TBoardOutlineObjectListPtr boardOutline()
{
    auto outline = rectangle(0, 0, 1000000, 1000000);
    outline->fListName = "Board";
    return outline;
}

// Two squares: one inside the board, one across its right edge.
TOutlineLists padsAcrossTheEdge()
{
    TOutlineLists lists;
    auto inner = rectangle(100000, 100000, 300000, 300000);
    inner->fListName = "Pads";
    lists.Add(inner);
    // Properties on a result list go by position. The second pad is given no name here, so the
    // names checked after a trim show where each list's properties came from.
    lists.Add(rectangle(900000, 400000, 1100000, 600000));
    return lists;
}

TEST(ShapeBuilderTrim, KeepsThePartsInsideOrOutsideTheOutline)
{
    TOutlineLists inside = padsAcrossTheEdge();
    ASSERT_TRUE(TrimListsToOutline(*boardOutline(), false, inside));
    ASSERT_EQ(inside.Count(), 2);
    std::vector<std::pair<double, double>> spans;
    for (const TBoardOutlineObjectListPtr& list : inside) {
        const auto b = pointBounds(*list);
        spans.emplace_back(b.xl, b.xh);
    }
    // Sorting by left edge makes the span checks independent of the order in which the pieces come
    // back. The name checks below still go by list position, so the spans are sorted and not the
    // lists.
    std::sort(spans.begin(), spans.end());
    EXPECT_EQ(spans[0], (std::pair<double, double>{100000, 300000}));
    EXPECT_EQ(spans[1], (std::pair<double, double>{900000, 1000000}));
    EXPECT_EQ(inside[0]->fListName, "Pads");
    EXPECT_EQ(inside[1]->fListName, "Board");

    // With true the outline is subtracted: the first pad lies wholly inside and vanishes, and the
    // second keeps just its strip from 1000000 to 1100000. That strip still ends up named Pads,
    // the name of the first input list, although its geometry comes from the second pad.
    TOutlineLists outside = padsAcrossTheEdge();
    ASSERT_TRUE(TrimListsToOutline(*boardOutline(), true, outside));
    ASSERT_EQ(outside.Count(), 1);
    const auto b = pointBounds(*outside[0]);
    EXPECT_EQ(b.xl, 1000000);
    EXPECT_EQ(b.xh, 1100000);
    EXPECT_EQ(outside[0]->fListName, "Pads");
}

TEST(ShapeBuilderTrim, EmptyInputAndRefusedClips)
{
    TOutlineLists none;
    EXPECT_FALSE(TrimListsToOutline(*boardOutline(), false, none));
    EXPECT_EQ(none.Count(), 0);
    TrimShapesToOutline(*boardOutline(), none, Tol);
    EXPECT_EQ(none.Count(), 0);

    // A text cannot be clipped: the caller keeps its lists rather than the outline with them.
    TOutlineLists withText = padsAcrossTheEdge();
    withText[1]->AddText(950000, 500000, 0, 10000, "Arial", "T1", true, false, false);
    // Holding the pointer lets the check below compare identity: after a refusal the caller must
    // find its own list object at position 0, not a rebuilt one with equal contents.
    const TBoardOutlineObjectListPtr before0 = withText[0];
    EXPECT_FALSE(TrimListsToOutline(*boardOutline(), false, withText));
    ASSERT_EQ(withText.Count(), 2);
    EXPECT_EQ(withText[0], before0);
}

TEST(ShapeBuilderTrim, ShapesFromAListAreTrimmedAndGatheredBack)
{
    // Two squares lie loose in one list as eight lines, so they have to be sorted into closed
    // shapes before they can be trimmed. The second loses what is beyond x = 1000000 but is still
    // four-sided, which makes 4 + 4 = 8 elements gathered back in the same list.
    TBoardOutlineObjectList list;
    list.fListName = "Mixed";
    list.AddDataFromList(*rectangle(100000, 100000, 300000, 300000));
    list.AddDataFromList(*rectangle(900000, 400000, 1100000, 600000));
    ASSERT_TRUE(ShapesFromListTrimmedToOutline(*boardOutline(), list, Tol));
    EXPECT_EQ(list.Count(), 8);
    EXPECT_EQ(pointBounds(list).xh, 1000000);

    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 10, 0);
    EXPECT_FALSE(ShapesFromListTrimmedToOutline(*boardOutline(), open, Tol));
    EXPECT_EQ(open.Count(), 1);
}

TEST(ShapeBuilderIntersect, FirstWithRestCopiesTheFirstListsPropertiesOrRefuses)
{
    // The target starts with a list of its own to show that results are appended: the overlap, 50
    // to 100 both ways with an area of 50 × 50 = 2500, lands at index 1. The name A is expected on
    // the target's list 0, which here is the earlier one rather than the new piece. The area's
    // sign follows the winding, hence the absolute value.
    TOutlineLists lists;
    auto first = rectangle(0, 0, 100, 100);
    first->fListName = "A";
    lists.Add(first);
    lists.Add(rectangle(50, 50, 150, 150));
    TOutlineLists target;
    auto earlier = rectangle(-10, -10, -5, -5);
    target.Add(earlier);
    ASSERT_TRUE(IntersectFirstWithRest(lists, target));
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(earlier->fListName, "A");
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*target[1])), 2500.0);

    // The second list holds a text, which cannot be clipped, so the call is refused and the target
    // must come back without a partial result. An empty input is refused likewise, having no first
    // list.
    TOutlineLists withText;
    withText.Add(rectangle(0, 0, 100, 100));
    auto text = std::make_shared<TBoardOutlineObjectList>();
    text->AddText(0, 0, 0, 10, "Arial", "T", true, false, false);
    withText.Add(text);
    TOutlineLists untouched;
    EXPECT_FALSE(IntersectFirstWithRest(withText, untouched));
    EXPECT_EQ(untouched.Count(), 0);

    TOutlineLists empty;
    EXPECT_FALSE(IntersectFirstWithRest(empty, untouched));
}

TEST(ShapeBuilderIntersect, DropListsWithArcsKeepsOnlyLineLists)
{
    // Two of the four lists must go: the empty one, and the one whose four lines are joined by a
    // single arc. The last check compares pointers, so the kept list has to be the same object,
    // moved up to index 1.
    TOutlineLists lists;
    lists.Add(rectangle(0, 0, 1, 1));
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    auto arc = rectangle(0, 0, 1, 1);
    arc->AddArc(0, 0, 0, 0, 0, 0, 1, 0, 90);
    lists.Add(arc);
    auto kept = rectangle(2, 2, 3, 3);
    lists.Add(kept);
    DropListsWithArcs(lists);
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists[1].get(), kept.get());
}

TEST(ShapeBuilderMerge, OutlineWithCutOutsGivesTheOutlineFirstAndEachCutOut)
{
    const auto outline = boardOutline();
    TOutlineLists cutOuts;
    cutOuts.Add(rectangle(100000, 100000, 200000, 200000));
    cutOuts.Add(rectangle(500000, 500000, 700000, 600000));
    MergeOutlineWithShapes(*outline, cutOuts, Tol);
    ASSERT_EQ(cutOuts.Count(), 3);
    const auto b = pointBounds(*cutOuts[0]);
    EXPECT_EQ(b.xl, 0);
    EXPECT_EQ(b.xh, 1000000);
    std::vector<double> holeAreas = {std::fabs(OutlineListArea(*cutOuts[1])), std::fabs(OutlineListArea(*cutOuts[2]))};
    std::sort(holeAreas.begin(), holeAreas.end());
    EXPECT_DOUBLE_EQ(holeAreas[0], 1e10);
    EXPECT_DOUBLE_EQ(holeAreas[1], 2e10);
    EXPECT_EQ(outline->Count(), 4);  // the caller's outline is not changed
}

TEST(ShapeBuilderMerge, UnionWithInnerShapesKeepsTheOutlineWhole)
{
    // The second pad counts only as far as the outline reaches, and the first is already covered
    // by it. The outline therefore keeps its area of 1000000 × 1000000 = 1e12, where a union with
    // the untrimmed pads would reach x = 1100000.
    auto outline = boardOutline();
    TOutlineLists shapes = padsAcrossTheEdge();
    ASSERT_TRUE(UnionOutlineWithInnerShapes(*outline, shapes, Tol));
    const auto b = pointBounds(*outline);
    EXPECT_EQ(b.xl, 0);
    EXPECT_EQ(b.xh, 1000000);
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*outline)), 1e12);
}

// The union the long way: every shape trimmed to the outline, then united with it.
bool unionWithEveryShape(TBoardOutlineObjectList& aOutline, const TOutlineLists& aLists, double aTol)
{
    TOutlineLists set;
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aLists, set);
    if (!TrimListsToOutline(aOutline, false, set)) {
        return false;
    }
    // The outline joins the set only after the trim, which would otherwise treat it as one more
    // shape to cut, and before the stroking, so that its arcs are broken into lines together with
    // those of the shapes.
    TBoardOutlineObjectList::AddListToPosZeroOfObjectList(aOutline, set);
    ShapeCommandList().StrokeObjectLists(set, aTol);
    if (!ClipByFirstUnion(set) || set.Count() == 0) {
        return false;
    }
    AssignListAreas(set);
    TBoardOutlineObjectList::MoveLargestShapeToTopOfListUsingAreaProperty(set);
    // Cleared only once the union holds something, so a failed union does not cost the caller its
    // outline. LinesToArcs then puts arcs back where the stroking left chords.
    aOutline.Clear();
    aOutline.MoveObjectsFromList(*set[0]);
    aOutline.LinesToArcs(aTol, false);
    return true;
}

// A board of 2 by 1.6 inches with rounded corners, and a notch in its top edge when asked.
TBoardOutlineObjectListPtr roundedBoard(bool aNotch)
{
    // The chain runs anticlockwise from the left end of the bottom edge, each element starting
    // where the one before it ended, and must close. An arc is given by start, end, centre, radius
    // and angles: the first goes from (19e6, 0) to (20e6, 1e6) about (19e6, 1e6), from 270 to 360
    // degrees.
    constexpr double w = 20e6;
    constexpr double h = 16e6;
    constexpr double r = 1e6;
    auto b = std::make_shared<TBoardOutlineObjectList>();
    b->SetOwnsObjects(true);
    b->AddLine(r, 0, w - r, 0);
    b->AddArc(w - r, 0, w, r, w - r, r, r, 270, 360);
    b->AddLine(w, r, w, h - r);
    b->AddArc(w, h - r, w - r, h, w - r, h - r, r, 0, 90);
    if (aNotch) {
        b->AddLine(w - r, h, 12e6, h);
        b->AddLine(12e6, h, 12e6, 12e6);
        b->AddLine(12e6, 12e6, 8e6, 12e6);
        b->AddLine(8e6, 12e6, 8e6, h);
        b->AddLine(8e6, h, r, h);
    } else {
        b->AddLine(w - r, h, r, h);
    }
    b->AddArc(r, h, 0, h - r, r, h - r, r, 90, 180);
    b->AddLine(0, h - r, 0, r);
    b->AddArc(0, r, r, 0, r, r, r, 180, 270);
    return b;
}

// Shapes only matter to the union where they come near the outline: leaving out those wholly inside or
// outside must give the outline the long way gives, to the last digit and in the same order.
TEST(ShapeBuilderMerge, UnionWithInnerShapesEqualsTheUnionWithEveryShape)
{
    std::mt19937 random(20261218);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int round = 0; round < 12; ++round) {
        // Rounds 4 to 7 have the notch. The kind runs from 0 to 3 within each group of four: kind
        // 3 has no holes on the edges, and kind 2 adds a row along the top, which in round 6 meets
        // the notch at x = 8e6, 10e6 and 12e6.
        const bool notch = round / 4 % 2 == 1;
        TBoardOutlineObjectList holes;
        holes.SetOwnsObjects(true);
        const int kind = round % 4;
        // Castellated rows: holes centred on the edges, the same height or place along a row.
        if (kind != 3) {
            for (int i = 0; i < 8; ++i) {
                holes.AddHole(2e6 + 2e6 * i, 0, 200000, true, htIdfPin);
                holes.AddHole(20e6, 2e6 + 1.6e6 * i, 150000, true, htIdfPin);
                if (kind == 2) {
                    holes.AddHole(2e6 + 2e6 * i, 16e6, 200000, true, htIdfPin);
                }
            }
            // And on the rounded corners, where the cut points need not fall on the outline's chords.
            const double c = 1e6 * (1 - std::sqrt(0.5));
            // c is about 292,893. From the corner's centre at (1e6, 1e6) the point (c, c) is
            // 707,107 away on each axis, hence 1e6 in all, so these holes are centred on the
            // rounded corner itself.
            for (const auto& [x, y] : {std::pair{c, c}, {20e6 - c, c}, {20e6 - c, 16e6 - c}, {c, 16e6 - c}}) {
                holes.AddHole(x, y, uniform(150000, 250000), true, htIdfPin);
            }
        }
        // Holes inside, some overlapping the castellated ones or each other, and one in the notch.
        for (int i = 0; i < 60 + 20 * round; ++i) {
            holes.AddHole(uniform(1.2e6, 18.8e6), uniform(1.2e6, 14.8e6), uniform(40000, 400000), true, htIdfVia);
        }
        holes.AddHole(6e6, 300000, 250000, true, htIdfVia);
        // This point falls in the notch, and so outside the board, in rounds 4 to 7, and well
        // inside the board in the others.
        holes.AddHole(10e6, 14e6, 200000, true, htIdfVia);
        // Outside the board, and a square hole of no area inside.
        holes.AddHole(24e6, 8e6, 300000, false, htIdfMounting);
        // These four lines run out along a diagonal and back, with a zero-length line at each end:
        // the chain closes, yet encloses nothing.
        holes.AddLine(10e6, 6e6, 10e6, 6e6);
        holes.AddLine(10e6, 6e6, 10.4e6, 6.4e6);
        holes.AddLine(10.4e6, 6.4e6, 10.4e6, 6.4e6);
        holes.AddLine(10.4e6, 6.4e6, 10e6, 6e6);
        TOutlineLists shapes;
        ASSERT_TRUE(holes.CreateShapesWithErrorList(Tol, shapes));

        auto quick = roundedBoard(notch);
        auto full = roundedBoard(notch);
        const bool quickResult = UnionOutlineWithInnerShapes(*quick, shapes, Tol);
        const bool fullResult = unionWithEveryShape(*full, shapes, Tol);
        ASSERT_EQ(quickResult, fullResult) << "round " << round;
        ASSERT_EQ(quick->Count(), full->Count()) << "round " << round;
        for (int i = 0; i < quick->Count(); ++i) {
            const TOutlineObject& a = *(*quick)[i];
            const TOutlineObject& b = *(*full)[i];
            ASSERT_EQ(a.FElement, b.FElement) << "round " << round << ", element " << i;
            for (const auto& [x, y] : {std::pair{a.FX1, b.FX1}, {a.FY1, b.FY1}, {a.FX2, b.FX2}, {a.FY2, b.FY2},
                                       {a.FXC, b.FXC}, {a.FYC, b.FYC}, {a.FRad, b.FRad}}) {
                ASSERT_EQ(x, y) << "round " << round << ", element " << i;
            }
        }
    }
}

TEST(ShapeBuilderVoids, LargestShapesTakeTheOutlinesTheyHoldAsVoids)
{
    struct Case {
        const char* name;
        std::vector<TBoardOutlineObjectListPtr> inputs;
        std::vector<int> elementCounts;  // per result list, in order
    };
    auto circle = std::make_shared<TBoardOutlineObjectList>();
    circle->AddCircle(3000000, 0, 100000);
    auto openChain = std::make_shared<TBoardOutlineObjectList>();
    openChain->AddLine(5000000, 0, 5100000, 0);
    openChain->AddLine(5100000, 0, 5100000, 100000);
    // The counts tell which outlines were joined: 8 is a four-sided shape with one four-sided
    // void, 1 a lone circle and 4 a square without voids. In the island case the largest square
    // takes the middle one as its void, and the innermost, lying within that void, comes out as a
    // separate shape. The open chain yields no list at all.
    const Case cases[] = {
        {"square with a void, and a circle apart",
         {rectangle(0, 0, 1000000, 1000000), rectangle(200000, 200000, 400000, 400000), circle},
         {8, 1}},
        {"two equal disjoint squares", {rectangle(0, 0, 100000, 100000), rectangle(500000, 0, 600000, 100000)}, {4, 4}},
        {"an island inside a void is a shape of its own",
         {rectangle(0, 0, 1000000, 1000000), rectangle(100000, 100000, 900000, 900000),
          rectangle(300000, 300000, 600000, 600000)},
         {8, 4}},
        {"an open chain bounds nothing", {rectangle(0, 0, 1000000, 1000000), openChain}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOutlineLists inputs;
        for (const auto& list : c.inputs) {
            list->fBodyHeight = 16000;
            inputs.Add(list);
        }
        TOutlineLists result;
        ASSERT_TRUE(BuildShapesWithVoids(inputs, result, Tol));
        ASSERT_EQ(result.Count(), static_cast<int>(c.elementCounts.size()));
        for (int i = 0; i < result.Count(); ++i) {
            EXPECT_EQ(result[i]->Count(), c.elementCounts[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(result[i]->fBodyHeight, 16000);
        }
    }
    TOutlineLists none;
    TOutlineLists result;
    EXPECT_FALSE(BuildShapesWithVoids(none, result, Tol));
}

// Every list's name, height and elements as text, so that two results compare whole.
std::vector<std::string> describe(const TOutlineLists& lists)
{
    std::vector<std::string> lines;
    for (const TBoardOutlineObjectListPtr& list : lists) {
        lines.push_back("list " + list->fListName + " " + std::to_string(list->fBodyHeight));
        for (const TOutlineObjectPtr& e : *list) {
            lines.push_back(e->DumpToCsvLine());
        }
    }
    return lines;
}

// Rectangles on a small grid (apart, touching, overlapping, nested, islands in voids), a few circles,
// open chains and strips thinner than one unit (whose area rounds to nothing); each its own named list.
TOutlineLists randomShapes(std::mt19937& rng, int count)
{
    // Corners fall on multiples of 50000 from 0 to 1000000 and sides run from 50000 to 600000, so
    // shared edges and equal areas come up often. Of the eleven kinds, seven give rectangles, two
    // circles, one an open chain and one a thin strip.
    std::uniform_int_distribution<int> corner(0, 20);
    std::uniform_int_distribution<int> size(1, 12);
    std::uniform_int_distribution<int> kind(0, 10);
    TOutlineLists lists;
    for (int i = 0; i < count; ++i) {
        const double x = 50000.0 * corner(rng);
        const double y = 50000.0 * corner(rng);
        const double w = 50000.0 * size(rng);
        TBoardOutlineObjectListPtr list;
        const int k = kind(rng);
        if (k < 7) {
            list = rectangle(x, y, x + w, y + 50000.0 * size(rng));
        } else if (k < 9) {
            list = std::make_shared<TBoardOutlineObjectList>();
            list->AddCircle(x, y, w / 2);
        } else if (k < 10) {
            list = std::make_shared<TBoardOutlineObjectList>();
            list->AddLine(x, y, x + w, y);
            list->AddLine(x + w, y, x + w, y + w);
        } else {
            list = rectangle(x + 1000, y + 1000, x + w, y + 1000.3);
        }
        list->fListName = "S" + std::to_string(i);
        list->fBodyHeight = i;
        lists.Add(list);
    }
    return lists;
}

}  // namespace

TEST(ShapeBuilderVoids, SortingGivesWhatTestingEveryPairGives)
{
    std::mt19937 rng(4000);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const TOutlineLists inputs = randomShapes(rng, 3 + round);
        TOutlineLists expected;
        TOutlineLists result;
        EXPECT_EQ(BuildShapesWithVoids(inputs, result, Tol), voids_reference::BuildShapesWithVoids(inputs, expected, Tol));
        EXPECT_EQ(describe(result), describe(expected));
    }
}

TEST(ShapeBuilderVoids, ManyShapesApartAreNotEachTestedAgainstEveryOther)
{
    // 4,000 squares of a few sizes apart from each other, alone and as holes in a board outline. With
    // every pair put through the clipper either takes minutes: each square against every smaller
    // one, and each hole against every larger hole.
    const auto squares = [](TOutlineLists& lists) {
        // The squares are set out 1e6 apart with sides of 200000 to 260000, so neighbours never
        // touch. Columns 0 to 62 and rows 0 to 63 end at 63.76e6 at the furthest, which keeps them
        // all inside the 64e6 board used below.
        for (int i = 0; i < 4000; ++i) {
            const double x = 1e6 * (i % 63) + 5e5;
            const double y = 1e6 * (i / 63) + 5e5;
            const double side = 2e5 + 1e4 * (i % 7);
            lists.Add(rectangle(x, y, x + side, y + side));
        }
    };
    TOutlineLists apart;
    squares(apart);
    TOutlineLists holes;
    holes.Add(rectangle(0, 0, 64e6, 64e6));
    squares(holes);

    const auto start = std::chrono::steady_clock::now();
    TOutlineLists separate;
    ASSERT_TRUE(BuildShapesWithVoids(apart, separate, Tol));
    TOutlineLists board;
    ASSERT_TRUE(BuildShapesWithVoids(holes, board, Tol));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(separate.Count(), 4000);
    ASSERT_EQ(board.Count(), 1);
    // Four sides of the board and four for each of the 4,000 holes: 4 × 4001 = 16,004 elements in
    // one list.
    EXPECT_EQ(board[0]->Count(), 4 * 4001);
    EXPECT_LT(seconds, 30.0);
}
