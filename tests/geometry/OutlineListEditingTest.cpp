// Outline list: moves by reference, deletions by index and by length, and splitting into groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListTestSupport.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"

using outline_test::identities;
using outline_test::lineList;

namespace {

// The start x values serve as the elements' names in these tests: a list of three gives 0, 1, 2,
// and after the middle one is gone 0, 2. One comparison thus shows both which elements are left
// and their order.
std::vector<double> startXs(const TBoardOutlineObjectList& list)
{
    std::vector<double> result;
    for (const TOutlineObjectPtr& element : list) {
        result.push_back(element->FX1);
    }
    return result;
}

std::vector<std::string> names(const TOutlineLists& lists)
{
    std::vector<std::string> result;
    for (const TBoardOutlineObjectListPtr& list : lists) {
        result.push_back(list->fListName);
    }
    return result;
}

std::vector<int> counts(const TOutlineLists& lists)
{
    std::vector<int> result;
    for (const TBoardOutlineObjectListPtr& list : lists) {
        result.push_back(list->Count());
    }
    return result;
}

// The deleting calls take their indexes as texts in a string list, which is why a bad number can
// occur at all.
rtl::TStringList indexList(const std::vector<std::string>& texts)
{
    rtl::TStringList list;
    for (const std::string& text : texts) {
        list.Add(text);
    }
    return list;
}

}  // namespace

TEST(OutlineListMoves, MovingFromAnOwningListHandsOverTheSameElements)
{
    auto source = lineList(3);
    source->SetOwnsObjects(true);
    // These are strong references to the elements, used to show that the target receives the same
    // objects and not copies.
    auto before = identities(*source);
    std::weak_ptr<TOutlineObject> watch = source->GetRecord(0);

    TBoardOutlineObjectList target;
    target.AddLine(9, 9, 10, 10);
    target.MoveObjectsFromList(*source);
    EXPECT_EQ(source->Count(), 0);
    ASSERT_EQ(target.Count(), 4);
    const auto after = identities(target);
    EXPECT_EQ(std::vector<TOutlineObjectPtr>(after.begin() + 1, after.end()), before);

    // The references collected above would keep the elements alive on their own. They have to go
    // before the weak pointer can tell whether the target holds its elements itself. The source
    // was marked as owning, so this also shows that ownership left with the elements.
    before.clear();
    source.reset();  // freeing the emptied source frees nothing
    EXPECT_FALSE(watch.expired());
    EXPECT_DOUBLE_EQ(target.GetRecord(1)->FX2, 1.0);

    // Moving a list into itself keeps it whole.
    target.MoveObjectsFromList(target);
    // A loop that appends each element and then empties the source would lose all four here.
    EXPECT_EQ(target.Count(), 4);
}

TEST(OutlineListMoves, MovingListsLabelsElementsByListPosition)
{
    TOutlineLists lists;
    auto first = lineList(4, "Board");
    first->fBodyHeight = 1.6;
    first->fTop = false;
    lists.Add(first);
    lists.Add(lineList(1, "Hole"));
    lists.Add(lineList(2, "Cut"));
    std::vector<TOutlineObjectPtr> expected;
    for (const TBoardOutlineObjectListPtr& list : lists) {
        const auto ids = identities(*list);
        expected.insert(expected.end(), ids.begin(), ids.end());
    }

    TBoardOutlineObjectList merged;
    merged.MoveObjectsFromLists(lists);
    // The moved elements are the same objects, in the order of the lists and of the elements
    // within each list.
    EXPECT_EQ(identities(merged), expected);
    std::vector<int> labels;
    for (const TOutlineObjectPtr& element : merged) {
        labels.push_back(element->FLoopLabel);
    }
    // Each label is the position of the source list in the set: four elements from list 0, one
    // from list 1 and two from list 2.
    EXPECT_EQ(labels, (std::vector<int>{0, 0, 0, 0, 1, 2, 2}));
    EXPECT_EQ(merged.fNumLoops, 3);
    // Name, body height and side come from the first list of the set; the names Hole and Cut are
    // dropped.
    EXPECT_EQ(merged.fListName, "Board");
    EXPECT_DOUBLE_EQ(merged.fBodyHeight, 1.6);
    EXPECT_FALSE(merged.fTop);
    // The lists themselves stay in the set, now empty. The Ext form further down differs in
    // exactly this point.
    EXPECT_EQ(counts(lists), (std::vector<int>{0, 0, 0}));

    // An empty set changes nothing, not even the properties.
    TBoardOutlineObjectList unchanged;
    unchanged.fListName = "Kept";
    unchanged.fNumLoops = 7;
    unchanged.MoveObjectsFromLists(TOutlineLists());
    EXPECT_EQ(unchanged.fListName, "Kept");
    EXPECT_EQ(unchanged.fNumLoops, 7);

    // The Ext form also drops the emptied lists.
    TOutlineLists more;
    more.Add(lineList(2, "A"));
    more.Add(lineList(3, "B"));
    TBoardOutlineObjectList all;
    all.MoveObjectsFromListsExt(more);
    EXPECT_EQ(all.Count(), 5);
    EXPECT_EQ(all.fNumLoops, 2);
    EXPECT_EQ(more.Count(), 0);
}

TEST(OutlineListMoves, ListsAndSingleElementsMoveByReference)
{
    TOutlineLists from;
    from.Add(lineList(1, "A"));
    from.Add(lineList(1, "B"));
    const TBoardOutlineObjectListPtr a = from.GetRecord(0);
    TOutlineLists to;
    to.Add(lineList(1, "Z"));
    // Moved lists go behind those already in the target, so Z stays first. The set passes on the
    // list objects themselves, which the pointer comparison with a confirms.
    TBoardOutlineObjectList::MoveObjectsFromListsToLists(from, to);
    EXPECT_EQ(from.Count(), 0);
    EXPECT_EQ(names(to), (std::vector<std::string>{"Z", "A", "B"}));
    EXPECT_EQ(to.GetRecord(1), a);
    // Moving a set into itself must neither double nor drop its three lists.
    TBoardOutlineObjectList::MoveObjectsFromListsToLists(to, to);
    EXPECT_EQ(to.Count(), 3);

    auto list = lineList(3);
    const TOutlineObjectPtr middle = list->GetRecord(1);
    TBoardOutlineObjectList target;
    // The gap closes behind the removed element: the third line moves from index 2 to index 1.
    list->MoveObjectFromList(1, target);
    EXPECT_EQ(startXs(*list), (std::vector<double>{0, 2}));
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.GetRecord(0), middle);

    TOutlineLists held;
    held.Add(lineList(1));
    // The weak pointer does not keep the list alive, so it expires as soon as the set lets go of
    // its reference.
    std::weak_ptr<TBoardOutlineObjectList> watch = held.GetRecord(0);
    TBoardOutlineObjectList::ExtractObjectsFromObjectList(held);
    EXPECT_EQ(held.Count(), 0);
    EXPECT_TRUE(watch.expired());  // nobody else held it
}

TEST(OutlineListMoves, SeparatingShapesAndHolesKeepsTheirOrder)
{
    TOutlineLists all;
    for (const char* name : {"S1", "H1", "S2", "H2", "S3"}) {
        auto list = lineList(1, name);
        // The first letter of the name decides the flag, so the expected split can be read from
        // the names.
        list->fIsAltiumPolygonHole = name[0] == 'H';
        all.Add(list);
    }
    const TBoardOutlineObjectListPtr h1 = all.GetRecord(1);
    TOutlineLists shapes;
    TOutlineLists holes;
    TBoardOutlineObjectList::SeparateShapesAndPolygonHoles(all, shapes, holes);
    EXPECT_EQ(all.Count(), 0);
    EXPECT_EQ(names(shapes), (std::vector<std::string>{"S1", "S2", "S3"}));
    EXPECT_EQ(names(holes), (std::vector<std::string>{"H1", "H2"}));
    EXPECT_EQ(holes.GetRecord(0), h1);

    // The source set may also be the target for shapes.
    TOutlineLists mixed;
    mixed.Add(lineList(1, "S"));
    auto hole = lineList(1, "H");
    hole->fIsAltiumPolygonHole = true;
    mixed.Add(hole);
    TOutlineLists onlyHoles;
    // With the same set as source and as target for shapes, clearing the source after filling the
    // target would lose S, and adding to it while walking it would upset the walk.
    TBoardOutlineObjectList::SeparateShapesAndPolygonHoles(mixed, mixed, onlyHoles);
    EXPECT_EQ(names(mixed), (std::vector<std::string>{"S"}));
    EXPECT_EQ(names(onlyHoles), (std::vector<std::string>{"H"}));
}

TEST(OutlineListCopies, CopiesIntoListsOfListsAreOwnedAndIndependent)
{
    auto list = lineList(3, "Pads");
    list->fColour = 0xFF;
    TOutlineLists singles;
    // In spite of its name this call copies: the source keeps its three elements, and each copy
    // goes into a list of its own.
    list->MoveObjectsToLists(singles);
    EXPECT_EQ(list->Count(), 3);
    ASSERT_EQ(counts(singles), (std::vector<int>{1, 1, 1}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(singles.GetRecord(i)->OwnsObjects());
        EXPECT_NE(singles.GetRecord(i)->GetRecord(0).get(), list->GetRecord(i).get());
        EXPECT_DOUBLE_EQ(singles.GetRecord(i)->GetRecord(0)->FX1, i);
    }

    TOutlineLists copies;
    list->CopyListToLists(copies);
    TBoardOutlineObjectList::CopyObjectsFromListsToLists(singles, copies);
    // The first entry is the whole list of three, followed by the three single lists, since both
    // calls append.
    EXPECT_EQ(counts(copies), (std::vector<int>{3, 1, 1, 1}));
    EXPECT_EQ(copies.GetRecord(0)->fListName, "Pads");
    EXPECT_EQ(copies.GetRecord(0)->fColour, 0xFFu);
    // The copy is deep. Both the list and the element inside it must be new objects, otherwise a
    // later change to one set would show in the other.
    EXPECT_NE(copies.GetRecord(1).get(), singles.GetRecord(0).get());
    EXPECT_NE(copies.GetRecord(1)->GetRecord(0).get(), singles.GetRecord(0)->GetRecord(0).get());

    // InsertList puts copies in front, in the given list's order.
    TBoardOutlineObjectList target;
    target.AddLine(10, 0, 11, 0);
    target.InsertList(*list);
    // Inserting the elements one by one at index 0 would turn them round to 2, 1, 0. The expected
    // order starts with 0.
    EXPECT_EQ(startXs(target), (std::vector<double>{0, 1, 2, 10}));
    EXPECT_NE(target.GetRecord(0).get(), list->GetRecord(0).get());
}

TEST(OutlineListDeletes, DeletingByIndexWalksTheListBackwards)
{
    auto list = lineList(5);
    const TOutlineObjectPtr third = list->GetRecord(2);
    std::weak_ptr<TOutlineObject> deleted = list->GetRecord(1);
    // Index 3 goes first, then index 1, so both still mean places in the original list. Walking
    // forwards, index 3 would point at the fifth line once the second was gone, and 0, 2, 3 would
    // be left.
    list->DeleteElementsByIndex(indexList({"1", "3"}));
    EXPECT_EQ(startXs(*list), (std::vector<double>{0, 2, 4}));
    EXPECT_EQ(list->GetRecord(1), third);
    EXPECT_TRUE(deleted.expired());

    auto owning = lineList(4);
    owning->SetOwnsObjects(true);
    owning->DeleteElementsByIndexExt(indexList({"0", "3"}));
    EXPECT_EQ(startXs(*owning), (std::vector<double>{1, 2}));

    TOutlineLists lists;
    for (const char* name : {"A", "B", "C", "D"}) {
        lists.Add(lineList(1, name));
    }
    TBoardOutlineObjectListPtr kept = lists.GetRecord(2);
    // The two calls follow each other, so the second index counts in the shortened set: removing
    // index 2 takes C, and index 0 of A, B, D then takes A.
    TBoardOutlineObjectList::DeleteElementsByIndexFromLists(indexList({"2"}), lists);
    TBoardOutlineObjectList::DeleteAndFreeElementsByIndexFromLists(indexList({"0"}), lists);
    EXPECT_EQ(names(lists), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(kept->fListName, "C");  // a removed list held elsewhere stays valid

    auto all = lineList(2);
    TOutlineLists many;
    many.Add(all);
    many.Add(lineList(1));
    TBoardOutlineObjectList::DeleteObjectsFromObjectList(many);
    EXPECT_EQ(many.Count(), 0);
    // Emptying the set drops its references only. The list still held in all keeps both of its
    // elements.
    EXPECT_EQ(all->Count(), 2);
}

TEST(OutlineListDeletes, BadIndexTextsAndIndexesRaise)
{
    auto list = lineList(3);
    // The walk starts at the back, so the text "x" raises before index 1 is reached. With the bad
    // text in front, the entries behind it would already have been deleted.
    EXPECT_THROW(list->DeleteElementsByIndex(indexList({"1", "x"})), rtl::EConvertError);
    EXPECT_EQ(list->Count(), 3);  // the bad last entry is met first
    // A number that can be read but lies outside the list raises a different error type than a
    // text that is no number.
    EXPECT_THROW(list->DeleteElementsByIndex(indexList({"5"})), rtl::EListError);
    TOutlineLists lists;
    EXPECT_THROW(TBoardOutlineObjectList::DeleteElementsByIndexFromLists(indexList({"0"}), lists), rtl::EListError);
}

TEST(OutlineListDeletes, ZeroLengthElementsByKindAndTolerance)
{
    auto build = [] {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->AddLine(0, 0, 0, 0);               // zero length
        list->AddLine(1, 1, 1.5, 1);             // 0.5 long
        list->AddCircle(0, 0, 0.1);              // never a line
        list->AddArc(5, 0, 5, 0, 0, 0, 5, 0, 0); // full circle arc: its chord is 0
        list->AddArc(1, 0, 0, 1, 0, 0, 1, 0, 90);
        list->AddLine(2, 2, 2, 5);               // 3 long
        return list;
    };
    struct Case {
        // The limit is inclusive: at 0.5 the line from x = 1 to x = 1.5 goes too. Even at 10 only
        // the three lines are removed, and the circle and both arcs stay.
        double maxLength;
        int lines;
        std::vector<TElementType> linesLeft;
    };
    const std::vector<Case> cases = {
        {0.0, 1, {etLine, etCircle, etArc, etArc, etLine}},
        {0.5, 2, {etCircle, etArc, etArc, etLine}},
        {10.0, 3, {etCircle, etArc, etArc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLength);
        auto list = build();
        EXPECT_EQ(list->DeleteZeroLengthLines(c.maxLength), c.lines);
        std::vector<TElementType> kinds;
        for (const TOutlineObjectPtr& element : *list) {
            kinds.push_back(element->FElement);
        }
        EXPECT_EQ(kinds, c.linesLeft);

        auto marked = build();
        // The finding call counts the same lines as the deleting one but keeps all six elements
        // and marks its finds with FIsMountingHole. The line at index 0 is marked at every limit,
        // the circle at index 2 at none.
        EXPECT_EQ(marked->FindZeroLengthLines(c.maxLength), c.lines);
        EXPECT_EQ(marked->Count(), 6);
        EXPECT_TRUE(marked->GetRecord(0)->FIsMountingHole);
        EXPECT_FALSE(marked->GetRecord(2)->FIsMountingHole);
    }

    auto arcs = build();
    // The arc that starts and ends at (5, 0) goes. The quarter arc moves up from index 4 to 3, and
    // its end angle of 90 tells it apart from the removed one.
    EXPECT_EQ(arcs->DeleteZeroLengthArcs(0.0), 1);
    EXPECT_EQ(arcs->Count(), 5);
    EXPECT_EQ(arcs->GetRecord(3)->FElement, etArc);
    EXPECT_DOUBLE_EQ(arcs->GetRecord(3)->FEndAngle, 90.0);

    TOutlineLists lists;
    lists.Add(build());
    lists.Add(build());
    TBoardOutlineObjectList::DeleteZeroLengthLinesFromLists(0.5, lists);
    // Each list of six loses the lines of length 0 and 0.5. The deletion reaches every list in the
    // set.
    EXPECT_EQ(counts(lists), (std::vector<int>{4, 4}));
}

// The one-pass deletion leaves what deleting one element at a time from the back left: the same
// elements, in the same order, and the same count.
TEST(OutlineListDeletes, ZeroLengthLinesMatchDeletingOneAtATime)
{
    // The fixed seed gives the same sequence in every run, so a failing round can be repeated.
    std::mt19937 random(111);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_real_distribution<double> length(0.0, 2.0);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        TBoardOutlineObjectList list;
        // Every tenth round uses an empty list; the others grow up to 1 + 49 * 7 = 344 elements.
        const int size = round % 10 == 0 ? 0 : 1 + round * 7;
        for (int i = 0; i < size; ++i) {
            const double x = i;
            switch (kind(random)) {
            case 0: list.AddLine(x, 0, x, 0); break;
            case 1: list.AddLine(x, 0, x + length(random), 0); break;
            case 2: list.AddArc(x + 1, 0, x, 1, x, 0, 1, 0, 90); break;
            default: list.AddCircle(x, 0, length(random)); break;
            }
        }
        const double maxLength = length(random);
        // The pointers are copied before the call, so the reference result below is worked out
        // from the untouched order and keeps the deleted elements alive for comparison.
        std::vector<TOutlineObjectPtr> expected = identities(list);
        int expectedCount = 0;
        // Going from the back keeps the indexes still to be visited valid after an erase.
        for (int i = static_cast<int>(expected.size()) - 1; i >= 0; --i) {
            if (expected[static_cast<std::size_t>(i)]->ZeroLengthCheck(maxLength)) {
                expected.erase(expected.begin() + i);
                ++expectedCount;
            }
        }
        EXPECT_EQ(list.DeleteZeroLengthLines(maxLength), expectedCount);
        EXPECT_EQ(identities(list), expected);
    }
}

TEST(OutlineListDeletes, UpdateArcEndPointsRecomputesArcsOnly)
{
    TBoardOutlineObjectList list;
    list.AddArc(10, 0, 0, 10, 0, 0, 10, 0, 90);
    list.AddLine(3, 4, 5, 6);
    // The stored end point is still (0, 10) after this change. The update has to move it to where
    // 180 degrees lies on the circle, (-10, 0).
    list.GetRecord(0)->FEndAngle = 180.0;
    list.UpdateArcEndPoints();
    EXPECT_NEAR(list.GetRecord(0)->FX2, -10.0, 1e-9);
    EXPECT_NEAR(list.GetRecord(0)->FY2, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(list.GetRecord(1)->FX1, 3.0);
    EXPECT_DOUBLE_EQ(list.GetRecord(1)->FY2, 6.0);
}

TEST(OutlineListSplitting, ShapesAreGroupedIntoNumberedLists)
{
    auto shapes = [] {
        TOutlineLists lists;
        for (int i = 0; i < 5; ++i) {
            // Shape i has i + 1 elements, so each count in the table shows which shapes were put
            // together: 3 + 4 can only be the third and fourth.
            auto shape = lineList(i + 1, i == 0 ? "Board" : "Other", i);
            shape->AssignLoopLabelForList(i);
            if (i == 0) {
                shape->fBodyHeight = 2.0;
            }
            lists.Add(shape);
        }
        return lists;
    };
    struct Case {
        // A value of 0 or below sets no limit, so all five shapes land in one list of 15 elements.
        // With 2, the shapes pair up and the fifth is left alone.
        int perList;
        std::vector<std::string> names;
        std::vector<int> counts;
        int lastGroupFirstLabel;
    };
    const std::vector<Case> cases = {
        {2, {"Board_1", "Board_2", "Board_3"}, {1 + 2, 3 + 4, 5}, 4},
        {5, {"Board_1"}, {15}, 0},
        {0, {"Board_1"}, {15}, 0},
        {-3, {"Board_1"}, {15}, 0},
        {1, {"Board_1", "Board_2", "Board_3", "Board_4", "Board_5"}, {1, 2, 3, 4, 5}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perList);
        TOutlineLists source = shapes();
        TOutlineLists output;
        // A list already present shows that the groups are added behind it and that numbering
        // still starts at 1.
        output.Add(lineList(1, "Before"));
        TBoardOutlineObjectList::ListsToMultipleLists(c.perList, source, output);
        EXPECT_EQ(output.GetRecord(0)->fListName, "Before");
        output.Delete(0);
        EXPECT_EQ(names(output), c.names);
        EXPECT_EQ(counts(output), c.counts);
        for (const TBoardOutlineObjectListPtr& group : output) {
            EXPECT_TRUE(group->OwnsObjects());
            // Every group takes its name and body height from the first shape of the whole set,
            // not from its own first shape. Only that one is called Board and has a height of 2.0.
            EXPECT_DOUBLE_EQ(group->fBodyHeight, 2.0);
        }
        // Elements are copies that keep their source's loop label; the source set is unchanged.
        const TOutlineObjectPtr& last = output.GetRecord(output.Count() - 1)->GetRecord(0);
        EXPECT_EQ(last->FLoopLabel, c.lastGroupFirstLabel);
        EXPECT_EQ(counts(source), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_NE(output.GetRecord(0)->GetRecord(0).get(), source.GetRecord(0)->GetRecord(0).get());
    }

    TOutlineLists none;
    TOutlineLists nothing;
    TBoardOutlineObjectList::ListsToMultipleLists(2, none, nothing);
    // Without shapes there is no group, not even an empty one.
    EXPECT_EQ(nothing.Count(), 0);

    TOutlineLists replaced = shapes();
    // The Alt form has no output argument: the groups take the place of the shapes in the same
    // set.
    TBoardOutlineObjectList::ListsToMultipleListsAlt(2, replaced);
    EXPECT_EQ(names(replaced), (std::vector<std::string>{"Board_1", "Board_2", "Board_3"}));
}

TEST(OutlineListSplitting, ElementsAreSplitIntoListsOfBoundedSize)
{
    struct Case {
        int elements;
        int perList;
        std::vector<int> counts;
    };
    const std::vector<Case> cases = {
        {5, 2, {2, 2, 1}},
        {4, 2, {2, 2}},
        {3, 10, {3}},
        {3, 0, {3}},
        {0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elements << " by " << c.perList);
        auto list = lineList(c.elements, "Silk");
        TOutlineLists lists;
        // Here single elements are counted, not shapes. Five elements by 2 give lists of 2, 2 and
        // 1, a limit of 0 gives one list, and an empty source gives none.
        list->CreateMultipleLists(c.perList, lists);
        EXPECT_EQ(counts(lists), c.counts);
        std::vector<double> xs;
        for (int i = 0; i < lists.Count(); ++i) {
            EXPECT_EQ(lists.GetRecord(i)->fListName, "Silk_" + std::to_string(i + 1));
            EXPECT_TRUE(lists.GetRecord(i)->OwnsObjects());
            const auto part = startXs(*lists.GetRecord(i));
            xs.insert(xs.end(), part.begin(), part.end());
        }
        EXPECT_EQ(xs, startXs(*list));  // every element once, in order
        EXPECT_EQ(list->Count(), c.elements);
        if (c.elements > 0) {
            EXPECT_NE(lists.GetRecord(0)->GetRecord(0).get(), list->GetRecord(0).get());
        }
    }
}

namespace {

// A closed unit square as four lines starting at (x, 0), listed in the given order.
void addSquare(TBoardOutlineObjectList& list, double x, bool scrambled)
{
    // In this order no line starts where the one listed before it ends, so the square closes only
    // if the lines are sorted by their end points. Both orders keep the same counter-clockwise
    // directions.
    if (scrambled) {
        list.AddLine(x + 1, 1, x, 1);
        list.AddLine(x, 0, x + 1, 0);
        list.AddLine(x, 1, x, 0);
        list.AddLine(x + 1, 0, x + 1, 1);
    } else {
        list.AddLine(x, 0, x + 1, 0);
        list.AddLine(x + 1, 0, x + 1, 1);
        list.AddLine(x + 1, 1, x, 1);
        list.AddLine(x, 1, x, 0);
    }
}

}  // namespace

TEST(OutlineListSplitting, MultipleListsExtGroupsShapesAndLeavesSelfAlone)
{
    TBoardOutlineObjectList list;
    list.fListName = "Cut";
    for (int i = 0; i < 3; ++i) {
        // The squares are 1 wide and start 3 apart, so the gap of 2 between them is far beyond the
        // tolerance of 0.001.
        addSquare(list, i * 3.0, true);
    }
    const auto before = identities(list);
    TOutlineLists groups;
    ASSERT_TRUE(list.CreateMultipleListsExt(2, 0.001, groups));
    // Three shapes at two per group make one group of eight lines and one of four.
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.Get(0)->Count() + groups.Get(1)->Count(), 12);
    EXPECT_EQ(identities(list), before);
    for (const auto& group : groups) {
        for (const TOutlineObjectPtr& e : *group) {
            EXPECT_EQ(std::find(before.begin(), before.end(), e), before.end()) << "groups hold copies";
        }
    }

    // Two separate lines close no shape. The call then reports false and adds no group at all.
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 1, 0);
    open.AddLine(5, 5, 6, 5);
    TOutlineLists none;
    EXPECT_FALSE(open.CreateMultipleListsExt(2, 0.001, none));
    EXPECT_EQ(none.Count(), 0);
}

TEST(OutlineListSplitting, SilkScreenOutlineChainsClosedLoopsAndKeepsClosedKindsApart)
{
    TBoardOutlineObjectList list;
    addSquare(list, 0, true);
    list.AddCircle(10, 10, 2);
    addSquare(list, 5, false);
    TOutlineLists out;
    list.CreateSilkScreenOutline(out, 0.001);
    // The results follow the order in which the shapes occur in the source: square, circle,
    // square. The circle is closed by itself and must not be chained to a neighbour.
    ASSERT_EQ(out.Count(), 3);
    EXPECT_EQ(out.Get(0)->Count(), 4);
    EXPECT_EQ(out.Get(1)->Count(), 1);
    EXPECT_EQ(out.Get(1)->Get(0)->FElement, etCircle);
    EXPECT_EQ(out.Get(2)->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TOutlineObject& e = *out.Get(0)->Get(i);
        // The remainder brings the last line back to the first, so the closing joint is tested
        // along with the other three.
        const TOutlineObject& next = *out.Get(0)->Get((i + 1) % 4);
        EXPECT_NEAR(e.FX2, next.FX1, 1e-9);
        EXPECT_NEAR(e.FY2, next.FY1, 1e-9);
    }
    EXPECT_EQ(list.Count(), 9) << "the source keeps its elements";
}
