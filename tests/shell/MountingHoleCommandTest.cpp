/*
 * Runs the command that renames selected pads as mounting holes, and checks how the stored prefix
 * chooses the new name. The prefix is read from the settings store at each launch, and a missing
 * or unusable one falls back to MH. The result is read straight from the pad, as the command shows
 * no dialog.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell/Main.h"
#include "shell_services/Settings.h"
#include "support/PcbBoardFixture.h"

namespace {

class MountingHoleCommandTest : public ::testing::Test {
protected:
    sim::ScopedRegistry registry;
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    std::shared_ptr<TSwVantrel> module = std::make_shared<TSwVantrel>(client);
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};

    // The simulated registry is already in place here, because members are initialised before the
    // constructor body runs.
    MountingHoleCommandTest() { InitializeSettingsStore(); }
    ~MountingHoleCommandTest() override { FinalizeSettingsStore(); }

    void run()
    {
        std::string params;
        module->CommandLauncher().LaunchCommand("SetSelectedPadsAsMountingHoles", client->CurrentView(), params);
    }
};

TEST_F(MountingHoleCommandTest, SelectedPadsTakeTheStoredPrefixOrMH)
{
    struct Case {
        std::optional<std::string> stored;
        const char* name;
    };
    // The case with nothing stored must come first, since a value once written stays in the
    // registry for the later cases. An empty prefix and the text "Error" count as no prefix; HOLE
    // is used as it stands, giving HOLE1.
    const Case cases[] = {{std::nullopt, "MH1"}, {"", "MH1"}, {"Error", "MH1"}, {"HOLE", "HOLE1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case makes the numbering start again, so the expected number stays
        // 1.
        testsupport::PcbBoardFixture f;
        client->PcbServer()->SetCurrentBoard(f.board);
        // The pad starts with the name "7", so MH1 can only come from the command.
        const auto pad = f.AddPad(0, 0, 600000, 600000, eRounded, 300000, 0, eV6_MultiLayer, "7");
        pad->SetState_Selected(true);
        if (c.stored)
            SettingsStore()->SetStringInRegistry("MountingHolePrefix", *c.stored);
        run();
        EXPECT_EQ(pad->GetState_Name(), c.name);
    }
    EXPECT_TRUE(dialogs->Requests().empty());

    client->PcbServer()->SetCurrentBoard(nullptr);  // no board in focus: nothing, not even a message
    run();
    EXPECT_TRUE(dialogs->Requests().empty());
}

}  // namespace
