// The list of outlines: copies in, lookup by name, the common bounding rectangle and the largest shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/ListOfOutlines.h"

namespace {

// An outline list holding one rectangle of lines, (x, y) to (x + w, y + h).
TBoardOutlineObjectListPtr rectangle(const std::string& name, double x, double y, double w, double h)
{
    // The list is built on the heap and shared, so a test can go on changing it after a copy went
    // into a TListOfOutlines.
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->fListName = name;
    list->AddRectangleAsLines(x, y, x + w, y + h, 0);
    return list;
}

std::vector<std::string> namesOf(const TListOfOutlines& outlines)
{
    std::vector<std::string> names;
    for (const auto& list : outlines) {
        names.push_back(list->fListName);
    }
    return names;
}

// Edits made to the source after AddSingleList must not show in the copy: FX1 stays 0 although the
// source now has 99, and the body height stays 5, not 7.
TEST(ListOfOutlines, CopiesAreIndependent)
{
    const auto source = rectangle("Body", 0, 0, 10, 10);
    source->fBodyHeight = 5;
    TListOfOutlines outlines;
    outlines.AddSingleList(*source);
    source->GetRecord(0)->FX1 = 99;
    source->fBodyHeight = 7;
    ASSERT_EQ(outlines.Count(), 1);
    EXPECT_TRUE(outlines.OwnsObjects());
    EXPECT_EQ(outlines.GetRecord(0)->GetRecord(0)->FX1, 0);
    EXPECT_EQ(outlines.GetRecord(0)->fBodyHeight, 5);

    // Adding a list to itself must take only the entries present at the start, so one becomes two.
    // The element pointers differ because the copy goes down to the single lines.
    outlines.AddFromList(outlines);
    EXPECT_EQ(outlines.Count(), 2);
    EXPECT_NE(outlines.GetRecord(1)->GetRecord(0).get(), outlines.GetRecord(0)->GetRecord(0).get());
}

TEST(ListOfOutlines, NamesMatchWithoutRegardToCase)
{
    TListOfOutlines outlines;
    outlines.AddSingleList(*rectangle("BodyExtrude_1", 0, 0, 1, 1));
    outlines.AddSingleList(*rectangle("Generic_2", 0, 0, 1, 1));
    // Case is ignored but the whole name has to match, so the bare prefix "Generic" gives -1.
    EXPECT_EQ(outlines.GetIndexOfListByName("generic_2"), 1);
    EXPECT_EQ(outlines.GetIndexOfListByName("Generic"), -1);
}

TEST(ListOfOutlines, BoundingRectangleOfAllLists)
{
    TListOfOutlines outlines;
    double xl = 1;
    double yl = 2;
    double xh = 3;
    double yh = 4;
    // With no lists there is nothing to measure, and the four arguments keep the values they came
    // in with.
    outlines.GetBoundingRect(xl, yl, xh, yh);
    EXPECT_EQ((std::vector<double>{xl, yl, xh, yh}), (std::vector<double>{1, 2, 3, 4}));

    outlines.AddSingleList(*rectangle("a", -5, 0, 10, 10));
    outlines.AddSingleList(*rectangle("b", 0, -2, 20, 3));
    outlines.GetBoundingRect(xl, yl, xh, yh);
    EXPECT_EQ((std::vector<double>{xl, yl, xh, yh}), (std::vector<double>{-5, -2, 20, 10}));

    // The offset comes before the scaling: the left edge goes from -5 to -4 to -8. The other order
    // would give -9.
    outlines.ApplyOffset(1, 1);
    outlines.ApplyScaleFactor(2);
    outlines.GetBoundingRect(xl, yl, xh, yh);
    EXPECT_EQ((std::vector<double>{xl, yl, xh, yh}), (std::vector<double>{-8, -2, 42, 22}));
}

TEST(ListOfOutlines, LargestShapeMustBeWiderAndTaller)
{
    TListOfOutlines outlines;
    outlines.AddSingleList(*rectangle("10x10", 0, 0, 10, 10));
    outlines.AddSingleList(*rectangle("30x5", 0, 0, 30, 5));
    outlines.AddSingleList(*rectangle("20x20", 0, 0, 20, 20));
    // 30x5 is wider than 10x10 but lower, so it does not take the lead; 20x20 beats 10x10 both
    // ways and moves to the front. The others keep their order.
    outlines.MoveLargestShapeToStart();
    EXPECT_EQ(namesOf(outlines), (std::vector<std::string>{"20x20", "10x10", "30x5"}));

    TListOfOutlines flat;
    flat.AddSingleList(*rectangle("line", 0, 0, 10, 0));
    flat.AddSingleList(*rectangle("other line", 0, 0, 20, 0));
    // Both heights are 0 and neither is taller, so the longer line stays second.
    flat.MoveLargestShapeToStart();
    EXPECT_EQ(namesOf(flat), (std::vector<std::string>{"line", "other line"}));
}

}  // namespace
