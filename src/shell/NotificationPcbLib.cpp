/*
 * Sends a new library-panel notification through the host client, if present.
 */
#include "shell/NotificationPcbLib.h"

#include <memory>

#include "platform/host/Client.h"

void BroadcastPcbLibPanelChange()
{
    if (const auto client = HostClient())
        client->BroadcastNotification(std::make_shared<TPcbLibPanelChange>());
}
