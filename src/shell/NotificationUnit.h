#pragma once
// The extension's own notification that asks the main panel to rebuild its trees.
#include "platform/host/Notification.h"

inline constexpr const char* kPanelRefreshNotificationType = "Altium.DXPSwVantrelNotification";

class TGraphicViewerNotification : public TBaseNotification {
public:
    TGraphicViewerNotification() : TBaseNotification(kPanelRefreshNotificationType, 0) {}
};

// Broadcasts one TGraphicViewerNotification through the host client; nothing without a client.
void BroadcastPanelRefresh();
