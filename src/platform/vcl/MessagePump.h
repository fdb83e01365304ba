#pragma once
// The window message queue of the user-interface thread. Long runs let it run between their steps so
// that a click on a Stop button is seen; everything else runs straight through.
#include <memory>

#include "rtl/ServiceSlot.h"

class IMessagePump {
public:
    virtual ~IMessagePump() = default;
    // Handles every message waiting for the thread, then returns.
    virtual void ProcessMessages() = 0;
};

// The installed pump; the program installs one at start, tests their own.
rtl::ServiceSlot<std::shared_ptr<IMessagePump>>& MessagePumpSlot();
using ScopedMessagePump = rtl::ScopedServiceOf<MessagePumpSlot>;
