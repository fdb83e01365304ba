#pragma once
// A board file in a fresh folder in focus, an in-memory settings store, and a workspace whose focused
// project the test chooses, for tests of run preparation and document naming.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/RunSettingsBuilder.h"
#include "BoardDataTestSupport.h"
#include "platform/host/sim/SimWorkspace.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/MessagePanelClass.h"
#include "shell_services/Settings.h"
#include "support/TempFolder.h"

namespace testsupport {

class RunPreparationTest : public BoardDataTest {
protected:
    static constexpr THandle kWorkspaceModule = 0x7420;

    RunPreparationTest()
    {
        store.SetKey(kApplicationRegistryKey);
        client->PcbServer()->SetCurrentBoard(board.board);
        os->RegisterModule(kWorkspaceManagerLibrary, kWorkspaceModule);
        sim::ExportWorkspace(kWorkspaceModule, client->Workspace());
        ResetWorkspaceManagerLookup();
    }
    ~RunPreparationTest() override
    {
        SetHostModuleExport(kWorkspaceModule, kGetWorkspaceExport, nullptr);
        ResetWorkspaceManagerLookup();
    }

    // An engine set up as the worker's creator does, its settings read.
    std::unique_ptr<TCommonPcb3DFormAdV8> engine()
    {
        auto e = std::make_unique<TCommonPcb3DFormAdV8>();
        ReadEngineSettings(*e, &store);
        return e;
    }
    // The worker's start: its output folder, then the preparation.
    std::unique_ptr<TCommonPcb3DFormAdV8> prepared(bool expected = true)
    {
        auto e = engine();
        e->AssignOrCreateOutputFolder(".SOLIDWORKS_MODEL", "Sw2017AssemblyFolder");
        EXPECT_EQ(e->PrepareFor3dExport(true), expected);
        return e;
    }
    // A path in the board's folder, as the engine writes it.
    std::string inFolder(const std::string& relative) const { return (folder.Path() / relative).string(); }
    // A project in focus, with the generated documents it lists.
    std::shared_ptr<sim::SimProject> focusProject()
    {
        auto project = std::make_shared<sim::SimProject>("Main.PrjPcb", inFolder("Main.PrjPcb"));
        client->Workspace()->SetFocusedProject(project);
        return project;
    }

    test_support::TempFolder folder{"vantrel-prepare"};
    PcbBoardFixture board{(folder.Path() / "Main.PcbDoc").string()};
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
    std::shared_ptr<sim::LinuxOs> os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
};

}  // namespace testsupport
