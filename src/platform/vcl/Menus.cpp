/*
 * Holds a tree of menu items and turns it into text. Each item owns its children and points back
 * to its parent, which is how checking a radio item reaches its siblings. A click passes the state
 * checks, updates the radio group and then fires the event, while a popup lets its handler prepare
 * the items before the opening is recorded.
 */
#include "platform/vcl/Menus.h"

#include "rtl/Exception.h"

void TMenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    if (!checked || !radioItem_ || !parent_)
        return;
    // Only direct siblings with the same group index are cleared, and checked_ is written directly
    // so no further SetChecked calls follow. Unchecking returned above, so a group may end up with
    // nothing checked.
    for (const auto& sibling : parent_->items_)
        if (sibling.get() != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
            sibling->checked_ = false;
}

TMenuItem& TMenuItem::Add(std::string name, std::string caption)
{
    auto item = std::make_unique<TMenuItem>(std::move(name));
    item->caption_ = std::move(caption);
    item->parent_ = this;
    // The list holds pointers to the items, so the returned reference stays valid when later
    // additions make the list grow.
    items_.push_back(std::move(item));
    return *items_.back();
}

TMenuItem& TMenuItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        rtl::ThrowListIndexError(index);
    return *items_[static_cast<std::size_t>(index)];
}

TMenuItem* TMenuItem::Find(const std::string& name)
{
    for (const auto& item : items_) {
        if (item->name_ == name)
            return item.get();
        // A whole subtree is searched before the next sibling, so with duplicate names a nested
        // item can win over a later one at this level.
        if (TMenuItem* found = item->Find(name))
            return found;
    }
    return nullptr;
}

void TMenuItem::Click()
{
    if (!visible_ || !enabled_ || IsLine())
        return;
    // Done before OnClick so the handler sees the new state; an ordinary item's check mark is left
    // to its handler.
    if (radioItem_)
        SetChecked(true);
    if (OnClick)
        OnClick();
}

std::string TMenuItem::Describe() const
{
    if (IsLine())
        return "----";
    // A checked radio item "Large" with shortcut "Ctrl+L", not default and disabled, gives "(o)
    // Large", a tab, then "Ctrl+L (disabled)".
    std::string text = checked_ ? (radioItem_ ? "(o) " : "[x] ") : (radioItem_ ? "( ) " : "");
    text += caption_;
    if (!shortCut_.empty())
        text += "\t" + shortCut_;
    if (default_)
        text += " *";
    if (!enabled_)
        text += " (disabled)";
    return text;
}

void TPopupMenu::Popup(int x, int y)
{
    // While this runs, the coordinates and the count still describe the previous opening.
    if (OnPopup)
        OnPopup();
    popupX_ = x;
    popupY_ = y;
    ++popupCount_;
}

namespace {

void describeItems(const TMenuItem& menu, int depth, std::string& text)
{
    for (int i = 0; i < menu.Count(); ++i) {
        const TMenuItem& item = menu.Item(i);
        // Skipping here also leaves out everything below a hidden item, whatever its children's
        // own state.
        if (!item.Visible())
            continue;
        if (!text.empty())
            text += "\n";
        text += std::string(2 * static_cast<std::size_t>(depth), ' ') + item.Describe();
        describeItems(item, depth + 1, text);
    }
}

}  // namespace

std::string TPopupMenu::Describe() const
{
    std::string text;
    describeItems(items_, 0, text);
    return text;
}
