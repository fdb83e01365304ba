/*
 * Runs a modal dialog as a conversation with AskDialog. Each pass of ShowModal describes the
 * showing controls, offers a default button, and presses the button the answer names through
 * FindControl. The loop is steered by modalResult_, which OnShow and click handlers may change.
 */
#include "platform/vcl/ServerDialog.h"

#include "rtl/Exception.h"

void TServerDialog::AddControl(TControl& control, TControl* parent)
{
    control.SetParent(parent);
    controls_.push_back(&control);
}

// Compares names exactly in listing order, so the first of two equal names is found.
TControl* TServerDialog::FindControl(const std::string& name) const
{
    for (TControl* control : controls_)
        if (control->Name() == name)
            return control;
    return nullptr;
}

TButton* TServerDialog::defaultButton() const
{
    // Only a button marked default counts, and a hidden or disabled one is passed over for the
    // next; the caption plays no part.
    for (TControl* control : controls_)
        if (auto* button = dynamic_cast<TButton*>(control); button && button->Default() && button->Showing() &&
                                                            button->Enabled())
            return button;
    return nullptr;
}

int TServerDialog::ShowModal()
{
    // Reset before OnShow, so a result left from an earlier run cannot end this one, while one set
    // by the handler skips the loop.
    modalResult_ = mrNone;
    if (OnShow)
        OnShow();
    while (modalResult_ == mrNone) {
        DialogRequest request;
        request.Kind = dkForm;
        request.Caption = Caption();
        request.Text = Describe();
        request.Form = this;
        request.Type = mtCustom;
        request.Buttons = 0;
        const TButton* byDefault = defaultButton();
        // Without a default button the text stays empty, which matches the answer handled below as
        // a cancel.
        request.DefaultText = byDefault ? byDefault->Name() : std::string();
        request.DefaultResult = byDefault ? byDefault->ModalResult() : static_cast<int>(mrCancel);
        const DialogAnswer answer = AskDialog(request);
        if (answer.Text.empty()) {
            modalResult_ = mrCancel;
            break;
        }
        auto* button = dynamic_cast<TButton*>(FindControl(answer.Text));
        if (!button || !button->Showing() || !button->Enabled())
            throw rtl::Exception("The form \"" + Name() + "\" has no button \"" + answer.Text + "\" to press");
        // Stored before the click so that the handler has the last word: setting mrNone there
        // leads to another request with a freshly built listing.
        modalResult_ = button->ModalResult();
        button->Click();
    }
    return modalResult_;
}

std::string TServerDialog::Describe() const
{
    std::string text = Caption();
    for (const TControl* control : controls_) {
        if (!control->Showing())
            continue;
        // Counts the control itself and each parent above it, so a control with one parent is
        // indented by four spaces.
        int depth = 1;
        for (const TControl* p = control->Parent(); p; p = p->Parent())
            ++depth;
        text += "\n" + std::string(2 * static_cast<std::size_t>(depth), ' ') + control->Describe();
    }
    return text;
}
