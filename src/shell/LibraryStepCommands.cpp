/*
 * Starts two engine operations through the shared command frame, which supplies the worker and its
 * settings; the lambdas only pick the engine method.
 */
#include "shell/LibraryStepCommands.h"

#include "board_data/BoardDataEngine.h"
#include "shell/Commands.h"
#include "shell/CommandFrame.h"

void Load3dModelFieldFromXrefFile(std::shared_ptr<IServerDocumentView>, std::string&)
{
    RunEngineCommand("Load 3D Model Field",
                     [](TCommonPcb3DFormAdV8& engine) { engine.Load3DModelFieldFromXrefFile(); });
}

void SetLibComponentStepFile(std::shared_ptr<IServerDocumentView>, std::string&)
{
    // Both status calls come before the frame, so the user sees the text while the worker is being
    // prepared.
    SetHostStatusBar(eStatusBar_Reset, {});
    ShowLaunchingStatus();
    // The body lines stay in the run's list: this command shows no report.
    RunEngineCommandWithoutReport("Set Step File",
                                  [](TCommonPcb3DFormAdV8& engine) { engine.LoadStepFileIntoLibComponent(""); });
}
