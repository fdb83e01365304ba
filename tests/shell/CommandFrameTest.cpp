// The frame around a command's operation: a fresh worker, its title and shared settings, the worker
// freed on every path, an escaping exception left to the launcher.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/host/ServerModule.h"
#include "platform/host/sim/SimClient.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell/CommandFrame.h"
#include "shell_services/Settings.h"
#include "solidworks/builder/ToSw.h"

namespace {

class CommandFrameTest : public ::testing::Test {
protected:
    CommandFrameTest()
    {
        InitializeSettingsStore();
        launcher.RegisterCommand("FrameCommand", [this](std::shared_ptr<IServerDocumentView>, std::string&) {
            RunWorkerCommand("Frame Title", [this](TToSw& worker) {
                // Something the worker holds, to see whether the worker was freed.
                worker.FPdmwApp = std::make_shared<IDispatch>();
                held = worker.FPdmwApp;
                title = worker.fCurrentCommand;
                coordSysName = worker.FPartCoordSysName;
                productName = worker.FProductName;
                if (raise)
                    throw std::runtime_error("operation failed");
            });
        });
    }
    ~CommandFrameTest() override { FinalizeSettingsStore(); }

    TLaunchStatus launch(const std::string& name)
    {
        std::string parameters;
        return launcher.LaunchCommand(name, client->CurrentView(), parameters);
    }

    sim::ScopedRegistry registry;
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};
    TCommandLauncher launcher{client};

    bool raise = false;
    std::weak_ptr<IDispatch> held;
    std::string title, coordSysName, productName;
};

TEST_F(CommandFrameTest, TheWorkerIsTitledGivenTheSettingsAndFreedOnEveryPath)
{
    for (const bool raising : {false, true}) {
        SCOPED_TRACE(raising);
        raise = raising;
        EXPECT_EQ(launch("framecommand"), raising ? lsFailed : lsDone);
        EXPECT_EQ(launcher.LastFailure(), raising ? "operation failed" : "");
        EXPECT_EQ(title, "Frame Title");
        EXPECT_EQ(productName, "Altium Vantrel for SolidWorks");
        EXPECT_EQ(coordSysName, "EcadCoordSys");
        EXPECT_TRUE(held.expired());
    }
    // The frame shows nothing of its own for an escaping exception.
    EXPECT_TRUE(dialogs->Requests().empty());
    EXPECT_TRUE(client->Workspace()->Messages().Items().empty());
}

}  // namespace
