#include "platform/vcl/sim/ConsoleResponder.h"

#include <iostream>

namespace sim {

ConsoleResponder::ConsoleResponder() : out_(&std::cerr) {}

DialogAnswer ConsoleResponder::Respond(const DialogRequest& request)
{
    static const char* kinds[] = {"message", "input", "open file", "save file", "browse folder"};
    *out_ << "[" << kinds[request.Kind] << "] ";
    if (!request.Caption.empty())
        *out_ << request.Caption << ": ";
    *out_ << request.Text;
    if (!request.DefaultText.empty())
        *out_ << " [" << request.DefaultText << "]";
    *out_ << '\n';
    return DialogAnswer{request.DefaultResult, request.DefaultText};
}

}  // namespace sim
