#pragma once
// The window message queue of the user-interface thread. Long runs let it run between their steps so
// that a click on a Stop button is seen; everything else runs straight through.
#include <memory>

#include "platform/vcl/Keys.h"
#include "rtl/ServiceSlot.h"

class TControl;

class IMessagePump {
public:
    virtual ~IMessagePump() = default;
    // Handles every message waiting for the thread, then returns.
    virtual void ProcessMessages() = 0;
    // Queues the message for the control's window procedure; it runs at the next ProcessMessages,
    // unless the control is gone by then.
    virtual void PostMessage(TControl& target, const TMessage& message) = 0;
};

// Posts through the installed pump.
void PostMessageTo(TControl& target, const TMessage& message);

// The installed pump; the program installs one at start, tests their own.
rtl::ServiceSlot<std::shared_ptr<IMessagePump>>& MessagePumpSlot();
using ScopedMessagePump = rtl::ScopedServiceOf<MessagePumpSlot>;
