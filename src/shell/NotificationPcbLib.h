#pragma once
// The extension's own notification that asks the PCB-library panel to rebuild its tree. Its type must
// not contain the main panel's marker, nor the other way round.
#include "platform/host/Notification.h"

inline constexpr const char* kPcbLibPanelChangeNotificationType = "Altium.DXPSwVantrelPcbLibPanelChange";

class TPcbLibPanelChange : public TBaseNotification {
public:
    TPcbLibPanelChange() : TBaseNotification(kPcbLibPanelChangeNotificationType, 0) {}
};

// Broadcasts one TPcbLibPanelChange through the host client; nothing without a client.
void BroadcastPcbLibPanelChange();
