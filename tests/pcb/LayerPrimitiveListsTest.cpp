/*
 * Exercises the conversion of a layer's primitives to outline lists, the tests for tear drops and
 * polygon regions, and the reshaping of rigid-flex board regions. The conversion tests draw on a
 * fixture board and read back the element kinds, comments and coordinates. The rigid-flex tests
 * share RigidFlexBoard, whose three similar regions show which one a name picks. They pass an
 * outline as loose lines and arcs, then measure the resulting contour by its area, its holes and
 * the messages sent to the board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "pcb/BoardRegions.h"
#include "pcb/LayerPrimitives.h"
#include "platform/host/sim/SimClient.h"
#include "rtl/Exception.h"
#include "support/BoardUnits.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;
using testsupport::kMil;

TEST(LayerPrimitiveLists, EachPrimitiveOnTheLayerBecomesOneCommentedList)
{
    PcbBoardFixture f;
    f.AddArc(100 * kMil, 100 * kMil, 50 * kMil, 0, 360);
    // The keepout flag is set on some primitives and not on others, so the table below can show
    // that it is carried over for each one.
    f.AddArc(300 * kMil, 100 * kMil, 50 * kMil, 0, 90)->SetState_IsKeepout(true);
    f.AddArc(500 * kMil, 100 * kMil, 0, 0, 90);  // radius 0: nothing
    f.AddTrack(0, 0, 100 * kMil, 0)->SetState_IsKeepout(true);
    const auto dimension = sim::SimDimension::Create();
    f.board->AddPCBObject(dimension->Handle());
    dimension->AddMember(f.AddTrack(0, 50 * kMil, 100 * kMil, 50 * kMil));  // part of a dimension: nothing
    f.AddFill(0, 200 * kMil, 40 * kMil, 260 * kMil);
    f.AddRegion(PcbBoardFixture::rectangle(600 * kMil, 0, 700 * kMil, 100 * kMil))->SetState_IsKeepout(true);
    f.AddPad(800 * kMil, 100 * kMil, 60 * kMil, 40 * kMil, eRectangular, 0, 0, TopLayerValue(), "P7");
    f.AddTrack(0, 0, 100 * kMil, 100 * kMil, 100000, BottomLayerValue());  // another layer
    f.AddText(0, 0, "T", 600000, 0, TopLayerValue());                     // another kind

    TOutlineLists lists;
    ASSERT_TRUE(PrimitivesOnLayerToOutlineLists(f.board, TopLayerValue(), lists));
    struct Expected {
        TElementType kind;
        int count;
        const char* comment;
        bool keepout;
    };
    // The arc of 360 degrees becomes a circle and the one of 90 degrees stays an arc. A fill stays
    // a single rectangle, but the rectangular region and pad are each drawn as four lines. The
    // order matters: index 1 is the arc and index 5 the pad in the checks after the loop.
    const Expected expected[] = {
        {etCircle, 1, "Circles", false}, {etArc, 1, "Arcs", true},     {etLine, 1, "Tracks", true},
        {etRectangle, 1, "Fills", false}, {etLine, 4, "Regions", true}, {etLine, 4, "Pads", false},
    };
    ASSERT_EQ(lists.Count(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < lists.Count(); ++i) {
        SCOPED_TRACE(i);
        const auto& list = *lists.GetRecord(i);
        // Each list owns its outline objects.
        EXPECT_TRUE(list.OwnsObjects());
        ASSERT_EQ(list.Count(), expected[i].count);
        const TOutlineObject& first = *list.GetRecord(0);
        EXPECT_EQ(first.FElement, expected[i].kind);
        EXPECT_EQ(first.FComment, expected[i].comment);
        EXPECT_EQ(first.FIsKeepout, expected[i].keepout);
    }
    // The arc's centre is (300, 100) mil and its radius 50 mil. At 0 degrees it starts at x = 300
    // + 50 = 350, and at 90 degrees it ends at y = 100 + 50 = 150.
    const TOutlineObject& arc = *lists.GetRecord(1)->GetRecord(0);
    EXPECT_FALSE(arc.FIsCw);
    EXPECT_DOUBLE_EQ(arc.FX1, 350 * kMil);  // start point at 0 degrees
    EXPECT_DOUBLE_EQ(arc.FY2, 150 * kMil);  // end point at 90 degrees
    EXPECT_DOUBLE_EQ(arc.FEndAngle, 90);
    EXPECT_EQ(lists.GetRecord(5)->GetRecord(0)->fPadDes, "P7");
}

TEST(LayerPrimitiveLists, AnEmptyLayerAddsNothingAndEarlierListsStillCount)
{
    PcbBoardFixture f;
    f.AddTrack(0, 0, 100 * kMil, 0);
    TOutlineLists lists;
    EXPECT_FALSE(PrimitivesOnLayerToOutlineLists(f.board, MidLayerValue(1), lists));
    EXPECT_EQ(lists.Count(), 0);
    // The result tells whether the lists hold anything at all, not whether this call added
    // something. One list put in by hand, itself empty, turns the answer to true although the
    // layer has nothing on it.
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    EXPECT_TRUE(PrimitivesOnLayerToOutlineLists(f.board, MidLayerValue(1), lists));
    EXPECT_EQ(lists.Count(), 1);
}

TEST(LayerPrimitiveLists, TearDropsAndPolygonRegions)
{
    PcbBoardFixture f;
    auto arc = f.AddArc(0, 0, 10 * kMil, 0, 90);
    // This is a copy, so the changed flag reaches the arc only through SetData.
    auto data = arc->Data();
    data.TearDrop = true;
    arc->SetData(data);
    EXPECT_TRUE(LayerHasTearDrops(f.board, TopLayerValue()));
    EXPECT_FALSE(LayerHasTearDrops(f.board, BottomLayerValue()));

    const auto square = PcbBoardFixture::rectangle(0, 0, 10 * kMil, 10 * kMil);
    f.AddPolygon(0, 0, 10 * kMil, 10 * kMil);
    // A plain copper region is not a polygon region, even with a polygon over the same area. A
    // cutout region counts as one, and a board cutout does not.
    EXPECT_FALSE(IsPolygonRegion(f.AddRegion(square)));
    EXPECT_TRUE(IsPolygonRegion(f.AddRegion(square, {}, TopLayerValue(), eRegionKind_Cutout)));
    EXPECT_FALSE(IsPolygonRegion(f.AddRegion(square, {}, eV6_MultiLayer, eRegionKind_BoardCutout)));
    TInterfaceList copper;
    // The polygon was added before the plain region, so its poured piece is met first and lies at
    // index 0.
    CollectRegionsOfKind(f.board, eRegionKind_Copper, copper);
    ASSERT_EQ(copper.size(), 2u);  // the plain region and the polygon's poured piece
    EXPECT_TRUE(IsPolygonRegion(std::dynamic_pointer_cast<IPCB_Region>(copper[0])));
    EXPECT_FALSE(IsPolygonRegion(std::dynamic_pointer_cast<IPCB_Region>(copper[1])));
}

TEST(BoardRegions, RigidFlexNamesAreMarkedInAnyCase)
{
    // The marking words may stand anywhere in the name and in any case, as in "my stack" and
    // "xFlEx". The names in the second loop come close without holding a whole word, and the empty
    // name is not marked.
    for (const char* name : {"Default", "my stack", "RIGID 2", "xFlEx"})
        EXPECT_TRUE(IsRigidFlexRegionName(name)) << name;
    for (const char* name : {"", "CutOut_1", "Flx", "STAK"})
        EXPECT_FALSE(IsRigidFlexRegionName(name)) << name;
}

struct RigidFlexBoard {
    // The fixture must come first, because the initialisers below use its board. The regions are
    // added in the order of the members, which is the order in which they are collected and
    // searched.
    PcbBoardFixture f;
    std::shared_ptr<sim::SimLayerStack> substack =
        std::make_shared<sim::SimLayerStack>("Flex Stack", f.board->Stack()->Others());
    // An ordinary board cut-out whose name says flex, then two board regions.
    std::shared_ptr<sim::SimRegion> cutOut = f.AddRegion(PcbBoardFixture::rectangle(0, 0, kMil, kMil), {},
                                                         eV6_MultiLayer, eRegionKind_BoardCutout);
    std::shared_ptr<sim::SimBoardRegion> flex =
        f.AddBoardRegion(PcbBoardFixture::rectangle(0, 0, 100 * kMil, 100 * kMil), "Flex", substack);
    // Same shape and same name apart from case, but without a layer stack of its own. It shows
    // whether an update stops at the first match.
    std::shared_ptr<sim::SimBoardRegion> flexTwin =
        f.AddBoardRegion(PcbBoardFixture::rectangle(0, 0, 100 * kMil, 100 * kMil), "FLEX", nullptr);
    RigidFlexBoard() { cutOut->SetState_Name("Flex cut"); }
};

TEST(BoardRegions, RigidFlexRegionsAreTheBoardRegionsAmongTheCutOuts)
{
    RigidFlexBoard b;
    // The cast goes by the type of the region, not its name: an ordinary cut-out called "Flex cut"
    // throws instead of giving null.
    EXPECT_THROW(AsBoardRegion(b.cutOut), rtl::EIntfCastError);
    EXPECT_EQ(AsBoardRegion(b.flex)->LayerStack(), b.substack);

    TInterfaceList cutOuts;
    CollectRegionsOfKind(b.f.board, eRegionKind_BoardCutout, cutOuts);
    // All three regions have the board cut-out kind, so collecting by kind is not enough to find
    // the board regions. CollectRigidFlexBoardRegions drops the ordinary one and keeps the order
    // of the other two.
    EXPECT_EQ(cutOuts.size(), 3u);
    TInterfaceList regions;
    CollectRigidFlexBoardRegions(b.f.board, regions);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0], b.flex->Handle());
    EXPECT_EQ(regions[1], b.flexTwin->Handle());
}

// Shoelace formula: sums the cross products of neighbouring points and halves the absolute value,
// so the direction of the contour does not matter. A 10 by 10 square from the origin gives 0 + 100
// + 100 + 0 = 200, hence 100. An empty contour gives 0.
double area(const IPCB_Contour& contour)
{
    double sum = 0;
    const int n = contour.GetState_Count();
    for (int i = 0; i < n; ++i) {
        // Wraps round so that the last point is joined to the first; the contour does not repeat
        // its first point.
        const int j = (i + 1) % n;
        // Coordinates become double before they are multiplied, since products of two board
        // coordinates can be far larger than the coordinates themselves.
        sum += static_cast<double>(contour.GetState_PointX(i)) * static_cast<double>(contour.GetState_PointY(j)) -
               static_cast<double>(contour.GetState_PointX(j)) * static_cast<double>(contour.GetState_PointY(i));
    }
    return std::abs(sum) / 2;
}

// A 200 by 100 mil outline with its right end a half circle, given out of order with one line reversed.
TBoardOutlineObjectList roundEndedOutline(double gap = 0)
{
    const double r = 50 * kMil;
    TBoardOutlineObjectList list;
    list.AddLine(200 * kMil, 100 * kMil, 0, 100 * kMil);
    // The arc runs from 270 to 90 degrees through 0 about (200, 50) mil, so the outline bulges out
    // to x = 250 mil. Its ends meet the bottom and top lines at x = 200 mil.
    list.AddArcExt(200 * kMil, 0, 200 * kMil, 100 * kMil, 200 * kMil, 50 * kMil, r, 270, 90, false);
    list.AddLine(0, 0, 0, 100 * kMil);  // reversed
    // Only the start of the bottom line moves with the gap. With 0 it meets the left line at the
    // origin; with 5000 that one corner is open by 5000 units.
    list.AddLine(gap, 0, 200 * kMil, 0);
    return list;
}

TEST(RigidFlexRegionUpdate, ArcsAreStrokedAndPointsFollowTheOutline)
{
    RigidFlexBoard b;
    // The twin's point count is taken before the update, to show afterwards that the second region
    // of the name was not touched.
    const auto before = b.flexTwin->MainContour();
    const int twinPoints = before->GetState_Count();
    UpdateRigidFlexRegionShape(b.f.board, "flex", roundEndedOutline());

    const auto contour = b.flex->MainContour();
    ASSERT_GT(contour->GetState_Count(), 20);  // the half circle as 36 chords of 5 degrees
    const double r = 50 * kMil;
    // The rectangle has 20000 square mil and the half circle about 3927. With 36 chords of 5
    // degrees the half circle comes to about 3922, so about 5 square mil are lost, well inside the
    // 0.2 percent allowed, which is about 48.
    const double exact = 200.0 * kMil * 100.0 * kMil + std::numbers::pi * r * r / 2;
    EXPECT_NEAR(area(*contour), exact, exact * 0.002);  // chords lose a little of the half circle
    for (int i = 0; i < contour->GetState_Count(); ++i) {
        const double x = static_cast<double>(contour->GetState_PointX(i));
        const double y = static_cast<double>(contour->GetState_PointY(i));
        // Only points right of the straight part lie on the arc; the extra unit leaves out the
        // joints at x = 200 mil. Each such point must keep the radius to within one unit.
        if (x > 200 * kMil + 1) {
            EXPECT_NEAR(std::hypot(x - 200 * kMil, y - 50 * kMil), r, 1.0) << i;
        }
    }
    // The contour is rebuilt once, between one begin message and one end message.
    EXPECT_EQ(b.flex->ContourUpdates(), 1);
    ASSERT_EQ(b.f.board->Messages().size(), 2u);
    EXPECT_EQ(b.f.board->Messages()[0].Id, kBoardMessageBeginModify);
    EXPECT_EQ(b.f.board->Messages()[1].Id, kBoardMessageEndModify);
    // Only the first region of the name changes.
    EXPECT_EQ(b.flexTwin->MainContour()->GetState_Count(), twinPoints);
    EXPECT_EQ(b.flexTwin->ContourUpdates(), 0);
}

TEST(RigidFlexRegionUpdate, LoopsBecomeTheOutlineAndItsHoles)
{
    const auto client = std::make_shared<sim::SimClient>();  // its PCB server makes the hole contours
    const ScopedHostClient clientScope{client};
    RigidFlexBoard b;
    // The hole comes first and an open piece follows: the outline is the loop of largest extent.
    TBoardOutlineObjectList list;
    // The small loop is 30 by 20 mil and the second 300 by 100. The second must become the main
    // contour although it comes later, and the open line is dropped instead of making the update
    // fail.
    list.AddRectangleAsLines(50 * kMil, 20 * kMil, 80 * kMil, 40 * kMil, 0);
    list.AddRectangleAsLines(0, 0, 300 * kMil, 100 * kMil, 0);
    list.AddLine(400 * kMil, 0, 500 * kMil, 0);
    UpdateRigidFlexRegionShape(b.f.board, "flex", list);

    const auto contour = b.flex->MainContour();
    EXPECT_NEAR(area(*contour), 300.0 * kMil * 100.0 * kMil, 1);
    ASSERT_EQ(b.flex->GetHoleCount(), 1);
    EXPECT_NEAR(area(*b.flex->Holes(0)), 30.0 * kMil * 20.0 * kMil, 1);
    // The geometric polygon holds the outline and its one hole, so it has to follow the main
    // contour and the hole list.
    EXPECT_EQ(b.flex->GeometricPolygon()->GetState_Count(), 2);

    // Holes given replace the region's holes; an outline alone keeps them.
    list.Clear();
    list.AddRectangleAsLines(0, 0, 300 * kMil, 100 * kMil, 0);
    list.AddRectangleAsLines(10 * kMil, 10 * kMil, 20 * kMil, 20 * kMil, 0);
    UpdateRigidFlexRegionShape(b.f.board, "flex", list);
    // Still one hole, now of 10 by 10 mil: the earlier one was replaced and not added to.
    ASSERT_EQ(b.flex->GetHoleCount(), 1);
    EXPECT_NEAR(area(*b.flex->Holes(0)), 100.0 * kMil * kMil, 1);
    list.Clear();
    list.AddRectangleAsLines(0, 0, 200 * kMil, 100 * kMil, 0);
    UpdateRigidFlexRegionShape(b.f.board, "flex", list);
    // The main contour shrinks to 200 by 100 mil while the hole of the previous update stays,
    // because this list held no loop besides the outline.
    EXPECT_NEAR(area(*b.flex->MainContour()), 200.0 * kMil * 100.0 * kMil, 1);
    EXPECT_EQ(b.flex->GetHoleCount(), 1);
}

TEST(RigidFlexRegionUpdate, NoMatchingRegionOrAnOpenOutlineLeavesTheRegionAlone)
{
    RigidFlexBoard b;
    // Holds a copy of the points, so the comparison at the end is with the state before both
    // calls.
    const auto points = std::dynamic_pointer_cast<sim::SimContour>(b.flex->MainContour())->Points();
    UpdateRigidFlexRegionShape(b.f.board, "Flex cut", roundEndedOutline());  // an ordinary cut-out's name
    UpdateRigidFlexRegionShape(b.f.board, "Flex", roundEndedOutline(5000));  // a gap wider than 1000
    // Both calls give up before the begin message is sent, so the board sees no modification at
    // all, not even an empty one.
    EXPECT_TRUE(b.f.board->Messages().empty());
    EXPECT_EQ(b.flex->ContourUpdates(), 0);
    EXPECT_EQ(std::dynamic_pointer_cast<sim::SimContour>(b.flex->MainContour())->Points(), points);
}

}  // namespace
