/*
 * Holds the one slot for the message pump, built on first use, and posts messages through it.
 */
#include "platform/vcl/MessagePump.h"

rtl::ServiceSlot<std::shared_ptr<IMessagePump>>& MessagePumpSlot()
{
    static rtl::ServiceSlot<std::shared_ptr<IMessagePump>> slot("message pump");
    return slot;
}

void PostMessageTo(TControl& target, const TMessage& message) { MessagePumpSlot().Required()->PostMessage(target, message); }
