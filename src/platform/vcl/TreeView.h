#pragma once
// A headless tree control: nodes with a caption and ordered children, a selected node and expanded
// states. Nodes are owned by the tree; the pointers it hands out stay valid while the tree lives.
// Setting the selection in code fires no event; Select (the user's click on a node) fires OnChange,
// then OnClick; DblClick fires OnDblClick on the selected node.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/vcl/Controls.h"

class TTreeNode {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    TTreeNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    bool HasChildren() const { return !children_.empty(); }
    // The child at index; a bad index raises rtl::EListError.
    TTreeNode* Item(int index) const;
    // The depth below the top level (0 for a top-level node).
    int Level() const;
    bool Expanded() const { return expanded_; }
    // Expands (or collapses) the node, and with recurse every node below it.
    void Expand(bool recurse = false);
    void Collapse(bool recurse = false);

private:
    friend class TTreeView;
    std::string text_;
    TTreeNode* parent_ = nullptr;
    bool expanded_ = false;
    std::deque<std::unique_ptr<TTreeNode>> children_;
};

class TTreeView : public TControl {
public:
    using TControl::TControl;

    // Appends a node as the last child of aParent, or as the last top-level node when aParent is null.
    TTreeNode* AddChild(TTreeNode* aParent, std::string aText);
    // Adds a node as the first child of aParent, or before every top-level node when aParent is null.
    TTreeNode* AddFirst(TTreeNode* aParent, std::string aText);
    int RootCount() const { return static_cast<int>(roots_.size()); }
    // The top-level node at index; a bad index raises rtl::EListError.
    TTreeNode* Root(int index) const;
    // How many nodes the tree holds at every level.
    int NodeCount() const { return nodeCount_; }
    void FullExpand();

    int Indent() const { return indent_; }
    void SetIndent(int indent) { indent_ = indent; }

    // The selected node; null when none is. Setting it in code fires no event.
    TTreeNode* Selected() const { return selected_; }
    void SetSelected(TTreeNode* node) { selected_ = node; }
    // The user clicks the node: it becomes the selected one (OnChange when that changed), then OnClick.
    void Select(TTreeNode* node);
    std::function<void(TTreeNode* node)> OnChange;

    // The name, then one line per node in tree order (collapsed or not, as the command line has no
    // way to expand), indented by its level; the selected node is marked with ">".
    std::string Describe() const override;

private:
    TTreeNode* AddNode(TTreeNode* aParent, std::string aText, bool first);

    std::deque<std::unique_ptr<TTreeNode>> roots_;
    TTreeNode* selected_ = nullptr;
    int nodeCount_ = 0;
    int indent_ = 19;
};
