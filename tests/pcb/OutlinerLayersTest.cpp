// Reading a layer's texts, polygon regions and primitives for the outliner, and placing lists back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pcb/OutlinerLayers.h"
#include "pcb/TrackCleanupChecks.h"
#include "PlacingTestSupport.h"

namespace {

using placing_test::kMil;
using placing_test::PlacingHost;

const TV7_Layer kTopOverlay = eV6_TopOverlay;

// Takes a group's net from its first record, so a group without records must not be passed in. The
// names keep the order of the groups, which lets the tests check that order along with the names.
std::vector<std::string> netNames(const TBoardOutlineObjectList::TGroupSet& groups)
{
    std::vector<std::string> names;
    for (const auto& group : groups)
        names.push_back(group->GetRecord(0)->fListNetName);
    return names;
}

// Polygons without a net are numbered in board order: the two on the top layer become NoNet_0 and
// NoNet_1, and GND between them uses up no number. The netless polygon on the bottom layer is not
// counted either, as the read asks for the top layer.
TEST(OutlinerLayers, NetlessPolygonsAreCountedFromZeroEachCall)
{
    PlacingHost h;
    h.f.AddPolygon(0, 0, 100 * kMil, 100 * kMil);
    h.f.AddPolygon(200 * kMil, 0, 300 * kMil, 100 * kMil, "GND");
    h.f.AddPolygon(400 * kMil, 0, 500 * kMil, 100 * kMil);
    h.f.AddPolygon(0, 0, 100 * kMil, 100 * kMil, "", BottomLayerValue());
    // Both passes start with an empty group set, so they must agree. A counter kept between calls
    // would name the netless polygons NoNet_2 and NoNet_3 the second time.
    for (int call = 0; call < 2; ++call) {
        TBoardOutlineObjectList::TGroupSet groups;
        PolygonRegionsToOutlineLists(h.board, TopLayerValue(), groups);
        EXPECT_EQ(netNames(groups), (std::vector<std::string>{"NoNet_0", "GND", "NoNet_1"}));
        ASSERT_EQ(groups.Count(), 3);
        EXPECT_EQ(groups[1]->Count(), 1);
        EXPECT_EQ(groups[1]->GetRecord(0)->Count(), 4);
    }
}

TEST(OutlinerLayers, SelectedSolidPolygonLimitsTheRegions)
{
    PlacingHost h;
    h.f.AddPolygon(0, 0, 100 * kMil, 100 * kMil, "A");
    const auto chosen = h.f.AddPolygon(200 * kMil, 0, 300 * kMil, 100 * kMil, "B");
    EXPECT_FALSE(HasSelectedSolidPolygon(h.board, TopLayerValue()));
    // Selecting B is enough to drop A from the result, although A lies on the same layer.
    chosen->SetState_Selected(true);
    EXPECT_TRUE(HasSelectedSolidPolygon(h.board, TopLayerValue()));
    TBoardOutlineObjectList::TGroupSet groups;
    PolygonRegionsToOutlineLists(h.board, TopLayerValue(), groups);
    EXPECT_EQ(netNames(groups), std::vector<std::string>{"B"});
    // A selected hatched polygon does not switch to the selection.
    chosen->SetState_PolyHatchStyle(ePolyHatch45);
    EXPECT_FALSE(HasSelectedSolidPolygon(h.board, TopLayerValue()));
}

// The two calls report different things. CollectPolygonRegionLists appends both times, taking the
// count from 1 to 2, but gives true just for the target that was empty. GetPolygonOutlineLists
// gives true although the target already holds lists, and false for a layer without polygons
// although the target still holds three.
TEST(OutlinerLayers, PolygonListsAreMovedOnlyIntoAnEmptyTarget)
{
    PlacingHost h;
    h.f.AddPolygon(0, 0, 100 * kMil, 100 * kMil, "A");
    TOutlineLists lists;
    EXPECT_TRUE(CollectPolygonRegionLists(h.board, TopLayerValue(), lists));
    EXPECT_EQ(lists.Count(), 1);
    EXPECT_FALSE(CollectPolygonRegionLists(h.board, TopLayerValue(), lists));
    EXPECT_EQ(lists.Count(), 2);
    EXPECT_TRUE(GetPolygonOutlineLists(h.board, TopLayerValue(), lists));
    EXPECT_EQ(lists.Count(), 3);
    EXPECT_FALSE(GetPolygonOutlineLists(h.board, BottomLayerValue(), lists));
}

TEST(OutlinerLayers, CutoutRegionContours)
{
    PlacingHost h;
    h.f.AddRegion(h.f.rectangle(0, 0, kMil, kMil));
    TOutlineLists lists;
    EXPECT_FALSE(GetCutoutRegionContoursOnLayer(h.board, TopLayerValue(), lists));
    // The ordinary region stays on the board and the target is not cleared, so a count of 1
    // afterwards shows that neither call took that region and the cutout alone was read.
    h.f.AddRegion(h.f.rectangle(0, 0, 2 * kMil, kMil), {}, TopLayerValue(), eRegionKind_Cutout);
    EXPECT_TRUE(GetCutoutRegionContoursOnLayer(h.board, TopLayerValue(), lists));
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists[0]->Count(), 4);
}

TEST(OutlinerLayers, TextsOfTheOverlay)
{
    PlacingHost h;
    const auto shown = h.f.AddComponent("U1", "SOIC8", 100 * kMil, 100 * kMil);
    const auto hidden = h.f.AddComponent("U2", "SOIC8", 300 * kMil, 100 * kMil);
    hidden->SetState_NameOn(false);
    const auto free = h.f.AddText(0, 0, "REV A");
    h.f.AddText(0, 0, "Bottom", 600000, 0, eV6_BottomOverlay);
    // The hidden name goes onto the overlay as well, so that it is missing from the result because
    // it is switched off and not because of its layer.
    for (const auto& c : {shown, hidden})
        c->Name()->SetState_V7Layer(kTopOverlay);

    TInterfaceList texts;
    CollectTextOnLayer(h.board, kTopOverlay, texts);
    EXPECT_EQ(texts, (TInterfaceList{shown->Name(), free}));

    // With something selected, only what is selected.
    free->SetState_Selected(true);
    texts.clear();
    CollectTextOnLayer(h.board, kTopOverlay, texts);
    EXPECT_EQ(texts, TInterfaceList{free});
    // Here the component is selected, not its name text, and the name is collected all the same.
    shown->SetState_Selected(true);
    texts.clear();
    CollectTextOnLayer(h.board, kTopOverlay, texts);
    EXPECT_EQ(texts, (TInterfaceList{shown->Name(), free}));
    h.expectBalanced();
}

TEST(OutlinerLayers, ContoursBecomeClosedLoopsOfLines)
{
    PlacingHost h;
    const auto region = h.f.AddRegion(h.f.rectangle(0, 0, 4 * kMil, 2 * kMil), {h.f.rectangle(kMil, kMil, 2 * kMil,
                                                                                           kMil + 5000)});
    TBoardOutlineObjectList list;
    // Four corners give four lines. The last one, record 3, runs from (0, 2 mil) back to the first
    // corner at (0, 0) and closes the loop.
    ContourToLines(region->MainContour(), list);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetRecord(3)->FX1, 0);
    EXPECT_EQ(list.GetRecord(3)->FY1, 2 * kMil);
    EXPECT_EQ(list.GetRecord(3)->FX2, 0);
    EXPECT_EQ(list.GetRecord(3)->FY2, 0);

    TBoardOutlineObjectList withHoles;
    // Four lines of the main contour and four of the hole land in the same list. The progress
    // counts hole contours, so one hole makes one step.
    RegionWithHolesToLines(h.board, region, true, withHoles);
    EXPECT_EQ(withHoles.Count(), 8);
    ASSERT_FALSE(h.client->ProgressRuns().empty());
    EXPECT_EQ(h.client->ProgressRuns().back().Caption, kHoleContoursCaption);
    EXPECT_EQ(h.client->ProgressRuns().back().Steps, 1);
    h.expectBalanced();
}

// The primitives stand at the fixture's origin plus a small offset, so a reading relative to the
// origin gives plain multiples of a mil. An arc from 0 to 360 degrees comes out as a circle, and
// the one from 0 to 90 runs anticlockwise from (1 mil, 0) to (0, 1 mil).
TEST(OutlinerLayers, TracksAndArcsReadRelativeToTheOrigin)
{
    PlacingHost h;
    using F = testsupport::PcbBoardFixture;
    const auto track = h.f.AddTrack(F::kOriginX, F::kOriginY, F::kOriginX + kMil, F::kOriginY + 2 * kMil);
    const auto circle = h.f.AddArc(F::kOriginX + 5 * kMil, F::kOriginY, kMil, 0, 360);
    const auto arc = h.f.AddArc(F::kOriginX, F::kOriginY, kMil, 0, 90);
    TBoardOutlineObjectList list;
    TracksAndArcsToOutlineList(h.board, TInterfaceList{track, circle, arc}, list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetRecord(0)->FElement, etLine);
    EXPECT_EQ(list.GetRecord(0)->FX2, kMil);
    EXPECT_EQ(list.GetRecord(0)->FY2, 2 * kMil);
    EXPECT_EQ(list.GetRecord(1)->FElement, etCircle);
    EXPECT_EQ(list.GetRecord(1)->FXC, 5 * kMil);
    EXPECT_EQ(list.GetRecord(2)->FElement, etArc);
    EXPECT_EQ(list.GetRecord(2)->FX1, kMil);
    EXPECT_EQ(list.GetRecord(2)->FY2, kMil);
    EXPECT_FALSE(list.GetRecord(2)->FIsCw);

    // This variant takes no board and leaves the coordinates absolute: the track that started at 0
    // above starts at the origin's own X here.
    TBoardOutlineObjectList absolute;
    TracksAndArcsToOutlines(TInterfaceList{track, arc}, absolute);
    EXPECT_EQ(absolute.GetRecord(0)->FX1, F::kOriginX);

    TBoardOutlineObjectList temp;
    TempPcbLayerToOutlineList(h.board, TopLayerValue(), true, temp);
    EXPECT_EQ(temp.Count(), 3);
    EXPECT_EQ(temp.GetRecord(0)->FX1, 0);
    h.expectBalanced();
}

TEST(OutlinerLayers, PlacingTurnsClockwiseArcsRound)
{
    PlacingHost h;
    TBoardOutlineObjectList list;
    // The end's Y of 0.4 is a fraction of a unit, and the placed track has it rounded to 0.
    list.AddLine(0, 0, 10 * kMil, 0.4);
    // Clockwise from 90 to 0 degrees. The placed arc has its angles exchanged, 0 to 90, which
    // covers the same quarter anticlockwise.
    list.AddArcExt(0, kMil, kMil, 0, 0, 0, kMil, 90, 0, true);
    list.AddCircle(5 * kMil, 5 * kMil, 2 * kMil);
    list.AddText(0, 0, 0, kMil, "Arial", "skipped", true, false, false);
    PlaceTracksAndArcsOnLayer(h.board, list, eV6_BottomLayer);

    const auto tracks = h.all<sim::SimTrack>();
    const auto arcs = h.all<sim::SimArc>();
    ASSERT_EQ(tracks.size(), 1u);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(tracks[0]->GetState_Width(), 10000);
    EXPECT_EQ(tracks[0]->GetState_V7Layer(), BottomLayerValue());
    EXPECT_EQ(tracks[0]->GetState_Y2(), 0);
    EXPECT_FALSE(tracks[0]->GetState_Net());
    EXPECT_EQ(arcs[0]->GetState_StartAngle(), 0);
    EXPECT_EQ(arcs[0]->GetState_EndAngle(), 90);
    EXPECT_EQ(arcs[0]->GetState_LineWidth(), 10000);
    EXPECT_EQ(arcs[1]->GetState_EndAngle(), 360);
    ASSERT_FALSE(h.client->ProgressRuns().empty());
    EXPECT_EQ(h.client->ProgressRuns().back().Caption, std::string(kPlacingTracksAndArcsCaption) + "Bottom Layer");
    // The steps follow the four records of the list, not the three primitives placed: the skipped
    // text takes a step too.
    EXPECT_EQ(h.client->ProgressRuns().back().Steps, 4);
    h.expectBalanced();
}

TEST(OutlinerLayers, ExtentsOfALayerSet)
{
    PlacingHost h;
    h.f.AddTrack(-2 * kMil, -2 * kMil, -kMil, -kMil, kMil);  // left of and below the origin: ignored
    // Half the width counts on every side: ends at (10, 20) and (30, 40) mil with a width of 2 mil
    // give 9, 19, 31 and 41. The component at 900 mil does not widen this.
    const auto a = h.f.AddTrack(10 * kMil, 20 * kMil, 30 * kMil, 40 * kMil, 2 * kMil);
    h.f.AddTrack(100 * kMil, 100 * kMil, 200 * kMil, 300 * kMil, 2 * kMil, BottomLayerValue());
    h.f.AddComponent("U1", "SOIC8", 900 * kMil, 900 * kMil);
    TCoord minX = 0, minY = 0, maxX = 0, maxY = 0;
    GetPrimitiveExtents(h.board, TV6_LayerSet{eV6_TopLayer}, minX, minY, maxX, maxY);
    EXPECT_EQ(std::vector<TCoord>({minX, minY, maxX, maxY}),
              std::vector<TCoord>({9 * kMil, 19 * kMil, 31 * kMil, 41 * kMil}));
    GetPrimitiveExtents(h.board, TV6_LayerSet{eV6_TopLayer, eV6_BottomLayer}, minX, minY, maxX, maxY);
    EXPECT_EQ(maxY, 301 * kMil);
    // Once a track is selected, the other one stops counting, so the top edge falls from 301 back
    // to 41 mil.
    a->SetState_Selected(true);
    GetPrimitiveExtents(h.board, TV6_LayerSet{eV6_TopLayer, eV6_BottomLayer}, minX, minY, maxX, maxY);
    EXPECT_EQ(maxY, 41 * kMil);
    // The variables still hold the last result, and the selected track is not on this layer. The
    // start values coming back show that the call resets its outputs and that an empty result has
    // to be recognised by them.
    GetPrimitiveExtents(h.board, TV6_LayerSet{eV6_Mechanical1}, minX, minY, maxX, maxY);
    EXPECT_EQ(std::vector<TCoord>({minX, minY, maxX, maxY}),
              std::vector<TCoord>({kExtentsStartMin, kExtentsStartMin, 0, 0}));
}

TEST(OutlinerLayers, SmallTests)
{
    PlacingHost h;
    // Solid and hatched are not opposites: ePolyNoHatch is neither, so both questions are answered
    // with false for it, as they are for a board without polygons.
    struct StyleCase {
        TPolyHatchStyle style;
        bool solid, hatched;
    };
    EXPECT_FALSE(FirstPolygonHasStyle(h.board, eV6_TopLayer, true));
    const auto polygon = h.f.AddPolygon(0, 0, kMil, kMil);
    for (const StyleCase c : {StyleCase{ePolySolid, true, false}, StyleCase{ePolyHatch90, false, true},
                              StyleCase{ePolyHHatch, false, true}, StyleCase{ePolyNoHatch, false, false}}) {
        polygon->SetState_PolyHatchStyle(c.style);
        EXPECT_EQ(FirstPolygonHasStyle(h.board, eV6_TopLayer, true), c.solid) << c.style;
        EXPECT_EQ(FirstPolygonHasStyle(h.board, eV6_TopLayer, false), c.hatched) << c.style;
    }
    EXPECT_TRUE(IsSignalV6Layer(eV6_TopLayer));
    EXPECT_TRUE(IsSignalV6Layer(eV6_BottomLayer));
    EXPECT_FALSE(IsSignalV6Layer(eV6_TopOverlay));
    EXPECT_FALSE(IsSignalV6Layer(eV6_NoLayer));
    // A vertical track has no finite slope and gives the fixed value 1000000 instead of a division
    // by zero. The next one falls 2 mil over 4 mil, hence -0.5.
    EXPECT_EQ(TrackSlope(*h.f.AddTrack(kMil, 0, kMil, 5 * kMil)), 1000000);
    EXPECT_EQ(TrackSlope(*h.f.AddTrack(0, 0, 4 * kMil, -2 * kMil)), -0.5);
}

}  // namespace
