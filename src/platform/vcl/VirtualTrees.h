#pragma once
// A headless tree grid: nodes in a tree owned by the control, one data record per node of the
// owner's type, check boxes with automatic tri-state tracking, focus and selection, a header of
// columns with sorting, display events asked by a "what the user sees" query, popup menus per node,
// copying to the clipboard, and in-place editing through edit links. Nothing is drawn; repaints and
// invalidations are counted.
//
// A user's action (ClickNode, DblClickNode, RightClickNode, ClickHeader, keys through ProcessMessage)
// runs the tree's own behaviour and fires the events; setting a state in code fires nothing and
// propagates nothing.
//
// Sections: structure, walking, checks, selection and sorting in VirtualTree.cpp; display, listing,
// clicks, keys and the clipboard in VirtualTreeView.cpp; editing and the string edit link in
// VirtualTreeEdit.cpp.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Menus.h"
#include "rtl/Colors.h"

using TColumnIndex = int;
constexpr TColumnIndex NoColumn = -1;

enum TCheckType { ctNone, ctCheckBox, ctTriStateCheckBox };
// "Pressed" is the state while the mouse button is down on the box; it counts as its plain state.
enum TCheckState {
    csUncheckedNormal, csUncheckedPressed, csCheckedNormal, csCheckedPressed, csMixedNormal, csMixedPressed
};
enum TVTNodeAttachMode { amAddChildFirst, amAddChildLast };
enum TSortDirection { sdAscending, sdDescending };
enum TVSTTextType { ttNormal, ttStatic };
enum TVTImageKind { ikNormal, ikSelected, ikState, ikOverlay };

enum TVTColumnOption : unsigned {
    coAllowClick = 1u << 0, coDraggable = 1u << 1, coEnabled = 1u << 2, coParentBidiMode = 1u << 3,
    coParentColor = 1u << 4, coResizable = 1u << 5, coShowDropMark = 1u << 6, coVisible = 1u << 7,
    coAllowFocus = 1u << 8
};
using TVTColumnOptions = unsigned;

enum TVTTreeOption : unsigned {
    toAutoTristateTracking = 1u << 0, toEditable = 1u << 1, toEditOnClick = 1u << 2, toEditOnDblClick = 1u << 3,
    toMultiSelect = 1u << 4, toRightClickSelect = 1u << 5, toShowStaticText = 1u << 6
};
using TVTTreeOptions = unsigned;

// States reported through OnStateChange.
enum TVirtualTreeState : unsigned { tsEditing = 1u << 0, tsUpdating = 1u << 1 };
using TVirtualTreeStates = unsigned;

enum TFontStyle : unsigned { fsBold = 1u, fsItalic = 2u, fsUnderline = 4u, fsStrikeOut = 8u };
using TFontStyles = unsigned;

inline bool IsChecked(TCheckState state) { return state == csCheckedNormal || state == csCheckedPressed; }
inline bool IsMixed(TCheckState state) { return state == csMixedNormal || state == csMixedPressed; }

class TVirtualStringTree;

class TVirtualNode {
public:
    TVirtualNode(const TVirtualNode&) = delete;
    TVirtualNode& operator=(const TVirtualNode&) = delete;

    // Null for a top-level node.
    TVirtualNode* Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
    // The position among its siblings, from 0.
    unsigned Index() const { return index_; }
    unsigned ChildCount() const { return static_cast<unsigned>(children_.size()); }
    TVirtualNode* FirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    TVirtualNode* LastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    TVirtualNode* NextSibling() const;
    TVirtualNode* PrevSibling() const;

private:
    friend class TVirtualStringTree;
    TVirtualNode() = default;

    TVirtualNode* parent_ = nullptr;
    std::vector<std::unique_ptr<TVirtualNode>> children_;
    unsigned index_ = 0;
    unsigned absoluteIndex_ = 0;
    TCheckType checkType_ = ctNone;
    TCheckState checkState_ = csUncheckedNormal;
    bool expanded_ = false;
    bool selected_ = false;
    std::any data_;
};

class TVirtualTreeColumn {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    // The place among the columns from the left, from 0.
    int Position() const { return position_; }
    void SetPosition(int position) { position_ = position; }
    TVTColumnOptions Options() const { return options_; }
    void SetOptions(TVTColumnOptions options) { options_ = options; }
    bool Has(TVTColumnOption option) const { return (options_ & option) != 0; }
    int Index() const { return index_; }

private:
    friend class TVTHeader;
    std::string text_;
    int width_ = 50;
    int position_ = 0;
    int index_ = 0;
    TVTColumnOptions options_ = coAllowClick | coDraggable | coEnabled | coParentBidiMode | coParentColor |
                                coResizable | coShowDropMark | coVisible | coAllowFocus;
};

class TVTHeader {
public:
    // Appends a column at the right; its index and position are its number.
    TVirtualTreeColumn& Add();
    int Count() const { return static_cast<int>(columns_.size()); }
    // The column of that index; a bad index raises rtl::EListError.
    TVirtualTreeColumn& Column(TColumnIndex index) const;
    // Visible columns from the left.
    std::vector<TColumnIndex> VisibleColumns() const;
    // Left and right edges of a visible column (the columns left of it by position add up); a tree
    // without columns is one column of the given width.
    void ColumnBounds(TColumnIndex index, int treeWidth, int& left, int& right) const;

    TColumnIndex SortColumn() const { return sortColumn_; }
    void SetSortColumn(TColumnIndex column) { sortColumn_ = column; }
    TSortDirection SortDirection() const { return sortDirection_; }
    void SetSortDirection(TSortDirection direction) { sortDirection_ = direction; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

private:
    std::vector<std::unique_ptr<TVirtualTreeColumn>> columns_;
    TColumnIndex sortColumn_ = NoColumn;
    TSortDirection sortDirection_ = sdAscending;
    bool visible_ = true;
};

// The editor of one cell, created by the tree's OnCreateEditor for one edit and held by the tree
// (shared ownership) until the edit ends or is cancelled. Calling order: PrepareEdit, SetBounds,
// BeginEdit, then ProcessMessage for the editor's keys, and EndEdit or CancelEdit.
class IVTEditLink {
public:
    virtual ~IVTEditLink() = default;
    virtual bool BeginEdit() = 0;
    virtual bool CancelEdit() = 0;
    virtual bool EndEdit() = 0;
    virtual bool PrepareEdit(TVirtualStringTree& tree, TVirtualNode* node, TColumnIndex column) = 0;
    virtual TRect GetBounds() const = 0;
    virtual void ProcessMessage(TMessage& message) = 0;
    virtual void SetBounds(TRect r) = 0;
};

// Where a click landed.
struct THitInfo {
    TVirtualNode* HitNode = nullptr;
    TColumnIndex HitColumn = NoColumn;
    bool OnCheckBox = false;
};

// What the user sees of one cell.
struct TCellView {
    std::string Text;
    std::string StaticText;
    int ImageIndex = -1;
    TFontStyles FontStyle = 0;
    rtl::TColor FontColor = rtl::clWindowText;
    rtl::TColor Background = rtl::clWindow;
};

class TVirtualStringTree : public TControl {
public:
    explicit TVirtualStringTree(std::string name = {});
    ~TVirtualStringTree() override;

    // --- Options, header (VirtualTree.cpp) ---
    TVTTreeOptions Options() const { return options_; }
    void SetOptions(TVTTreeOptions options) { options_ = options; }
    bool Has(TVTTreeOption option) const { return (options_ & option) != 0; }
    TVTHeader& Header() { return header_; }
    const TVTHeader& Header() const { return header_; }
    int DefaultNodeHeight() const { return nodeHeight_; }
    void SetDefaultNodeHeight(int height) { nodeHeight_ = height; }

    // --- Node records ---
    // Every node made from now on carries a default-made T.
    template <class T>
    void SetNodeDataType()
    {
        makeData_ = [] { return std::any(T{}); };
    }
    // The node's record; rtl::Exception when the node holds no record of type T.
    template <class T>
    T& GetNodeData(TVirtualNode* node) const
    {
        T* data = node ? std::any_cast<T>(&node->data_) : nullptr;
        if (!data)
            throwWrongData(node, typeid(T));
        return *data;
    }

    // --- Structure ---
    // A new node as the last child of parent (null: the last top-level node).
    TVirtualNode* AddChild(TVirtualNode* parent);
    // A new node as first or last child of parent; InsertNode(nullptr, amAddChildFirst) adds at the top.
    TVirtualNode* InsertNode(TVirtualNode* parent, TVTNodeAttachMode mode);
    // Deletes the node and everything below it; an edit of a deleted node is cancelled first.
    void DeleteNode(TVirtualNode* node);
    void DeleteChildren(TVirtualNode* node);
    void Clear();
    unsigned RootNodeCount() const { return static_cast<unsigned>(root_->children_.size()); }
    unsigned TotalCount() const { return totalCount_; }
    // Top-level nodes are at level 0.
    unsigned GetNodeLevel(const TVirtualNode* node) const;
    // The place in tree order (collapsed subtrees included), from 0.
    unsigned AbsoluteIndex(const TVirtualNode* node) const;
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // --- Walking (collapsed subtrees included) ---
    TVirtualNode* GetFirst() const { return root_->FirstChild(); }
    TVirtualNode* GetNext(const TVirtualNode* node) const;
    TVirtualNode* GetFirstChild(const TVirtualNode* node) const { return node ? node->FirstChild() : GetFirst(); }
    TVirtualNode* GetNextSibling(const TVirtualNode* node) const { return node ? node->NextSibling() : nullptr; }
    // Only nodes whose parents are all expanded (the rows the user sees).
    TVirtualNode* GetFirstVisible() const { return GetFirst(); }
    TVirtualNode* GetNextVisible(const TVirtualNode* node) const;
    TVirtualNode* GetPreviousVisible(const TVirtualNode* node) const;
    bool IsVisibleRow(const TVirtualNode* node) const;

    // --- Expansion ---
    bool Expanded(const TVirtualNode* node) const { return node && node->expanded_; }
    // Expanding asks OnExpanding first, which may fill the children or refuse.
    void SetExpanded(TVirtualNode* node, bool expanded);
    std::function<void(TVirtualNode* node, bool& allowed)> OnExpanding;

    // --- Checks ---
    TCheckType CheckType(const TVirtualNode* node) const { return node->checkType_; }
    void SetCheckType(TVirtualNode* node, TCheckType type) { node->checkType_ = type; }
    TCheckState CheckState(const TVirtualNode* node) const { return node->checkState_; }
    // In code: the node alone, nothing follows.
    void SetCheckState(TVirtualNode* node, TCheckState state) { node->checkState_ = state; }
    // A user's click on the box: checked becomes unchecked, anything else checked; with automatic
    // tri-state tracking the node's children follow and tri-state parents show their children's mix.
    void ToggleCheck(TVirtualNode* node);

    // --- Focus and selection ---
    TVirtualNode* FocusedNode() const { return focusedNode_; }
    void SetFocusedNode(TVirtualNode* node) { focusedNode_ = node; }
    TColumnIndex FocusedColumn() const { return focusedColumn_; }
    void SetFocusedColumn(TColumnIndex column) { focusedColumn_ = column; }
    bool Selected(const TVirtualNode* node) const { return node && node->selected_; }
    // Selecting one node without multi-select clears the others.
    void SetSelected(TVirtualNode* node, bool selected);
    void ClearSelection();
    // Every node, when multi-select is on.
    void SelectAll();
    unsigned SelectedCount() const { return selectedCount_; }
    TVirtualNode* GetFirstSelected() const;
    TVirtualNode* GetNextSelected(const TVirtualNode* node) const;

    // --- Sorting ---
    // Sorts the children of every node by OnCompareNodes (result < 0: node1 first), stable; the
    // header's sort column and direction are set.
    void SortTree(TColumnIndex column, TSortDirection direction);
    // Sorts the node's children (null: the top-level nodes) only.
    void Sort(TVirtualNode* node, TColumnIndex column, TSortDirection direction);
    std::function<void(TVirtualNode* node1, TVirtualNode* node2, TColumnIndex column, int& result)> OnCompareNodes;

    // --- Display (VirtualTreeView.cpp) ---
    std::function<void(TVirtualNode* node, TColumnIndex column, TVSTTextType textType, std::string& text)> OnGetText;
    std::function<void(TVirtualNode* node, TColumnIndex column, const std::string& newText)> OnNewText;
    std::function<void(TVirtualNode* node, TVTImageKind kind, TColumnIndex column, bool& ghosted, int& imageIndex)>
        OnGetImageIndexEx;
    std::function<void(TVirtualNode* node, TColumnIndex column, TVSTTextType textType, TFontStyles& style,
                       rtl::TColor& colour)>
        OnPaintText;
    std::function<void(TVirtualNode* node, TColumnIndex column, rtl::TColor& background)> OnBeforeCellPaint;
    std::string GetText(TVirtualNode* node, TColumnIndex column, TVSTTextType textType = ttNormal) const;
    // What the user sees of the cell: texts, image, font and background, asked of the events.
    TCellView ViewCell(TVirtualNode* node, TColumnIndex column) const;
    // Runs OnNewText (an edit's result).
    void DoNewText(TVirtualNode* node, TColumnIndex column, const std::string& text);
    // The cell's rectangle: its row among the visible rows, the column's edges.
    TRect GetDisplayRect(const TVirtualNode* node, TColumnIndex column) const;
    void InvalidateNode(const TVirtualNode* node);
    void RepaintNode(const TVirtualNode* node);
    void Invalidate();
    int InvalidateCount() const { return invalidateCount_; }
    int RepaintCount() const { return repaintCount_; }
    // The header (visible columns joined by " | ") and one line per visible row: indented two blanks
    // per level, the check mark ("[x]", "[ ]", "[-]", three blanks without a box), the text, static
    // text after " - ", then the other visible columns after " | ".
    std::string Describe() const override;

    // --- The user's actions ---
    std::function<void(const THitInfo& hitInfo)> OnNodeClick;
    std::function<void(const THitInfo& hitInfo)> OnNodeDblClick;
    std::function<void(TColumnIndex column, TShiftState shift)> OnColumnDblClick;
    std::function<void(TColumnIndex column, TShiftState shift)> OnHeaderClick;
    std::function<void(TVirtualNode* node, TColumnIndex column, TPopupMenu*& menu)> OnGetPopupMenu;
    std::function<void(TVirtualTreeStates enter, TVirtualTreeStates leave)> OnStateChange;
    // A click on the cell (or its check box): focus, selection, the check with tracking, OnNodeClick,
    // then an edit when the tree edits on click.
    void ClickNode(TVirtualNode* node, TColumnIndex column, bool onCheckBox = false, TShiftState shift = 0);
    // OnNodeDblClick, OnColumnDblClick, then an edit when the tree edits on double-click.
    void DblClickNode(TVirtualNode* node, TColumnIndex column, TShiftState shift = 0);
    // Selects the node when right-click select is on, then asks OnGetPopupMenu; the menu is opened and
    // returned, null when the handler gave none (the tree has no menu of its own).
    TPopupMenu* RightClickNode(TVirtualNode* node, TColumnIndex column);
    // OnHeaderClick when the column allows clicks.
    void ClickHeader(TColumnIndex column, TShiftState shift = 0);
    // The selected nodes' visible cells, a tab between columns and CR LF between rows.
    std::string SelectedText() const;
    void CopyToClipboard();
    // Copies, then deletes the selected nodes.
    void CutToClipboard();

    // --- In-place editing (VirtualTreeEdit.cpp) ---
    std::function<void(TVirtualNode* node, TColumnIndex column, bool& allowed)> OnEditing;
    std::function<void(TVirtualNode* node, TColumnIndex column, std::shared_ptr<IVTEditLink>& link)> OnCreateEditor;
    std::function<void(TVirtualNode* node, TColumnIndex column)> OnEdited;
    // Opens an editor on the cell (ending an edit in progress); False when the tree is not editable,
    // OnEditing refused, or the link would not prepare.
    bool EditNode(TVirtualNode* node, TColumnIndex column);
    // EndEdit of the link; when it raises, the edit is cancelled and the link released before the
    // exception goes on. False when nothing is edited or the link kept the edit open.
    bool EndEditNode();
    bool CancelEditNode();
    bool IsEditing() const { return static_cast<bool>(editLink_); }
    TVirtualNode* EditNodeOf() const { return editNode_; }
    TColumnIndex EditColumn() const { return editColumn_; }
    // The link of the edit in progress; empty when none.
    std::shared_ptr<IVTEditLink> EditLink() const { return editLink_; }
    // Hands a key message to the editor of the edit in progress; the message as the editor left it
    // (Key 0: consumed).
    TMessage SendToEditor(TMessage message);

protected:
    // Up and Down move the focused node (ending an edit); Ctrl+C copies, Ctrl+X cuts, Ctrl+A selects all.
    void KeyDown(int& key, TShiftState shift) override;

private:
    [[noreturn]] static void throwWrongData(const TVirtualNode* node, const std::type_info& wanted);
    TVirtualNode* makeNode(TVirtualNode* parent, TVTNodeAttachMode mode);
    void renumber(TVirtualNode* parent, unsigned from);
    void forgetSubtree(TVirtualNode* node);
    void structureChanged();
    void updateAbsoluteIndexes() const;
    void trackParents(TVirtualNode* node);
    void sortChildren(TVirtualNode* parent, TColumnIndex column, TSortDirection direction);
    void stateChange(TVirtualTreeStates enter, TVirtualTreeStates leave);
    void moveFocus(TVirtualNode* to);

    TVTTreeOptions options_ = 0;
    TVTHeader header_;
    int nodeHeight_ = 18;
    std::function<std::any()> makeData_;
    std::unique_ptr<TVirtualNode> root_;
    unsigned totalCount_ = 0;
    int updateCount_ = 0;
    mutable bool absoluteValid_ = false;
    TVirtualNode* focusedNode_ = nullptr;
    TColumnIndex focusedColumn_ = 0;
    unsigned selectedCount_ = 0;
    int invalidateCount_ = 0;
    int repaintCount_ = 0;
    std::shared_ptr<IVTEditLink> editLink_;
    TVirtualNode* editNode_ = nullptr;
    TColumnIndex editColumn_ = NoColumn;
};

// The tree's own cell editor: an edit over the cell holding its text; the edited text goes to the
// tree's OnNewText. Enter ends the edit, Escape cancels it, Up and Down are posted to the tree.
class TStringEditLink : public IVTEditLink {
public:
    TStringEditLink();
    ~TStringEditLink() override;
    bool BeginEdit() override;
    bool CancelEdit() override;
    bool EndEdit() override;
    bool PrepareEdit(TVirtualStringTree& tree, TVirtualNode* node, TColumnIndex column) override;
    TRect GetBounds() const override { return edit_->BoundsRect(); }
    void ProcessMessage(TMessage& message) override { edit_->ProcessMessage(message); }
    void SetBounds(TRect r) override { edit_->SetBoundsRect(r); }
    TEdit& Edit() { return *edit_; }

protected:
    virtual void EditKeyDown(int& key, TShiftState shift);
    TVirtualStringTree* tree_ = nullptr;
    TVirtualNode* node_ = nullptr;
    TColumnIndex column_ = NoColumn;
    std::unique_ptr<TEdit> edit_;
    std::string oldText_;
};
