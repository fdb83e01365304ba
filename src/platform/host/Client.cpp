/*
 * Keeps the module's one host client slot and fetches the PCB server through it, empty without a
 * client.
 */
#include "platform/host/Client.h"

rtl::ServiceSlot<std::shared_ptr<IClient>>& HostClientSlot()
{
    static rtl::ServiceSlot<std::shared_ptr<IClient>> slot("host client");
    return slot;
}

std::shared_ptr<IPCB_ServerInterface> GetPcbServerInterface()
{
    const auto client = HostClient();
    return client ? client->GetPcbServerInterface() : nullptr;
}
