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

    engine.PopulateMultiLayerObjectList();
    engine.ReportPrefSettings();
    engine.GetPcbOutlineColours();
    if (engine.fUseAltiumViewConfigs)
        engine.GetColoursFromViewConfiguration();
    engine.DisplayReportsInMessagesPanel(engine.FProductName);
}
