/*
 * Launches the two element checks on a simulated board and looks at the dialog each one opens.
 * Both use the same form, TGetDuplicateObjects, with a flag that chooses between duplicates and
 * zero length objects. Queued answers drive the form: the first inspects it and presses Help, the
 * second cancels. The caption, the flag, the visible controls and the help topic requested from
 * the operating system are then compared with the case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "pcb/GetDuplicateObjectsForm.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell/Main.h"
#include "shell_services/Settings.h"
#include "support/PcbBoardFixture.h"
#include "support/TempFolder.h"

namespace {

// A host whose executable lies in a folder of the test's, with the help file beside it.
class HostWithHelp : public sim::LinuxOs {
public:
    // The executable need not exist, as only its name is asked for; the help file beside it is
    // really written.
    explicit HostWithHelp(const std::filesystem::path& folder) : executable_((folder / "host.exe").string())
    {
        std::filesystem::create_directories(folder / "Help");
        test_support::WriteBytes(folder / "Help" / "SwVantrel.chm", "help");
    }
    std::string HostExecutableFileName() const override { return executable_; }

private:
    std::string executable_;
};

TEST(DuplicateObjectsCommand, EachCommandShowsItsDialogWithItsCaptionAndHelpTopic)
{
    struct Case {
        const char* command;
        const char* caption;
        const char* topic;
        bool zeroLength;
    };
    const Case cases[] = {
        {"CheckForDuplicateElements", "Duplicate Objects", "Duplicate_Objects", false},
        {"CheckForZeroLengthElements", "Zero Length Tracks and Arcs", "Zero_Length_Tracks_and_Arcs", true},
    };
    sim::ScopedRegistry registry;
    auto client = std::make_shared<sim::SimClient>();
    auto module = std::make_shared<TSwVantrel>(client);
    test_support::TempFolder folder;
    auto os = std::make_shared<HostWithHelp>(folder.Path());
    ScopedOsServices osScope(os);
    testsupport::PcbBoardFixture f;
    client->PcbServer()->SetCurrentBoard(f.board);
    InitializeSettingsStore();
    // The operating system, board and settings store serve both cases, while the responder is new
    // for each, so its request count starts from zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto dialogs = std::make_shared<sim::RecordingResponder>();
        sim::ScopedResponder scope(dialogs);
        // These three start at the opposite of what is expected, so the checks fail if the
        // inspecting callback never runs. For the duplicates case zeroLength starts true and must
        // become false, and kindsShown starts false and must become true.
        bool zeroLength = !c.zeroLength;
        bool kindsShown = c.zeroLength;
        bool settingsStore = false;
        dialogs->QueueFormAnswer<TGetDuplicateObjects>(
            [&](TGetDuplicateObjects& d) {
                zeroLength = d.ZeroLengthObjectsFlag();
                // Joined by "or", so the zero length case passes only when the group box and both
                // buttons are hidden, while the duplicates case needs just one of them showing.
                kindsShown = d.GroupBox1.Showing() || d.Button4.Showing() || d.Button5.Showing();
                settingsStore = d.Reg() == SettingsStore();
            },
            "HelpButton");
        // Help leaves the dialog in use, so a second answer is needed to close it; that is why two
        // requests are expected below.
        dialogs->QueueFormAnswer<TGetDuplicateObjects>({}, "CancelButton");
        std::string params;
        module->CommandLauncher().LaunchCommand(c.command, client->CurrentView(), params);
        ASSERT_EQ(dialogs->Requests().size(), 2u);
        EXPECT_EQ(dialogs->Requests()[0].Caption, c.caption);
        EXPECT_EQ(zeroLength, c.zeroLength);
        EXPECT_NE(kindsShown, c.zeroLength);
        EXPECT_TRUE(settingsStore);
        ASSERT_FALSE(os->HelpTopics().empty());
        // The list of topics grows over both cases, so the last entry is the one this command
        // asked for.
        EXPECT_EQ(os->HelpTopics().back().second, c.topic);
        // The host's folder keeps its slash and the fixed part its backslash: a folder /tmp/t
        // gives /tmp/t/Help\SwVantrel.chm.
        EXPECT_EQ(os->HelpTopics().back().first, folder.Path().string() + "/Help\\SwVantrel.chm");
        EXPECT_TRUE(client->Workspace()->Messages().Items().empty());  // cancelled: nothing searched
    }
    FinalizeSettingsStore();
}

}  // namespace
