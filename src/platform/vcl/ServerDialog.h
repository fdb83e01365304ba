#pragma once
// A modal dialog of the host's extension kit, headless: a form holding controls. ShowModal goes to the
// dialog responder with the form's caption and a listing of its showing controls; the responder (a
// test's script, or the command line's default) may set control values and answers with the name of
// the button it presses. Pressing a button sets the form's modal result to the button's and then runs
// its click event, which may set the modal result back to mrNone to keep the form open; the responder
// is then asked again. An empty answer closes the form with mrCancel, as the window's close box does.
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Form.h"

class TServerDialog : public TForm {
public:
    explicit TServerDialog(std::string name) : TForm(std::move(name)) {}

    // Lists the control on the form (in listing order) inside the parent (null: the form itself). The
    // control stays owned by the caller and must live as long as the form.
    void AddControl(TControl& control, TControl* parent = nullptr);
    const std::vector<TControl*>& Controls() const { return controls_; }
    // The control of that name; null when the form has none.
    TControl* FindControl(const std::string& name) const;

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int modalResult) { modalResult_ = modalResult; }

    // Runs when the form is shown, before the responder is asked.
    std::function<void()> OnShow;
    // The modal result the form was closed with. rtl::Exception when an answer names no button of the
    // form that is showing and enabled.
    int ShowModal();

    // The caption, then one line per showing control, indented by its depth inside group boxes.
    std::string Describe() const;

private:
    TButton* defaultButton() const;

    std::vector<TControl*> controls_;
    int modalResult_ = mrNone;
};
