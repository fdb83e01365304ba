/*
 * Gives a worker its settings from the store. The null check must come first because the worker is
 * dereferenced below, and a standard exception while reading stops here, not in the caller.
 */
#include "shell/CommonSettings.h"

#include <exception>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "shell_services/Settings.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/WorkerSettings.h"

void AssignCommonSettings(TToSw* worker)
{
    if (!worker) {
        ShowMessage("Sw object is nil");
        return;
    }
    TGetInfoFromRegistry* const store = SettingsStore();
    try {
        ReadWorkerSettings(*worker, store);
    } catch (const std::exception& e) {
        ShowMessage(std::string("Exception in AssignCommonSettings : ") + e.what());
    }
}
