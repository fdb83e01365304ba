#pragma once
// A simulated host whose workspace hands out the focused project, a board in focus, the settings in a
// registry of the test's own and a temporary folder for part files: what part naming reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/RunSettingsBuilder.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/host/sim/SimProject.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"

namespace testsupport {

class PartNamingTest : public ::testing::Test {
protected:
    PartNamingTest()
    {
        host.client->PcbServer()->SetCurrentBoard(pcb.board);
        store.SetKey(kApplicationRegistryKey);
        store.SetStringInRegistry("Sw2017PartsFolder", dir("Parts"));
    }

    // An engine set up as the worker's creator does, its settings read from the store.
    std::unique_ptr<TCommonPcb3DFormAdV8> NewEngine()
    {
        auto engine = std::make_unique<TCommonPcb3DFormAdV8>();
        ReadEngineSettings(*engine, &store);
        engine->fAutoPartsFolder = dir("Board.AUTO_PARTS") + "/";
        return engine;
    }

    // A folder below the temporary folder, made when missing; without a trailing delimiter.
    std::string dir(const std::string& name) const
    {
        const auto path = host.folder.Path() / name;
        std::filesystem::create_directories(path);
        return path.string();
    }
    // A file below the temporary folder with the text; its full name.
    std::string file(const std::string& name, const std::string& text = "part") const
    {
        const auto path = host.folder.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // A component of the board with the schematic fields of its placement.
    std::shared_ptr<sim::SimComponent> AddComponent(const std::string& des, const std::string& footprint,
                                                    const std::string& comment = "", const std::string& libRef = "",
                                                    const std::string& uniqueId = "", const std::string& model = "")
    {
        auto comp = pcb.AddComponent(des, footprint, 2000000 + 100000 * count_, 2000000);
        ++count_;
        comp->Comment()->SetState_Text(comment);
        sim::SimComponentData data = comp->Data();
        data.SourceLibReference = libRef;
        data.SourceUniqueId = uniqueId;
        data.DefaultPCB3DModel = model;
        comp->SetData(data);
        return comp;
    }

    // An entry of the engine's list for the component, named as the engine names it.
    static TPartPlacementObjectPtr AddEntry(TCommonPcb3DFormAdV8& engine, const std::shared_ptr<IPCB_Component>& comp)
    {
        auto entry = std::make_shared<TPartPlacementObject>(comp->Name()->GetState_Text(), comp->GetState_Pattern(),
                                                            comp->Comment()->GetState_Text(), 0, 0, 0, true);
        entry->fFootprint = comp->GetState_Pattern();
        entry->fComp = comp;
        engine.ConstructPartNameDataExt(comp, entry->FPartFolder, entry->FPartName, entry->FPartExt,
                                        entry->FPartConfig);
        engine.FPartPlacementList->Add(entry);
        return entry;
    }

    // A focused project with one schematic document.
    std::shared_ptr<sim::SimProjectDocument> FocusProject()
    {
        auto project = std::make_shared<sim::SimProject>("P.PrjPcb", host.PathOf("P.PrjPcb"));
        host.client->Workspace()->SetFocusedProject(project);
        project_ = project;
        return project->AddSourceDocument(host.PathOf("P.SchDoc"), "SCH");
    }

    DocumentHost host;
    std::shared_ptr<sim::PostedMessages> messages = std::make_shared<sim::PostedMessages>();
    ScopedMessagePump pumpScope{messages};
    PcbBoardFixture pcb{"C:\\Boards\\Main.PcbDoc"};
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;

private:
    int count_ = 0;
    std::shared_ptr<sim::SimProject> project_;
};

}  // namespace testsupport
