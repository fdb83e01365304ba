#include "platform/os/sim/LinuxOs.h"
#include "platform/os/sim/UserProtection.h"

namespace sim {

std::string LinuxOs::ProtectForCurrentUser(const std::string& text)
{
    return ProtectWithKey(ReadOrCreateUserKey(UserKeyFile()), text);
}

std::optional<std::string> LinuxOs::UnprotectForCurrentUser(const std::string& value)
{
    // No key yet means nothing was protected for this user: none is made just to refuse the value.
    const auto key = ReadUserKey(UserKeyFile());
    return key ? UnprotectWithKey(*key, value) : std::nullopt;
}

}  // namespace sim
