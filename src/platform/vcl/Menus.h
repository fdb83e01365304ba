#pragma once
// Headless popup menus: items with a caption, visible, enabled and checked states, radio groups, a
// default item, shortcut text, separators ("-") and a click event. Nothing is drawn; Popup records
// where the menu was opened and what it offered.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TMenuItem {
public:
    explicit TMenuItem(std::string name = {}) : name_(std::move(name)) {}
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    // A caption of "-" makes the item a separator.
    bool IsLine() const { return caption_ == "-"; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the radio items of its group beside it.
    void SetChecked(bool checked);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool radioItem) { radioItem_ = radioItem; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int groupIndex) { groupIndex_ = groupIndex; }
    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }
    const std::string& ShortCutText() const { return shortCut_; }
    void SetShortCutText(std::string shortCut) { shortCut_ = std::move(shortCut); }

    TMenuItem* Parent() const { return parent_; }
    // Appends a new item and returns it; the menu owns its items.
    TMenuItem& Add(std::string name, std::string caption);
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at index; a bad index raises rtl::EListError.
    TMenuItem& Item(int index) const;
    // The item of that name at any depth; null when there is none.
    TMenuItem* Find(const std::string& name);

    std::function<void()> OnClick;
    // A user's click: ignored on a hidden, disabled or separator item; a radio item checks itself first.
    void Click();
    // One line: the caption with its states ("(o)" / "[x]" checked, "*" default, "(disabled)").
    std::string Describe() const;

private:
    std::string name_;
    std::string caption_;
    std::string shortCut_;
    bool visible_ = true;
    bool enabled_ = true;
    bool checked_ = false;
    bool radioItem_ = false;
    bool default_ = false;
    int groupIndex_ = 0;
    TMenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TPopupMenu {
public:
    explicit TPopupMenu(std::string name = {}) : items_(std::move(name)) {}
    const std::string& Name() const { return items_.Name(); }
    TMenuItem& Items() { return items_; }
    const TMenuItem& Items() const { return items_; }
    std::function<void()> OnPopup;
    // Opens the menu at the point: OnPopup, then the place is remembered.
    void Popup(int x, int y);
    int PopupCount() const { return popupCount_; }
    int PopupX() const { return popupX_; }
    int PopupY() const { return popupY_; }
    // The visible items, one per line, indented by depth.
    std::string Describe() const;

private:
    TMenuItem items_;
    int popupCount_ = 0;
    int popupX_ = 0;
    int popupY_ = 0;
};
