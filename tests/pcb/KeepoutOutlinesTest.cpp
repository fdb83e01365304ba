/*
 * Checks how the keepout objects of one board layer become outline lists, and how they are counted
 * and removed, against a simulated board set up anew for each test or case. Objects go onto the
 * board through the host's fixture, get their keepout or selected state, and then a reader is
 * called with the board and a list owned by the test. The returned flag and the contents of the
 * list are separate results, so both are checked. Lists are compared as short summaries in
 * sequence, which makes their order part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb/KeepoutOutlines.h"
#include "PlacingTestSupport.h"

namespace {

using placing_test::kMil;
using placing_test::PlacingHost;
using testsupport::PcbBoardFixture;

// A closed square of keepout tracks on the layer, its lower left corner at (x, y).
std::vector<std::shared_ptr<sim::SimTrack>> keepoutSquare(PcbBoardFixture& f, TCoord x, TCoord y, TV7_Layer layer)
{
    // Each track starts where the one before ends and the last returns to (x, y), so the outline
    // closes without a gap. From (500 * kMil, 0) the square reaches to 600 * kMil in x.
    const TCoord s = 100 * kMil;
    std::vector<std::shared_ptr<sim::SimTrack>> tracks{
        f.AddTrack(x, y, x + s, y, 100000, layer), f.AddTrack(x + s, y, x + s, y + s, 100000, layer),
        f.AddTrack(x + s, y + s, x, y + s, 100000, layer), f.AddTrack(x, y + s, x, y, 100000, layer)};
    // The tracks are ordinary until marked, and an ordinary track does not count as a keepout
    // outline.
    for (const auto& track : tracks)
        track->SetState_IsKeepout(true);
    // Handed back so that a test can still change the tracks, such as selecting one whole square.
    return tracks;
}

// Holds the kind of the first record only; a list of mixed kinds is not told apart from a uniform
// one of the same length.
struct Summary {
    TElementType firstKind;
    int count;
    bool top;
    bool operator==(const Summary&) const = default;
};

// Reads record 0 without asking, so no list passed in may be empty.
std::vector<Summary> summaryOf(const TOutlineLists& lists)
{
    std::vector<Summary> out;
    for (const auto& list : lists)
        out.push_back({list->GetRecord(0)->FElement, list->Count(), list->fTop});
    return out;
}

TEST(KeepoutOutlines, WithoutKeepoutTracksFillsAndRegionsAreStillReadButTheResultIsFalse)
{
    PlacingHost h;
    h.f.AddFill(0, 0, 50 * kMil, 20 * kMil, 0, BottomLayerValue())->SetState_IsKeepout(true);
    h.f.AddFill(0, 0, 50 * kMil, 20 * kMil, 0, TopLayerValue());  // no keepout
    h.f.AddRegion(PcbBoardFixture::rectangle(0, 0, 30 * kMil, 30 * kMil))->SetState_IsKeepout(true);
    h.f.AddTrack(0, 0, 10 * kMil, 0);  // an ordinary track

    TOutlineLists lists;
    // False here does not mean an empty result: the two lists are delivered all the same. A third
    // list would show that the fill without keepout had been read.
    EXPECT_FALSE(GetTopAndBottomKeepoutLists(h.board, lists, 1000));
    // The bottom fill as four lines marked bottom, then the top region.
    EXPECT_EQ(summaryOf(lists), (std::vector<Summary>{{etLine, 4, false}, {etLine, 4, true}}));
}

TEST(KeepoutOutlines, BothSidesReadInOrderAndTheResultIsTrueWhenAllClose)
{
    // Both squares have the same coordinates, so the layer alone separates them, and the top one
    // has to come first.
    PlacingHost h;
    keepoutSquare(h.f, 0, 0, TopLayerValue());
    keepoutSquare(h.f, 0, 0, BottomLayerValue());
    TOutlineLists lists;
    EXPECT_TRUE(GetTopAndBottomKeepoutLists(h.board, lists, 1000));
    EXPECT_EQ(summaryOf(lists), (std::vector<Summary>{{etLine, 4, true}, {etLine, 4, false}}));
    // The caller runs the progress bar: one step per track or arc looked at.
    EXPECT_EQ(h.client->StrayProgressEvents(), 8);
}

TEST(KeepoutOutlines, FullArcIsACircleRadiusZeroAndDimensionTracksAreIgnored)
{
    PlacingHost h;
    // A sweep from 0 to 360 closes on itself and needs no neighbour to form a shape.
    h.f.AddArc(500 * kMil, 500 * kMil, 50 * kMil, 0, 360)->SetState_IsKeepout(true);
    h.f.AddArc(800 * kMil, 500 * kMil, 0, 0, 90)->SetState_IsKeepout(true);
    const auto dimension = sim::SimDimension::Create();
    h.board->AddPCBObject(dimension->Handle());
    const auto measured = h.f.AddTrack(0, 900 * kMil, 300 * kMil, 900 * kMil);
    measured->SetState_IsKeepout(true);
    // The track is marked as keepout like the rest; its membership in the dimension is what rules
    // it out. An open track would otherwise spoil the true result below.
    dimension->AddMember(measured->Handle());

    TOutlineLists lists;
    EXPECT_TRUE(KeepoutTracksAndArcsToLists(h.board, TopLayerValue(), lists, 1000));
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.Get(0)->Count(), 1);
    EXPECT_EQ(lists.Get(0)->GetRecord(0)->FElement, etCircle);
    EXPECT_DOUBLE_EQ(lists.Get(0)->GetRecord(0)->FRad, 50 * kMil);
}

TEST(KeepoutOutlines, KeepoutTracksThatDoNotCloseGiveNothing)
{
    PlacingHost h;
    h.f.AddTrack(0, 0, 100 * kMil, 0)->SetState_IsKeepout(true);
    TOutlineLists lists;
    // A list held beforehand shows that a failed read neither adds to the caller's lists nor
    // clears them: the count stays 1.
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    EXPECT_FALSE(KeepoutTracksAndArcsToLists(h.board, TopLayerValue(), lists, 1000));
    EXPECT_EQ(lists.Count(), 1);
}

// Selection mode follows the keepouts' own selected state: an ordinary selected track changes
// nothing, a selected keepout restricts the read to the selected keepouts.
TEST(KeepoutOutlines, SelectionModeIsDecidedByTheKeepoutsThemselves)
{
    struct Case {
        const char* name;
        bool selectOrdinaryTrack;
        bool selectFirstSquare;
        int expectedShapes;
    };
    for (const Case& c : {Case{"nothing selected", false, false, 2}, Case{"an ordinary track selected", true, false, 2},
                          Case{"one keepout square selected", false, true, 1}}) {
        PlacingHost h;
        const auto first = keepoutSquare(h.f, 0, 0, TopLayerValue());
        keepoutSquare(h.f, 500 * kMil, 0, TopLayerValue());
        h.f.AddTrack(0, 900 * kMil, 10 * kMil, 900 * kMil)->SetState_Selected(c.selectOrdinaryTrack);
        for (const auto& track : first)
            track->SetState_Selected(c.selectFirstSquare);
        TOutlineLists lists;
        EXPECT_TRUE(KeepoutTracksAndArcsToLists(h.board, TopLayerValue(), lists, 1000)) << c.name;
        EXPECT_EQ(lists.Count(), c.expectedShapes) << c.name;
        // The squares span 0 to 100 and 500 to 600 in x, so a right edge at 100 proves that the
        // selected one was read. The count is tested again because Get(0) must not run on a result
        // that already failed.
        if (c.selectFirstSquare && lists.Count() == 1) {
            double xl, yl, xh, yh;
            lists.Get(0)->GetBoundingRectangle(xl, yl, xh, yh);
            EXPECT_DOUBLE_EQ(xh, 100 * kMil) << c.name;
        }
    }
}

TEST(KeepoutOutlines, OnlyTheSelectedOfTwoKeepoutRegionsIsRead)
{
    PlacingHost h;
    const auto a = h.f.AddRegion(PcbBoardFixture::rectangle(0, 0, 30 * kMil, 30 * kMil));
    const auto b = h.f.AddRegion(PcbBoardFixture::rectangle(100 * kMil, 0, 130 * kMil, 30 * kMil));
    a->SetState_IsKeepout(true);
    b->SetState_IsKeepout(true);
    b->SetState_Name("Keep B");
    b->SetState_Selected(true);
    TInterfaceList regions;
    CollectKeepoutRegionsOnLayer(h.board, TopLayerValue(), regions);
    // Both regions are keepouts, but one selected keepout is enough to leave the unselected one
    // out.
    EXPECT_EQ(regions, TInterfaceList{b->Handle()});

    TOutlineLists lists;
    EXPECT_TRUE(KeepoutRegionsToOutlineLists(h.board, TopLayerValue(), true, lists, 1000));
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.Get(0)->fListName, "Keep B");
}

TEST(KeepoutOutlines, ABottomFillGivesABottomList)
{
    PlacingHost h;
    h.f.AddFill(0, 0, 50 * kMil, 20 * kMil, 0, BottomLayerValue())->SetState_IsKeepout(true);
    TOutlineLists lists;
    KeepoutFillsToLists(h.board, BottomLayerValue(), lists);
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_FALSE(lists.Get(0)->fTop);
    EXPECT_EQ(lists.Get(0)->Count(), 4);
    // No keepout fill lies on the top layer, so this second read must leave the list from the
    // first call as the sole entry.
    KeepoutFillsToLists(h.board, TopLayerValue(), lists);
    EXPECT_EQ(lists.Count(), 1);
}

TEST(KeepoutOutlines, RemovingCountsEveryKeepoutKindAndCountOnlyLeavesTheBoard)
{
    PlacingHost h;
    keepoutSquare(h.f, 0, 0, TopLayerValue());
    h.f.AddArc(500 * kMil, 500 * kMil, 50 * kMil, 0, 90)->SetState_IsKeepout(true);
    h.f.AddFill(0, 0, 50 * kMil, 20 * kMil)->SetState_IsKeepout(true);
    h.f.AddRegion(PcbBoardFixture::rectangle(0, 0, 30 * kMil, 30 * kMil))->SetState_IsKeepout(true);
    h.f.AddTrack(0, 0, 10 * kMil, 0);                                      // no keepout
    h.f.AddFill(0, 0, 50 * kMil, 20 * kMil, 0, BottomLayerValue())->SetState_IsKeepout(true);  // other layer
    // Taken after all objects are added, so the later difference is due to the removal alone.
    const auto before = h.board->ObjectCount();

    // Seven is four tracks, one arc, one fill and one region; the ordinary track and the bottom
    // fill are not counted.
    EXPECT_EQ(RemoveKeepoutsOnLayer(h.board, TopLayerValue(), true), 7);
    EXPECT_EQ(h.board->ObjectCount(), before);
    EXPECT_EQ(RemoveKeepoutsOnLayer(h.board, TopLayerValue(), false), 7);
    EXPECT_EQ(h.board->ObjectCount(), before - 7);
    // Counting again gives 0, which shows that the objects removed were the same ones that had
    // been counted.
    EXPECT_EQ(RemoveKeepoutsOnLayer(h.board, TopLayerValue(), true), 0);
    h.expectBalanced();
}

}  // namespace
