/*
 * Puts a small control over a tree cell and writes the edited text back into the row's record.
 * PrepareEdit must succeed first: it remembers tree, node and column and makes a hidden editor for
 * the cell's kind. BeginEdit shows it, the key handlers pass Enter, Escape and the arrows on to
 * the tree, and EndEdit stores the text while CancelEdit only hides the editor. The grid link
 * reuses all this with its own record type and comparison.
 */
#include "footprint_editors/GridEditLinks.h"

#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/MessagePump.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace {

// The sample items of a grid's combo box in columns 2 and 3.
const char* const kSampleFirstNames[] = {"John", "Mary", "Peter", "Susan"};
const char* const kSampleSurnames[] = {"Smith", "Jones", "Brown", "Taylor"};
const char* const kPropertyComboItems[] = {"Standard", "Additional", "Win32"};

std::unique_ptr<TComboBox> makeCombo(const std::string& text)
{
    auto combo = std::make_unique<TComboBox>("CellCombo");
    combo->SetStyle(csDropDown);
    combo->SetText(text);
    return combo;
}

}  // namespace

// An integer and the text of its digits come out the same, so 7 and "7" compare equal once both
// have passed through here.
std::string CellText(const TCellValue& value)
{
    if (const int* number = std::get_if<int>(&value))
        return std::to_string(*number);
    return std::get<std::string>(value);
}

TPropertyEditLink::~TPropertyEditLink() = default;

// FColumn has to be set before this runs, since kind 2 picks its sample names by column. A null
// result makes PrepareEdit return false.
std::unique_ptr<TControl> TPropertyEditLink::makeEditor(int kind, const std::string& text, bool propertyList)
{
    switch (kind) {
    case 1: {
        auto edit = std::make_unique<TEdit>("CellEdit");
        edit->SetText(text);
        return edit;
    }
    case 2: {
        auto combo = makeCombo(text);
        if (propertyList) {
            for (const char* item : kPropertyComboItems)
                combo->Items().Add(item);
        } else if (FColumn == 2 || FColumn == 3) {
            for (const char* item : FColumn == 2 ? kSampleFirstNames : kSampleSurnames)
                combo->Items().Add(item);
        }
        combo->SetText(text);
        return combo;
    }
    case 3: {
        if (propertyList) {
            auto masked = std::make_unique<TMaskEdit>("CellMaskEdit");
            masked->SetEditMask("9999");
            masked->SetText(text);
            return masked;
        }
        auto edit = std::make_unique<TEdit>("CellEdit");
        edit->SetText(text);
        edit->OnKeyPress = [this](char& key) { EditKeyPress(key); };
        return edit;
    }
    case 4:
        return makeCombo(text);
    case 5: {
        auto combo = makeCombo(text);
        combo->Items().Add(text);
        combo->SetText(text);
        return combo;
    }
    case 6: {
        // Raises before any editor exists when the text is no date.
        const rtl::TDateTime date = rtl::StrToDate(text);
        auto picker = std::make_unique<TDateTimePicker>("CellDate");
        picker->SetDate(date);
        TCalendarColors& colours = picker->CalColors();
        colours.BackColor = rtl::clWindow;
        colours.MonthBackColor = rtl::clWindow;
        colours.TitleBackColor = rtl::clBtnFace;
        colours.TextColor = rtl::clBlack;
        colours.TitleTextColor = rtl::clBlack;
        colours.TrailingTextColor = rtl::clBlack;
        return picker;
    }
    default:
        return nullptr;
    }
}

void TPropertyEditLink::placeEditor(std::unique_ptr<TControl> editor)
{
    editor->SetVisible(false);
    editor->SetParent(FTree);
    // The handlers capture this link, which owns the editor through FEdit, so the editor must not
    // be handed to an owner that outlives the link.
    editor->OnKeyDown = [this](int& key, TShiftState shift) { EditKeyDown(key, shift); };
    editor->OnKeyUp = [this](int& key, TShiftState shift) { EditKeyUp(key, shift); };
    FEdit = std::move(editor);
}

bool TPropertyEditLink::PrepareEdit(TVirtualStringTree& tree, TVirtualNode* node, TColumnIndex column)
{
    FTree = &tree;
    FNode = node;
    FColumn = column;
    // Dropped before anything can fail, so a false result or a date that raises in makeEditor
    // leaves no editor from an earlier cell behind.
    FEdit.reset();
    const PropertyRecord& row = tree.GetNodeData<PropertyRecord>(node);
    auto editor = makeEditor(row.kind, row.value, true);
    if (!editor)
        return false;
    placeEditor(std::move(editor));
    return true;
}

bool TPropertyEditLink::BeginEdit()
{
    FEdit->SetVisible(true);
    FEdit->SetFocus();
    return true;
}

bool TPropertyEditLink::CancelEdit()
{
    if (FEdit)
        FEdit->SetVisible(false);
    return true;
}

std::string TPropertyEditLink::editedText() const
{
    // A combo box's text is returned here uncut; the limit below applies to the other editors,
    // where 1500 characters come back as the first 1023.
    if (const auto* combo = dynamic_cast<const TComboBox*>(FEdit.get()))
        return combo->Text();
    std::string text;
    if (const auto* edit = dynamic_cast<const TEdit*>(FEdit.get()))
        text = edit->Text();
    else if (const auto* picker = dynamic_cast<const TDateTimePicker*>(FEdit.get()))
        text = rtl::FormatDateTime(rtl::FormatSettings().ShortDateFormat, picker->Date());
    if (text.size() > kMaxEditText)
        text.resize(kMaxEditText);
    return text;
}

bool TPropertyEditLink::EndEdit()
{
    PropertyRecord& row = FTree->GetNodeData<PropertyRecord>(FNode);
    const std::string text = editedText();
    if (text != row.value) {
        row.value = text;
        row.changed = true;
        FTree->RepaintNode(FNode);
    }
    FEdit->SetVisible(false);
    FTree->SetFocus();
    return true;
}

TRect TPropertyEditLink::GetBounds() const { return FEdit ? FEdit->BoundsRect() : TRect{}; }

// Needs an editor from PrepareEdit. Only the right edge is replaced: with the column spanning 20
// to 120, an r from 35 to 90 becomes 35 to 120.
void TPropertyEditLink::SetBounds(TRect r)
{
    int left = 0;
    int right = 0;
    FTree->Header().ColumnBounds(FColumn, FTree->Width(), left, right);
    r.Right = right;
    FEdit->SetBoundsRect(r);
}

// The lock yields null unless a shared_ptr owns the link, so links have to be created with
// make_shared to stay alive through the call.
void TPropertyEditLink::ProcessMessage(TMessage& message)
{
    // A key that ends the edit releases the link inside this call; it stays alive until the call ends.
    const auto keep = weak_from_this().lock();
    if (FEdit)
        FEdit->ProcessMessage(message);
}

void TPropertyEditLink::EditKeyDown(int& key, TShiftState shift)
{
    switch (key) {
    case VK_RETURN:
        key = 0;
        FTree->EndEditNode();
        break;
    case VK_ESCAPE:
        // Cleared so that the editor does not act on the press; EditKeyUp cancels when the key is
        // released.
        key = 0;
        break;
    case VK_UP:
    case VK_DOWN: {
        if (shift & (ssShift | ssAlt | ssCtrl))
            break;
        const auto* combo = dynamic_cast<const TComboBox*>(FEdit.get());
        const auto* picker = dynamic_cast<const TDateTimePicker*>(FEdit.get());
        if ((combo && combo->DroppedDown()) || (picker && picker->DroppedDown()))
            break;
        // The message has to be built before the key is cleared. It is posted, so the tree acts on
        // the arrow after this handler has returned.
        PostMessageTo(*FTree, KeyDownMessage(key));
        key = 0;
        break;
    }
    default:
        break;
    }
}

void TPropertyEditLink::EditKeyPress(char& key)
{
    if (key == static_cast<char>(VK_BACK))
        return;
    const auto* edit = dynamic_cast<const TEdit*>(FEdit.get());
    if (!edit || dynamic_cast<const TMaskEdit*>(edit))
        return;
    double value = 0;
    // With "." as decimal separator, "1.2" takes a "5" because "1.25" reads as a number, but
    // refuses another "." because "1.2." does not.
    if (!rtl::TryStrToFloat(edit->Text() + key, value, rtl::FormatSettings()))
        key = 0;
}

void TPropertyEditLink::EditKeyUp(int& key, TShiftState /*shift*/)
{
    if (key != VK_ESCAPE)
        return;
    key = 0;
    FTree->CancelEditNode();
}

bool TGridEditLink::PrepareEdit(TVirtualStringTree& tree, TVirtualNode* node, TColumnIndex column)
{
    FTree = &tree;
    FNode = node;
    FColumn = column;
    FEdit.reset();
    // The record holds four cells, so a column outside 0 to 3 is refused before it can index them.
    if (column < 0 || column >= 4)
        return false;
    const GridCellRecord& row = tree.GetNodeData<GridCellRecord>(node);
    const auto at = static_cast<std::size_t>(column);
    auto editor = makeEditor(row.kinds[at], CellText(row.values[at]), false);
    if (!editor)
        return false;
    placeEditor(std::move(editor));
    return true;
}

bool TGridEditLink::EndEdit()
{
    GridCellRecord& row = FTree->GetNodeData<GridCellRecord>(FNode);
    TCellValue value;
    if (const auto* masked = dynamic_cast<const TMaskEdit*>(FEdit.get()))
        value = rtl::StrToInt(rtl::Trim(masked->EditText()));
    else
        value = editedText();
    TCellValue& cell = row.values[static_cast<std::size_t>(FColumn)];
    // Compared as text, so an integer 12 in place of the text "12" is no change. Any conversion
    // happens before the cell is touched, so one that raises leaves the row as it was.
    if (CellText(value) != CellText(cell)) {
        cell = std::move(value);
        row.changed = true;
    }
    // The flag stays set from earlier edits, so a row changed once is repainted after later edits
    // too.
    if (row.changed)
        FTree->RepaintNode(FNode);
    FEdit->SetVisible(false);
    return true;
}

void SetColumnDefaultOptions(TVirtualTreeColumn& column)
{
    column.SetOptions(column.Options() | coAllowClick | coDraggable | coEnabled | coParentBidiMode | coParentColor |
                      coResizable | coShowDropMark | coVisible | coAllowFocus);
}

// Clears only the visible bit, so ShowColumn brings the column back with its other options intact.
void HideColumn(TVirtualTreeColumn& column) { column.SetOptions(column.Options() & ~static_cast<unsigned>(coVisible)); }

void ShowColumn(TVirtualTreeColumn& column) { column.SetOptions(column.Options() | coVisible); }
