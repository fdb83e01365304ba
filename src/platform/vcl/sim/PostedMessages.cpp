#include "platform/vcl/sim/PostedMessages.h"

#include <utility>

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

}  // namespace sim
