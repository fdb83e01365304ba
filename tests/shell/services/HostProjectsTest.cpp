/*
 * Checks when the focused project counts as the free documents project, using a simulated
 * workspace exported from a registered module. The cases run from no workspace, through
 * differently named projects, to no focused project.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/host/sim/SimWorkspace.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "shell/services/HostProjects.h"
#include "shell/services/MessagePanelClass.h"

namespace {

TEST(HostProjects, OnlyTheFreeDocumentsProjectInFocusCounts)
{
    constexpr THandle kModule = 0x7400;
    auto os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
    ResetWorkspaceManagerLookup();
    EXPECT_FALSE(IsFreeDocumentsProject());  // no workspace

    auto workspace = std::make_shared<sim::SimWorkspace>();
    os->RegisterModule(kWorkspaceManagerLibrary, kModule);
    sim::ExportWorkspace(kModule, workspace);
    // The first query ran before the module was registered, so the lookup starts afresh here.
    ResetWorkspaceManagerLookup();
    EXPECT_TRUE(IsFreeDocumentsProject());
    struct Case {
        const char* fileName;
        bool free;
    };
    // The words may stand anywhere in the name and in any case, but the space between them is
    // required.
    for (const Case c : {Case{"free documents", true}, Case{"My Free Documents.PrjPcb", true}, Case{"Main.PrjPcb", false},
                         Case{"FreeDocuments.PrjPcb", false}}) {
        workspace->SetFocusedProject(std::make_shared<sim::SimProject>(c.fileName, std::string("C:\\P\\") + c.fileName));
        EXPECT_EQ(IsFreeDocumentsProject(), c.free) << c.fileName;
    }
    workspace->SetFocusedProject(nullptr);
    EXPECT_FALSE(IsFreeDocumentsProject());

    // Withdraws the export so that later tests do not find this workspace.
    SetHostModuleExport(kModule, kGetWorkspaceExport, nullptr);
    ResetWorkspaceManagerLookup();
}

}  // namespace
