#pragma once
// Headless dialog controls (the drop-down list is in ComboBox.h, edits in Edits.h): plain objects with
// a name, caption, visible and enabled flags, help context, bounds, hint and value, and click and key
// events. Nothing is drawn. A control shows only when it and every parent are visible. Radio buttons
// with the same parent exclude one another, as in a group box.
//
// Keys reach a control through ProcessMessage, its window procedure: the OnKeyDown, OnKeyPress or
// OnKeyUp handler runs first and may consume the key (set it to 0); what is left goes to the control's
// own handling (an edit appends a typed character).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Keys.h"

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

class TControl {
public:
    explicit TControl(std::string name = {}) : name_(std::move(name)) {}
    // Leaves its parent and leaves its children without one, so no pointer to it outlives it.
    virtual ~TControl();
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
    // Position and size on the form, kept as plain values.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }
    void SetBounds(int left, int top, int width, int height)
    {
        left_ = left;
        top_ = top;
        SetSize(width, height);
    }
    TRect BoundsRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }

    // The control with the keyboard focus among those under the same top-most parent.
    bool Focused() const { return focused_; }
    void SetFocus();

    TControl* Parent() const { return parent_; }
    // Moves the control into the parent (null: onto the form itself).
    void SetParent(TControl* parent);
    const std::vector<TControl*>& Children() const { return children_; }

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    // What a click by the user does: the control's own change, then OnClick.
    virtual void Click();
    virtual void DblClick();
    // The control and its value as one line of text, for a listing of the form.
    virtual std::string Describe() const { return caption_; }

    // Key handlers; a handler that consumes the key sets it to 0.
    std::function<void(int& key, TShiftState shift)> OnKeyDown;
    std::function<void(char& key)> OnKeyPress;
    std::function<void(int& key, TShiftState shift)> OnKeyUp;
    // The window procedure: runs the message's handler, then the control's own handling of what is left.
    virtual void ProcessMessage(TMessage& message);

    // Expires when the control is destroyed; messages posted to it are dropped after that.
    std::weak_ptr<const void> Lifetime() const { return alive_; }

protected:
    // The control's own handling of a key not consumed by its handler; none by default.
    virtual void KeyDown(int& /*key*/, TShiftState /*shift*/) {}
    virtual void KeyPress(char& /*key*/) {}
    virtual void KeyUp(int& /*key*/, TShiftState /*shift*/) {}

private:
    std::string name_;
    std::string caption_;
    std::string hint_;
    bool visible_ = true;
    bool enabled_ = true;
    bool focused_ = false;
    int helpContext_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;
    std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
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
    std::string Describe() const override
    {
        return "<" + Caption() + (default_ ? ">*" : ">") + (Hint().empty() ? std::string() : " - " + Hint());
    }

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
