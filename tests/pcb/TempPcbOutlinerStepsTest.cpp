// The outliner's steps on a temporary board: names and times, the source names, the outline layer,
// and turning a solid pour into outline tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "pcb/DesignRules.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/TempPcbOutliner.h"
#include "PlacingTestSupport.h"

namespace {

using placing_test::kMil;
using placing_test::PlacingHost;

const TV7_Layer kMech1 = MechanicalLayerValue(1);

TEST(TempPcbOutlinerSteps, ElapsedTimeIsHoursMinutesSecondsWithoutLeadingZeros)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // 3723.4 s is 3600 + 120 + 3.4 and shows 3 seconds. 59.9996 s must instead count as a whole
    // minute and carry; cutting it off would give 72:0:59. Hours run on past a day instead of
    // wrapping, so three days are 72 hours.
    const Case cases[] = {{0, "0:0:0"}, {7, "0:0:7"}, {67, "0:1:7"}, {3723.4, "1:2:3"}, {25 * 3600, "25:0:0"},
                          {3 * 86400 + 59.9996, "72:1:0"}};
    // A start far from the epoch, as a real clock gives, so the day fraction carries rounding.
    const rtl::TDateTime start = rtl::EncodeDate(2026, 12, 16) + 0.7;
    // TDateTime counts in days, so the seconds are divided by 86400 before they are added.
    for (const auto& c : cases)
        EXPECT_EQ(OutliningElapsedTimeText(start, start + c.seconds / 86400.0), c.text) << c.seconds;
}

TEST(TempPcbOutlinerSteps, TemporaryPathStaysInTheBoardFolder)
{
    PlacingHost h;  // the board is C:\Boards\Fixture.PcbDoc
    struct Case {
        const char* name;
        const char* path;
    };
    // A name may start with dots, as .._x does, but a slash, a backslash or a drive colon in it,
    // the bare parent name or an empty name gives an empty path. An empty result means the name
    // was refused.
    const Case cases[] = {{"Top LayerPadsOutline.PcbDoc", "C:\\Boards\\Top LayerPadsOutline.PcbDoc"},
                          {".._xPadsOutline.PcbDoc", "C:\\Boards\\.._xPadsOutline.PcbDoc"},
                          {"../xPadsOutline.PcbDoc", ""},
                          {"..\\xPadsOutline.PcbDoc", ""},
                          {"C:x.PcbDoc", ""},
                          {"..", ""},
                          {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(OutliningTempPcbPath(h.board, c.name), c.path) << c.name;
    // Without a folder in the board's own file name there is nowhere to put the temporary board,
    // so even a good name gives an empty path.
    h.board->SetFileName("Bare.PcbDoc");
    EXPECT_EQ(OutliningTempPcbPath(h.board, "x.PcbDoc"), "");
}

TEST(TempPcbOutlinerSteps, SourceNamesAreWrittenOnlyWhenTheOutlineLayerHoldsObjects)
{
    PlacingHost h;
    testsupport::PcbBoardFixture source("C:\\Boards\\Main.PcbDoc");
    // The board already bears a temporary board's name here, yet it is not recognised until the
    // texts are on it: the name alone is not enough.
    h.board->SetFileName("C:\\Boards\\Top LayerPadsOutline.PcbDoc");

    WriteSourceNamesOnTempPcb(h.board, source.board, kMech1, "MainOutLine.SLDPRT", "Top Layer Pads");
    EXPECT_TRUE(h.all<sim::SimText>().empty());
    EXPECT_FALSE(IsOutliningTempPcb(h.board));

    // One track on the outline layer is enough for the call that wrote nothing before to write
    // both texts.
    h.f.AddTrack(0, 0, 100 * kMil, 0, 20000, kMech1);
    WriteSourceNamesOnTempPcb(h.board, source.board, kMech1, "MainOutLine.SLDPRT", "Top Layer Pads");
    const auto texts = h.all<sim::SimText>();
    ASSERT_EQ(texts.size(), 2u);
    const auto& part = texts[0]->Data();
    EXPECT_EQ(texts[0]->GetState_V7Layer(), TopLayerValue());
    EXPECT_EQ(part.Text, "MainOutLine.SLDPRT=Top Layer Pads");
    // At 10000 units to the mil, the text sits at the origin, 100 mil high with 5 mil strokes. The
    // source name below starts 200 mil up and so clears it.
    EXPECT_EQ((std::vector<TCoord>{part.X, part.Y, part.Size, part.Width}),
              (std::vector<TCoord>{0, 0, 1000000, 50000}));
    EXPECT_FALSE(part.UseTTFonts);
    const auto& sourceName = texts[1]->Data();
    EXPECT_EQ(texts[1]->GetState_V7Layer(), BottomLayerValue());
    EXPECT_EQ(sourceName.Text, "C:\\Boards\\Main.PcbDoc");
    EXPECT_EQ((std::vector<TCoord>{sourceName.X, sourceName.Y, sourceName.Size, sourceName.Width}),
              (std::vector<TCoord>{0, 2000000, 1000000, 50000}));
    // This is what makes a later run recognise the temporary PCB.
    EXPECT_TRUE(IsOutliningTempPcb(h.board));
    h.expectBalanced();
}

TEST(TempPcbOutlinerSteps, OutlineLayerIsShownAndMadeCurrent)
{
    PlacingHost h;
    // Hidden first, so that the display check below can pass only if the step itself shows the
    // layer.
    h.board->SetState_LayerIsDisplayed(kMech1, false);
    SelectOutlineLayer(h.board, kMech1);
    EXPECT_TRUE(h.board->GetState_LayerIsDisplayed(kMech1));
    EXPECT_EQ(h.board->SnapGridSize(), 10000);
    EXPECT_EQ(h.board->GetState_CurrentLayer(), kMech1);
    // Four copper layers lie before Mechanical 1 in the tabs.
    EXPECT_EQ(h.client->Processes().Runs().size(), 4u);
    // The layer is reached by stepping through the tabs with one and the same editor command, one
    // tab a run.
    for (const auto& run : h.client->Processes().Runs())
        EXPECT_EQ(run.Process + " " + run.Parameters, "PCB:SetCurrentLayer LayerName=Next");
}

TEST(TempPcbOutlinerSteps, LayerSwitchingStopsAfterSixtyOneSteps)
{
    // Stepping ends when the wanted layer becomes current. For a layer that never does, only the
    // limit on the number of steps ends it, and the call returns with some other layer current.
    PlacingHost h;
    // A layer no tab shows is never reached.
    SelectOutlineLayer(h.board, MechanicalLayerValue(20));
    EXPECT_EQ(h.client->Processes().Runs().size(), 61u);
    EXPECT_NE(h.board->GetState_CurrentLayer(), MechanicalLayerValue(20));
}

TEST(TempPcbOutlinerSteps, BorderTracksAreThoseAlongASideOfTheRectangle)
{
    PlacingHost h;
    const TCoordRect r{0, 0, 1000 * kMil, 500 * kMil};
    struct Case {
        TCoord x1, y1, x2, y2;
        TV7_Layer layer;
        bool removed;
    };
    // A track counts as border when both its ends lie on the line of one and the same side,
    // whichever way it runs and even beyond the corners. The match is exact: at x = 1, a
    // ten-thousandth of a mil from the left side, the track stays.
    const Case cases[] = {
        {0, 0, 0, 500 * kMil, kMech1, true},                              // left side
        {1000 * kMil, 100 * kMil, 1000 * kMil, 200 * kMil, kMech1, true}, // part of the right side
        {0, 500 * kMil, 1000 * kMil, 500 * kMil, kMech1, true},           // top
        {300 * kMil, 0, 200 * kMil, 0, kMech1, true},                     // bottom, reversed
        {0, 0, 100 * kMil, 100 * kMil, kMech1, false},                    // one end on a corner only
        {100 * kMil, 0, 100 * kMil, 100 * kMil, kMech1, false},           // leaves the bottom side
        {0, 0, 0, 500 * kMil, TopLayerValue(), false},                    // another layer
        {0, 600 * kMil, 0, 700 * kMil, kMech1, true},                     // the left side's line, past the corner
        {1000 * kMil, 0, 1000 * kMil, 0, kMech1, true},                   // a point on two sides at once
        {1, 0, 1, 500 * kMil, kMech1, false},                             // beside the left side
    };
    // Kept here so that the tracks can still be asked for their board after deletion; a deleted
    // one has none.
    std::vector<std::shared_ptr<sim::SimTrack>> tracks;
    for (const auto& c : cases)
        tracks.push_back(h.f.AddTrack(c.x1, c.y1, c.x2, c.y2, 20000, c.layer));
    // Centred on the left side and running from 270 to 90 degrees, the arc has both its ends on
    // that side, at y = 150 and 350 mil. It must stay all the same, since only tracks are removed.
    h.f.AddArc(0, 250 * kMil, 100 * kMil, 270, 90, 20000, kMech1);

    DeletePolygonBorderTracks(h.board, kMech1, r);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(tracks[i]->Board() == nullptr, cases[i].removed) << i;
    EXPECT_EQ(h.all<sim::SimArc>().size(), 1u);
    EXPECT_EQ(h.client->StatusBar().Text(3), "Deleting Polygon Border Objects");
    h.expectBalanced();
}

TEST(TempPcbOutlinerSteps, OnlyLooseCopiesAreRemoved)
{
    PlacingHost h;
    const auto polygon = h.f.AddPolygon(0, 0, 500 * kMil, 500 * kMil);
    const auto component = h.f.AddComponent("U1", "SO8", 0, 0);
    const auto member = h.f.AddTo(component, h.f.AddTrack(0, 0, kMil, 0));
    const auto bottomTrack = h.f.AddTrack(0, 0, kMil, 0, 10000, BottomLayerValue());
    h.f.AddTrack(0, 0, kMil, 0);
    h.f.AddArc(0, 0, kMil, 0, 90);
    h.f.AddFill(0, 0, kMil, kMil);
    h.f.AddRegion(h.f.rectangle(0, 0, kMil, kMil));
    h.f.AddPad(0, 0, kMil, kMil, eRounded, 5000);
    // Unlike the free track on the bottom layer, this pad must go: the four objects counted below
    // leave no room for it. The layer that keeps a track does not keep a pad.
    h.f.AddPad(0, 0, kMil, kMil, eRectangular, 0, 0, BottomLayerValue());
    h.f.AddVia(0, 0, kMil, 5000);

    RemoveFreeObjectsFromTempPcb(h.board);
    std::vector<std::shared_ptr<IPCB_Primitive>> left;
    for (const auto& object : h.board->Objects())
        if (const auto primitive = std::dynamic_pointer_cast<IPCB_Primitive>(object))
            if (primitive->GetState_ObjectID() != eComponentObject && primitive->GetState_ObjectID() != eTextObject)
                left.push_back(primitive);
    // The polygon with its poured region, the component's track and the bottom track (and the
    // component's own texts, left out here).
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(polygon->Board(), h.board);
    EXPECT_EQ(member->Board(), h.board);
    EXPECT_EQ(bottomTrack->Board(), h.board);
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const auto& p) { return p->GetState_InPolygon(); }), 1);
    h.expectBalanced();
}

TEST(TempPcbOutlinerSteps, PouredRegionsBecomeTheTracksAroundTheirVoids)
{
    PlacingHost h;
    // A pour over (0, 0)-(1000, 600) mil with a void at (200, 200)-(400, 300) mil whose last side has a
    // 0.1 mil notch: short lines are dropped and the gap they leave is closed.
    auto polygon = sim::SimPolygon::Create();
    const TCoordRect r{0, 0, 1000 * kMil, 600 * kMil};
    polygon->SetOutline({h.f.line(r.left, r.bottom), h.f.line(r.right, r.bottom), h.f.line(r.right, r.top),
                         h.f.line(r.left, r.top)});
    polygon->SetState_V7Layer(TopLayerValue());
    h.board->AddPCBObject(polygon->Handle());
    // The void has seven corners and so seven lines. The two at the notch are 1000 and about 1005
    // units long, and dropping them leaves ends at y = 250 mil and 250 mil - 100, a gap of 100
    // units to close.
    polygon->AddPiece(h.f.AddRegion(h.f.rectangle(r.left, r.bottom, r.right, r.top),
                                    {{{200 * kMil, 200 * kMil},
                                      {200 * kMil, 300 * kMil},
                                      {400 * kMil, 300 * kMil},
                                      {400 * kMil, 250 * kMil},
                                      {400 * kMil + 1000, 250 * kMil},
                                      {400 * kMil, 250 * kMil - 100},
                                      {400 * kMil, 200 * kMil}}}));
    h.f.AddTrack(0, 0, 100 * kMil, 0);  // a copy left on the top layer goes

    PourRegionsToOutlineTracks(h.board, kMech1);
    EXPECT_TRUE(h.all<sim::SimPolygon>().empty());
    EXPECT_TRUE(h.all<sim::SimRegion>().empty());
    // The void's five sides less the notch's two short lines, the outer rectangle gone, closed.
    const auto tracks = h.all<sim::SimTrack>();
    ASSERT_EQ(tracks.size(), 5u);
    TBoardOutlineObjectList read;
    // The tracks are read back from the board, so a single loop here shows that their stored ends
    // join up.
    TempPcbLayerToOutlineList(h.board, kMech1, false, read);
    TOutlineLists loops;
    EXPECT_TRUE(read.CreateShapes(1, 1, loops));
    EXPECT_EQ(loops.Count(), 1);
    double xl = 1e18, yl = 1e18, xh = -1e18, yh = -1e18;
    for (const auto& track : tracks) {
        EXPECT_EQ(track->GetState_V7Layer(), kMech1);
        EXPECT_EQ(track->Data().Width, 20000);
        for (const auto& [x, y] : {std::pair{track->Data().X1, track->Data().Y1}, std::pair{track->Data().X2, track->Data().Y2}}) {
            xl = std::min<double>(xl, x), yl = std::min<double>(yl, y);
            xh = std::max<double>(xh, x), yh = std::max<double>(yh, y);
        }
    }
    // The limits are those of the void, not 0 and 1000 mil, which shows that the outer rectangle
    // left no track. The 2000 units of play, 0.2 mil, leave room for the notch and for ends moved
    // to close the gap.
    EXPECT_NEAR(xl, 200 * kMil, 2000);
    EXPECT_NEAR(yl, 200 * kMil, 2000);
    EXPECT_NEAR(xh, 400 * kMil, 2000);
    EXPECT_NEAR(yh, 300 * kMil, 2000);
    EXPECT_EQ(h.client->ProgressRuns().front().Caption, "Region data to lines");
    h.expectBalanced();
}

TEST(TempPcbOutlinerSteps, PourRegionLinesAreTheRegionReadersLines)
{
    PlacingHost h;
    std::vector<std::vector<sim::SimPoint>> holes;
    for (TCoord i = 0; i < 40; ++i)
        holes.push_back({{i * 20 * kMil + kMil, kMil}, {i * 20 * kMil + kMil, 9 * kMil},
                         {i * 20 * kMil + 9 * kMil, 5 * kMil}});
    const auto region = h.f.AddRegion(h.f.rectangle(0, 0, 1000 * kMil, 10 * kMil), holes);
    TBoardOutlineObjectList expected, found;
    RegionWithHolesToLines(h.board, region, false, expected);
    found.AddLine(1, 2, 3, 4);  // appended after what the list holds
    PourRegionToLines(region, found);
    ASSERT_EQ(found.Count(), expected.Count() + 1);
    // 4 outer sides, 40 * 3 triangle sides and the line added beforehand make 125. That line stays
    // first, hence the shift by one in the loop.
    EXPECT_EQ(found.Count(), 4 + 40 * 3 + 1);
    for (int i = 0; i < expected.Count(); ++i) {
        const auto& e = *expected[i];
        const auto& f = *found[i + 1];
        // Compared as exact doubles, so the two readers may not differ even by rounding.
        EXPECT_EQ((std::vector<double>{f.FX1, f.FY1, f.FX2, f.FY2}), (std::vector<double>{e.FX1, e.FY1, e.FX2, e.FY2}))
            << i;
    }
}

TEST(TempPcbOutlinerSteps, StrokeTextsAreUnitedAndTrueTypeTextsLeftOut)
{
    PlacingHost h;
    TInterfaceList texts{h.f.AddText(0, 0, "T", 600000, 0, TopLayerValue())};
    auto trueType = h.f.AddText(100 * kMil, 0, "X", 600000, 0, TopLayerValue());
    auto data = trueType->Data();
    data.UseTTFonts = true;
    trueType->SetData(data);

    TOutlineLists shapes;
    // With nothing but TrueType texts no shape is made, and the result says so. Mixed in with a
    // stroke text, as below, such a text is passed over without failing the call.
    EXPECT_FALSE(StrokeTextsToShapes(TInterfaceList{trueType}, shapes));
    EXPECT_EQ(shapes.Count(), 0);
    texts.push_back(trueType);
    ASSERT_TRUE(StrokeTextsToShapes(texts, shapes));
    // The two strokes of the T cross: one shape, lying where the T is.
    ASSERT_EQ(shapes.Count(), 1);
    double xl, yl, xh, yh;
    shapes[0]->GetBoundingRectangle(xl, yl, xh, yh);
    // The TrueType X starts at 100 mil, so a right edge short of that shows that it added nothing.
    EXPECT_LT(xh, 100 * kMil);
    // The T is 60 mil in size; more than 30 mil of height rules out that only its crossbar was
    // kept.
    EXPECT_GT(yh - yl, 30 * kMil);
}


TEST(TempPcbOutlinerSteps, RegionListsThatDoNotCloseComeBackAsOneGapErrorList)
{
    const auto listOf = [](std::initializer_list<std::array<double, 4>> lines) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        for (const auto& l : lines)
            list->AddLine(l[0], l[1], l[2], l[3]);
        return list;
    };
    const double m = 10000;
    TOutlineLists regions;
    regions.Add(listOf({{0, 0, 100 * m, 0}, {100 * m, 0, 100 * m, 100 * m}, {100 * m, 100 * m, 0, 0}}));
    regions.Add(listOf({{0, 0, 100 * m, 0}, {100 * m, 0, 100 * m, 100 * m}}));  // open
    regions.Add(listOf({{0, 500 * m, 50 * m, 500 * m}}));                         // open
    regions.Add(listOf({{200 * m, 0, 300 * m, 0}, {300 * m, 0, 300 * m, 50 * m}, {300 * m, 50 * m, 200 * m, 0}}));

    TOutlineLists shapes;
    EXPECT_TRUE(RegionListsToPolygonShapes(regions, shapes));
    // The two triangles come first, as polygon shapes; the lines of both open lists, 2 + 1, are
    // gathered into a single error list at the end. The call still succeeds because something
    // closed.
    ASSERT_EQ(shapes.Count(), 3);
    EXPECT_TRUE(shapes[0]->fIsAltiumPolygon);
    EXPECT_TRUE(shapes[1]->fIsAltiumPolygon);
    EXPECT_EQ(shapes[0]->Count(), 3);
    EXPECT_EQ(shapes[2]->fListName, TBoardOutlineObjectList::GapErrorListName);
    EXPECT_EQ(shapes[2]->Count(), 3);

    TOutlineLists none;
    TOutlineLists onlyOpen;
    onlyOpen.Add(listOf({{0, 0, m, 0}}));
    // Nothing closes here, so the call fails, yet the error list is handed back all the same. A
    // caller must not take false to mean an empty result.
    EXPECT_FALSE(RegionListsToPolygonShapes(onlyOpen, none));
    ASSERT_EQ(none.Count(), 1);
    EXPECT_EQ(none[0]->fListName, TBoardOutlineObjectList::GapErrorListName);
}

}  // namespace
