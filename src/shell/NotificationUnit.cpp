/*
 * Sends a new main-panel notification through the host client, if present.
 */
#include "shell/NotificationUnit.h"

#include <memory>

#include "platform/host/Client.h"

void BroadcastPanelRefresh()
{
    if (const auto client = HostClient())
        client->BroadcastNotification(std::make_shared<TGraphicViewerNotification>());
}
