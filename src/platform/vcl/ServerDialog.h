#pragma once
// A modal dialog of the host's extension kit: the form library's form (controls, ShowModal through the
// dialog responder, the listing) under the host's class name.
#include <string>
#include <utility>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Form.h"

class TServerDialog : public TForm {
public:
    explicit TServerDialog(std::string name) : TForm(std::move(name)) {}
};
