// The header lines of a run's status report: the command, the host's version and the extension's
// version and build date.
#include <exception>

#include "board_data/BoardDataEngine.h"
#include "shell_services/HostServers.h"

void TCommonPcb3DFormAdV8::ReportServerDetails()
{
    try {
        if (!fCurrentCommand.empty())
            FStatusReportList->Add("Command : " + fCurrentCommand);
        FStatusReportList->Add("Altium Designer : " + GetHostVersionText());
        FStatusReportList->Add("Plug-in Details: " + FAdServerName + " | " + GetExtensionVersionText() + " | " +
                               GetExtensionBuildDateText());
    } catch (const std::exception& e) {
        FErrorReportList->Add("Exception reporting server details : " + std::string(e.what()));
    }
}

std::string TCommonPcb3DFormAdV8::GetHostVersionText() const { return GetHostProductVersion(); }

std::string TCommonPcb3DFormAdV8::GetExtensionVersionText() const { return GetServerVersionText(FAdServerName); }

std::string TCommonPcb3DFormAdV8::GetExtensionBuildDateText() const
{
    return "Build Date : " + GetServerDateText(FAdServerName);
}
