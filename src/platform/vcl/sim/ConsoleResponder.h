#pragma once
#include <iosfwd>

#include "platform/vcl/Dialogs.h"

namespace sim {

// Headless answer to every dialog: prints the question to a stream (standard error by default) and
// takes the default answer. A form is printed with its controls and values, then its default button
// is pressed. When the form asks again (the button's click kept it open), it is closed with Cancel.
class ConsoleResponder : public IDialogResponder {
public:
    ConsoleResponder();
    explicit ConsoleResponder(std::ostream& out) : out_(&out) {}
    DialogAnswer Respond(const DialogRequest& request) override;

private:
    std::ostream* out_;
};

}  // namespace sim
