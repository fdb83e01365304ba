#include "platform/vcl/Controls.h"

#include <algorithm>

#include "platform/vcl/ComboBox.h"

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
    for (TControl* sibling : Parent()->Children())
        if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
            radio->checked_ = false;
}

void TRadioButton::Click()
{
    SetChecked(true);
    TControl::Click();
}

std::string TComboBox::Describe() const
{
    return Name() + ": " + (ItemIndex() >= 0 ? "\"" + Text() + "\"" : std::string("(none)")) + " of " +
           std::to_string(items_.Count()) + " items";
}

std::string TStatusBar::Describe() const
{
    std::string text = "status:";
    for (std::size_t i = 0; i < panels_.size(); ++i)
        text += (i == 0 ? " \"" : " | \"") + panels_[i].Text + "\"";
    return text;
}
