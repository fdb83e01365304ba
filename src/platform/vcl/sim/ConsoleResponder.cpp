#include "platform/vcl/sim/ConsoleResponder.h"

#include <iostream>
#include <string>

namespace sim {

ConsoleResponder::ConsoleResponder() : out_(&std::cerr) {}

DialogAnswer ConsoleResponder::Respond(const DialogRequest& request)
{
    static const char* kinds[] = {"message", "input", "open file", "save file", "browse folder", "form"};
    *out_ << "[" << kinds[request.Kind] << "] ";
    if (request.Kind == dkForm) {
        // Asked again, the default button left the form open; pressing it twice would loop for ever.
        if (request.Round > 0 && !request.DefaultText.empty()) {
            *out_ << request.Caption << "\n  -> (closed: " << request.DefaultText << " left the form open)\n";
            return DialogAnswer{mrCancel, {}};
        }
        // The form's listing starts with its caption; then the button pressed.
        *out_ << request.Text << "\n  -> "
              << (request.DefaultText.empty() ? std::string("(closed)") : request.DefaultText) << '\n';
        return DialogAnswer{request.DefaultResult, request.DefaultText};
    }
    if (!request.Caption.empty())
        *out_ << request.Caption << ": ";
    *out_ << request.Text;
    if (!request.DefaultText.empty())
        *out_ << " [" << request.DefaultText << "]";
    *out_ << '\n';
    return DialogAnswer{request.DefaultResult, request.DefaultText};
}

}  // namespace sim
