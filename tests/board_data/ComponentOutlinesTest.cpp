/*
 * Builds small components on a simulated board and compares the outlines the engine derives from
 * them with the drawn shapes. Each fixture test places a component through a builder callback that
 * receives the location, draws its primitives around that point, then asks the engine for the
 * outline and compares bounds, element counts or arc data. The fixture's constructor switches
 * component outlines on and names the outline layer before a test body runs, so a test that needs
 * another setting must change it before asking for the outline. The last test uses no board and
 * checks the static point helpers with plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "AutoPartTestSupport.h"
#include "support/GeometryAssertions.h"
#include "support/RunSettingsChange.h"

namespace {

using testsupport::BoundsOf;

// The four values run low x, low y, high x, high y, and each may differ by 1 unit. The expected
// vector must hold at least four entries, because the loop indexes it without looking at its size.
void ExpectBounds(const TBoardOutlineObjectList& list, const std::vector<double>& expected)
{
    const auto bounds = BoundsOf(list);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(bounds[i], expected[i], 1) << i;
}

const TV7_Layer kOutlineLayer = MechanicalLayerValue(1);
const TV7_Layer kTopOverlay = LayerFromV6(eV6_TopOverlay);

class ComponentOutlines : public testsupport::AutoPartTest {
protected:
    ComponentOutlines()
    {
        // Both settings are needed together: the switch makes the engine look at an outline layer,
        // and the second field says which one. The layer test below changes the switch alone and
        // relies on the layer staying set.
        changeSettings(*engine, [](TRunSettings& s) {
            s.FDoCompOutlines = true;
            s.FCompOutLineLayer = kOutlineLayer;
        });
    }

    // A rectangle of tracks around (x, y), half-sizes hx by hy, made members of the component; with
    // open, its last side is left out.
    void Rectangle(const std::shared_ptr<sim::SimComponent>& comp, TCoord x, TCoord y, TCoord hx, TCoord hy,
                   TV7_Layer layer, bool open = false)
    {
        const TCoord xs[] = {x - hx, x + hx, x + hx, x - hx};
        const TCoord ys[] = {y - hy, y - hy, y + hy, y + hy};
        // The corners run lower left, lower right, upper right, upper left, and the modulo leads
        // the fourth side back to the first corner. With open the loop stops after three sides, so
        // the left side is missing while the extents stay the same.
        for (int i = 0; i < (open ? 3 : 4); ++i)
            pcb.AddTo(comp, pcb.AddTrack(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4], 100000, layer));
    }

    std::vector<double> PartOutlineBounds(const std::shared_ptr<IPCB_Component>& comp)
    {
        TBoardOutlineObjectList list;
        engine->GetPartOutlineFromAltiumComponent(comp, list);
        return BoundsOf(list);
    }
};

TEST_F(ComponentOutlines, TopComponentAt90DegreesComesBackUnturnedAboutItsOrigin)
{
    const auto comp = Place("U1", "BLOCK", 20000000, 15000000, 90, true, [&](auto c, TCoord x, TCoord y) {
        Rectangle(c, x, y, 3000000, 1000000, kOutlineLayer);
        Rectangle(c, x, y, 4000000, 2000000, kTopOverlay);
    });
    TBoardOutlineObjectList list;
    engine->GetPartOutlineFromAltiumComponent(comp, list);
    // Each of the two layers holds four tracks, so a count of 4 shows that one layer was used and
    // not both, which would give 8.
    EXPECT_EQ(list.Count(), 4);
    // The long side lies along x again although the component stands at 90 degrees. An outline
    // left turned would reach 1000000 in x and 3000000 in y.
    ExpectBounds(list, {-3000000, -1000000, 3000000, 1000000});
}

TEST_F(ComponentOutlines, TheLayerChosenFollowsClosureAndTheSetting)
{
    struct Case {
        const char* name;
        bool doCompOutlines;
        bool openOnOutlineLayer;
        double expectedHalfX;
    };
    const Case cases[] = {
        {"closed on the outline layer", true, false, 3000000},
        {"open on the outline layer, closed silkscreen", true, true, 4000000},
        {"setting off: outline layer not looked at", false, false, 4000000},
    };
    // Each component is placed 10000000 further right. The larger rectangle reaches 4000000 to
    // either side, so neighbours keep a gap of 2000000 and cannot mix.
    TCoord x = 10000000;
    for (const Case& c : cases) {
        changeSettings(*engine, [&](TRunSettings& s) { s.FDoCompOutlines = c.doCompOutlines; });
        const auto comp = Place("U1", "BLOCK", x, 20000000, 0, true, [&](auto m, TCoord cx, TCoord cy) {
            Rectangle(m, cx, cy, 3000000, 1000000, kOutlineLayer, c.openOnOutlineLayer);
            Rectangle(m, cx, cy, 4000000, 2000000, kTopOverlay);
        });
        x += 10000000;
        // Index 2 is the high x, which tells the layers apart: 3000000 comes from the outline
        // layer and 4000000 from the silkscreen.
        EXPECT_NEAR(PartOutlineBounds(comp)[2], c.expectedHalfX, 1) << c.name;
    }
}

TEST_F(ComponentOutlines, OnlyPadsAndTextGiveThePadRectangle)
{
    // The pads are 200000 wide and centred 300000 either side of the location, so they reach
    // 400000. The text 1000000 above them must not stretch the rectangle, whose half height stays
    // at 200000.
    const auto comp = Place("R1", "R0603", 20000000, 15000000, 0, true, [&](auto c, TCoord x, TCoord y) {
        pcb.AddTo(c, pcb.AddPad(x - 300000, y, 200000, 400000, eRectangular, 0, 0, TopLayerValue()));
        pcb.AddTo(c, pcb.AddPad(x + 300000, y, 200000, 400000, eRectangular, 0, 0, TopLayerValue()));
        pcb.AddTo(c, pcb.AddText(x, y + 1000000, "R1"));
    });
    TBoardOutlineObjectList list;
    engine->GetPartOutlineFromAltiumComponent(comp, list);
    EXPECT_EQ(list.Count(), 4);
    ExpectBounds(list, {-400000, -200000, 400000, 200000});
}

// A D shape on the overlay: a half circle on the right closed by a track on the left.
void DShape(testsupport::PcbBoardFixture& pcb, const std::shared_ptr<sim::SimComponent>& c, TCoord x, TCoord y)
{
    // From 270 to 90 degrees the arc passes through 0, which is the right half. Its ends lie
    // 1500000 below and above its centre, just where the track starts and ends.
    pcb.AddTo(c, pcb.AddArc(x + 1000000, y, 1500000, 270, 90, 100000, kTopOverlay));
    pcb.AddTo(c, pcb.AddTrack(x + 1000000, y + 1500000, x + 1000000, y - 1500000, 100000, kTopOverlay));
}

TEST_F(ComponentOutlines, BottomComponentComesBackUnmirroredWithClockwiseArcs)
{
    const auto top = Place("U1", "DSHAPE", 10000000, 10000000, 0, true,
                           [&](auto c, TCoord x, TCoord y) { DShape(pcb, c, x, y); });
    const auto bottom = Place("U2", "DSHAPE", 25000000, 20000000, 30, false,
                              [&](auto c, TCoord x, TCoord y) { DShape(pcb, c, x, y); });
    TBoardOutlineObjectList fromTop, fromBottom;
    engine->GetPartOutlineFromAltiumComponent(top, fromTop);
    engine->GetPartOutlineFromAltiumComponent(bottom, fromBottom);
    // Both are the footprint as drawn: the arc on the right, closed by the track; the bottom one's arc
    // runs clockwise.
    for (const auto* list : {&fromTop, &fromBottom}) {
        ASSERT_EQ(list->Count(), 2);
        for (const auto& e : *list) {
            if (e->FElement == etArc) {
                EXPECT_NEAR(e->FXC, 1000000, 2);
                EXPECT_NEAR(e->FYC, 0, 2);
                EXPECT_NEAR(e->FRad, 1500000, 2);
                // The comparison of pointers is false for the top list and true for the bottom
                // one, so this single line expects opposite directions from the two.
                EXPECT_EQ(e->FIsCw, list == &fromBottom);
            } else {
                EXPECT_NEAR(e->FX1, 1000000, 2);
                EXPECT_NEAR(e->FX2, 1000000, 2);
                // The direction of the closing track is left open, so only its length is compared:
                // twice the radius of 1500000.
                EXPECT_NEAR(std::fabs(e->FY1 - e->FY2), 3000000, 2);
            }
        }
    }
}

TEST_F(ComponentOutlines, ClosedOutlineGoesIntoTheEntryWithTheDesignatorColour)
{
    // Stored before the outline is added, since the colour is looked for in the entry afterwards.
    // The key is the letter U, which the designator U1 starts with.
    store.SetStringInRegistry("ColourList", "U=clBlue");
    const auto comp = Place("U1", "BLOCK", 20000000, 15000000, 45, true, [&](auto c, TCoord x, TCoord y) {
        Rectangle(c, x, y, 3000000, 1000000, kOutlineLayer);
        Rectangle(c, x, y, 3000000, 1000000, kTopOverlay);
    });
    const auto entry = AddEntry(comp);
    engine->AddAltiumComponentOutlineToPlaceList(0);
    EXPECT_EQ(entry->FOutlineList->Count(), 4);
    EXPECT_EQ(entry->FOutlineList->fColour, rtl::clBlue);

    // Its extents (the overlay's) are not turned back: they stay as the board has them, relative to the
    // location.
    TBoardOutlineObjectList box;
    engine->GetBoundingRectangleFromComponentExt(comp, box);
    ASSERT_EQ(box.Count(), 4);
    // At 45 degrees the corner (3000000, 1000000) has its furthest x at 4000000 / 1.414, about
    // 2828427. An outline turned back would reach 3000000 and break the upper limit below, which
    // allows 100000 more, the width of a track.
    const double corner = (3000000 + 1000000) / std::numbers::sqrt2;  // the turned rectangle's reach
    EXPECT_NEAR(box[0]->FX1, -box[2]->FX1, 2);
    EXPECT_GE(box[2]->FX1, corner - 1);
    EXPECT_LE(box[2]->FX1, corner + 100000);
}

TEST(ComponentOutlineMaths, PointTurnsAndMidPoints)
{
    double x = 0, y = 0;
    // The point lies (2, 0) from the centre (1, 1), and a quarter turn makes that (0, 2). This
    // form returns the offset alone, while the next one adds the centre again and gives (1, 3).
    TCommonPcb3DFormAdV8::RotatePoint(3, 1, 1, 1, std::numbers::pi / 2, x, y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
    TCommonPcb3DFormAdV8::RotatePointWithOffset(3, 1, 1, 1, std::numbers::pi / 2, x, y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 3, 1e-12);
    // The order of the arguments must not matter: (4 - 2) / 2 is 1 both ways.
    EXPECT_DOUBLE_EQ(TCommonPcb3DFormAdV8::MidPoint(4, -2), 1);
    EXPECT_DOUBLE_EQ(TCommonPcb3DFormAdV8::MidPoint(-2, 4), 1);
}

}  // namespace
