#pragma once
// A headless drop-down list: nothing is drawn; its items and the index of the chosen one.
#include "platform/vcl/Controls.h"
#include "rtl/StringList.h"

class TComboBox : public TControl {
public:
    using TControl::TControl;
    rtl::TStringList& Items() { return items_; }
    const rtl::TStringList& Items() const { return items_; }
    // -1 when no item is chosen.
    int ItemIndex() const { return itemIndex_ < Items().Count() ? itemIndex_ : -1; }
    // An index outside the items chooses none.
    void SetItemIndex(int index) { itemIndex_ = index >= 0 && index < items_.Count() ? index : -1; }
    // The chosen item's text; empty when none is chosen.
    std::string Text() const { return ItemIndex() >= 0 ? items_[ItemIndex()] : std::string(); }
    // The chosen item and how many there are to choose from.
    std::string Describe() const override;

private:
    rtl::TStringList items_;
    int itemIndex_ = -1;
};
