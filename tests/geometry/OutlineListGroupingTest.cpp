// Grouping of outline lists: splitting into groups, gathering by key, comparing holes and lists,
// and pouring several lists into one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "rtl/FormatSettings.h"

namespace {

using ListPtr = TBoardOutlineObjectListPtr;

// Four lines, anticlockwise, from (x, y) with side `size`.
void addSquare(TBoardOutlineObjectList& list, double x, double y, double size)
{
    // Shared corners are computed from the same expressions, so neighbouring lines meet exactly
    // and the square closes without any tolerance.
    list.AddLine(x, y, x + size, y);
    list.AddLine(x + size, y, x + size, y + size);
    list.AddLine(x + size, y + size, x, y + size);
    list.AddLine(x, y + size, x, y);
}

ListPtr squareList(const std::string& net, double size, const std::string& name = "")
{
    // The net is set on the list, not on its elements. All these squares share the corner (0, 0),
    // so a larger one encloses a smaller one unless a test moves it.
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->fListNetName = net;
    list->fListName = name;
    addSquare(*list, 0, 0, size);
    return list;
}

std::vector<std::string> namesOf(const TOutlineLists& lists)
{
    std::vector<std::string> names;
    for (const ListPtr& list : lists) {
        names.push_back(list->fListName);
    }
    return names;
}

std::vector<int> countsOf(const TOutlineLists& lists)
{
    std::vector<int> counts;
    for (const ListPtr& list : lists) {
        counts.push_back(list->Count());
    }
    return counts;
}

// Labels are returned in element order, so one comparison checks both the loop numbers and the
// order in which the loops were stored.
std::vector<int> labelsOf(const TBoardOutlineObjectList& list)
{
    std::vector<int> labels;
    for (const TOutlineObjectPtr& e : list) {
        labels.push_back(e->FLoopLabel);
    }
    return labels;
}

TEST(OutlineListGroupList, ShapesInGroupsNamedAfterTheSource)
{
    TBoardOutlineObjectList circles;
    circles.fListName = "Pads";
    circles.fAttributeName = "Attr";
    circles.fLayerName = "Top Layer";
    // Circles of radius 1 at a pitch of 10 do not touch, so each one is a shape of its own and 120
    // shapes split into 50, 50 and 20.
    for (int i = 0; i < 120; ++i) {
        circles.AddCircle(i * 10.0, 0, 1);
    }
    TOutlineLists groups;
    ASSERT_TRUE(circles.GroupList(0, 50, groups));
    EXPECT_EQ(namesOf(groups), (std::vector<std::string>{"Pads_1", "Pads_2", "Pads_3"}));
    EXPECT_EQ(countsOf(groups), (std::vector<int>{50, 50, 20}));
    // The attribute name takes the same number as the list name, while the layer name is passed on
    // unchanged.
    EXPECT_EQ(groups.GetRecord(2)->fAttributeName, "Attr_3");
    EXPECT_EQ(groups.GetRecord(1)->fLayerName, "Top Layer");
    // Order is kept across the groups: element 19 of the third group is source element 2 * 50 + 19
    // = 119, at X = 1190.
    EXPECT_EQ(groups.GetRecord(2)->GetRecord(19)->FXC, 1190);
    EXPECT_EQ(circles.Count(), 120);
    // Groups hold copies, so changing a group leaves the source elements alone.
    EXPECT_NE(groups.GetRecord(0)->GetRecord(0).get(), circles.GetRecord(0).get());

    // Groups count shapes, not elements: 60 squares of four lines make groups of 50 and 10 shapes.
    TBoardOutlineObjectList squares;
    for (int i = 0; i < 60; ++i) {
        addSquare(squares, i * 10.0, 0, 5);
    }
    TOutlineLists squareGroups;
    ASSERT_TRUE(squares.GroupList(0.001, 50, squareGroups));
    // 50 * 4 and 10 * 4 elements. A limit of 50 elements would have cut through a square, as 50 is
    // not a multiple of four.
    EXPECT_EQ(countsOf(squareGroups), (std::vector<int>{200, 40}));
}

TEST(OutlineListGroupList, SmallListsAreLeftWhole)
{
    TBoardOutlineObjectList list;
    for (int i = 0; i < 50; ++i) {
        list.AddCircle(i * 10.0, 0, 1);
    }
    TOutlineLists groups;
    // Exactly 50 shapes still fit the limit. False means that no split was needed and the output
    // is empty, so the caller has to go on with the source list.
    EXPECT_FALSE(list.GroupList(0, 50, groups));
    EXPECT_EQ(groups.Count(), 0);
}

// Nets B, C, B and none; the second B list is the larger shape, so it leads its group.
TOutlineLists netLists()
{
    TOutlineLists lists;
    lists.Add(squareList("B", 1, "b-small"));
    lists.Add(squareList("C", 1, "c"));
    lists.Add(squareList("B", 5, "b-large"));
    lists.Add(squareList("", 1, "none"));
    // Layer and height are set on the small B list, which comes first in the input but does not
    // lead its group. That lets the tests tell the first input list from the leading one.
    lists.GetRecord(0)->fLayerName = "Top Layer";
    lists.GetRecord(0)->fBodyHeight = 35;
    lists.GetRecord(1)->fLayerName = "Other";
    return lists;
}

TEST(OutlineListByNet, GroupsInKeyOrderWithTheOuterListFirst)
{
    TOutlineLists lists = netLists();
    // Held before the call, since grouping empties the input; it is compared with the leading list
    // of group B later on.
    const ListPtr bLarge = lists.GetRecord(2);
    TBoardOutlineObjectList::TGroupSet groups;
    TBoardOutlineObjectList::GroupListsByNetName(lists, groups);
    EXPECT_EQ(lists.Count(), 0);
    ASSERT_EQ(groups.Count(), 3);
    // The empty net name is a key like the others and sorts first. The leading list is renamed to
    // the key, so "none" becomes an empty name.
    EXPECT_EQ(groups.Get(0)->GetRecord(0)->fListName, "");
    EXPECT_EQ(groups.Get(2)->GetRecord(0)->fListName, "C");
    const TOutlineLists& b = *groups.Get(1);
    ASSERT_EQ(b.Count(), 2);
    // The same object, not a copy: the lists themselves move into the groups, with the larger
    // shape put ahead of the one that came earlier.
    EXPECT_EQ(b.GetRecord(0).get(), bLarge.get());
    EXPECT_EQ(b.GetRecord(0)->fListName, "B");
    EXPECT_EQ(TBoardOutlineObjectList::CountListsInLists(groups), 4);
    // Four lists of four lines each.
    EXPECT_EQ(TBoardOutlineObjectList::CountElementsInListsInLists(groups), 16);
}

TEST(OutlineListByNet, KeysDifferingOnlyInCaseShareAGroup)
{
    TOutlineLists lists;
    lists.Add(squareList("gnd", 1));
    lists.Add(squareList("GND", 1));
    lists.Add(squareList("Vcc", 1));
    TBoardOutlineObjectList::TGroupSet groups;
    TBoardOutlineObjectList::GroupListsByNetName(lists, groups);
    // Case is ignored when keys are compared, but the group name keeps a spelling from the input.
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.Get(0)->Count(), 2);
    EXPECT_EQ(groups.Get(0)->GetRecord(0)->fListName, "gnd");
    EXPECT_EQ(TBoardOutlineObjectList::CountListsInLists(groups), 3);
}

TEST(OutlineListByNet, ForExtrusionOneListPerNet)
{
    TOutlineLists lists = netLists();
    // This variant works in place: the input lists are replaced by one merged list for each net.
    ASSERT_TRUE(TBoardOutlineObjectList::GroupListsByNetNameForExtrusion(lists));
    EXPECT_EQ(namesOf(lists), (std::vector<std::string>{"", "B", "C"}));
    // The two B squares now share one list, and the loop label is what still separates them.
    EXPECT_EQ(labelsOf(*lists.GetRecord(1)), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(lists.GetRecord(1)->fNumLoops, 2);
    // The first list takes the first input list's layer and height; the others their group's.
    EXPECT_EQ(lists.GetRecord(0)->fLayerName, "Top Layer");
    // Height 35 was set on a B list, yet it appears on the list without a net, because that one
    // comes first after sorting and takes its values from the first input list.
    EXPECT_EQ(lists.GetRecord(0)->fBodyHeight, 35);
    EXPECT_EQ(lists.GetRecord(2)->fLayerName, "Other");

    TOutlineLists none;
    EXPECT_FALSE(TBoardOutlineObjectList::GroupListsByNetNameForExtrusion(none));
}

TEST(OutlineListByKey, ColourTextGroups)
{
    TOutlineLists lists;
    // The colour is the key and is carried in the list comment. Three entries differ at most in
    // case, so two groups are expected.
    for (const char* colour : {"clRed", "clBlue", "CLRED", "clRed"}) {
        lists.Add(squareList("", 1, colour));
        lists.GetRecord(lists.Count() - 1)->fListComment = colour;
    }
    TBoardOutlineObjectList::TGroupSet groups;
    EXPECT_TRUE(TBoardOutlineObjectList::GroupListsByColourStr(lists, groups));
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(namesOf(*groups.Get(0)), (std::vector<std::string>{"clBlue"}));
    // Gathered from the last to the first; the leading list takes the key.
    EXPECT_EQ(namesOf(*groups.Get(1)), (std::vector<std::string>{"clRed", "CLRED", "clRed"}));
    EXPECT_EQ(groups.Get(1)->GetRecord(1)->fListComment, "CLRED");
    EXPECT_EQ(groups.Get(1)->GetRecord(0)->fListComment, "clRed");
}

TEST(OutlineListByKey, ElementNetNames)
{
    TBoardOutlineObjectList source;
    source.fListName = "Copper";
    for (const char* net : {"B", "a", "b", "A"}) {
        // AddLine returns the index of the new element, which is used here to reach it and set its
        // net.
        source.GetRecord(source.AddLine(0, 0, 1, 0))->fNetName = net;
    }
    TOutlineLists byNet;
    EXPECT_TRUE(source.GroupByNetName(byNet));
    ASSERT_EQ(byNet.Count(), 2);
    // The groups are sorted without regard to case, and each is named with the spelling met first:
    // "a" before "A", "B" before "b".
    EXPECT_EQ(byNet.GetRecord(0)->fListNetName, "a");
    EXPECT_EQ(byNet.GetRecord(1)->fListNetName, "B");
    EXPECT_EQ(countsOf(byNet), (std::vector<int>{2, 2}));
    EXPECT_EQ(byNet.GetRecord(0)->fListName, "Copper");
    EXPECT_EQ(source.Count(), 4);

    source.AddLine(0, 0, 2, 0);  // no net
    TOutlineLists again;
    // An element without a net makes the result false, but the groups for the named nets are still
    // delivered. False therefore does not mean an empty output.
    EXPECT_FALSE(source.GroupByNetName(again));
    EXPECT_EQ(again.Count(), 2);
}

TEST(OutlineListGroupBy, LoopLabels)
{
    TBoardOutlineObjectList list;
    list.fBodyHeight = 3;
    list.AddLine(0, 0, 1, 0);
    list.AddLine(1, 0, 0, 0);
    // The two lines above keep the default label, so they form the first loop and the circle the
    // second.
    list.GetRecord(list.AddCircle(5, 5, 1))->FLoopLabel = 1;
    TOutlineLists loops;
    list.GroupByLoopLabel(loops);
    EXPECT_EQ(countsOf(loops), (std::vector<int>{2, 1}));
    // Labels start again at 0 in each new list; the circle had label 1 in the source.
    EXPECT_EQ(labelsOf(*loops.GetRecord(1)), (std::vector<int>{0}));
    EXPECT_EQ(loops.GetRecord(1)->fBodyHeight, 3);
    // The call also leaves the number of loops in the source list.
    EXPECT_EQ(list.fNumLoops, 2);
}

TEST(OutlineListGroupBy, ElementsSimplyAndListsInLists)
{
    TBoardOutlineObjectList source;
    source.fListName = "L";
    source.fTop = false;
    for (int i = 0; i < 5; ++i) {
        source.AddLine(i, 0, i + 1, 0);
    }
    TOutlineLists simple;
    // Here the limit counts elements, not shapes, so five lines give 2, 2 and 1. The number is
    // added to the name without an underscore.
    EXPECT_TRUE(source.GroupListsSimple(2, simple));
    EXPECT_EQ(namesOf(simple), (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_EQ(countsOf(simple), (std::vector<int>{2, 2, 1}));
    EXPECT_FALSE(simple.GetRecord(2)->fTop);
    // The elements are moved out, unlike in GroupList, which copies them.
    EXPECT_EQ(source.Count(), 0);

    TOutlineLists inputs;
    for (int i = 0; i < 3; ++i) {
        inputs.Add(squareList("", 1, "Feat"));
    }
    inputs.GetRecord(0)->fAttributeName = "At";
    TOutlineLists grouped;
    // The limit counts input lists: two squares go into the first result and one into the second,
    // which makes 8 and 4 elements.
    EXPECT_TRUE(TBoardOutlineObjectList::GroupListsInLists(2, inputs, grouped));
    EXPECT_EQ(namesOf(grouped), (std::vector<std::string>{"Feat_1", "Feat_2"}));
    EXPECT_EQ(countsOf(grouped), (std::vector<int>{8, 4}));
    // Only the first input has an attribute name, yet the second group carries it too, so the
    // names come from the first list. The parameter value gets the name without a number.
    EXPECT_EQ(grouped.GetRecord(1)->fAttributeName, "At_2");
    EXPECT_EQ(grouped.GetRecord(1)->fParameterValue, "Feat");
    EXPECT_EQ(inputs.GetRecord(0)->Count(), 4);
    TOutlineLists nothing;
    EXPECT_FALSE(TBoardOutlineObjectList::GroupListsInLists(2, TOutlineLists(), nothing));
}

TEST(OutlineListGroupBy, IdfTraceAndPadListsAreSplit)
{
    const auto circles = [](const std::string& name, int count) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->fListName = name;
        for (int i = 0; i < count; ++i) {
            list->AddCircle(i * 10.0, 0, 1);
        }
        return list;
    };
    TOutlineLists lists;
    lists.Add(circles("Tracks", 7));
    lists.Add(circles("Vias", 60));
    lists.Add(circles("Board", 70));
    lists.Add(circles("cond", 3));
    const ListPtr board = lists.GetRecord(2);
    // The limit of 3 applies to the tracks, where 7 becomes 3, 3 and 1, while the vias split at
    // 50. The list cond just fits its limit, and Board is not split however long it is.
    TBoardOutlineObjectList::HandleIdfTraceOrConductorGrouping(0, 3, lists);
    EXPECT_EQ(namesOf(lists),
              (std::vector<std::string>{"Tracks_1", "Tracks_2", "Tracks_3", "Vias_1", "Vias_2", "Board", "cond"}));
    EXPECT_EQ(countsOf(lists), (std::vector<int>{3, 3, 1, 50, 10, 70, 3}));
    // A list that was not split is replaced by a new object as well, so pointers taken before the
    // call no longer refer to what the collection holds.
    EXPECT_NE(lists.GetRecord(5).get(), board.get());
}

TEST(OutlineListGroupBy, PolygonsBodiesAndHoles)
{
    TOutlineLists polygons;
    polygons.Add(squareList("", 1, "poly"));
    polygons.Add(squareList("", 1, "hole"));
    polygons.GetRecord(0)->fIsAltiumPolygon = true;
    EXPECT_TRUE(TBoardOutlineObjectList::GroupPolygons(polygons));
    // Two lists go in and one comes out, under the name of the list flagged as a polygon.
    EXPECT_EQ(namesOf(polygons), (std::vector<std::string>{"poly"}));
    TOutlineLists empty;
    EXPECT_FALSE(TBoardOutlineObjectList::GroupPolygons(empty));

    const auto body = [](TElementType kind, double height, double rx) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        // Each body holds a single element, so the element count of a result is the number of
        // bodies merged into it.
        list->Add(std::make_shared<TOutlineObject>(kind, 0, 0, 0, 0, 0, 0, 1, 0, 0, false));
        list->fBodyHeight = height;
        list->fCylRx = rx;
        return list;
    };
    TOutlineLists bodies;
    bodies.Add(body(etLine, 1000, 0));
    bodies.Add(body(etCylinder, 1000, 0));
    // The difference of exactly 100 still counts as equal, and the rotation of 500 does not matter
    // because this is not a cylinder.
    bodies.Add(body(etLine, 1100, 500));      // height within 100: joins the first
    bodies.Add(body(etCylinder, 1000, 101));  // cylinder rotation beyond 100: its own group
    bodies.Add(body(etSphere, 1000, 0));
    bodies.Add(body(etSphere, 1000, 0));      // spheres never merge
    // This body is only 1 above the previous line body but 101 above the first. It stays alone, so
    // heights are compared with the body that opened the group, not with the last one added.
    bodies.Add(body(etLine, 1101, 0));
    TBoardOutlineObjectList::GroupBodies(bodies);
    EXPECT_EQ(countsOf(bodies), (std::vector<int>{2, 1, 1, 1, 1, 1}));

    TBoardOutlineObjectList holes;
    const auto addHole = [&](double rad, bool plated, TIdfHoleType type) {
        holes.AddHole(0, 0, rad, plated, type);
    };
    addHole(0.5, true, htIdfPin);
    // With the format 0.00 both 0.5 and 0.504 become 0.50, and it is this text that decides the
    // group.
    addHole(0.504, true, htIdfPin);  // the same formatted size
    addHole(0.5, false, htIdfPin);
    addHole(0.75, true, htIdfPin);
    addHole(0.5, true, htIdfVia);
    holes.AddCircle(1, 1, 0.5);  // a circle of the constructor's kind, htIdfOther: not a pin
    rtl::ScopedFormatSettings keep;
    // The global separator is a comma here, but the expected names contain a point, so the list
    // names must not follow the regional setting.
    rtl::FormatSettings().DecimalSeparator = ',';
    TOutlineLists bySize;
    holes.GroupHolesByTypeSizeAndPlating(bySize, htIdfPin, "0.00");
    // Plated groups come before non-plated ones, and sizes rise within each, whatever the order in
    // which the holes were added.
    EXPECT_EQ(namesOf(bySize), (std::vector<std::string>{"PlatedPin_0.50", "PlatedPin_0.75", "NonPlatedPin_0.50"}));
    // Four of the six elements are counted; the via and the circle have another hole type.
    EXPECT_EQ(countsOf(bySize), (std::vector<int>{2, 1, 1}));
}

TEST(OutlineListCompare, HolesOfTheFirstListInTheSecond)
{
    TBoardOutlineObjectList pcb;
    pcb.AddHole(0, 0, 10, true, htIdfMounting);
    pcb.AddHole(100, 0, 10, true, htIdfMounting);
    // Each triple is X, Y and radius. Plating and type match the reference holes, so a case
    // differs only in position, size or number.
    const auto model = [](std::vector<std::vector<double>> holes) {
        TBoardOutlineObjectList list;
        for (const auto& h : holes) {
            list.AddHole(h[0], h[1], h[2], true, htIdfMounting);
        }
        return list;
    };
    const struct {
        const char* name;
        TBoardOutlineObjectList other;
        bool same;
    } cases[] = {
        {"same holes in another order", model({{100, 0, 10}, {0, 0, 10}}), true},
        {"an extra hole only in the second", model({{0, 0, 10}, {100, 0, 10}, {50, 50, 3}}), true},
        {"a hole missing", model({{0, 0, 10}}), false},
        {"moved beyond the tolerance", model({{0, 0, 10}, {100, 1.5, 10}}), false},
        {"moved and resized within the tolerance", model({{0, 1, 11}, {101, 0, 9}}), true},
        {"radius beyond the tolerance", model({{0, 0, 11.5}, {100, 0, 10}}), false},
    };
    for (const auto& c : cases) {
        // The tolerance of 1 covers both position and radius and includes its limit: a shift of 1
        // with a radius of 11 against 10 passes, while a shift of 1.5 fails.
        EXPECT_EQ(TBoardOutlineObjectList::CompareListsOfHoles(pcb, c.other, 1), c.same) << c.name;
    }
    // The first hole of that model is at (100, 0), which is the second hole in pcb, so holes are
    // matched by position and not by index.
    EXPECT_EQ(pcb.GetIndexOfMatchingHoleCoords(*cases[0].other.GetRecord(0), 1), 1);
}

TEST(OutlineListCompare, CentroidsAndBoundingRectangles)
{
    const ListPtr a = squareList("", 10);
    const ListPtr b = squareList("", 10);
    // The shift moves the centre by exactly 0.5. A tolerance of 0.5 accepts it and 0.4 does not,
    // so the limit itself counts as a match.
    b->AddOffsetToList(0.5, 0);
    EXPECT_TRUE(TBoardOutlineObjectList::CompareListsSimple(*a, *b, 0.5));
    EXPECT_FALSE(TBoardOutlineObjectList::CompareListsSimple(*a, *b, 0.4));
    // Both squares start at the origin, so the centres are only 0.5 apart in each axis, but the
    // far edges differ by 1, which exceeds 0.6.
    const ListPtr c = squareList("", 11);
    EXPECT_FALSE(TBoardOutlineObjectList::CompareListsSimple(*a, *c, 0.6));
}

TEST(OutlineListPour, CopiesRebuiltIntoLoops)
{
    // Two halves of one square, out of order.
    TOutlineLists halves;
    halves.Add(std::make_shared<TBoardOutlineObjectList>());
    halves.Add(std::make_shared<TBoardOutlineObjectList>());
    // Each list holds two opposite sides, so neither has elements that meet. The loop appears only
    // once both lists are in the target.
    halves.GetRecord(0)->AddLine(10, 10, 0, 10);
    halves.GetRecord(0)->AddLine(0, 0, 10, 0);
    halves.GetRecord(1)->AddLine(0, 10, 0, 0);
    halves.GetRecord(1)->AddLine(10, 0, 10, 10);
    TBoardOutlineObjectList target;
    ASSERT_TRUE(target.PopulateFromObjectLists(halves, 0.01));
    ASSERT_EQ(target.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TOutlineObject& e = *target.GetRecord(i);
        const TOutlineObject& next = *target.GetRecord((i + 1) % 4);
        // Exact equality is intended: each element must start on the very coordinates where the
        // one before it ended, including from the last back to the first.
        EXPECT_TRUE(e.FX2 == next.FX1 && e.FY2 == next.FY1) << "element " << i;
    }
    // The sources keep their elements, as this call copies them.
    EXPECT_EQ(countsOf(halves), (std::vector<int>{2, 2}));

    // Elements that close no loop stay in the list.
    TOutlineLists open;
    open.Add(std::make_shared<TBoardOutlineObjectList>());
    open.GetRecord(0)->AddLine(0, 0, 1, 0);
    open.GetRecord(0)->AddLine(5, 5, 6, 6);
    TBoardOutlineObjectList openTarget;
    // False reports that no loop was closed, but the target has been filled all the same.
    EXPECT_FALSE(openTarget.PopulateFromObjectLists(open, 0.01));
    EXPECT_EQ(openTarget.Count(), 2);
}

TEST(OutlineListPour, ShapesMovedInAsNumberedLoops)
{
    TBoardOutlineObjectList target;
    target.fListName = "keep";
    target.AddLine(0, 0, 1, 1);
    // Nothing to pour counts as success, and the target keeps both its elements and its name.
    EXPECT_TRUE(target.PopulateFromObjectListsExt(TOutlineLists(), 0.01));
    EXPECT_EQ(target.Count(), 1);
    EXPECT_EQ(target.fListName, "keep");

    TOutlineLists shapes;
    shapes.Add(squareList("", 10, "first"));
    shapes.Add(squareList("", 2, "second"));
    shapes.GetRecord(1)->AddLine(50, 50, 60, 60);  // a stray line the shape leaves behind
    TBoardOutlineObjectList poured;
    ASSERT_TRUE(poured.PopulateFromObjectListsExt(shapes, 0.01));
    // The second square follows as loop 1, without the stray line.
    EXPECT_EQ(labelsOf(poured), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    // The target takes over the name of the first list.
    EXPECT_EQ(poured.fListName, "first");
    // Both sources end up empty. The stray line has gone from its source too, although it was not
    // passed on to the target.
    EXPECT_EQ(countsOf(shapes), (std::vector<int>{0, 0}));

    TOutlineLists failing;
    failing.Add(squareList("", 1));
    failing.Add(std::make_shared<TBoardOutlineObjectList>());  // nothing to make a shape of
    TBoardOutlineObjectList untouched;
    // One list that yields no shape fails the whole call, and the valid square before it is not
    // stored either, so the target gets all shapes or none.
    EXPECT_FALSE(untouched.PopulateFromObjectListsExt(failing, 0.01));
    EXPECT_EQ(untouched.Count(), 0);
}

TEST(OutlineListPour, ExtractedIntoShapes)
{
    TOutlineLists lists;
    lists.Add(squareList("", 1));
    lists.Add(squareList("", 1));
    // Moved to (5, 5), the second unit square lies clear of the first, so they are two separate
    // shapes.
    lists.GetRecord(1)->AddOffsetToList(5, 5);
    TBoardOutlineObjectList target;
    ASSERT_TRUE(target.ExtractObjectsFromObjectLists(lists, 0.01));
    EXPECT_EQ(labelsOf(target), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    // Extracting moves the elements, so the source lists remain but are empty.
    EXPECT_EQ(countsOf(lists), (std::vector<int>{0, 0}));

    TBoardOutlineObjectList one;
    const ListPtr source = squareList("", 1);
    // The version for a single list moves its elements in the same way and needs no tolerance.
    one.ExtractObjectsFromList(*source);
    EXPECT_EQ(one.Count(), 4);
    EXPECT_EQ(source->Count(), 0);
}

}  // namespace
