/*
 * Checks how the simulated host carries out board processes: clearing the selection, making a
 * board outline from primitives and switching between 2D and 3D view. A ProcessHost puts a fixture
 * board into a simulated client as its current board; run() sends a process name with its
 * parameters through the launcher, and the test then reads the result from the board. The last
 * test also rebuilds the outline by a direct call on the board, without a process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimBoardProcesses.h"
#include "platform/host/sim/SimClient.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

struct ProcessHost {
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    PcbBoardFixture f;
    // Messages sent by run() name no board, so the fixture's board has to be the current one
    // before the first message.
    ProcessHost() { client->PcbServer()->SetCurrentBoard(f.board); }
    void run(const std::string& process, const std::string& parameters)
    {
        client->GetProcessLauncher()->SendMessage(process, parameters, nullptr);
    }
    std::vector<TPolySegment> outline() const
    {
        std::vector<TPolySegment> segments;
        // The loop runs to PointCount inclusive because the segment at that index repeats the
        // first and closes the outline: a triangle has 3 points and gives 4 segments.
        for (int i = 0; i <= f.board->Outline()->GetState_PointCount(); ++i)
            segments.push_back(f.board->Outline()->GetState_Segments(i));
        return segments;
    }
};

TEST(BoardProcesses, DeselectAllClearsTheSelection)
{
    ProcessHost h;
    const auto track = h.f.AddTrack(0, 0, 1000, 0);
    const auto fill = h.f.AddFill(0, 0, 1000, 1000);
    track->SetState_Selected(true);
    fill->SetState_Selected(true);
    h.run("PCB:DeSelect", "Scope=Selection");  // another scope: the host's, not simulated
    EXPECT_TRUE(track->GetState_Selected());
    h.run("PCB:DeSelect", "Scope=All");
    EXPECT_FALSE(track->GetState_Selected());
    EXPECT_FALSE(fill->GetState_Selected());
    // Both messages are recorded, including the one that changed nothing.
    EXPECT_EQ(h.client->Processes().Runs().size(), 2u);
}

TEST(BoardProcesses, BoardOutlineFromSelectedTracksAndArcsInAnyOrderAndDirection)
{
    ProcessHost h;
    // A 2000 by 1000 slot with a round right end, drawn out of order, one side backwards, within 3 units.
    const auto top = h.f.AddTrack(2000, 1000, 0, 1000);
    const auto left = h.f.AddTrack(0, 0, 0, 1000);
    const auto end = h.f.AddArc(2000, 500, 500, 270, 90);
    // Starts 3 units away from the end of the left side at (0, 0). The gap is bridged and the
    // outline keeps (3, 0) as drawn, as the expected segments show.
    const auto bottom = h.f.AddTrack(3, 0, 2000, 0);
    const auto other = h.f.AddTrack(5000, 5000, 6000, 5000);  // not selected
    for (const auto& p : std::vector<std::shared_ptr<IPCB_Primitive>>{top, left, end, bottom})
        p->SetState_Selected(true);
    // The loop goes from (2000, 1000) to (0, 1000), down the left side, along the bottom to (2000,
    // 0), and back up through the arc. At 270 degrees the arc's point is (2000, 500 - 500), where
    // the bottom ends; at 90 degrees it is (2000, 1000), the starting point.
    h.run("PCB:PlaceBoardOutline", "Mode=BOARDOUTLINE_FROM_SEL_PRIMS");
    // Each segment starts where the loop enters its track or arc: the left side is entered at its top.
    EXPECT_EQ(h.outline(), (std::vector<TPolySegment>{PcbBoardFixture::line(2000, 1000), PcbBoardFixture::line(0, 1000),
                                                      PcbBoardFixture::line(3, 0),
                                                      TPolySegment{ePolySegmentArc, 2000, 0, 2000, 500, 500, 270, 90},
                                                      PcbBoardFixture::line(2000, 1000)}));
}

TEST(BoardProcesses, APlaceThatDoesNotCloseOrAnotherModeLeavesTheShape)
{
    struct Case {
        const char* name;
        const char* mode;
        bool closeIt;
    };
    for (const Case& c : {Case{"open loop", "BOARDOUTLINE_FROM_SEL_PRIMS", false},
                          Case{"other mode", "BOARDOUTLINE_FROM_TRACKS", true}}) {
        ProcessHost h;
        const auto before = h.outline();
        h.f.AddTrack(0, 0, 1000, 0)->SetState_Selected(true);
        h.f.AddTrack(1000, 0, 1000, 1000)->SetState_Selected(true);
        // The third track closes the triangle, so in the second case the mode is the sole reason
        // for the outline to stay as it was.
        if (c.closeIt)
            h.f.AddTrack(1000, 1000, 0, 0)->SetState_Selected(true);
        h.run("PCB:PlaceBoardOutline", std::string("Mode=") + c.mode);
        EXPECT_EQ(h.outline(), before) << c.name;
    }
}

TEST(BoardProcesses, RebuildUsesOnlyTheDefiningLayerAndViewSwitchesSetThe3DState)
{
    ProcessHost h;
    h.f.AddTrack(0, 0, 1000, 0, 5000, LayerFromV6(eV6_TopSolder));
    h.f.AddTrack(1000, 0, 0, 1000, 5000, LayerFromV6(eV6_TopSolder));
    h.f.AddTrack(0, 1000, 0, 0, 5000, LayerFromV6(eV6_TopSolder));
    h.f.AddTrack(0, 0, 7000, 7000);  // another layer
    // Nothing has been selected in this test: the rebuild picks its tracks by layer, unlike the
    // process that works from the selection.
    h.f.board->RebuildBoardOutline(eV6_TopSolder);
    EXPECT_EQ(h.outline(), (std::vector<TPolySegment>{PcbBoardFixture::line(0, 0), PcbBoardFixture::line(1000, 0),
                                                      PcbBoardFixture::line(0, 1000), PcbBoardFixture::line(0, 0)}));

    h.run("PCB:SwitchTo3D", "");
    EXPECT_TRUE(h.f.board->GetState_ViewConfigIs3D());
    h.run("PCB:SwitchTo2D", "");
    EXPECT_FALSE(h.f.board->GetState_ViewConfigIs3D());
}

}  // namespace
