/*
 * Keeps a form's bounds, its ordered list of borrowed controls and its shown state, and runs the
 * form's handlers. ShowModal builds a request from Describe and defaultButton, passes it to
 * AskDialog, then looks the answer up with FindControl and presses that button. The flags modal_
 * and visible_ and the value modalResult_ link this loop with handlers that call Close or Hide
 * while it runs.
 */
#include "platform/vcl/Form.h"

#include "rtl/Exception.h"

void TForm::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// There is no check for repeats, so a control added twice is listed twice by Describe.
void TForm::AddControl(TControl& control, TControl* parent)
{
    control.SetParent(parent);
    controls_.push_back(&control);
}

TControl* TForm::FindControl(const std::string& name) const
{
    // Names need not be unique; the control added first wins.
    for (TControl* control : controls_)
        if (control->Name() == name)
            return control;
    return nullptr;
}

TButton* TForm::defaultButton() const
{
    TButton* ok = nullptr;
    for (TControl* control : controls_) {
        auto* button = dynamic_cast<TButton*>(control);
        if (!button || !button->Showing() || !button->Enabled())
            continue;
        if (button->Default())
            return button;
        // A button marked default wins wherever it stands in the list, so the first "OK" is only
        // remembered until the scan ends.
        if (!ok && button->Caption() == "OK")
            ok = button;
    }
    return ok;
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate();
}

void TForm::DoDestroy()
{
    if (destroyed_)
        return;
    // Set before the handler runs, so a nested or later call returns at once.
    destroyed_ = true;
    if (OnDestroy)
        OnDestroy();
}

int TForm::ShowModal()
{
    modalResult_ = mrNone;
    modal_ = true;
    visible_ = true;
    try {
        if (OnShow)
            OnShow();
        for (int round = 0; modalResult_ == mrNone; ++round) {
            DialogRequest request;
            request.Kind = dkForm;
            request.Caption = Caption();
            request.Text = Describe();
            request.Form = this;
            request.Type = mtCustom;
            request.Buttons = 0;
            request.Round = round;
            const TButton* byDefault = defaultButton();
            request.DefaultText = byDefault ? byDefault->Name() : std::string();
            request.DefaultResult = byDefault ? byDefault->ModalResult() : static_cast<int>(mrCancel);
            const DialogAnswer answer = AskDialog(request);
            if (answer.Text.empty()) {
                modalResult_ = mrCancel;
                break;
            }
            // The cast gives null both for an unknown name and for a control that is not a button,
            // so one test covers both.
            auto* button = dynamic_cast<TButton*>(FindControl(answer.Text));
            if (!button || !button->Showing() || !button->Enabled())
                throw rtl::Exception("The form \"" + Name() + "\" has no button \"" + answer.Text + "\" to press");
            modalResult_ = button->ModalResult();
            button->Click();
        }
    } catch (...) {
        // After an exception only the flags are undone; OnClose and OnHide do not run.
        modal_ = false;
        visible_ = false;
        throw;
    }
    // Cleared before the handlers, so a Close or Hide called from one of them returns early
    // instead of firing the events again.
    modal_ = false;
    visible_ = false;
    if (OnClose)
        OnClose();
    if (OnHide)
        OnHide();
    return modalResult_;
}

void TForm::Show()
{
    visible_ = true;
    if (OnShow)
        OnShow();
}

void TForm::Hide()
{
    if (!visible_)
        return;
    visible_ = false;
    if (OnHide)
        OnHide();
}

void TForm::Close()
{
    if (modal_) {
        // ShowModal sees this at its next loop test and fires OnClose and OnHide itself.
        modalResult_ = mrCancel;
        return;
    }
    if (!visible_)
        return;
    if (OnClose)
        OnClose();
    Hide();
}

void TForm::SendKey(TControl& target, TMessage message)
{
    // The message is a copy, so a handler that changes the key to another nonzero code changes
    // what the target receives.
    if (keyPreview_ && message.Msg == WM_KEYDOWN && OnKeyDown) {
        OnKeyDown(message.Key, message.Shift);
        if (message.Key == 0)
            return;
    }
    target.ProcessMessage(message);
}

std::string TForm::Describe() const
{
    std::string text = Caption();
    for (const TControl* control : controls_) {
        if (!control->Showing())
            continue;
        // A control directly on the form gets two spaces; one inside a single parent has depth 2
        // and gets four.
        int depth = 1;
        for (const TControl* p = control->Parent(); p; p = p->Parent())
            ++depth;
        // A control of several lines (a tree grid) keeps every line at its depth.
        const std::string indent(2 * static_cast<std::size_t>(depth), ' ');
        const std::string lines = control->Describe();
        std::size_t start = 0;
        for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
            text += "\n" + indent + lines.substr(start, end - start);
        text += "\n" + indent + lines.substr(start);
    }
    return text;
}
