#pragma once
#include <iosfwd>

#include "platform/vcl/Dialogs.h"

namespace sim {

// Headless answer to every dialog: prints the question to a stream (standard error by default) and
// takes the default answer.
class ConsoleResponder : public IDialogResponder {
public:
    ConsoleResponder();
    explicit ConsoleResponder(std::ostream& out) : out_(&out) {}
    DialogAnswer Respond(const DialogRequest& request) override;

private:
    std::ostream* out_;
};

}  // namespace sim
