/*
 * Implements the control tree, the dispatch of keys and the values of the simple controls. Parent
 * and child pointers are non-owning and are kept in step by SetParent and the destructor. A key
 * message passes through the public handler first and then the virtual KeyDown, KeyPress or KeyUp,
 * where a combo box edits its text. User actions change the value before they fire events, so
 * handlers read the new state.
 */
#include "platform/vcl/Controls.h"

#include <algorithm>

#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edits.h"

TControl::~TControl()
{
    SetParent(nullptr);
    // The children's pointers are cleared directly: SetParent(nullptr) on a child would erase it
    // from children_ while this loop walks it.
    for (TControl* child : children_)
        child->parent_ = nullptr;
}

void TControl::SetFocus()
{
    TControl* top = this;
    while (top->parent_)
        top = top->parent_;
    // Focus is cleared across the whole tree from the top-most parent, whichever control held it,
    // so at most one control under that parent is focused afterwards.
    std::vector<TControl*> pending{top};
    while (!pending.empty()) {
        TControl* c = pending.back();
        pending.pop_back();
        c->focused_ = false;
        pending.insert(pending.end(), c->children_.begin(), c->children_.end());
    }
    focused_ = true;
}

void TControl::SetParent(TControl* parent)
{
    if (parent_ == parent)
        return;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
}

void TControl::Click()
{
    if (OnClick)
        OnClick();
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick();
}

void TControl::ProcessMessage(TMessage& message)
{
    switch (message.Msg) {
    case WM_KEYDOWN:
        if (OnKeyDown)
            OnKeyDown(message.Key, message.Shift);
        if (message.Key != 0)
            KeyDown(message.Key, message.Shift);
        break;
    case WM_KEYUP:
        if (OnKeyUp)
            OnKeyUp(message.Key, message.Shift);
        if (message.Key != 0)
            KeyUp(message.Key, message.Shift);
        break;
    case WM_CHAR: {
        // The handler gets a char copy, so its change, or the 0 that consumes the key, must be
        // written back to the message. Going through unsigned char keeps a byte such as 0xE9 as
        // 233 rather than a negative number.
        char c = static_cast<char>(message.Key);
        if (OnKeyPress)
            OnKeyPress(c);
        if (c != 0)
            KeyPress(c);
        message.Key = static_cast<unsigned char>(c);
        break;
    }
    default:
        break;
    }
}

void TCheckBox::Click()
{
    checked_ = !checked_;
    TControl::Click();
}

void TRadioButton::SetChecked(bool checked)
{
    checked_ = checked;
    if (!checked || !Parent())
        return;
    // Siblings are unchecked through the field, so no events fire for them. Unchecking a button
    // returns earlier and may leave the group with none checked.
    for (TControl* sibling : Parent()->Children())
        if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
            radio->checked_ = false;
}

void TRadioButton::Click()
{
    SetChecked(true);
    TControl::Click();
}

void TComboBox::SetItemIndex(int index)
{
    itemIndex_ = index >= 0 && index < items_.Count() ? index : -1;
    text_ = itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
}

std::string TComboBox::Text() const
{
    if (style_ == csDropDown)
        return text_;
    // Uses ItemIndex() rather than itemIndex_, since the list may have shrunk since the choice was
    // made; a stale index then gives empty text.
    return ItemIndex() >= 0 ? items_[ItemIndex()] : std::string();
}

void TComboBox::SetText(const std::string& text)
{
    itemIndex_ = items_.IndexOf(text);
    // With items A and B, setting C leaves index -1 in both styles, but the text stays C in the
    // drop-down style and becomes empty in the list style.
    text_ = style_ == csDropDown || itemIndex_ >= 0 ? text : std::string();
}

void TComboBox::Select(int index)
{
    SetItemIndex(index);
    droppedDown_ = false;
    if (OnChange)
        OnChange();
    if (OnSelect)
        OnSelect();
}

void TComboBox::KeyPress(char& key)
{
    // TypeInto returns false when nothing changed, such as Back on an empty text, so OnChange does
    // not fire then.
    if (style_ != csDropDown || !TypeInto(text_, key))
        return;
    itemIndex_ = items_.IndexOf(text_);
    if (OnChange)
        OnChange();
}

std::string TComboBox::Describe() const
{
    const bool shown = style_ == csDropDown ? !text_.empty() : ItemIndex() >= 0;
    return Name() + ": " + (shown ? "\"" + Text() + "\"" : std::string("(none)")) + " of " +
           std::to_string(items_.Count()) + " items";
}

std::string TStatusBar::Describe() const
{
    std::string text = "status:";
    for (std::size_t i = 0; i < panels_.size(); ++i)
        text += (i == 0 ? " \"" : " | \"") + panels_[i].Text + "\"";
    return text;
}
