/*
 * Checks the placers that turn text parameters, outline lists and point sequences into texts,
 * tracks, regions, polygons and components on a simulated board. Each test builds a fresh
 * PlacingHost, calls the placers with plain values and compares what the host now holds, read from
 * the returned interface or through h.all for one kind of object. Failing cases expect a null
 * result and an unchanged object count. Where the simulated server is told to refuse something,
 * this comes after the successful calls, so the objects counted at the end are those made before
 * the refusal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb/ShapePlacers.h"
#include "PlacingTestSupport.h"

namespace {

using namespace placing_test;
using sim::SimPoint;

// A closed square of four lines, anticlockwise from (x, y).
std::shared_ptr<TBoardOutlineObjectList> square(double x, double y, double side,
                                                 TOutlineType kind = otBoardOutline)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->fOutlineType = kind;
    // Each side starts where the one before it ended, so the first points of the elements are the
    // four corners in order. A side of 100 at (0, 0) gives (0, 0), (100, 0), (100, 100), (0, 100).
    list->AddLine(x, y, x + side, y);
    list->AddLine(x + side, y, x + side, y + side);
    list->AddLine(x + side, y + side, x, y + side);
    list->AddLine(x, y + side, x, y);
    return list;
}

// The corners in the order in which square() adds its lines. The tests compare whole vectors, so
// another start corner or direction would count as a difference.
std::vector<SimPoint> squarePoints(TCoord x, TCoord y, TCoord side)
{
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

TEST(ShapePlacers, TextObjectsTakeEveryPropertyAndFontIdZeroBecomesOne)
{
    PlacingHost h;
    // The numbers differ from each other, so two swapped arguments show up in the checks below.
    // The 0 after the rotation 30 is the font id, which must come back as 1.
    const auto text = CreateTextObject(1, 2, 3, 4, 5, 30, 0, eV6_BottomOverlay, true, false, true, true, false, true,
                                       "R1", "Consolas");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetState_XLocation(), 1);
    EXPECT_EQ(text->GetState_YLocation(), 2);
    EXPECT_EQ(text->GetState_Size(), 3);
    EXPECT_EQ(text->GetState_Width(), 4);
    EXPECT_EQ(text->GetState_InvertedTTTextBorder(), 5);
    EXPECT_EQ(text->GetState_Rotation(), 30);
    EXPECT_EQ(text->GetState_FontID(), 1);
    EXPECT_EQ(text->GetState_V7Layer(), eV6_BottomOverlay);
    EXPECT_TRUE(text->GetState_Mirror());
    EXPECT_FALSE(text->GetState_Moveable());
    EXPECT_TRUE(text->GetState_UseTTFonts());
    EXPECT_TRUE(text->GetState_Bold());
    EXPECT_FALSE(text->GetState_Italic());
    EXPECT_TRUE(text->GetState_Inverted());
    EXPECT_EQ(text->GetState_Text(), "R1");
    EXPECT_EQ(text->GetState_FontName(), "Consolas");
    // This creator only makes the object; it neither gives it a board nor adds it to one, unlike
    // the CreateBoard functions below.
    EXPECT_EQ(text->Board(), nullptr);
    EXPECT_EQ(h.board->ObjectCount(), 0u);

    const auto stroke = CreateBoardStrokeText(h.board, 1, 2, 3, 4, 0, 0, eV6_TopOverlay, false, true, "C1");
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->GetState_FontID(), 1);
    EXPECT_EQ(stroke->GetState_FontName(), "Arial");
    EXPECT_FALSE(stroke->GetState_UseTTFonts());
    EXPECT_EQ(stroke->Board(), h.board);
    // A font id other than 0 passes through unchanged.
    EXPECT_EQ(CreateBoardText(h.board, 1, 2, 3, 4, 0, 0, 3, eV6_TopOverlay, false, true, true, false, false, false,
                              "T", "Consolas")
                  ->GetState_FontID(),
              3);
    // Without a board there is nothing to place on, and the result is null rather than an
    // exception.
    EXPECT_FALSE(CreateBoardStrokeText(nullptr, 1, 2, 3, 4, 0, 0, eV6_TopOverlay, false, true, "C1"));

    h.server().RefuseKind(eTextObject);
    EXPECT_FALSE(CreateBoardStrokeText(h.board, 1, 2, 3, 4, 0, 0, eV6_TopOverlay, false, true, "C1"));
    // The two texts are the stroke text and the one with font id 3. Neither the call without a
    // board nor the refused one leaves anything behind.
    EXPECT_EQ(h.board->ObjectCount(), 2u);
}

TEST(ShapePlacers, TextElementsBecomeStrokeTextsTenMilWide)
{
    PlacingHost h;
    TBoardOutlineObjectList list;
    // The font and the three true flags must have no effect: the placed text is expected in Arial,
    // without TrueType, not bold and not mirrored. Only position, rotation, height and string are
    // taken over.
    list.AddText(10.5, 21.5, 90, 600000, "Times", "HELLO", true, true, true);
    list.GetRecord(0)->fWidthOrHeight = 123;  // a width, not the height
    list.AddLine(0, 0, 1, 1);
    PlaceOutlineTextElements(h.board, list, eV6_TopOverlay, false, true);
    const auto texts = h.all<sim::SimText>();
    ASSERT_EQ(texts.size(), 1u);
    const auto& text = texts[0];
    // Halves round to the even neighbour: 10.5 becomes 10 and 21.5 becomes 22.
    EXPECT_EQ(text->GetState_XLocation(), 10);
    EXPECT_EQ(text->GetState_YLocation(), 22);
    EXPECT_EQ(text->GetState_Size(), 600000);
    EXPECT_EQ(text->GetState_Width(), 100000);
    EXPECT_EQ(text->GetState_Rotation(), 90);
    EXPECT_EQ(text->GetState_FontID(), 1);
    EXPECT_EQ(text->GetState_FontName(), "Arial");
    EXPECT_FALSE(text->GetState_UseTTFonts());
    EXPECT_FALSE(text->GetState_Bold());
    EXPECT_FALSE(text->GetState_Mirror());
    EXPECT_TRUE(text->GetState_Moveable());
    EXPECT_EQ(text->GetState_Text(), "HELLO");
    EXPECT_EQ(text->GetState_V7Layer(), eV6_TopOverlay);
    // The run counts both elements of the list, the line included, although only the text is
    // placed.
    EXPECT_EQ(h.client->ProgressRuns().at(0), (sim::SimProgressRun{"Placing elements", 2, 2, true}));
    h.expectBalanced();

    // With the first flag set, the placer shifts the list's own elements by the board origin, so
    // the caller's list is changed: its 10.5 becomes origin plus 10.5. With the second flag off,
    // no further progress run is recorded, hence the count of 1 below.
    PlaceOutlineTextElements(h.board, list, eV6_TopOverlay, true, false);
    EXPECT_EQ(list.GetRecord(0)->FXC, h.f.kOriginX + 10.5);
    EXPECT_EQ(h.all<sim::SimText>().at(1)->GetState_XLocation(), h.f.kOriginX + 10);
    EXPECT_EQ(h.client->ProgressRuns().size(), 1u);

    // An exception raised by the board must reach the caller, and the host must be balanced again
    // even though the placing was cut short.
    auto raising = std::make_shared<RaisingBoard>(1);
    EXPECT_THROW(PlaceOutlineTextElements(raising, list, eV6_TopOverlay, false, true), rtl::Exception);
    h.expectBalanced();
}

TEST(ShapePlacersText, StrokeTextAsTracksFollowsTheStrokesWithoutAddingTheText)
{
    PlacingHost h;
    PlaceTextAsTracks(h.board, 100 * kMil, 50 * kMil, 60 * kMil, 8 * kMil, 0, 0, eV6_TopOverlay, false, true, "A1");
    // A text with the same geometry, kept off the board, supplies the expected strokes. As it is
    // never placed, it does not disturb the check at the end that the board holds no text.
    const auto reference = CreateTextObject(100 * kMil, 50 * kMil, 60 * kMil, 8 * kMil, 0, 0, 1, eV6_TopOverlay,
                                            false, true, false, false, false, false, "A1", "Arial");
    const auto strokes = reference->ConvertToStrokeArray();
    ASSERT_TRUE(strokes);
    const auto tracks = h.all<sim::SimTrack>();
    ASSERT_EQ(static_cast<int>(tracks.size()), strokes->GetState_Count());
    // Without this check a text with no strokes would skip the loop and pass untested.
    ASSERT_GT(tracks.size(), 0u);
    // Stroke records count from 1 and the tracks from 0, so record 1 belongs to tracks[0]. The
    // tracks have to come in stroke order.
    for (int i = 1; i <= strokes->GetState_Count(); ++i) {
        const TStrokeRecord s = strokes->GetState_StrokeRecord(i);
        const auto& t = tracks[static_cast<size_t>(i - 1)];
        EXPECT_EQ((std::vector<TCoord>{t->GetState_X1(), t->GetState_Y1(), t->GetState_X2(), t->GetState_Y2()}),
                  (std::vector<TCoord>{s.x1, s.y1, s.x2, s.y2}));
        EXPECT_EQ(t->GetState_Width(), 8 * kMil);
        EXPECT_EQ(t->GetState_V7Layer(), eV6_TopOverlay);
    }
    EXPECT_TRUE(h.all<sim::SimText>().empty());
}

TEST(ShapePlacersText, CopiedStrokeTextsBecomeMoveableTrueTypeCopiesKeepTheirFlag)
{
    PlacingHost h;
    // Made mirrored and not moveable. The copy keeps the mirroring but has to come out moveable,
    // which a TrueType text that is not moveable does not.
    const auto stroke = CreateTextObject(1, 2, 600000, 100000, 0, 45, 0, eV6_TopOverlay, true, false, false, false,
                                         false, false, "S", "Arial");
    const auto trueType = CreateTextObject(3, 4, 500000, 0, 7, 90, 2, eV6_TopOverlay, false, false, true, true, true,
                                           true, "T", "Consolas");
    // The null entry is passed over, so three entries give two copies. The target layer replaces
    // the top overlay both texts were made on.
    CopyTextObjectsToBoard(h.board, {stroke, nullptr, trueType}, eV6_BottomOverlay);
    const auto copies = h.all<sim::SimText>();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(copies[0]->GetState_Moveable());
    EXPECT_TRUE(copies[0]->GetState_Mirror());
    EXPECT_EQ(copies[0]->GetState_Rotation(), 45);
    EXPECT_EQ(copies[0]->GetState_Size(), 600000);
    EXPECT_EQ(copies[0]->GetState_V7Layer(), eV6_BottomOverlay);
    EXPECT_FALSE(copies[1]->GetState_Moveable());
    EXPECT_TRUE(copies[1]->GetState_UseTTFonts());
    EXPECT_EQ(copies[1]->GetState_FontName(), "Consolas");
    EXPECT_EQ(copies[1]->GetState_InvertedTTTextBorder(), 7);
    EXPECT_TRUE(copies[1]->GetState_Bold() && copies[1]->GetState_Italic() && copies[1]->GetState_Inverted());
    EXPECT_EQ(copies[1]->GetState_FontID(), 2);
    EXPECT_EQ(copies[1]->GetState_V7Layer(), eV6_BottomOverlay);
}

TEST(ShapePlacersRegions, AContourTakesTheFirstPointOfEachElement)
{
    PlacingHost h;
    TBoardOutlineObjectList list;
    list.AddLine(0.5, 1.5, 10, 0);
    list.AddLine(10, 0, 10, 10);
    list.AddLine(10, 10, 99, 99);  // its second point is never written
    const auto contour = CreateContourFromList(list);
    ASSERT_TRUE(contour);
    // Three elements give three points, each the rounded start of its line: (0.5, 1.5) becomes (0,
    // 2), as halves go to the even neighbour. The list need not be closed for this.
    EXPECT_EQ(sim::PointsOf(*contour), (std::vector<SimPoint>{{0, 2}, {10, 0}, {10, 10}}));

    // A contour that held more points keeps only the list's.
    SetContourFromList(*square(0, 0, 5), contour);
    // The contour held three points before, so a count of 4 shows that the old points were
    // replaced; appending would have given 7.
    EXPECT_EQ(contour->GetState_Count(), 4);

    h.server().RefuseContours();
    EXPECT_FALSE(CreateContourFromList(list));
}

TEST(ShapePlacersRegions, RegionsAreCopperOrBoardCutOutsUpdatedAndRegisteredOnce)
{
    PlacingHost h;
    const auto copper = CreateRegionFromOutlineList(h.board, *square(0, 0, 100), MidLayerValue(1));
    // Same requested layer as the copper region, but a cut-out goes through the whole board: the
    // outline type overrides the layer and puts it on the multi-layer.
    const auto cutOut = CreateRegionFromOutlineList(h.board, *square(0, 0, 50, otBoardCutOut), MidLayerValue(1));
    ASSERT_TRUE(copper && cutOut);
    EXPECT_EQ(copper->GetState_Kind(), eRegionKind_Copper);
    EXPECT_EQ(copper->GetState_V7Layer(), MidLayerValue(1));
    EXPECT_EQ(cutOut->GetState_Kind(), eRegionKind_BoardCutout);
    EXPECT_EQ(cutOut->GetState_V7Layer(), eV6_MultiLayer);
    for (const auto& region : {copper, cutOut}) {
        // Exactly one registration and one contour update per region; a second of either would
        // mean that a step is done both in a helper and in its caller.
        EXPECT_EQ(h.messages(kBoardMessageRegister, region), 1);
        const auto sim = std::dynamic_pointer_cast<sim::SimRegion>(sim::SimObject::Of(region));
        EXPECT_EQ(sim->ContourUpdates(), 1);
        // The simulation rebuilt the region's shape from its main contour.
        EXPECT_EQ(sim::PointsOf(*region->GeometricPolygon()->Contour(0)), sim::PointsOf(*region->MainContour()));
    }
    EXPECT_EQ(sim::PointsOf(*copper->MainContour()), squarePoints(0, 0, 100));

    EXPECT_FALSE(CreateRegionFromOutlineList(nullptr, *square(0, 0, 100), TopLayerValue()));
    h.server().RefuseKind(eRegionObject);
    EXPECT_FALSE(CreateRegionFromOutlineList(h.board, *square(0, 0, 100), TopLayerValue()));
    // Only the copper region and the cut-out count; the call without a board and the refused one
    // add nothing.
    EXPECT_EQ(h.board->ObjectCount(), 2u);
}

TEST(ShapePlacersRegions, HolesFollowTheOutlineInListOrder)
{
    PlacingHost h;
    TOutlineLists lists;
    // The first list is the outline and every later one a hole, so the order of these calls
    // decides the result.
    lists.Add(square(0, 0, 100));
    lists.Add(square(10, 10, 5));
    lists.Add(square(50, 50, 5));
    const auto region = CreateRegionWithHolesFromLists(h.board, lists, BottomLayerValue());
    ASSERT_TRUE(region);
    EXPECT_EQ(region->GetState_Kind(), eRegionKind_Copper);
    EXPECT_EQ(region->GetState_V7Layer(), BottomLayerValue());
    ASSERT_EQ(region->GetHoleCount(), 2);
    EXPECT_EQ(sim::PointsOf(*region->Holes(0)), squarePoints(10, 10, 5));
    EXPECT_EQ(sim::PointsOf(*region->Holes(1)), squarePoints(50, 50, 5));
    EXPECT_EQ(h.messages(kBoardMessageRegister, region), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<sim::SimRegion>(sim::SimObject::Of(region))->ContourUpdates(), 1);

    // With no lists there is no outline to start from, and the result is null.
    EXPECT_FALSE(CreateRegionWithHolesFromLists(h.board, TOutlineLists(), TopLayerValue()));

    // Holes the host gives no contour for are left out; the region is still made.
    h.server().RefuseContours();
    const auto withoutHoles = CreateRegionWithHolesFromLists(h.board, lists, TopLayerValue());
    ASSERT_TRUE(withoutHoles);
    EXPECT_EQ(withoutHoles->GetHoleCount(), 0);
    // The region with two holes and the one without any; the call with empty lists placed nothing.
    EXPECT_EQ(h.board->ObjectCount(), 2u);
}

TEST(ShapePlacersRegions, EveryListBecomesARegionAndNothingComesBack)
{
    PlacingHost h;
    TOutlineLists lists;
    for (int i = 0; i < 3; ++i)
        lists.Add(square(i * 200, 0, 100));
    CreateRegionsFromOutlineLists(h.board, lists, TopLayerValue());
    const auto regions = h.all<sim::SimRegion>();
    ASSERT_EQ(regions.size(), 3u);
    // The third square starts at 2 * 200 = 400, so the regions stand on the board in list order.
    EXPECT_EQ(sim::PointsOf(*regions[2]->MainContour()).at(0), (SimPoint{400, 0}));
}

TEST(ShapePlacersRegions, PolygonsTakeTheirSegmentsAndRefuseACountBeyondThem)
{
    PlacingHost h;
    std::vector<TPolySegment> segments(4);
    // The last corner repeats the first. A polygon of n points carries n + 1 segments, numbered 0
    // to n, so these four entries describe three points.
    const SimPoint corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 0}};
    for (size_t i = 0; i < segments.size(); ++i) {
        segments[i].vx = corners[i].X;
        segments[i].vy = corners[i].Y;
    }
    // One arc with a radius makes sure that the kind and radius of a segment are copied along with
    // its corner.
    segments[1].Kind = ePolySegmentArc;
    segments[1].Radius = 50;
    const auto polygon = CreateBoardPolygon(h.board, MidLayerValue(1), 3, segments);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->GetState_V7Layer(), MidLayerValue(1));
    EXPECT_EQ(polygon->GetState_PolygonType(), eSignalLayerPolygon);
    EXPECT_TRUE(polygon->GetState_RemoveDead());
    EXPECT_FALSE(polygon->GetState_UseOctagons());
    EXPECT_EQ(polygon->GetState_PolyHatchStyle(), ePolySolid);
    ASSERT_EQ(polygon->GetState_PointCount(), 3);
    // The upper bound is included on purpose, to reach the closing segment 3.
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(polygon->GetState_Segments(i), segments[static_cast<size_t>(i)]);
    EXPECT_EQ(polygon->Board(), h.board);

    // A count needing more segments than given places nothing; a longer sequence than needed is fine.
    EXPECT_FALSE(CreateBoardPolygon(h.board, MidLayerValue(1), 4, segments));
    // A negative count is refused as well. Tested only against the number of segments, -1 would
    // need 0 of them and slip through.
    EXPECT_FALSE(CreateBoardPolygon(h.board, MidLayerValue(1), -1, segments));
    EXPECT_TRUE(CreateBoardPolygon(h.board, MidLayerValue(1), 2, segments));
    // Only the calls with counts 3 and 2 placed a polygon. Count 2 needs three of the four
    // segments and leaves the last unused.
    EXPECT_EQ(h.board->ObjectCount(), 2u);
}

TEST(ShapePlacersComponents, OutlineListComponentsHoldTracksArcsAndFillsAtTheElementsOwnPlaces)
{
    PlacingHost h;
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 100.5, 0);
    list.GetRecord(0)->fWidthOrHeight = 5;
    // Clockwise from 90 degrees to 0: the host arc runs from 0 to 90.
    list.Add(element(etArc, 0, 100, 100, 0, 0, 0, 100, 90, 0, true));
    // The same quarter circle given anticlockwise, from 0 to 90. Both arcs must therefore end up
    // with the same host angles.
    list.Add(element(etArc, 100, 0, 0, 100, 0, 0, 100, 0, 90, false));
    list.Add(element(etRectangle, 10, 20, 30, 40, 0, 0, 0, 15));
    list.AddText(0, 0, 0, 10, "Arial", "skipped", false, false, false);
    // The position (1000, 2000) goes to the component alone. Its parts keep the coordinates of
    // their elements: the fill still starts at 10 and the track still ends at 100, rounded from
    // 100.5.
    const auto component = CreateComponentFromOutlineList(h.board, list, 1000, 2000, eV6_TopOverlay);
    ASSERT_TRUE(component);
    EXPECT_EQ(component->GetState_XLocation(), 1000);
    EXPECT_EQ(component->Board(), h.board);
    const auto track = h.all<sim::SimTrack>().at(0);
    EXPECT_EQ(track->GetState_X2(), 100);
    EXPECT_EQ(track->GetState_Width(), 5);
    EXPECT_EQ(track->Component(), component);
    const auto arcs = h.all<sim::SimArc>();
    ASSERT_EQ(arcs.size(), 2u);
    for (const auto& arc : arcs) {
        EXPECT_EQ(arc->GetState_StartAngle(), 0);
        EXPECT_EQ(arc->GetState_EndAngle(), 90);
        EXPECT_EQ(arc->GetState_V7Layer(), eV6_TopOverlay);
    }
    const auto fill = h.all<sim::SimFill>().at(0);
    EXPECT_EQ(fill->GetState_X1Location(), 10);
    EXPECT_EQ(fill->GetState_Rotation(), 15);
    EXPECT_TRUE(fill->GetState_Moveable());
    EXPECT_EQ(h.all<sim::SimText>().size(), 2u);  // only the designator and comment

    h.server().RefuseKind(eComponentObject);
    EXPECT_FALSE(CreateComponentFromOutlineList(h.board, list, 0, 0, eV6_TopOverlay));
    // The refused call must not leave a second component on the board.
    EXPECT_EQ(h.all<sim::SimComponent>().size(), 1u);
}

TEST(ShapePlacersComponents, RegionComponentsConvertTheOldLayerNumbering)
{
    struct Case {
        int v6;
        TV7_Layer v7;
    };
    // Pairs of old and new layer numbers, taken at both ends of each range: 2 to 31 are the inner
    // layers 1 to 30, 39 to 54 the planes 1 to 16, and 57 to 72 the mechanical layers 1 to 16. So
    // 54 gives plane 54 - 38 = 16. The values 33, 56 and 74 pass through unchanged, while 83 gives
    // 0.
    const Case cases[] = {{1, TopLayerValue()},         {32, BottomLayerValue()},       {2, MidLayerValue(1)},
                          {31, MidLayerValue(30)},      {39, PlaneLayerValue(1)},       {54, PlaneLayerValue(16)},
                          {57, MechanicalLayerValue(1)}, {72, MechanicalLayerValue(16)}, {33, 33},
                          {56, 56},                     {74, 74},                       {83, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v6);
        // A new host for each case, so that the first region found is the one this case made.
        PlacingHost h;
        TOutlineLists lists;
        lists.Add(square(0, 0, 100));
        ASSERT_TRUE(CreateComponentFromRegionLists(h.board, c.v6, 0, 0, lists));
        EXPECT_EQ(h.all<sim::SimRegion>().at(0)->GetState_V7Layer(), c.v7);
    }
}

TEST(ShapePlacersComponents, RegionComponentsHoldTheirRegionsAsOneObjectOnTheBoard)
{
    PlacingHost h;
    TOutlineLists lists;
    lists.Add(square(0, 0, 100));
    // The cut-out has to land on the multi-layer even though the component is asked for on a
    // mechanical layer.
    lists.Add(square(200, 0, 100, otBoardCutOut));
    const auto component = CreateComponentFromRegionLists(h.board, eV6_Mechanical1, 50, 60, lists);
    ASSERT_TRUE(component);
    EXPECT_EQ(component->GetState_XLocation(), 50);
    EXPECT_EQ(component->GetState_YLocation(), 60);
    const auto regions = h.all<sim::SimRegion>();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0]->GetState_V7Layer(), MechanicalLayerValue(1));
    EXPECT_EQ(regions[1]->GetState_Kind(), eRegionKind_BoardCutout);
    EXPECT_EQ(regions[1]->GetState_V7Layer(), eV6_MultiLayer);
    for (const auto& region : regions) {
        EXPECT_EQ(region->Component(), component);
        // Regions placed through a component are still registered once each, not once by the
        // region and again by the component.
        EXPECT_EQ(h.messages(kBoardMessageRegister, region->Handle()), 1);
    }
    // Component, designator, comment and the two regions.
    EXPECT_EQ(h.board->ObjectCount(), 5u);

    h.server().RefuseKind(eComponentObject);
    EXPECT_FALSE(CreateComponentFromRegionLists(h.board, eV6_Mechanical1, 50, 60, lists));
    // Still five: when the component is refused, its regions are not placed either.
    EXPECT_EQ(h.board->ObjectCount(), 5u);
}

TEST(ShapePlacersComponents, RegionsWithVoidsTakeTheInnerShapesAsHoles)
{
    PlacingHost h;
    auto shapes = std::make_shared<TBoardOutlineObjectList>();
    // The inner square first, so the outer one has to be found.
    shapes->AddFromList(*square(25 * kMil, 25 * kMil, 50 * kMil));
    shapes->AddFromList(*square(0, 0, 100 * kMil));
    shapes->AddLine(500 * kMil, 500 * kMil, 600 * kMil, 600 * kMil);  // closes nothing, so is no hole
    TOutlineLists lists;
    lists.Add(shapes);
    const auto component = CreateComponentFromRegionsWithVoids(h.board, eV6_TopLayer, 0, 0, lists);
    ASSERT_TRUE(component);
    const auto regions = h.all<sim::SimRegion>();
    ASSERT_EQ(regions.size(), 1u);
    const auto& region = regions[0];
    EXPECT_EQ(region->Component(), component);
    EXPECT_EQ(region->GetState_V7Layer(), TopLayerValue());
    // Accepts the four corners in any order and from any start, since only the outline's extent
    // matters here: each point must have the low or the high value in both coordinates.
    const auto corners = [](const std::shared_ptr<IPCB_Contour>& contour, TCoord low, TCoord high) {
        const auto points = sim::PointsOf(*contour);
        bool all = points.size() == 4;
        for (const SimPoint& p : points)
            all = all && (p.X == low || p.X == high) && (p.Y == low || p.Y == high);
        return all;
    };
    EXPECT_TRUE(corners(region->MainContour(), 0, 100 * kMil));
    ASSERT_EQ(region->GetHoleCount(), 1);
    // The inner square starts at 25 mil and is 50 mil wide, so its far corners lie at 75 mil.
    EXPECT_TRUE(corners(region->Holes(0), 25 * kMil, 75 * kMil));
    EXPECT_EQ(h.messages(kBoardMessageRegister, region->Handle()), 1);
    EXPECT_EQ(region->ContourUpdates(), 1);
    // Four lines for each of the two squares and the loose one: 4 + 4 + 1. Sorting out the outer
    // shape must work on a copy.
    EXPECT_EQ(shapes->Count(), 9);  // the caller's list is untouched
}

TEST(ShapePlacersComponents, PropertiesAreSetInTheirOrder)
{
    PlacingHost h;
    const auto component = h.f.AddComponent("U7", "OLD", 0, 0);
    // The name and comment switches get opposite values, so a swap of the two would be noticed.
    SetComponentProperties(component, "SOIC8", "LM358", "dual op amp", false, true, eComponentKind_Mechanical);
    EXPECT_EQ(component->GetState_Pattern(), "SOIC8");
    EXPECT_EQ(component->Comment()->GetState_Text(), "LM358");
    EXPECT_EQ(component->GetState_SourceDescription(), "dual op amp");
    EXPECT_FALSE(component->GetState_NameOn());
    EXPECT_TRUE(component->GetState_CommentOn());
    EXPECT_EQ(component->GetState_ComponentKind(), eComponentKind_Mechanical);
}

}  // namespace
