// Geometry from the model written back into the PCB: board outline with its outline-layer guard,
// cut-outs, mounting holes, copper pads, component outline tracks and rigid-flex regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BoardOutlineTestSupport.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardShape.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimShapes.h"
#include "stack_and_placement/RigidFlexFixture.h"

#include "support/BoardUnits.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using Strings = std::vector<std::string>;
using testsupport::linesOf;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;
// Holds the function and not its result, so the layer is fetched at each call of mech1().
const auto mech1 = testsupport::outlineMech1;

// Compares whole lines; a status line that merely contains the text does not count.
bool contains(const Strings& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Four lines head to tail, each starting where the one before ended. Record 0 starts at (x1, y1),
// which the tests use to check the origin offset, and record 3 closes the loop, so deleting it
// leaves the outline open.
void addRectangle(TBoardOutlineObjectList& list, double x1, double y1, double x2, double y2)
{
    list.AddLine(x1, y1, x2, y1);
    list.AddLine(x2, y1, x2, y2);
    list.AddLine(x2, y2, x1, y2);
    list.AddLine(x1, y2, x1, y1);
}

// A horizontal slot about (cx, cy): two lines and two end arcs, `width` wide and `length` end to end.
void addSlot(TBoardOutlineObjectList& list, double cx, double cy, double width, double length)
{
    // The arc centres lie one radius inside the ends. Width 40 and length 160 about x = 600 give r
    // = 20, x1 = 540 and x2 = 660, so the arcs reach 520 and 680.
    const double r = width / 2, x1 = cx - length / 2 + r, x2 = cx + length / 2 - r;
    list.AddLine(x1, cy - r, x2, cy - r);
    // Runs from 270 through 0 to 90 degrees, the right half circle; the other arc takes 90 to 270
    // for the left half, which keeps the loop going one way round.
    list.AddArc(x2, cy - r, x2, cy + r, x2, cy, r, 270, 90);
    list.AddLine(x2, cy + r, x1, cy + r);
    list.AddArc(x1, cy + r, x1, cy - r, x1, cy, r, 90, 270);
}

// Six straight sides that are neither circle, rectangle nor slot, used where a shape must not be
// recognised as one of them.
void addHexagon(TBoardOutlineObjectList& list, double cx, double cy, double r)
{
    for (int i = 0; i < 6; ++i) {
        // Corner i lies at i times 60 degrees, so the first is at (cx + r, cy). The last corner is
        // computed at 360 degrees and meets the first within floating-point rounding, not bit for
        // bit.
        const double a1 = i * M_PI / 3, a2 = (i + 1) * M_PI / 3;
        list.AddLine(cx + r * std::cos(a1), cy + r * std::sin(a1), cx + r * std::cos(a2), cy + r * std::sin(a2));
    }
}

// Fixture for writing geometry back into a simulated board. A test builds an origin-relative list
// in most cases, hands it to a new engine and then reads the board, the server's logs and the
// engine's reports to see what happened.
class WriteBack : public testsupport::BoardDataTest {
protected:
    // Collects the board's objects of one kind and hands them out as the wanted interface,
    // dropping what does not cast. Objects of components can be among them, so a test that wants
    // free pads has to filter.
    template <class T>
    std::vector<std::shared_ptr<T>> all(TObjectId kind, TV6_LayerSet layers = TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer))
    {
        TInterfaceList found;
        CollectBoardPrimitives(pcb.board, found, TObjectSet{kind}, layers);
        std::vector<std::shared_ptr<T>> typed;
        for (const auto& item : found)
            if (auto object = std::dynamic_pointer_cast<T>(item))
                typed.push_back(object);
        return typed;
    }
    // One layer instead of the default range, which lets a test tell tracks drawn on a target
    // layer from those already elsewhere.
    std::vector<std::shared_ptr<IPCB_Track>> tracksOn(TV7_Layer layer)
    {
        return all<IPCB_Track>(eTrackObject, TV6_LayerSet{LayerToV6(layer)});
    }
    // Joins name and parameters with a space, and adds no space when there are no parameters, so a
    // run reads as "PCB:Zoom Action=Board".
    Strings processes()
    {
        Strings names;
        for (const auto& run : client->Processes().Runs())
            names.push_back(run.Process + (run.Parameters.empty() ? "" : " " + run.Parameters));
        return names;
    }
    // Checked after the operation: each batch opened on the server must be closed, none opened
    // within another and none closed without an opening, and each progress display must have
    // ended, also on the paths that fail.
    void expectBalanced()
    {
        EXPECT_EQ(client->PcbServer()->OpenBatches(), 0);
        EXPECT_FALSE(client->PcbServer()->NestingSeen());
        EXPECT_FALSE(client->PcbServer()->UnmatchedPostSeen());
        for (const auto& run : client->ProgressRuns())
            EXPECT_TRUE(run.Ended) << run.Caption;
    }
    // The board shape's extent, origin-relative.
    std::vector<double> shapeBounds()
    {
        TBoardOutlineObjectList shape;
        GetBoardShape(pcb.board, shape);
        // Left unset on purpose, as GetBoundingRectangle fills all four.
        double xl, yl, xh, yh;
        shape.GetBoundingRectangle(xl, yl, xh, yh);
        // Takes the origin off and rounds, so tests can compare with whole numbers exactly.
        return {std::round(xl - kOx), std::round(yl - kOy), std::round(xh - kOx), std::round(yh - kOy)};
    }
    // The prefix is set here because the names of new holes, such as MH1, are built from it.
    std::unique_ptr<Engine> newEngine()
    {
        auto engine = std::make_unique<Engine>();
        engine->FMountingHolePrefix = "MH";
        return engine;
    }
};

TEST_F(WriteBack, BoardOutlineFromTheBoardShapeIsReplacedWithoutTheGuard)
{
    const auto engine = newEngine();
    TBoardOutlineObjectList list;
    addRectangle(list, 0, 0, 2000 * kMil, 1000 * kMil);
    engine->UpdateBoardOutlineInAltium(list);

    // No outline layer is set on this engine, so nothing has to be cleared and no question comes
    // up.
    EXPECT_TRUE(responder->Requests().empty());
    EXPECT_EQ(shapeBounds(), (std::vector<double>{0, 0, 2000 * kMil, 1000 * kMil}));
    const Strings status = linesOf(*engine->FStatusReportList);
    for (const char* line : {"Updating Board Outline", "Board Outline Updated", "Solder Mask layer updated"})
        EXPECT_TRUE(contains(status, line)) << line;
    // Zooming to the board is the last process run, after the shape has been replaced.
    EXPECT_EQ(processes().back(), "PCB:Zoom Action=Board");
    // The caller's list stays origin-relative; nothing is drawn on a layer.
    EXPECT_DOUBLE_EQ(list.GetRecord(0)->FX1, 0);
    EXPECT_TRUE(all<IPCB_Track>(eTrackObject).empty());
    EXPECT_TRUE(linesOf(*engine->FErrorReportList).empty());
    expectBalanced();
}

TEST_F(WriteBack, AnEnabledUpdated3DOutlineLayerTakesTheTracksWithTheOutlineLayersWidth)
{
    const TV7_Layer mech5 = MechanicalLayerValue(5);
    const auto layer = pcb.board->Stack()->Others()->Mechanical(5);
    layer->SetState_LayerName("updated3doutline");
    layer->SetEnabled(true);
    // Hidden beforehand, so that the check further down shows the update switching the layer on.
    pcb.board->SetState_LayerIsDisplayed(mech5, false);
    // The one track on the outline layer. Its width of 70000 is what the new tracks on the other
    // layer must copy, and it lies outside the new outline at y = -50 mil.
    pcb.AddTrack(kOx, kOy - 50 * kMil, kOx + 100 * kMil, kOy - 50 * kMil, 70000, mech1());

    const auto engine = newEngine();
    // Starts on mechanical 1; the update is expected to move this field to mechanical 5, where it
    // draws.
    engine->FOutlineLayer = mech1();
    TBoardOutlineObjectList list;
    addRectangle(list, 0, 0, 2000 * kMil, 1000 * kMil);
    engine->UpdateBoardOutlineInAltium(list);

    const auto drawn = tracksOn(mech5);
    ASSERT_EQ(drawn.size(), 4u);
    for (const auto& track : drawn)
        EXPECT_EQ(track->GetState_Width(), 70000);
    // The list's x of 0 becomes kOx: the origin is added when the tracks are placed.
    EXPECT_EQ(drawn[0]->GetState_X1(), kOx);
    EXPECT_TRUE(pcb.board->GetState_LayerIsDisplayed(mech5));
    EXPECT_EQ(engine->FOutlineLayer, mech5);
    // The outline layer itself is left alone and no box asks about the empty target layer.
    EXPECT_EQ(tracksOn(mech1()).size(), 1u);
    EXPECT_TRUE(responder->Requests().empty());
    // Drawing on the layer comes in addition to replacing the board shape, not instead of it.
    EXPECT_EQ(shapeBounds(), (std::vector<double>{0, 0, 2000 * kMil, 1000 * kMil}));
    expectBalanced();
}

TEST_F(WriteBack, AnOutlineThatDoesNotCloseIsDrawnElementByElementAndTheShapeStays)
{
    // Taken before the update, as the failed outline must leave exactly this extent.
    const auto before = shapeBounds();
    const auto engine = newEngine();
    engine->FOutlineLayer = mech1();
    TBoardOutlineObjectList list;
    addRectangle(list, 0, 0, 2000 * kMil, 1000 * kMil);
    // Removes the left side, so the three lines left run from (0, 0) round to (0, 1000 mil) and
    // never return to the start.
    list.Delete(3);
    engine->UpdateBoardOutlineInAltium(list);

    EXPECT_EQ(linesOf(*engine->FErrorReportList), Strings{"Failed to close the board Outline shape"});
    const auto drawn = tracksOn(mech1());
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0]->GetState_X1(), kOx);
    EXPECT_EQ(drawn[0]->GetState_Width(), 50000);  // nothing on the layer to copy the width from
    EXPECT_EQ(shapeBounds(), before);
    EXPECT_FALSE(contains(linesOf(*engine->FStatusReportList), "Board Outline Updated"));
    // The zoom still runs at the end although the shape was refused.
    EXPECT_EQ(processes().back(), "PCB:Zoom Action=Board");
    expectBalanced();
}

TEST_F(WriteBack, OutlineLayerGuardAsksBeforeClearingTheLayer)
{
    // The count of 12 is 8 tracks plus 4 arcs; the text and the pad on the layer are not included.
    // The line breaks are "\n\r" in this order, and the comparison is exact.
    const std::string expected =
        "There are 12 objects on Assembly Top\n\rAll the Tracks, Arcs, Fills and Regions on this layer will be "
        "deleted.\n\rThe updated board outline objects will be placed on this layer\n\rExit now?";
    for (const bool exitNow : {true, false}) {
        SCOPED_TRACE(exitNow ? "Yes" : "No");
        // Each answer needs a fresh board, since answering No empties the layer. The server has to
        // be pointed to the new board as well, or it would keep the one from the pass before.
        pcb = PcbBoardFixture{};
        client->PcbServer()->SetCurrentBoard(pcb.board);
        // Without this the second pass would find two requests instead of one.
        responder->ClearRequests();
        for (int i = 0; i < 8; ++i)
            pcb.AddTrack(kOx, kOy + i * kMil, kOx + 100 * kMil, kOy + i * kMil, 10000, mech1());
        for (int i = 0; i < 4; ++i)
            pcb.AddArc(kOx, kOy, (10 + i) * kMil, 0, 90, 10000, mech1());
        pcb.AddText(kOx, kOy, "keep", 600000, 0, mech1());
        pcb.AddPad(kOx, kOy, 50 * kMil, 50 * kMil, eRounded, 0, 0, mech1(), "P1");
        pcb.board->SetState_LayerIsDisplayed(mech1(), false);
        // The answer must be waiting before the call, because the box is answered while the guard
        // runs.
        responder->QueueResult(exitNow ? mrYes : mrNo);

        const auto engine = newEngine();
        engine->FOutlineLayer = mech1();
        // The client's log runs on through both passes, so the count below starts after the calls
        // already made. It is signed because it is added to an iterator.
        const auto statusBefore = static_cast<std::ptrdiff_t>(client->StatusBar().Calls().size());
        // True means go on. The box asks whether to exit, so Yes gives false.
        EXPECT_EQ(engine->CheckForObjectsOnOutlineLayer(), !exitNow);

        ASSERT_EQ(responder->Requests().size(), 1u);
        EXPECT_EQ(responder->Requests()[0].Text, expected);
        EXPECT_EQ(responder->Requests()[0].Type, mtConfirmation);
        const TV6_LayerSet layer{LayerToV6(mech1())};
        // Yes leaves all 12 tracks and arcs in place, No deletes them all.
        EXPECT_EQ(all<IPCB_Track>(eTrackObject, layer).size() + all<IPCB_Arc>(eArcObject, layer).size(),
                  exitNow ? 12u : 0u);
        // The text and the pad are not among the kinds the message names, so they survive either
        // answer.
        EXPECT_EQ(all<IPCB_Text>(eTextObject, layer).size(), 1u);
        EXPECT_EQ(all<IPCB_Pad>(ePadObject, layer).size(), 1u);
        // The hidden layer is shown just when the user goes on; an exit leaves the display as it
        // was.
        EXPECT_EQ(pcb.board->GetState_LayerIsDisplayed(mech1()), !exitNow);
        const auto& status = client->StatusBar().Calls();
        // Leaving early blanks the second status text once, and going on does not blank it within
        // this call.
        EXPECT_EQ(std::count_if(status.begin() + statusBefore, status.end(),
                                [](const auto& call) { return call.State == eStatusBar_Text2 && call.Text.empty(); }),
                  exitNow ? 1 : 0);
        expectBalanced();
    }
}

TEST_F(WriteBack, CutOutsAreReplacedAndRigidFlexRegionsKept)
{
    // Six cut-out regions on the same spot. The plain "CutOut_1" and the unnamed one are to be
    // replaced; the other four stay for their names, among them "rigid part" in lower case.
    for (const char* name : {"CutOut_1", "", "Default Region", "MyStack", "rigid part", "FlexArea"})
        pcb.AddRegion(PcbBoardFixture::rectangle(kOx, kOy, kOx + 10 * kMil, kOy + 10 * kMil), {}, eV6_MultiLayer,
                      eRegionKind_BoardCutout)
            ->SetState_Name(name);
    TOutlineLists lists;
    // Two squares of 100 mil, with left edges at 500 and 1000 mil from the origin.
    for (const double x : {500.0, 1000.0}) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        addRectangle(*list, x * kMil, 500 * kMil, (x + 100) * kMil, 600 * kMil);
        lists.Add(list);
    }
    const auto engine = newEngine();
    engine->UpdateCutOutsInAltium(lists);

    Strings kept;
    std::vector<TCoord> placedAt;
    for (const auto& region : all<IPCB_Region>(eRegionObject)) {
        ASSERT_EQ(region->GetState_Kind(), eRegionKind_BoardCutout);
        // New cut-outs carry no name, which separates them from the kept ones. Had the old unnamed
        // region survived, its left edge at kOx would turn up as a third place.
        if (region->GetState_Name().empty())
            placedAt.push_back(region->BoundingRectangle().left);
        else
            kept.push_back(region->GetState_Name());
    }
    EXPECT_EQ(kept, (Strings{"Default Region", "MyStack", "rigid part", "FlexArea"}));
    std::sort(placedAt.begin(), placedAt.end());
    EXPECT_EQ(placedAt, (std::vector<TCoord>{kOx + 500 * kMil, kOx + 1000 * kMil}));
    // The caller's lists were moved by the origin in place.
    EXPECT_DOUBLE_EQ(lists.Get(0)->GetRecord(0)->FX1, kOx + 500 * kMil);
    expectBalanced();

    // An empty set of lists must not be read as a wish to remove the cut-outs.
    lists.Clear();
    engine->UpdateCutOutsInAltium(lists);  // nothing to place: the regions stay
    // Four kept regions and the two placed above.
    EXPECT_EQ(all<IPCB_Region>(eRegionObject).size(), 6u);
}

TEST_F(WriteBack, MountingHolesBecomeRoundSquareAndSlotHolePads)
{
    TBoardOutlineObjectList list;
    list.AddCircle(100 * kMil, 100 * kMil, 60 * kMil);
    addRectangle(list, 300 * kMil, 100 * kMil, 380 * kMil, 180 * kMil);
    addSlot(list, 600 * kMil, 200 * kMil, 40 * kMil, 160 * kMil);
    // Not a hole shape that can be recognised, so it gives no pad: four shapes go in and three
    // pads come out.
    addHexagon(list, 900 * kMil, 200 * kMil, 50 * kMil);
    const auto engine = newEngine();
    // The flag shows up twice below, as "Plated" in the status line and as the plated state of
    // each pad.
    engine->UpdateMountingHolesInAltium(list, true);

    EXPECT_EQ(linesOf(*engine->FStatusReportList), Strings{"Updating Plated Mounting Holes"});
    auto pads = all<IPCB_Pad>(ePadObject);
    ASSERT_EQ(pads.size(), 3u);
    // Sorted by x to line up with the expected table, which runs from left to right.
    std::sort(pads.begin(), pads.end(),
              [](const auto& a, const auto& b) { return a->GetState_XLocation() < b->GetState_XLocation(); });
    struct Expected {
        TCoord x, y, holeSize, holeWidth;
        TExtendedHoleType type;
    };
    // The circle's radius of 60 gives a hole of 120. The square from 300 to 380 has its centre at
    // 340 and a side of 80. The slot keeps its narrow side of 40 as hole size and its full length
    // of 160 as hole width.
    const std::vector<Expected> expected = {
        {kOx + 100 * kMil, kOy + 100 * kMil, 120 * kMil, 0, eRoundHole},
        {kOx + 340 * kMil, kOy + 140 * kMil, 80 * kMil, 0, eSquareHole},
        {kOx + 600 * kMil, kOy + 200 * kMil, 40 * kMil, 160 * kMil, eSlotHole},
    };
    Strings names;
    for (std::size_t i = 0; i < pads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pads[i]->GetState_XLocation(), expected[i].x);
        EXPECT_EQ(pads[i]->GetState_YLocation(), expected[i].y);
        EXPECT_EQ(pads[i]->GetState_HoleType(), expected[i].type);
        EXPECT_EQ(pads[i]->GetState_HoleSize(), expected[i].holeSize);
        EXPECT_EQ(pads[i]->GetState_HoleWidth(), expected[i].holeWidth);
        EXPECT_EQ(pads[i]->GetState_V7Layer(), eV6_MultiLayer);
        EXPECT_TRUE(pads[i]->GetState_Plated());
        names.push_back(pads[i]->GetState_Name());
    }
    // Sorted apart from the pads, so the test fixes which names are given but not which hole gets
    // which.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Strings{"MH1", "MH2", "MH3"}));
    expectBalanced();
}

TEST_F(WriteBack, EachNewMountingHoleTakesTheNextFreeNumber)
{
    struct Case {
        Strings present;
        Strings added;
    };
    // Gaps are filled before the numbers go on: with MH2 present the two new holes become MH1 and
    // MH3, and with MH1 and MH3 present they become MH2 and MH4.
    const std::vector<Case> cases = {
        {{"MH1", "MH2"}, {"MH3", "MH4"}},
        {{"MH2"}, {"MH1", "MH3"}},
        {{"MH1", "MH3"}, {"MH2", "MH4"}},
        {{}, {"MH1", "MH2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added[0] + c.added[1]);
        pcb = PcbBoardFixture{};
        client->PcbServer()->SetCurrentBoard(pcb.board);
        // The pads already present all sit at kOx, which is how the loop below tells them from the
        // new ones at 1000 and 2000 mil.
        for (const std::string& name : c.present)
            pcb.AddPad(kOx, kOy, 50 * kMil, 50 * kMil, eRounded, 50 * kMil, 0, eV6_MultiLayer, name);
        // A component's pad of the prefix holds no number.
        const auto component = pcb.AddComponent("U1", "SO8", kOx, kOy);
        // Named MH1 in each case. The last case has no free pads and still expects MH1 to be
        // given, so a component's pad must not block the number.
        auto owned = sim::SimPad::Create();
        owned->SetState_Name("MH1");
        component->AddPCBObject(owned->Handle());
        TBoardOutlineObjectList list;
        list.AddCircle(1000 * kMil, 1000 * kMil, 60 * kMil);
        list.AddCircle(2000 * kMil, 1000 * kMil, 60 * kMil);
        newEngine()->UpdateMountingHolesInAltium(list, false);

        Strings added;
        for (const auto& pad : all<IPCB_Pad>(ePadObject))
            if (pad->GetState_XLocation() != kOx && !pad->GetState_InComponent()) {
                added.push_back(pad->GetState_Name());
                // The holes are written with the flag false, the opposite of the test before.
                EXPECT_FALSE(pad->GetState_Plated());
            }
        std::sort(added.begin(), added.end());
        EXPECT_EQ(added, c.added);
    }
}

TEST_F(WriteBack, CopperPadsByShape)
{
    struct Case {
        const char* name;
        // A plain function pointer; the lambdas in the table convert to it because they capture
        // nothing.
        void (*draw)(TBoardOutlineObjectList&);
        bool made;
        TShape shape;
        TCoord xSize, ySize, holeSize;
        double rotation;
        bool plated;
        TShape layerShape;  // the top shape (and mid and bottom of a rounded rectangle)
    };
    // All shapes are centred on (500, 400) mil, so one location check serves them all. A circle of
    // radius 30 gives a pad and a hole of 60, the rectangle from 470 to 530 by 385 to 415 gives 60
    // by 30, and a slot 20 wide and 80 long gives 80 by 20. Just the circle brings a hole.
    const std::vector<Case> cases = {
        {"circle", [](TBoardOutlineObjectList& l) { l.AddCircle(500 * kMil, 400 * kMil, 30 * kMil); }, true, eRounded,
         60 * kMil, 60 * kMil, 60 * kMil, 0, false, eRounded},
        {"square", [](TBoardOutlineObjectList& l) { addRectangle(l, 470 * kMil, 370 * kMil, 530 * kMil, 430 * kMil); },
         true, eRectangular, 60 * kMil, 60 * kMil, 0, 0, false, eRectangular},
        {"6x3 rectangle",
         [](TBoardOutlineObjectList& l) { addRectangle(l, 470 * kMil, 385 * kMil, 530 * kMil, 415 * kMil); }, true,
         eRectangular, 60 * kMil, 30 * kMil, 0, 0, false, eRectangular},
        {"slot", [](TBoardOutlineObjectList& l) { addSlot(l, 500 * kMil, 400 * kMil, 20 * kMil, 80 * kMil); }, true,
         eRounded, 80 * kMil, 20 * kMil, 0, 0, false, eRounded},
        {"rounded rectangle",
         [](TBoardOutlineObjectList& l) { l.AddRoundedRectangle(500 * kMil, 400 * kMil, 80 * kMil, 40 * kMil, 0, 25, true); },
         // Recognised as 40 by 80 turned by 90 degrees: the same pad.
         true, eRounded, 40 * kMil, 80 * kMil, 0, 90, true, eRoundedRectangular},
        {"six segments", [](TBoardOutlineObjectList& l) { addHexagon(l, 500 * kMil, 400 * kMil, 30 * kMil); }, false,
         eNoShape, 0, 0, 0, 0, false, eNoShape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pcb = PcbBoardFixture{};
        client->PcbServer()->SetCurrentBoard(pcb.board);
        TBoardOutlineObjectList list;
        c.draw(list);
        // The third argument is true for all cases, yet just the rounded rectangle is expected to
        // come out plated.
        const auto pad = newEngine()->PlaceCopperPadFromSortedList(list, TopLayerValue(), true, "P7");
        // Asserted before the branch, as the checks further down dereference the pad.
        ASSERT_EQ(pad != nullptr, c.made);
        if (!c.made) {
            // A shape that is not recognised is drawn as its six sides instead of being dropped.
            // The first side starts at the corner at 0 degrees, 500 + 30 = 530 mil.
            const auto tracks = tracksOn(TopLayerValue());
            EXPECT_EQ(tracks.size(), 6u);
            EXPECT_EQ(tracks[0]->GetState_Width(), 10000);
            EXPECT_NEAR(tracks[0]->GetState_X1(), kOx + 530 * kMil, 1);
            EXPECT_TRUE(all<IPCB_Pad>(ePadObject).empty());
            continue;
        }
        ASSERT_EQ(all<IPCB_Pad>(ePadObject).size(), 1u);
        EXPECT_EQ(pad->GetState_XLocation(), kOx + 500 * kMil);
        EXPECT_EQ(pad->GetState_YLocation(), kOy + 400 * kMil);
        EXPECT_EQ(pad->GetState_TopShape(), c.layerShape);
        EXPECT_EQ(pad->GetState_TopXSize(), c.xSize);
        EXPECT_EQ(pad->GetState_TopYSize(), c.ySize);
        EXPECT_EQ(pad->GetState_HoleSize(), c.holeSize);
        // The angle is derived from the geometry in floating point, so it is compared with a small
        // tolerance.
        EXPECT_NEAR(pad->GetState_Rotation(), c.rotation, 1e-5);
        EXPECT_EQ(pad->GetState_Plated(), c.plated);
        EXPECT_EQ(pad->GetState_Name(), "P7");
        EXPECT_EQ(pad->GetState_V7Layer(), TopLayerValue());
        // The pad stack's own mid and bottom shapes are set only for the rounded rectangle.
        const auto& data = std::dynamic_pointer_cast<sim::SimPad>(pad)->Data();
        // Compares two yes-or-no answers, so it also fails when another shape gets rounded
        // rectangles on these layers.
        EXPECT_EQ(data.Mid.Shape == eRoundedRectangular, c.layerShape == eRoundedRectangular);
        EXPECT_EQ(data.Bottom.Shape == eRoundedRectangular, c.layerShape == eRoundedRectangular);
        expectBalanced();
    }
}

TEST_F(WriteBack, ARoundedRectanglePadKeepsItsLayerShapesInTheBoardFile)
{
    TBoardOutlineObjectList list;
    list.AddRoundedRectangle(500 * kMil, 400 * kMil, 80 * kMil, 40 * kMil, 0, 25, true);
    ASSERT_NE(newEngine()->PlaceCopperPadFromSortedList(list, TopLayerValue(), false, "R1"), nullptr);
    // Turns the board into file text and reads it into a new board, so a shape held just in memory
    // would be lost here.
    const auto read = sim::BoardFromText(sim::BoardFileText(*pcb.board, "."), "Read.PcbDoc");
    // Keeps the last pad found, which is the one pad placed above.
    std::shared_ptr<sim::SimPad> pad;
    for (const auto& object : read->Objects())
        if (auto p = std::dynamic_pointer_cast<sim::SimPad>(object))
            pad = p;
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Data().Top.Shape, eRoundedRectangular);
    EXPECT_EQ(pad->Data().Mid.Shape, eRoundedRectangular);
    EXPECT_EQ(pad->Data().Bottom.Shape, eRoundedRectangular);
    // The false passed to the placing call must survive the file as well.
    EXPECT_FALSE(pad->GetState_Plated());
}

TEST_F(WriteBack, ATurnedSlotOnCopperIsAnOvalPadTurnedTheSameWay)
{
    TBoardOutlineObjectList list;
    addSlot(list, 0, 0, 20 * kMil, 80 * kMil);
    // The slot is turned while it is still centred on (0, 0) and moved afterwards. In the other
    // order the turn would swing its centre away from (500, 400).
    list.RotateAroundPoint(30, 0, 0);
    list.AddOffsetToList(500 * kMil, 400 * kMil);
    const auto pad = newEngine()->PlaceCopperPadFromSortedList(list, TopLayerValue(), true, "S1");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetState_TopShape(), eRounded);
    EXPECT_NEAR(pad->GetState_Rotation(), 30, 1e-6);
    // Turned ends are no longer whole numbers, so sizes and place may be off by one unit.
    EXPECT_NEAR(pad->GetState_TopXSize(), 80 * kMil, 1);
    EXPECT_NEAR(pad->GetState_TopYSize(), 20 * kMil, 1);
    EXPECT_NEAR(pad->GetState_XLocation(), kOx + 500 * kMil, 1);
}

TEST_F(WriteBack, ComponentOutlineTracksAreMembersRelativeToTheComponent)
{
    const auto component = pcb.AddComponent("U1", "SO8", kOx + 1000 * kMil, kOy + 500 * kMil);
    TBoardOutlineObjectList list;
    // Coordinates are relative to the component. With the component at 1000 mil from the board
    // origin, this line must end up from kOx + 1000 to kOx + 1100 mil.
    list.AddLine(0, 0, 100 * kMil, 0);
    list.AddArc(100 * kMil, 0, 0, 100 * kMil, 0, 0, 100 * kMil, 0, 90);
    list.AddCircle(50 * kMil, 50 * kMil, 10 * kMil);
    list.AddText(0, 0, 0, 10, "Arial", "skipped", false, false, false);
    newEngine()->PlaceComponentTracksAndArcsFromList(component, list, 8000, MechanicalLayerValue(13), true);

    TInterfaceList members;
    // Searches the component and not the board, so a track placed loose on the board would not be
    // found.
    CollectComponentPrimitivesAllLayers(component, members, TObjectSet{eTrackObject, eArcObject, eTextObject});
    std::vector<std::shared_ptr<IPCB_Track>> tracks;
    std::vector<std::shared_ptr<IPCB_Arc>> arcs;
    for (const auto& item : members) {
        if (auto track = std::dynamic_pointer_cast<IPCB_Track>(item))
            tracks.push_back(track);
        if (auto arc = std::dynamic_pointer_cast<IPCB_Arc>(item))
            arcs.push_back(arc);
    }
    ASSERT_EQ(tracks.size(), 1u);
    // The circle is placed as an arc too, which makes two with the quarter arc.
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(tracks[0]->GetState_X1(), kOx + 1000 * kMil);
    EXPECT_EQ(tracks[0]->GetState_X2(), kOx + 1100 * kMil);
    EXPECT_EQ(tracks[0]->GetState_Width(), 8000);
    EXPECT_TRUE(tracks[0]->GetState_IsKeepout());
    // The second arc is the circle, as objects keep the order of the list; its centre at 50 mil
    // lands at 1000 + 50 = 1050.
    EXPECT_EQ(arcs[1]->GetState_CenterX(), kOx + 1050 * kMil);
    // A full turn is checked as a difference, so the angle at which the circle starts does not
    // matter.
    EXPECT_DOUBLE_EQ(arcs[1]->GetState_EndAngle() - arcs[1]->GetState_StartAngle(), 360);
    for (const auto& arc : arcs) {
        EXPECT_EQ(arc->GetState_V7Layer(), MechanicalLayerValue(13));
        EXPECT_TRUE(arc->GetState_IsKeepout());
    }
    expectBalanced();
}

TEST_F(WriteBack, TracksAndArcsFromAListTakeTheKeepoutFlag)
{
    TBoardOutlineObjectList list;
    // The origin is already part of these coordinates, because this method places the list as
    // given.
    list.AddLine(kOx, kOy, kOx + 100 * kMil, kOy);
    list.AddCircle(kOx, kOy, 10 * kMil);
    newEngine()->PlaceTracksAndArcsFromList(list, 20000, BottomLayerValue(), true);
    const auto tracks = tracksOn(BottomLayerValue());
    const auto arcs = all<IPCB_Arc>(eArcObject);
    ASSERT_EQ(tracks.size(), 1u);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(tracks[0]->GetState_X1(), kOx);  // as it is, no origin added
    EXPECT_TRUE(tracks[0]->GetState_IsKeepout());
    EXPECT_TRUE(arcs[0]->GetState_IsKeepout());
    EXPECT_EQ(arcs[0]->GetState_LineWidth(), 20000);
}

TEST_F(WriteBack, ShapesOfASortedListByKind)
{
    TBoardOutlineObjectList list;
    // Remembers the count, lets add append its records and then gives those records the label. The
    // label is what tells the placing method which consecutive records form one shape.
    const auto loop = [&](int label, auto add) {
        const int from = list.Count();
        add();
        for (int i = from; i < list.Count(); ++i)
            list.GetRecord(i)->FLoopLabel = label;
    };
    loop(0, [&] { list.AddCircle(kOx + 100 * kMil, kOy + 100 * kMil, 20 * kMil); });
    loop(1, [&] { addRectangle(list, kOx + 200 * kMil, kOy, kOx + 300 * kMil, kOy + 50 * kMil); });
    loop(2, [&] { addHexagon(list, kOx + 500 * kMil, kOy + 100 * kMil, 30 * kMil); });
    loop(3, [&] { addSlot(list, kOx + 800 * kMil, kOy + 100 * kMil, 20 * kMil, 80 * kMil); });
    // Each loop becomes the simplest object that fits: the rectangle a fill, the hexagon a region,
    // the circle an arc and the slot two tracks with two arcs. The coordinates already include the
    // origin.
    newEngine()->PlaceShapesFromSortedList(list, TopLayerValue(), 5000, true, "Placing Keepouts");

    EXPECT_EQ(all<IPCB_Fill>(eFillObject).size(), 1u);
    const auto regions = all<IPCB_Region>(eRegionObject);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_TRUE(regions[0]->GetState_IsKeepout());
    EXPECT_EQ(all<IPCB_Arc>(eArcObject).size(), 1u + 2u);  // the circle, the slot's two ends
    // Both belong to the slot. More would mean that the rectangle or the hexagon had been drawn as
    // separate sides.
    EXPECT_EQ(tracksOn(TopLayerValue()).size(), 2u);
    const auto runs = client->ProgressRuns();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].Caption, "Placing Keepouts");
    // Progress counts loops and not records: 4 steps for 1 + 4 + 6 + 4 = 15 records.
    EXPECT_EQ(runs[0].Steps, 4);
    expectBalanced();
}

// Regions Rigid1, Flex1 and Flex10 of a rigid-flex board whose origin is not 0.
class WriteBackRigidFlex : public ::testing::Test {
protected:
    // Lays three regions side by side, each 1000 mil wide and 1000 mil high. The stacks are
    // members that are already built when this body runs.
    WriteBackRigidFlex()
    {
        fixture.board->SetOrigin(kOx, kOy);
        fixture.SetSubstacks({rigid, flex});
        region("Rigid1", 0, 1000, rigid);
        region("Flex1", 1000, 2000, flex);
        region("Flex10", 2000, 3000, flex);
    }
    // Adds one region between x1 and x2, given in mil from the origin. It is also kept in regions,
    // so an index there follows the order of the calls: 0 is Rigid1, 1 is Flex1 and 2 is Flex10.
    void region(const std::string& name, TCoord x1, TCoord x2, const std::shared_ptr<sim::SimLayerStack>& stack)
    {
        auto r = sim::SimBoardRegion::Create();
        r->SetShape(PcbBoardFixture::rectangle(kOx + x1 * kMil, kOy, kOx + x2 * kMil, kOy + 1000 * kMil), {});
        r->SetState_Name(name);
        r->SetLayerStack(stack);
        r->SetState_V7Layer(eV6_MultiLayer);
        fixture.board->AddPCBObject(r->Handle());
        regions.push_back(r);
    }
    // Reads the rectangles anew at each call, so a result taken earlier stays as a baseline.
    std::vector<TCoordRect> extents() const
    {
        std::vector<TCoordRect> all;
        for (const auto& r : regions)
            all.push_back(r->BoundingRectangle());
        return all;
    }

    // Has to come before the two stacks, since their initialisers call it.
    stackfixtures::RigidFlexBoard fixture;
    std::shared_ptr<sim::SimLayerStack> rigid = fixture.Substack("Rigid", 0, 5, false);
    std::shared_ptr<sim::SimLayerStack> flex = fixture.FlexFromMid2("Flex");
    std::vector<std::shared_ptr<sim::SimBoardRegion>> regions;
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
    std::shared_ptr<sim::PostedMessages> messages = std::make_shared<sim::PostedMessages>();
    ScopedMessagePump pumpScope{messages};
};

TEST_F(WriteBackRigidFlex, OnlyTheRegionOfTheWholeNameTakesTheOutline)
{
    Engine engine;
    changeSettings(engine, [](TRunSettings& s) { s.fCreateRigidFlexAssembly = true; });
    engine.FMultiLayerMode = true;
    // Called after the setting and the multi-layer mode are in place and before the update that
    // looks for a region by name.
    engine.PopulateMultiLayerObjectList();
    // Holds for both passes because the loop puts the changed region back at its end.
    const auto before = extents();
    // Each region made taller by an outline named for it (origin-relative); a name within another
    // region's name takes nothing.
    for (const auto& [name, index] : {std::pair{"flex1", 1}, std::pair{"Flex10", 2}}) {
        SCOPED_TRACE(name);
        const TCoord x1 = index * 1000;
        TBoardOutlineObjectList list;
        // As wide as the region but 1500 mil high instead of 1000, so a change shows in the top
        // edge alone.
        addRectangle(list, x1 * kMil, 0, (x1 + 1000) * kMil, 1500 * kMil);
        list.fLayerName = name;
        engine.UpdateRigidFlexRegionInAltium(list);
        const auto after = extents();
        EXPECT_EQ(after[0], before[0]);
        // With the rigid region at 0, 3 - index is the other flex region: 2 for 1 and 1 for 2.
        EXPECT_EQ(after[3 - index], before[3 - index]);
        EXPECT_EQ(after[index], (TCoordRect{kOx + x1 * kMil, kOy, kOx + (x1 + 1000) * kMil, kOy + 1500 * kMil}));
        // Restores the height of 1000 mil, or the second pass would find Flex1 differing from the
        // baseline.
        regions[static_cast<std::size_t>(index)]->SetShape(
            PcbBoardFixture::rectangle(kOx + x1 * kMil, kOy, kOx + (x1 + 1000) * kMil, kOy + 1000 * kMil), {});
    }
    EXPECT_TRUE(linesOf(*engine.FErrorReportList).empty());
}

TEST_F(WriteBack, RigidFlexRegionOfABoardWithoutStacksIsAnError)
{
    Engine engine;
    engine.PopulateMultiLayerObjectList();
    TBoardOutlineObjectList list;
    addRectangle(list, 0, 0, 100 * kMil, 100 * kMil);
    list.fLayerName = "Flex1";
    engine.UpdateRigidFlexRegionInAltium(list);
    // A board without stacks ends in one line of the error report, with no exception reaching the
    // caller.
    EXPECT_EQ(linesOf(*engine.FErrorReportList), Strings{"Not a Rigid/Flex PCB or no Rigid/Flex PCBs found"});
}

}  // namespace
