/*
 * Checks the functions that turn simulated PCB objects such as arcs, tracks, vias, fills, texts
 * and regions into outline elements held in lists. A typical test adds an object through the board
 * fixture, runs a reader on it and compares the geometry, colour, width and names of the result
 * with values worked out by hand or taken from the object itself. Most tests share a simulated
 * host whose current board has known layer colours, installed for the length of the test. Several
 * lists are given a line beforehand to show that readers append. Coordinates are internal units,
 * 10,000 to the mil.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pcb/LayerPrimitives.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimContour.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "support/BoardUnits.h"
#include "support/GeometryAssertions.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;
using testsupport::kMil;
// VCL colours keep red in the low byte, so these two are red and yellow. Both differ from 0, the
// colour an element keeps when a reader sets none, so a test can tell a set colour from an unset
// one.
constexpr rtl::TColor kTopColour = 0x0000FF;
constexpr rtl::TColor kOverlayColour = 0x00FFFF;

// A board that is the host's current board, with known colours for the top layer and overlay.
struct CurrentBoard {
    // Members are built in this order and destroyed in reverse: the client must exist before the
    // scope takes it, and the scope ends before this pointer lets go of the client.
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    PcbBoardFixture f;
    CurrentBoard()
    {
        client->PcbServer()->SetCurrentBoard(f.board);
        f.board->SetLayerColor(eV6_TopLayer, kTopColour);
        f.board->SetLayerColor(eV6_TopOverlay, kOverlayColour);
    }
};

std::shared_ptr<TBoardOutlineObjectList> newList()
{
    return std::make_shared<TBoardOutlineObjectList>();
}

TEST(PrimitiveReaders, CurrentBoardLayerNamesComeFromItsStack)
{
    {
        // The inner block is there to end the scope: once b is destroyed, the last call runs with
        // no client installed. Before that the host is taken apart step by step, first the board,
        // then the server, and each stage must give an empty name.
        CurrentBoard b;
        EXPECT_EQ(GetCurrentBoardLayerName(TopLayerValue()), "Top Layer");
        EXPECT_EQ(GetCurrentBoardLayerName(PlaneLayerValue(1)), "GND");
        EXPECT_EQ(GetCurrentBoardLayerName(MidLayerValue(5)), "");  // not in the stack
        b.client->PcbServer()->SetCurrentBoard(nullptr);
        EXPECT_EQ(GetCurrentBoardLayerName(TopLayerValue()), "");
        b.client->SetPcbServer(nullptr);
        EXPECT_EQ(GetCurrentBoardLayerName(TopLayerValue()), "");
    }
    EXPECT_EQ(GetCurrentBoardLayerName(TopLayerValue()), "");  // no host at all
}

TEST(PrimitiveReaders, ArcsBecomeCirclesOnlyAtExactlyZeroAndThreeSixty)
{
    CurrentBoard b;
    struct Case {
        double start, end;
        TElementType kind;
        const char* comment;
        const char* layerName;
    };
    // The second row misses a full turn by 0.01 degrees and the third ends at 360 without starting
    // at 0, so both must stay arcs. An arc carries its layer's name, a circle an empty one.
    const Case cases[] = {
        {0, 360, etCircle, "Circle", ""},
        {0, 359.99, etArc, "Arc", "Top Layer"},
        {90, 360, etArc, "Arc", "Top Layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        const auto arc = b.f.AddArc(100 * kMil, 200 * kMil, 50 * kMil, c.start, c.end, 8 * kMil);
        // The data is a copy, so the tear-drop mark reaches the arc only through SetData.
        auto data = arc->Data();
        data.TearDrop = true;
        arc->SetData(data);
        TBoardOutlineObjectList list;
        // This line takes index 0, so a result of 1 shows that ArcToOutline returns the new
        // element's position in the list.
        list.AddLine(0, 0, 1, 1);
        ASSERT_EQ(ArcToOutline(arc, list), 1);
        const TOutlineObject& e = *list.GetRecord(1);
        EXPECT_EQ(e.FElement, c.kind);
        EXPECT_EQ(e.FComment, c.comment);
        EXPECT_EQ(e.fLayerName, c.layerName);
        EXPECT_EQ(e.fColour, kTopColour);
        EXPECT_EQ(e.fWidthOrHeight, 8 * kMil);
        EXPECT_FALSE(e.FIsCw);
        EXPECT_DOUBLE_EQ(e.FRad, 50 * kMil);
        // A circle never marks the list as holding a tear-drop.
        EXPECT_EQ(list.fIsAltiumTearDropElement, c.kind == etArc);
        if (c.kind == etArc) {
            // An arc's first point lies at the start angle and its second at the end angle. For 90
            // to 360 degrees, FX1 is 100 + 50 * cos 90 = 100 mil and FY2 is 200 + 50 * sin 360 =
            // 200 mil.
            EXPECT_NEAR(e.FX1, 100 * kMil + 50 * kMil * std::cos(c.start * M_PI / 180), 1e-6);
            EXPECT_NEAR(e.FY2, 200 * kMil + 50 * kMil * std::sin(c.end * M_PI / 180), 1e-6);
        } else {
            // Centre at 100 mil less the radius of 50 mil gives 50 mil; for a circle FX1 is
            // therefore not a point at an angle, as it is for an arc.
            EXPECT_DOUBLE_EQ(e.FX1, 50 * kMil);  // the circle's bounding square
        }
    }
}

TEST(PrimitiveReaders, TracksAndViasKeepTheirSizesAndMarks)
{
    CurrentBoard b;
    const auto track = b.f.AddTrack(0, 0, 100 * kMil, 50 * kMil, 12 * kMil);
    TBoardOutlineObjectList list;
    EXPECT_EQ(TrackToOutline(track, list), 0);
    const TOutlineObject& line = *list.GetRecord(0);
    EXPECT_TRUE(geometry_assert::SameElement(line, TOutlineObject(etLine, 0, 0, 100 * kMil, 50 * kMil, 0, 0, 0, 0, 0, false), 0));
    EXPECT_EQ(line.FComment, "Track");
    EXPECT_EQ(line.fWidthOrHeight, 12 * kMil);
    EXPECT_EQ(line.fColour, kTopColour);
    EXPECT_FALSE(list.fIsAltiumTearDropElement);
    auto data = track->Data();
    data.TearDrop = true;
    track->SetData(data);
    // Reading the same track again appends a second element. The list's flag was false after the
    // first read, so the mark just set on the track must be what turns it on.
    TrackToOutline(track, list);
    EXPECT_TRUE(list.fIsAltiumTearDropElement);

    // A blind via down to the mid layer has no copper on the bottom layer.
    const auto via = b.f.AddVia(300 * kMil, 400 * kMil, 24 * kMil, 12 * kMil, TopLayerValue(), MidLayerValue(1));
    TBoardOutlineObjectList vias;
    // A name set beforehand shows that a via missing from the requested layer leaves the list as
    // it was: the result is -1, no element is added and the name survives.
    vias.fAttributeName = "kept";
    EXPECT_EQ(ViaToOutline(via, BottomLayerValue(), vias), -1);
    EXPECT_EQ(vias.Count(), 0);
    EXPECT_EQ(vias.fAttributeName, "kept");
    EXPECT_EQ(ViaToOutline(via, TopLayerValue(), vias), 0);
    EXPECT_EQ(vias.fAttributeName, "via");
    const TOutlineObject& circle = *vias.GetRecord(0);
    EXPECT_EQ(circle.FElement, etCircle);
    // Half of the 24 mil passed to AddVia.
    EXPECT_DOUBLE_EQ(circle.FRad, 12 * kMil);
    EXPECT_DOUBLE_EQ(circle.FXC, 300 * kMil);
    // The top layer was requested, yet the colour must be that of the multi-layer, not kTopColour.
    EXPECT_EQ(circle.fColour, b.f.board->GetState_LayerColor(eV6_MultiLayer));
    EXPECT_EQ(circle.FComment, "");
}

TEST(PrimitiveReaders, FillTurnedByNinetyAsLinesAndAsRectangle)
{
    CurrentBoard b;
    // 40 by 20 mil about (100, 100) mil, turned to stand 20 wide and 40 high.
    const auto fill = b.f.AddFill(80 * kMil, 90 * kMil, 120 * kMil, 110 * kMil, 90);
    TBoardOutlineObjectList lines;
    // The result is the index of the last element added: four sides in an empty list give 3, and
    // the single rectangle further down gives 0.
    EXPECT_EQ(FillToOutline(fill, false, lines), 3);
    EXPECT_EQ(lines.fAttributeName, "Fill as Lines");
    TBoardOutlineObjectList expected;
    // The quarter turn swaps the half extents of 20 and 10 mil about the centre, so x runs from 90
    // to 110 and y from 80 to 120.
    expected.AddRectangleAsLines(90 * kMil, 80 * kMil, 110 * kMil, 120 * kMil, 0);
    EXPECT_TRUE(geometry_assert::SameLoop(lines, expected, 1e-6));
    EXPECT_TRUE(geometry_assert::IsClosedChain(lines, 1e-6));
    // The first corner (X1, Y1) turned about the centre.
    EXPECT_NEAR(lines.GetRecord(0)->FX1, 110 * kMil, 1e-6);
    // The corner (80, 90) lies (-20, -10) from the centre. A quarter turn anticlockwise maps (x,
    // y) to (-y, x), giving (10, -20) and so the point (110, 80).
    EXPECT_NEAR(lines.GetRecord(0)->FY1, 80 * kMil, 1e-6);
    for (const auto& e : lines)
        EXPECT_EQ(e->fColour, kTopColour);

    TBoardOutlineObjectList rectangle;
    EXPECT_EQ(FillToOutline(fill, true, rectangle), 0);
    EXPECT_EQ(rectangle.fAttributeName, "Fill as Rectangle");
    // As a rectangle the fill keeps its unturned corners, 80 to 120 by 90 to 110 mil, and carries
    // the centre and the angle of 90 beside them. Code that reads only the corners would see the
    // fill lying flat.
    EXPECT_TRUE(geometry_assert::SameElement(
        *rectangle.GetRecord(0),
        TOutlineObject(etRectangle, 80 * kMil, 90 * kMil, 120 * kMil, 110 * kMil, 100 * kMil, 100 * kMil, 0, 90, 0, false),
        0));
}

TEST(PrimitiveReaders, StrokeTextDrawsItsStrokesAndColoursTheWholeList)
{
    CurrentBoard b;
    const auto text = b.f.AddText(100 * kMil, 100 * kMil, "HI", 60 * kMil);
    auto list = newList();
    list->AddLine(0, 0, 10, 10);  // held before, on no layer of the text's
    StrokeTextToOutline(text, *list);
    // Converted again here to get the expected strokes from the text itself, so the test does not
    // depend on how the stroke font draws each letter.
    const auto strokes = text->ConvertToStrokeArray();
    ASSERT_EQ(list->Count(), strokes->GetState_Count() + 1);
    EXPECT_GT(strokes->GetState_Count(), 3);
    EXPECT_EQ(list->fAttributeName, "AltiumStrokeFontShapeId");
    // The loop includes the line held before the call: the reader colours the whole list, not just
    // what it added, so a caller that mixes texts of different layers in one list ends up with the
    // last colour.
    for (const auto& e : *list)
        EXPECT_EQ(e->fColour, kOverlayColour);
    // Strokes are counted from 1 and list records from 0. The indexes agree here because the
    // earlier line occupies record 0.
    const TStrokeRecord first = strokes->GetState_StrokeRecord(1);
    EXPECT_TRUE(geometry_assert::SameElement(*list->GetRecord(1),
                                             TOutlineObject(etLine, first.x1, first.y1, first.x2, first.y2, 0, 0, 0, 0, 0, false), 0));
    EXPECT_EQ(list->GetRecord(1)->fWidthOrHeight, 10 * kMil);
    // Unlike the colour, the stroke width is given to the new lines only; the earlier line keeps
    // its 0.
    EXPECT_EQ(list->GetRecord(0)->fWidthOrHeight, 0);

    // A TrueType text has no strokes: nothing is added and nothing coloured.
    auto tt = text->Data();
    tt.UseTTFonts = true;
    text->SetData(tt);
    TBoardOutlineObjectList none;
    none.AddLine(0, 0, 10, 10);
    StrokeTextToOutline(text, none);
    EXPECT_EQ(none.Count(), 1);
    EXPECT_EQ(none.GetRecord(0)->fColour, 0u);
    EXPECT_EQ(none.fAttributeName, "");
}

TEST(PrimitiveReaders, TextElementsNameArialForStrokeTextAndKeepTrueTypeFonts)
{
    CurrentBoard b;
    const auto text = b.f.AddText(100 * kMil, 200 * kMil, "R1", 60 * kMil, 30);
    auto data = text->Data();
    data.FontName = "Courier New";
    data.Bold = true;
    text->SetData(data);
    TBoardOutlineObjectList list;
    EXPECT_EQ(TextToOutline(text, list), 0);
    const TOutlineObject& stroke = *list.GetRecord(0);
    EXPECT_EQ(list.fAttributeName, "AltiumSketchTextId");
    EXPECT_EQ(stroke.FElement, etText);
    // The three coordinate pairs all hold the text's position, and the rotation of 30 goes into
    // the same argument that holds the angle of a turned rectangle.
    EXPECT_TRUE(geometry_assert::SameElement(
        stroke, TOutlineObject(etText, 100 * kMil, 200 * kMil, 100 * kMil, 200 * kMil, 100 * kMil, 200 * kMil, 0, 30, 0, false), 0));
    EXPECT_EQ(stroke.FComment, "R1");
    // The text's own font name, Courier New, is passed over while it is drawn with strokes,
    // although its bold mark is still taken over.
    EXPECT_EQ(stroke.FFontName, "Arial");
    EXPECT_EQ(stroke.fLayerName, "Top Overlay");
    EXPECT_EQ(stroke.fWidthOrHeight, 10 * kMil);
    EXPECT_EQ(stroke.fTextHeight, 60 * kMil);
    EXPECT_TRUE(stroke.fTextIsBold);
    EXPECT_FALSE(stroke.fIsTtFont);
    // This reader leaves the colour unset, whereas StrokeTextToOutline colours its list.
    EXPECT_EQ(stroke.fColour, 0u);

    // Reuses the copy made above, so font name and bold mark are still in place and only the
    // switch to TrueType and the italic mark are new.
    data.UseTTFonts = true;
    data.Italic = true;
    text->SetData(data);
    EXPECT_EQ(TextToOutline(text, list), 1);
    const TOutlineObject& trueType = *list.GetRecord(1);
    EXPECT_EQ(trueType.FFontName, "Courier New");
    EXPECT_TRUE(trueType.fIsTtFont);
    EXPECT_TRUE(trueType.fTextIsItalic);
    // Width and height now come from the TrueType measures, not from the stroke width and the 60
    // mil height seen in the first element.
    EXPECT_EQ(trueType.fWidthOrHeight, text->GetState_TTFTextWidth());
    EXPECT_EQ(trueType.fTextHeight, text->GetState_TTFTextHeight());
    EXPECT_GT(trueType.fWidthOrHeight, 0);
}

TEST(PrimitiveReaders, TrueTypeGlyphContoursBecomeClosedLoopsOfTwoMilLines)
{
    CurrentBoard b;
    const auto text = b.f.AddText(0, 0, "B8", 100 * kMil, 45);
    auto data = text->Data();
    data.UseTTFonts = true;
    text->SetData(data);
    // Fetched after the switch to TrueType, so that it describes the same text the reader is about
    // to convert.
    const auto polygon = text->TTTextOutlineGeometricPolygon();
    ASSERT_GE(polygon->GetState_Count(), 5);  // two letters with two holes each
    TBoardOutlineObjectList list;
    list.AddLine(-5, -5, -1, -1);
    TrueTypeTextToOutline(text, list);
    // Index 0 holds the line added above. From here on, next runs through the flat list across all
    // contours, since the list itself has no mark where one glyph loop ends and another begins.
    int next = 1;
    for (int c = 0; c < polygon->GetState_Count(); ++c) {
        const auto contour = polygon->Contour(c);
        const int n = contour->GetState_Count();
        TBoardOutlineObjectList loop;
        for (int j = 0; j < n; ++j, ++next) {
            const auto& e = list.GetRecord(next);
            EXPECT_EQ(e->FElement, etLine);
            EXPECT_EQ(e->fWidthOrHeight, 20000);
            // Line j starts at contour point j, so n points give n lines, the last one leading
            // back to point 0. The closing check with tolerance 0 demands that the ends meet
            // exactly.
            EXPECT_EQ(e->FX1, contour->GetState_PointX(j));
            EXPECT_EQ(e->FY1, contour->GetState_PointY(j));
            loop.Add(e);
        }
        EXPECT_TRUE(geometry_assert::IsClosedChain(loop, 0)) << "contour " << c;
    }
    // Equality shows that the reader added no lines beyond one per contour point.
    EXPECT_EQ(next, list.Count());
    EXPECT_EQ(list.fAttributeName, "");
    EXPECT_EQ(list.GetRecord(1)->fColour, 0u);
}

// Every glyph outline closes, whatever the text's size, turn and mirror.
TEST(PrimitiveReaders, EveryGlyphOutlineIsClosed)
{
    CurrentBoard b;
    // Two sizes, three angles and two mirror states make twelve combinations, with characters that
    // include several with inner contours.
    for (const TCoord size : {5 * kMil, 250 * kMil})
        for (const double rotation : {0.0, 33.0, 271.5})
            for (const bool mirror : {false, true}) {
                SCOPED_TRACE(testing::Message() << size << " at " << rotation << (mirror ? " mirrored" : ""));
                const auto text = b.f.AddText(100 * kMil, 100 * kMil, "Ag8%@&", size, rotation);
                auto data = text->Data();
                data.UseTTFonts = true;
                data.Mirror = mirror;
                text->SetData(data);
                TBoardOutlineObjectList list;
                TrueTypeTextToOutline(text, list);
                const auto polygon = text->TTTextOutlineGeometricPolygon();
                int next = 0;
                for (int c = 0; c < polygon->GetState_Count(); ++c) {
                    TBoardOutlineObjectList loop;
                    for (int j = 0; j < polygon->Contour(c)->GetState_Count(); ++j)
                        loop.Add(list.GetRecord(next++));
                    // Fewer than three straight lines cannot enclose an area.
                    EXPECT_GE(loop.Count(), 3);
                    EXPECT_TRUE(geometry_assert::IsClosedChain(loop, 0)) << "contour " << c;
                }
                EXPECT_EQ(next, list.Count());
                TOutlineLists shapes;
                // A second check by another route: the flat list goes through its own shape
                // making, which must succeed and must not produce a list bearing the gap error
                // name.
                EXPECT_TRUE(list.CreateShapesWithErrorList(1, shapes));
                for (const auto& shape : shapes)
                    EXPECT_NE(shape->fListName, TBoardOutlineObjectList::GapErrorListName);
            }
}

TEST(PrimitiveReaders, RegionWithTwoHolesReadAsOneShapeAndAsThreeLists)
{
    CurrentBoard b;
    const auto region = b.f.AddRegion(PcbBoardFixture::rectangle(0, 0, 400 * kMil, 200 * kMil),
                                      {PcbBoardFixture::rectangle(50 * kMil, 50 * kMil, 100 * kMil, 100 * kMil),
                                       PcbBoardFixture::rectangle(250 * kMil, 50 * kMil, 300 * kMil, 100 * kMil)});
    TBoardOutlineObjectList shape;
    EXPECT_TRUE(RegionToOutline(region, shape));
    EXPECT_EQ(shape.fAttributeName, "Region");
    EXPECT_EQ(shape.Count(), 4);  // the first closed shape the shape making finds: the outer loop
    TBoardOutlineObjectList outer;
    outer.AddRectangleAsLines(0, 0, 400 * kMil, 200 * kMil, 0);
    EXPECT_TRUE(geometry_assert::SameLoop(shape, outer, 0));
    for (const auto& e : shape)
        EXPECT_EQ(e->fColour, kTopColour);

    TOutlineLists lists;
    // Where RegionToOutline gives the outer loop alone, this reader gives one list per contour:
    // the outline and the two holes, four lines each.
    RegionToOutlineListsWithHoles(region, lists);
    ASSERT_EQ(lists.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lists.GetRecord(i)->fListName, "Region");
        EXPECT_EQ(lists.GetRecord(i)->Count(), 4);
        EXPECT_TRUE(lists.GetRecord(i)->OwnsObjects());
    }
    // The mark for a region with holes sits on the first list; a caller looking at the second
    // would not find it.
    EXPECT_EQ(lists.GetRecord(0)->fAttributeName, "RegionWithHoleId");
    EXPECT_EQ(lists.GetRecord(1)->fAttributeName, "");

    // Without holes, no list is marked.
    TOutlineLists plain;
    RegionToOutlineListsWithHoles(b.f.AddRegion(PcbBoardFixture::rectangle(0, 0, kMil, kMil)), plain);
    ASSERT_EQ(plain.Count(), 1);
    EXPECT_EQ(plain.GetRecord(0)->fAttributeName, "");
}

TEST(PrimitiveReaders, PolygonRegionsKeepClosedHolesAndDropEverythingWhenTheOutlineIsOpen)
{
    CurrentBoard b;
    // The second hole is deliberately empty, to show that it is dropped while the outline and the
    // real hole are kept.
    const auto region = b.f.AddRegion(PcbBoardFixture::rectangle(0, 0, 400 * kMil, 200 * kMil),
                                      {PcbBoardFixture::rectangle(50 * kMil, 50 * kMil, 100 * kMil, 100 * kMil), {}});
    TOutlineLists lists;
    PolygonRegionToOutlineLists(region, lists);
    ASSERT_EQ(lists.Count(), 2);  // the empty hole closes nothing
    EXPECT_FALSE(lists.GetRecord(0)->fIsAltiumPolygonHole);
    EXPECT_TRUE(lists.GetRecord(1)->fIsAltiumPolygonHole);
    EXPECT_EQ(lists.GetRecord(1)->Count(), 4);

    // An outline with no points closes nothing: not even the holes are read.
    const auto open = b.f.AddRegion({}, {PcbBoardFixture::rectangle(50 * kMil, 50 * kMil, 100 * kMil, 100 * kMil)});
    TOutlineLists none;
    PolygonRegionToOutlineLists(open, none);
    EXPECT_EQ(none.Count(), 0);
    TBoardOutlineObjectList target;
    // The contour reader reports the empty outline by returning false and leaves the target list
    // empty.
    EXPECT_FALSE(ContourToClosedOutline(open->MainContour(), target));
    EXPECT_EQ(target.Count(), 0);
    EXPECT_FALSE(RegionToOutline(b.f.AddRegion({}), target));
}

TEST(PrimitiveReaders, ContoursCloseThemselvesAndGeometricPolygonsGiveOneListEach)
{
    // Three points without a repeated first one. The reader must add the third line itself, from
    // (100, 50) back to (0, 0), which is why record 2 ends at x = 0.
    const auto contour = std::make_shared<sim::SimContour>(std::vector<sim::SimPoint>{{0, 0}, {100, 0}, {100, 50}});
    TBoardOutlineObjectList list;
    ContourToOutline(contour, list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(geometry_assert::IsClosedChain(list, 0));
    EXPECT_EQ(list.FLineCount, 3);
    EXPECT_EQ(list.GetRecord(2)->FX2, 0);

    sim::SimGeometricPolygon polygon;
    // The same contour serves as outline and as hole, with an empty one between them, so three
    // contours must give two lists.
    polygon.AddContourIsHole(contour, false);
    polygon.AddContourIsHole(std::make_shared<sim::SimContour>(), true);
    polygon.AddContourIsHole(contour, true);
    TOutlineLists lists;
    GeometricPolygonToOutlineLists(std::make_shared<sim::SimGeometricPolygon>(polygon), lists);
    EXPECT_EQ(lists.Count(), 2);  // the empty contour is discarded

    // The responder records dialogs for the test to inspect, and must be in place before
    // ShowContourData is called.
    const auto dialogs = std::make_shared<sim::RecordingResponder>();
    const sim::ScopedResponder dialogScope{dialogs};
    // The offsets 100 and 200 move the third point to (200, 250). At 10,000 units to the mil that
    // is 0.02 and 0.025, so finding 0.025 confirms the shifted y value.
    ShowContourData(contour, 100, 200);
    ASSERT_FALSE(dialogs->Requests().empty());
    // (100 + 100, 50 + 200) internal units shown in mils.
    EXPECT_NE(dialogs->Requests()[0].Text.find("0.025"), std::string::npos) << dialogs->Requests()[0].Text;
}

}  // namespace
