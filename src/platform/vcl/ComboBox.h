#pragma once
// A headless combo box: nothing is drawn; its items, the index of the chosen one, and in the
// drop-down style a text the user may type. Setting values in code fires no event; a user's choice
// (Select) sets the item and then fires OnChange and OnSelect, typed text fires OnChange.
#include <functional>
#include <string>

#include "platform/vcl/Controls.h"
#include "rtl/StringList.h"

// csDropDown: an edit with a list (any text); csDropDownList: a choice from the list only.
enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TControl {
public:
    using TControl::TControl;
    rtl::TStringList& Items() { return items_; }
    const rtl::TStringList& Items() const { return items_; }
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style) { style_ = style; }
    // -1 when no item is chosen.
    int ItemIndex() const { return itemIndex_ < Items().Count() ? itemIndex_ : -1; }
    // An index outside the items chooses none.
    void SetItemIndex(int index);
    // The chosen item's text, or in the drop-down style the text typed; empty when there is none.
    std::string Text() const;
    // Drop-down style: the text, choosing the item it names (if any). Drop-down list: chooses the item
    // of that text, or none.
    void SetText(const std::string& text);
    // The list open below the field.
    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool droppedDown) { droppedDown_ = droppedDown; }

    std::function<void()> OnChange;
    std::function<void()> OnSelect;
    // The user picks the item at index from the list: the list closes, then OnChange and OnSelect.
    void Select(int index);

    // The chosen item (or text) and how many there are to choose from.
    std::string Describe() const override;

protected:
    // Drop-down style: a typed character is appended to the text, Back removes the last one.
    void KeyPress(char& key) override;

private:
    rtl::TStringList items_;
    TComboBoxStyle style_ = csDropDownList;
    int itemIndex_ = -1;
    std::string text_;
    bool droppedDown_ = false;
};
