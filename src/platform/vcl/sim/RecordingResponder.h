#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "platform/vcl/Dialogs.h"

namespace sim {

// Records every dialog and answers from a queue of scripted answers, or with the request's default
// once the queue is empty.
class RecordingResponder : public IDialogResponder {
public:
    DialogAnswer Respond(const DialogRequest& request) override
    {
        requests_.push_back(request);
        if (answers_.empty())
            return DialogAnswer{request.DefaultResult, request.DefaultText};
        DialogAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }

    void QueueAnswer(DialogAnswer answer) { answers_.push_back(std::move(answer)); }
    void QueueResult(int modalResult) { answers_.push_back(DialogAnswer{modalResult, {}}); }
    const std::vector<DialogRequest>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

private:
    std::vector<DialogRequest> requests_;
    std::deque<DialogAnswer> answers_;
};

// Installs a responder for the length of a scope and puts the previous one back.
using ScopedResponder = ScopedDialogResponder;

}  // namespace sim
