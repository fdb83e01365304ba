#pragma once
// The host's status bar as the worker writes it: nothing without a host.
#include <string>

#include "platform/host/Client.h"

namespace builder_detail {

inline void setHostStatusBar(TStatusBarState state, const std::string& text)
{
    const auto client = HostClient();
    if (const auto gui = client ? client->GUIManager() : nullptr)
        gui->StatusBar_SetState(state, text);
}

}  // namespace builder_detail
