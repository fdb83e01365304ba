#include "PrepareCommand.h"

#include <string>

#include "board_data/BoardDataEngine.h"
#include "shell/EngineCommandFrame.h"

void RunPrepare()
{
    // The worker's start of a run, in its order; a run that cannot start shows what it has.
    RunEngineCommand("", [](TCommonPcb3DFormAdV8& engine) {
        if (!engine.DoAssignCheck())
            return;
        engine.ReportServerDetails();
        engine.AssignOrCreateOutputFolder(".SOLIDWORKS_MODEL", std::string("Sw") + kSolidWorksRelease + "AssemblyFolder");
        if (engine.PrepareFor3dExport(true))
            engine.ReportPrefSettings();
    });
}
