// The simulated pour: what a polygon's pour-change message leaves on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry/PourGeometry.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/host/sim/SimPour.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

// The gap applies on both sides of a shape, so a track of width 20000 grows to 20200 and its half
// width to 10100. The expected figures below rest on this.
constexpr TCoord kGap = 100;
constexpr TCoord kTrackWidth = 20000;
// The line width of the tracks and arcs that an unhatched pour leaves. It is kept at 1 so that the
// border lies practically on the computed edge.
constexpr TCoord kTrackSize = 1;

// Holds a board and one polygon to pour. The constructor adds the rule; a test then places its
// objects, calls AddPolygon and after that Pour. The polygon pointer is null until AddPolygon has
// run, and both Pour and Pieces go through it.
struct PourFixture {
    PcbBoardFixture f;
    std::shared_ptr<sim::SimPolygon> polygon;

    // The outlining rule of zero clearance, which the pour sees as a gap of 100.
    PourFixture()
    {
        const auto rule = sim::SimClearanceRule::Create();
        rule->SetState_Name("Outlining Zero Clearance");
        rule->SetState_Scope1Expression("All");
        rule->SetState_Scope2Expression("All");
        rule->SetState_NetScope(eNetScope_DifferentNetsOnly);
        rule->SetState_LayerKind(eRuleLayerKind_SameLayer);
        rule->SetState_Gap(kGap);
        f.board->AddPCBObject(rule->Handle());
    }

    // A polygon over the square of half side 1000000 about the origin, with the outliner's settings.
    void AddPolygon(TPolyHatchStyle hatch, const std::string& net = "")
    {
        polygon = sim::SimPolygon::Create();
        polygon->SetOutline({PcbBoardFixture::line(-1000000, -1000000), PcbBoardFixture::line(-1000000, 1000000),
                             PcbBoardFixture::line(1000000, 1000000), PcbBoardFixture::line(1000000, -1000000)});
        // With an empty name the polygon is left without a net. Otherwise the net is asked for by
        // name, and a track given the same name counts as being on the polygon's own net.
        if (!net.empty())
            polygon->SetState_Net(f.board->AddNet(net));
        polygon->SetState_PolyHatchStyle(hatch);
        polygon->SetState_TrackSize(kTrackSize);
        // The threshold is an area in square units: an island of 30 by 30 falls below it, one of
        // 40 by 40 does not.
        polygon->SetState_IslandAreaThreshold(1000);
        f.board->AddPCBObject(polygon->Handle());
    }

    // The pour has no call of its own. The board runs it on receiving this message for the
    // polygon, and the pieces are found afterwards among the polygon's members.
    void Pour() { f.board->DispatchMessage(polygon->Handle(), nullptr, kBoardMessagePolygonChanged, nullptr); }

    // Picks the members of one type by a checked cast and skips the rest. Comparing the number of
    // pieces with the number of members therefore tells whether anything of another type was
    // poured.
    template <class T>
    std::vector<std::shared_ptr<T>> Pieces() const
    {
        std::vector<std::shared_ptr<T>> pieces;
        for (const auto& member : polygon->Members())
            if (const auto piece = std::dynamic_pointer_cast<T>(member))
                pieces.push_back(piece);
        return pieces;
    }

    // Two tracks that cross and a pad on the end of one, with no net.
    void AddCrossAndPad()
    {
        // The pad, 40000 high, covers the right end of this track, which is 20000 wide. That end
        // leaves no round edge in the union, so three free track ends remain.
        f.AddTrack(0, 0, 200000, 0, kTrackWidth);
        f.AddTrack(100000, -50000, 100000, 150000, kTrackWidth);
        f.AddPad(200000, 0, 60000, 40000, eRectangular, 20000);
    }
};

// The same shapes grown by the gap, united in one run of the library.
TPolygonSet crossAndPadUnion()
{
    // Widths and pad sides grow by twice the gap, once for each side: 20000 becomes 20200, and the
    // pad of 60000 by 40000 becomes 60200 by 40200.
    const TPolygonSet grown = {PourRoundedLine(0, 0, 200000, 0, kTrackWidth + 2 * kGap),
                               PourRoundedLine(100000, -50000, 100000, 150000, kTrackWidth + 2 * kGap),
                               PourRectangle(200000, 0, 60000 + 2 * kGap, 40000 + 2 * kGap, 0, 0)};
    TPolygonSet united;
    // EXPECT is used because ASSERT can only stand in a function that returns nothing.
    EXPECT_TRUE(ClipPolygonSets(grown, {}, coUnion, united));
    return united;
}

// Turns the board's points into the geometry library's type, so that a poured contour can be
// compared with a computed union.
TPolygon polygonOf(const std::vector<sim::SimPoint>& points)
{
    TPolygon polygon;
    for (const sim::SimPoint& p : points)
        polygon.push_back({p.X, p.Y});
    return polygon;
}

// The vertices in a fixed order: the same outline from any start and in either direction.
TPolygon sorted(TPolygon polygon)
{
    // Ordering by X and then by Y drops the sequence of the vertices, so what is compared is the
    // set of corners and not how they are joined.
    std::sort(polygon.begin(), polygon.end(), [](const TIntPoint& a, const TIntPoint& b) {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    });
    return polygon;
}

// Holds just for an exact vertex. A point part of the way along a side does not count.
bool onPolygon(const TPolygon& polygon, TCoord x, TCoord y)
{
    return std::any_of(polygon.begin(), polygon.end(), [&](const TIntPoint& p) { return p.X == x && p.Y == y; });
}

TEST(PolygonPour, SolidPourLeavesTheGrownUnionOfOtherNetsObjectsAsAHole)
{
    PourFixture p;
    p.AddCrossAndPad();
    p.AddPolygon(ePolySolid);
    p.Pour();

    const auto regions = p.Pieces<sim::SimRegion>();
    ASSERT_EQ(regions.size(), 1u);
    // Together with the check before it, this shows that a solid pour leaves its region and
    // nothing else, no border tracks for instance.
    ASSERT_EQ(p.polygon->Members().size(), 1u);
    const auto& region = *regions[0];
    EXPECT_EQ(region.GetState_V7Layer(), TopLayerValue());
    EXPECT_TRUE(region.GetState_InPolygon());
    const auto shape = std::static_pointer_cast<sim::SimGeometricPolygon>(region.GeometricPolygon());
    EXPECT_EQ(sorted(polygonOf(shape->Outer()->Points())),
              sorted({{-1000000, -1000000}, {-1000000, 1000000}, {1000000, -1000000}, {1000000, 1000000}}));
    ASSERT_EQ(shape->Holes().size(), 1u);
    const TPolygonSet united = crossAndPadUnion();
    ASSERT_EQ(united.size(), 1u);
    EXPECT_EQ(sorted(polygonOf(shape->Holes()[0]->Points())), sorted(united[0]));

    // A second message pours afresh: the old pieces go, and a removed object leaves no hole.
    for (const auto& object : p.f.board->Objects())
        if (object->Kind() == eTrackObject || object->Kind() == ePadObject)
            p.f.board->RemovePCBObject(object->Handle());
    p.Pour();
    const auto repoured = p.Pieces<sim::SimRegion>();
    ASSERT_EQ(repoured.size(), 1u);
    EXPECT_EQ(repoured[0]->GetHoleCount(), 0);
    EXPECT_EQ(p.f.board->ObjectCount(), 3u);  // the rule, the polygon and its one region
}

TEST(PolygonPour, OnlyObjectsOfOtherNetsOnThePolygonsLayerAreCutOut)
{
    struct Case {
        const char* what;
        std::string polygonNet;
        std::string objectNet;
        TV7_Layer layer;
        int holes;
    };
    // Two objects without a net are not taken as connected, so the first case still gets a hole. A
    // shared net or another layer spares the track.
    const Case cases[] = {
        {"no nets", "", "", TopLayerValue(), 1},
        {"object without a net", "GND", "", TopLayerValue(), 1},
        {"other net", "GND", "SIG", TopLayerValue(), 1},
        {"own net", "GND", "GND", TopLayerValue(), 0},
        {"other layer", "GND", "SIG", BottomLayerValue(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PourFixture p;
        const auto track = p.f.AddTrack(0, 0, 200000, 0, kTrackWidth, c.layer);
        if (!c.objectNet.empty())
            track->SetState_Net(p.f.board->AddNet(c.objectNet));
        p.AddPolygon(ePolySolid, c.polygonNet);
        p.Pour();
        const auto regions = p.Pieces<sim::SimRegion>();
        ASSERT_EQ(regions.size(), 1u);
        EXPECT_EQ(regions[0]->GetHoleCount(), c.holes);
        // The region takes over the polygon's net; where the polygon has none, the region must
        // have none either.
        EXPECT_EQ(regions[0]->GetState_Net(), p.polygon->GetState_Net());
    }
}

TEST(PolygonPour, UnhatchedPourGivesTheBorderAsTracksAndArcs)
{
    PourFixture p;
    p.AddCrossAndPad();
    // Placed well away from the cross, so its void is a separate full circle of radius 15000 +
    // 100.
    p.f.AddVia(500000, 500000, 30000, 15000);
    p.AddPolygon(ePolyNoHatch);
    p.Pour();

    const auto tracks = p.Pieces<sim::SimTrack>();
    const auto arcs = p.Pieces<sim::SimArc>();
    ASSERT_EQ(tracks.size() + arcs.size(), p.polygon->Members().size());
    const TPolygon hole = crossAndPadUnion()[0];
    // The polygon's own corners, against which the four outer border tracks are told apart from
    // those along the void.
    const TPolygon outline{{-1000000, -1000000}, {-1000000, 1000000}, {1000000, 1000000}, {1000000, -1000000}};
    int outlineSides = 0;
    for (const auto& track : tracks) {
        const sim::SimTrackData& d = track->Data();
        EXPECT_EQ(d.Width, kTrackSize);
        EXPECT_EQ(track->GetState_V7Layer(), TopLayerValue());
        // Every side lies on the outline or on the void's edge.
        if (onPolygon(outline, d.X1, d.Y1) && onPolygon(outline, d.X2, d.Y2)) {
            ++outlineSides;
        } else {
            EXPECT_TRUE(onPolygon(hole, d.X1, d.Y1) && onPolygon(hole, d.X2, d.Y2))
                << d.X1 << " " << d.Y1 << " " << d.X2 << " " << d.Y2;
        }
    }
    EXPECT_EQ(outlineSides, 4);

    // The free ends of the tracks are half circles of the grown half width, facing away from the
    // track; the via is a full circle.
    struct ExpectedArc {
        TCoord x, y, radius;
        double sweep, middle;
    };
    // The middle is the angle half way along the arc and shows which way it bulges: the track that
    // starts at (0, 0) runs to the right, so its end bulges to the left, at 180. A middle of -1
    // means that direction is not checked, as a full circle has none.
    const ExpectedArc expected[] = {{0, 0, 10100, 180, 180},
                                    {100000, -50000, 10100, 180, 270},
                                    {100000, 150000, 10100, 180, 90},
                                    {500000, 500000, 15100, 360, -1}};
    ASSERT_EQ(arcs.size(), std::size(expected));
    for (const ExpectedArc& e : expected) {
        // Arcs come in no assumed order, so each is found by its centre. The tolerance of 1000
        // allows for centres recovered from rounded points and is far below the distance between
        // the expected ones.
        const auto match = std::find_if(arcs.begin(), arcs.end(), [&](const auto& arc) {
            const sim::SimArcData& d = arc->Data();
            return std::abs(d.CenterX - e.x) <= 1000 && std::abs(d.CenterY - e.y) <= 1000;
        });
        ASSERT_NE(match, arcs.end()) << e.x << " " << e.y;
        const sim::SimArcData& d = (*match)->Data();
        EXPECT_NEAR(static_cast<double>(d.Radius), static_cast<double>(e.radius), 10);
        // Adding 360 before the remainder handles arcs that pass 0 degrees: from 180 to 0 gives
        // 180, with its middle at 270. A full circle from 0 to 360 gives 0, which is read as 360
        // below.
        const double sweep = std::fmod(d.EndAngle - d.StartAngle + 360.0, 360.0);
        EXPECT_NEAR(sweep == 0 ? 360.0 : sweep, e.sweep, 0.5);
        if (e.middle >= 0) {
            EXPECT_NEAR(std::fmod(d.StartAngle + sweep / 2, 360.0), e.middle, 0.5) << e.x << " " << e.y;
        }
        EXPECT_EQ(d.LineWidth, kTrackSize);
    }
}

TEST(PolygonPour, IslandsBelowTheAreaThresholdAreDropped)
{
    // Four fills frame a square opening; grown by the gap it leaves an island (side - 200) square.
    struct Case {
        TCoord opening;
        std::size_t regions;
    };
    // An opening of 230 leaves 230 - 200 = 30 a side, an area of 900 and below the threshold of
    // 1000, so only the copper around the frame stays. One of 240 leaves 40 a side, an area of
    // 1600, and the island is a second region.
    for (const Case c : {Case{230, 1}, Case{240, 2}}) {
        SCOPED_TRACE(c.opening);
        PourFixture p;
        const TCoord h = c.opening / 2;
        // The lower and upper fills run the full width, and the other two close the sides between
        // them, so the frame has no slit through which the island could join the outer copper.
        p.f.AddFill(-100000, -100000, 100000, -h);
        p.f.AddFill(-100000, h, 100000, 100000);
        p.f.AddFill(-100000, -h, -h, h);
        p.f.AddFill(h, -h, 100000, h);
        p.AddPolygon(ePolySolid);
        p.Pour();
        EXPECT_EQ(p.Pieces<sim::SimRegion>().size(), c.regions);
    }
}

TEST(PolygonPour, TheRepourModeIsRecorded)
{
    sim::SimPcbServer server;
    const auto options = std::static_pointer_cast<sim::SimSystemOptions>(server.SystemOptions());
    options->SetState_PolygonRepour(eAlwaysRepour);
    EXPECT_EQ(options->GetState_PolygonRepour(), eAlwaysRepour);
    // The switches are kept as a list in addition to the current mode. One call gives one entry,
    // so the mode in force at the start is not among them.
    EXPECT_EQ(options->PolygonRepourSwitches(), (std::vector<TPolygonRepourMode>{eAlwaysRepour}));
}

}  // namespace
