/*
 * Runs the auto part steps on the Demo board read from its file. The fixture holds the simulated
 * host, the settings store and an engine; NewEngine makes a further engine on the same store. The
 * test lists the board's components, adds outlines and then STEP models, and checks which entries
 * carry a model and which share a part file. It ends by comparing a written STEP file and the
 * board's text with what they came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// weakly_canonical folds the ".." steps away, and does so even when the folder does not exist.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

// The sample board in focus and an engine whose list holds every component as an auto part.
class AutoPartSample : public ::testing::Test {
protected:
    AutoPartSample()
    {
        // The members are built before this body runs, so board and store are ready; the board
        // gets the focus before the engine is made.
        client->PcbServer()->SetCurrentBoard(board);
        store.SetKey(kApplicationRegistryKey);
        engine = NewEngine();
    }

    std::unique_ptr<TCommonPcb3DFormAdV8> NewEngine()
    {
        auto e = std::make_unique<TCommonPcb3DFormAdV8>();
        changeSettings(*e, [&](TRunSettings& s) {
            s.FReg = &store;
            s.fUseBodiesForAutoParts = true;
            s.fCreatePartsFromEmbeddedStepModels = true;
        });
        // The trailing slash is needed, since the test below expects a file name such as
        // "SOIC8.SLDPRT" straight after this text.
        e->fStepFileFolder = (folder.Path() / "Demo.STEP_PARTS").string() + "/";
        return e;
    }

    static std::shared_ptr<IPCB_Component> Find(const TInterfaceList& components, const std::string& des)
    {
        for (const auto& item : components) {
            auto comp = std::dynamic_pointer_cast<IPCB_Component>(item);
            if (comp && comp->Name()->GetState_Text() == des)
                return comp;
        }
        return nullptr;
    }

    TPartPlacementObjectPtr AddEntry(TCommonPcb3DFormAdV8& e, const std::shared_ptr<IPCB_Component>& comp)
    {
        // Locations are taken relative to the board's origin, so a component standing on it gets
        // 0, 0. The last argument is true for a part on the top layer.
        auto entry = std::make_shared<TPartPlacementObject>(
            comp->Name()->GetState_Text(), comp->GetState_Pattern(), "",
            static_cast<double>(comp->GetState_XLocation() - board->GetState_XOrigin()),
            static_cast<double>(comp->GetState_YLocation() - board->GetState_YOrigin()), comp->GetState_Rotation(),
            comp->GetState_V7Layer() == TopLayerValue());
        entry->fFootprint = comp->GetState_Pattern();
        entry->fComp = comp;
        entry->FAutoPart = true;
        // For a part built from a STEP model the run replaces this path with one in the STEP
        // folder, as checked for U1.
        entry->FActualPart = "C:\\Parts\\" + comp->GetState_Pattern() + ".SLDPRT";
        e.FPartPlacementList->Add(entry);
        return entry;
    }

    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
    std::string fileText = test_support::ReadFileBytes(kSample / "Demo.PcbDoc");
    // Built from fileText, which therefore has to be declared first; the text is kept for the
    // comparison that ends the test.
    std::shared_ptr<sim::SimBoard> board = sim::BoardFromText(fileText, kSample / "Demo.PcbDoc");
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
    test_support::TempFolder folder{"vantrel-sample-step"};
    // Declared last and so destroyed first, while the store its settings point to still exists.
    std::unique_ptr<TCommonPcb3DFormAdV8> engine;
};

TEST_F(AutoPartSample, BodiesAndStepModelsOfEveryAutoPart)
{
    TInterfaceList components;
    CollectBoardPrimitives(board, components, TObjectSet{eComponentObject}, BodyLayerSet());
    ASSERT_EQ(components.size(), 31u);
    for (const auto& item : components)
        AddEntry(*engine, std::dynamic_pointer_cast<IPCB_Component>(item));

    engine->AddOutlinesToAutoParts();
    engine->AddStepModelsToPlaceList();

    std::vector<std::string> withStep;
    auto& list = *engine->FPartPlacementList;
    for (int i = 0; i < list.Count(); ++i) {
        const auto entry = list.GetPartObject(i);
        EXPECT_GE(entry->fBodyOutlines.Count(), 1) << entry->Des();
        if (entry->fHasStepModel)
            withStep.push_back(entry->Des());
    }
    std::sort(withStep.begin(), withStep.end());
    // These three entries are the 3 of the status line below. U2 and U4 carry no model of their
    // own and share U1's part path instead.
    EXPECT_EQ(withStep, (std::vector<std::string>{"J1", "U1", "U5"}));
    const auto u1 = list.GetPartObject(list.GetIndexOfDes("U1"));
    EXPECT_EQ(u1->FActualPart, engine->fStepFileFolder + "SOIC8.SLDPRT");
    EXPECT_EQ(list.GetPartObject(list.GetIndexOfDes("U2"))->FActualPart, u1->FActualPart);
    EXPECT_EQ(list.GetPartObject(list.GetIndexOfDes("U4"))->FActualPart, u1->FActualPart);
    EXPECT_DOUBLE_EQ(u1->FXOffset, 500000);
    EXPECT_DOUBLE_EQ(u1->FYOffset, 200000);
    const auto& status = *engine->FStatusReportList;
    EXPECT_GE(status.IndexOf("Step Models added to place list :"), 0);
    EXPECT_GE(status.IndexOf("Step Models added : 3"), 0);

    // U4 alone (bottom, 30 degrees) reads as U1 (top, 0 degrees).
    auto alone = NewEngine();
    // In an engine of its own U4 finds no earlier entry to share a part with, so it has to carry
    // the model itself.
    const auto u4 = AddEntry(*alone, Find(components, "U4"));
    alone->AddStepModelsToPlaceList();
    EXPECT_TRUE(u4->fHasStepModel);
    EXPECT_DOUBLE_EQ(u4->FXOffset, u1->FXOffset);
    EXPECT_DOUBLE_EQ(u4->FYOffset, u1->FYOffset);
    EXPECT_DOUBLE_EQ(u4->FZOffset, u1->FZOffset);
    EXPECT_DOUBLE_EQ(u4->FXRot, u1->FXRot);
    EXPECT_DOUBLE_EQ(u4->FYRot, u1->FYRot);
    EXPECT_DOUBLE_EQ(u4->FZRot, u1->FZRot);

    // The STEP file written from U1 is its model file.
    const fs::path written = folder.Path() / "U1.step";
    EXPECT_TRUE(engine->SaveStepModelToFile(*u1, written.string()));
    // Compared byte for byte, so the model's text may not be reformatted on the way.
    EXPECT_EQ(test_support::ReadFileBytes(written), test_support::ReadFileBytes(kSample / "Models" / "SOIC8.step"));

    // Nothing of the board changed.
    EXPECT_EQ(sim::BoardFileText(*board, kSample), fileText);
}

}  // namespace
