/*
 * Exercises a virtual string tree, which holds nodes with a typed record for each but gets its
 * text, images and colours through events. The Tree fixture stores Item records and answers the
 * text event from them, so copied text and listings come from the same data that the tests read
 * back. Tests drive the tree as a user would, with clicks, keys and the string editor, and also
 * from code, because a check state set in code stays on one node where a click can spread. The
 * clipboard and the message queue are simulated and installed by scope objects in the tests that
 * need them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/VirtualTrees.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "rtl/Exception.h"

namespace {

struct Item {
    std::string caption;
    int rank = 0;
    std::string note;  // static text
};

// A tree of Item records with two columns, "Name" (caption) and "Rank".
struct Tree {
    TVirtualStringTree tree{"Tree"};
    Tree()
    {
        // The record type has to be set before GetNodeData<Item> is used; a tree without one
        // raises.
        tree.SetNodeDataType<Item>();
        tree.Header().Add().SetText("Name");
        tree.Header().Add().SetText("Rank");
        // The tree asks separately for the normal and the static text of a cell. Static text
        // exists for column 0 only; column 1 answers with an empty string. The handler holds this,
        // so it is good only while the fixture stays at its address.
        tree.OnGetText = [this](TVirtualNode* node, TColumnIndex column, TVSTTextType type, std::string& text) {
            const Item& item = tree.GetNodeData<Item>(node);
            if (type == ttStatic)
                text = column == 0 ? item.note : std::string();
            else
                text = column == 0 ? item.caption : std::to_string(item.rank);
        };
    }
    // A null parent adds a top-level node. The node has to exist before its record can be filled,
    // so a handler that runs during AddChild would not yet find the caption.
    TVirtualNode* add(TVirtualNode* parent, std::string caption, int rank = 0, TCheckType check = ctNone)
    {
        TVirtualNode* node = tree.AddChild(parent);
        tree.GetNodeData<Item>(node) = Item{std::move(caption), rank, {}};
        tree.SetCheckType(node, check);
        return node;
    }
    std::string caption(const TVirtualNode* node) const
    {
        // GetNodeData wants a non-const node; the cast is harmless here because the record is only
        // read.
        return tree.GetNodeData<Item>(const_cast<TVirtualNode*>(node)).caption;
    }
    // Captions in tree order, collapsed subtrees included.
    std::string order() const
    {
        std::string text;
        for (TVirtualNode* n = tree.GetFirst(); n; n = tree.GetNext(n))
            text += (text.empty() ? "" : " ") + caption(n);
        return text;
    }
};

TEST(VirtualTree, NodesInTreeOrderThroughCollapsedSubtrees)
{
    Tree t;
    TVirtualNode* a = t.add(nullptr, "A");
    TVirtualNode* a1 = t.add(a, "A1");
    TVirtualNode* a2 = t.add(a, "A2");
    TVirtualNode* a2a = t.add(a2, "A2a");
    TVirtualNode* b = t.add(nullptr, "B");
    EXPECT_EQ(t.order(), "A A1 A2 A2a B");
    // The absolute index is the zero-based place in tree order, with collapsed nodes counted: A 0,
    // A1 1, A2 2, A2a 3, B 4.
    EXPECT_EQ(t.tree.AbsoluteIndex(a2a), 3u);
    EXPECT_EQ(t.tree.AbsoluteIndex(b), 4u);

    TVirtualNode* top = t.tree.InsertNode(nullptr, amAddChildFirst);
    t.tree.GetNodeData<Item>(top).caption = "Top";
    TVirtualNode* a0 = t.tree.InsertNode(a, amAddChildFirst);
    t.tree.GetNodeData<Item>(a0).caption = "A0";
    EXPECT_EQ(t.order(), "Top A A0 A1 A2 A2a B");
    // Top and A0 both come before B in tree order, so its index goes from 4 to 6.
    EXPECT_EQ(t.tree.AbsoluteIndex(b), 6u);
    EXPECT_EQ(t.tree.AbsoluteIndex(a0), 2u);
    EXPECT_EQ(a->Index(), 1u);
    // Index counts among siblings only: A0 is now 0 and A1 is 1, although A1 is fourth in the
    // whole tree.
    EXPECT_EQ(a1->Index(), 1u);
    EXPECT_EQ(a->ChildCount(), 3u);
    EXPECT_EQ(t.tree.RootNodeCount(), 3u);
    EXPECT_EQ(t.tree.TotalCount(), 7u);
    EXPECT_EQ(t.tree.GetNodeLevel(a2a), 2u);
    EXPECT_EQ(a2a->Parent(), a2);
    // A top-level node reports no parent, so code that climbs the tree can stop at null.
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(t.tree.GetFirstChild(a), a0);
    EXPECT_EQ(t.tree.GetNextSibling(a0), a1);
    EXPECT_EQ(t.tree.GetNextSibling(a2), nullptr);
    // Only what the user sees: everything is collapsed.
    EXPECT_EQ(t.tree.GetNextVisible(a), b);
    EXPECT_EQ(t.tree.GetPreviousVisible(b), a);

    // Deleting forgets focus and selection inside the deleted subtree.
    t.tree.SetFocusedNode(a2a);
    t.tree.SetSelected(a2a, true);
    // The focused and selected node is a child of the one deleted, so both have to be cleared for
    // the whole subtree, not just for A2.
    t.tree.DeleteNode(a2);
    EXPECT_EQ(t.order(), "Top A A0 A1 B");
    EXPECT_EQ(t.tree.FocusedNode(), nullptr);
    EXPECT_EQ(t.tree.SelectedCount(), 0u);
    EXPECT_EQ(t.tree.GetFirstSelected(), nullptr);
    // A2 and A2a are gone, so B moves back from 6 to 4.
    EXPECT_EQ(t.tree.AbsoluteIndex(b), 4u);
    t.tree.DeleteChildren(a);
    EXPECT_EQ(t.order(), "Top A B");
    EXPECT_EQ(t.tree.TotalCount(), 3u);
    t.tree.Clear();
    EXPECT_EQ(t.tree.GetFirst(), nullptr);
    EXPECT_EQ(t.tree.TotalCount(), 0u);

    // A record of another type is refused.
    TVirtualNode* n = t.add(nullptr, "N");
    // The type asked for must match the one set for the tree: int is refused where Item is stored.
    EXPECT_THROW(t.tree.GetNodeData<int>(n), rtl::Exception);
    TVirtualStringTree untyped;
    EXPECT_THROW(untyped.GetNodeData<Item>(untyped.AddChild(nullptr)), rtl::Exception);
}

TEST(VirtualTree, UserClickTracksTriStateButCodeSetsOneNode)
{
    Tree t;
    t.tree.SetOptions(toAutoTristateTracking);
    TVirtualNode* root = t.add(nullptr, "Root", 0, ctTriStateCheckBox);
    TVirtualNode* c1 = t.add(root, "C1", 0, ctTriStateCheckBox);
    TVirtualNode* g1 = t.add(c1, "G1", 0, ctCheckBox);
    TVirtualNode* g2 = t.add(c1, "G2", 0, ctCheckBox);
    TVirtualNode* c2 = t.add(root, "C2", 0, ctCheckBox);
    TVirtualNode* plain = t.add(root, "Plain");
    std::vector<THitInfo> clicks;
    t.tree.OnNodeClick = [&](const THitInfo& hit) { clicks.push_back(hit); };

    // One character per node in the order root, c1, g1, g2, c2, plain: x for checked, - for mixed
    // and a dot for unchecked. Plain has no check box and stays a dot throughout.
    const auto states = [&] {
        std::string s;
        for (TVirtualNode* n : {root, c1, g1, g2, c2, plain})
            s += IsChecked(t.tree.CheckState(n)) ? 'x' : IsMixed(t.tree.CheckState(n)) ? '-' : '.';
        return s;
    };
    // Checking a parent checks the boxes at every level below it.
    t.tree.ClickNode(root, 0, true);
    EXPECT_EQ(states(), "xxxxx.");
    // Only g2 is left checked under c1, so c1 turns mixed, and root turns mixed because of c1.
    t.tree.ClickNode(g1, 0, true);
    EXPECT_EQ(states(), "--.xx.");
    t.tree.ClickNode(c2, 0, true);
    EXPECT_EQ(states(), "--.x..");
    // With g2 off, c1 has no checked child and becomes unchecked; c2 is off already, so root
    // follows.
    t.tree.ClickNode(g2, 0, true);
    EXPECT_EQ(states(), "......");
    // The click spreads both ways: down to g1 and g2, and up to root, which is only mixed because
    // c2 is still off.
    t.tree.ClickNode(c1, 0, true);
    EXPECT_EQ(states(), "-xxx..");
    ASSERT_EQ(clicks.size(), 5u);
    EXPECT_EQ(clicks[1].HitNode, g1);
    EXPECT_EQ(clicks[1].HitColumn, 0);
    EXPECT_TRUE(clicks[1].OnCheckBox);

    // Set in code: the node alone.
    t.tree.SetCheckState(g1, csUncheckedNormal);
    // c1 stays checked although one of its children is not: setting a state in code updates
    // neither parents nor children.
    EXPECT_EQ(states(), "-x.x..");
    t.tree.SetCheckState(root, csCheckedNormal);
    EXPECT_EQ(states(), "xx.x..");

    // A click beside the box checks nothing.
    t.tree.ClickNode(g1, 0, false);
    EXPECT_EQ(states(), "xx.x..");
    // The click is still reported and still moves the focus; only the check state is left alone.
    EXPECT_FALSE(clicks.back().OnCheckBox);
    EXPECT_EQ(t.tree.FocusedNode(), g1);

    // Without tracking, a click changes its own node only; a mixed node becomes checked.
    t.tree.SetOptions(0);
    t.tree.SetCheckState(c1, csMixedPressed);
    t.tree.ClickNode(c1, 0, true);
    EXPECT_EQ(states(), "xx.x..");
    // Root goes from checked to unchecked and its children keep their states.
    t.tree.ClickNode(root, 0, true);
    EXPECT_EQ(states(), ".x.x..");
}

TEST(VirtualTree, SortTreeByTheCompareEventBothWays)
{
    Tree t;
    TVirtualNode* a = t.add(nullptr, "A", 2);
    t.add(a, "A-x", 3);
    t.add(a, "A-y", 1);
    t.add(a, "A-z", 3);
    t.add(nullptr, "B", 1);
    t.add(nullptr, "C", 3);
    // The sign of the result gives the order, as in a usual three-way comparison. Subtraction is
    // enough because the ranks are small; large values of opposite sign could overflow.
    t.tree.OnCompareNodes = [&](TVirtualNode* n1, TVirtualNode* n2, TColumnIndex column, int& result) {
        EXPECT_EQ(column, 1);
        result = t.tree.GetNodeData<Item>(n1).rank - t.tree.GetNodeData<Item>(n2).rank;
    };
    // Each level is sorted by itself: ranks 2, 1, 3 at the top give B A C, and 3, 1, 3 below A put
    // A-y first. Children travel with their parent.
    t.tree.SortTree(1, sdAscending);
    EXPECT_EQ(t.order(), "B A A-y A-x A-z C");
    EXPECT_EQ(t.tree.Header().SortColumn(), 1);
    EXPECT_EQ(t.tree.Header().SortDirection(), sdAscending);
    EXPECT_EQ(t.tree.AbsoluteIndex(a), 1u);
    // Descending is not the ascending list turned round, which would put A-z before A-x; the two
    // share rank 3 and keep their earlier order.
    t.tree.SortTree(1, sdDescending);
    EXPECT_EQ(t.order(), "C A A-x A-z A-y B");  // equal ranks keep their order
    EXPECT_EQ(t.tree.Header().SortDirection(), sdDescending);
    EXPECT_EQ(a->Index(), 1u);
}

TEST(VirtualTree, ExpandingAsksFirstAndMayFillOrRefuse)
{
    Tree t;
    TVirtualNode* lazy = t.add(nullptr, "Lazy");
    t.add(lazy, "placeholder");
    TVirtualNode* locked = t.add(nullptr, "Locked");
    t.add(locked, "hidden");
    int asked = 0;
    // Runs before the node opens, so the children added here are in place when it is shown.
    // Clearing allowed leaves the node collapsed.
    t.tree.OnExpanding = [&](TVirtualNode* node, bool& allowed) {
        ++asked;
        if (node == locked) {
            allowed = false;
            return;
        }
        // The placeholder has to go first, or it would stay in front of the real children.
        t.tree.DeleteChildren(node);
        t.add(node, "one");
        t.add(node, "two");
    };
    t.tree.SetExpanded(lazy, true);
    t.tree.SetExpanded(locked, true);
    EXPECT_TRUE(t.tree.Expanded(lazy));
    EXPECT_FALSE(t.tree.Expanded(locked));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(t.order(), "Lazy one two Locked hidden");
    std::string visible;
    // Unlike order(), this walk skips what lies under a collapsed node, so "hidden" is missing.
    for (TVirtualNode* n = t.tree.GetFirstVisible(); n; n = t.tree.GetNextVisible(n))
        visible += t.caption(n) + " ";
    EXPECT_EQ(visible, "Lazy one two Locked ");
    t.tree.SetExpanded(lazy, false);  // collapsing asks nothing
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(t.tree.IsVisibleRow(lazy->FirstChild()));
}

TEST(VirtualTree, PopupMenuPerNodeAndColumnWithoutOneOfItsOwn)
{
    Tree t;
    t.tree.SetOptions(toRightClickSelect);
    TVirtualNode* x = t.add(nullptr, "X");
    TVirtualNode* y = t.add(nullptr, "Y");
    TPopupMenu names("names");
    TPopupMenu ranks("ranks");
    // The menu is passed by reference. For y the handler sets nothing and the tree has no menu of
    // its own, so the right click returns null.
    t.tree.OnGetPopupMenu = [&](TVirtualNode* node, TColumnIndex column, TPopupMenu*& menu) {
        if (node == x)
            menu = column == 0 ? &names : &ranks;
    };
    EXPECT_EQ(t.tree.RightClickNode(x, 0), &names);
    EXPECT_EQ(t.tree.RightClickNode(x, 1), &ranks);
    EXPECT_EQ(t.tree.RightClickNode(y, 0), nullptr);
    EXPECT_EQ(names.PopupCount(), 1);
    EXPECT_EQ(ranks.PopupCount(), 1);
    // The right click selects and focuses y even though no menu came up for it.
    EXPECT_TRUE(t.tree.Selected(y));
    EXPECT_FALSE(t.tree.Selected(x));
    EXPECT_EQ(t.tree.FocusedNode(), y);
    EXPECT_EQ(t.tree.FocusedColumn(), 0);
    t.tree.SetOptions(0);
    t.tree.RightClickNode(x, 0);
    EXPECT_FALSE(t.tree.Selected(x));
}

TEST(VirtualTree, CopyAndCutTheSelectedRows)
{
    const auto os = std::make_shared<sim::LinuxOs>();
    const ScopedOsServices scope{os};
    Tree t;
    t.tree.SetOptions(toMultiSelect);
    t.tree.Header().Add().SetText("Hidden");
    // Only the visible flag is cleared, and the other options stay. The column is hidden so that
    // its text can be seen to stay out of the copied rows.
    t.tree.Header().Column(2).SetOptions(t.tree.Header().Column(2).Options() & ~static_cast<unsigned>(coVisible));
    TVirtualNode* a = t.add(nullptr, "A", 1);
    TVirtualNode* a1 = t.add(a, "A1", 2);
    t.add(nullptr, "B", 3);
    TVirtualNode* c = t.add(nullptr, "C", 4);
    // A plain click selects one node and the Ctrl clicks add to it. A1 can be selected although A
    // is collapsed.
    t.tree.ClickNode(a, 0);
    t.tree.ClickNode(a1, 0, false, ssCtrl);
    t.tree.ClickNode(c, 1, false, ssCtrl);
    EXPECT_EQ(t.tree.SelectedCount(), 3u);

    TMessage copy = KeyDownMessage('C', ssCtrl);
    t.tree.ProcessMessage(copy);
    // Columns are parted by tabs and rows by CR LF, with none after the last. Whole rows are
    // copied, even though C was clicked in column 1.
    EXPECT_EQ(os->ClipboardText(), "A\t1\r\nA1\t2\r\nC\t4");
    // Emptied first, so that the next check sees what the cut wrote and not what the copy left.
    os->SetClipboardText("");
    TMessage cut = KeyDownMessage('X', ssCtrl);
    t.tree.ProcessMessage(cut);
    EXPECT_EQ(os->ClipboardText(), "A\t1\r\nA1\t2\r\nC\t4");
    // A1 is selected and also lies below A, so the cut has to cope with a node whose parent is
    // deleted along with it.
    EXPECT_EQ(t.order(), "B");
    EXPECT_EQ(t.tree.SelectedCount(), 0u);

    // Nothing selected: the clipboard is left alone.
    t.tree.CopyToClipboard();
    EXPECT_EQ(os->ClipboardText(), "A\t1\r\nA1\t2\r\nC\t4");
    TMessage all = KeyDownMessage('A', ssCtrl);
    t.tree.ProcessMessage(all);
    EXPECT_EQ(t.tree.SelectedCount(), 1u);
}

TEST(VirtualTree, ListingShowsLevelsCheckMarksAndStaticText)
{
    Tree t;
    t.tree.SetOptions(toShowStaticText);
    TVirtualNode* root = t.add(nullptr, "Board", 1, ctTriStateCheckBox);
    t.tree.SetCheckState(root, csMixedNormal);
    TVirtualNode* holes = t.add(root, "Holes", 2, ctTriStateCheckBox);
    t.tree.SetCheckState(holes, csCheckedPressed);
    // Pressed states are listed like their normal ones: H2 is unchecked while pressed and shows [
    // ], H4 is mixed while pressed and shows [-].
    const TCheckState states[] = {csUncheckedNormal, csUncheckedPressed, csCheckedNormal, csMixedPressed};
    int i = 0;
    for (const TCheckState state : states) {
        TVirtualNode* leaf = t.add(holes, "H" + std::to_string(++i), 3, ctCheckBox);
        t.tree.SetCheckState(leaf, state);
    }
    TVirtualNode* info = t.add(root, "Info", 4);
    t.tree.GetNodeData<Item>(info).note = "2 items";
    t.add(info, "not shown: collapsed");
    t.tree.SetExpanded(root, true);
    t.tree.SetExpanded(holes, true);
    // Info has no check box, so four blanks take the place of the mark and its caption lines up
    // with "Holes". Its static text follows the caption after a dash.
    EXPECT_EQ(t.tree.Describe(), "Name | Rank\n"
                                 "[-] Board | 1\n"
                                 "  [x] Holes | 2\n"
                                 "    [ ] H1 | 3\n"
                                 "    [ ] H2 | 3\n"
                                 "    [x] H3 | 3\n"
                                 "    [-] H4 | 3\n"
                                 "      Info - 2 items | 4");
    // Clearing all options also clears coVisible, so Rank leaves both the heading and the rows.
    t.tree.Header().Column(1).SetOptions(0);
    t.tree.SetExpanded(holes, false);
    EXPECT_EQ(t.tree.Describe(), "Name\n"
                                 "[-] Board\n"
                                 "  [x] Holes\n"
                                 "      Info - 2 items");
}

TEST(VirtualTree, WhatTheUserSeesAndDoes)
{
    Tree t;
    TVirtualNode* a = t.add(nullptr, "A", 1);
    TVirtualNode* b = t.add(nullptr, "B", 2);
    // An index of -1 means no image, so only column 0 shows one.
    t.tree.OnGetImageIndexEx = [](TVirtualNode*, TVTImageKind, TColumnIndex column, bool&, int& index) {
        index = column == 0 ? 7 : -1;
    };
    // Style and colour come in by reference, so a node the handler passes over keeps what the tree
    // put there.
    t.tree.OnPaintText = [&](TVirtualNode* node, TColumnIndex, TVSTTextType, TFontStyles& style, rtl::TColor& colour) {
        if (node == b) {
            style = fsBold;
            colour = rtl::clRed;
        }
    };
    t.tree.OnBeforeCellPaint = [&](TVirtualNode* node, TColumnIndex column, rtl::TColor& background) {
        if (node == a && column == 1)
            background = rtl::clYellow;
    };
    const TCellView seen = t.tree.ViewCell(b, 0);
    EXPECT_EQ(seen.Text, "B");
    EXPECT_EQ(seen.ImageIndex, 7);
    EXPECT_EQ(seen.FontStyle, static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(seen.FontColor, rtl::clRed);
    EXPECT_EQ(t.tree.ViewCell(a, 1).Background, rtl::clYellow);
    EXPECT_EQ(t.tree.ViewCell(a, 0).Background, rtl::clWindow);

    // Repaints are counted, and held back while the tree updates.
    const int invalidated = t.tree.InvalidateCount();
    t.tree.BeginUpdate();
    t.add(nullptr, "C");
    t.tree.RepaintNode(a);
    t.tree.EndUpdate();
    // Adding C and repainting A inside the update end as a single invalidation, and the node
    // repaint is not counted by itself.
    EXPECT_EQ(t.tree.InvalidateCount(), invalidated + 1);
    EXPECT_EQ(t.tree.RepaintCount(), 0);

    // Header clicks reach the event only where the column allows them.
    std::vector<TColumnIndex> headerClicks;
    t.tree.OnHeaderClick = [&](TColumnIndex column, TShiftState) { headerClicks.push_back(column); };
    // Leaving just coVisible takes away the permission to click this header. Column 5 does not
    // exist, and its click is dropped as well.
    t.tree.Header().Column(1).SetOptions(coVisible);
    t.tree.ClickHeader(0);
    t.tree.ClickHeader(1);
    t.tree.ClickHeader(5);
    EXPECT_EQ(headerClicks, std::vector<TColumnIndex>{0});

    // Double-clicks, keys and the tree's own string editor.
    const auto queue = std::make_shared<sim::PostedMessages>();
    // Messages posted from here on wait in the queue until ProcessMessages runs them.
    const ScopedMessagePump pump{queue};
    std::vector<std::string> log;
    t.tree.SetOptions(toEditable | toEditOnDblClick);
    t.tree.OnNodeDblClick = [&](const THitInfo& hit) { log.push_back("node " + t.caption(hit.HitNode)); };
    t.tree.OnColumnDblClick = [&](TColumnIndex column, TShiftState) { log.push_back("column " + std::to_string(column)); };
    // Refusing b means its double click reports the node and the column but opens no editor.
    t.tree.OnEditing = [&](TVirtualNode* node, TColumnIndex, bool& allowed) { allowed = node != b; };
    t.tree.OnNewText = [&](TVirtualNode* node, TColumnIndex column, const std::string& text) {
        // Logged before the caption is changed, so the entry still names the node "A", while
        // OnEdited later finds it as "Z".
        log.push_back("new " + t.caption(node) + " " + std::to_string(column) + " " + text);
        t.tree.GetNodeData<Item>(node).caption = text;
    };
    t.tree.OnEdited = [&](TVirtualNode* node, TColumnIndex) { log.push_back("edited " + t.caption(node)); };
    t.tree.OnStateChange = [&](TVirtualTreeStates enter, TVirtualTreeStates leave) {
        log.push_back("state +" + std::to_string(enter) + " -" + std::to_string(leave));
    };
    t.tree.DblClickNode(b, 0);
    EXPECT_FALSE(t.tree.IsEditing());
    t.tree.DblClickNode(a, 0);
    ASSERT_TRUE(t.tree.IsEditing());
    // The backspace removes the "A" that the editor starts with, so the new text is "Z" alone.
    for (const char c : std::string("\bZ"))
        t.tree.SendToEditor(CharMessage(c));
    t.tree.SendToEditor(KeyDownMessage(VK_DOWN));  // posted to the tree, which ends the edit and moves
    // The edit ends only when the posted key is handled here, so the checks below must come after
    // it.
    Application().ProcessMessages();
    EXPECT_FALSE(t.tree.IsEditing());
    EXPECT_EQ(t.tree.FocusedNode(), b);
    // The end of an edit has a fixed order: the new text is handed over, the editing state is
    // left, then OnEdited runs.
    EXPECT_EQ(log, (std::vector<std::string>{"node B", "column 0", "node A", "column 0", "state +1 -0", "new A 0 Z",
                                             "state +0 -1", "edited Z"}));
    TMessage up = KeyDownMessage(VK_UP);
    t.tree.ProcessMessage(up);
    EXPECT_EQ(t.tree.FocusedNode(), a);
    EXPECT_TRUE(t.tree.Selected(a));
    // The tree's key handler sees keys first and may take them.
    t.tree.OnKeyDown = [](int& key, TShiftState) {
        // A key set to zero counts as taken, so the tree does not move the focus.
        if (key == VK_DOWN)
            key = 0;
    };
    TMessage down = KeyDownMessage(VK_DOWN);
    t.tree.ProcessMessage(down);
    EXPECT_EQ(t.tree.FocusedNode(), a);

    // Escape cancels the string editor; a deleted node's edit is cancelled first.
    t.tree.DblClickNode(a, 1);
    t.tree.SendToEditor(CharMessage('9'));
    t.tree.SendToEditor(KeyDownMessage(VK_ESCAPE));
    EXPECT_FALSE(t.tree.IsEditing());
    t.tree.DblClickNode(a, 0);
    t.tree.DeleteNode(a);
    EXPECT_FALSE(t.tree.IsEditing());
    // With a gone, b is the first row and starts at the top.
    EXPECT_EQ(t.tree.GetDisplayRect(b, 1).Top, 0);
}

}  // namespace
