// What the tree grid shows, its listing, and the user's clicks, keys and clipboard actions.
#include <algorithm>

#include "platform/os/OsServices.h"
#include "platform/vcl/VirtualTrees.h"

// The tree stores no text: the handler supplies it on each call, and without one every cell is
// empty.
std::string TVirtualStringTree::GetText(TVirtualNode* node, TColumnIndex column, TVSTTextType textType) const
{
    std::string text;
    if (OnGetText)
        OnGetText(node, column, textType, text);
    return text;
}

// Asks each event in turn for one part of the cell. A part whose handler isn't set keeps the
// default from TCellView.
TCellView TVirtualStringTree::ViewCell(TVirtualNode* node, TColumnIndex column) const
{
    TCellView view;
    view.Text = GetText(node, column, ttNormal);
    if (Has(toShowStaticText))
        view.StaticText = GetText(node, column, ttStatic);
    if (OnGetImageIndexEx) {
        bool ghosted = false;
        OnGetImageIndexEx(node, Selected(node) ? ikSelected : ikNormal, column, ghosted, view.ImageIndex);
    }
    if (OnPaintText)
        OnPaintText(node, column, ttNormal, view.FontStyle, view.FontColor);
    if (OnBeforeCellPaint)
        OnBeforeCellPaint(node, column, view.Background);
    return view;
}

// Passes the edited text to the handler, which has to store it; otherwise the next GetText gives
// the old value again.
void TVirtualStringTree::DoNewText(TVirtualNode* node, TColumnIndex column, const std::string& text)
{
    if (OnNewText)
        OnNewText(node, column, text);
}

// Finds the row by walking the visible rows from the top, so the cost grows with the node's depth
// in the list. For the third row and a node height of 20, Top is 40 and Bottom 60. A node that
// isn't visible gets the position just below the last row.
TRect TVirtualStringTree::GetDisplayRect(const TVirtualNode* node, TColumnIndex column) const
{
    int row = 0;
    for (const TVirtualNode* n = GetFirstVisible(); n && n != node; n = GetNextVisible(n))
        ++row;
    TRect r;
    header_.ColumnBounds(column, Width(), r.Left, r.Right);
    r.Top = row * nodeHeight_;
    r.Bottom = r.Top + nodeHeight_;
    return r;
}

void TVirtualStringTree::InvalidateNode(const TVirtualNode* /*node*/)
{
    // Requests made during an update are not counted; EndUpdate makes one for all of them.
    if (updateCount_ == 0)
        ++invalidateCount_;
}

void TVirtualStringTree::RepaintNode(const TVirtualNode* /*node*/)
{
    if (updateCount_ == 0)
        ++repaintCount_;
}

void TVirtualStringTree::Invalidate()
{
    if (updateCount_ == 0)
        ++invalidateCount_;
}

namespace {

// Each result is three characters wide, so the text after it lines up for nodes with and without a
// check box.
const char* checkMark(TCheckType type, TCheckState state)
{
    if (type == ctNone)
        return "   ";
    if (IsChecked(state))
        return "[x]";
    if (IsMixed(state))
        return "[-]";
    return "[ ]";
}

}  // namespace

std::string TVirtualStringTree::Describe() const
{
    const std::vector<TColumnIndex> columns = header_.VisibleColumns();
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i)
        text += (i ? " | " : "") + header_.Column(columns[i]).Text();
    // A tree without columns shows its one column as column 0 (NoColumn to the events).
    const std::vector<TColumnIndex> shown = header_.Count() ? columns : std::vector<TColumnIndex>{NoColumn};
    for (TVirtualNode* n = GetFirstVisible(); n; n = GetNextVisible(n)) {
        // Two spaces per level, then the mark, then the cells: a checked node at level 1 with
        // texts a and b gives "  [x] a | b".
        std::string line(2 * static_cast<std::size_t>(GetNodeLevel(n)), ' ');
        line += checkMark(n->checkType_, n->checkState_);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const TCellView view = ViewCell(n, shown[i]);
            line += (i ? " | " : " ") + view.Text;
            if (!view.StaticText.empty())
                line += " - " + view.StaticText;
        }
        text += "\n" + line;
    }
    return text;
}

void TVirtualStringTree::moveFocus(TVirtualNode* to)
{
    // Null means there is no row to go to, as with Up on the first row, and leaves focus and
    // selection alone.
    if (!to)
        return;
    focusedNode_ = to;
    // Cleared explicitly, because with toMultiSelect SetSelected would add to the selection
    // instead of replacing it.
    ClearSelection();
    SetSelected(to, true);
}

void TVirtualStringTree::ClickNode(TVirtualNode* node, TColumnIndex column, bool onCheckBox, TShiftState shift)
{
    if (!node)
        return;
    // A click on a real check box only toggles it: focus, selection and a running edit stay as
    // they are. For a node without a check box the click counts as one on the cell.
    if (onCheckBox && node->checkType_ != ctNone) {
        ToggleCheck(node);
    } else {
        if (IsEditing())
            EndEditNode();
        focusedNode_ = node;
        focusedColumn_ = column;
        // Ctrl flips this one node and keeps the others; a click without it makes the node the
        // only selected one.
        if (Has(toMultiSelect) && (shift & ssCtrl)) {
            SetSelected(node, !node->selected_);
        } else {
            ClearSelection();
            SetSelected(node, true);
        }
    }
    // Fired after the check or selection has changed, so the handler sees the new state, and
    // before an editor opens.
    if (OnNodeClick)
        OnNodeClick(THitInfo{node, column, onCheckBox && node->checkType_ != ctNone});
    if (!onCheckBox && Has(toEditable) && Has(toEditOnClick))
        EditNode(node, column);
}

void TVirtualStringTree::DblClickNode(TVirtualNode* node, TColumnIndex column, TShiftState shift)
{
    if (!node)
        return;
    // A double click moves the focus but leaves the selection alone.
    focusedNode_ = node;
    focusedColumn_ = column;
    if (OnNodeDblClick)
        OnNodeDblClick(THitInfo{node, column, false});
    if (OnColumnDblClick)
        OnColumnDblClick(column, shift);
    if (Has(toEditable) && Has(toEditOnDblClick))
        EditNode(node, column);
}

TPopupMenu* TVirtualStringTree::RightClickNode(TVirtualNode* node, TColumnIndex column)
{
    if (node && Has(toRightClickSelect)) {
        focusedNode_ = node;
        focusedColumn_ = column;
        // A node that is already selected keeps the whole selection, so the menu can act on
        // several nodes.
        if (!node->selected_) {
            ClearSelection();
            SetSelected(node, true);
        }
    }
    TPopupMenu* menu = nullptr;
    if (OnGetPopupMenu)
        OnGetPopupMenu(node, column, menu);
    if (menu) {
        const TRect cell = node ? GetDisplayRect(node, column) : TRect{};
        // The menu opens at the cell's lower left corner, or at the default rectangle's when no
        // node was hit.
        menu->Popup(cell.Left, cell.Bottom);
    }
    return menu;
}

void TVirtualStringTree::ClickHeader(TColumnIndex column, TShiftState shift)
{
    // The range is tested before Column is called, since Column raises an error on a bad index.
    // Nothing is sorted here; that is up to the handler.
    if (column < 0 || column >= header_.Count() || !header_.Column(column).Has(coAllowClick))
        return;
    if (OnHeaderClick)
        OnHeaderClick(column, shift);
}

std::string TVirtualStringTree::SelectedText() const
{
    const std::vector<TColumnIndex> columns =
        header_.Count() ? header_.VisibleColumns() : std::vector<TColumnIndex>{NoColumn};
    std::string text;
    // A flag rather than a test for empty text, because the first row may itself be empty and
    // still needs a line break after it. Two rows of two cells give "a\tb\r\nc\td".
    bool first = true;
    for (TVirtualNode* n = GetFirstSelected(); n; n = GetNextSelected(n)) {
        if (!first)
            text += "\r\n";
        first = false;
        for (std::size_t i = 0; i < columns.size(); ++i)
            text += (i ? "\t" : "") + GetText(n, columns[i]);
    }
    return text;
}

void TVirtualStringTree::CopyToClipboard()
{
    // With nothing selected the clipboard keeps its content.
    if (selectedCount_ == 0)
        return;
    OsServices().SetClipboardText(SelectedText());
}

void TVirtualStringTree::CutToClipboard()
{
    if (selectedCount_ == 0)
        return;
    // The text is read from the nodes, so the copy has to come before they are deleted.
    CopyToClipboard();
    // Only the top-most selected nodes: deleting one takes its selected descendants with it.
    std::vector<TVirtualNode*> doomed;
    // The nodes are collected first, as deleting during the walk would free the node the next step
    // starts from. With A, its child A1 and B selected, only A and B are listed; A1 goes with A,
    // and deleting it again would use a freed node.
    for (TVirtualNode* n = GetFirstSelected(); n; n = GetNextSelected(n)) {
        bool underDoomed = false;
        for (TVirtualNode* p = n->Parent(); p && !underDoomed; p = p->Parent())
            underDoomed = p->selected_;
        if (!underDoomed)
            doomed.push_back(n);
    }
    BeginUpdate();
    for (TVirtualNode* n : doomed)
        DeleteNode(n);
    EndUpdate();
}

void TVirtualStringTree::KeyDown(int& key, TShiftState shift)
{
    const bool ctrl = (shift & ssCtrl) != 0;
    if (key == VK_UP || key == VK_DOWN) {
        // The edit is ended, not cancelled, so moving to another row keeps the typed text.
        if (IsEditing())
            EndEditNode();
        TVirtualNode* from = focusedNode_;
        // Without a focused node both arrows go to the first visible row.
        TVirtualNode* to = !from ? GetFirstVisible() : key == VK_UP ? GetPreviousVisible(from) : GetNextVisible(from);
        moveFocus(to);
        // Zero marks the key as handled. Arrows are used up even when there is no row to move to,
        // and keys not matched here pass on unchanged.
        key = 0;
    } else if (ctrl && key == 'C') {
        CopyToClipboard();
        key = 0;
    } else if (ctrl && key == 'X') {
        CutToClipboard();
        key = 0;
    } else if (ctrl && key == 'A') {
        SelectAll();
        key = 0;
    }
}
