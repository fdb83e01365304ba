/*
 * Builds, expands, selects in and lists a tree held as nested deques of nodes. Both adding calls
 * go through AddNode, which links the new node to its parent, puts it at one end of the sibling
 * list and raises the count. Expanding only sets flags, which Describe ignores. Select is where
 * events start, and the pointer it stores decides which line Describe marks.
 */
#include "platform/vcl/TreeView.h"

#include "rtl/Exception.h"

namespace {

using Nodes = std::deque<std::unique_ptr<TTreeNode>>;

// The range is tested on the signed index before the cast, so -1 raises the list error instead of
// turning into a huge position.
TTreeNode* nodeAt(const Nodes& nodes, int index)
{
    if (index < 0 || index >= static_cast<int>(nodes.size()))
        rtl::ThrowListIndexError(index);
    return nodes[static_cast<std::size_t>(index)].get();
}

}  // namespace

TTreeNode* TTreeNode::Item(int index) const
{
    return nodeAt(children_, index);
}

int TTreeNode::Level() const
{
    int level = 0;
    for (const TTreeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

void TTreeNode::Expand(bool recurse)
{
    expanded_ = true;
    if (recurse)
        for (auto& child : children_)
            child->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    expanded_ = false;
    if (recurse)
        for (auto& child : children_)
            child->Collapse(true);
}

TTreeNode* TTreeView::AddNode(TTreeNode* aParent, std::string aText, bool first)
{
    auto node = std::make_unique<TTreeNode>();
    node->text_ = std::move(aText);
    node->parent_ = aParent;
    // The raw pointer is taken before the move below, which leaves node empty.
    TTreeNode* added = node.get();
    auto& siblings = aParent ? aParent->children_ : roots_;
    if (first)
        siblings.push_front(std::move(node));
    else
        siblings.push_back(std::move(node));
    ++nodeCount_;
    return added;
}

TTreeNode* TTreeView::AddChild(TTreeNode* aParent, std::string aText)
{
    return AddNode(aParent, std::move(aText), false);
}

TTreeNode* TTreeView::AddFirst(TTreeNode* aParent, std::string aText)
{
    return AddNode(aParent, std::move(aText), true);
}

TTreeNode* TTreeView::Root(int index) const
{
    return nodeAt(roots_, index);
}

void TTreeView::FullExpand()
{
    for (auto& root : roots_)
        root->Expand(true);
}

void TTreeView::Select(TTreeNode* node)
{
    const bool changed = node != selected_;
    // Stored before the events run, so a handler that reads Selected already gets the new node.
    selected_ = node;
    if (changed && OnChange)
        OnChange(node);
    // A click on the node already selected skips OnChange but still gets here.
    if (OnClick)
        OnClick();
}

std::string TTreeView::Describe() const
{
    std::string text = Name() + ":";
    std::function<void(const Nodes&, int)> list = [&](const Nodes& nodes, int level) {
        for (const auto& node : nodes) {
            text += '\n';
            text += std::string(2 * static_cast<std::size_t>(level), ' ');
            text += node.get() == selected_ ? "> " : "  ";
            text += node->Text();
            list(node->children_, level + 1);
        }
    };
    list(roots_, 0);
    return text;
}
