/*
 * Starts three outline checks, each on a fresh worker from the shared command frame, which also
 * shows the findings.
 */
#include "shell/OutlineCheckCommands.h"

#include "board_data/BoardDataEngine.h"
#include "shell/CommandFrame.h"

void CheckOutline(std::shared_ptr<IServerDocumentView>, std::string&)
{
    // The layer is read from the engine inside the lambda, after the frame has assigned the
    // settings.
    RunEngineCommand("Check Outline",
                     [](TCommonPcb3DFormAdV8& engine) { engine.CheckLayerForErrors(engine.FOutlineLayer, false); });
}

void CheckCompOutline(std::shared_ptr<IServerDocumentView>, std::string&)
{
    RunEngineCommand("Check Component Outlines", [](TCommonPcb3DFormAdV8& engine) { engine.CheckCompOutlines(); });
}

void CheckCompOutlineFromPcbLib(std::shared_ptr<IServerDocumentView>, std::string&)
{
    RunEngineCommand("Check Outline from PCBLib",
                     [](TCommonPcb3DFormAdV8& engine) { engine.CheckComponentOutlineFromPcbLib(); });
}
