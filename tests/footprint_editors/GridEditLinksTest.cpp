/*
 * Drives the in-place cell editors of a simulated tree with clicks and key messages, then reads
 * the records back to see what an edit stored. Opening an edit makes the tree ask OnCreateEditor
 * for a link, which builds the control for the cell's kind, receives the messages sent to the
 * editor and writes the text back when Enter ends the edit. A plain arrow key is posted rather
 * than handled at once, so a test has to run the message queue before it sees the result. Number
 * and date cells read the global format settings, which therefore have to be set before the cell
 * is opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "footprint_editors/GridEditLinks.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

namespace {

// A grid of GridCellRecord rows over four columns 100 wide, editing on click with a new
// TGridEditLink per edit (or what makeLink gives), and a message queue of its own.
struct Grid {
    // The order of these members matters: the pump is built from the queue, and the tree, declared
    // after both, is destroyed before them.
    std::shared_ptr<sim::PostedMessages> queue = std::make_shared<sim::PostedMessages>();
    ScopedMessagePump pump{queue};
    TVirtualStringTree tree{"Grid"};
    std::vector<TVirtualNode*> rows;
    // Tests replace this before opening an edit to put a recording or masked link in the place of
    // the usual one.
    std::function<std::shared_ptr<IVTEditLink>()> makeLink = [] { return std::make_shared<TGridEditLink>(); };
    // Weak, so that it does not keep the link alive: expired() after an edit shows that the tree
    // has let go of the last reference.
    std::weak_ptr<IVTEditLink> lastLink;

    Grid()
    {
        // The record type has to be set before the first row is added, because addRow at once
        // fetches the new node's data as a GridCellRecord.
        tree.SetNodeDataType<GridCellRecord>();
        tree.SetOptions(toEditable | toEditOnClick);
        for (int i = 0; i < 4; ++i)
            tree.Header().Add().SetWidth(100);
        // The column indexes the record's values without a check here, so it has to lie in 0 to 3.
        tree.OnGetText = [this](TVirtualNode* node, TColumnIndex column, TVSTTextType, std::string& text) {
            text = CellText(record(node).values[static_cast<std::size_t>(column)]);
        };
        // Runs once per opened edit; the link goes back through the reference parameter and the
        // tree becomes its owner.
        tree.OnCreateEditor = [this](TVirtualNode*, TColumnIndex, std::shared_ptr<IVTEditLink>& link) {
            link = makeLink();
            lastLink = link;
        };
    }
    TVirtualNode* addRow(std::array<std::uint8_t, 4> kinds, std::array<std::string, 4> texts)
    {
        // The kinds decide which editor a cell gets. As the tests below show, 0 opens none, 1 a
        // plain edit, 2 a combo box with a fixed list, 3 an edit that filters numbers, 4 a combo
        // box without items, 5 one whose single item is the cell's own text, and 6 a date picker.
        TVirtualNode* node = tree.AddChild(nullptr);
        GridCellRecord& r = record(node);
        r.kinds = kinds;
        for (std::size_t i = 0; i < 4; ++i)
            r.values[i] = texts[i];
        rows.push_back(node);
        return node;
    }
    GridCellRecord& record(TVirtualNode* node) { return tree.GetNodeData<GridCellRecord>(node); }
    // Reads the record and not the editor, so during an edit it still gives the old value.
    std::string cell(int row, int column) { return CellText(record(rows[row]).values[column]); }
    void type(const std::string& text)
    {
        // Sends a character message per letter with no key down or up around it, so a filter
        // judges each character alone; a backspace is sent as the character \b.
        for (const char c : text)
            tree.SendToEditor(CharMessage(c));
    }
    // A key pressed and released in the editor.
    void press(int key, TShiftState shift = 0)
    {
        tree.SendToEditor(KeyDownMessage(key, shift));
        // After Return the key down has already ended the edit, so this release no longer reaches
        // a link.
        tree.SendToEditor(KeyUpMessage(key, shift));
    }
    TControl* editor() const
    {
        // Gives null when no edit is open, since casting an empty pointer yields an empty one. The
        // control belongs to the link, so the result must not be used once the edit has ended.
        auto link = std::dynamic_pointer_cast<TPropertyEditLink>(tree.EditLink());
        return link ? link->Editor() : nullptr;
    }
};

TEST(GridEditLink, NumberFilterFollowsTheUsersFormat)
{
    // The typed characters go to the end of the start text; result is expected both in the editor
    // and, after Enter, in the cell.
    struct Case {
        const char* start;
        std::string typed;
        char decimalSeparator;
        const char* result;
    };
    // The point and the comma trade places with the setting: "1" + ".5" gives "1.5" when the
    // separator is a point, but "15" when it is a comma, because the point is dropped and the 5
    // kept. In the last case the first \b removes the x, the second finds nothing to remove, and
    // the 7 is accepted. A typed minus is refused, though one already in the cell stays.
    const Case cases[] = {
        {"12", "5", '.', "125"},      {"12", "a", '.', "12"},  {"12", "\b", '.', "1"},
        {"", "\b", '.', ""},          {"", "-", '.', ""},      {"-", "5", '.', "-5"},
        {"1", ".5", '.', "1.5"},      {"1", ",5", '.', "15"},  {"1", ",5", ',', "1,5"},
        {"1", ".5", ',', "15"},       {"x", "\b\b7", '.', "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.typed + " with " + c.decimalSeparator);
        // Lives inside the loop, so a separator set for one case does not carry over into the
        // next.
        rtl::ScopedFormatSettings keep;
        rtl::FormatSettings().DecimalSeparator = c.decimalSeparator;
        Grid g;
        g.addRow({1, 1, 3, 0}, {"R1", "P1", c.start, ""});
        g.tree.ClickNode(g.rows[0], 2);
        ASSERT_TRUE(g.tree.IsEditing());
        g.type(c.typed);
        // Checked before Enter, to show that the filter works while typing and not just when the
        // text is stored.
        EXPECT_EQ(dynamic_cast<TEdit*>(g.editor())->Text(), c.result);
        g.press(VK_RETURN);
        EXPECT_EQ(g.cell(0, 2), c.result);
    }
    // Only kind 3 filters: a kind-1 cell takes letters.
    Grid g;
    g.addRow({1, 1, 3, 0}, {"R1", "P1", "12", ""});
    g.tree.ClickNode(g.rows[0], 0);
    g.type("a-");
    g.press(VK_RETURN);
    EXPECT_EQ(g.cell(0, 0), "R1a-");
}

TEST(GridEditLink, EscapeEnterAndDownEndTheEditAsTheUserMeansIt)
{
    Grid g;
    g.addRow({1, 1, 3, 0}, {"R1", "P1", "12", ""});
    g.addRow({1, 1, 3, 0}, {"R2", "P2", "7", ""});

    // Escape: the key down is held, its release cancels; the cell keeps its value.
    g.tree.ClickNode(g.rows[0], 0);
    g.type("X");
    // A returned Key of 0 means that the link has used up the message and the control does not get
    // it.
    EXPECT_EQ(g.tree.SendToEditor(KeyDownMessage(VK_ESCAPE)).Key, 0);
    EXPECT_TRUE(g.tree.IsEditing());
    g.tree.SendToEditor(KeyUpMessage(VK_ESCAPE));
    EXPECT_FALSE(g.tree.IsEditing());
    EXPECT_TRUE(g.lastLink.expired());
    EXPECT_EQ(g.cell(0, 0), "R1");
    EXPECT_FALSE(g.record(g.rows[0]).changed);

    // Enter keeps the new text, marks the row and repaints it.
    const int repaints = g.tree.RepaintCount();
    // The count was taken before this click, so the single repaint expected below also proves that
    // opening the cell and typing cause none.
    g.tree.ClickNode(g.rows[0], 0);
    g.type("X");
    g.press(VK_RETURN);
    EXPECT_FALSE(g.tree.IsEditing());
    EXPECT_TRUE(g.lastLink.expired());
    EXPECT_EQ(g.cell(0, 0), "R1X");
    EXPECT_TRUE(g.record(g.rows[0]).changed);
    EXPECT_EQ(g.tree.RepaintCount(), repaints + 1);

    // Down is posted to the tree: nothing happens until the pump runs, then the edit is kept and the
    // next row has the focus.
    g.tree.ClickNode(g.rows[0], 1);
    g.type("Y");
    EXPECT_EQ(g.tree.SendToEditor(KeyDownMessage(VK_DOWN)).Key, 0);
    EXPECT_TRUE(g.tree.IsEditing());
    EXPECT_EQ(g.queue->Waiting(), 1);
    // The application's loop reaches the grid's own queue because Grid installed it with
    // ScopedMessagePump.
    Application().ProcessMessages();
    EXPECT_FALSE(g.tree.IsEditing());
    EXPECT_EQ(g.cell(0, 1), "P1Y");
    EXPECT_EQ(g.tree.FocusedNode(), g.rows[1]);
    EXPECT_TRUE(g.tree.Selected(g.rows[1]));
}

TEST(GridEditLink, ChangedFlagAndTheLengthCut)
{
    Grid g;
    g.addRow({1, 1, 3, 0}, {"R1", std::string(1100, 'a'), "12", ""});
    // The same text leaves the flag as it was, both ways.
    const int repaints = g.tree.RepaintCount();
    g.tree.ClickNode(g.rows[0], 0);
    g.press(VK_RETURN);
    EXPECT_FALSE(g.record(g.rows[0]).changed);
    EXPECT_EQ(g.tree.RepaintCount(), repaints);
    // Set by hand, so that the second unchanged edit can show that storing the same text does not
    // clear a flag left by an earlier change.
    g.record(g.rows[0]).changed = true;
    g.tree.ClickNode(g.rows[0], 0);
    g.press(VK_RETURN);
    EXPECT_TRUE(g.record(g.rows[0]).changed);
    EXPECT_EQ(g.tree.RepaintCount(), repaints + 1);  // a changed row is repainted

    g.record(g.rows[0]).changed = false;
    // Nothing is typed here, yet the row counts as changed: the cell holds 1100 characters, the
    // editor gives back 1023, and the shorter text differs from the stored one.
    g.tree.ClickNode(g.rows[0], 1);
    g.press(VK_RETURN);
    EXPECT_EQ(g.cell(0, 1), std::string(1023, 'a'));
    EXPECT_TRUE(g.record(g.rows[0]).changed);

    // Kind 0 opens nothing; nor does a column beyond the record's four.
    EXPECT_FALSE(g.tree.EditNode(g.rows[0], 3));
    EXPECT_FALSE(g.tree.IsEditing());
    // The new column has index 4, one past the last kind and value of the record, so the edit must
    // be refused before the record is indexed.
    g.tree.Header().Add();
    EXPECT_FALSE(g.tree.EditNode(g.rows[0], 4));
}

// Records the tree's calls on its link.
class RecordingLink : public TGridEditLink {
public:
    // Every override logs its name before it hands the call on to TGridEditLink, so the log gives
    // the order in which calls were entered, and the edit itself runs as it would with the plain
    // link.
    explicit RecordingLink(std::vector<std::string>& log) : log_(log) {}
    bool PrepareEdit(TVirtualStringTree& tree, TVirtualNode* node, TColumnIndex column) override
    {
        log_.push_back("PrepareEdit");
        return TGridEditLink::PrepareEdit(tree, node, column);
    }
    void SetBounds(TRect r) override
    {
        log_.push_back("SetBounds");
        TGridEditLink::SetBounds(r);
    }
    bool BeginEdit() override
    {
        log_.push_back("BeginEdit");
        return TGridEditLink::BeginEdit();
    }
    void ProcessMessage(TMessage& message) override
    {
        log_.push_back("ProcessMessage");
        TGridEditLink::ProcessMessage(message);
    }
    bool EndEdit() override
    {
        log_.push_back("EndEdit");
        return TGridEditLink::EndEdit();
    }
    bool CancelEdit() override
    {
        log_.push_back("CancelEdit");
        return TGridEditLink::CancelEdit();
    }

private:
    std::vector<std::string>& log_;
};

TEST(GridEditLink, TreeCallsTheLinkInOrderAndTheEditorSpansTheColumn)
{
    Grid g;
    std::vector<std::string> log;
    g.makeLink = [&] { return std::make_shared<RecordingLink>(log); };
    g.addRow({1, 1, 3, 0}, {"R1", "P1", "12", ""});
    g.tree.ClickNode(g.rows[0], 1);
    EXPECT_TRUE(g.editor()->Visible());
    EXPECT_TRUE(g.editor()->Focused());
    EXPECT_EQ(g.editor()->Parent(), &g.tree);
    g.type("Z");
    g.press(VK_RETURN);
    // Of the two ProcessMessage entries one is the typed Z and the other the key down of Return,
    // which leads to EndEdit. CancelEdit is missing because a kept edit must not also be
    // cancelled.
    EXPECT_EQ(log, (std::vector<std::string>{"PrepareEdit", "SetBounds", "BeginEdit", "ProcessMessage",
                                             "ProcessMessage", "EndEdit"}));
    EXPECT_TRUE(g.lastLink.expired());

    g.tree.ClickNode(g.rows[0], 1);
    const auto link = g.tree.EditLink();
    // Column 1 starts where the 100 wide column 0 ends, hence 100 to 200.
    EXPECT_EQ(link->GetBounds(), (TRect{100, 0, 200, 18}));
    link->SetBounds(TRect{105, 2, 120, 16});
    // Left, top and bottom are taken as given, but the right edge is replaced by that of the
    // column: 120 becomes 200.
    EXPECT_EQ(link->GetBounds(), (TRect{105, 2, 200, 16}));
    // With column 0 hidden, column 1 moves to 0 to 100. The next SetBounds must use the new right
    // edge, so 20 becomes 100 and not 200.
    HideColumn(g.tree.Header().Column(0));
    link->SetBounds(TRect{5, 2, 20, 16});
    EXPECT_EQ(link->GetBounds(), (TRect{5, 2, 100, 16}));
}

TEST(GridEditLink, ArrowsGoToTheEditorWithAModifierOrAnOpenList)
{
    Grid g;
    rtl::ScopedFormatSettings keep;
    // The picker's cell holds 17/12/2026, which has to be readable in this format, as a text that
    // is no date raises when the cell is opened.
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    rtl::FormatSettings().DateSeparator = '/';
    g.addRow({1, 4, 2, 6}, {"R1", "P1", "Mary", "17/12/2026"});
    g.addRow({1, 1, 3, 0}, {"R2", "P2", "7", ""});
    // toEditor says who gets the arrow: true leaves the key to the control and the edit open,
    // false posts it to the tree, which ends the edit.
    struct Case {
        const char* name;
        TColumnIndex column;
        TShiftState shift;
        bool openList;
        bool toEditor;
    };
    const Case cases[] = {
        {"edit, plain Down", 0, 0, false, false}, {"edit, Shift", 0, ssShift, false, true},
        {"edit, Ctrl", 0, ssCtrl, false, true},   {"edit, Alt", 0, ssAlt, false, true},
        {"combo closed", 1, 0, false, false},     {"combo dropped down", 1, 0, true, true},
        {"calendar closed", 3, 0, false, false},  {"calendar open", 3, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(g.tree.EditNode(g.rows[0], c.column));
        // The cast gives null for the other editors, so openList acts just on the control that has
        // a list or calendar to open.
        if (auto* combo = dynamic_cast<TComboBox*>(g.editor()))
            combo->SetDroppedDown(c.openList);
        if (auto* picker = dynamic_cast<TDateTimePicker*>(g.editor()))
            picker->SetDroppedDown(c.openList);
        for (const int key : {VK_UP, VK_DOWN}) {
            EXPECT_EQ(g.tree.SendToEditor(KeyDownMessage(key, c.shift)).Key, c.toEditor ? key : 0);
            EXPECT_EQ(g.queue->Waiting(), c.toEditor ? 0 : 1);
            // Run at once, so that the queue is empty again before the next key and Waiting counts
            // that key alone. Up ends the edit even though the first row has none above it.
            if (!c.toEditor)
                g.queue->ProcessMessages();
            EXPECT_EQ(g.tree.IsEditing(), c.toEditor);
            if (!c.toEditor) {
                // The posted key has closed the edit, so it is opened again for the next key and
                // for the cancel after the loop.
                ASSERT_TRUE(g.tree.EditNode(g.rows[0], c.column));
            }
        }
        g.tree.CancelEditNode();
    }
}

TEST(GridEditLink, EveryKindOpensItsEditor)
{
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    rtl::FormatSettings().DateSeparator = '/';
    Grid g;
    g.addRow({1, 5, 2, 2}, {"R1", "Only", "Mary", "Smith"});
    g.addRow({4, 0, 0, 6}, {"Free", "", "", "17/12/2026"});

    ASSERT_TRUE(g.tree.EditNode(g.rows[0], 2));
    auto* first = dynamic_cast<TComboBox*>(g.editor());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Items().Count(), 4);
    EXPECT_EQ(first->Text(), "Mary");
    EXPECT_EQ(first->ItemIndex(), first->Items().IndexOf("Mary"));
    // The edit in column 2 is still open; opening column 3 takes over from it. Both cells are of
    // kind 2, but the column decides the list, so "Mary" is missing from this one.
    g.tree.EditNode(g.rows[0], 3);
    auto* surname = dynamic_cast<TComboBox*>(g.editor());
    ASSERT_NE(surname, nullptr);
    EXPECT_EQ(surname->Items().Count(), 4);
    EXPECT_EQ(surname->Items().IndexOf("Mary"), -1);
    // The combo's text is the new value: a chosen item or typed text.
    surname->Select(surname->Items().IndexOf("Brown"));
    g.press(VK_RETURN);
    EXPECT_EQ(g.cell(0, 3), "Brown");

    g.tree.EditNode(g.rows[0], 1);
    auto* single = dynamic_cast<TComboBox*>(g.editor());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Items().Count(), 1);
    EXPECT_EQ(single->Items()[0], "Only");
    g.tree.CancelEditNode();

    g.tree.EditNode(g.rows[1], 0);
    auto* free = dynamic_cast<TComboBox*>(g.editor());
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->Items().Count(), 0);
    // The box starts with the cell's text although its list is empty, and typing adds to it:
    // "Free" + "Text".
    g.type("Text");
    g.press(VK_RETURN);
    EXPECT_EQ(g.cell(1, 0), "FreeText");

    g.tree.EditNode(g.rows[1], 3);
    auto* picker = dynamic_cast<TDateTimePicker*>(g.editor());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Date(), rtl::EncodeDate(2026, 12, 17));
    EXPECT_EQ(picker->CalColors().TextColor, rtl::clBlack);
    picker->SetDate(rtl::EncodeDate(2027, 1, 2));
    g.press(VK_RETURN);
    // The date is written in the format it was read in, day first and padded with zeros: 2 January
    // 2027 becomes 02/01/2027.
    EXPECT_EQ(g.cell(1, 3), "02/01/2027");
}

TEST(GridEditLink, FailuresKeepTheCellAndLeaveNoEditor)
{
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    Grid g;
    g.addRow({1, 1, 3, 6}, {"R1", "P1", "12", "not a date"});

    // A date cell that is no date raises while preparing; no editor opens.
    EXPECT_THROW(g.tree.EditNode(g.rows[0], 3), rtl::EConvertError);
    EXPECT_FALSE(g.tree.IsEditing());
    EXPECT_TRUE(g.lastLink.expired());

    // A masked edit whose text is no integer raises at EndEdit: the tree cancels and releases the link,
    // the error reaches the caller, the cell keeps its value. A masked edit's integer is stored as one.
    class MaskedLink : public TGridEditLink {
    public:
        bool PrepareEdit(TVirtualStringTree& tree, TVirtualNode* node, TColumnIndex column) override
        {
            // The base call comes first because it may refuse the cell; the masked edit then
            // replaces the control it has placed.
            if (!TGridEditLink::PrepareEdit(tree, node, column))
                return false;
            auto masked = std::make_unique<TMaskEdit>("Masked");
            masked->SetEditMask("9999");
            masked->SetText(CellText(tree.GetNodeData<GridCellRecord>(node).values[column]));
            // The link takes over ownership of the control here.
            placeEditor(std::move(masked));
            return true;
        }
    };
    g.makeLink = [] { return std::make_shared<MaskedLink>(); };
    // An empty text is no integer, so it makes EndEdit raise.
    g.record(g.rows[0]).values[2] = std::string();
    ASSERT_TRUE(g.tree.EditNode(g.rows[0], 2));
    EXPECT_THROW(g.tree.SendToEditor(KeyDownMessage(VK_RETURN)), rtl::EConvertError);
    EXPECT_FALSE(g.tree.IsEditing());
    EXPECT_TRUE(g.lastLink.expired());
    EXPECT_EQ(g.cell(0, 2), "");
    EXPECT_FALSE(g.record(g.rows[0]).changed);

    // Opening the same cell again shows that the failed edit left nothing behind that blocks a new
    // one.
    ASSERT_TRUE(g.tree.EditNode(g.rows[0], 2));
    // The mask takes digits alone, so the x is dropped and "42" remains, which is stored as an
    // int.
    g.type("4x2");
    g.press(VK_RETURN);
    EXPECT_EQ(std::get<int>(g.record(g.rows[0]).values[2]), 42);

    // Another record type in the grid is refused, not misread.
    TVirtualStringTree other;
    other.SetNodeDataType<PropertyRecord>();
    TGridEditLink link;
    EXPECT_THROW(link.PrepareEdit(other, other.AddChild(nullptr), 0), rtl::Exception);
}

TEST(PropertyEditLink, EditsTheRowsValueWithItsKindsEditor)
{
    const auto queue = std::make_shared<sim::PostedMessages>();
    const ScopedMessagePump pump{queue};
    TVirtualStringTree tree("Properties");
    tree.SetNodeDataType<PropertyRecord>();
    tree.SetOptions(toEditable | toEditOnDblClick);
    tree.Header().Add().SetWidth(80);
    tree.Header().Add().SetWidth(120);
    // Here the tree hands out TPropertyEditLink itself, whose kind 3 is a masked edit, unlike the
    // filtered edit that the grid link gives for it.
    tree.OnCreateEditor = [](TVirtualNode*, TColumnIndex, std::shared_ptr<IVTEditLink>& link) {
        link = std::make_shared<TPropertyEditLink>();
    };
    TVirtualNode* number = tree.AddChild(nullptr);
    tree.GetNodeData<PropertyRecord>(number) = PropertyRecord{3, "7", false};
    TVirtualNode* style = tree.AddChild(nullptr);
    tree.GetNodeData<PropertyRecord>(style) = PropertyRecord{2, "Standard", false};
    // The record keeps its default values, for which no editor opens.
    TVirtualNode* none = tree.AddChild(nullptr);

    tree.ClickNode(number, 1);
    EXPECT_FALSE(tree.IsEditing());  // editing starts on double-click here
    tree.DblClickNode(number, 1);
    ASSERT_TRUE(tree.IsEditing());
    const auto link = std::dynamic_pointer_cast<TPropertyEditLink>(tree.EditLink());
    auto* masked = dynamic_cast<TMaskEdit*>(link->Editor());
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->EditMask(), "9999");
    for (const char c : std::string("1a2345"))
        tree.SendToEditor(CharMessage(c));
    // The 7 is already there; 1 is added, a refused, 2 and 3 fill the mask, and 4 and 5 no longer
    // fit.
    EXPECT_EQ(masked->Text(), "7123");  // digits only, four at most
    tree.SendToEditor(KeyDownMessage(VK_RETURN));
    EXPECT_EQ(tree.GetNodeData<PropertyRecord>(number).value, "7123");
    EXPECT_TRUE(tree.GetNodeData<PropertyRecord>(number).changed);
    EXPECT_TRUE(tree.Focused());

    tree.DblClickNode(style, 1);
    auto* combo = dynamic_cast<TComboBox*>(std::dynamic_pointer_cast<TPropertyEditLink>(tree.EditLink())->Editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Items().Count(), 3);
    EXPECT_EQ(combo->Items()[2], "Win32");
    tree.SendToEditor(KeyDownMessage(VK_RETURN));
    EXPECT_FALSE(tree.GetNodeData<PropertyRecord>(style).changed);

    tree.DblClickNode(none, 1);
    EXPECT_FALSE(tree.IsEditing());
}

TEST(GridColumns, RoutinesSwitchExactlyTheirOptions)
{
    TVirtualStringTree tree;
    TVirtualTreeColumn& column = tree.Header().Add();
    // Starting from no options at all makes the comparison show exactly which ones the routine
    // adds.
    column.SetOptions(0);
    SetColumnDefaultOptions(column);
    EXPECT_EQ(column.Options(), static_cast<TVTColumnOptions>(coAllowClick | coDraggable | coEnabled | coParentBidiMode |
                                                              coParentColor | coResizable | coShowDropMark | coVisible |
                                                              coAllowFocus));
    HideColumn(column);
    EXPECT_EQ(column.Options(), static_cast<TVTColumnOptions>(coAllowClick | coDraggable | coEnabled | coParentBidiMode |
                                                              coParentColor | coResizable | coShowDropMark | coAllowFocus));
    column.SetOptions(coResizable);
    ShowColumn(column);
    EXPECT_EQ(column.Options(), static_cast<TVTColumnOptions>(coResizable | coVisible));
    HideColumn(column);
    EXPECT_EQ(column.Options(), static_cast<TVTColumnOptions>(coResizable));
    // Options outside the routine's list stay as they were.
    column.SetOptions(1u << 20);
    SetColumnDefaultOptions(column);
    EXPECT_TRUE(column.Options() & (1u << 20));
}

}  // namespace
