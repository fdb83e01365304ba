/*
 * Exercises the simulated PCB objects in memory: their extents, the layers their copper is on,
 * what the factories hand out, and how outlines and contours are indexed. Most tests add objects
 * to a board fixture and compare what they report with figures worked out by hand; the factory
 * test uses a bare server, and the thread test makes tracks and arcs with no board. The tests
 * share no state, but order matters within them: vias are asked about their span on the board and
 * again after removal, and the factory is tried before it is told to refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/sim/SimPcbServer.h"
#include "platform/host/sim/SimPrimitives.h"
#include "rtl/Exception.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

// Gives the sides in the order left, bottom, right, top, so that one comparison covers the whole
// rectangle and a failure prints both of them in full.
std::string text(const TCoordRect& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.bottom) + " " + std::to_string(r.right) + " " +
           std::to_string(r.top);
}

TEST(PcbObjects, BoundingRectanglesPerKind)
{
    PcbBoardFixture f;
    struct Case {
        const char* what;
        std::function<std::shared_ptr<IPCB_Primitive>()> make;
        TCoordRect expected;
    };
    // Extents round outward to whole units, so that the rectangle still covers the shape. The arc
    // from 45 to 135 reaches 1000000 * cos 45 = 707106.78 to either side, which gives -707107 and
    // 707107, while its lowest points, at the same height, give a bottom of 707106. For the arc
    // across 0, 1000000 * cos 10 = 984807.75 less half the width of 10000 is 974807.75, hence a
    // left side of 974807.
    const Case cases[] = {
        // Round ends stand out by half the width at both ends, whichever way the track runs.
        {"track", [&] { return f.AddTrack(1000000, 0, 0, 0, 100000)->Handle(); }, {-50000, -50000, 1050000, 50000}},
        {"diagonal track", [&] { return f.AddTrack(0, 0, 300000, 400000, 20000)->Handle(); }, {-10000, -10000, 310000, 410000}},
        // An arc's true extent: the quadrant points it passes, not its ends alone.
        {"arc 45 to 135", [&] { return f.AddArc(0, 0, 1000000, 45, 135, 0)->Handle(); }, {-707107, 707106, 707107, 1000000}},
        {"arc across 0", [&] { return f.AddArc(0, 0, 1000000, 350, 10, 20000)->Handle(); }, {974807, -183649, 1010000, 183649}},
        {"full circle", [&] { return f.AddArc(500, 500, 1000, 0, 360, 0)->Handle(); }, {-500, -500, 1500, 1500}},
        {"via", [&] { return f.AddVia(100000, 0, 500000, 300000)->Handle(); }, {-150000, -250000, 350000, 250000}},
        // A 60 by 40 mil rectangle turned by 30 degrees: half extents 35.98 and 32.32 mil.
        {"rectangular pad at 30", [&] { return f.AddPad(0, 0, 600000, 400000, eRectangular, 0, 30)->Handle(); },
         {-359808, -323206, 359808, 323206}},
        {"oval pad at 90", [&] { return f.AddPad(0, 0, 800000, 400000, eRounded, 0, 90)->Handle(); },
         {-200000, -400000, 200000, 400000}},
        {"octagonal pad", [&] { return f.AddPad(0, 0, 1000000, 600000, eOctagonal)->Handle(); },
         {-500000, -300000, 500000, 300000}},
        // A hole larger than the copper counts.
        {"pad with a larger hole", [&] { return f.AddPad(0, 0, 200000, 200000, eRounded, 500000)->Handle(); },
         {-250000, -250000, 250000, 250000}},
        // Turned about its centre (1000000, 500000).
        {"fill at 90", [&] { return f.AddFill(0, 0, 2000000, 1000000, 90)->Handle(); }, {500000, -500000, 1500000, 1500000}},
        // Drawn in the stroke font, capitals 21 font units high: "A" from x = 1 to "B" ending at 36, the
        // strokes standing out by half their width.
        {"text", [&] { return f.AddText(0, 0, "AB", 600000)->Handle(); }, {-21429, -50000, 1078572, 650000}},
        {"region", [&] { return f.AddRegion({{0, 0}, {300, -200}, {100, 400}})->Handle(); }, {0, -200, 300, 400}},
        {"body", [&] { return f.AddBody(PcbBoardFixture::rectangle(-10, -20, 30, 40), 1000)->Handle(); }, {-10, -20, 30, 40}},
        {"room", [&] { return f.AddRoom("R1", 100, 200, 300, 400)->Handle(); }, {100, 200, 300, 400}},
        {"height rule", [&] { return f.AddHeightRule("H", "All", 100)->Handle(); }, {0, 0, 0, 0}},
    };
    // The makers run here, one after the other, and add to the same board. A rectangle must
    // therefore depend on its own object alone, not on what was added before it.
    for (const Case& c : cases) {
        const auto object = c.make();
        EXPECT_EQ(text(object->BoundingRectangle()), text(c.expected)) << c.what;
    }

    // A polygon outline with an arc side: the arc's bulge counts.
    auto polygon = sim::SimPolygon::Create();
    // The half circle runs from (1000, 0) through (0, 1000) to (-1000, 0), where the next
    // segment's vertex takes over and leads straight back. The two vertices alone would give a
    // rectangle without height; the top of 1000 comes from the point at 90 degrees.
    TPolySegment arc;
    arc.Kind = ePolySegmentArc;
    arc.vx = 1000;
    arc.vy = 0;
    arc.cx = 0;
    arc.cy = 0;
    arc.Radius = 1000;
    arc.Angle1 = 0;
    arc.Angle2 = 180;
    polygon->SetOutline({arc, PcbBoardFixture::line(-1000, 0)});
    EXPECT_EQ(text(polygon->BoundingRectangle()), text({-1000, 0, 1000, 1000}));
}

TEST(PcbObjects, TextsAndGroupsHoldWhatTheyShow)
{
    PcbBoardFixture f;
    const auto mirrored = f.AddText(0, 0, "AB", 600000);
    mirrored->SetState_Mirror(true);
    // Mirroring turns the text about its location, here x = 0, so the sides swap and change sign:
    // -21429 to 1078572 becomes -1078572 to 21429. The height is untouched.
    EXPECT_EQ(text(mirrored->BoundingRectangle()), text({-1078572, -50000, 21429, 650000}));

    // Without members to show a component is its location; hidden texts are left out.
    const auto component = f.AddComponent("", "SOIC8", 0, 0);
    component->SetState_NameOn(false);
    EXPECT_EQ(text(component->BoundingRectangle()), text({0, 0, 0, 0}));
    // Each pad reaches 100000 from its centre. Together they span -1000000 - 100000 to 1000000 +
    // 100000 across and 0 - 100000 to 500000 + 100000 upward.
    f.AddTo(component, f.AddPad(-1000000, 0, 200000, 200000, eRectangular, 0, 0, TopLayerValue()));
    f.AddTo(component, f.AddPad(1000000, 500000, 200000, 200000, eRectangular, 0, 0, TopLayerValue()));
    EXPECT_EQ(text(component->BoundingRectangle()), text({-1100000, -100000, 1100000, 600000}));
    // The shown designator (a stroke text at the location) stands out by its stroke and height.
    component->Name()->SetState_Text("L");
    component->SetState_NameOn(true);
    // Of the four sides just the top moves, from 600000 to 650000; the text's other edges lie
    // within what the pads cover already.
    EXPECT_EQ(text(component->BoundingRectangle()), text({-1100000, -100000, 1100000, 650000}));
}

TEST(PcbObjects, MultiLayerPadsAreOnEveryCopperLayerOthersOnTheirOwn)
{
    PcbBoardFixture f;
    // No layer is given, so the pad takes the fixture's default, which the table below expects to
    // act as multi-layer. The second pad names the bottom layer and has copper there alone.
    const auto through = f.AddPad(0, 0, 600000, 400000, eRectangular, 300000);
    const auto surface = f.AddPad(0, 0, 600000, 400000, eRectangular, 0, 0, BottomLayerValue());
    struct Case {
        TV7_Layer layer;
        bool throughOn;
        bool surfaceOn;
    };
    // Mid-Layer 7 is not in the fixture's stack, yet the multi-layer pad has its size there: the
    // answer does not depend on which layers the board uses. The top solder layer counts as well,
    // the overlay and mechanical layers do not.
    const Case cases[] = {
        {TopLayerValue(), true, false},      {MidLayerValue(7), true, false},  {PlaneLayerValue(1), true, false},
        {BottomLayerValue(), true, true},    {eV6_TopSolder, true, false},     {eV6_TopOverlay, false, false},
        {MechanicalLayerValue(1), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(through->GetState_XSizeOnLayer(c.layer), c.throughOn ? 600000 : 0) << c.layer;
        EXPECT_EQ(through->GetState_ShapeOnLayer(c.layer), c.throughOn ? eRectangular : eNoShape) << c.layer;
        EXPECT_EQ(surface->GetState_YSizeOnLayer(c.layer), c.surfaceOn ? 400000 : 0) << c.layer;
        // The stack's size does not depend on where the pad is.
        EXPECT_EQ(surface->GetState_XStackSizeOnLayer(c.layer), 600000) << c.layer;
        // IsOnLayer takes a V6 layer. One without a V6 counterpart comes back as eV6_NoLayer and
        // is left out of this check, though the size checks above still cover it.
        const TV6_Layer v6 = LayerToV6(c.layer);
        if (v6 != eV6_NoLayer) {
            EXPECT_EQ(surface->IsOnLayer(v6), c.surfaceOn) << c.layer;
        }
    }

    // With a stack of its own, a pad's copper on the bottom and inner layers differs from the top.
    sim::SimPadData data = through->Data();
    // The data is a copy, changed and then put back whole with SetData. The flag goes with the Mid
    // and Bottom shapes: up to here the pad showed one shape on its copper layers.
    data.LocalStack = true;
    data.Mid = sim::SimPadShape{500000, 500000, eRounded, 0, 0, 0};
    data.Bottom = sim::SimPadShape{700000, 700000, eOctagonal, 0, 0, 0};
    through->SetData(data);
    EXPECT_EQ(through->GetState_ShapeOnLayer(TopLayerValue()), eRectangular);
    // The Mid shape serves planes as well as mid layers, and the bottom solder layer follows the
    // shape of the bottom copper.
    EXPECT_EQ(through->GetState_ShapeOnLayer(PlaneLayerValue(1)), eRounded);
    EXPECT_EQ(through->GetState_XSizeOnLayer(BottomLayerValue()), 700000);
    EXPECT_EQ(through->GetState_ShapeOnLayer(eV6_BottomSolder), eOctagonal);
}

TEST(PcbObjects, AViaHasNoSizeOutsideItsSpan)
{
    PcbBoardFixture f;
    // The fixture's stack from the top: Top, Mid-Layer 1, the plane, Bottom.
    const auto through = f.AddVia(0, 0, 500000, 300000);
    const auto blind = f.AddVia(0, 0, 500000, 300000, TopLayerValue(), MidLayerValue(1));
    // The ends are given from the lower layer to the upper, as the plane lies below Mid-Layer 1.
    // The via must cover both all the same, so the order of the ends may not matter.
    const auto buried = f.AddVia(0, 0, 500000, 300000, PlaneLayerValue(1), MidLayerValue(1));
    struct Case {
        TV7_Layer layer;
        bool inThrough, inBlind, inBuried;
    };
    const Case cases[] = {
        {TopLayerValue(), true, true, false},
        {MidLayerValue(1), true, true, true},
        {PlaneLayerValue(1), true, false, true},
        {BottomLayerValue(), true, false, false},
        {eV6_TopOverlay, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(through->GetState_SizeOnLayer(c.layer), c.inThrough ? 500000 : 0) << c.layer;
        EXPECT_EQ(blind->GetState_SizeOnLayer(c.layer), c.inBlind ? 500000 : 0) << c.layer;
        EXPECT_EQ(buried->GetState_SizeOnLayer(c.layer), c.inBuried ? 500000 : 0) << c.layer;
    }
    // A via counts as being on the multi-layer even when its span stops short of the bottom.
    EXPECT_TRUE(blind->IsOnLayer(eV6_MultiLayer));
    EXPECT_FALSE(blind->IsOnLayer(eV6_BottomLayer));
    EXPECT_EQ(blind->StartLayer()->V6_LayerID(), eV6_TopLayer);
    EXPECT_EQ(blind->GetState_StopLayer()->V6_LayerID(), eV6_MidLayer1);

    // Off a board signal layers are ordered from the top down, and only a span from top to bottom
    // holds a plane; the span's ends are no layer objects then.
    f.board->RemovePCBObject(through->Handle());
    f.board->RemovePCBObject(blind->Handle());
    // The local pointers keep the vias alive after their removal, so the same objects can be asked
    // again, now without a stack to order their layers by.
    EXPECT_EQ(through->GetState_SizeOnLayer(PlaneLayerValue(3)), 500000);
    EXPECT_EQ(blind->GetState_SizeOnLayer(MidLayerValue(1)), 500000);
    EXPECT_EQ(blind->GetState_SizeOnLayer(MidLayerValue(2)), 0);
    EXPECT_EQ(blind->GetState_SizeOnLayer(PlaneLayerValue(1)), 0);
    EXPECT_EQ(blind->StartLayer(), nullptr);
}

TEST(PcbObjects, FactoryGivesFreshObjectsOrNoneForARefusedKind)
{
    sim::SimPcbServer server;
    const TObjectId kinds[] = {eArcObject,    ePadObject,     eViaObject,          eTrackObject,
                               eTextObject,   eFillObject,    eComponentObject,    ePolyObject,
                               eRegionObject, eComponentBodyObject, eDimensionObject, eSplitPlaneObject};
    // Holds the unique ids handed out so far; each new object is looked up here before its own id
    // is added, so a repeat fails at the kind that caused it.
    std::vector<std::string> ids;
    for (const TObjectId kind : kinds) {
        const auto object = server.PCBObjectFactory(kind, eNoDimension, eCreate_Default);
        ASSERT_NE(object, nullptr) << kind;
        EXPECT_EQ(object->GetState_ObjectID(), kind);
        EXPECT_EQ(object->Board(), nullptr);
        EXPECT_EQ(std::find(ids.begin(), ids.end(), object->GetState_UniqueId()), ids.end());
        ids.push_back(object->GetState_UniqueId());
    }
    EXPECT_EQ(server.PCBObjectFactory(eViolationObject, eNoDimension, eCreate_Default), nullptr);

    // Taking an object as a kind is a checked cast.
    const auto track = server.PCBObjectFactory(eTrackObject, eNoDimension, eCreate_Default);
    EXPECT_NE(std::dynamic_pointer_cast<IPCB_Track>(track), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<IPCB_Arc>(track), nullptr);

    // Refusals are set per object kind, per rule kind and for contours. Refusing eComponentObject
    // also stops CreatePCBLibComp, while the arc made further down shows that refusing tracks
    // leaves other kinds alone.
    server.RefuseKind(eTrackObject);
    server.RefuseKind(eComponentObject);
    server.RefuseRuleKind(eRule_MaxMinHeight);
    server.RefuseContours();
    EXPECT_EQ(server.PCBObjectFactory(eTrackObject, eNoDimension, eCreate_Default), nullptr);
    EXPECT_EQ(server.CreatePCBLibComp(), nullptr);
    EXPECT_EQ(server.PCBRuleFactory(eRule_MaxMinHeight), nullptr);
    EXPECT_EQ(server.PCBContourFactory(), nullptr);
    EXPECT_NE(server.PCBObjectFactory(eArcObject, eNoDimension, eCreate_Default), nullptr);

    // Rules come as the interface of their kind.
    const auto room = std::dynamic_pointer_cast<IPCB_ConfinementConstraint>(server.PCBRuleFactory(eRule_ConfinementConstraint));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetState_RuleKind(), eRule_ConfinementConstraint);
    EXPECT_NE(std::dynamic_pointer_cast<IPCB_ClearanceConstraint>(server.PCBRuleFactory(eRule_Clearance)), nullptr);
    EXPECT_EQ(server.PCBRuleFactory(eRule_DifferentialPairsRouting)->GetState_RuleKind(), eRule_DifferentialPairsRouting);
    EXPECT_TRUE(server.SystemOptions()->GetState_DoOnlineDRC());
}

TEST(PcbObjects, OutlinesContoursAndArcEnds)
{
    PcbBoardFixture f;
    const auto outline = f.board->BoardOutline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->Board(), f.board);
    ASSERT_EQ(outline->GetState_PointCount(), 4);
    // The closing entry repeats the first vertex; beyond it there is nothing.
    EXPECT_EQ(outline->GetState_Segments(4).vx, PcbBoardFixture::kOriginX);
    // With four vertices, indices 0 to 3 are the vertices and 4 is the closing entry, so 5 is the
    // first to throw. A negative index is refused on writing too.
    EXPECT_THROW(outline->GetState_Segments(5), rtl::EListError);
    EXPECT_THROW(outline->SetState_Segments(-1, TPolySegment{}), rtl::EListError);
    EXPECT_EQ(text(outline->BoundingRectangle()), text({1000000, 1000000, 41000000, 31000000}));
    f.board->RemoveOutline();
    EXPECT_EQ(f.board->BoardOutline(), nullptr);

    sim::SimContour contour;
    // Setting the count makes points that start at zero. Unlike the outline, a contour has no
    // closing entry, so with two points index 2 throws already.
    contour.SetState_Count(2);
    contour.SetState_PointX(1, 7);
    EXPECT_EQ(contour.GetState_PointX(1), 7);
    EXPECT_EQ(contour.GetState_PointY(0), 0);
    EXPECT_THROW(contour.GetState_PointX(2), rtl::EListError);
    EXPECT_THROW(contour.SetState_PointY(-1, 0), rtl::EListError);

    // The arc runs counter-clockwise from 0 degrees, at (10000, 0), to 90 degrees, at (0, 10000).
    const auto arc = f.AddArc(0, 0, 10000, 0, 90);
    EXPECT_EQ(arc->GetState_StartX(), 10000);
    EXPECT_EQ(arc->GetState_StartY(), 0);
    EXPECT_EQ(arc->GetState_EndX(), 0);
    EXPECT_EQ(arc->GetState_EndY(), 10000);
}

TEST(PcbObjects, TracksAndArcsMadeByTheThousandKeepTheirStateHoweverAndWhereverTheyGo)
{
    // Enough to fill several of the chunks they are cut from; half go in a random order, the rest on
    // another thread, while more are made on both.
    constexpr int kCount = 30000;
    // The number goes into one field and its negative into another, so that memory shared by two
    // objects, or overwritten, shows up later. Multiples of 3 become arcs, which mixes 10000 arcs
    // among 20000 tracks.
    const auto make = [](int i) -> std::shared_ptr<sim::SimObject> {
        if (i % 3 == 0) {
            auto arc = sim::SimArc::Create();
            arc->SetState_Radius(i);
            arc->SetState_CenterX(-i);
            return arc;
        }
        auto track = sim::SimTrack::Create();
        track->SetState_X1(i);
        track->SetState_Y2(-i);
        return track;
    };
    // The kind is checked as well as the values: number 4 must be a track with X1 = 4 and Y2 = -4,
    // and an arc in its place fails.
    const auto holds = [](const std::shared_ptr<sim::SimObject>& object, int i) {
        if (const auto arc = std::dynamic_pointer_cast<sim::SimArc>(object))
            return i % 3 == 0 && arc->GetState_Radius() == i && arc->GetState_CenterX() == -i;
        const auto track = std::dynamic_pointer_cast<sim::SimTrack>(object);
        return i % 3 != 0 && track && track->GetState_X1() == i && track->GetState_Y2() == -i;
    };
    std::vector<std::shared_ptr<sim::SimObject>> objects;
    for (int i = 0; i < kCount; ++i)
        objects.push_back(make(i));
    std::vector<int> order(kCount);
    for (int i = 0; i < kCount; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // The fixed seed gives the same order from run to run, so a failure can be repeated.
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    for (int k = 0; k < kCount / 2; ++k)
        objects[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])].reset();
    std::vector<std::shared_ptr<sim::SimObject>> more;
    // No lock is needed. The thread writes to "more" and to the elements of "objects" named by the
    // second half of the order; the first half was released before it started, and the main thread
    // leaves both vectors alone until the join. What it releases here was made on the main thread.
    std::thread other([&] {
        for (int k = kCount / 2; k < kCount; ++k)
            objects[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])].reset();
        for (int i = 0; i < kCount; ++i)
            more.push_back(make(i));
    });
    std::vector<std::shared_ptr<sim::SimObject>> here;
    for (int i = 0; i < kCount; ++i)
        here.push_back(make(i));
    // The join must come before "more" is read, or the read would race with the thread. Destroying
    // a thread that is still joinable would also end the program.
    other.join();
    int wrong = 0;
    // Adds up to 2 for each number and reports the sum once, instead of as many as 60000 separate
    // failures.
    for (int i = 0; i < kCount; ++i)
        wrong += !holds(more[static_cast<std::size_t>(i)], i) + !holds(here[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
