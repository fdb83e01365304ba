/*
 * Drives outline checks through the command launcher against a simulated host, board and registry,
 * and tests the wrapper that sets up an engine around an operation and frees it afterwards. A test
 * stores settings and draws tracks on the fixture's board, then run() launches a command by name
 * and returns the message panel's content as "class|text" strings. Dialogs go to a recorder, so
 * findings and failures can be checked apart. The settings store is reached through a free
 * function rather than owned by a test, so the fixture initializes it before each test and
 * finalizes it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/ServiceSlot.h"
#include "shell/CommonSettings.h"
#include "shell/CommandFrame.h"
#include "shell/Main.h"
#include "shell_services/Settings.h"
#include "support/PcbBoardFixture.h"

namespace {

using Strings = std::vector<std::string>;

// An accessor that fails with an error the settings store does not expect.
class BrokenRegistry : public sim::SimRegistry {
public:
    // The base still gets a valid in-memory store, so construction succeeds and the failure comes
    // from the first attempt to open a key.
    BrokenRegistry() : sim::SimRegistry(sim::RegistryStore::InMemory()) {}
    bool OpenKey(const std::string&, bool) override { throw std::runtime_error("registry unavailable"); }
};

// Written in the "class|text" form that run() builds, so it compares directly with the returned
// entries.
constexpr const char* kGapEntry = "Error|Gap Error (Double Click on this line to zoom to this object)";

// Members are built in declaration order and destroyed in reverse. The client must therefore stay
// above clientScope and module, and dialogs above responderScope, because each of these takes the
// earlier pointer in its initializer.
class OutlineCheckCommandsTest : public ::testing::Test {
protected:
    sim::ScopedRegistry registry;
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<TSwVantrel> module = std::make_shared<TSwVantrel>(client);
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};
    testsupport::PcbBoardFixture f;

    OutlineCheckCommandsTest()
    {
        // The members already exist when this body runs, so the store is initialized with the
        // scoped registry in place.
        InitializeSettingsStore();
        client->PcbServer()->SetCurrentBoard(f.board);
    }
    ~OutlineCheckCommandsTest() override { FinalizeSettingsStore(); }

    // Class and text of what the Messages panel shows after running the command.
    Strings run(const std::string& command)
    {
        // Entries of an earlier command would otherwise show up in this result; tests call run()
        // several times and compare whole lists.
        client->Workspace()->Messages().ClearMessages();
        std::string params;
        module->CommandLauncher().LaunchCommand(command, client->CurrentView(), params);
        Strings shown;
        for (const sim::SimMessage& m : client->Workspace()->Messages().Items())
            shown.push_back(m.MsgClass + "|" + m.Text);
        return shown;
    }
    sim::SimSystemOptions& options()
    {
        // The cast is to a reference, so options of another type raise std::bad_cast instead of
        // giving a null pointer.
        return dynamic_cast<sim::SimSystemOptions&>(*client->PcbServer()->SystemOptions());
    }
};

TEST_F(OutlineCheckCommandsTest, CheckOutlineReportsTheGapsOfTheOutlineLayerAndNeverRepairs)
{
    const TV7_Layer mech1 = MechanicalLayerValue(1);
    // Nothing on mechanical 1, which stands in for the board shape.
    const Strings empty = {"|Altium Vantrel for SolidWorks Status Log", "|Checking Layer : Assembly Top",
                           "|No elements on Layer : Assembly Top"};
    EXPECT_EQ(run("CheckOutline"), empty);

    // A rectangle with a 0.3-mil gap at its first corner, found whether the setting names the layer or not.
    f.AddTrack(2000000, 2000000, 12000000, 2000000, 100000, mech1);
    // The outline starts at (2000000, 2000000) and the last track ends at (2000000, 2003000). The
    // 3000 units left between them are the 0.3 mil, at 10000 units to the mil.
    f.AddTrack(12000000, 2000000, 12000000, 7000000, 100000, mech1);
    f.AddTrack(12000000, 7000000, 2000000, 7000000, 100000, mech1);
    const auto last = f.AddTrack(2000000, 7000000, 2000000, 2003000, 100000, mech1);
    // With 0 stored no layer is named, yet the result must equal the one for mechanical 1 named
    // outright.
    for (const int stored : {0, static_cast<int>(mech1)}) {
        SCOPED_TRACE(stored);
        SettingsStore()->SetIntegerInRegistry("OutlineLayer", stored);
        // The lower-case name must start the same command as "CheckOutline" above. The single gap
        // is expected as two entries, both ahead of the log lines.
        EXPECT_EQ(run("checkoutline"), (Strings{kGapEntry, kGapEntry, "|Altium Vantrel for SolidWorks Status Log",
                                                "|Checking Layer : Assembly Top"}));
        // The end point still lies 3000 units short, which proves that the check left the geometry
        // alone; selecting the track is the one change expected here.
        EXPECT_EQ(last->GetState_Y2(), 2003000);
        EXPECT_TRUE(last->GetState_Selected());
    }
    EXPECT_TRUE(dialogs->Requests().empty());
}

TEST_F(OutlineCheckCommandsTest, TheComponentChecksReportUnderTheProductTitle)
{
    // The two overlay tracks run parallel at y 5300000 and 4700000 and share no end point, so the
    // component's outline cannot be closed.
    const auto component = f.AddComponent("R1", "R0603", 5000000, 5000000);
    f.AddTo(component, f.AddTrack(4000000, 5300000, 6000000, 5300000, 100000, LayerFromV6(eV6_TopOverlay)));
    f.AddTo(component, f.AddTrack(4000000, 4700000, 6000000, 4700000, 100000, LayerFromV6(eV6_TopOverlay)));
    EXPECT_EQ(run("CheckCompOutline"), (Strings{"Error|Component Outline with Gap :R1",
                                                "|Altium Vantrel for SolidWorks Status Log",
                                                "|Component Outline Layer : Mechanical 10"}));
    EXPECT_TRUE(component->GetState_Selected());
    // No library open: nothing at all.
    EXPECT_TRUE(run("CheckCompOutlineFromPcbLib").empty());
}

TEST_F(OutlineCheckCommandsTest, TheFrameTitlesAssignsAndFreesTheEngineOnEveryPath)
{
    // Stored before the engine is set up, because FOutlineLayer is expected to hold this layer by
    // the time the operation runs.
    SettingsStore()->SetIntegerInRegistry("OutlineLayer", static_cast<int>(MechanicalLayerValue(1)));
    RunEngineCommand("A Title", [](TCommonPcb3DFormAdV8& engine) {
        EXPECT_EQ(engine.fCurrentCommand, "A Title");
        EXPECT_EQ(engine.FReg, SettingsStore());
        EXPECT_EQ(engine.FOutlineLayer, MechanicalLayerValue(1));
        EXPECT_EQ(engine.FProductName, "Altium Vantrel for SolidWorks");
        EXPECT_EQ(engine.FAdServerName, "Sw2017VantrelAd17");
        EXPECT_EQ(engine.fPartSearchPathKey, "Sw2017PartsFolder");
        EXPECT_EQ(engine.FLibPartExt, ".sldprt");
        EXPECT_EQ(engine.FAssemblyExt, ".sldasm");
        EXPECT_EQ(engine.FStepFileExt, ".step");
        EXPECT_EQ(engine.FTarget3DProduct, "SolidWorks");
        EXPECT_EQ(engine.FTarget3DProductVersion, "2017");
        engine.FStatusReportList->Add("ran");
    });
    // The size is asserted first because the next line reads index 1; "ran" must come second,
    // after one entry the operation did not add itself.
    ASSERT_EQ(client->Workspace()->Messages().Items().size(), 2u);
    EXPECT_EQ(client->Workspace()->Messages().Items()[1].Text, "ran");

    // A settings failure is shown and the operation still runs with what was assigned before it.
    bool ran = false;
    {
        const rtl::ScopedService<TRegistryFactory> broken(RegistryFactorySlot(),
                                                          [] { return std::make_unique<BrokenRegistry>(); });
        // The store has to be initialized again inside this scope to get its accessor from the
        // broken factory.
        InitializeSettingsStore();
        RunEngineCommand("Broken", [&](TCommonPcb3DFormAdV8& engine) {
            ran = true;
            // The two fields show where the assignment stopped: the part extension was set before
            // the failing registry access, the product name was not.
            EXPECT_EQ(engine.FLibPartExt, ".sldprt");
            EXPECT_TRUE(engine.FProductName.empty());
        });
    }
    // The broken factory's scope has ended, so this replaces the failing store before the
    // remaining steps and the destructor use it.
    InitializeSettingsStore();
    EXPECT_TRUE(ran);
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].Text, "Exception in AssignCommonSettings : registry unavailable");

    // A null engine must lead to a message and a normal return, which raises the dialog count from
    // 1 to 2.
    AssignCommonSettings(nullptr);
    ASSERT_EQ(dialogs->Requests().size(), 2u);
    EXPECT_EQ(dialogs->Requests()[1].Text, "Sw object is nil");

    // An escaping exception still frees the engine, which switches the online rule check on again.
    options().SetState_DoOnlineDRC(true);
    // Checking starts on, must be off inside the operation and on again after the throw, so the
    // restoring step cannot depend on a normal return.
    EXPECT_THROW(RunEngineCommand("Raising",
                                  [](TCommonPcb3DFormAdV8&) {
                                      EXPECT_FALSE(GetOnlineDrcState());
                                      throw std::runtime_error("operation failed");
                                  }),
                 std::runtime_error);
    EXPECT_TRUE(GetOnlineDrcState());
}

}  // namespace
