// The tree grid's structure: nodes, walking, expansion, checks, selection and sorting.
#include <algorithm>

#include "platform/vcl/VirtualTrees.h"
#include "rtl/Exception.h"

// Finds the neighbour through the stored index_ instead of searching the parent's list, so it is
// right only while index_ matches the node's real place; renumber keeps that true after inserts,
// deletes and sorts. The root has no parent and so no siblings.
TVirtualNode* TVirtualNode::NextSibling() const
{
    if (!parent_ || index_ + 1 >= parent_->children_.size())
        return nullptr;
    return parent_->children_[index_ + 1].get();
}

TVirtualNode* TVirtualNode::PrevSibling() const
{
    if (!parent_ || index_ == 0)
        return nullptr;
    return parent_->children_[index_ - 1].get();
}

TVirtualTreeColumn& TVTHeader::Add()
{
    auto column = std::make_unique<TVirtualTreeColumn>();
    // Both numbers are read before the push, so the first column gets 0, the second 1, and display
    // order starts out equal to creation order.
    column->index_ = Count();
    column->position_ = Count();
    columns_.push_back(std::move(column));
    return *columns_.back();
}

TVirtualTreeColumn& TVTHeader::Column(TColumnIndex index) const
{
    if (index < 0 || index >= Count())
        rtl::ThrowListIndexError(index);
    return *columns_[static_cast<std::size_t>(index)];
}

// Gives column indexes, not positions, in display order. The sort is stable, so columns that share
// a position stay in index order.
std::vector<TColumnIndex> TVTHeader::VisibleColumns() const
{
    std::vector<TColumnIndex> visible;
    for (const auto& column : columns_)
        if (column->Has(coVisible))
            visible.push_back(column->Index());
    std::stable_sort(visible.begin(), visible.end(),
                     [this](TColumnIndex a, TColumnIndex b) { return Column(a).Position() < Column(b).Position(); });
    return visible;
}

// Adds up the widths of the visible columns shown before this one. With visible widths 100, 50 and
// 80, the third column runs from 150 to 230. Without columns, or with an index out of range, the
// cell spans the whole tree width.
void TVTHeader::ColumnBounds(TColumnIndex index, int treeWidth, int& left, int& right) const
{
    left = 0;
    right = treeWidth;
    if (columns_.empty() || index < 0 || index >= Count())
        return;
    for (const TColumnIndex visible : VisibleColumns()) {
        if (visible == index)
            break;
        left += Column(visible).Width();
    }
    right = left + Column(index).Width();
}

TVirtualStringTree::TVirtualStringTree(std::string name)
    : TControl(std::move(name)), root_(new TVirtualNode())
{
    // The root holds the top-level nodes and is no row itself. It stays expanded so that walks
    // which test the parents' expanded_ don't treat the top level as hidden.
    root_->expanded_ = true;
}

TVirtualStringTree::~TVirtualStringTree()
{
    // The link's editor has the tree as parent; it goes first.
    editLink_.reset();
}

void TVirtualStringTree::throwWrongData(const TVirtualNode* node, const std::type_info& wanted)
{
    if (!node)
        throw rtl::Exception("No node to take a record of");
    throw rtl::Exception(std::string("The node's record is not of the type asked for (") + wanted.name() + ")");
}

TVirtualNode* TVirtualStringTree::makeNode(TVirtualNode* parent, TVTNodeAttachMode mode)
{
    // A null parent means the top level, so the rest of the method has a real parent to work with.
    TVirtualNode* into = parent ? parent : root_.get();
    auto node = std::unique_ptr<TVirtualNode>(new TVirtualNode());
    node->parent_ = into;
    // The record is made before the node joins the tree: if the factory throws, the unique_ptr
    // frees the node and the tree is unchanged.
    if (makeData_)
        node->data_ = makeData_();
    TVirtualNode* made = node.get();
    // Putting a node in front shifts every sibling by one, so all are renumbered; an append only
    // needs the new node's own index, which is the old child count.
    if (mode == amAddChildFirst) {
        into->children_.insert(into->children_.begin(), std::move(node));
        renumber(into, 0);
    } else {
        made->index_ = static_cast<unsigned>(into->children_.size());
        into->children_.push_back(std::move(node));
    }
    ++totalCount_;
    structureChanged();
    return made;
}

TVirtualNode* TVirtualStringTree::AddChild(TVirtualNode* parent) { return makeNode(parent, amAddChildLast); }

TVirtualNode* TVirtualStringTree::InsertNode(TVirtualNode* parent, TVTNodeAttachMode mode)
{
    return makeNode(parent, mode);
}

// Restores index_ from position from onwards; earlier entries must already be right. After the
// child at 2 of five is erased, a call with 2 turns the old 3 and 4 into 2 and 3.
void TVirtualStringTree::renumber(TVirtualNode* parent, unsigned from)
{
    for (std::size_t i = from; i < parent->children_.size(); ++i)
        parent->children_[i]->index_ = static_cast<unsigned>(i);
}

// Counts and pointers that the subtree's removal would leave dangling.
void TVirtualStringTree::forgetSubtree(TVirtualNode* node)
{
    // An explicit stack replaces recursion, so a very deep subtree can't exhaust the call stack.
    std::vector<TVirtualNode*> pending{node};
    while (!pending.empty()) {
        TVirtualNode* n = pending.back();
        pending.pop_back();
        // The edit is cancelled while its node still exists, because the link may hold a pointer
        // to it.
        if (n == editNode_)
            CancelEditNode();
        if (n == focusedNode_)
            focusedNode_ = nullptr;
        if (n->selected_)
            --selectedCount_;
        --totalCount_;
        for (const auto& child : n->children_)
            pending.push_back(child.get());
    }
}

void TVirtualStringTree::DeleteNode(TVirtualNode* node)
{
    if (!node || node == root_.get())
        return;
    // This has to run before the erase, which frees the node and everything below it. For the same
    // reason parent and index are copied out first.
    forgetSubtree(node);
    TVirtualNode* parent = node->parent_;
    const unsigned index = node->index_;
    parent->children_.erase(parent->children_.begin() + index);
    renumber(parent, index);
    structureChanged();
}

// Empties the node but keeps it; null empties the top level. The counts are settled child by child
// before clear frees the subtrees, and no renumbering follows as no siblings remain.
void TVirtualStringTree::DeleteChildren(TVirtualNode* node)
{
    TVirtualNode* parent = node ? node : root_.get();
    for (const auto& child : parent->children_)
        forgetSubtree(child.get());
    parent->children_.clear();
    structureChanged();
}

void TVirtualStringTree::Clear() { DeleteChildren(nullptr); }

void TVirtualStringTree::structureChanged()
{
    // Cleared even during an update, so AbsoluteIndex stays right in the middle of a batch; only
    // the redraw waits for EndUpdate.
    absoluteValid_ = false;
    if (updateCount_ == 0)
        Invalidate();
}

unsigned TVirtualStringTree::GetNodeLevel(const TVirtualNode* node) const
{
    unsigned level = 0;
    for (const TVirtualNode* p = node->Parent(); p; p = p->Parent())
        ++level;
    return level;
}

// One walk numbers every node, so asking for many nodes' indexes costs one pass in all.
void TVirtualStringTree::updateAbsoluteIndexes() const
{
    unsigned index = 0;
    for (TVirtualNode* n = GetFirst(); n; n = GetNext(n))
        n->absoluteIndex_ = index++;
    absoluteValid_ = true;
}

// The number is the node's place in the full walk, counting nodes under collapsed parents too. The
// first call after a structure change renumbers the whole tree, later calls just read the stored
// value.
unsigned TVirtualStringTree::AbsoluteIndex(const TVirtualNode* node) const
{
    if (!absoluteValid_)
        updateAbsoluteIndexes();
    return node->absoluteIndex_;
}

// Calls nest: only the outermost pair reports tsUpdating, and redraw requests in between are
// dropped in favour of the single one EndUpdate makes.
void TVirtualStringTree::BeginUpdate()
{
    if (updateCount_++ == 0)
        stateChange(tsUpdating, 0);
}

void TVirtualStringTree::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count can't drop below zero.
    if (updateCount_ == 0)
        return;
    if (--updateCount_ == 0) {
        stateChange(0, tsUpdating);
        Invalidate();
    }
}

// Steps through the tree parent first, whether nodes are expanded or not: the first child if there
// is one, else the next sibling of the node or of its nearest ancestor that has one. With A
// holding A1 and A2, and B after A, the step from A2 climbs to A and returns B.
TVirtualNode* TVirtualStringTree::GetNext(const TVirtualNode* node) const
{
    if (!node)
        return nullptr;
    if (!node->children_.empty())
        return node->children_.front().get();
    for (const TVirtualNode* n = node; n && n != root_.get(); n = n->parent_)
        if (TVirtualNode* sibling = n->NextSibling())
            return sibling;
    return nullptr;
}

// Only the ancestors count: a collapsed node is itself a visible row, while its children are not.
bool TVirtualStringTree::IsVisibleRow(const TVirtualNode* node) const
{
    for (const TVirtualNode* p = node->Parent(); p; p = p->Parent())
        if (!p->expanded_)
            return false;
    return true;
}

// Same walk as GetNext, but it enters expanded nodes only. It expects a node that is itself a
// visible row, since the climb doesn't check whether the ancestors are expanded.
TVirtualNode* TVirtualStringTree::GetNextVisible(const TVirtualNode* node) const
{
    if (!node)
        return nullptr;
    if (node->expanded_ && !node->children_.empty())
        return node->children_.front().get();
    for (const TVirtualNode* n = node; n && n != root_.get(); n = n->parent_)
        if (TVirtualNode* sibling = n->NextSibling())
            return sibling;
    return nullptr;
}

// Mirrors GetNextVisible. The row above is the last open descendant of the previous sibling, or
// the parent when there is no previous sibling. With A expanded over A1 and A2, and B after A, the
// row above B is A2 and the row above A1 is A.
TVirtualNode* TVirtualStringTree::GetPreviousVisible(const TVirtualNode* node) const
{
    if (!node)
        return nullptr;
    TVirtualNode* prev = node->PrevSibling();
    if (!prev)
        return node->Parent();
    while (prev->expanded_ && !prev->children_.empty())
        prev = prev->children_.back().get();
    return prev;
}

void TVirtualStringTree::SetExpanded(TVirtualNode* node, bool expanded)
{
    if (!node || node->expanded_ == expanded)
        return;
    // The handler is asked while the node is still collapsed, and a refusal leaves it so without a
    // redraw. Collapsing asks nobody.
    if (expanded && OnExpanding) {
        bool allowed = true;
        OnExpanding(node, allowed);
        if (!allowed)
            return;
    }
    node->expanded_ = expanded;
    structureChanged();
}

void TVirtualStringTree::ToggleCheck(TVirtualNode* node)
{
    if (!node || node->checkType_ == ctNone)
        return;
    const TCheckState state = IsChecked(node->checkState_) ? csUncheckedNormal : csCheckedNormal;
    node->checkState_ = state;
    // A tri-state node hands its new state to everything below it. A descendant without a check
    // box is skipped together with its whole subtree, as its children are never pushed.
    if (Has(toAutoTristateTracking) && node->checkType_ == ctTriStateCheckBox) {
        std::vector<TVirtualNode*> pending;
        for (const auto& child : node->children_)
            pending.push_back(child.get());
        while (!pending.empty()) {
            TVirtualNode* n = pending.back();
            pending.pop_back();
            if (n->checkType_ == ctNone)
                continue;
            n->checkState_ = state;
            for (const auto& child : n->children_)
                pending.push_back(child.get());
        }
    }
    // Runs after the node and its descendants have their final states, because the parents are
    // worked out from them.
    if (Has(toAutoTristateTracking))
        trackParents(node);
    InvalidateNode(node);
}

// Each tri-state parent shows its children's mix: all checked, all unchecked, or mixed.
void TVirtualStringTree::trackParents(TVirtualNode* node)
{
    // Climbs from the bottom up, so each level reads the state just written below it, and stops at
    // the first parent that isn't tri-state. One checked and one unchecked child make the parent
    // mixed; a mixed child sets both flags, so the grandparent becomes mixed too.
    for (TVirtualNode* parent = node->Parent(); parent && parent->checkType_ == ctTriStateCheckBox;
         parent = parent->Parent()) {
        bool anyChecked = false;
        bool anyUnchecked = false;
        for (const auto& child : parent->children_) {
            if (child->checkType_ == ctNone)
                continue;
            if (IsChecked(child->checkState_))
                anyChecked = true;
            else if (IsMixed(child->checkState_))
                anyChecked = anyUnchecked = true;
            else
                anyUnchecked = true;
        }
        if (!anyChecked && !anyUnchecked)
            break;
        parent->checkState_ = anyChecked && anyUnchecked ? csMixedNormal : anyChecked ? csCheckedNormal : csUncheckedNormal;
    }
}

void TVirtualStringTree::SetSelected(TVirtualNode* node, bool selected)
{
    // Leaving early when nothing changes also keeps selectedCount_ exact: selecting a node twice
    // counts it once.
    if (!node || node->selected_ == selected)
        return;
    // Without toMultiSelect the old selection goes first; clearing after the flag is set would
    // unselect this node as well.
    if (selected && !Has(toMultiSelect))
        ClearSelection();
    node->selected_ = selected;
    selectedCount_ += selected ? 1 : -1;
    InvalidateNode(node);
}

void TVirtualStringTree::ClearSelection()
{
    if (selectedCount_ == 0)
        return;
    for (TVirtualNode* n = GetFirst(); n; n = GetNext(n))
        n->selected_ = false;
    selectedCount_ = 0;
    Invalidate();
}

void TVirtualStringTree::SelectAll()
{
    if (!Has(toMultiSelect))
        return;
    for (TVirtualNode* n = GetFirst(); n; n = GetNext(n))
        n->selected_ = true;
    // The walk has flagged every node, so the two counts are equal; the root is in neither.
    selectedCount_ = totalCount_;
    Invalidate();
}

TVirtualNode* TVirtualStringTree::GetFirstSelected() const
{
    TVirtualNode* first = GetFirst();
    // GetNextSelected starts after the node it is given, so the first node is tested here. In an
    // empty tree first is null and the result is null.
    return first && first->selected_ ? first : GetNextSelected(first);
}

TVirtualNode* TVirtualStringTree::GetNextSelected(const TVirtualNode* node) const
{
    if (selectedCount_ == 0)
        return nullptr;
    for (TVirtualNode* n = GetNext(node); n; n = GetNext(n))
        if (n->selected_)
            return n;
    return nullptr;
}

// Orders one level only. Descending tests for result > 0 instead of reversing the list, so equal
// nodes keep their order in both directions. The handler must compare consistently, as
// std::stable_sort requires a strict weak ordering.
void TVirtualStringTree::sortChildren(TVirtualNode* parent, TColumnIndex column, TSortDirection direction)
{
    if (parent->children_.size() < 2 || !OnCompareNodes)
        return;
    std::stable_sort(parent->children_.begin(), parent->children_.end(),
                     [&](const std::unique_ptr<TVirtualNode>& a, const std::unique_ptr<TVirtualNode>& b) {
                         int result = 0;
                         OnCompareNodes(a.get(), b.get(), column, result);
                         return direction == sdAscending ? result < 0 : result > 0;
                     });
    // The sort moved the pointers but not their index_ values, which sibling lookups and deletion
    // rely on.
    renumber(parent, 0);
}

// Sorts just the direct children of the node, or the top level for null; deeper levels keep their
// order and the header's sort settings aren't touched.
void TVirtualStringTree::Sort(TVirtualNode* node, TColumnIndex column, TSortDirection direction)
{
    sortChildren(node ? node : root_.get(), column, direction);
    structureChanged();
}

// Records the column and direction in the header, then sorts the children of every node that has
// some, starting at the root.
void TVirtualStringTree::SortTree(TColumnIndex column, TSortDirection direction)
{
    header_.SetSortColumn(column);
    header_.SetSortDirection(direction);
    std::vector<TVirtualNode*> pending{root_.get()};
    while (!pending.empty()) {
        TVirtualNode* n = pending.back();
        pending.pop_back();
        sortChildren(n, column, direction);
        for (const auto& child : n->children_)
            if (!child->children_.empty())
                pending.push_back(child.get());
    }
    structureChanged();
}

void TVirtualStringTree::stateChange(TVirtualTreeStates enter, TVirtualTreeStates leave)
{
    if (OnStateChange)
        OnStateChange(enter, leave);
}
