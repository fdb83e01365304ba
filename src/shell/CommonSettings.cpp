#include "shell/CommonSettings.h"

#include <exception>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "shell/Commands.h"
#include "shell_services/Settings.h"
#include "solidworks/builder/ToSw.h"

void AssignCommonSettings(TToSw* worker)
{
    if (!worker) {
        ShowMessage("Sw object is nil");
        return;
    }
    worker->FReg = SettingsStore();
    try {
        worker->FSwRelease = kSwDefaultRelease;
        worker->fPartSearchPathKey = "Sw" + worker->FSwRelease + "PartsFolder";
        worker->FLibPartExt = ".sldprt";
        worker->FAssemblyExt = ".sldasm";
        worker->FStepFileExt = ".step";
        worker->FTarget3DProduct = "SolidWorks";
        worker->FTarget3DProductVersion = kSwDefaultRelease;
        worker->GetRegSettings();
        worker->SwGetRegSettings();
        worker->FProductName = kProductName;
        worker->FAdServerName = kServerName;
    } catch (const std::exception& e) {
        ShowMessage(std::string("Exception in AssignCommonSettings : ") + e.what());
    }
}
