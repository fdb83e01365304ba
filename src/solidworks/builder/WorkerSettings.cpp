/*
 * Assigns the default release before passing it to BuildRunSettings, whose callback reads the
 * engine's settings ahead of the worker's.
 */
#include "solidworks/builder/WorkerSettings.h"

#include "board_data/RunSettingsBuilder.h"
#include "solidworks/builder/ToSw.h"

void ReadWorkerSettings(TToSw& aWorker, TGetInfoFromRegistry* aStore)
{
    aWorker.FSwRelease = kSwDefaultRelease;
    BuildRunSettings(aWorker, aStore, aWorker.FSwRelease, [&aWorker] {
        aWorker.GetRegSettings();
        aWorker.SwGetRegSettings();
    });
}
