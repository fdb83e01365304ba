#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pcb/BoardOutlineWriter.h"
#include "pcb/BoardShape.h"
#include "PlacingTestSupport.h"

namespace {

using placing_test::element;
using placing_test::kMil;
using placing_test::PlacingHost;
using testsupport::PcbBoardFixture;

using testsupport::kOx;
using testsupport::kOy;

std::vector<TPolySegment> segmentsOf(const IPCB_BoardOutline& outline)
{
    std::vector<TPolySegment> segments;
    for (int i = 0; i <= outline.GetState_PointCount(); ++i)
        segments.push_back(outline.GetState_Segments(i));
    return segments;
}

std::vector<std::string> processesRun(const sim::SimClient& client)
{
    std::vector<std::string> names;
    for (const auto& run : const_cast<sim::SimClient&>(client).Processes().Runs())
        names.push_back(run.Process + (run.Parameters.empty() ? "" : " " + run.Parameters));
    return names;
}

int countOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// A rectangle, origin-relative, as four lines.
void addRectangle(TBoardOutlineObjectList& list, double x1, double y1, double x2, double y2)
{
    list.AddLine(x1, y1, x2, y1);
    list.AddLine(x2, y1, x2, y2);
    list.AddLine(x2, y2, x1, y2);
    list.AddLine(x1, y2, x1, y1);
}

TEST(BoardOutlineWrite, ACircleIsWrittenAsFourQuarterArcs)
{
    PlacingHost h;
    TBoardOutlineObjectList list;
    const TCoord xc = 2000 * kMil, yc = 1500 * kMil, r = 700 * kMil;
    list.AddCircle(xc, yc, r);
    SetBoardShapeFromList(h.board, list);

    const auto arc = [&](TCoord vx, TCoord vy, double a1, double a2) {
        return TPolySegment{ePolySegmentArc, vx, vy, xc, yc, r, a1, a2};
    };
    EXPECT_EQ(segmentsOf(*h.board->Outline()),
              (std::vector<TPolySegment>{arc(xc, yc - r, 180, 270), arc(xc - r, yc, 90, 180), arc(xc, yc + r, 0, 90),
                                         arc(xc + r, yc, 270, 360), PcbBoardFixture::line(xc, yc - r)}));
    EXPECT_EQ(h.board->OutlineUpdates(), 1);
    EXPECT_EQ(processesRun(*h.client), std::vector<std::string>{"PCB:Zoom Action=Redraw"});
    h.expectBalanced();
    // Read back, the four arcs are the one circle again.
    TBoardOutlineObjectList read;
    GetBoardShape(h.board, read);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetRecord(0)->FElement, etCircle);
}

TEST(BoardOutlineWrite, SegmentsFollowTheElementsAndAClockwiseArcIsWrittenAnticlockwise)
{
    PlacingHost h;
    TBoardOutlineObjectList list;
    // A quarter disc: a clockwise arc from 90 to 0 degrees, then two radii back to its start.
    const double r = 1000.4;
    list.Add(element(etArc, 0, r, r, 0, 0, 0, r, 90, 0, true));
    list.AddLine(r, 0, 0, 0);
    list.AddLine(0, 0, 0, r);
    // Elements that map to no segment are left out rather than written as stale records.
    list.AddText(5, 5, 0, 10, "Arial", "x", false, false, false);
    list.Get(list.AddLine(50, 50, 60, 60))->FLoopLabel = 1;
    SetBoardOutlineSegments(h.board->BoardOutline(), list);

    EXPECT_EQ(segmentsOf(*h.board->Outline()),
              (std::vector<TPolySegment>{TPolySegment{ePolySegmentArc, 0, 1000, 0, 0, 1000, 0, 90},
                                         PcbBoardFixture::line(1000, 0), PcbBoardFixture::line(0, 0),
                                         PcbBoardFixture::line(0, 1000)}));
    // Every segment, and the closing entry, in its own modify bracket.
    EXPECT_EQ(std::count(h.board->Outline()->Calls().begin(), h.board->Outline()->Calls().end(), "BeginModify"), 4);
}

TEST(BoardOutlineWrite, RectangleWithTwoCirclesBecomesTheShapeAndTwoCutOuts)
{
    PlacingHost h;
    h.board->SetViewConfigIs3D(true);
    TBoardOutlineObjectList list;
    addRectangle(list, 0, 0, 2000 * kMil, 1000 * kMil);
    list.AddCircle(500 * kMil, 500 * kMil, 100 * kMil);
    list.AddCircle(1500 * kMil, 500 * kMil, 100 * kMil);

    EXPECT_TRUE(WriteBoardOutline(h.board, true, list));
    // The caller's list was made absolute in place.
    EXPECT_DOUBLE_EQ(list.GetRecord(0)->FX1, kOx);

    const auto regions = h.all<sim::SimRegion>();
    ASSERT_EQ(regions.size(), 2u);
    for (const auto& region : regions) {
        EXPECT_EQ(region->GetState_Kind(), eRegionKind_BoardCutout);
        EXPECT_GT(region->MainContour()->GetState_Count(), 8);  // stroked into lines
    }
    // Rebuilt once through the host's process; the temporary tracks are gone, the view is 3D again.
    const auto runs = processesRun(*h.client);
    EXPECT_EQ(countOf(runs, "PCB:PlaceBoardOutline Mode=BOARDOUTLINE_FROM_SEL_PRIMS"), 1);
    EXPECT_EQ(runs.back(), "PCB:SwitchTo3D");
    EXPECT_TRUE(h.board->GetState_ViewConfigIs3D());
    EXPECT_TRUE(h.all<sim::SimTrack>().empty());
    EXPECT_TRUE(h.all<sim::SimArc>().empty());
    h.expectBalanced();

    TBoardOutlineObjectList shape;
    ASSERT_TRUE(ReadBoardOutline(h.board, shape));
    double xl, yl, xh, yh;
    shape.GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_EQ((std::vector<double>{xl, yl, xh, yh}),
              (std::vector<double>{double(kOx), double(kOy), double(kOx + 2000 * kMil), double(kOy + 1000 * kMil)}));
}

// Cut-outs that cannot be placed are reported: a list that does not close, and the part of the written
// list that did not close, which is never taken for a cut-out.
TEST(BoardOutlineWrite, CutOutsThatAreNotPlacedMakeTheWriteFail)
{
    {
        PlacingHost h;
        TOutlineLists lists;
        auto open = std::make_shared<TBoardOutlineObjectList>();
        open->AddLine(0, 0, 100 * kMil, 0);
        lists.Add(open);
        auto closed = std::make_shared<TBoardOutlineObjectList>();
        addRectangle(*closed, kOx, kOy, kOx + 100 * kMil, kOy + 100 * kMil);
        lists.Add(closed);
        EXPECT_FALSE(PlaceCutOutRegionsFromLists(h.board, lists));
        EXPECT_EQ(h.all<sim::SimRegion>().size(), 1u);
        h.expectBalanced();
    }
    PlacingHost h;
    TBoardOutlineObjectList list;
    addRectangle(list, 0, 0, 2000 * kMil, 1000 * kMil);
    addRectangle(list, 100 * kMil, 100 * kMil, 300 * kMil, 300 * kMil);
    list.AddLine(1000 * kMil, 500 * kMil, 1200 * kMil, 500 * kMil);  // closes nothing
    EXPECT_FALSE(WriteBoardOutline(h.board, true, list));
    EXPECT_EQ(h.all<sim::SimRegion>().size(), 1u);
    // The board shape is set all the same.
    TBoardOutlineObjectList shape;
    ASSERT_TRUE(ReadBoardOutline(h.board, shape));
    EXPECT_EQ(shape.Count(), 4);
    double xl, yl, xh, yh;
    shape.GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_DOUBLE_EQ(xh, kOx + 2000 * kMil);

    // Without cut-outs what does not close is left out and the shape is written.
    PlacingHost plain;
    TBoardOutlineObjectList again;
    addRectangle(again, 0, 0, 2000 * kMil, 1000 * kMil);
    again.AddLine(1000 * kMil, 500 * kMil, 1200 * kMil, 500 * kMil);
    EXPECT_TRUE(WriteBoardOutline(plain.board, false, again));
    EXPECT_TRUE(plain.all<sim::SimRegion>().empty());
}

TEST(BoardOutlineWrite, AListWithoutAClosedShapeLeavesTheBoardUntouched)
{
    PlacingHost h;
    const auto before = segmentsOf(*h.board->Outline());
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 100 * kMil, 0);
    EXPECT_FALSE(WriteBoardOutline(h.board, true, list));
    EXPECT_EQ(segmentsOf(*h.board->Outline()), before);
    EXPECT_TRUE(h.client->Processes().Runs().empty());

    // An outer loop open on one side around a closed loop: the closed one is a hole, not the shape.
    for (const bool withCutOuts : {false, true}) {
        TBoardOutlineObjectList open;
        open.AddLine(0, 0, 2000 * kMil, 0);
        open.AddLine(2000 * kMil, 0, 2000 * kMil, 1000 * kMil);
        open.AddLine(2000 * kMil, 1000 * kMil, 0, 1000 * kMil);
        addRectangle(open, 100 * kMil, 100 * kMil, 300 * kMil, 300 * kMil);
        EXPECT_FALSE(WriteBoardOutline(h.board, withCutOuts, open)) << withCutOuts;
        EXPECT_EQ(segmentsOf(*h.board->Outline()), before) << withCutOuts;
        EXPECT_TRUE(h.all<sim::SimRegion>().empty());
        EXPECT_TRUE(h.client->Processes().Runs().empty());
    }
}

TEST(BoardOutlineRebuild, NoOutlineObjectPlacesNothingAndUndoesThe2DSwitch)
{
    PlacingHost h;
    h.board->RemoveOutline();
    h.board->SetViewConfigIs3D(true);
    EXPECT_FALSE(RebuildBoardShapeFromTracks(h.board, true));
    EXPECT_EQ(processesRun(*h.client), (std::vector<std::string>{"PCB:SwitchTo2D", "PCB:SwitchTo3D"}));
    EXPECT_TRUE(h.board->GetState_ViewConfigIs3D());
    EXPECT_EQ(h.board->ObjectCount(), 0u);
}

TEST(BoardOutlineRebuild, WithoutTheHostProcessTheBoardRebuildsFromTheTrackLayer)
{
    PlacingHost h;
    // A user's track on another layer plays no part.
    h.f.AddTrack(0, 0, 10 * kMil, 10 * kMil);
    const auto before = segmentsOf(*h.board->Outline());
    EXPECT_TRUE(RebuildBoardShapeFromTracks(h.board, false));
    EXPECT_EQ(h.all<sim::SimTrack>().size(), 1u);
    // The rebuilt shape is the rectangle it was, starting where the first track starts.
    EXPECT_EQ(segmentsOf(*h.board->Outline()), before);
    EXPECT_EQ(processesRun(*h.client), (std::vector<std::string>{"PCB:SetPCBViewModeEditOutline", "PCB:SwitchTo2D"}));
    h.expectBalanced();
}

TEST(BoardOutlineWrite, CopyingZoomsAlsoWhenTheSourceShapeDoesNotClose)
{
    for (const bool closes : {true, false}) {
        PlacingHost h;
        PcbBoardFixture target("C:\\Boards\\Target.PcbDoc");
        target.board->SetOrigin(0, 0);
        target.board->Outline()->SetOutline({});
        if (!closes)
            h.board->Outline()->SetState_Segments(
                1, TPolySegment{ePolySegmentArc, kOx + PcbBoardFixture::kWidth, kOy, kOx + PcbBoardFixture::kWidth,
                                kOy + PcbBoardFixture::kHeight / 2, PcbBoardFixture::kHeight / 2 + 10000, 270, 90});
        EXPECT_EQ(CopyBoardShapeToBoard(h.board, target.board, false), closes);
        EXPECT_EQ(processesRun(*h.client).back(), "PCB:Zoom Action=Board");
        EXPECT_EQ(target.board->GetState_XOrigin(), kOx);
        EXPECT_EQ(target.board->Outline()->GetState_PointCount(), closes ? 4 : 0);
    }
}

TEST(BoardOutlineWrite, RepairRewritesAShapeThatDoesNotCloseFromItsCleanedReading)
{
    PlacingHost h;
    // The right side is an arc whose ends lie 0.15 mil beyond the corners: too far to close within
    // 1000, near enough for the cleaned reading.
    const TCoord x = kOx + PcbBoardFixture::kWidth;
    const TCoord half = PcbBoardFixture::kHeight / 2;
    h.board->Outline()->SetState_Segments(
        1, TPolySegment{ePolySegmentArc, x, kOy, x, kOy + half, half + 1500, 270, 90});
    TBoardOutlineObjectList before;
    ASSERT_FALSE(ReadBoardOutline(h.board, before));
    RepairBoardShape();
    TBoardOutlineObjectList after;
    EXPECT_TRUE(ReadBoardOutline(h.board, after));
}

}  // namespace
