#pragma once
// The simulated message queue: a test (or the command line) posts events, such as a click on a Stop
// button, and the next ProcessMessages runs them in the order posted. Events posted while the queue
// runs are handled in the same call, as the thread's queue would handle them. A message posted to a
// control is dropped when the control is destroyed before the queue runs.
#include <deque>
#include <functional>

#include "platform/vcl/MessagePump.h"

namespace sim {

class PostedMessages : public IMessagePump {
public:
    void ProcessMessages() override;

    void Post(std::function<void()> event) { waiting_.push_back(std::move(event)); }
    void PostMessage(TControl& target, const TMessage& message) override;
    int Waiting() const { return static_cast<int>(waiting_.size()); }
    // How often the queue was let run.
    int ProcessCount() const { return processCount_; }

private:
    std::deque<std::function<void()>> waiting_;
    int processCount_ = 0;
};

}  // namespace sim
