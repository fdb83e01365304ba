#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "pcb/BoardOutlineWriter.h"
#include "pcb/BoardRegions.h"
#include "pcb/BoardShape.h"
#include "pcb/DesignRules.h"
#include "pcb/KeepoutOutlines.h"
#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPcbServer.h"

namespace {

namespace fs = std::filesystem;

// One closed loop as its bounds and its element kinds, in a fixed order whatever order the loops were
// read in.
struct LoopSummary {
    double xl, yl, xh, yh;
    int lines, arcs;
};

std::vector<LoopSummary> loopsOf(const TBoardOutlineObjectList& list)
{
    TOutlineLists shapes;
    EXPECT_TRUE(list.CreateShapes(1000, 1000, shapes));
    std::vector<LoopSummary> loops;
    for (const auto& shape : shapes) {
        LoopSummary s{};
        shape->GetBoundingRectangle(s.xl, s.yl, s.xh, s.yh);
        for (const auto& e : *shape)
            (e->FElement == etArc ? s.arcs : s.lines) += 1;
        loops.push_back(s);
    }
    std::sort(loops.begin(), loops.end(), [](const LoopSummary& a, const LoopSummary& b) {
        return a.xl != b.xl ? a.xl < b.xl : a.yl < b.yl;
    });
    return loops;
}

struct SampleHost {
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    std::shared_ptr<sim::SimBoard> board = sim::ReadBoardFile(
        fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" / "Demo.PcbDoc");
    SampleHost() { client->PcbServer()->SetCurrentBoard(board); }
};

TEST(BoardShapeSample, ShapeWithCutOutsWrittenBackReadsTheSame)
{
    SampleHost s;
    TBoardOutlineObjectList first;
    GetBoardShapeWithCutOuts(s.board, first);
    const auto expected = loopsOf(first);
    ASSERT_EQ(expected.size(), 3u);  // the board shape and its two cut-outs

    RemoveBoardCutOutRegions(s.board);
    TInterfaceList left;
    CollectBoardCutOutRegions(s.board, left);
    EXPECT_TRUE(left.empty());

    TBoardOutlineObjectList written;
    written.AddFromList(first);
    ASSERT_TRUE(WriteBoardOutline(s.board, true, written));

    TBoardOutlineObjectList again;
    GetBoardShapeWithCutOuts(s.board, again);
    const auto actual = loopsOf(again);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].xl, expected[i].xl, 2) << i;
        EXPECT_NEAR(actual[i].yl, expected[i].yl, 2) << i;
        EXPECT_NEAR(actual[i].xh, expected[i].xh, 2) << i;
        EXPECT_NEAR(actual[i].yh, expected[i].yh, 2) << i;
        EXPECT_EQ(actual[i].arcs, expected[i].arcs) << i;
        EXPECT_EQ(actual[i].lines, expected[i].lines) << i;
    }
}

TEST(BoardShapeSample, KeepoutsAreReadPerSide)
{
    SampleHost s;
    TOutlineLists lists;
    // The sample's top keepout track is a single line that closes nothing, so the result is false.
    EXPECT_FALSE(GetTopAndBottomKeepoutLists(s.board, lists, 1000));
    int top = 0;
    int bottom = 0;
    for (const auto& list : lists)
        ++(list->fTop ? top : bottom);
    EXPECT_EQ(top, 1);     // the top keepout region
    EXPECT_EQ(bottom, 2);  // the bottom keepout fill and region
}

// The sample's height rule is scoped to the header's room in a form the room-rule collection reads.
TEST(BoardShapeSample, TheHeightRuleOfTheHeadersRoom)
{
    SampleHost s;
    TInterfaceList rules;
    CollectRoomHeightRules(s.board, rules);
    ASSERT_EQ(rules.size(), 1u);
    const auto rule = std::dynamic_pointer_cast<IPCB_Rule>(rules[0]);
    EXPECT_EQ(rule->GetState_Name(), "ConnectorHeight");
    std::shared_ptr<IPCB_Rule> room;
    RoomRuleOfHeightRule(s.board, rule, room);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetState_Name(), "ConnectorRoom");
    EXPECT_EQ(room->GetState_Scope1Expression(), "InComponent('J1')");
}

}  // namespace
