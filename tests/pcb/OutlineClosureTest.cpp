/*
 * Exercises the checks that tracks and arcs form closed outlines: on a board layer, in a
 * component, in a plain list of primitives and in a library footprint. The test classes install a
 * simulated client and a dialog recorder, and several tests put in a new client for each case so
 * that progress runs, status text and processes are counted from zero. Results are compared
 * through the returned flags, the error lists by unique id, and the selection left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pcb/BoardIterators.h"
#include "pcb/GapClosing.h"
#include "pcb/OutlineClosure.h"
#include "platform/host/sim/SimClient.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "support/InterfaceListIds.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::Ids;
using testsupport::IdsOf;
using testsupport::PcbBoardFixture;
using Runs = std::vector<sim::SimProgressRun>;
using Strings = std::vector<std::string>;

constexpr TCoord kC = 5000000;  // centre of the drawn shapes
// Radius of the drawn arcs, and also the length of many of the single tracks.
constexpr TCoord kR = 1000000;

TV7_Layer overlay() { return LayerFromV6(eV6_TopOverlay); }
TV7_Layer bottomOverlay() { return LayerFromV6(eV6_BottomOverlay); }

// Gives the ids of the selected tracks, arcs and components on the body layers, in the order the
// board is walked. Selected objects of other kinds do not show up here, and comparisons depend on
// the order.
std::vector<std::string> selectedIds(const PcbBoardFixture& f)
{
    TInterfaceList all;
    CollectBoardPrimitives(f.board, all, TObjectSet{eTrackObject, eArcObject, eComponentObject}, BodyLayerSet());
    TInterfaceList selected;
    for (const auto& p : all)
        if (p->GetState_Selected())
            selected.push_back(p);
    return IdsOf(selected);
}

// The captions, in the order of the runs, tell which repair and check steps were taken.
Strings captions(const sim::SimClient& client)
{
    Strings result;
    for (const auto& run : client.ProgressRuns())
        result.push_back(run.Caption);
    return result;
}

// Installs the client and the dialog recorder anew for each test. Each object is declared before
// the scope that takes it, so the scopes are destroyed first. Loops inside a test share this one
// recorder and must clear it or expect it to stay empty.
class OutlineClosureTest : public ::testing::Test {
protected:
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder dialogScope{dialogs};
};

// A rectangle of four tracks whose last corner is left open by the gap.
struct Rectangle {
    // The two tracks on either side of the open corner, which are the ones a check should report.
    // The two between them are closed at both ends.
    std::shared_ptr<sim::SimTrack> first, last;
};

Rectangle addRectangle(PcbBoardFixture& f, TCoord gap, TV7_Layer layer)
{
    // The last track stops at y0 + gap instead of y0. With a gap of 300 it ends at (2000000,
    // 2000300), while the first track starts at (2000000, 2000000). The other three corners meet
    // exactly.
    const TCoord x0 = 2000000, y0 = 2000000, x1 = 12000000, y1 = 7000000;
    Rectangle r;
    r.first = f.AddTrack(x0, y0, x1, y0, 100000, layer);
    f.AddTrack(x1, y0, x1, y1, 100000, layer);
    f.AddTrack(x1, y1, x0, y1, 100000, layer);
    r.last = f.AddTrack(x0, y1, x0, y0 + gap, 100000, layer);
    return r;
}

TEST_F(OutlineClosureTest, CornerGapsAreReportedAtTwoHundredUnits)
{
    struct Case {
        TCoord gap;
        bool open;
    };
    // A gap of exactly 200 still counts as closed; 300 does not.
    for (const auto& c : std::vector<Case>{{0, false}, {100, false}, {200, false}, {300, true}}) {
        SCOPED_TRACE(c.gap);
        PcbBoardFixture f;
        // The recorder outlives the loop body, so a message from an earlier case would otherwise
        // be counted again.
        dialogs->ClearRequests();
        const TV7_Layer layer = MechanicalLayerValue(1);
        const auto r = addRectangle(f, c.gap, layer);
        TInterfaceList errors{nullptr};  // the caller's list is appended to
        // The last argument asks for the message box; the repair test passes false and expects no
        // dialog even for open outlines.
        EXPECT_EQ(CheckOutlineClosed(f.board, layer, false, errors, kOutlineRepairTolerance, true), c.open);
        if (!c.open) {
            // Only the null entry put in beforehand is left, so a closed outline adds nothing.
            EXPECT_EQ(errors.size(), 1u);
            EXPECT_TRUE(selectedIds(f).empty());
            EXPECT_TRUE(dialogs->Requests().empty());
            continue;
        }
        // One gap gives two errors, the track on each side of it, and this is why the message
        // below speaks of 2 gap error objects. The null entry stays in front of them.
        EXPECT_EQ(IdsOf(errors), (Strings{"(empty)", r.first->GetState_UniqueId(), r.last->GetState_UniqueId()}));
        EXPECT_EQ(selectedIds(f), Ids(r.first, r.last));
        ASSERT_EQ(dialogs->Requests().size(), 1u);
        EXPECT_EQ(dialogs->Requests()[0].Type, mtError);
        EXPECT_EQ(dialogs->Requests()[0].Buttons, MsgButton(mbOK));
        EXPECT_EQ(dialogs->Requests()[0].Text,
                  "The Outline must be an enclosed shape using tracks and arcs.\n\r"
                  "There are 2 gap error objects in the Outline on Assembly Top\n\r"
                  "There are 0 non intersecting arcs in the Outline on Assembly Top");
    }
}

// With repair, a layer without arcs still has its tracks repaired and checked. An end is repaired only
// where no neighbour meets it within the tolerance, which for tolerances of 1 or less is done at 200.
TEST_F(OutlineClosureTest, RepairRunsOnTrackOnlyLayers)
{
    struct Case {
        const char* name;
        TCoord gap;
        TCoord tolerance;
        bool withArc;
        bool open;
        bool repaired;
        Strings captions;
    };
    const Strings withoutArcs{"Fixing Tracks", "Checking "};
    const Strings withArcs{"Fixing Arcs", "Fixing Tracks", "Checking "};
    // With tolerance 1 the gap of 150 is not met, so the repair, working at 200, pulls the end
    // onto the corner. With the normal tolerance the same gap counts as met: the end stays 150
    // away and the check, which allows 200, still passes. A gap of 3000 is neither repaired nor
    // accepted, with or without an arc on the layer.
    const std::vector<Case> cases = {
        {"gap repaired at 200", 150, 1, false, false, true, withoutArcs},
        {"gap met within the tolerance passes", 150, kOutlineRepairTolerance, false, false, false, withoutArcs},
        {"gap beyond 200 reported", 3000, kOutlineRepairTolerance, false, true, false, withoutArcs},
        {"arc on the layer", 3000, kOutlineRepairTolerance, true, true, false, withArcs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture f;
        // A new client for each case, so that the captions and the status text compared below come
        // from this call alone.
        const auto fresh = std::make_shared<sim::SimClient>();
        const ScopedHostClient scope(fresh);
        const auto r = addRectangle(f, c.gap, TopLayerValue());
        if (c.withArc)
            f.AddArc(kC * 4, kC * 4, kR, 0, 360);  // a closed circle elsewhere on the layer
        TInterfaceList errors;
        EXPECT_EQ(CheckOutlineClosed(f.board, TopLayerValue(), true, errors, c.tolerance, false), c.open);
        // The two errors are the tracks beside the gap. The full circle adds none of its own; it
        // only brings in the arc repair step.
        EXPECT_EQ(errors.size(), c.open ? 2u : 0u);
        // Y2 of the last track is the end at the gap: it moves to 2000000 when repaired and keeps
        // its offset otherwise.
        EXPECT_EQ(r.last->GetState_Y2(), c.repaired ? 2000000 : 2000000 + c.gap);
        EXPECT_EQ(captions(*fresh), c.captions);
        EXPECT_EQ(fresh->StatusBar().Text(3), "Checking Track End Points");
        EXPECT_EQ(fresh->StrayProgressEvents(), 0);
        EXPECT_TRUE(dialogs->Requests().empty());
    }
    PcbBoardFixture f;
    addRectangle(f, 3000, TopLayerValue());
    // This form returns only the flag, without an error list or a tolerance to pass. The gap of
    // 3000 is still open after the repair.
    EXPECT_TRUE(CheckOutlineClosedOnLayer(f.board, TopLayerValue(), true, false));
}

// The outline of a component on the top overlay, drawn by the case.
TEST_F(OutlineClosureTest, ComponentOutlinesClosedOrOpen)
{
    using Draw = std::function<void(PcbBoardFixture&, const std::shared_ptr<sim::SimComponent>&)>;
    // Builds a drawing step to be run later against the board of its case. The inner function must
    // capture by value, because the coordinates are gone once the outer one has returned.
    const auto track = [](TCoord x1, TCoord y1, TCoord x2, TCoord y2) -> Draw {
        return [=](PcbBoardFixture& f, const std::shared_ptr<sim::SimComponent>& c) {
            f.AddTo(c, f.AddTrack(x1, y1, x2, y2, 100000, overlay()));
        };
    };
    const auto arc = [](double start, double end) -> Draw {
        return [=](PcbBoardFixture& f, const std::shared_ptr<sim::SimComponent>& c) {
            f.AddTo(c, f.AddArc(kC, kC, kR, start, end, 100000, overlay()));
        };
    };
    const Draw fill = [](PcbBoardFixture& f, const std::shared_ptr<sim::SimComponent>& c) {
        f.AddTo(c, f.AddFill(kC, kC, kC + kR, kC + kR, 0, overlay()));
    };
    // Puts the component's only track on another layer, so the overlay under test is empty. An
    // empty layer counts as not closed.
    const Draw elsewhere = [](PcbBoardFixture& f, const std::shared_ptr<sim::SimComponent>& c) {
        f.AddTo(c, f.AddTrack(0, 0, kR, 0, 100000, MechanicalLayerValue(1)));
    };
    struct Case {
        const char* name;
        std::vector<Draw> draw;
        bool closed;
    };
    // As y values these are the highest and lowest points of the circle, where the arc of the D,
    // running from 270 to 90 degrees, meets its track. The triangles also use top as an x value,
    // which works because the centre has the same x and y.
    const TCoord top = kC + kR, bottom = kC - kR;
    // A full circle closes an outline only when it is alone. Two primitives can close one, as the
    // half circles and the D show, but not when they lie over each other: their ends meet and
    // enclose nothing. The triangles have the same limit as the board check, with 100 accepted and
    // 300 not.
    const std::vector<Case> cases = {
        {"lone full circle", {arc(0, 360)}, true},
        {"full circle and a track", {arc(0, 360), track(0, 0, kR, 0)}, false},
        {"two half circles", {arc(0, 180), arc(180, 360)}, true},
        {"a D of one arc and one track", {arc(270, 90), track(kC, top, kC, bottom)}, true},
        {"two tracks over one segment", {track(kC, kC, kC + kR, kC), track(kC + kR, kC, kC, kC)}, false},
        {"two arcs over one span", {arc(0, 180), arc(0, 180)}, false},
        {"lone fill", {fill}, true},
        {"closed triangle", {track(kC, kC, top, kC), track(top, kC, kC, top), track(kC, top, kC, kC)}, true},
        {"triangle open by 100", {track(kC, kC, top, kC), track(top, kC, kC, top), track(kC, top, kC, kC + 100)}, true},
        {"triangle open by 300", {track(kC, kC, top, kC), track(top, kC, kC, top), track(kC, top, kC, kC + 300)}, false},
        {"nothing on the layer", {elsewhere}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board and component for each case keep the drawings apart.
        PcbBoardFixture f;
        const auto component = f.AddComponent("U1", "SOIC8", kC, kC);
        for (const auto& draw : c.draw)
            draw(f, component);
        EXPECT_EQ(ComponentOutlineClosedOnLayer(f.board, component, overlay()), c.closed);
    }
}

TEST_F(OutlineClosureTest, OpenPrimitivesOfAList)
{
    PcbBoardFixture f;
    // The circle shares its centre with the corner where t1 starts. The three tracks make a
    // triangle whose last side, t3, stops 300 units short of that corner, so the open pair is t1
    // and t3.
    const auto circle = f.AddArc(kC, kC, kR, 0, 360, 100000, overlay());
    const auto t1 = f.AddTrack(kC, kC, kC + kR, kC, 100000, overlay());
    const auto t2 = f.AddTrack(kC + kR, kC, kC, kC + kR, 100000, overlay());
    const auto t3 = f.AddTrack(kC, kC + kR, kC, kC + 300, 100000, overlay());
    const auto other = f.AddTrack(0, 0, kR, 0, 100000, TopLayerValue());
    struct Case {
        const char* name;
        TInterfaceList list;
        bool result;
        Strings open;
    };
    // The result does not mean closed. It is true both for the lone circle, with no open
    // primitives, and for the open triangle, with two. It is false when a full circle lies among
    // other primitives on the layer, and then the circle is the one listed. A caller must look at
    // both the result and the list. The track on the top layer is ignored throughout.
    const std::vector<Case> cases = {
        {"circle with others", {other->Handle(), t1->Handle(), circle->Handle()}, false, Ids(circle)},
        {"lone circle", {other->Handle(), circle->Handle()}, true, {}},
        {"open triangle", {t1->Handle(), t2->Handle(), t3->Handle(), other->Handle()}, true, Ids(t1, t3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TInterfaceList result;
        EXPECT_EQ(FindOpenOutlinePrimitives(c.list, f.board, overlay(), result), c.result);
        EXPECT_EQ(IdsOf(result), c.open);
    }
    // Of the four entries the null one and the track on the top layer are skipped, which leaves 2.
    EXPECT_EQ(CountPrimitivesOnLayer({circle->Handle(), other->Handle(), nullptr, t1->Handle()}, overlay()), 2);
}

TEST_F(OutlineClosureTest, BoardComponentsFailOnlyWhereNoLayerCloses)
{
    PcbBoardFixture f;
    const TV7_Layer mech10 = MechanicalLayerValue(10);
    // A full circle round the component's location, which closes the layer by itself as long as
    // nothing else of the component is drawn there.
    const auto circle = [&](const std::shared_ptr<sim::SimComponent>& c, TV7_Layer layer) {
        f.AddTo(c, f.AddArc(c->GetState_XLocation(), c->GetState_YLocation(), kR, 0, 360, 100000, layer));
    };
    // A single track, which leaves the layer open.
    const auto openTrack = [&](const std::shared_ptr<sim::SimComponent>& c, TV7_Layer layer) {
        f.AddTo(c, f.AddTrack(c->GetState_XLocation(), c->GetState_YLocation(), c->GetState_XLocation() + kR,
                              c->GetState_YLocation(), 100000, layer));
    };
    // Bottom side: open on mechanical 10, closed on the bottom overlay.
    const auto u1 = f.AddComponent("U1", "A", 3000000, 3000000, BottomLayerValue());
    openTrack(u1, mech10);
    circle(u1, bottomOverlay());
    // Open everywhere.
    const auto u2 = f.AddComponent("U2", "B", 9000000, 3000000);
    openTrack(u2, mech10);
    openTrack(u2, overlay());
    // Closed on mechanical 10 only.
    const auto u3 = f.AddComponent("U3", "C", 15000000, 3000000);
    circle(u3, mech10);
    openTrack(u3, overlay());
    // Open, but graphical.
    const auto u4 = f.AddComponent("U4", "D", 21000000, 3000000);
    openTrack(u4, overlay());
    u4->SetState_ComponentKind(eComponentKind_Graphical);

    struct Case {
        bool useLayer;
        bool select;
        Strings failing;
    };
    // With the layer in use a component passes if either that layer or the overlay of its side
    // closes: U1 passes by its overlay and U3 by mechanical 10, so only U2 fails. Without it the
    // overlay alone counts and U3 fails too. In the third case U2 is still open, but nothing is
    // selected. U4 is graphical and is not reported in any case.
    for (const auto& c : std::vector<Case>{{true, true, Ids(u2)}, {false, true, Ids(u2, u3)}, {true, false, {}}}) {
        SCOPED_TRACE(testing::Message() << c.useLayer << c.select);
        const auto fresh = std::make_shared<sim::SimClient>();
        const ScopedHostClient scope(fresh);
        // Clears what the previous case selected, so that the comparison sees only the marks made
        // by this call.
        for (const auto& u : {u1, u2, u3, u4})
            u->SetState_Selected(false);
        CheckComponentOutlines(f.board, c.useLayer, mech10, c.select);
        EXPECT_EQ(selectedIds(f), c.failing);
        ASSERT_FALSE(fresh->Processes().Runs().empty());
        EXPECT_EQ(fresh->Processes().Runs()[0].Process, "PCB:DeSelect");
        EXPECT_EQ(fresh->Processes().Runs()[0].Parameters, "Scope=All");
        // Four steps of four: the graphical component is passed over in the check but still counts
        // in the progress.
        Runs expected{{"Checking Component Outlines", 4, 4, true}};
        // The second run appears only when there is something to select, with one step for each
        // failing component.
        if (!c.failing.empty())
            expected.push_back({"Seleting Objects", static_cast<int>(c.failing.size()),
                                static_cast<int>(c.failing.size()), true});
        EXPECT_EQ(fresh->ProgressRuns(), expected);
    }
}

// Adds a library of footprints to the client and dialog set-up. Footprints are registered in the
// order in which a test adds them, and that order decides which of two equal names is met first
// and which footprint is the last.
class LibraryOutlineTest : public OutlineClosureTest {
protected:
    std::shared_ptr<sim::SimLibComponent> addFootprint(const std::string& pattern)
    {
        auto footprint = sim::SimLibComponent::Create();
        footprint->SetState_Pattern(pattern);
        library->RegisterComponent(footprint);
        return footprint;
    }
    // Draws one horizontal track from x = 0 to kR. Alone on its layer it is an open outline, so it
    // ends up selected whenever its footprint and layer are examined.
    std::shared_ptr<sim::SimTrack> addTrack(const std::shared_ptr<sim::SimLibComponent>& footprint, TCoord y,
                                            TV7_Layer layer)
    {
        auto track = sim::SimTrack::Create();
        track->SetData(sim::SimTrackData{0, y, kR, y, 100000, false});
        track->SetState_V7Layer(layer);
        footprint->AddPCBObject(track->Handle());
        return track;
    }

    std::shared_ptr<sim::SimLibrary> library =
        std::make_shared<sim::SimLibrary>(std::make_shared<sim::SimBoard>("C:\\Lib\\Parts.PcbLib"));
};

TEST_F(LibraryOutlineTest, TheCurrentFootprintIsFoundByNameAndItsOpenPrimitivesSelected)
{
    const TV7_Layer mech1 = MechanicalLayerValue(1);
    const auto first = addFootprint("DIP8");
    const auto firstOverlay = addTrack(first, 0, overlay());
    const auto named = addFootprint("soic8");  // the current one's name in other case, met first
    const auto namedMech = addTrack(named, 0, mech1);
    const auto namedOverlay = addTrack(named, kR, overlay());
    const auto current = addFootprint("SOIC8");
    const auto currentOverlay = addTrack(current, 0, overlay());
    // The current footprint only supplies the name to look for. "soic8" was registered earlier and
    // matches "SOIC8" without regard to case, so its tracks are selected in the cases below and
    // those of the current footprint are not.
    library->SetCurrentComponent(current);

    struct Case {
        const char* name;
        bool useLayer;
        TV7_Layer layer;
        std::vector<std::shared_ptr<sim::SimTrack>> selected;
        TV7_Layer examined;
    };
    // The requested layer is used only when the flag is set and the footprint has something on it.
    // Mechanical 2 is empty, so the check falls back to the overlay; with the flag off, mechanical
    // 1 is passed over although it has a track. The return value names the layer that was really
    // examined.
    const std::vector<Case> cases = {
        {"on the layer", true, mech1, {namedMech}, mech1},
        {"nothing on the layer: the overlay", true, MechanicalLayerValue(2), {namedOverlay}, overlay()},
        {"without the layer: the overlay", false, mech1, {namedOverlay}, overlay()},
    };
    const std::vector<std::shared_ptr<sim::SimTrack>> all = {firstOverlay, namedMech, namedOverlay, currentOverlay};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fresh = std::make_shared<sim::SimClient>();
        const ScopedHostClient scope(fresh);
        for (const auto& t : all)
            t->SetState_Selected(false);
        EXPECT_EQ(CheckLibComponentOutline(library, c.useLayer, c.layer), c.examined);
        // All four tracks are looked at, so a selection in another footprint or on another layer
        // of the same one fails the case as well.
        for (const auto& t : all) {
            const bool expected = std::find(c.selected.begin(), c.selected.end(), t) != c.selected.end();
            EXPECT_EQ(t->GetState_Selected(), expected) << t->GetState_UniqueId();
        }
        ASSERT_EQ(fresh->Processes().Runs().size(), 1u);
        EXPECT_EQ(fresh->Processes().Runs()[0].Process, "PCB:DeSelect");
    }

    // Without a current footprint none matches, and the last one is checked.
    library->SetCurrentComponent(nullptr);
    for (const auto& t : all)
        t->SetState_Selected(false);
    // The footprint registered last is the one called current here, so now its own overlay track
    // is selected and the earlier namesake's is not.
    CheckLibComponentOutline(library, false, mech1);
    EXPECT_TRUE(currentOverlay->GetState_Selected());
    EXPECT_FALSE(namedOverlay->GetState_Selected());
    // A null library is accepted and gives 0 instead of a layer.
    EXPECT_EQ(CheckLibComponentOutline(nullptr, true, mech1), 0);
}

}  // namespace
