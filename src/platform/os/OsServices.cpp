#include "platform/os/OsServices.h"

namespace {

std::shared_ptr<IOsServices>& installed()
{
    static std::shared_ptr<IOsServices> services;
    return services;
}

}  // namespace

IOsServices& OsServices()
{
    auto& services = installed();
    if (!services)
        services = CreatePlatformOsServices();
    return *services;
}

std::shared_ptr<IOsServices> SetOsServices(std::shared_ptr<IOsServices> services)
{
    auto previous = std::move(installed());
    installed() = std::move(services);
    return previous;
}
