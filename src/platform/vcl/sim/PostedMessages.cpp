#include "platform/vcl/sim/PostedMessages.h"

#include <utility>

#include "platform/vcl/Controls.h"

namespace sim {

void PostedMessages::ProcessMessages()
{
    ++processCount_;
    while (!waiting_.empty()) {
        // Taken off first, so an event that raises is not run again by the next call.
        const std::function<void()> event = std::move(waiting_.front());
        waiting_.pop_front();
        event();
    }
}

void PostedMessages::PostMessage(TControl& target, const TMessage& message)
{
    Post([alive = target.Lifetime(), control = &target, msg = TMessage(message)]() mutable {
        if (!alive.expired())
            control->ProcessMessage(msg);
    });
}

}  // namespace sim
