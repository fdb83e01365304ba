#include "platform/host/Client.h"

#include <utility>

namespace {

std::shared_ptr<IClient>& currentClient()
{
    static std::shared_ptr<IClient> client;
    return client;
}

}  // namespace

std::shared_ptr<IClient> HostClient() { return currentClient(); }

std::shared_ptr<IClient> SetHostClient(std::shared_ptr<IClient> client)
{
    return std::exchange(currentClient(), std::move(client));
}

std::shared_ptr<IPCB_ServerInterface> GetPcbServerInterface()
{
    const auto client = HostClient();
    return client ? client->GetPcbServerInterface() : nullptr;
}
