/*
 * Implements the two model-building commands as operations run on a worker. The entries taking a
 * document view ignore their arguments and pass the matching Run function to a fresh worker, so a
 * caller with its own worker shares the same steps.
 */
#include "shell/AssemblyCommands.h"

#include "shell/CommandFrame.h"
#include "solidworks/builder/ToSw.h"

void RunCreateAssembly(TToSw& aWorker)
{
    RunOnWorker(aWorker, "Create Assembly", [](TToSw& worker) {
        worker.FAction = sbEXPORTTOSW;
        worker.CreateSwAssembly();
    });
}

void RunCreateBoardOutlinePart(TToSw& aWorker)
{
    RunOnWorker(aWorker, "Create Board Outline Part", [](TToSw& worker) {
        // The board-part-only run sets its own mode; the Start button's choice stays at the full run.
        worker.FAction = sbEXPORTTOSW;
        worker.CreateOutlinePartOnly();
        // Skipped when the run above throws.
        SetHostStatusBar(eStatusBar_Text3, {});
    });
}

void CreateSolidWorksAssembly(std::shared_ptr<IServerDocumentView>, std::string&)
{
    WithFreshWorker(RunCreateAssembly);
}

void CreateBoardOutlinePart(std::shared_ptr<IServerDocumentView>, std::string&)
{
    WithFreshWorker(RunCreateBoardOutlinePart);
}
