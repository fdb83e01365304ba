/*
 * Checks how pads, vias and split planes are picked from a board and how their links to an
 * internal plane become outlines. Most tests build a small board with the fixture, collect into a
 * fresh list and compare ids, names or counts. The plane tests then measure the clearance circles
 * and relief gaps. The last two read the sample board, once as it stands and once with its text
 * edited in memory, so that the path from the file's settings to the outlines is covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "pcb/Board3dColours.h"
#include "pcb/BoardIterators.h"
#include "pcb/PadsViasPlanes.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbFile.h"
#include "support/FileBytes.h"
#include "support/InterfaceListIds.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;
using testsupport::Ids;
using testsupport::IdsOf;

// A round pad of 60 mil. All of these lie at the same place, since the collectors tested here go
// by name, layer, hole, plating and selection.
std::shared_ptr<sim::SimPad> namedPad(PcbBoardFixture& f, const std::string& name, TCoord hole = 300000,
                                      TV7_Layer layer = eV6_MultiLayer)
{
    return f.AddPad(1000000, 1000000, 600000, 600000, eRounded, hole, 0, layer, name);
}

TEST(PadCollectors, FreeMultiLayerPadsAreListedByTheirNamesPrefix)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope{client};
    PcbBoardFixture f;
    // Six names, of which MH1 and MHX6 are both free and multi-layer with the prefix MH. MH2
    // belongs to a component, MH3 lies on the top layer, and XMH4 has the letters in the wrong
    // place.
    namedPad(f, "MH1");
    f.AddTo(f.AddComponent("J1", "CONN", 0, 0), namedPad(f, "MH2"));
    namedPad(f, "MH3", 0, TopLayerValue());
    namedPad(f, "XMH4");
    namedPad(f, "M5");
    namedPad(f, "MHX6");
    struct Case {
        const char* prefix;
        const char* names;
    };
    // One character compares one; longer prefixes compare as many as they have.
    for (const Case& k : std::vector<Case>{{"MH", "MH1,MHX6"}, {"M", "MH1,M5,MHX6"}, {"MHX", "MHX6"}, {"Q", ""}}) {
        rtl::TStringList names;
        ListFreePadNamesWithPrefix(f.board, k.prefix, names);
        EXPECT_EQ(names.CommaText(), k.names) << k.prefix;
    }

    // Removing takes free pads of every layer, in one batch.
    EXPECT_EQ(RemoveFreePadsWithPrefix("MH", false, f.board), 3);
    EXPECT_EQ(client->PcbServer()->OpenBatches(), 0);
    EXPECT_EQ(RemoveFreePadsWithPrefix("MH", true, f.board), 3);
    EXPECT_EQ(client->PcbServer()->OpenBatches(), 0);
    EXPECT_EQ(RemoveFreePadsWithPrefix("MH", false, f.board), 0);
    rtl::TStringList left;
    // MH2 is still on the board, but as a component's pad it is neither removed nor listed.
    ListFreePadNamesWithPrefix(f.board, "M", left);
    EXPECT_EQ(left.CommaText(), "M5");
}

TEST(PadCollectors, MountingHolesAndOtherPadsEachKeepTheirOwnSelectionMode)
{
    PcbBoardFixture f;
    const auto mh1 = namedPad(f, "MH1");
    namedPad(f, "MH2", 0);  // no hole: not a mounting hole
    const auto mh3 = namedPad(f, "MH3");
    const auto unplated = namedPad(f, "MH4");
    unplated->SetState_Plated(false);
    const auto p1 = namedPad(f, "1");
    const auto p2 = namedPad(f, "2");

    // Each call fills a new list, so the results before and after a change of selection can be
    // compared directly.
    const auto mountingHoles = [&](bool plated) {
        TInterfaceList list;
        CollectMountingHolePads(f.board, list, "MH", plated);
        return IdsOf(list);
    };
    const auto others = [&] {
        TInterfaceList list;
        CollectPadsWithoutPrefix(f.board, list, true, "MH");
        return IdsOf(list);
    };
    EXPECT_EQ(mountingHoles(true), Ids(mh1, mh3));
    EXPECT_EQ(mountingHoles(false), Ids(unplated));
    // MH2 has no hole and is not a mounting hole, yet it is missing here too: the name's prefix
    // alone keeps a pad out of this list.
    EXPECT_EQ(others(), Ids(p1, p2));

    // A selected ordinary pad limits the ordinary pads only.
    p2->SetState_Selected(true);
    EXPECT_EQ(mountingHoles(true), Ids(mh1, mh3));
    EXPECT_EQ(others(), Ids(p2));
    // A selected mounting hole limits the mounting holes of its plating only.
    mh3->SetState_Selected(true);
    EXPECT_EQ(mountingHoles(true), Ids(mh3));
    EXPECT_EQ(mountingHoles(false), Ids(unplated));
    EXPECT_EQ(others(), Ids(p2));

    // Away from the multi-layer every pad of the list is looked at.
    const TInterfaceList mh{mh1->Handle(), mh3->Handle()};
    EXPECT_TRUE(HasSelectedPadsByPrefix("MH", eV6_MultiLayer, mh, true));
    EXPECT_FALSE(HasSelectedPadsByPrefix("MH", eV6_MultiLayer, mh, false));
    EXPECT_TRUE(HasSelectedPadsByPrefix("MH", eV6_TopLayer, mh, false));
}

TEST(PadCollectors, SelectedPadsOnALayer)
{
    PcbBoardFixture f;
    const auto top = namedPad(f, "1", 0, TopLayerValue());
    const auto through = namedPad(f, "2");
    top->SetState_Selected(true);
    struct Case {
        TV6_Layer layer;
        bool topOnly;
        bool both;
    };
    // topOnly: only the top-layer pad is selected; both: the multi-layer pad too.
    for (const Case& k : std::vector<Case>{{eV6_TopLayer, true, true},
                                           {eV6_MultiLayer, true, true},
                                           {eV6_BottomLayer, false, true},
                                           {eV6_MidLayer1, false, true},
                                           {eV6_BottomOverlay, false, true},
                                           {eV6_TopOverlay, false, true}}) {
        // The top pad stays selected throughout, and the multi-layer pad is switched for every
        // row. Alone, the top pad counts for its own layer and for the multi-layer; the
        // multi-layer pad counts for all the layers tried, overlays included.
        through->SetState_Selected(false);
        EXPECT_EQ(HasSelectedPadsOnLayer(f.board, k.layer), k.topOnly) << k.layer;
        through->SetState_Selected(true);
        EXPECT_EQ(HasSelectedPadsOnLayer(f.board, k.layer), k.both) << k.layer;
    }
    top->SetState_Selected(false);
    through->SetState_Selected(false);
    EXPECT_FALSE(HasSelectedPadsOnLayer(f.board, eV6_MultiLayer));
}

TEST(ViaCollectors, SelectionSpansShapeCountsAndDrilledAwayVias)
{
    PcbBoardFixture f;
    const auto through = f.AddVia(0, 0, 240000, 120000);
    // A hole as wide as the via, from the top layer to the first mid layer. This one via serves
    // both the test of the span and that of the drilled-away copper.
    const auto blind = f.AddVia(0, 0, 200000, 200000, TopLayerValue(), MidLayerValue(1));
    TInterfaceList vias;
    CollectBoardVias(f.board, vias);
    EXPECT_EQ(IdsOf(vias), Ids(through, blind));
    blind->SetState_Selected(true);
    vias.clear();
    CollectBoardVias(f.board, vias);
    EXPECT_EQ(IdsOf(vias), Ids(blind));
    // Only the blind via is selected at this point. Its span reaches the first mid layer but not
    // the bottom, and the through via, which does reach it, is not selected.
    EXPECT_TRUE(HasSelectedViasSpanningLayer(f.board, eV6_MidLayer1));
    EXPECT_FALSE(HasSelectedViasSpanningLayer(f.board, eV6_BottomLayer));

    EXPECT_FALSE(IsViaDrilledAway(through, eV6_TopLayer));
    EXPECT_TRUE(IsViaDrilledAway(blind, eV6_TopLayer));
    EXPECT_TRUE(IsViaDrilledAway(through, eV6_TopOverlay));  // no copper off its span
    // A missing via counts as not drilled away, unlike a layer outside the span.
    EXPECT_FALSE(IsViaDrilledAway(nullptr, eV6_TopLayer));
    for (const auto& [layer, plane] : std::vector<std::pair<TV6_Layer, bool>>{
             {eV6_BottomSolder, false}, {eV6_InternalPlane1, true}, {eV6_InternalPlane16, true}, {eV6_DrillGuide, false}})
        EXPECT_EQ(IsInternalPlaneV6Layer(layer), plane) << layer;

    f.AddTrack(0, 0, 100000, 0);
    f.AddArc(0, 0, 100000, 0, 90);
    f.AddFill(0, 0, 100000, 100000);
    f.AddRegion(PcbBoardFixture::rectangle(0, 0, 100000, 100000));
    f.AddText(0, 0, "T", 600000, 0, TopLayerValue());
    namedPad(f, "1", 0, TopLayerValue());
    f.AddTrack(0, 0, 100000, 0, 100000, BottomLayerValue());
    // Track, arc, fill and region make the four. The text, the pad and the vias on the top layer
    // are left out, and the mid layer gives 0 although both vias reach it.
    EXPECT_EQ(CountShapeObjectsOnLayer(f.board, eV6_TopLayer), 4);
    EXPECT_EQ(CountShapeObjectsOnLayer(f.board, eV6_BottomLayer), 1);
    EXPECT_EQ(CountShapeObjectsOnLayer(f.board, eV6_MidLayer1), 0);
}

// The direction of the sector's middle, degrees in [0, 360): the mean of its elements' end points lies
// on its bisector.
double directionOf(const TBoardOutlineObjectList& sector, double x, double y)
{
    // Adds up the vectors from the centre to the end points. The ends lie symmetrically about the
    // bisector, so the parts across it cancel. The sum does as well as the mean, since its length
    // plays no part in the direction.
    double sx = 0, sy = 0;
    for (const auto& e : sector) {
        sx += e->FX1 + e->FX2 - 2 * x;
        sy += e->FY1 + e->FY2 - 2 * y;
    }
    const double degrees = std::atan2(sy, sx) * 180 / std::numbers::pi;
    // atan2 gives negative angles for the lower half, so -90 becomes 270. A value a hair below 0
    // from rounding must not turn into 360, hence the small threshold and the absolute value.
    return std::round(degrees < -1e-6 ? degrees + 360 : std::fabs(degrees));
}

// Every end point meets another element's end point: the sector is one closed loop.
bool isClosed(const TBoardOutlineObjectList& sector)
{
    std::vector<std::pair<double, double>> ends;
    for (const auto& e : sector) {
        ends.emplace_back(e->FX1, e->FY1);
        ends.emplace_back(e->FX2, e->FY2);
    }
    for (size_t i = 0; i < ends.size(); ++i) {
        int meets = 0;
        // Elements put in their two ends one after the other, so i / 2 is the element's number,
        // and the test skips an element's own ends. A gap gives 0 meetings and a branch or a
        // doubled element more than 1; both fail. An empty list would pass, so the caller checks
        // the count first.
        for (size_t j = 0; j < ends.size(); ++j)
            if (j / 2 != i / 2 && std::hypot(ends[i].first - ends[j].first, ends[i].second - ends[j].second) < 1)
                ++meets;
        if (meets != 1)
            return false;
    }
    return true;
}

TEST(PlaneConnections, ReliefGapsAreClosedRingSectorsBetweenTheSpokes)
{
    struct Case {
        int entries;
        std::vector<double> directions;
    };
    // Two or four spokes are drawn, and other numbers give no gaps. The order of the directions is
    // part of the check: the sectors come anticlockwise, starting with the one that points up.
    for (const Case& k : std::vector<Case>{{4, {90, 180, 270, 0}}, {2, {90, 270}}, {3, {}}, {0, {}}}) {
        TOutlineLists lists;
        ThermalReliefToOutlines(2000000, 3000000, 400000, 100000, 100000, 100000, k.entries, lists);
        ASSERT_EQ(lists.Count(), static_cast<int>(k.directions.size())) << k.entries;
        for (int i = 0; i < lists.Count(); ++i) {
            const auto& sector = *lists.Get(i);
            EXPECT_TRUE(sector.OwnsObjects());
            ASSERT_EQ(sector.Count(), 4);
            EXPECT_TRUE(isClosed(sector)) << k.entries << " #" << i;
            EXPECT_EQ(directionOf(sector, 2000000, 3000000), k.directions[i]) << k.entries << " #" << i;
            std::vector<double> radii;
            for (const auto& e : sector)
                if (e->FElement == etArc)
                    radii.push_back(e->FRad);
            // The hole's radius of 200000 plus the air gap of 100000 gives the inner arc, and
            // another 100000 the outer one.
            EXPECT_EQ(radii, (std::vector<double>{300000, 400000}));
            // The inner arc stops at the spoke's edge: half of the spoke's 10 mil on either side.
            const auto& inner = *sector.GetRecord(0);
            // Two or four spokes leave 180 or 90 degrees from one spoke's middle to the next. Half
            // a spoke, 50000 at a radius of 300000, takes about 9.59 degrees off each end, so the
            // inner arc sweeps about 70.8 degrees with four spokes. Adding 360 before the
            // remainder covers an arc that passes 0.
            const double gap = k.entries == 4 ? 90 : 180;
            EXPECT_NEAR(std::fmod(inner.FEndAngle - inner.FStartAngle + 360, 360),
                        gap - 2 * std::asin(50000.0 / 300000) * 180 / std::numbers::pi, 1e-6);
        }
    }
    // The hypotenuse comes first: 1 over 2 is the sine of 30 degrees. A hypotenuse of 0 gives 0
    // and no division.
    EXPECT_DOUBLE_EQ(ArcSinDegrees(2, 1), 30);
    EXPECT_EQ(ArcSinDegrees(0, 0), 0);
}

TEST(PlaneConnections, EachPlaneTakesTheObjectsStyleForIt)
{
    PcbBoardFixture f;
    const auto via = f.AddVia(2000000, 3000000, 600000, 400000);
    // The general style is a relief of two spokes. Plane 1 has no connection and plane 3 a direct
    // one, so plane 2, which is not named, falls back to the general style.
    via->SetPlaneConnection(sim::SimPlaneConnection{ePlaneReliefConnect,
                                                    {{PlaneLayerValue(1), ePlaneNoConnect},
                                                     {PlaneLayerValue(3), ePlaneDirectConnect}},
                                                    150000, 100000, 100000, 100000, 2});
    const auto pad = namedPad(f, "1", 400000);
    pad->SetPlaneConnection(via->PlaneConnection());

    TOutlineLists clearance;
    ViaPlaneConnectionToOutline(via, eV6_InternalPlane1, clearance);
    ASSERT_EQ(clearance.Count(), 1);
    ASSERT_EQ(clearance.Get(0)->Count(), 1);
    const auto& circle = *clearance.Get(0)->GetRecord(0);
    EXPECT_EQ(circle.FElement, etCircle);
    // The clearance is measured from the hole and not from the copper: half of 400000 plus 150000,
    // although the via itself has a radius of 300000.
    EXPECT_EQ(circle.FRad, 200000 + 150000);
    EXPECT_EQ(circle.FXC, 2000000);
    EXPECT_EQ(circle.FYC, 3000000);

    // No connection gives one clearance circle, the relief of two spokes two gaps, and the direct
    // connection nothing, as the plane's copper then runs right up to the hole. Pad and via must
    // agree, having the same settings and hole.
    for (const auto& [layer, count] : std::vector<std::pair<TV6_Layer, int>>{
             {eV6_InternalPlane1, 1}, {eV6_InternalPlane2, 2}, {eV6_InternalPlane3, 0}}) {
        TOutlineLists viaLists;
        TOutlineLists padLists;
        ViaPlaneConnectionToOutline(via, layer, viaLists);
        PadPlaneConnectionToOutline(pad, layer, padLists);
        EXPECT_EQ(viaLists.Count(), count) << layer;
        EXPECT_EQ(padLists.Count(), count) << layer;
    }
    TOutlineLists none;
    PadPlaneConnectionToOutline(nullptr, eV6_InternalPlane1, none);
    EXPECT_EQ(none.Count(), 0);
}

TEST(PlaneLayers, TwoSplitPlanesOnALayerGiveEachRegionOnce)
{
    PcbBoardFixture f;
    // Each call makes a separate split plane with one piece on the same layer. Reading the layer's
    // regions once for every plane would give four lists instead of two.
    const auto addPlane = [&](TCoord x) {
        auto plane = sim::SimSplitPlane::Create();
        f.board->AddPCBObject(plane->Handle());
        plane->AddPiece(f.AddRegion(PcbBoardFixture::rectangle(x, 0, x + 1000000, 2000000), {}, PlaneLayerValue(1))
                            ->Handle());
    };
    addPlane(0);
    addPlane(3000000);
    // Neither a region of its own nor the pour of a signal polygon is a split plane's.
    f.AddRegion(PcbBoardFixture::rectangle(0, 0, 500000, 500000), {}, PlaneLayerValue(1));
    f.AddPolygon(0, 0, 1000000, 1000000);

    TOutlineLists lists;
    SplitPlanesToOutlineLists(f.board, eV6_InternalPlane1, lists);
    ASSERT_EQ(lists.Count(), 2);
    std::vector<double> lefts;
    for (const auto& list : lists) {
        EXPECT_EQ(list->Count(), 4);
        EXPECT_TRUE(list->OwnsObjects());
        double xl = 0, yl = 0, xh = 0, yh = 0;
        list->GetBoundingRectangleComplex(xl, yl, xh, yh);
        lefts.push_back(xl);
    }
    EXPECT_EQ(lefts, (std::vector<double>{0, 3000000}));

    TBoardOutlineObjectList one;
    one.AddLine(0, 0, 10, 0);  // appended to, kept
    // One line from before plus four for each of the two regions. This form gathers everything in
    // a single list, so the regions can no longer be told apart.
    SplitPlanesToOutlineList(f.board, eV6_InternalPlane1, one);
    EXPECT_EQ(one.Count(), 9);

    TOutlineLists empty;
    SplitPlanesToOutlineLists(f.board, eV6_InternalPlane2, empty);
    EXPECT_EQ(empty.Count(), 0);
}

const std::filesystem::path kSampleBoard =
    std::filesystem::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" / "Demo.PcbDoc";

TEST(PadsViasPlanes, TheSamplesMountingHolesViasAndPlaneConnectionsAreRead)
{
    const auto board = sim::ReadBoardFile(kSampleBoard);
    TInterfaceList holes;
    CollectMountingHolePads(board, holes, "MH", true);
    rtl::TStringList names;
    for (const auto& item : holes)
        names.Add(std::dynamic_pointer_cast<IPCB_Pad>(item)->GetState_Name());
    EXPECT_EQ(names.CommaText(), "MH1,MH2,MH3,MH4");
    rtl::TStringList free;
    ListFreePadNamesWithPrefix(board, "MH", free);
    EXPECT_EQ(free.CommaText(), "MH1,MH2,MH3,MH4");

    TInterfaceList vias;
    CollectBoardVias(board, vias);
    EXPECT_EQ(vias.size(), 5u);

    // The plane is connected by thermal reliefs of four spokes, whose gaps start 20 mil out from the hole.
    TOutlineLists connections;
    // Pads go in first and vias after them, and the indexes below depend on that order.
    for (const auto& item : holes)
        PadPlaneConnectionToOutline(std::dynamic_pointer_cast<IPCB_Pad>(item), eV6_InternalPlane1, connections);
    for (const auto& item : vias)
        ViaPlaneConnectionToOutline(std::dynamic_pointer_cast<IPCB_Via>(item), eV6_InternalPlane1, connections);
    // Four mounting holes and five vias make nine objects with four gaps each. Lists 0 to 15
    // belong to the pads, so list 16 is the first via's first gap.
    ASSERT_EQ(connections.Count(), 4 * 9);
    EXPECT_EQ(connections.Get(0)->GetRecord(0)->FRad, 1300000 / 2 + 200000);
    EXPECT_EQ(connections.Get(16)->GetRecord(0)->FRad, 120000 / 2 + 200000);
    TOutlineLists splitPlanes;
    // The plane has connections but no split plane, so the reader for split planes finds nothing
    // on the same layer.
    SplitPlanesToOutlineLists(board, eV6_InternalPlane1, splitPlanes);
    EXPECT_EQ(splitPlanes.Count(), 0);
}

// What the board file says of plane connections and the view is what the routines read.
TEST(PadsViasPlanes, TheBoardFileSetsPlaneConnectionsPerPlaneAndTheViewsColours)
{
    std::string text = test_support::ReadFileBytes(kSampleBoard);
    // The text to be replaced must occur exactly once, so a changed sample fails here and not with
    // a puzzling result later. The assertions leave this lambda only; the test itself runs on.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("\"to\": \"Bottom Layer\",\n      \"net\": \"VCC\"",
            "\"to\": \"Bottom Layer\", \"net\": \"VCC\", \"planeConnection\": { \"style\": \"relief\", "
            "\"styleOnLayer\": { \"Internal Plane 1\": \"none\" }, \"clearance\": 150000, \"entries\": 2 }");
    replace("{ \"name\": \"Default 2D\", \"text\": \"RECORD=BOARD|CFG2D.PRIMDRAWMODE=SOLID\" }",
            "{ \"name\": \"Altium 3D Blue\", \"text\": \"RECORD=BOARD|CFG3D.BOARDCORECOLOR=32768|"
            "CFG3D.TOPSOLDERMASKCOLOROPACITY=0.8\" }");
    const auto board = sim::BoardFromText(text, kSampleBoard);

    TInterfaceList vias;
    CollectBoardVias(board, vias);
    ASSERT_EQ(vias.size(), 5u);
    const auto vcc = std::dynamic_pointer_cast<IPCB_Via>(vias[2]);
    // The via is picked by its position in the file, and the net confirms that it is the one whose
    // entry was edited.
    ASSERT_EQ(vcc->GetState_Net()->GetState_Name(), "VCC");
    TOutlineLists onPlane;
    ViaPlaneConnectionToOutline(vcc, eV6_InternalPlane1, onPlane);
    // The style set for plane 1 overrides the relief: one clearance circle of 60000 + 150000. On
    // plane 2 the relief applies, with the two entries from the edited text.
    ASSERT_EQ(onPlane.Count(), 1);
    EXPECT_EQ(onPlane.Get(0)->GetRecord(0)->FRad, 120000 / 2 + 150000);
    TOutlineLists elsewhere;
    ViaPlaneConnectionToOutline(vcc, eV6_InternalPlane2, elsewhere);
    EXPECT_EQ(elsewhere.Count(), 2);
    // A via whose entry was not edited keeps its four gaps, so the settings are held for each via
    // and not for the board.
    TOutlineLists gnd;
    ViaPlaneConnectionToOutline(std::dynamic_pointer_cast<IPCB_Via>(vias[0]), eV6_InternalPlane1, gnd);
    EXPECT_EQ(gnd.Count(), 4);

    TBoard3dColours colours;
    ASSERT_TRUE(ReadBoard3dColours(board, colours));
    EXPECT_EQ(colours.ViewConfigName, "Altium 3D Blue");
    EXPECT_EQ(colours.PcbColour, 32768);
    // The edited view gives no copper colour, and -1 marks a colour that was not set.
    EXPECT_EQ(colours.CopperColour, -1);
    EXPECT_EQ(colours.TopSolderMaskOpacity, 0.8);
}

}  // namespace
