#pragma once
// Settings that remember a log-in to the simulated vault (see VaultTestSupport.h for its users).
#include <string>

#include "platform/os/OsServices.h"
#include "shell_services/GetRegInfoExt.h"
#include "vault/VaultSession.h"

namespace test_support {

// The server, the user, whether the password is remembered, and the password protected for the user
// (none stored when empty). The protection needs the user's key: tests point it into their own folder.
inline void RememberVaultLogin(TGetInfoFromRegistry& settings, const std::string& server, const std::string& user,
                               bool remember, const std::string& password)
{
    settings.SetStringInRegistry(kPdmWorksServer, server);
    settings.SetStringInRegistry(kPdmWorksUsername, user);
    settings.SetBooleanInRegistry(kRememberPassword, remember);
    settings.SetStringInRegistry(kPdmWorksPassword, password.empty() ? "" : OsServices().ProtectForCurrentUser(password));
}

}  // namespace test_support
