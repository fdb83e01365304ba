#pragma once
// Headless dialog controls (the drop-down list is in ComboBox.h): plain objects with a name, caption, visible and enabled flags, help context
// and value, and a click event. Nothing is drawn. A control shows only when it and every parent are
// visible. Radio buttons with the same parent exclude one another, as in a group box.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/Dialogs.h"

class TControl {
public:
    explicit TControl(std::string name = {}) : name_(std::move(name)) {}
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Visible itself and inside visible parents.
    bool Showing() const { return visible_ && (!parent_ || parent_->Showing()); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int helpContext) { helpContext_ = helpContext; }
    // Size on the form, kept as plain values.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }

    TControl* Parent() const { return parent_; }
    // Moves the control into the parent (null: onto the form itself).
    void SetParent(TControl* parent);
    const std::vector<TControl*>& Children() const { return children_; }

    std::function<void()> OnClick;
    // What a click by the user does: the control's own change, then OnClick.
    virtual void Click();
    // The control and its value as one line of text, for a listing of the form.
    virtual std::string Describe() const { return caption_; }

private:
    std::string name_;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    int helpContext_ = 0;
    int width_ = 0;
    int height_ = 0;
    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;
};

class TGroupBox : public TControl {
public:
    using TControl::TControl;
    std::string Describe() const override { return "[" + Caption() + "]"; }
};

class TCheckBox : public TControl {
public:
    using TControl::TControl;
    bool Checked() const { return checked_; }
    // Setting the value in code fires no event.
    void SetChecked(bool checked) { checked_ = checked; }
    // Toggles the box, then OnClick.
    void Click() override;
    std::string Describe() const override { return (checked_ ? "[x] " : "[ ] ") + Caption(); }

private:
    bool checked_ = false;
};

class TRadioButton : public TControl {
public:
    using TControl::TControl;
    bool Checked() const { return checked_; }
    // Checking one unchecks the radio buttons beside it (same parent).
    void SetChecked(bool checked);
    // Checks the button, then OnClick.
    void Click() override;
    std::string Describe() const override { return (checked_ ? "(o) " : "( ) ") + Caption(); }

private:
    bool checked_ = false;
};

class TButton : public TControl {
public:
    using TControl::TControl;
    // What pressing the button makes of the form's modal result; mrNone leaves the form open.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int modalResult) { modalResult_ = modalResult; }
    // The button that Enter presses.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }
    std::string Describe() const override { return "<" + Caption() + (default_ ? ">*" : ">"); }

private:
    int modalResult_ = mrNone;
    bool default_ = false;
};

struct TStatusPanel {
    int Width = 0;
    std::string Text;
};

class TStatusBar : public TControl {
public:
    using TControl::TControl;
    std::vector<TStatusPanel>& Panels() { return panels_; }
    const std::vector<TStatusPanel>& Panels() const { return panels_; }
    std::string Describe() const override;

private:
    std::vector<TStatusPanel> panels_;
};
