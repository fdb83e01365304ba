/*
 * Feeds whole layers of outline lists to a polygon clipper and checks which shapes come out, in
 * what order, under which names, and what stays in the caller's lists. The tests share one fixture
 * holding the clipper, the result lists, an error list and a recorder for message boxes. Input
 * goes in as lists of tracks, rectangles or arcs, and results are appended to the shared lists, so
 * a test that runs several cases clears them in between. Areas are worked out by hand in units of
 * Mil, which keeps the expected figures small.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pcb/PolygonClipper.h"
#include "pcb/PolygonClipperTestSupport.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"

using namespace clipper_test;

namespace {

constexpr double Mil = 10000.0;

// GoogleTest builds a new fixture object for each test, so shapes and recorded dialogs carry over
// between the steps of one test but not from one test to the next.
class PolygonClipperLayers : public ::testing::Test {
protected:
    // The caller's list is changed too: lists that are passed through leave it, while
    // single-element lists stay in it.
    bool toShapes(TOutlineLists& aList) { return clipper.ElementsToShapesExt(aList, shapes, errors); }

    std::vector<std::string> shapeNames() const
    {
        std::vector<std::string> names;
        for (const TBoardOutlineObjectListPtr& list : shapes) {
            names.push_back(list->fListName);
        }
        return names;
    }

    TAltiumPolygonClipper clipper;
    TOutlineLists shapes;
    rtl::TStringList errors;
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    // Declared after dialogs because members are initialised in order of declaration and destroyed
    // in reverse, so the scope ends while the responder it was given still exists.
    sim::ScopedResponder responderScope{dialogs};
};

// Changes the list it is given and hands back the same pointer, so a list can be tagged while it
// is being added. The origin goes into fAttributeName, which decides the list's place in the
// results.
TBoardOutlineObjectListPtr tagged(TBoardOutlineObjectListPtr aList, const std::string& aName,
                                  const std::string& aOrigin)
{
    aList->fListName = aName;
    aList->fAttributeName = aOrigin;
    return aList;
}

TEST_F(PolygonClipperLayers, EmptyInputsAndPassedThroughLists)
{
    TOutlineLists none;
    // A list that is already in shapes shows that the call neither clears the results nor treats
    // an empty input as a failure.
    shapes.Add(newList("before"));
    EXPECT_TRUE(toShapes(none));
    EXPECT_EQ(shapeNames(), std::vector<std::string>{"before"});

    shapes.Clear();
    TOutlineLists empties;
    empties.Add(newList());
    empties.Add(newList());
    // Lists without elements give false, and both stay with the caller.
    EXPECT_FALSE(toShapes(empties));
    EXPECT_EQ(empties.Count(), 2);

    // Multi-element regions of no named kind come through as they are.
    TOutlineLists regions;
    regions.Add(rectangle(0, 0, Mil, Mil));
    regions.Add(rectangle(0, 0, 2 * Mil, 2 * Mil));
    // The addresses are noted first because the call empties regions. Finding the same addresses
    // in shapes proves the lists were moved there and not copied.
    const std::vector<const TBoardOutlineObjectList*> given{regions[0].get(), regions[1].get()};
    EXPECT_TRUE(toShapes(regions));
    EXPECT_EQ(regions.Count(), 0);
    ASSERT_EQ(shapes.Count(), 2);
    EXPECT_EQ(shapes[0].get(), given[0]);
    EXPECT_EQ(shapes[1].get(), given[1]);
    EXPECT_EQ(shapes[1]->Count(), 4);
}

TEST_F(PolygonClipperLayers, SingleElementsAreUnitedAndStayInTheirList)
{
    struct Case {
        const char* name;
        double secondY;  // where the second track runs
        int shapes;
    };
    // With a width of 4 Mil the first track covers y from -2 to 2 Mil. A second one at 0.5 Mil
    // covers -1.5 to 2.5 and merges with it into one shape; at 20 Mil it covers 18 to 22 and stays
    // a second shape.
    for (const Case c : {Case{"overlapping", 0.5 * Mil, 1}, Case{"apart", 20 * Mil, 2}}) {
        shapes.Clear();
        TOutlineLists layer;
        layer.Add(track(0, 0, 20 * Mil, 0, 4 * Mil));
        layer.Add(track(0, c.secondY, 20 * Mil, c.secondY, 4 * Mil));
        const TBoardOutlineObjectListPtr first = layer[0];
        EXPECT_TRUE(toShapes(layer)) << c.name;
        EXPECT_EQ(shapes.Count(), c.shapes) << c.name;
        ASSERT_EQ(layer.Count(), 2) << c.name;
        EXPECT_EQ(layer[0], first) << c.name;
        EXPECT_EQ(layer[0]->Count(), 1) << c.name;
        // The element is still a line, so the stroking into polygons was not done on the caller's
        // own list.
        EXPECT_EQ(layer[0]->GetRecord(0)->FElement, etLine) << c.name;
        EXPECT_TRUE(ListsContainLinesOnly(shapes)) << c.name;
    }
    EXPECT_TRUE(dialogs->Requests().empty());
}

TEST_F(PolygonClipperLayers, OtherListsFollowTheUnitedShapesByOrigin)
{
    TOutlineLists layer;
    // The lists are added in exactly the reverse of the expected order, so the result cannot come
    // from keeping the input order.
    layer.Add(tagged(rectangle(0, 0, Mil, Mil), "other", ""));
    auto tearDrop = rectangle(0, 0, Mil, Mil);
    // Tear-drops are recognised by this flag; their origin string stays empty like that of the
    // plain list.
    tearDrop->fIsAltiumTearDropElement = true;
    layer.Add(tagged(tearDrop, "tear-drop", ""));
    layer.Add(tagged(rectangle(0, 0, Mil, Mil), "stroke", kAltiumStrokeFontShapeId));
    auto sketch = newList("sketch");
    sketch->AddText(0, 0, 0, Mil, "Arial", "R1", false, false, false);
    sketch->fAttributeName = kAltiumSketchTextId;
    layer.Add(sketch);
    layer.Add(tagged(rectangle(0, 0, Mil, Mil), "truetype", kAltiumTrueTypeFontShapeId));
    layer.Add(tagged(rectangle(0, 0, Mil, Mil), "polygon", kAltiumPolygonShapeId));
    // A region with a hole (here its half-round outline): stroked in place and united with the
    // single track it overlaps.
    auto region = newList("region");
    region->AddArc(55 * Mil, 0, 45 * Mil, 0, 50 * Mil, 0, 5 * Mil, 0, 180);
    region->AddLine(45 * Mil, 0, 55 * Mil, 0);
    region->fAttributeName = kRegionWithHoleId;
    layer.Add(region);
    // The half disc spans x from 45 to 55 Mil and the track runs from 40 to 50 Mil along its flat
    // side, so the two overlap and give one shape, which carries the region's name.
    layer.Add(track(40 * Mil, 0, 50 * Mil, 0, 2 * Mil));

    EXPECT_TRUE(toShapes(layer));
    ASSERT_EQ(layer.Count(), 1);
    EXPECT_EQ(layer[0]->fListName, "Track");
    // Eight lists went in and seven names come out, because the track has merged into the region.
    EXPECT_EQ(shapeNames(), (std::vector<std::string>{"region", "polygon", "truetype", "sketch", "stroke",
                                                      "tear-drop", "other"}));
    // The sketch text is passed on as itself, not as a polygon.
    EXPECT_EQ(shapes[3], sketch);
    EXPECT_EQ(shapes[3]->GetRecord(0)->FElement, etText);
    EXPECT_TRUE(shapes[0]->ContainsLinesOnly());
    EXPECT_TRUE(region->ContainsLinesOnly());
}

TEST_F(PolygonClipperLayers, UnionExceptionIsShownAndGroupedListsStillFollow)
{
    TOutlineLists layer;
    layer.Add(track(0, 0, 10 * Mil, 0, Mil));
    // 1e19 is above the largest signed 64-bit integer, about 9.22e18, and makes the union raise.
    layer.Add(track(1e19, 0, 1e19 + 10 * Mil, 0, Mil));
    layer.Add(tagged(rectangle(0, 0, Mil, Mil), "other", ""));

    // The exception does not reach the caller: the call still reports success and shows one dialog
    // instead.
    EXPECT_TRUE(toShapes(layer));
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    const std::string text = dialogs->Requests()[0].Text;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the dialog text begins with the constant; the next check wants further text behind it.
    EXPECT_EQ(text.rfind(kClipperExceptionText, 0), 0u) << text;
    EXPECT_GT(text.size(), std::string(kClipperExceptionText).size());
    EXPECT_EQ(shapes.Count(), 3);
    EXPECT_EQ(shapes[2]->fListName, "other");
    EXPECT_EQ(layer.Count(), 2);
    // The failure goes to the dialog only, not to the error list.
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(PolygonClipperLayers, ElementsOfOneListUnited)
{
    TBoardOutlineObjectList empty;
    EXPECT_TRUE(clipper.ElementsToShapes(empty, shapes));
    EXPECT_EQ(shapes.Count(), 0);

    TBoardOutlineObjectList tracks;
    tracks.AddLine(0, 0, 10 * Mil, 0);
    // Both tracks share the corner at (10 Mil, 0), so once they have a width they overlap there
    // and unite into one shape.
    tracks.AddLine(10 * Mil, 0, 10 * Mil, 10 * Mil);
    tracks.ApplyWidth(Mil);
    EXPECT_TRUE(clipper.ElementsToShapes(tracks, shapes));
    ASSERT_EQ(shapes.Count(), 1);
    // Every edge must be longer than 100 units, a hundredth of a Mil, so the union may leave no
    // sliver edges where the tracks meet.
    for (const TOutlineObjectPtr& e : *shapes[0]) {
        EXPECT_GT(e->CalcLineLength(), 100.0);
    }

    // A line without width has no polygon.
    shapes.Clear();
    TBoardOutlineObjectList bare;
    bare.AddLine(0, 0, Mil, 0);
    EXPECT_FALSE(clipper.ElementsToShapes(bare, shapes));
}

TEST_F(PolygonClipperLayers, RigidFlexElementsClippedToTheirOutline)
{
    TOutlineLists elements;
    // Only x from 0 to 10 Mil of this element lies inside the outline, which leaves 10 by 10 Mil.
    // The second element lies wholly outside and adds no shape.
    elements.Add(rectangle(-10 * Mil, 0, 10 * Mil, 10 * Mil));
    elements.Add(rectangle(50 * Mil, 50 * Mil, 60 * Mil, 60 * Mil));
    const auto outline = rectangle(0, 0, 20 * Mil, 20 * Mil);
    outline->fListName = "Flex";
    ASSERT_TRUE(clipper.ProcessRigidFlexPcbElements(*outline, elements, shapes));
    ASSERT_EQ(shapes.Count(), 1);
    // A clipped shape takes the name of the outline, not of the element.
    EXPECT_EQ(shapes[0]->fListName, "Flex");
    EXPECT_DOUBLE_EQ(netArea(shapes), 100 * Mil * Mil);
    // The element still starts at -10 Mil, so clipping did not cut the caller's copy and the list
    // can serve again below.
    EXPECT_EQ(elements[0]->GetRecord(0)->FX1, -10 * Mil);

    // An outline that does not close cannot be stroked; no element may clip in its place.
    shapes.Clear();
    TBoardOutlineObjectList open;
    open.AddArc(0, 0, 0, 0, 0, 0, 10 * Mil, 0, 90);
    EXPECT_FALSE(clipper.ProcessRigidFlexPcbElements(open, elements, shapes));
    EXPECT_EQ(shapes.Count(), 0);
}

TEST_F(PolygonClipperLayers, PolygonKeepsItsOutlineAndUnitesItsPieces)
{
    TOutlineLists outlineOnly;
    outlineOnly.Add(rectangle(0, 0, 10 * Mil, 10 * Mil));
    // An outline without pieces gives false here, whereas ProcessSplitPlanes accepts one.
    EXPECT_FALSE(clipper.ProcessPolygons(outlineOnly, shapes));

    shapes.Clear();
    TOutlineLists polygon;
    auto outline = rectangle(0, 0, 10 * Mil, 10 * Mil);
    outline->fListName = "outline";
    polygon.Add(outline);
    polygon.Add(rectangle(0, 0, 6 * Mil, 6 * Mil));
    // Each piece covers 36 square Mil and they share the square from 4 to 6 Mil, so the union is
    // 36 + 36 - 4 = 68.
    polygon.Add(rectangle(4 * Mil, 4 * Mil, 10 * Mil, 10 * Mil));
    ASSERT_TRUE(clipper.ProcessPolygons(polygon, shapes));
    EXPECT_EQ(polygon.Count(), 0);
    ASSERT_EQ(shapes.Count(), 2);
    // The first list is the outline. It comes out first with its four lines, but without its name.
    EXPECT_EQ(shapes[0]->Count(), 4);
    EXPECT_EQ(shapes[0]->fListName, "");
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*shapes[1])), 68 * Mil * Mil);

    // A piece that is no outline leaves the union undone and the pieces to the caller.
    shapes.Clear();
    polygon.Add(rectangle(0, 0, 10 * Mil, 10 * Mil));
    polygon.Add(rectangle(0, 0, 6 * Mil, 6 * Mil));
    auto text = newList("text");
    text->AddText(0, 0, 0, Mil, "Arial", "X", false, false, false);
    polygon.Add(text);
    // False does not mean that nothing happened: the polygon list has been emptied and two lists
    // are in shapes, so a caller cannot simply repeat the call with the same list.
    EXPECT_FALSE(clipper.ProcessPolygons(polygon, shapes));
    EXPECT_EQ(polygon.Count(), 0);
    EXPECT_EQ(shapes.Count(), 2);
}

TEST_F(PolygonClipperLayers, SplitPlaneIsItsOutlineWithoutTheRegionsInside)
{
    TOutlineLists outlineOnly;
    outlineOnly.Add(rectangle(0, 0, 10 * Mil, 10 * Mil));
    ASSERT_TRUE(clipper.ProcessSplitPlanes(outlineOnly, shapes));
    ASSERT_EQ(shapes.Count(), 1);
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*shapes[0])), 100 * Mil * Mil);

    // An outline with a rounded end: it is stroked like the regions, and the arc comes back.
    shapes.Clear();
    auto outline = newList("plane");
    outline->AddLine(0, 0, 20 * Mil, 0);
    // The arc bulges to x = 30 Mil, running from (20, 0) at 270 degrees to (20, 20) at 90, so its
    // ends meet the lines before and after it.
    outline->AddArc(20 * Mil, 0, 20 * Mil, 20 * Mil, 20 * Mil, 10 * Mil, 10 * Mil, 270, 90);
    outline->AddLine(20 * Mil, 20 * Mil, 0, 20 * Mil);
    outline->AddLine(0, 20 * Mil, 0, 0);
    TOutlineLists plane;
    plane.Add(outline);
    plane.Add(rectangle(2 * Mil, 2 * Mil, 10 * Mil, 10 * Mil));
    ASSERT_TRUE(clipper.ProcessSplitPlanes(plane, shapes));
    ASSERT_EQ(shapes.Count(), 2);
    // The order of the outer loop and the hole is left open: whichever shape has the arc is the
    // outer loop, and 1 - withArc is the other one.
    int withArc = shapes[0]->ContainsArcs() ? 0 : 1;
    ASSERT_TRUE(shapes[withArc]->ContainsArcs());
    const TBoardOutlineObjectList& hole = *shapes[1 - withArc];
    const clip_test::Bounds b = clip_test::pointBounds(hole);
    EXPECT_EQ(hole.Count(), 4);
    EXPECT_DOUBLE_EQ(b.xl, 2 * Mil);
    EXPECT_DOUBLE_EQ(b.yh, 10 * Mil);
    EXPECT_EQ(shapes[withArc]->fListName, "plane");
}

}  // namespace
