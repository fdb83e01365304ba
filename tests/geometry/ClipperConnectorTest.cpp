// The clipper connector: conversions and rounding, orientation and area, the clip-by-first
// operations with their properties and failures, set clipping with its error boxes, and offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ClipperConnectorTestSupport.h"
#include "geometry/ClipperConnector.h"
#include "geometry/CopperLayers.h"
#include "geometry/OutlineListLoopsReference.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "support/GeometryAssertions.h"

namespace {

using clip_test::pointBounds;
using clip_test::rectangle;

// Checks the conversion between outline lists and integer polygons, and the clipping and
// offsetting built on it, mostly with upright squares whose areas and bounds can be worked out by
// hand. Direct runs of ClipPolygonSets serve as the measure where the order of loops and vertices
// matters. Tests that expect an error box use this fixture, whose recording responder stays in
// place for the length of a test and keeps the requests to be read afterwards.
struct ResponderFixture : ::testing::Test {
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    // Has to follow responder: members are initialised in the order of declaration, and the scope
    // is built from that pointer.
    sim::ScopedResponder scope{responder};
};

// Adds up loop sizes regardless of direction, so a hole would increase the sum. It gives the
// covered area only for results made of separate pieces without holes.
double totalAbsArea(const TOutlineLists& lists)
{
    double sum = 0.0;
    for (const TBoardOutlineObjectListPtr& list : lists) {
        sum += std::fabs(OutlineListArea(*list));
    }
    return sum;
}

TEST(ClipperConnectorPolygons, StartPointsRoundHalfToEven)
{
    struct Case {
        double x, y;
        std::int64_t ex, ey;
    };
    // A tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where rounding half up
    // would give 3 and 4. A double still holds 1e15 + 0.5 exactly, so that one is a real tie too
    // and goes down.
    const Case cases[] = {{2.5, 3.5, 2, 4}, {-2.5, -3.5, -2, -4}, {0.49, 0.51, 0, 1}, {1e15 + 0.5, -7, 1000000000000000, -7}};
    TBoardOutlineObjectList list;
    for (const Case& c : cases) {
        list.AddLine(c.x, c.y, 1e9, 1e9);  // end points are never read
    }
    const TPolygon polygon = OutlineListToPolygon(list);
    ASSERT_EQ(polygon.size(), std::size(cases));
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        EXPECT_EQ(polygon[i], (TIntPoint{cases[i].ex, cases[i].ey})) << i;
    }
}

TEST(ClipperConnectorPolygons, CoordinatesBeyondTheLibraryRangeRaiseAClearError)
{
    // 1e19 does not fit a signed 64-bit integer at all, while -5e18 does, so a check against the
    // integer type alone would let the second one through.
    for (const double bad : {1e19, -5e18, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
        TBoardOutlineObjectList list;
        list.AddLine(0, 0, 1, 0);
        // The bad value is put in a start point because end points are not converted and would
        // hide it.
        list.AddLine(bad, 0, 0, 0);
        try {
            OutlineListToPolygon(list);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const rtl::EMathError& e) {
            EXPECT_NE(e.Message().find("range of the polygon clipper"), std::string::npos);
        }
    }
}

TEST(ClipperConnectorPolygons, PolygonsComeBackAsClosedLineLoops)
{
    TBoardOutlineObjectListPtr list;
    ASSERT_TRUE(PolygonToOutlineList({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, list));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->OwnsObjects());
    EXPECT_EQ(list->Count(), 4);
    EXPECT_TRUE(list->ContainsLinesOnly());
    EXPECT_TRUE(geometry_assert::IsClosedChain(*list, 0));
    EXPECT_DOUBLE_EQ(OutlineListArea(*list), 100.0);

    // A polygon that encloses nothing stops the set's conversion; lists converted before it stay.
    TOutlineLists target;
    EXPECT_FALSE(PolygonsToOutlineLists({{{0, 0}, {5, 0}, {5, 5}}, {{3, 3}}, {{0, 0}, {1, 0}, {1, 1}}}, target));
    // One and not two: the conversion ends at the single point, so the valid triangle after it is
    // not reached.
    EXPECT_EQ(target.Count(), 1);
}

// Polygons whose vertices all differ become their lines directly; the list must be the one closing the
// vertices into a shape gives.
TEST(ClipperConnectorPolygons, PolygonsBecomeTheListsThatClosingTheirVerticesGives)
{
    TPolygonSet polygons{
        {{0, 0}, {10, 0}, {5, 8}},
        {{0, 0}, {0, 10}, {10, 10}, {10, 0}},                         // clockwise
        {{0, 0}, {5, 0}, {10, 0}, {10, 10}},                          // a vertex on a straight side
        {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 0}, {0, 4}},             // crossing itself
        {{0, 0}, {6, 0}, {6, 6}, {3, 3}, {0, 6}, {3, 3}},             // a vertex met twice
        {{99999999999, 0}, {-99999999999, 1}, {0, -99999999999}},    // the largest that compare exactly
        {{100000000000, 0}, {-100000000000, 1}, {0, -100000000000}},  // beyond them
    };
    TPolygonSet unionOfLayer;
    // Adds loops the clipper itself produced to the hand-made ones, so the comparison also covers
    // the kind of polygon the conversion meets after a clip.
    const TPolygonSet layer = OutlineListsToPolygons(copper_layers::CopperLayer(200, copper_layers::lyTracksWithHoles));
    ASSERT_TRUE(ClipPolygonSets(layer, {}, coUnion, unionOfLayer));
    polygons.insert(polygons.end(), unionOfLayer.begin(), unionOfLayer.end());
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        SCOPED_TRACE(i);
        TBoardOutlineObjectList closing;
        closing.SetOwnsObjects(true);
        for (const TIntPoint& p : polygons[i]) {
            closing.AddPoint0(static_cast<double>(p.X), static_cast<double>(p.Y));
        }
        // The first vertex is added once more at the end, so that the run of points returns to its
        // start and can be joined into a closed shape.
        closing.AddPoint0(static_cast<double>(polygons[i][0].X), static_cast<double>(polygons[i][0].Y));
        const bool closed = closing.PolygonPointsToNormalList(0.0);
        TBoardOutlineObjectListPtr list;
        // Both ways must also agree on what they refuse. A polygon that does not close leaves no
        // list to compare, hence the skip below.
        ASSERT_EQ(PolygonToOutlineList(polygons[i], list), closed);
        if (!closed) {
            continue;
        }
        EXPECT_TRUE(geometry_assert::SameElements(*list, closing, 0));
        EXPECT_EQ(loops_reference::Describe(*list), loops_reference::Describe(closing));
        // Fields beside the elements have to match as well, or code reading them would see a
        // difference between the two ways of building a list.
        EXPECT_EQ(list->fClosed, closing.fClosed);
        EXPECT_EQ(list->fNumLoops, closing.fNumLoops);
        EXPECT_EQ(list->fListName, closing.fListName);
    }
}

TEST(ClipperConnectorPolygons, OrientationMakesEverySubjectRunTheSameWayAndAreaIsSigned)
{
    const auto ccw = rectangle(0, 0, 100, 100);
    const auto cw = rectangle(0, 0, 100, 100, true);
    EXPECT_DOUBLE_EQ(OutlineListArea(*ccw), 10000.0);
    EXPECT_DOUBLE_EQ(OutlineListArea(*cw), -10000.0);

    // The kept direction is clockwise, the one with negative area. The first square therefore
    // flips, and the second must come back vertex for vertex.
    TPolygonSet set = {OutlineListToPolygon(*ccw), OutlineListToPolygon(*cw)};
    OrientPolygons(set);
    EXPECT_LT(clip_test::polygonArea(set[0]), 0.0);           // reversed
    EXPECT_EQ(set[1], OutlineListToPolygon(*cw));  // already the kept direction: untouched

    TOutlineLists lists;
    lists.Add(ccw);
    lists.Add(cw);
    // The areas are stored without sign: the clockwise list measured -10000 above and still gets
    // 10000. The lists hold shared pointers, so the result can be read through ccw and cw.
    AssignListAreas(lists);
    EXPECT_DOUBLE_EQ(ccw->fArea, 10000.0);
    EXPECT_DOUBLE_EQ(cw->fArea, 10000.0);
}

TEST(ClipperConnectorPolygons, ClipRunGivesTheLibraryResult)
{
    const TPolygonSet subject = {OutlineListToPolygon(*rectangle(0, 0, 10, 10))};
    const TPolygonSet clip = {OutlineListToPolygon(*rectangle(5, 0, 15, 10))};
    struct Case {
        TClipOperation op;
        double area;
    };
    // The squares share a strip of 5 by 10. That gives 50 for the intersection, 100 + 100 - 50 =
    // 150 for the union, 100 - 50 = 50 for the difference and 150 - 50 = 100 for the exclusive-or.
    for (const Case c : {Case{coIntersection, 50}, Case{coUnion, 150}, Case{coDifference, 50}, Case{coXor, 100}}) {
        TPolygonSet solution;
        ASSERT_TRUE(ClipPolygonSets(subject, clip, c.op, solution));
        double area = 0;
        for (const TPolygon& p : solution) {
            TBoardOutlineObjectListPtr list;
            ASSERT_TRUE(PolygonToOutlineList(p, list));
            // Summing sizes is correct here because none of the four results has a hole.
            area += std::fabs(OutlineListArea(*list));
        }
        EXPECT_DOUBLE_EQ(area, c.area) << c.op;
    }
}

TEST(ClipperConnectorClipByFirst, UnionAbsorbsAnInnerSquareAndCarriesTheFirstListsProperties)
{
    TOutlineLists lists;
    auto first = rectangle(0, 0, 10000, 10000);
    first->fListName = "Copper";
    first->fBodyHeight = 35;
    lists.Add(first);
    // Runs clockwise, against the first square, which must not change the union.
    lists.Add(rectangle(5000, 5000, 15000, 15000, true));
    lists.Add(rectangle(1000, 1000, 3000, 3000));
    ASSERT_TRUE(ClipByFirstUnion(lists));
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists[0]->fListName, "Copper");
    EXPECT_EQ(lists[0]->fBodyHeight, 35);
    // Two squares of 100000000 overlap in 5000 by 5000, so 200000000 - 25000000 = 175000000
    // remains. The third square lies wholly inside the first and adds nothing.
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*lists[0])), 175000000.0);
    EXPECT_TRUE(lists[0]->ContainsLinesOnly());
}

TEST(ClipperConnectorClipByFirst, DifferenceIntersectionAndXorGiveTheExpectedPieces)
{
    // The order of the arguments matters: a goes in first and is the shape clipped by, b is the
    // subject. EXPECT_TRUE is used because the ASSERT macros return without a value, which a
    // lambda returning lists cannot do.
    auto run = [](TClipOperation op, TBoardOutlineObjectListPtr a, TBoardOutlineObjectListPtr b) {
        TOutlineLists lists;
        lists.Add(std::move(a));
        lists.Add(std::move(b));
        EXPECT_TRUE(ClipByFirst(lists, op));
        return lists;
    };
    // The part of B outside A.
    TOutlineLists diff = run(coDifference, rectangle(0, 0, 100, 100), rectangle(50, 20, 150, 80));
    ASSERT_EQ(diff.Count(), 1);
    const auto b = pointBounds(*diff[0]);
    EXPECT_EQ(b.xl, 100);
    EXPECT_EQ(b.xh, 150);
    // B spans x from 50 to 150 and A covers it up to 100, which leaves 50 by 60.
    EXPECT_DOUBLE_EQ(totalAbsArea(diff), 3000.0);

    TOutlineLists inter = run(coIntersection, rectangle(0, 0, 100, 100), rectangle(50, 20, 150, 80));
    ASSERT_EQ(inter.Count(), 1);
    // The shared part also measures 50 by 60, so its area equals that of the difference although
    // it lies on the other side of x = 100.
    EXPECT_DOUBLE_EQ(totalAbsArea(inter), 3000.0);

    // A square with a square hole: the outer loop and the hole, running opposite ways, unmarked.
    TOutlineLists ring = run(coXor, rectangle(0, 0, 100, 100), rectangle(25, 25, 75, 75));
    ASSERT_EQ(ring.Count(), 2);
    const double a0 = OutlineListArea(*ring[0]);
    const double a1 = OutlineListArea(*ring[1]);
    // A negative product means opposite directions whichever loop comes first; the maximum and
    // minimum below avoid relying on that order too.
    EXPECT_LT(a0 * a1, 0.0);
    EXPECT_DOUBLE_EQ(std::max(std::fabs(a0), std::fabs(a1)), 10000.0);
    EXPECT_DOUBLE_EQ(std::min(std::fabs(a0), std::fabs(a1)), 2500.0);
    EXPECT_EQ(ring[0]->fListName, ring[1]->fListName);

    // The pieces keep the library's solution order, vertex for vertex: nothing re-sorts them.
    TPolygon subject = OutlineListToPolygon(*rectangle(25, 25, 75, 75));
    // ClipByFirst orients its subjects and passes the first list as the clipping polygon. The
    // direct run has to do both as well, or its vertices could come out in another order.
    OrientPolygon(subject);
    TPolygonSet solution;
    ASSERT_TRUE(ClipPolygonSets({subject}, {OutlineListToPolygon(*rectangle(0, 0, 100, 100))}, coXor, solution));
    ASSERT_EQ(solution.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(OutlineListToPolygon(*ring[i]), solution[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(ClipperConnectorClipByFirst, EdgeInputs)
{
    TOutlineLists empty;
    // Without a first list there is nothing to clip by, which counts as failure, unlike the empty
    // result below.
    EXPECT_FALSE(ClipByFirstUnion(empty));

    // A single list intersected with nothing: success and nothing left.
    TOutlineLists single;
    single.Add(rectangle(0, 0, 10, 10));
    EXPECT_TRUE(ClipByFirstIntersection(single));
    // The only list serves as the clipping shape and no subject remains, so a true result does not
    // promise that a list is left.
    EXPECT_EQ(single.Count(), 0);

    // Anything but lines is refused and the lists stay as they were.
    TOutlineLists withArc;
    withArc.Add(rectangle(0, 0, 10, 10));
    auto arcList = std::make_shared<TBoardOutlineObjectList>();
    arcList->AddArc(0, 0, 0, 0, 5, 5, 2, 0, 180);
    withArc.Add(arcList);
    // The same lists go through all four operations, which works only because a refusal changes
    // nothing. The pointer comparison shows that the very same arc list is still there and not a
    // copy.
    for (auto op : {coUnion, coIntersection, coDifference, coXor}) {
        EXPECT_FALSE(ClipByFirst(withArc, op));
        ASSERT_EQ(withArc.Count(), 2);
        EXPECT_EQ(withArc[1].get(), arcList.get());
    }
    EXPECT_FALSE(UnionOutlineListsWithFirst(withArc));
    EXPECT_EQ(withArc.Count(), 2);
}

TEST_F(ResponderFixture, AFirstListThatCannotBeConvertedFailsTheClipAndIsShown)
{
    TOutlineLists lists;
    auto bad = rectangle(0, 0, 10, 10);
    // Start points are what gets converted, so a single FX1 out of range spoils the whole list.
    bad->GetRecord(2)->FX1 = 1e30;
    lists.Add(bad);
    auto other = rectangle(2, 2, 4, 4);
    lists.Add(other);
    // As the first list it yields false and a shown message, whereas the same list as a subject
    // further down raises. Callers have to be ready for both.
    EXPECT_FALSE(ClipByFirstDifference(lists));
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists[0].get(), bad.get());
    EXPECT_EQ(lists[1].get(), other.get());
    EXPECT_FALSE(responder->Requests().empty());

    // A subject beyond the range is the caller's error to see; the lists are kept.
    TOutlineLists subjectBad;
    subjectBad.Add(rectangle(0, 0, 10, 10));
    subjectBad.Add(bad);
    EXPECT_THROW(ClipByFirstUnion(subjectBad), rtl::EMathError);
    EXPECT_EQ(subjectBad.Count(), 2);
}

TEST(ClipperConnectorClipByFirst, UnionWithoutOrientationLetsOppositeSubjectsCancel)
{
    auto build = [] {
        TOutlineLists lists;
        // Lies far from the other two squares, so it can neither cover nor touch them and the
        // count shows what became of the pair.
        lists.Add(rectangle(1000, 1000, 1100, 1100));
        lists.Add(rectangle(0, 0, 100, 100));
        lists.Add(rectangle(0, 0, 100, 100, true));
        return lists;
    };
    TOutlineLists oriented = build();
    ASSERT_TRUE(ClipByFirstUnion(oriented));
    // Turned the same way, the two equal squares reinforce each other and merge into one loop,
    // which makes two with the distant first square.
    EXPECT_EQ(oriented.Count(), 2);

    TOutlineLists asTheyRun = build();
    ASSERT_TRUE(UnionOutlineListsWithFirst(asTheyRun));
    // Left as they run, the equal squares wind +1 and -1 around the same area. The sum is 0, so
    // they vanish and only the first square remains.
    ASSERT_EQ(asTheyRun.Count(), 1);
    EXPECT_EQ(pointBounds(*asTheyRun[0]).xl, 1000);
}

TEST(ClipperConnectorOffset, MitredOffsetMovesEverySideAndLeavesNewListProperties)
{
    struct Case {
        double offset;
        double low, high;
    };
    // An offset of 1000 moves the sides at 0 and 10000 outwards to -1000 and 11000; -1000 moves
    // them inwards to 1000 and 9000.
    for (const Case c : {Case{1000, -1000, 11000}, Case{-1000, 1000, 9000}}) {
        SCOPED_TRACE(c.offset);
        auto list = rectangle(0, 0, 10000, 10000);
        // Ownership is switched off beforehand so that the check after the call proves the offset
        // switches it on.
        list->SetOwnsObjects(false);
        list->fListName = "Pad";
        list->fOffSet = c.offset;
        ASSERT_TRUE(OffsetOutlineList(*list));
        EXPECT_TRUE(list->OwnsObjects());
        ASSERT_EQ(list->Count(), 4);  // sharp corners: no bevel lines
        const auto b = pointBounds(*list);
        EXPECT_EQ(b.xl, c.low);
        EXPECT_EQ(b.yl, c.low);
        EXPECT_EQ(b.xh, c.high);
        EXPECT_EQ(b.yh, c.high);
        // The grown or shrunk square itself, whatever corner the clipping library starts at.
        EXPECT_TRUE(geometry_assert::SameLoop(*list, *rectangle(c.low, c.low, c.high, c.high), 0));
        // The offset is used up and the name is cleared, so a caller that still needs either has
        // to save it before the call.
        EXPECT_EQ(list->fOffSet, 0.0);
        EXPECT_EQ(list->fListName, "");
    }
    auto vanishing = rectangle(0, 0, 1000, 1000);
    // Moving both sides in by 600 takes 1200 from a width of 1000. Nothing remains, which is
    // reported as false with an emptied list and not as an error.
    vanishing->fOffSet = -600;
    EXPECT_FALSE(OffsetOutlineList(*vanishing));
    EXPECT_EQ(vanishing->Count(), 0);
}

TEST(ClipperConnectorOffset, OffsetsTheLibraryCannotTakeRaiseNamingTheValue)
{
    // Beyond half the range, a mitred corner leaves every integer; within it, the library's own range
    // check is what refuses.
    const struct {
        // In the last case both values are in range by themselves, but a side at 4e18 moved out by
        // 2e18 lands at 6e18, which is too far.
        double size, offset;
        // The value as the message spells it, so these cases also depend on how the number is
        // formatted.
        const char* named;
    } cases[] = {{1e4, 1e19, "1E19"}, {1e4, NAN, "NAN"}, {1e4, -INFINITY, "-INF"}, {1e4, 4e18, "4E18"},
                 {4e18, 2e18, "2E18"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        auto list = rectangle(0, 0, c.size, c.size);
        list->fOffSet = c.offset;
        try {
            OffsetOutlineList(*list);
            FAIL() << "the offset was taken";
        } catch (const rtl::EMathError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        // A refused offset keeps the four lines, unlike an outline that shrinks away, which ends
        // up empty.
        EXPECT_EQ(list->Count(), 4) << "the outline stays as it was";
    }
}

TEST(ClipperConnectorSets, AnArcThatIsNoNumberRaisesInsteadOfStrokingForEver)
{
    TOutlineLists clipping;
    clipping.Add(rectangle(0, 0, 100000, 100000));
    TOutlineLists subjects;
    auto arc = std::make_shared<TBoardOutlineObjectList>();
    // Comparisons such as less-than are false for NaN, so a loop stepping towards a limit computed
    // from it could not tell when to stop.
    arc->AddArcExt(10, 0, 0, 10, NAN, 0, 10, 0, 90, false);
    arc->AddLine(0, 10, 10, 0);
    subjects.Add(arc);
    TOutlineLists solution;
    EXPECT_THROW(ClipListSetsUnion(clipping, subjects, solution), rtl::EMathError);
}

TEST_F(ResponderFixture, SetClippingStrokesArcsAndRefusesOtherElementsWithAnErrorBox)
{
    struct Case {
        bool textInClipping;
        const char* message;
    };
    for (const Case c : {Case{true, "Un-supported element in Polygon Clipper input data"},
                         Case{false, "Un-supported element in Polygon Clipper Subtract data"}}) {
        // The responder lasts through both rounds; without clearing it, the second round would
        // count two requests.
        responder->ClearRequests();
        TOutlineLists clipping;
        TOutlineLists subject;
        auto withText = rectangle(0, 0, 10000, 10000);
        withText->AddText(100, 100, 0, 500, "Arial", "X", true, false, false);
        auto withArc = std::make_shared<TBoardOutlineObjectList>();
        withArc->AddArc(0, 0, 0, 0, 0, 0, 50000, 0, 180);
        withArc->AddLine(-50000, 0, 50000, 0);
        // One set holds the text and the other the arc, and the swap between rounds shows that the
        // message tells which set was refused.
        clipping.Add(c.textInClipping ? withText : withArc);
        subject.Add(c.textInClipping ? withArc : withText);
        TOutlineLists solution;
        EXPECT_FALSE(ClipListSetsUnion(clipping, subject, solution));
        EXPECT_EQ(solution.Count(), 0);
        ASSERT_EQ(responder->Requests().size(), 1u);
        EXPECT_EQ(responder->Requests()[0].Text, c.message);
        EXPECT_EQ(responder->Requests()[0].Type, mtError);
        // Holds in both rounds, whichever set is refused. A caller that needs its arcs after a
        // failed call must keep its own copy.
        EXPECT_TRUE(withArc->ContainsLinesOnly());  // stroked in place before the refusal
        // The list began as one arc and one line, so more than two elements means the arc became
        // several lines.
        EXPECT_GT(withArc->Count(), 2);
    }
}

TEST(ClipperConnectorSets, SetDifferenceAppendsThePiecesWithArcsRecognised)
{
    TOutlineLists clipping;
    auto hole = std::make_shared<TBoardOutlineObjectList>();
    hole->AddCircle(50000, 50000, 20000);
    // The clipping set is what gets taken away: the circle is cut out of the square, not the other
    // way round.
    clipping.Add(hole);
    TOutlineLists subject;
    subject.Add(rectangle(0, 0, 100000, 100000));
    TOutlineLists solution;
    // Already in the solution before the call, to show that results are appended. The expected
    // count of 3 is this list, the square's outline and the hole.
    auto earlier = rectangle(-5, -5, -1, -1);
    solution.Add(earlier);
    ASSERT_TRUE(ClipListSetsDifference(clipping, subject, solution));
    ASSERT_EQ(solution.Count(), 3);
    EXPECT_EQ(solution[0].get(), earlier.get());
    // The square's outline and the round hole, which came back as arcs.
    bool sawArcs = false;
    // Starts at 1 to pass over the earlier list, and accepts arcs in either new loop because their
    // order is not assumed.
    for (int i = 1; i < 3; ++i) {
        sawArcs = sawArcs || !solution[i]->ContainsLinesOnly();
    }
    // The clipper works on straight-sided polygons, so arcs in the result must have been
    // recognised again from the vertices it returned.
    EXPECT_TRUE(sawArcs);

    TOutlineLists none;
    // An empty clipping set is a failure here, while ClipByFirstIntersection succeeds when it is
    // the subjects that are lacking.
    EXPECT_FALSE(ClipListSetsIntersection(none, subject, solution));
}

}  // namespace
