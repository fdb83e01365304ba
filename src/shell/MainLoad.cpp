#include "platform/os/OsServices.h"
#include "platform/vcl/Application.h"
#include "rtl/Paths.h"
#include "shell/Main.h"
#include "shell_services/MessagePanelClass.h"
#include "shell_services/Settings.h"

void InitializeExtensionAtLoad()
{
    InitializeSettingsStore();
    // The help file ships with the host, so its folder is the host executable's, not this library's.
    const std::string hostExecutable = OsServices().HostExecutableFileName();
    Application().SetHelpFile(rtl::ExtractFilePath(hostExecutable) + kHelpFileName);
}

void FinalizeExtensionAtUnload()
{
    FinalizeSettingsStore();
    ResetWorkspaceManagerLookup();
}
