// The model-building commands through the launcher: their titles and operations, the name in any case,
// a settings fault that leaves the run going, and the entries the panel calls with its own worker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BrokenReadRegistry.h"
#include "shell/AssemblyCommands.h"
#include "shell/Main.h"
#include "shell_services/Settings.h"
#include "solidworks/builder/WorkerTestSupport.h"

namespace {

using testsupport::BrokenReadRegistry;

class AssemblyCommandsTest : public testsupport::WorkerTest {
protected:
    AssemblyCommandsTest()
    {
        InitializeSettingsStore();
        // Nothing to connect to: the run only reports, which is all the frame needs to be seen.
        server->Faults().Set("DefaultInterface", sim::SwFault::Refuse);
    }
    ~AssemblyCommandsTest() override { FinalizeSettingsStore(); }

    TLaunchStatus launch(const std::string& name)
    {
        panel().ClearMessages();
        std::string parameters;
        return module->CommandLauncher().LaunchCommand(name, client->CurrentView(), parameters);
    }
    bool shown(const std::string& text)
    {
        for (const sim::SimMessage& m : panel().Items())
            if (m.Text.rfind(text, 0) == 0)
                return true;
        return false;
    }

    std::shared_ptr<TSwVantrel> module = std::make_shared<TSwVantrel>(client);
};

TEST_F(AssemblyCommandsTest, EachCommandRunsItsOperationUnderItsTitleWhateverTheCase)
{
    const struct {
        const char* name;
        const char* title;
        const char* time;
    } cases[] = {
        {"CreateSolidWorksAssembly", "Create Assembly", "Time for : Assembly"},
        {"createsolidworksassembly", "Create Assembly", "Time for : Assembly"},
        {"CREATESOLIDWORKSASSEMBLY", "Create Assembly", "Time for : Assembly"},
        {"CreateBoardOutlinePart", "Create Board Outline Part", "Time for : Board Outline Part"},
        {"createBOARDoutlinepart", "Create Board Outline Part", "Time for : Board Outline Part"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(launch(c.name), lsDone);
        EXPECT_TRUE(shown(std::string("Command : ") + c.title));
        EXPECT_TRUE(shown(c.time));
        EXPECT_FALSE(shown("is not available"));
    }
}

TEST_F(AssemblyCommandsTest, AStoreFaultWhileAssigningIsShownAndTheRunStillHappens)
{
    const auto faultyStore = sim::RegistryStore::InMemory();
    const rtl::ScopedServiceOf<RegistryFactorySlot> faulty(
        TRegistryFactory([&] { return std::make_unique<BrokenReadRegistry>(faultyStore); }));
    InitializeSettingsStore();
    SettingsStore()->SetIntegerInRegistry("FeatureTreeDisplayIndex", 1);
    EXPECT_EQ(launch("CreateSolidWorksAssembly"), lsDone);
    ASSERT_FALSE(responder->Requests().empty());
    EXPECT_EQ(responder->Requests()[0].Text, "Exception in AssignCommonSettings : the value cannot be decoded");
    EXPECT_TRUE(shown("Command : Create Assembly"));
    EXPECT_TRUE(shown("Time for : Assembly"));
}

// The panel's worker outlives the entry; only the board part alone empties status-bar text 3 (the
// launcher's own refresh is not part of these calls).
TEST_F(AssemblyCommandsTest, ThePanelsWorkerIsSetToTheFullRunTitledAndKept)
{
    TToSw panelWorker;
    for (const bool boardOnly : {false, true}) {
        SCOPED_TRACE(boardOnly);
        panel().ClearMessages();
        client->StatusBar().StatusBar_SetState(eStatusBar_Text3, "left by an earlier step");
        panelWorker.FAction = sbBOARDPARTONLY;
        boardOnly ? RunCreateBoardOutlinePart(panelWorker) : RunCreateAssembly(panelWorker);
        EXPECT_EQ(panelWorker.fCurrentCommand, boardOnly ? "Create Board Outline Part" : "Create Assembly");
        EXPECT_EQ(panelWorker.FAction, sbEXPORTTOSW);
        EXPECT_EQ(panelWorker.FProductName, "Altium Vantrel for SolidWorks");
        EXPECT_TRUE(shown(boardOnly ? "Time for : Board Outline Part" : "Time for : Assembly"));
        EXPECT_EQ(client->StatusBar().Text(3), boardOnly ? "" : "left by an earlier step");
    }
}

}  // namespace
