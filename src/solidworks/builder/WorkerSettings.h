#pragma once
// The worker's settings as every SolidWorks command (and every test of the worker) gives them.
class TGetInfoFromRegistry;
class TToSw;

// The release at the default, then BuildRunSettings with the engine's and the worker's settings read
// from the store (GetRegSettings, SwGetRegSettings). An exception passes; what was assigned stays.
void ReadWorkerSettings(TToSw& aWorker, TGetInfoFromRegistry* aStore);
