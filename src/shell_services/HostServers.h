#pragma once
// The host's installed servers and its own version, as the run reports name them.
#include <memory>
#include <string>

#include "platform/host/ServerRecords.h"
#include "rtl/StringList.h"

// The first installed server (in the host's order) whose name, upper-cased, contains the upper-cased
// name; empty when none does or there is no host. A record that cannot be read is shown in a message
// box (its message alone) and the walk goes on.
std::shared_ptr<IServerRecord> FindServerRecord(const std::string& name);
// The host product's version ("DesignSpace", "HRIDVersion"); empty without a host or its information.
std::string GetHostProductVersion();
// The server's version; empty when it is not installed. A failure is shown as "Exception getting
// Server version : " and its message, and gives empty.
std::string GetServerVersionText(const std::string& name);
// The server's date, read as "dd-mm-yyyy", in the user's short date format; its text unchanged when
// it is no such date; empty when the server is not installed. A failure to find it is shown as
// "Exception getting Server date : " and its message.
std::string GetServerDateText(const std::string& name);
// Appends the description of the installed server: the heading ("PlugIn Details :" for a library in a
// system folder, else "Extension Details :"), its name, this library's file and folder, the server's
// version, date and copyright, the extra text when given, then the host's version. Nothing when the
// server is not installed. A failure in either part is shown in a message box and ends that part.
void AddPluginDetails(const std::string& serverName, const std::string& extraText, rtl::TStringList& lines);
