/*
 * Launches the height review command first without a board, then twice with one, and captures what
 * the editor was given. The form's fields are joined into a single string while it is open,
 * because they can be read only inside the queued callback. The decimal separator is global state
 * that the command changes for the dialog and must put back, so it is checked both during and
 * after each launch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "footprint_editors/HeightEditor.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"
#include "shell/Main.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "support/PcbBoardFixture.h"

TEST(HeightEditorCommand, WithABoardTheEditorIsShownWithTheCommandsFieldsAndWithoutOneNothingIs)
{
    const rtl::ScopedFormatSettings keep;
    // A comma differs from the point the dialog works with, so both the change and the return to
    // the old value can be seen.
    rtl::FormatSettings().DecimalSeparator = ',';
    sim::ScopedRegistry registry;
    auto client = std::make_shared<sim::SimClient>();
    auto module = std::make_shared<TSwVantrel>(client);
    auto dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(dialogs);
    InitializeSettingsStore();
    testsupport::PcbBoardFixture f("C:\\Boards\\Main.PcbDoc");
    // The height is in the board's internal units, 10000 to a mil, so 690000 appears in the
    // editor's list as 69.
    f.AddComponent("U1", "SOIC8", 2000000, 2000000)->SetState_Height(690000);
    std::string params;

    // No board in focus: nothing is shown, and the separator the dialog changed is back.
    module->CommandLauncher().LaunchCommand("ReviewHeightsInPCB", client->CurrentView(), params);
    EXPECT_TRUE(dialogs->Requests().empty());
    EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, ',');

    // The order matters: the first pass finds no stored SearchSubDirectories and shows that
    // searching subfolders is the default, and the second stores false, which stays in the
    // registry from then on.
    for (bool recurse : {true, false}) {
        SCOPED_TRACE(recurse);
        if (!recurse)
            SettingsStore()->SetBooleanInRegistry("SearchSubDirectories", false);
        client->PcbServer()->SetCurrentBoard(f.board);
        // Drops the previous pass's request so that exactly one dialog can be expected.
        dialogs->ClearRequests();
        std::string fields;
        dialogs->QueueFormAnswer<THeightEditor>(
            [&](THeightEditor& d) {
                // The last item is the separator in force while the dialog is open, which gives
                // the closing point in the expected string.
                fields = d.DesignDirectory() + " " + d.LibPartExt() + " " + d.AssemblyExt() + " " + d.HelpFileName() +
                         " " + d.HelpTopic() + " " + (d.RecurseDirs() ? "recurse" : "flat") +
                         (d.Reg() == SettingsStore() ? " store" : " no store") + " " + rtl::FormatSettings().DecimalSeparator;
            },
            "CancelBtn");
        module->CommandLauncher().LaunchCommand("ReviewHeightsInPCB", client->CurrentView(), params);
        ASSERT_EQ(dialogs->Requests().size(), 1u);
        EXPECT_EQ(dialogs->Requests()[0].Caption, "Height Editor");
        EXPECT_NE(dialogs->Requests()[0].Text.find(" U1 | SOIC8 | 69\n"), std::string::npos);
        // The design directory is the board's path cut after its last backslash:
        // C:\Boards\Main.PcbDoc gives C:\Boards\.
        EXPECT_EQ(fields, std::string("C:\\Boards\\ .sldprt .sldasm Help\\SwVantrel.chm Review_Component_Heights ") +
                              (recurse ? "recurse" : "flat") + " store .");
        EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, ',');
    }
    FinalizeSettingsStore();
}
