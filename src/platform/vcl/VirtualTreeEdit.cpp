// In-place editing of the tree grid's cells and the tree's own string edit link.
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/VirtualTrees.h"

bool TVirtualStringTree::EditNode(TVirtualNode* node, TColumnIndex column)
{
    if (!node || !Has(toEditable))
        return false;
    // A running edit has to end first. If its link refuses, the old edit stays open and the new
    // one doesn't start.
    if (IsEditing() && !EndEditNode())
        return false;
    bool allowed = true;
    if (OnEditing)
        OnEditing(node, column, allowed);
    if (!allowed)
        return false;
    std::shared_ptr<IVTEditLink> link;
    if (OnCreateEditor)
        OnCreateEditor(node, column, link);
    else
        link = std::make_shared<TStringEditLink>();
    // Up to here the tree's own edit fields are untouched, so a missing link or a failed prepare
    // needs no undoing.
    if (!link || !link->PrepareEdit(*this, node, column))
        return false;
    focusedNode_ = node;
    focusedColumn_ = column;
    link->SetBounds(GetDisplayRect(node, column));
    // The edit is registered before BeginEdit, so that CancelEditNode can take it all back when
    // the link fails to start.
    editLink_ = link;
    editNode_ = node;
    editColumn_ = column;
    stateChange(tsEditing, 0);
    if (!link->BeginEdit()) {
        CancelEditNode();
        return false;
    }
    return true;
}

// Returns true only when an edit was open and its link agreed to end. A refusal leaves the edit
// running with its fields intact.
bool TVirtualStringTree::EndEditNode()
{
    // Held here so that a link ending itself from its own key handler lives to the end of this call.
    const std::shared_ptr<IVTEditLink> link = editLink_;
    if (!link)
        return false;
    // Copied because the fields are reset before OnEdited needs them.
    TVirtualNode* node = editNode_;
    const TColumnIndex column = editColumn_;
    bool ended = false;
    try {
        ended = link->EndEdit();
    } catch (...) {
        // The value stays as it was: cancel, release, and let the caller report the error.
        link->CancelEdit();
        editLink_.reset();
        editNode_ = nullptr;
        editColumn_ = NoColumn;
        stateChange(0, tsEditing);
        throw;
    }
    if (!ended)
        return false;
    // The edit is fully released before the events, so an OnEdited handler can start editing
    // another cell.
    editLink_.reset();
    editNode_ = nullptr;
    editColumn_ = NoColumn;
    stateChange(0, tsEditing);
    if (OnEdited)
        OnEdited(node, column);
    return true;
}

// Drops the edit without firing OnEdited. The fields are cleared before the link is told, so a
// nested call from inside CancelEdit finds no edit and returns false.
bool TVirtualStringTree::CancelEditNode()
{
    const std::shared_ptr<IVTEditLink> link = editLink_;
    if (!link)
        return false;
    editLink_.reset();
    editNode_ = nullptr;
    editColumn_ = NoColumn;
    link->CancelEdit();
    stateChange(0, tsEditing);
    return true;
}

TMessage TVirtualStringTree::SendToEditor(TMessage message)
{
    const std::shared_ptr<IVTEditLink> link = editLink_;
    if (link)
        link->ProcessMessage(message);
    return message;
}

TStringEditLink::TStringEditLink() : edit_(std::make_unique<TEdit>("StringEdit"))
{
    edit_->SetVisible(false);
    edit_->OnKeyDown = [this](int& key, TShiftState shift) { EditKeyDown(key, shift); };
}

TStringEditLink::~TStringEditLink() = default;

bool TStringEditLink::PrepareEdit(TVirtualStringTree& tree, TVirtualNode* node, TColumnIndex column)
{
    tree_ = &tree;
    node_ = node;
    column_ = column;
    // Kept so that EndEdit can tell whether the user changed anything.
    oldText_ = tree.GetText(node, column);
    edit_->SetParent(&tree);
    edit_->SetText(oldText_);
    return true;
}

bool TStringEditLink::BeginEdit()
{
    edit_->SetVisible(true);
    edit_->SetFocus();
    return true;
}

bool TStringEditLink::CancelEdit()
{
    edit_->SetVisible(false);
    return true;
}

bool TStringEditLink::EndEdit()
{
    // Unchanged text is not reported. If the handler behind DoNewText throws, the edit is still
    // visible, and the catch in EndEditNode hides it through CancelEdit.
    if (edit_->Text() != oldText_)
        tree_->DoNewText(node_, column_, edit_->Text());
    edit_->SetVisible(false);
    return true;
}

void TStringEditLink::EditKeyDown(int& key, TShiftState shift)
{
    switch (key) {
    case VK_RETURN:
        // Cleared before the edit ends, so the key counts as handled even when EndEditNode throws.
        key = 0;
        tree_->EndEditNode();
        break;
    case VK_ESCAPE:
        key = 0;
        tree_->CancelEditNode();
        break;
    case VK_UP:
    case VK_DOWN:
        // Plain arrows leave the cell: the key is posted to the tree, whose KeyDown ends the edit
        // and moves the focus once this handler has returned. With Shift, Alt or Ctrl held, the
        // key stays with the edit box.
        if ((shift & (ssShift | ssAlt | ssCtrl)) == 0) {
            PostMessageTo(*tree_, KeyDownMessage(key));
            key = 0;
        }
        break;
    default:
        break;
    }
}
