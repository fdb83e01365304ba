#include "PrepareCommand.h"

#include "board_data/BoardDataEngine.h"
#include "shell/Commands.h"
#include "shell/services/Settings.h"

namespace {

// The SolidWorks release the worker targets, which names its registry values.
constexpr const char* kSolidWorksRelease = "2017";

}  // namespace

void RunPrepare()
{
    TCommonPcb3DFormAdV8 engine;
    // What the worker's creator sets before the settings are read, in its order.
    engine.FReg = SettingsStore();
    engine.fPartSearchPathKey = std::string("Sw") + kSolidWorksRelease + "PartsFolder";
    engine.FLibPartExt = ".sldprt";
    engine.FAssemblyExt = ".sldasm";
    engine.FStepFileExt = ".step";
    engine.FTarget3DProduct = "SolidWorks";
    engine.FTarget3DProductVersion = kSolidWorksRelease;
    engine.GetRegSettings();
    engine.FProductName = kProductName;
    engine.FAdServerName = kServerName;

    // The worker's start of a run, in its order; a run that cannot start shows what it has.
    if (engine.DoAssignCheck()) {
        engine.ReportServerDetails();
        engine.AssignOrCreateOutputFolder(".SOLIDWORKS_MODEL", std::string("Sw") + kSolidWorksRelease + "AssemblyFolder");
        if (engine.PrepareFor3dExport(true))
            engine.ReportPrefSettings();
    }
    engine.DisplayReportsInMessagesPanel(engine.FProductName);
}
