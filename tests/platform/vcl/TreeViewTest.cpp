/*
 * Builds a small tree out of order and checks its structure, which calls raise events, and how the
 * listing shows it.
 */
#include <gtest/gtest.h>

#include "platform/vcl/TreeView.h"

TEST(TreeView, NodesFirstOrLastSelectionEventsAndListing)
{
    TTreeView tree("Tree");
    TTreeNode* b = tree.AddChild(nullptr, "B");
    TTreeNode* a = tree.AddFirst(nullptr, "A");
    TTreeNode* b2 = tree.AddChild(b, "b2");
    tree.AddFirst(b, "b1");
    tree.AddChild(b2, "deep");
    EXPECT_EQ(tree.RootCount(), 2);
    EXPECT_EQ(tree.Root(0), a);
    EXPECT_EQ(b->Count(), 2);
    EXPECT_EQ(b->Item(1), b2);
    EXPECT_EQ(b2->Item(0)->Level(), 2);
    EXPECT_EQ(tree.NodeCount(), 5);
    EXPECT_THROW(b->Item(2), std::exception);

    std::vector<std::string> events;
    tree.OnChange = [&](TTreeNode* node) { events.push_back("change " + node->Text()); };
    tree.OnClick = [&] { events.push_back("click"); };
    tree.SetSelected(a);  // in code: no event
    tree.Select(b2);
    // The node is already selected, so only the click is reported.
    tree.Select(b2);
    EXPECT_EQ(events, (std::vector<std::string>{"change b2", "click", "click"}));
    EXPECT_EQ(tree.Selected(), b2);

    tree.FullExpand();
    EXPECT_TRUE(b2->Expanded());
    // The argument true closes the nodes below as well, so b2 is collapsed too; the listing still
    // shows "deep" and marks the selected node with ">".
    b->Collapse(true);
    EXPECT_FALSE(b2->Expanded());
    EXPECT_EQ(tree.Describe(), "Tree:\n  A\n  B\n    b1\n  > b2\n      deep");
}
