#include "shell/LibraryStepCommands.h"

#include <exception>

#include "board_data/BoardDataEngine.h"
#include "platform/host/Client.h"
#include "platform/vcl/Dialogs.h"
#include "shell/Commands.h"
#include "shell/EngineCommandFrame.h"

void Load3dModelFieldFromXrefFile(std::shared_ptr<IServerDocumentView>, std::string&)
{
    RunEngineCommand("Load 3D Model Field",
                     [](TCommonPcb3DFormAdV8& engine) { engine.Load3DModelFieldFromXrefFile(); });
}

void SetLibComponentStepFile(std::shared_ptr<IServerDocumentView>, std::string&)
{
    try {
        const auto client = HostClient();
        if (const auto gui = client ? client->GUIManager() : nullptr)
            gui->StatusBar_SetState(eStatusBar_Reset, {});
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    ShowLaunchingStatus();
    // The body lines stay in the run's list: this command shows no report.
    RunEngineCommandWithoutReport("Set Step File",
                                  [](TCommonPcb3DFormAdV8& engine) { engine.LoadStepFileIntoLibComponent(""); });
}
