#include "platform/vcl/TreeView.h"

#include "rtl/Exception.h"

namespace {

TTreeNode* nodeAt(const std::vector<std::unique_ptr<TTreeNode>>& nodes, int index)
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

TTreeNode* TTreeView::AddChild(TTreeNode* aParent, std::string aText)
{
    auto node = std::make_unique<TTreeNode>();
    node->text_ = std::move(aText);
    node->parent_ = aParent;
    auto& siblings = aParent ? aParent->children_ : roots_;
    siblings.push_back(std::move(node));
    return siblings.back().get();
}

TTreeNode* TTreeView::Root(int index) const
{
    return nodeAt(roots_, index);
}
