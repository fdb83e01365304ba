#pragma once
// The one way a run's settings are made, for the command layer and the tests alike: the names the
// creator gives (the document extensions, the target product and release, the name of the value that
// holds the part folders), the settings the readers take from the store, then the product and server
// names. The worker's settings are made beside the worker (solidworks/builder/WorkerSettings.h).
#include <functional>
#include <string>

#include "board_data/CreatorNames.h"
#include "board_data/RunSettings.h"

class TCommonPcb3DFormAdV8;

// The engine's settings made in three steps: the store, the part-folder value of the release
// ("Sw<release>PartsFolder"), the part, assembly and STEP extensions and the target product and its
// release; then aReadSettings (the settings readers, which read through the store); then the product
// and server names. An exception of a step passes, what was assigned before it stays.
void BuildRunSettings(TCommonPcb3DFormAdV8& aEngine, TGetInfoFromRegistry* aStore, const std::string& aRelease,
                      const std::function<void()>& aReadSettings);

// The engine's settings as a command gives them: BuildRunSettings for the default release with the
// PCB-side settings read (GetRegSettings).
void ReadEngineSettings(TCommonPcb3DFormAdV8& aEngine, TGetInfoFromRegistry* aStore);
