// Keepouts read per side into closed shapes and written back as keepout regions or tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BoardDataTestSupport.h"
#include "SampleBoardTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "geometry/ClipperConnector.h"
#include "pcb/BoardIterators.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/PcbPrimitives.h"

#include "support/BoardUnits.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;
// Expected as the offset of bottom lists, both here and in the sample test.
constexpr double kThickness = 620000;
constexpr rtl::TColor kKeepoutColour = 0x123456;
constexpr double kPi = 3.14159265358979323846;

// One loop of a list, summarised so shapes can be compared whatever order they were read in.
struct LoopSummary {
    // The centre is that of the bounding rectangle, not the centre of gravity.
    double area, cx, cy;
};

// Joins the elements into closed loops and orders them by centre, so that expectSameLoops() can
// pair two lists by index.
std::vector<LoopSummary> loopsOf(const TBoardOutlineObjectList& list)
{
    TOutlineLists loops;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(list.CreateShapes(1000, 1000, loops));
    std::vector<LoopSummary> out;
    for (const auto& loop : loops) {
        LoopSummary s{OutlineListArea(*loop), 0, 0};
        double xl = 0, yl = 0, xh = 0, yh = 0;
        loop->GetBoundingRectangle(xl, yl, xh, yh);
        s.cx = (xl + xh) / 2;
        s.cy = (yl + yh) / 2;
        out.push_back(s);
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return std::tie(a.cx, a.cy) < std::tie(b.cx, b.cy); });
    return out;
}

// Compares number, area and centre of the loops, not their elements, so a fill matches the region
// it was written back as. A fatal failure leaves only this helper; the calling test goes on.
void expectSameLoops(const TBoardOutlineObjectList& actual, const TBoardOutlineObjectList& expected, double tol = 2)
{
    const auto a = loopsOf(actual);
    const auto e = loopsOf(expected);
    ASSERT_EQ(a.size(), e.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // The tolerance is a thousandth of the expected area: for a 50 mil square of 2.5e11 square
        // units that is 2.5e8.
        EXPECT_NEAR(a[i].area, e[i].area, e[i].area * 1e-3) << i;
        EXPECT_NEAR(a[i].cx, e[i].cx, tol) << i;
        EXPECT_NEAR(a[i].cy, e[i].cy, tol) << i;
    }
}

// Returns a list of its own, so a caller may remove primitives from the board while walking
// through it. The layer set uses the V6 numbering, hence the conversion.
TInterfaceList primitivesOn(const std::shared_ptr<IPCB_Board>& board, TObjectSet kinds, TV7_Layer layer)
{
    TInterfaceList list;
    CollectBoardPrimitives(board, list, kinds, TV6_LayerSet{LayerToV6(layer)});
    return list;
}

class Keepouts : public testsupport::BoardDataTest {
protected:
    // The base fixture is constructed before the engine member, so the board is set up by the time
    // these run values are assigned.
    Keepouts()
    {
        engine.fBoardThicknessInPcbUnits = kThickness;
        engine.fKeepoutColour = kKeepoutColour;
    }
    // A keepout-flagged square region, absolute.
    void addKeepoutSquare(TCoord x, TCoord y, TCoord side, TV7_Layer layer)
    {
        pcb.AddRegion(PcbBoardFixture::rectangle(x, y, x + side, y + side), {}, layer)->SetState_IsKeepout(true);
    }
    Engine engine;
};

// Also covers the side without keepouts: the call returns false and must leave the caller's list
// as it was, which the preset name makes visible.
TEST_F(Keepouts, BottomOnlyKeepoutsGiveTheBottomListWithItsProperties)
{
    addKeepoutSquare(kOx + 100 * kMil, kOy + 200 * kMil, 50 * kMil, BottomLayerValue());
    pcb.AddTrack(kOx, kOy, kOx + 300 * kMil, kOy, 100000, TopLayerValue());  // not a keepout

    TBoardOutlineObjectList top;
    top.fListName = "untouched";
    EXPECT_FALSE(engine.KeepoutsToList(true, top));
    EXPECT_EQ(top.fListName, "untouched");
    EXPECT_EQ(top.Count(), 0);

    TBoardOutlineObjectList bottom;
    ASSERT_TRUE(engine.KeepoutsToList(false, bottom));
    EXPECT_EQ(bottom.fListName, "BottomKeepouts");
    EXPECT_FALSE(bottom.fTop);
    // The bottom list is moved by the board thickness, as with the height rules.
    EXPECT_EQ(bottom.fOffSet, kThickness);
    EXPECT_EQ(bottom.fBodyHeight, 10000);
    EXPECT_EQ(bottom.fColour, kKeepoutColour);
    EXPECT_EQ(bottom.fAttributeName, "KeepOutAttribute");
    EXPECT_EQ(bottom.fParameterValue, "Keepout");
    // The region was placed at kOx and kOy plus these distances, so the expected loop shows that
    // the origin has been taken off.
    TBoardOutlineObjectList expected;
    expected.AddLine(100 * kMil, 200 * kMil, 150 * kMil, 200 * kMil);
    expected.AddLine(150 * kMil, 200 * kMil, 150 * kMil, 250 * kMil);
    expected.AddLine(150 * kMil, 250 * kMil, 100 * kMil, 250 * kMil);
    expected.AddLine(100 * kMil, 250 * kMil, 100 * kMil, 200 * kMil);
    expectSameLoops(bottom, expected);
}

// Turning does not change the area, so the 100 by 40 mil fill must still enclose 4e11 square
// units. Its four corners must come out as four lines that close into one loop.
TEST_F(Keepouts, TurnedKeepoutFillClosesAndOrdinaryTrackIsNotRead)
{
    pcb.AddFill(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 200 * kMil, kOy + 140 * kMil, 45, TopLayerValue())
        ->SetState_IsKeepout(true);
    pcb.AddTrack(kOx + 400 * kMil, kOy, kOx + 500 * kMil, kOy, 100000, TopLayerValue());

    TBoardOutlineObjectList top;
    ASSERT_TRUE(engine.KeepoutsToList(true, top));
    ASSERT_EQ(top.Count(), 4);
    EXPECT_EQ(top.fNumLoops, 1);
    for (const auto& e : top) {
        EXPECT_EQ(e->FElement, etLine);
        // The turned fill reaches to just under 200 mil and the track starts at 400, so a limit of
        // 300 separates them.
        EXPECT_LT(std::max(e->FX1, e->FX2), 300 * kMil);  // nothing of the track
    }
    EXPECT_NEAR(OutlineListArea(top), double(100 * kMil) * (40 * kMil), 1e6);
}

// An open keepout line beside a closed keepout must not cost the side its closed keepout.
TEST_F(Keepouts, OpenKeepoutLineLeavesTheClosedShapesOfItsSide)
{
    addKeepoutSquare(kOx + 100 * kMil, kOy + 100 * kMil, 60 * kMil, TopLayerValue());
    pcb.AddTrack(kOx + 300 * kMil, kOy + 300 * kMil, kOx + 400 * kMil, kOy + 300 * kMil, 100000, TopLayerValue())
        ->SetState_IsKeepout(true);

    TBoardOutlineObjectList top;
    ASSERT_TRUE(engine.KeepoutsToList(true, top));
    EXPECT_EQ(top.fListName, "TopKeepouts");
    // Just the four edges of the square; the open line is dropped instead of being kept as a fifth
    // element.
    EXPECT_EQ(top.Count(), 4);
    EXPECT_EQ(top.fNumLoops, 1);
    // The square ends at 160 mil and the open line lies at 300.
    for (const auto& e : top)
        EXPECT_LE(std::max(e->FY1, e->FY2), 160 * kMil);

    // A side whose only keepout is open has no shape.
    pcb.AddTrack(kOx, kOy, kOx + 10 * kMil, kOy, 100000, BottomLayerValue())->SetState_IsKeepout(true);
    TBoardOutlineObjectList bottom;
    EXPECT_FALSE(engine.KeepoutsToList(false, bottom));
    EXPECT_EQ(bottom.Count(), 0);
}

// The arc is the right half of a circle around (100, 50) mil and joins the two lines. The chain
// ends at (50, 100) and starts at (0, 0), so it never closes and has to be written element by
// element instead of as a region.
TEST_F(Keepouts, OpenChainFromTheModelBecomesKeepoutTracksAndArcs)
{
    TBoardOutlineObjectList chain;
    chain.AddLine(0, 0, 100 * kMil, 0);
    chain.AddArcExt(100 * kMil, 0, 100 * kMil, 100 * kMil, 100 * kMil, 50 * kMil, 50 * kMil, 270, 90, false);
    chain.AddLine(100 * kMil, 100 * kMil, 50 * kMil, 100 * kMil);
    engine.UpdateKeepouts(chain, BottomLayerValue());

    // The caller's list is moved to host coordinates.
    EXPECT_EQ(chain.GetRecord(0)->FX1, kOx);
    // Updating changes the list passed in, so a caller that still needs the values relative to the
    // origin has to pass a copy.
    EXPECT_EQ(chain.GetRecord(0)->FY1, kOy);
    // Regions are collected too, although none is expected, so that an unwanted one would raise
    // the count above three.
    const auto placed = primitivesOn(pcb.board, TObjectSet{eTrackObject, eArcObject, eRegionObject}, BottomLayerValue());
    ASSERT_EQ(placed.size(), 3u);
    int tracks = 0, arcs = 0;
    for (const auto& p : placed) {
        EXPECT_TRUE(p->GetState_IsKeepout());
        if (const auto t = std::dynamic_pointer_cast<IPCB_Track>(p)) {
            ++tracks;
            // The elements carry no width of their own here; each is drawn 5 mil wide.
            EXPECT_EQ(t->GetState_Width(), 50000);
        } else if (const auto a = std::dynamic_pointer_cast<IPCB_Arc>(p)) {
            ++arcs;
            EXPECT_EQ(a->GetState_LineWidth(), 50000);
            EXPECT_EQ(a->GetState_CenterX(), kOx + 100 * kMil);
        }
    }
    EXPECT_EQ(tracks, 2);
    EXPECT_EQ(arcs, 1);
}

// Closed and open elements in one list are split: the circle becomes a region, the line a keepout
// track. Reading the side again returns only the region, because the track alone encloses nothing.
TEST_F(Keepouts, ModelShapesBecomeKeepoutRegionsAndWhatStaysOpenKeepoutTracks)
{
    TBoardOutlineObjectList shapes;
    shapes.AddCircle(200 * kMil, 200 * kMil, 50 * kMil);
    shapes.AddLine(500 * kMil, 500 * kMil, 600 * kMil, 500 * kMil);  // open: kept as a track
    engine.UpdateKeepouts(shapes, TopLayerValue());

    const auto regions = primitivesOn(pcb.board, TObjectSet{eRegionObject}, TopLayerValue());
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_TRUE(regions[0]->GetState_IsKeepout());
    const auto tracks = primitivesOn(pcb.board, TObjectSet{eTrackObject, eArcObject}, TopLayerValue());
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_TRUE(tracks[0]->GetState_IsKeepout());

    // The circle arrives stroked: a region of many sides with the circle's area.
    TBoardOutlineObjectList back;
    ASSERT_TRUE(engine.KeepoutsToList(true, back));
    EXPECT_GT(back.Count(), 16);
    for (const auto& e : back)
        EXPECT_EQ(e->FElement, etLine);
    const double r = 50 * kMil;
    // A tolerance of one percent asks for more than the 16 sides above: a regular inscribed
    // polygon of 16 sides loses about 2.5 percent of the circle, and it takes about 26 to get
    // below one.
    EXPECT_NEAR(OutlineListArea(back), kPi * r * r, kPi * r * r * 0.01);
}

using KeepoutsSample = testsupport::SampleBoardTest;

// The sample's keepouts read per side, removed, written back and read again.
TEST_F(KeepoutsSample, ReadRemovedWrittenBackAndReadAgainGiveTheSameShapes)
{
    Engine engine;
    engine.fBoardThicknessInPcbUnits = kThickness;
    const double ox = board->GetState_XOrigin(), oy = board->GetState_YOrigin();

    TBoardOutlineObjectList top, bottom;
    ASSERT_TRUE(engine.KeepoutsToList(true, top));
    ASSERT_TRUE(engine.KeepoutsToList(false, bottom));
    // Top: the keepout region only (the keepout line is open); bottom: the fill and the region.
    TBoardOutlineObjectList topRegion;
    // The region is given in the absolute coordinates of the board file, 200 by 120 mil, with the
    // origin subtracted.
    topRegion.AddLine(16000000 - ox, 33000000 - oy, 18000000 - ox, 33000000 - oy);
    topRegion.AddLine(18000000 - ox, 33000000 - oy, 18000000 - ox, 34200000 - oy);
    topRegion.AddLine(18000000 - ox, 34200000 - oy, 16000000 - ox, 34200000 - oy);
    topRegion.AddLine(16000000 - ox, 34200000 - oy, 16000000 - ox, 33000000 - oy);
    expectSameLoops(top, topRegion);
    EXPECT_EQ(bottom.fNumLoops, 2);
    EXPECT_EQ(bottom.fOffSet, kThickness);

    // Removes the open keepout line as well as the closed shapes. Primitives without the keepout
    // flag stay on the board.
    for (TV7_Layer layer : {TopLayerValue(), BottomLayerValue()})
        for (const auto& p : primitivesOn(board, TObjectSet{eTrackObject, eArcObject, eFillObject, eRegionObject}, layer))
            if (p->GetState_IsKeepout())
                board->RemovePCBObject(p);
    TBoardOutlineObjectList none;
    // Proves that what is read further down comes from the write-back and not from the original
    // keepouts.
    ASSERT_FALSE(engine.KeepoutsToList(true, none));

    // Copies, because UpdateKeepouts() shifts its list to absolute coordinates while top and
    // bottom are still needed for the comparison.
    TBoardOutlineObjectList topCopy, bottomCopy;
    topCopy.AddFromList(top);
    bottomCopy.AddFromList(bottom);
    engine.UpdateKeepouts(topCopy, TopLayerValue());
    engine.UpdateKeepouts(bottomCopy, BottomLayerValue());
    TBoardOutlineObjectList topAgain, bottomAgain;
    ASSERT_TRUE(engine.KeepoutsToList(true, topAgain));
    ASSERT_TRUE(engine.KeepoutsToList(false, bottomAgain));
    expectSameLoops(topAgain, top);
    expectSameLoops(bottomAgain, bottom);
}

}  // namespace
