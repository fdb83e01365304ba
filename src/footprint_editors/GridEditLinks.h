#pragma once
// In-place editors for the cells of the data editors' tree grids. When the user starts editing a
// cell the grid's OnCreateEditor gives a new link; the link puts a small control over the cell, lets
// the user type, and writes the result back into the row's record when the edit ends.
//
// TGridEditLink edits rows of GridCellRecord (four cells, each with its editor kind); its base
// TPropertyEditLink edits a one-value-per-row property list (PropertyRecord). Editor kinds:
//   0 no editing; 1 single-line edit; 2 combo box (sample names in columns 2 and 3; the property
//   list's "Standard", "Additional", "Win32"); 3 single-line edit taking only text that reads as a
//   number (the property list: a masked edit "9999"); 4 combo box; 5 combo box whose only item is the
//   cell's text; 6 date picker.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/vcl/VirtualTrees.h"

// A cell's value: a text, or an integer once a masked edit stored one.
using TCellValue = std::variant<std::string, int>;
std::string CellText(const TCellValue& value);

// Longest text an edit gives back.
inline constexpr std::size_t kMaxEditText = 1023;

// One row of a grid edited with TGridEditLink.
struct GridCellRecord {
    std::array<std::uint8_t, 4> kinds{};
    std::array<TCellValue, 4> values{};
    bool changed = false;
};

// One row of a property list edited with TPropertyEditLink.
struct PropertyRecord {
    std::uint8_t kind = 0;
    std::string value;
    bool changed = false;
};

class TPropertyEditLink : public IVTEditLink, public std::enable_shared_from_this<TPropertyEditLink> {
public:
    TPropertyEditLink() = default;
    ~TPropertyEditLink() override;

    bool BeginEdit() override;
    bool CancelEdit() override;
    bool EndEdit() override;
    // Creates the editor of the cell's kind, hidden, over the tree; False for kind 0 or an unknown kind.
    bool PrepareEdit(TVirtualStringTree& tree, TVirtualNode* node, TColumnIndex column) override;
    TRect GetBounds() const override;
    void ProcessMessage(TMessage& message) override;
    // Takes r with its right edge at the edited column's right edge.
    void SetBounds(TRect r) override;

    // Enter ends the edit; Escape is held for the key's release; Up and Down without a modifier go to
    // the tree (ending the edit) unless a list or calendar is open; everything else goes to the editor.
    void EditKeyDown(int& key, TShiftState shift);
    // The number filter: a character stays only when the text with it appended reads as a number in
    // the user's format; Back always stays.
    void EditKeyPress(char& key);
    // Escape cancels the edit.
    void EditKeyUp(int& key, TShiftState shift);

    // The editor control; null before PrepareEdit.
    TControl* Editor() const { return FEdit.get(); }

protected:
    // Makes the editor of the kind holding the text; null for a kind without one.
    std::unique_ptr<TControl> makeEditor(int kind, const std::string& text, bool propertyList);
    // Frees the previous editor and places the new one hidden over the tree with the key handlers.
    void placeEditor(std::unique_ptr<TControl> editor);
    // The combo box's text, or the editor's window text cut to kMaxEditText.
    std::string editedText() const;

    std::unique_ptr<TControl> FEdit;
    TVirtualStringTree* FTree = nullptr;
    TVirtualNode* FNode = nullptr;
    TColumnIndex FColumn = NoColumn;
};

class TGridEditLink : public TPropertyEditLink {
public:
    // The editor of the cell's kind, showing its value as text.
    bool PrepareEdit(TVirtualStringTree& tree, TVirtualNode* node, TColumnIndex column) override;
    // Stores a changed value (a masked edit's text as an integer; rtl::EConvertError when it is none)
    // and marks the row changed.
    bool EndEdit() override;
};

// Switches on every option a grid's column starts with.
void SetColumnDefaultOptions(TVirtualTreeColumn& column);
void HideColumn(TVirtualTreeColumn& column);
void ShowColumn(TVirtualTreeColumn& column);
