#include "shell/EngineCommandFrame.h"

#include <exception>
#include <memory>

#include "board_data/BoardDataEngine.h"
#include "platform/vcl/Dialogs.h"
#include "shell/Commands.h"
#include "shell/services/Settings.h"

void AssignCommonSettings(TCommonPcb3DFormAdV8* engine)
{
    if (!engine) {
        ShowMessage("Sw object is nil");
        return;
    }
    engine->FReg = SettingsStore();
    try {
        engine->fPartSearchPathKey = std::string("Sw") + kSolidWorksRelease + "PartsFolder";
        engine->FLibPartExt = ".sldprt";
        engine->FAssemblyExt = ".sldasm";
        engine->FStepFileExt = ".step";
        engine->FTarget3DProduct = "SolidWorks";
        engine->FTarget3DProductVersion = kSolidWorksRelease;
        engine->GetRegSettings();
        engine->FProductName = kProductName;
        engine->FAdServerName = kServerName;
    } catch (const std::exception& e) {
        ShowMessage(std::string("Exception in AssignCommonSettings : ") + e.what());
    }
}

void RunEngineCommand(const std::string& aTitle, const std::function<void(TCommonPcb3DFormAdV8&)>& operation)
{
    const auto engine = std::make_unique<TCommonPcb3DFormAdV8>();
    engine->fCurrentCommand = aTitle;
    AssignCommonSettings(engine.get());
    operation(*engine);
    engine->DisplayReportsInMessagesPanel(kProductName);
}
