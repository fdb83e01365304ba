#pragma once
// The command table the server module registers: the 72 command names, each with the procedure the host
// runs for it. A command whose body is not part of this build reports so in the Messages panel.
#include <string>
#include <vector>

#include "board_data/CreatorNames.h"
#include "platform/host/ServerModule.h"

inline constexpr const char* kLaunchingStatusText = "Launching/Connecting to SolidWorks";

// The command names in the order they are registered.
const std::vector<std::string>& CommandNames();

// Registers every command with its procedure. Names registered already keep their first procedure.
void RegisterCommands(TCommandLauncher& launcher);

// False for a name without a body in this build, and for a name that is no command at all.
bool IsCommandAvailable(const std::string& name);

// The body of a command not built yet: one Messages-panel entry saying so (a message box when the host
// has no Messages panel).
void ReportCommandNotAvailable(const std::string& name);

// The host's status bar for a command that reaches out: the product name and the launching text, the
// third text empty. A failure is shown in a message box.
void ShowLaunchingStatus();
