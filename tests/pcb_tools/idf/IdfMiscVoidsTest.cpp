// Misc outlines with openings as sections: grouping by layer and kind, gathering the shapes that
// overlap, the outer boundary as loop 0, and the lists left out with a line in the logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "geometry/ShapeBuilder.h"
#include "pcb_tools/idf/IdfFile.h"
#include "rtl/StringList.h"

namespace {

// Test shapes are written in millimetres while the lists hold metres: 20 * mm is 0.02.
constexpr double mm = 0.001;

// A box given by its low and high corners. A round shape uses the same four numbers for the square
// around the circle, which lets one comparison serve both.
struct Shape {
    double xl, yl, xh, yh;  // millimetres; a circle when round
    bool round = false;
};

// Describes one input list. The defaults let a table row stop after the shapes when neither height
// nor an open outline matters.
struct ListSpec {
    std::string name;
    TOutlineType kind;
    std::string layer;
    std::vector<Shape> shapes;
    // Goes into the list as it stands, without the millimetre factor that the shapes get.
    double height = 0.0;
    bool open = false;  // the last shape loses its last line
};

// Builds the list in the order of the shapes. That order matters to the tests, since gathering
// starts from the first shape.
TBoardOutlineObjectListPtr makeList(const ListSpec& aSpec)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    list->fListName = aSpec.name;
    list->fOutlineType = aSpec.kind;
    list->fLayerName = aSpec.layer;
    list->fBodyHeight = aSpec.height;
    for (const Shape& s : aSpec.shapes) {
        // Only the width gives the radius, so the box of a round shape has to be square: 21 to 31
        // by 0 to 10 gives centre (26, 5) and radius 5.
        if (s.round)
            list->AddCircle((s.xl + s.xh) / 2 * mm, (s.yl + s.yh) / 2 * mm, (s.xh - s.xl) / 2 * mm);
        else
            list->AddRectangleAsLines(s.xl * mm, s.yl * mm, s.xh * mm, s.yh * mm, 0.0);
    }
    // Removes just one element, which opens the last rectangle. After a round shape it would take
    // away the whole circle instead.
    if (aSpec.open)
        list->Delete(list->Count() - 1);
    return list;
}

TOutlineLists makeLists(const std::vector<ListSpec>& aSpecs)
{
    TOutlineLists lists;
    for (const ListSpec& s : aSpecs)
        lists.Add(makeList(s));
    return lists;
}

// Everything of the lists a run could change: properties and every element's fields.
std::string snapshot(const TOutlineLists& aLists)
{
    // Gathers everything into one string, so a single comparison covers all the lists, including
    // their order.
    std::string text;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        rtl::TStringList dump;
        list->DumpToCsv(dump);
        text += list->fListName + "|" + list->fLayerName + "|" + std::to_string(list->fBodyHeight) + "|" +
                std::to_string(list->fOutlineType) + "\n" + dump.Text();
        // Adds these element fields to the dump, so a loop label written into the caller's
        // elements during the run would show as a change.
        for (const TOutlineObjectPtr& e : *list)
            text += e->FComment + "|" + std::to_string(e->fWidthOrHeight) + "|" + std::to_string(e->FLoopLabel) + "\n";
    }
    return text;
}

// What one section must look like. The outer box tells which shape became loop 0, something the
// loop count alone can't show.
struct Expected {
    TSectionType kind;
    TLayerType layer;
    int loops;
    Shape outer;  // the box of loop 0
    double height = 0.0;
};

// Many records share a loop number; the set keeps each number once and in rising order, so its
// size is the number of loops and its ends are the lowest and highest.
std::set<int> loopsOf(const TSection& s)
{
    std::set<int> loops;
    for (int i = 0; i < s.Count(); ++i)
        loops.insert(s.Items(i).Loop);
    return loops;
}

// The box of loop 0's points; a circle's records are its centre and a point on it.
Shape loopZeroBox(const TSection& s)
{
    // Starts inside out, so the first point replaces all four bounds. A section without loop 0
    // would return this huge inverted box and fail the comparison.
    Shape b{1e9, 1e9, -1e9, -1e9};
    for (int i = 0; i < s.Count(); ++i) {
        const TDataRec& r = s.Items(i);
        if (r.Loop != 0)
            continue;
        const double rad = r.RecType == rtCIRCLE ? r.Radius : 0.0;
        // A circle record's X is taken as the right end of the circle, so subtracting the radius
        // gives the centre. With X 31 and radius 5 the centre is 26, and the box runs from 21 to
        // 31.
        const double x = r.RecType == rtCIRCLE ? r.X - r.Radius : r.X;
        b = {std::min(b.xl, x - rad), std::min(b.yl, r.Y - rad), std::max(b.xh, x + rad), std::max(b.yh, r.Y + rad)};
    }
    // Back to millimetres, to compare with the shapes of the tables.
    return {b.xl / mm, b.yl / mm, b.xh / mm, b.yh / mm};
}

// These five shapes are placed for their relations: the opening lies inside the keepout and the
// island inside the opening, the apart one stands 10 mm to the right, and the crossing one shares
// only the corner from 15 to 20 by 5 to 10 with the keepout.
const Shape kKeepout{0, 0, 20, 10};
const Shape kOpening{5, 3, 8, 6};
const Shape kIsland{6, 4, 7, 5};
const Shape kApart{30, 0, 40, 10};
const Shape kCrossing{15, 5, 25, 15};

// Runs the whole path for each row, from lists to sections, and checks that loop 0 is the outer
// boundary whichever shape came first in the input.
TEST(IdfMiscVoids, KeepoutsAndOpeningsBecomeSectionsWithTheOuterBoundaryFirst)
{
    struct Case {
        const char* name;
        std::vector<ListSpec> lists;
        std::vector<Expected> sections;
        std::vector<std::string> warnings;
    };
    // Where lists are merged, the height comes from the first one gathered: the opening with 0.001
    // before the keepout with 0.002 gives a section of 0.001, though the keepout is loop 0.
    // Sections come out Top, Bottom, Inner, All, and within Top as route outline, via keepout,
    // place keepout. The round shape is 1 mm from its neighbour, so its height of 0.025 must not
    // widen its reach.
    const Case cases[] = {
        {"a keepout with an opening, the keepout first",
         {{"K", otPlaceKeepout, "Top", {kKeepout, kOpening}, 0.002}},
         {{stPLACE_KEEPOUT, ltTOP, 2, kKeepout, 0.002}},
         {}},
        {"a keepout with an opening, the opening first (it gathers the keepout around it)",
         {{"K", otPlaceKeepout, "Top", {kOpening, kKeepout}, 0.002}},
         {{stPLACE_KEEPOUT, ltTOP, 2, kKeepout, 0.002}},
         {}},
        {"the opening as a list of its own before the keepout's",
         {{"O", otPlaceKeepout, "Top", {kOpening}, 0.001}, {"K", otPlaceKeepout, "Top", {kKeepout}, 0.002}},
         {{stPLACE_KEEPOUT, ltTOP, 2, kKeepout, 0.001}},
         {}},
        {"two separate keepouts on one layer",
         {{"A", otRouteKeepout, "Top", {kKeepout}}, {"B", otRouteKeepout, "Top", {kApart}}},
         {{stROUTE_KEEPOUT, ltTOP, 1, kKeepout}, {stROUTE_KEEPOUT, ltTOP, 1, kApart}},
         {}},
        {"two separate keepouts on two layers come in layer order",
         {{"B", otRouteKeepout, "Bottom", {kApart}}, {"A", otRouteKeepout, "Top", {kKeepout}}},
         {{stROUTE_KEEPOUT, ltTOP, 1, kKeepout}, {stROUTE_KEEPOUT, ltBOTTOM, 1, kApart}},
         {}},
        {"two overlapping keepouts, neither holding the other; the one reaching further right and up first",
         {{"A", otViaKeepout, "Both", {kKeepout}}, {"B", otViaKeepout, "Both", {kCrossing}}},
         {{stVIA_KEEPOUT, ltBOTH, 2, kCrossing}},
         {}},
        {"three nested shapes: the island overlaps the outer keepout",
         {{"K", otPlaceKeepout, "Top", {kKeepout, kOpening, kIsland}}},
         {{stPLACE_KEEPOUT, ltTOP, 3, kKeepout}},
         {}},
        {"layer names \"None\" and \"top\" are left out with a warning each",
         {{"N", otPlaceKeepout, "None", {kKeepout}}, {"T", otPlaceKeepout, "top", {kApart}}},
         {},
         {"Misc outline not exported, unknown layer : N | None",
          "Misc outline not exported, unknown layer : T | top"}},
        {"sections by layer, then by kind",
         {{"R", otRouteKeepout, "Bottom", {kKeepout}},
          {"P", otPlaceKeepout, "Top", {kKeepout}},
          {"V", otViaKeepout, "Top", {kApart}},
          {"O", otRouteOutline, "Top", {{0, 0, 50, 50}}},
          {"G", otPlaceRegion, "All", {kApart}},
          {"I", otPlaceOutline, "Inner", {kKeepout}}},
         {{stROUTE_OUTLINE, ltTOP, 1, {0, 0, 50, 50}},
          {stVIA_KEEPOUT, ltTOP, 1, kApart},
          {stPLACE_KEEPOUT, ltTOP, 1, kKeepout},
          {stROUTE_KEEPOUT, ltBOTTOM, 1, kKeepout},
          {stPLACE_OUTLINE, ltINNER, 1, kKeepout},
          {stPLACE_REGION, ltALL, 1, kApart}},
         {}},
        {"a round keepout close to another stays apart, however high it is",
         {{"C", otPlaceKeepout, "Top", {{21, 0, 31, 10, true}}, 0.025}, {"K", otPlaceKeepout, "Top", {kKeepout}}},
         {{stPLACE_KEEPOUT, ltTOP, 1, {21, 0, 31, 10}, 0.025}, {stPLACE_KEEPOUT, ltTOP, 1, kKeepout}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TOutlineLists lists = makeLists(c.lists);
        // Taken before the run, since the lists are shared pointers and a change made through them
        // would be visible here afterwards.
        const std::string before = snapshot(lists);
        TIdfFile f;
        f.MiscOutlineSectionsToIdfWithVoidHandling(lists, 3);
        EXPECT_EQ(snapshot(lists), before) << "the caller's lists changed";
        // Stops this test on a wrong count, because the loop below uses the same index for both
        // vectors.
        ASSERT_EQ(f.FSectionList.size(), c.sections.size());
        for (size_t i = 0; i < c.sections.size(); ++i) {
            SCOPED_TRACE(i);
            const TSection& s = *f.FSectionList[i];
            const Expected& x = c.sections[i];
            EXPECT_EQ(s.FType, x.kind);
            EXPECT_EQ(s.FLayerType, x.layer);
            EXPECT_EQ(s.FName, "");
            EXPECT_EQ(s.FUnits, utMETRE);
            EXPECT_DOUBLE_EQ(s.FThickness, x.height);
            const std::set<int> loops = loopsOf(s);
            // Together with the next two checks this proves that the loop numbers have no gap:
            // three distinct numbers from 0 to 2 can only be 0, 1 and 2.
            EXPECT_EQ(static_cast<int>(loops.size()), x.loops);
            EXPECT_EQ(*loops.begin(), 0);
            EXPECT_EQ(*loops.rbegin(), x.loops - 1);
            const Shape box = loopZeroBox(s);
            // Compared with a tolerance, because the coordinates were multiplied by mm and divided
            // again.
            EXPECT_NEAR(box.xl, x.outer.xl, 1e-6);
            EXPECT_NEAR(box.yl, x.outer.yl, 1e-6);
            EXPECT_NEAR(box.xh, x.outer.xh, 1e-6);
            EXPECT_NEAR(box.yh, x.outer.yh, 1e-6);
        }
        ASSERT_EQ(f.FWarningLog.Count(), static_cast<int>(c.warnings.size())) << f.FWarningLog.Text();
        for (size_t i = 0; i < c.warnings.size(); ++i)
            EXPECT_EQ(f.FWarningLog[static_cast<int>(i)], c.warnings[i]);
        EXPECT_EQ(f.FErrorLog.Count(), 0) << f.FErrorLog.Text();
    }
}

// An outline that doesn't close costs only itself: the closed shapes of the same list are still
// sent, and the log gets one line for each list concerned.
TEST(IdfMiscVoids, ShapesThatDoNotCloseAreLeftOutWithAnErrorLine)
{
    TIdfFile f;
    // One keepout that does not close at all; one that closes and carries a run that does not.
    const TOutlineLists lists = makeLists({{"Open", otRouteKeepout, "Top", {kApart}, 0.0, true},
                                           {"Part", otPlaceKeepout, "Top", {kKeepout}}});
    // Three sides of an opening inside the keepout, from (5, 3) round to (5, 6). The side back to
    // the start is missing, so the run can't become a loop.
    lists[1]->AddLine(5 * mm, 3 * mm, 8 * mm, 3 * mm);
    lists[1]->AddLine(8 * mm, 3 * mm, 8 * mm, 6 * mm);
    lists[1]->AddLine(8 * mm, 6 * mm, 5 * mm, 6 * mm);
    f.MiscOutlineSectionsToIdfWithVoidHandling(lists, 3);
    ASSERT_EQ(f.FSectionList.size(), 1u);
    EXPECT_EQ(f.FSectionList[0]->FType, stPLACE_KEEPOUT);
    EXPECT_EQ(loopsOf(*f.FSectionList[0]).size(), 1u);  // the open run is no loop of it
    // Two lines for one section: Part is reported although its keepout was added. This is checked
    // before the calls further down, which handle the same lists again with the same file object.
    ASSERT_EQ(f.FErrorLog.Count(), 2) << f.FErrorLog.Text();
    EXPECT_EQ(f.FErrorLog[0], "Misc outline not exported, shapes do not close : Open");
    EXPECT_EQ(f.FErrorLog[1], "Misc outline not exported, shapes do not close : Part");

    // True when a section was added.
    TOutlineLists gathered;
    ASSERT_TRUE(TIdfFile::FindAndAddVoidsToMiscIdfOutlines(lists, gathered));
    // Gathering keeps the open list too; it's the later step that leaves it out.
    ASSERT_EQ(gathered.Count(), 2);
    EXPECT_TRUE(f.HandleMiscOutlineShapesAndSendToIdf(gathered, 3));
    // Leaves the list of the open keepout, which stands first as in the input.
    gathered.Delete(1);
    EXPECT_FALSE(f.HandleMiscOutlineShapesAndSendToIdf(gathered, 3));  // the open one alone
    TOutlineLists nothing;
    EXPECT_FALSE(f.HandleMiscOutlineShapesAndSendToIdf(nothing, 3));
    // Gathering reports false when there was nothing to gather.
    EXPECT_FALSE(TIdfFile::FindAndAddVoidsToMiscIdfOutlines(nothing, gathered));
}

// The gathering rule without the box test: every remaining shape is clipped against the first.
std::vector<std::string> gatherPairwise(const TOutlineLists& aLists)
{
    // Holds the single shapes of all lists, joined with a tolerance of 0.00001; a list with an
    // opening therefore brings in two.
    TOutlineLists pool;
    for (const TBoardOutlineObjectListPtr& list : aLists)
        list->CreateShapesWithErrorList(0.00001, pool);
    std::vector<std::string> groups;
    while (pool.Count() > 0) {
        // Takes the first remaining shape as the start of a new group. Every pass removes it from
        // the pool, so the outer loop ends.
        TBoardOutlineObjectListPtr s = pool[0];
        pool.Delete(0);
        // A group is written as name and element count, with further members added after a plus
        // sign, such as L2:4+L3:4. The test below takes this text apart again.
        std::string group = s->fListName + ":" + std::to_string(s->Count());
        // Each candidate is clipped against the first shape only, not against those already
        // gathered. A shape that overlaps just a later member starts a group of its own, so the
        // order of the pool affects the result.
        for (int t = 0; t < pool.Count();) {
            TOutlineLists pair;
            TBoardOutlineObjectList::AddListToObjectList(*s, pair);
            TBoardOutlineObjectList::AddListToObjectList(*pool[t], pair);
            TBoardOutlineObjectList::StrokeObjectLists(pair, 0.00001);
            TBoardOutlineObjectList::ScaleLists(pair, 393700787.4015748);
            TOutlineLists common;
            // Clipping has to succeed and also leave a common area; a failed clip counts as no
            // overlap.
            if (IntersectFirstWithRest(pair, common) && common.Count() > 0) {
                group += "+" + pool[t]->fListName + ":" + std::to_string(pool[t]->Count());
                // The next shape moves into position t, so the index stays as it is here and only
                // grows when nothing was removed.
                pool.Delete(t);
            } else {
                ++t;
            }
        }
        groups.push_back(group);
    }
    return groups;
}

// Compares the real gathering, which may skip shapes that lie apart, with the slow rule above that
// clips every pair. Both must give the same groups in the same order.
TEST(IdfMiscVoids, GroupsMatchThePairwiseRuleWhenApartShapesAreNotClipped)
{
    // A grid of keepouts, some with openings, some crossing a neighbour, some sharing an edge or a
    // corner with one, some round; each list named so that a group can be told by its members.
    std::vector<ListSpec> specs;
    for (int i = 0; i < 18; ++i) {
        // Eight cells to a row, 12 mm apart, so the plain 10 mm squares leave gaps of 2 mm. For i
        // = 9, the column is 1 and the integer division gives row 1, hence (12, 12).
        const double x = (i % 8) * 12.0;
        const double y = (i / 8) * 12.0;
        ListSpec spec{"L" + std::to_string(i), otPlaceKeepout, "Top", {{x, y, x + 10, y + 10}}};
        // Cells of remainder 2 and 3 work as a pair: L2 runs from 24 to 38 and L3 from 34 to 46,
        // so they overlap by 4 mm. The small square of remainder 5 meets its own large one in a
        // single point, for L5 at (70, 10).
        switch (i % 6) {
        case 1: spec.shapes.push_back({x + 3, y + 3, x + 6, y + 6}); break;  // an opening
        case 2: spec.shapes[0] = {x, y, x + 14, y + 10}; break;              // reaches into the next cell
        case 3: spec.shapes[0] = {x - 2, y, x + 10, y + 10}; break;          // and this one into the last
        case 4: spec.shapes[0] = {x + 2, y + 2, x + 8, y + 8, true}; break;  // round
        case 5: spec.shapes.push_back({x + 10, y + 10, x + 12, y + 12}); break;  // corners only
        default: break;
        }
        specs.push_back(spec);
    }
    const TOutlineLists lists = makeLists(specs);
    TOutlineLists gathered;
    ASSERT_TRUE(TIdfFile::FindAndAddVoidsToMiscIdfOutlines(lists, gathered));

    // Each gathered list's first element names its first shape; the members follow from the counts.
    std::vector<std::string> expected = gatherPairwise(lists);
    // Without equal counts the groups can't be matched by position, so the test stops here.
    ASSERT_EQ(gathered.Count(), static_cast<int>(expected.size()));
    int merged = 0;
    for (int i = 0; i < gathered.Count(); ++i) {
        const std::string& group = expected[static_cast<size_t>(i)];
        EXPECT_EQ(gathered[i]->fListName, group.substr(0, group.find(':'))) << group;
        int elements = 0;
        // Adds up the number after each colon. The conversion stops at the first character that is
        // no digit, so "4+L3:4" reads as 4, and L2:4+L3:4 gives 8.
        for (size_t p = group.find(':'); p != std::string::npos; p = group.find(':', p + 1))
            elements += std::stoi(group.substr(p + 1));
        EXPECT_EQ(gathered[i]->Count(), elements) << group;
        merged += group.find('+') != std::string::npos ? 1 : 0;
    }
    // Six overlaps are laid out: the openings in L1, L7 and L13, and the crossings of L2 with L3,
    // L8 with L9, and L14 with L15.
    EXPECT_GT(merged, 4);  // the inputs do hold overlaps, so the comparison means something
}

}  // namespace
