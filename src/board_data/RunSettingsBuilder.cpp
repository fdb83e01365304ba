/*
 * Fills an engine's settings in two assignments around a reader callback: the store and the
 * release's names go in first, so the reader finds them in place, and the product and server names
 * follow.
 */
#include "board_data/RunSettingsBuilder.h"

#include "board_data/BoardDataEngine.h"

void BuildRunSettings(TCommonPcb3DFormAdV8& aEngine, TGetInfoFromRegistry* aStore, const std::string& aRelease,
                      const std::function<void()>& aReadSettings)
{
    TRunSettings settings = aEngine.Settings();
    settings.FReg = aStore;
    settings.fPartSearchPathKey = "Sw" + aRelease + "PartsFolder";
    settings.FLibPartExt = kSwPartExt;
    settings.FAssemblyExt = kSwAssemblyExt;
    settings.FStepFileExt = kStepFileExt;
    settings.FTarget3DProduct = kTargetProduct;
    settings.FTarget3DProductVersion = aRelease;
    aEngine.AssignSettings(settings);

    aReadSettings();

    // Taken afresh because the reader changes the engine's own settings; assigning the copy from
    // before the read would put the old values back.
    settings = aEngine.Settings();
    settings.FProductName = kProductName;
    settings.FAdServerName = kServerName;
    aEngine.AssignSettings(settings);
}

void ReadEngineSettings(TCommonPcb3DFormAdV8& aEngine, TGetInfoFromRegistry* aStore)
{
    BuildRunSettings(aEngine, aStore, kSwDefaultRelease, [&aEngine] { aEngine.GetRegSettings(); });
}
