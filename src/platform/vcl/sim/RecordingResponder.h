#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "rtl/Exception.h"

namespace sim {

// Records every dialog and answers from a queue of scripted answers, or with the request's default
// once the queue is empty. A scripted form answer first sets the form's controls, then presses a button.
class RecordingResponder : public IDialogResponder {
public:
    DialogAnswer Respond(const DialogRequest& request) override
    {
        requests_.push_back(request);
        if (answers_.empty())
            return DialogAnswer{request.DefaultResult, request.DefaultText};
        Scripted a = std::move(answers_.front());
        answers_.pop_front();
        if (a.Fill) {
            if (!request.Form)
                throw rtl::Exception("A form answer was scripted, but \"" + request.Text + "\" was asked");
            a.Fill(*request.Form);
        }
        return a.Answer;
    }

    void QueueAnswer(DialogAnswer answer) { answers_.push_back(Scripted{std::move(answer), {}}); }
    void QueueResult(int modalResult) { answers_.push_back(Scripted{DialogAnswer{modalResult, {}}, {}}); }
    // For the next dialog, a form of class Form: fill sets its controls, then the named button is pressed.
    template <class Form>
    void QueueFormAnswer(std::function<void(Form&)> fill, std::string button)
    {
        auto setControls = [fill = std::move(fill)](TForm& form) {
            auto* typed = dynamic_cast<Form*>(&form);
            if (!typed)
                throw rtl::Exception("The form \"" + form.Name() + "\" is not of the scripted class");
            if (fill)
                fill(*typed);
        };
        answers_.push_back(Scripted{DialogAnswer{mrNone, std::move(button)}, std::move(setControls)});
    }
    const std::vector<DialogRequest>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

private:
    struct Scripted {
        DialogAnswer Answer;
        std::function<void(TForm&)> Fill;
    };
    std::vector<DialogRequest> requests_;
    std::deque<Scripted> answers_;
};

// Installs a responder for the length of a scope and puts the previous one back.
using ScopedResponder = ScopedDialogResponder;

}  // namespace sim
