/*
 * Runs the engine's outline checks on simulated boards and footprints and compares what they leave
 * behind: the return value, the status lines, the message panel entries, the selection and the
 * geometry. The client's current board or library decides what is examined, so a test sets that
 * before it calls the engine. A new engine is made for each run, which keeps report lists from
 * mixing. The board fixture covers single layers, the board shape and component outlines; a
 * derived fixture adds a library and repeats the component check on footprints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardShape.h"
#include "platform/host/sim/SimLibrary.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using Strings = std::vector<std::string>;
using testsupport::linesOf;

// Compared in full, so any change to the engine's wording has to be made here too.
constexpr const char* kGapText = "Gap Error (Double Click on this line to zoom to this object)";
// At 10000 units per mil the rectangle is 1000 mil wide and 500 mil high, with its lower left
// corner at 200, 200 mil.
constexpr TCoord kX0 = 2000000, kY0 = 2000000, kX1 = 12000000, kY1 = 7000000;

// This layer appears in the status lines as "Assembly Top", while mechanical layer 10 appears as
// "Mechanical 10".
TV7_Layer mech1() { return MechanicalLayerValue(1); }
TV7_Layer mech10() { return MechanicalLayerValue(10); }
TV7_Layer overlay() { return LayerFromV6(eV6_TopOverlay); }

// Class, source, text, image and process of each entry of the run's message list.
Strings entriesOf(const Engine& engine)
{
    // The fields are joined with bars, so an empty source leaves two bars side by side, as in
    // "Error||Component Outline with Gap :R1|4|PCB:Zoom". The zoom parameters are left out and
    // compared separately.
    Strings result;
    for (int i = 0; i < engine.fMessagePanelMgr->Count(); ++i) {
        const TMessagePanelObject& e = engine.fMessagePanelMgr->GetObject(i);
        result.push_back(e.fClass + "|" + e.fSource + "|" + e.fMessageText + "|" + std::to_string(e.fImageIndex) + "|" +
                         e.fProcess);
    }
    return result;
}

// The zoom parameters of an entry on the primitive with the engine's common border (20 mil).
std::string zoomOf(const std::shared_ptr<IPCB_Primitive>& p)
{
    // The expected text comes from the same function the entries use, so a comparison proves which
    // primitive and border were chosen, not that the format is right.
    TMessagePanelObject entry("", "", "", "", 0);
    entry.UpdateObjectWithPcbZoom(p, 200000);
    return entry.fParameters;
}

// Shared drawing and reading helpers for the tests below; the footprint tests inherit them.
class OutlineChecks : public testsupport::BoardDataTest {
protected:
    // A rectangle of four tracks on the layer whose last track stops `gap` short of the first corner.
    std::vector<std::shared_ptr<sim::SimTrack>> addRectangle(TCoord gap, TV7_Layer layer)
    {
        // The order is bottom, right, top, left. With a gap, the open ends are therefore the start
        // of track 0 and the end of track 3, and the tests rely on these two indices.
        return {pcb.AddTrack(kX0, kY0, kX1, kY0, 100000, layer), pcb.AddTrack(kX1, kY0, kX1, kY1, 100000, layer),
                pcb.AddTrack(kX1, kY1, kX0, kY1, 100000, layer), pcb.AddTrack(kX0, kY1, kX0, kY0 + gap, 100000, layer)};
    }
    std::vector<std::shared_ptr<IPCB_Primitive>> tracksOn(TV7_Layer layer)
    {
        // Reads the tracks back from the board instead of keeping the created pointers, so removed
        // or added tracks change the count. The collector wants a V6 layer set, hence the
        // conversion.
        TInterfaceList list;
        CollectBoardPrimitives(pcb.board, list, TObjectSet{eTrackObject}, TV6_LayerSet{LayerToV6(layer)});
        return {list.begin(), list.end()};
    }
};

// Without repair, a gap of 0.3 mil is an error even though the repair test below can close it. The
// two tracks meeting at the gap get one entry each.
TEST_F(OutlineChecks, AGapIsReportedPerPrimitiveAndLeftSelectedWithoutRepair)
{
    const auto tracks = addRectangle(3000, mech1());  // 0.3 mil
    // Layer 0 and mechanical layer 1 must give the same report here, including the layer name in
    // the status line.
    for (const TV7_Layer asked : {TV7_Layer{0}, mech1()}) {
        SCOPED_TRACE(asked);
        // The previous pass left two tracks selected; without clearing them the selection check
        // could pass on old state.
        for (const auto& t : tracks)
            t->SetState_Selected(false);
        Engine engine;
        EXPECT_FALSE(engine.CheckLayerForErrors(asked, false));
        EXPECT_EQ(linesOf(*engine.FStatusReportList), Strings{"Checking Layer : Assembly Top"});
        const std::string entry = std::string("Error||") + kGapText + "|12|PCB:Zoom";
        EXPECT_EQ(entriesOf(engine), (Strings{entry, entry}));
        EXPECT_EQ(engine.fMessagePanelMgr->GetObject(0).fParameters, zoomOf(tracks[0]));
        EXPECT_EQ(engine.fMessagePanelMgr->GetObject(1).fParameters, zoomOf(tracks[3]));
        // Each position keeps its own word or an empty string, so a failure shows which track was
        // wrongly selected or missed.
        const Strings selected = {tracks[0]->GetState_Selected() ? "first" : "", tracks[1]->GetState_Selected() ? "2" : "",
                                  tracks[2]->GetState_Selected() ? "3" : "", tracks[3]->GetState_Selected() ? "last" : ""};
        EXPECT_EQ(selected, (Strings{"first", "", "", "last"}));
        // Nothing was repaired.
        EXPECT_EQ(tracks[3]->GetState_Y2(), kY0 + 3000);
    }
}

// The cases lie on both sides of the limit: 3000 units (0.3 mil) is closed, 6000 units (0.6 mil)
// is left open and reported.
TEST_F(OutlineChecks, RepairClosesGapsUpToHalfAMilAndRemovesZeroLengthAndDuplicateTracks)
{
    struct Case {
        const char* name;
        TCoord gap;
        bool extras;  // a duplicate of the first track and a zero-length track at a corner
        bool clean;
    };
    const std::vector<Case> cases = {
        {"closed rectangle", 0, false, true},
        {"0.3 mil", 3000, false, true},
        {"0.6 mil", 6000, false, false},
        {"zero-length and duplicate", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts on a new board, and the server must be pointed at it, since it would
        // otherwise keep the board of the previous case.
        pcb = testsupport::PcbBoardFixture{};
        client->PcbServer()->SetCurrentBoard(pcb.board);
        const auto tracks = addRectangle(c.gap, mech1());
        if (c.extras) {
            pcb.AddTrack(kX0, kY0, kX1, kY0, 100000, mech1());
            // This track is 100 units long, or 0.01 mil, and starts at the upper right corner.
            pcb.AddTrack(kX1, kY1, kX1 + 100, kY1, 100000, mech1());
        }
        // Six tracks with the extras, four without.
        const std::size_t drawn = tracksOn(mech1()).size();

        // Checking alone changes nothing.
        {
            // The return value is ignored on purpose here; what counts is that a run without
            // repair leaves the track count and the open end as drawn.
            Engine check;
            check.CheckLayerForErrors(mech1(), false);
            EXPECT_EQ(tracksOn(mech1()).size(), drawn);
            EXPECT_EQ(tracks[3]->GetState_Y2(), kY0 + c.gap);
        }

        Engine engine;
        engine.FOutlineLayer = mech1();
        EXPECT_EQ(engine.CheckBoardOutlineForErrors(true), c.clean);
        // Four holds for every case: the two extras are gone, and the 0.6 mil gap was not bridged
        // by adding a track.
        EXPECT_EQ(tracksOn(mech1()).size(), 4u);
        if (c.clean) {
            EXPECT_EQ(linesOf(*engine.FStatusReportList),
                      (Strings{"Checking Layer : Assembly Top", "No gap errors on layer : Assembly Top"}));
            EXPECT_EQ(engine.fMessagePanelMgr->Count(), 0);
            // The ends meet, each moved by at most the gap.
            const auto last = tracks[3];
            // The joint is compared between the two tracks and not with the drawn corner, because
            // a repair may move either end.
            EXPECT_EQ(last->GetState_X2(), tracks[0]->GetState_X1());
            EXPECT_EQ(last->GetState_Y2(), tracks[0]->GetState_Y1());
            // Measured from the drawn end at kY0 + gap, adding the x and y shifts. For 0.3 mil the
            // sum may reach 3000; for a gap of 0 the end must not move at all.
            EXPECT_LE(std::abs(last->GetState_X2() - kX0) + std::abs(last->GetState_Y2() - kY0 - c.gap), c.gap);
            EXPECT_LE(std::abs(tracks[0]->GetState_X1() - kX0) + std::abs(tracks[0]->GetState_Y1() - kY0), c.gap);
        } else {
            EXPECT_EQ(linesOf(*engine.FStatusReportList), Strings{"Checking Layer : Assembly Top"});
            // A gap too wide to close is reported like an unrepaired one: two entries, with the
            // first and last track left selected.
            EXPECT_EQ(entriesOf(engine).size(), 2u);
            EXPECT_TRUE(tracks[0]->GetState_Selected());
            EXPECT_TRUE(tracks[3]->GetState_Selected());
        }
    }
}

// An empty layer returns false but puts nothing in the message panel, so callers have to read the
// status lines to tell it from a gap.
TEST_F(OutlineChecks, ALayerWithoutFreePrimitivesIsNotClean)
{
    // Only a component's outline on the layer.
    const auto component = pcb.AddComponent("U1", "SOIC8", 5000000, 5000000);
    // Once added to a component the track no longer counts as a free primitive, so the layer is
    // treated as having no elements.
    pcb.AddTo(component, pcb.AddTrack(kX0, kY0, kX1, kY0, 100000, mech1()));
    for (const bool fix : {false, true}) {
        Engine engine;
        EXPECT_FALSE(engine.CheckLayerForErrors(mech1(), fix));
        EXPECT_EQ(linesOf(*engine.FStatusReportList),
                  (Strings{"Checking Layer : Assembly Top", "No elements on Layer : Assembly Top"}));
        EXPECT_EQ(engine.fMessagePanelMgr->Count(), 0);
    }
}

// Outline layer 0 selects the board shape itself. One pass uses the fixture's closed shape, the
// other a shape with small gaps.
TEST_F(OutlineChecks, TheBoardShapeIsRepairedWhenItIsTheSource)
{
    for (const bool closes : {true, false}) {
        SCOPED_TRACE(closes);
        testsupport::PcbBoardFixture board;
        client->PcbServer()->SetCurrentBoard(board.board);
        if (!closes) {
            // The right side is an arc whose ends lie 0.15 mil beyond the corners.
            const TCoord x = board.kOriginX + board.kWidth;
            const TCoord half = board.kHeight / 2;
            // The arc is centred halfway up the right side with a radius 1500 units larger than
            // half the height, so its ends pass the lower and upper corners by 1500 units each.
            board.board->Outline()->SetState_Segments(
                1, TPolySegment{ePolySegmentArc, x, board.kOriginY, x, board.kOriginY + half, half + 1500, 270, 90});
        }
        const int points = board.board->Outline()->GetState_PointCount();
        TBoardOutlineObjectList before;
        // Confirms the starting state: the altered shape really reads as open before the engine
        // runs.
        EXPECT_EQ(ReadBoardOutline(board.board, before), closes);
        Engine engine;
        engine.FOutlineLayer = 0;
        // The result is false in both passes, even for the closed shape, so success is judged by
        // reading the shape again.
        EXPECT_FALSE(engine.CheckBoardOutlineForErrors(true));
        TBoardOutlineObjectList shape;
        EXPECT_TRUE(ReadBoardOutline(board.board, shape));
        if (closes) {
            // A shape that was already closed must keep its number of points. The count is not
            // checked for the repaired one.
            EXPECT_EQ(board.board->Outline()->GetState_PointCount(), points);
        }
    }
}

// With nothing focused, the three checks must return quietly, even when repair is asked for.
TEST_F(OutlineChecks, WithoutABoardOrLibraryNothingIsReported)
{
    focusNoBoard();
    Engine engine;
    EXPECT_FALSE(engine.CheckLayerForErrors(mech1(), true));
    engine.CheckCompOutlines();
    engine.CheckComponentOutlineFromPcbLib();
    EXPECT_TRUE(engine.FStatusReportList->Empty());
    EXPECT_EQ(engine.fMessagePanelMgr->Count(), 0);
}

// One component per outcome: U1 is closed on the outline layer but open on the overlay, R1 has an
// open overlay track only, and G1 is open but of the graphical kind.
TEST_F(OutlineChecks, ComponentsWhoseOutlineStaysOpenAreSelectedAndReported)
{
    // A lone track 100 mil long leaves both ends open.
    const auto openTrack = [&](const std::shared_ptr<sim::SimComponent>& c, TV7_Layer layer) {
        pcb.AddTo(c, pcb.AddTrack(c->GetState_XLocation(), c->GetState_YLocation(), c->GetState_XLocation() + 1000000,
                                  c->GetState_YLocation(), 100000, layer));
    };
    // A full circle is closed by itself, so it needs no partner.
    const auto circle = [&](const std::shared_ptr<sim::SimComponent>& c, TV7_Layer layer) {
        pcb.AddTo(c, pcb.AddArc(c->GetState_XLocation(), c->GetState_YLocation(), 1000000, 0, 360, 100000, layer));
    };
    const auto closedOnLayer = pcb.AddComponent("U1", "A", 3000000, 3000000);
    circle(closedOnLayer, mech10());
    openTrack(closedOnLayer, overlay());
    const auto open = pcb.AddComponent("R1", "B", 9000000, 3000000);
    openTrack(open, overlay());
    const auto graphical = pcb.AddComponent("G1", "C", 15000000, 3000000);
    openTrack(graphical, overlay());
    graphical->SetState_ComponentKind(eComponentKind_Graphical);

    Engine engine;
    changeSettings(engine, [&](TRunSettings& s) {
        s.FCompOutLineLayer = mech10();
        s.FDoCompOutlines = true;
    });
    engine.CheckCompOutlines();
    EXPECT_EQ(linesOf(*engine.FStatusReportList), Strings{"Component Outline Layer : Mechanical 10"});
    // U1 passes because its circle on mechanical layer 10 decides and its overlay is not
    // consulted. R1 has nothing on that layer, so its overlay track is judged instead. G1 is
    // skipped.
    EXPECT_EQ(entriesOf(engine), Strings{"Error||Component Outline with Gap :R1|4|PCB:Zoom"});
    // The zoom target is the component, not its open track.
    EXPECT_EQ(engine.fMessagePanelMgr->GetObject(0).fParameters, zoomOf(open->Handle()));
    EXPECT_TRUE(open->GetState_Selected());
    EXPECT_FALSE(closedOnLayer->GetState_Selected());
    EXPECT_FALSE(graphical->GetState_Selected());

    // Without the layer the overlay decides, so U1 fails too.
    Engine overlayOnly;
    changeSettings(overlayOnly, [&](TRunSettings& s) {
        // The layer stays set while its switch is off, which shows that the switch alone turns it
        // off.
        s.FCompOutLineLayer = mech10();
        s.FDoCompOutlines = false;
    });
    overlayOnly.CheckCompOutlines();
    EXPECT_EQ(entriesOf(overlayOnly).size(), 2u);

    // Closed everywhere (each overlay track made a triangle): one "No Gap Errors" entry.
    for (const auto& c : {open, closedOnLayer}) {
        const TCoord x = c->GetState_XLocation(), y = c->GetState_YLocation();
        // Together with the first track this gives the corners (x, y), (x + 1000000, y) and (x, y
        // + 1000000), closing the overlay outline.
        pcb.AddTo(c, pcb.AddTrack(x + 1000000, y, x, y + 1000000, 100000, overlay()));
        pcb.AddTo(c, pcb.AddTrack(x, y + 1000000, x, y, 100000, overlay()));
    }
    Engine clean;
    changeSettings(clean, [&](TRunSettings& s) {
        s.FCompOutLineLayer = mech10();
        s.FDoCompOutlines = true;
    });
    clean.CheckCompOutlines();
    // G1 is still open, so this single entry also confirms that graphical components do not count.
    EXPECT_EQ(entriesOf(clean), Strings{"Check Component Outline||No Gap Errors|3|"});
}

// Replaces the board by a library as the subject. The library member is initialised before the
// constructor body runs, so it is valid when handed to the server.
class FootprintChecks : public OutlineChecks {
protected:
    FootprintChecks() { client->PcbServer()->SetCurrentLibrary(library); }

    // The new footprint becomes the current one, which is the one the check examines; footprints
    // from earlier cases stay in the library.
    std::shared_ptr<sim::SimLibComponent> addFootprint(const std::string& pattern)
    {
        auto footprint = sim::SimLibComponent::Create();
        footprint->SetState_Pattern(pattern);
        library->RegisterComponent(footprint);
        library->SetCurrentComponent(footprint);
        return footprint;
    }
    // The layer is set before the track joins the footprint, so it is added with its final layer.
    std::shared_ptr<sim::SimTrack> addTrack(const std::shared_ptr<sim::SimLibComponent>& footprint, TCoord x1,
                                            TCoord y1, TCoord x2, TCoord y2, TV7_Layer layer)
    {
        auto track = sim::SimTrack::Create();
        track->SetData(sim::SimTrackData{x1, y1, x2, y2, 100000, false});
        track->SetState_V7Layer(layer);
        footprint->AddPCBObject(track->Handle());
        return track;
    }

    std::shared_ptr<sim::SimLibrary> library =
        std::make_shared<sim::SimLibrary>(std::make_shared<sim::SimBoard>("C:\\Lib\\Parts.PcbLib"));
};

// Wherever the lines were found, both must be reported and selected. The second case has the layer
// switched on but empty, so the check falls back to the top overlay.
TEST_F(FootprintChecks, OpenPrimitivesAreReportedOnTheLayerTheCheckExamined)
{
    struct Case {
        const char* name;
        TV7_Layer drawnOn;
        bool useLayer;
    };
    // Two parallel lines (a resistor's silk): both open at both ends.
    const std::vector<Case> cases = {
        {"on the component outline layer", mech10(), true},
        {"nothing on that layer: the top overlay", overlay(), true},
        {"the layer not used: the top overlay", overlay(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto footprint = addFootprint(std::string("R0603_") + c.name);
        // The lines lie 30 mil above and below the origin and are 100 mil long, so neither touches
        // the other.
        const auto upper = addTrack(footprint, 0, 300000, 1000000, 300000, c.drawnOn);
        const auto lower = addTrack(footprint, 0, -300000, 1000000, -300000, c.drawnOn);
        Engine engine;
        changeSettings(engine, [&](TRunSettings& s) {
            s.FCompOutLineLayer = mech10();
            s.FDoCompOutlines = c.useLayer;
        });
        engine.CheckComponentOutlineFromPcbLib();
        // The status line names the configured layer even when the overlay was the one examined.
        EXPECT_EQ(linesOf(*engine.FStatusReportList), Strings{"Component Outline Layer : Mechanical 10"});
        const std::string entry = "Error||Component Outline Object with Gap|4|PCB:Zoom";
        EXPECT_EQ(entriesOf(engine), (Strings{entry, entry}));
        EXPECT_TRUE(upper->GetState_Selected());
        EXPECT_TRUE(lower->GetState_Selected());
    }

    // A closed footprint outline.
    const auto closed = addFootprint("CLOSED");
    addTrack(closed, 0, 0, 1000000, 0, overlay());
    addTrack(closed, 1000000, 0, 0, 1000000, overlay());
    addTrack(closed, 0, 1000000, 0, 0, overlay());
    Engine engine;
    changeSettings(engine, [&](TRunSettings& s) {
        s.FCompOutLineLayer = mech10();
        s.FDoCompOutlines = true;
    });
    engine.CheckComponentOutlineFromPcbLib();
    // The class text starts with PCBLIB here, unlike the entry for components on a board.
    EXPECT_EQ(entriesOf(engine), Strings{"PCBLIB Check Component Outline||No Gap Errors|3|"});
}

}  // namespace
