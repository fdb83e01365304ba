#pragma once
// A headless tree control: nodes with a caption and ordered children. Nodes are owned by the tree;
// the pointers it hands out stay valid while the tree lives.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TTreeNode {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    TTreeNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    // The child at index; a bad index raises rtl::EListError.
    TTreeNode* Item(int index) const;

private:
    friend class TTreeView;
    std::string text_;
    TTreeNode* parent_ = nullptr;
    std::vector<std::unique_ptr<TTreeNode>> children_;
};

class TTreeView {
public:
    // Appends a node as the last child of aParent, or as the last top-level node when aParent is null.
    TTreeNode* AddChild(TTreeNode* aParent, std::string aText);
    int RootCount() const { return static_cast<int>(roots_.size()); }
    // The top-level node at index; a bad index raises rtl::EListError.
    TTreeNode* Root(int index) const;

private:
    std::vector<std::unique_ptr<TTreeNode>> roots_;
};
