// The engine on the STEP models of board components: converted STEP files given to the components,
// bodies removed, and the components' STEP models listed in the Messages panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "PartNamingTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/RunSettingsChange.h"

namespace {

using Strings = std::vector<std::string>;

// The least text these tests use as a STEP file; the file holding "not a model" is the counterpart
// that gets refused.
constexpr const char* kStepText = "ISO-10303-21;\nHEADER;\nENDSEC;\nEND-ISO-10303-21;\n";

class PcbStepFiles : public testsupport::PartNamingTest {
protected:
    // The base fixture has already set up the board and the registry store. The folder for
    // converted STEP files must be in the store before an engine is made, since NewEngine reads
    // the settings at that moment.
    PcbStepFiles()
    {
        pcb.board->SetFileName(host.PathOf("Main.PcbDoc"));
        store.SetStringInRegistry("ConvertedStepPartFolder", dir("Step"));
    }

    // Each call gives a fresh engine with its own report lists and message queue, so a test that
    // wants to start counting from nothing asks for another one. The extension set here turns the
    // part name R0603 into the file name R0603.step.
    std::unique_ptr<TCommonPcb3DFormAdV8> engine()
    {
        auto made = NewEngine();
        changeSettings(*made, [](TRunSettings& s) { s.FStepFileExt = ".step"; });
        return made;
    }

    // A component drawn unturned on the top with one pad `padX` off its location, then turned and
    // put on its side as the host places a footprint.
    std::shared_ptr<sim::SimComponent> place(const std::string& des, const std::string& pattern, TCoord x, TCoord y,
                                             double rotation, bool top, TCoord padX = 0)
    {
        auto comp = pcb.AddComponent(des, pattern, x, y);
        // The pad joins the component before the turn and the change of side, so both carry it
        // along. Added afterwards, it would stay at its unturned offset and no longer stand for a
        // placed footprint.
        pcb.AddTo(comp, pcb.AddPad(x + padX, y, 200000, 400000, eRectangular, 0, 0, TopLayerValue()));
        if (rotation != 0)
            comp->SetState_Rotation(rotation);
        if (!top)
            comp->SetState_V7Layer(BottomLayerValue());
        return comp;
    }

    // The body is a square centred on the component's location. Without a STEP file name it gets
    // no model and counts as an extruded body; with one it gets a generic model that merely names
    // the file, so the file need not exist.
    std::shared_ptr<sim::SimComponentBody> addBody(const std::shared_ptr<sim::SimComponent>& comp,
                                                   const std::string& stepFile = "")
    {
        const TCoord x = comp->GetState_XLocation(), y = comp->GetState_YLocation();
        auto body = pcb.AddBody(testsupport::PcbBoardFixture::rectangle(x - 100000, y - 100000, x + 100000, y + 100000),
                                300000);
        if (!stepFile.empty()) {
            sim::SimModelData data;
            data.Type = e3DModelType_Generic;
            data.FileName = stepFile;
            body->SetModel(std::make_shared<sim::SimModel>(data));
        }
        return pcb.AddTo(comp, body);
    }

    // With genericOnly set, just the bodies carrying a generic model are returned, which is how
    // the tests tell STEP bodies from extruded ones. The order is that of collection, and some
    // tests rely on the first item.
    static std::vector<std::shared_ptr<IPCB_ComponentBody>> bodiesOf(const std::shared_ptr<sim::SimComponent>& comp,
                                                                     bool genericOnly = false)
    {
        TInterfaceList items;
        CollectComponentBodies(comp, items);
        std::vector<std::shared_ptr<IPCB_ComponentBody>> bodies;
        for (const auto& item : items)
            if (auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(item);
                !genericOnly || IsGenericModelBody(body))
                bodies.push_back(body);
        return bodies;
    }

    // Class and text of every queued Messages-panel entry.
    static Strings entriesOf(const TCommonPcb3DFormAdV8& e)
    {
        Strings texts;
        for (int i = 0; i < e.fMessagePanelMgr->Count(); ++i) {
            const TMessagePanelObject& entry = e.fMessagePanelMgr->GetObject(i);
            texts.push_back(entry.fClass + ": " + entry.fMessageText);
        }
        return texts;
    }
};

TEST_F(PcbStepFiles, ConvertedStepFilesGoToComponentsWithTheirOriginAtTheOutlineCentre)
{
    // Three footprints have part files but only two have converted STEP files, so QFP44 is the one
    // that must end in the error list.
    file("Parts/R0603.sldprt");
    file("Parts/SOIC8.sldprt");
    file("Parts/QFP44.sldprt");
    const std::string r0603 = file("Step/R0603.step", kStepText);
    const std::string soic8 = file("Step/SOIC8.step", kStepText);
    const std::string old = file("Old.step", kStepText);
    const auto r1 = place("R1", "R0603", 20000000, 20000000, 0, true);
    // U1 and U3 have their pad 300000 off the component's location, so an origin placed at the
    // location instead of the outline's centre would fail. Between them they cover a right angle,
    // an odd angle and the bottom side.
    const auto u1 = place("U1", "SOIC8", 30000000, 20000000, 90, true, -300000);
    const auto u3 = place("U3", "SOIC8", 40000000, 20000000, 30, false, -300000);
    const auto u2 = place("U2", "SOIC8", 50000000, 20000000, 0, true);
    // U2 already has a model from another file. Although SOIC8.step is available for its
    // footprint, the old model must stay.
    addBody(u2, old);
    place("Q1", "QFP44", 60000000, 20000000, 0, true);

    auto e = engine();
    e->AddStepFilesToCurrentPcb(false);

    EXPECT_EQ(testsupport::linesOf(*e->FErrorReportList),
              Strings{"Step model assignment failed - Step file does not exist | " + dir("Step") + "/QFP44.step"});
    const auto status = testsupport::linesOf(*e->FStatusReportList);
    EXPECT_NE(std::find(status.begin(), status.end(), "U2 already has Step model assigned"), status.end());
    // Only components that received a model are queued for the panel; U2 is mentioned in the
    // status list alone and Q1 in the error list.
    EXPECT_EQ(entriesOf(*e), (Strings{"Info: R1 | Step model updated", "Info: U1 | Step model updated",
                                      "Info: U3 | Step model updated"}));

    // The model's origin lies on the centre of the pad, wherever the component turns and on either side.
    const struct {
        std::shared_ptr<sim::SimComponent> comp;
        std::string file;
        TCoord x, y, rotation;
        bool bottom;
    } cases[] = {{r1, r0603, 20000000, 20000000, 0, false},
                 {u1, soic8, 30000000, 20000000, 90, false},
                 {u3, soic8, 40000000, 20000000, 30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comp->Name()->GetState_Text());
        const auto bodies = bodiesOf(c.comp, true);
        ASSERT_EQ(bodies.size(), 1u);
        const auto model = bodies[0]->Model();
        EXPECT_EQ(model->GetFileName(), c.file);
        TCoord ox = 0, oy = 0;
        model->GetOrigin(ox, oy);
        TInterfaceList pads;
        CollectComponentPrimitivesAllLayers(c.comp, pads, TObjectSet{ePadObject});
        ASSERT_EQ(pads.size(), 1u);
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(pads[0]);
        // The expected centre is read from the component's only pad after turning, so the test
        // needs no rotation arithmetic of its own. A difference of one unit is allowed for
        // rounding to whole coordinates, as with the 30 degree turn.
        EXPECT_NEAR(ox, pad->GetState_XLocation(), 1);
        EXPECT_NEAR(oy, pad->GetState_YLocation(), 1);
        // Assigning a model must leave the component itself as it was placed: same location,
        // rotation and side.
        EXPECT_EQ(c.comp->GetState_XLocation(), c.x);
        EXPECT_EQ(c.comp->GetState_YLocation(), c.y);
        EXPECT_DOUBLE_EQ(c.comp->GetState_Rotation(), c.rotation);
        EXPECT_EQ(c.comp->GetState_V7Layer() == BottomLayerValue(), c.bottom);
    }
    const auto kept = bodiesOf(u2, true);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->Model()->GetFileName(), old);
}

TEST_F(PcbStepFiles, ModelTakesTheEntrysStepDataAndReplacesTheOldOneOnlyWhenMade)
{
    const std::string step = file("New.step", kStepText);
    const std::string notStep = file("Text.step", "not a model");
    const std::string old = file("Old.step", kStepText);
    // The classic flag adds 90 to the entry's X rotation, so 10 becomes 100; without it the 10 is
    // used as it stands. In rows where no model is made, rotX is not read. The last row fails
    // because the engine's list holds a single entry, at index 0.
    const struct {
        const char* name;
        std::string file;
        int index;
        bool classic, made;
        double rotX;
    } cases[] = {{"classic", step, 0, true, true, 100},
                 {"not classic", step, 0, false, true, 10},
                 {"missing file", host.PathOf("Missing.step"), 0, false, false, 0},
                 {"not a STEP file", notStep, 0, false, false, 0},
                 {"no such entry", step, 1, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Components of earlier rows stay on the board, so the row's name goes into the designator
        // to keep them and their messages apart.
        const auto u1 = place(std::string("U") + c.name, "SOIC8", 30000000, 20000000, 0, true);
        // The extruded body is added before the STEP body, which is why it is expected at index 0
        // later on.
        const auto extruded = addBody(u1);
        addBody(u1, old);
        auto e = engine();
        const auto entry = AddEntry(*e, u1);
        entry->FXRot = 10;
        entry->FYRot = 20;
        entry->FZRot = 30;
        entry->FZOffset = 5000;
        entry->FXOffset = 1000;
        entry->FYOffset = 2000;
        entry->fStepOriginOffsetX = 100000;

        EXPECT_EQ(e->AddStepModelToComponent(u1, c.file, c.classic, c.index), c.made);
        const auto generic = bodiesOf(u1, true);
        ASSERT_EQ(generic.size(), 1u);
        EXPECT_EQ(bodiesOf(u1).size(), 2u);  // the extruded body stays
        EXPECT_EQ(bodiesOf(u1)[0], extruded->Handle());
        const auto model = generic[0]->Model();
        // A failed call must leave the old model in place, so the old body may go only once the
        // new model has been made.
        EXPECT_EQ(model->GetFileName(), c.made ? c.file : old);
        const Strings info = {"Info: U" + std::string(c.name) + " | Step model updated"};
        EXPECT_EQ(entriesOf(*e), c.made ? info : Strings{});
        if (!c.made)
            continue;
        double rx = 0, ry = 0, rz = 0;
        TCoord dz = 0, ox = 0, oy = 0;
        model->GetState(rx, ry, rz, dz);
        model->GetOrigin(ox, oy);
        EXPECT_DOUBLE_EQ(rx, c.rotX);
        EXPECT_DOUBLE_EQ(ry, 20);
        EXPECT_DOUBLE_EQ(rz, 30);
        EXPECT_EQ(dz, 5000);
        // Both X offsets add up: 1000 from FXOffset and 100000 from fStepOriginOffsetX. Y gets
        // just the 2000 of FYOffset.
        EXPECT_EQ(ox, 30000000 + 101000);
        EXPECT_EQ(oy, 20000000 + 2000);
    }
}

TEST_F(PcbStepFiles, BodiesRemovedFromTheRunsComponentsInOneBatch)
{
    const std::string step = file("A.step", kStepText);
    // U1 starts with an extruded and a STEP body, R1 with an extruded one only. Removing STEP
    // bodies therefore leaves one on each, removing all leaves none, and with R1 selected U1 keeps
    // both of its own.
    const struct {
        const char* name;
        bool stepFiles, selectR1;
        size_t u1Bodies, r1Bodies;
    } cases[] = {{"STEP bodies of all", true, false, 1, 1},
                 {"all bodies of all", false, false, 0, 0},
                 {"all bodies of the selected", false, true, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto u1 = place(std::string("U") + c.name, "SOIC8", 30000000, 20000000, 0, true);
        addBody(u1);
        addBody(u1, step);
        const auto r1 = place(std::string("R") + c.name, "R0603", 40000000, 20000000, 0, true);
        addBody(r1);
        r1->SetState_Selected(c.selectR1);
        auto& server = *host.client->PcbServer();
        // The server's record of batch calls grows over the rows, so each row compares against the
        // count taken just before its run.
        const auto batchesBefore = server.BatchCalls().size();
        // Emptied first, so that messages found afterwards can only come from this run.
        host.client->Workspace()->Messages().ClearMessages();

        engine()->DeleteBodiesFromCurrentPcb(c.stepFiles);
        EXPECT_EQ(bodiesOf(u1).size(), c.u1Bodies);
        EXPECT_EQ(bodiesOf(r1).size(), c.r1Bodies);
        EXPECT_TRUE(bodiesOf(u1, true).empty() || c.selectR1);
        // Two calls, one opening and one closing the batch, however many bodies were removed; the
        // next check shows that none is left open.
        EXPECT_EQ(server.BatchCalls().size() - batchesBefore, 2u);
        EXPECT_EQ(server.OpenBatches(), 0);
        EXPECT_GT(host.client->Workspace()->Messages().MessagesCount(), 0);  // the run's reports
        // A selection narrows the run to the selected components, so it must not carry over into
        // another row.
        r1->SetState_Selected(false);
    }
}

TEST_F(PcbStepFiles, StepModelsListedUnderAHeaderOrNoneSaid)
{
    const auto u1 = place("U1", "SOIC8", 30000000, 20000000, 0, true);
    place("R1", "R0603", 40000000, 20000000, 0, true);
    auto e = engine();
    e->StepModelsToMessagePanel();
    EXPECT_EQ(entriesOf(*e), Strings{"Report: No Step Models"});

    addBody(u1, "C:\\Models\\SOIC8.step");
    // A new engine starts with an empty queue, so the earlier "No Step Models" entry does not mix
    // with the listing.
    e = engine();
    e->StepModelsToMessagePanel();
    // R1 has no STEP model and gets no line. The header is entry 0, so U1's line, the one that
    // carries the zoom process, is entry 1.
    EXPECT_EQ(entriesOf(*e), (Strings{"Report: <Des> | <Step File> | <Footprint>",
                                      "Report: U1 | C:\\Models\\SOIC8.step | SOIC8"}));
    EXPECT_EQ(e->fMessagePanelMgr->GetObject(1).fProcess, "PCB:Zoom");

    // With no board in focus, all three operations must return without queuing a message, and U1
    // keeps its body.
    host.client->PcbServer()->SetCurrentBoard(nullptr);
    e = engine();
    e->StepModelsToMessagePanel();
    e->DeleteBodiesFromCurrentPcb(false);
    e->AddStepFilesToCurrentPcb(false);
    EXPECT_EQ(e->fMessagePanelMgr->Count(), 0);
    EXPECT_EQ(bodiesOf(u1).size(), 1u);
}

TEST_F(PcbStepFiles, StepFileNamesInOnePassAsEntryByEntry)
{
    // name: footprint, model file ("" for none); a later model of a footprint wins from there on.
    const std::vector<std::pair<std::string, std::string>> comps = {
        {"X", ""}, {"X", "b.step"}, {"Y", "c.step"}, {"x", ""}, {"X", "d.step"}, {"X", ""}, {"Y", ""}};
    std::vector<std::shared_ptr<IPCB_Component>> placed;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        const auto comp = place("C" + std::to_string(i), comps[i].first, 10000000 * static_cast<TCoord>(i + 1),
                                20000000, 0, true);
        if (!comps[i].second.empty())
            addBody(comp, comps[i].second);
        placed.push_back(comp);
    }
    auto onePass = engine();
    auto byEntry = engine();
    for (const auto& comp : placed) {
        // The preset "kept" shows which entries were left untouched, as opposed to being given an
        // empty name.
        AddEntry(*onePass, comp)->fStepFileName = "kept";
        AddEntry(*byEntry, comp)->fStepFileName = "kept";
    }
    onePass->AddExistingStepModelsToPlaceList();
    // The entry-by-entry method serves as the yardstick: the single pass must give the same names
    // in the same order.
    for (int i = 0; i < byEntry->FPartPlacementList->Count(); ++i)
        byEntry->AddStepModelNameToPlacementList(i);
    Strings names, expected;
    for (int i = 0; i < onePass->FPartPlacementList->Count(); ++i) {
        names.push_back(onePass->FPartPlacementList->GetPartObject(i)->fStepFileName);
        expected.push_back(byEntry->FPartPlacementList->GetPartObject(i)->fStepFileName);
    }
    EXPECT_EQ(names, expected);
    // The first X comes before any model of its footprint, so it stays "kept". The lower-case x
    // stays "kept" too, since footprints are matched by exact case. The sixth entry, an X without
    // a model, takes d.step rather than b.step because the later model has replaced the earlier
    // one, and the last Y takes c.step from the third entry.
    EXPECT_EQ(names, (Strings{"kept", "b.step", "c.step", "kept", "d.step", "d.step", "c.step"}));
}

}  // namespace
