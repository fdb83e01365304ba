// Solder-mask openings of pads and vias on the two sides of the fixture board.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataSolderMask.h"
#include "support/BoardUnits.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

using testsupport::kMil;
// The helpers below centre their pads and vias here, so expected circles share this centre and
// turned outlines are rotated back about it.
constexpr TCoord kX = 2000 * kMil;
constexpr TCoord kY = 1500 * kMil;

struct Circle {
    double X = 0, Y = 0, Radius = 0;
    // Compares doubles exactly, with no tolerance. The expected radii are whole multiples of kMil,
    // so even a small rounding error in an opening fails the test.
    bool operator==(const Circle&) const = default;
};

// Reduces a list that should hold only full circles to comparable values. The checks don't end the
// loop, so a wrong element is reported and still counted in the result.
std::vector<Circle> circlesOf(const TBoardOutlineObjectList& list)
{
    std::vector<Circle> circles;
    for (const auto& e : list) {
        EXPECT_EQ(e->FElement, etCircle);
        EXPECT_FALSE(e->FIsCw);
        circles.push_back({e->FXC, e->FYC, e->FRad});
    }
    return circles;
}

std::shared_ptr<IPCB_Pad> asPad(const std::shared_ptr<sim::SimPad>& pad)
{
    // The cast gives null if the handle is not a pad.
    return std::dynamic_pointer_cast<IPCB_Pad>(pad->Handle());
}

std::shared_ptr<IPCB_Via> asVia(const std::shared_ptr<sim::SimVia>& via)
{
    return std::dynamic_pointer_cast<IPCB_Via>(via->Handle());
}

// Uses a fresh list for each call, so an empty result means that nothing was added for that side.
std::vector<Circle> padOpening(const std::shared_ptr<sim::SimPad>& pad, TV7_Layer side)
{
    TBoardOutlineObjectList list;
    AddPadMaskOpening(asPad(pad), side, list);
    return circlesOf(list);
}

class SolderMaskOpenings : public ::testing::Test {
protected:
    std::shared_ptr<sim::SimPad> addPad(TCoord xSize, TCoord ySize, TShape shape, TCoord hole, TV7_Layer layer,
                                        TCoord expansion, double rotation = 0, TCoord cornerRadius = 0)
    {
        auto pad = pcb.AddPad(kX, kY, xSize, ySize, shape, hole, rotation, layer, "1");
        // AddPad takes no mask expansion or corner radius. They are set on a copy of the pad's
        // data, which has no effect on the pad until SetData writes it back.
        sim::SimPadData data = pad->Data();
        data.SolderMaskExpansion = expansion;
        data.Top.CornerRadius = cornerRadius;
        pad->SetData(data);
        return pad;
    }
    // The hole is half the size, so it stays narrower than the copper. Tenting is off unless a
    // test asks for it.
    std::shared_ptr<sim::SimVia> addVia(TCoord size, TCoord expansion, bool tentTop = false, bool tentBottom = false)
    {
        auto via = pcb.AddVia(kX, kY, size, size / 2);
        sim::SimViaData data = via->Data();
        data.SolderMaskExpansion = expansion;
        data.TentTop = tentTop;
        data.TentBottom = tentBottom;
        via->SetData(data);
        return via;
    }

    PcbBoardFixture pcb;
};

// The diameter is the larger of copper and hole plus twice the expansion. With 60 mil copper and a
// 4 mil expansion, a 40 mil hole gives 60 + 8 = 68 and a 70 mil hole gives 70 + 8 = 78. The pad is
// on the multi-layer, so both sides must show the same circle.
TEST_F(SolderMaskOpenings, RoundPadOpensOverTheLargerOfCopperAndHoleOnEachUntentedSide)
{
    struct Case {
        const char* name;
        TCoord hole;
        double diameter;
    };
    for (const Case& c : {Case{"copper wider than the hole", 40 * kMil, 68.0 * kMil},
                          Case{"hole wider than the copper", 70 * kMil, 78.0 * kMil}}) {
        SCOPED_TRACE(c.name);
        const auto pad = addPad(60 * kMil, 60 * kMil, eRounded, c.hole, eV6_MultiLayer, 4 * kMil);
        const std::vector<Circle> expected{{kX, kY, c.diameter / 2}};
        EXPECT_EQ(padOpening(pad, TopLayerValue()), expected);
        EXPECT_EQ(padOpening(pad, BottomLayerValue()), expected);
    }
}

TEST_F(SolderMaskOpenings, PadOpensOnlyOnTheUntentedSidesItLiesOn)
{
    const auto top = addPad(40 * kMil, 40 * kMil, eRounded, 0, TopLayerValue(), 2 * kMil);
    const auto tented = addPad(60 * kMil, 60 * kMil, eRounded, 30 * kMil, eV6_MultiLayer, 0);
    // Tents only the top, so the same pad must still open on the bottom.
    sim::SimPadData data = tented->Data();
    data.TentTop = true;
    tented->SetData(data);
    // Radii, not diameters: half of 40 mil plus 2 is 22 for the top pad, and half of 60 mil plus 0
    // is 30 for the through pad.
    const Circle topOpening{kX, kY, 22.0 * kMil};
    const Circle bottomOpening{kX, kY, 30.0 * kMil};
    struct Case {
        const char* name;
        std::shared_ptr<sim::SimPad> pad;
        TV7_Layer side;
        std::vector<Circle> openings;
    };
    // A layer other than the two outer copper sides gets no opening, even when the pad goes
    // through the board, as the mid layer and overlay cases show.
    for (const Case& c : {Case{"top pad, top", top, TopLayerValue(), {topOpening}},
                          Case{"top pad, bottom", top, BottomLayerValue(), {}},
                          Case{"top pad, a mid layer", top, MidLayerValue(1), {}},
                          Case{"tented on top, top", tented, TopLayerValue(), {}},
                          Case{"tented on top, bottom", tented, BottomLayerValue(), {bottomOpening}},
                          Case{"through pad, the top overlay", tented, eV6_TopOverlay, {}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(padOpening(c.pad, c.side), c.openings);
    }
}

// The extents of the opening turned back by the pad's rotation, arcs stroked finely.
struct Extents {
    double Width = 0, Height = 0;
};

// Works on a copy, so the opening can be measured again with another rotation. Passing 0 measures
// it as it lies on the board.
Extents unturnedExtents(const TBoardOutlineObjectList& opening, double rotation)
{
    TBoardOutlineObjectList copy;
    copy.AddFromList(opening);
    copy.RotateAroundPoint(-rotation, kX, kY);
    // Arcs become short lines before measuring, which leaves a small error. The callers therefore
    // allow 20 units.
    copy.StrokeArcsOnly(0.5, 1);
    double xl = 0, yl = 0, xh = 0, yh = 0;
    copy.GetBoundingRectangleComplex(xl, yl, xh, yh);
    // Growth must be even on all sides: an opening with the right size but shifted off the pad's
    // centre fails here.
    EXPECT_NEAR((xl + xh) / 2, kX, 20);
    EXPECT_NEAR((yl + yh) / 2, kY, 20);
    return {xh - xl, yh - yl};
}

// Each shape must keep its make-up of lines and arcs while growing. An oval has two straight sides
// and two end arcs, and a rounded rectangle has four of each.
TEST_F(SolderMaskOpenings, OtherShapesGrowByTheExpansionAndTurnWithThePad)
{
    struct Case {
        const char* name;
        TShape shape;
        TCoord xSize, ySize, cornerRadius;
        int lines, arcs;
    };
    const TCoord expansion = 4 * kMil;
    for (const Case& c : {Case{"rectangle", eRectangular, 40 * kMil, 20 * kMil, 0, 4, 0},
                          Case{"octagon", eOctagonal, 40 * kMil, 40 * kMil, 0, 8, 0},
                          Case{"oval", eRounded, 60 * kMil, 30 * kMil, 0, 2, 2},
                          Case{"rounded rectangle", eRoundedRectangular, 40 * kMil, 20 * kMil, 5 * kMil, 4, 4},
                          Case{"older rounded rectangle", eRoundRectShape, 40 * kMil, 20 * kMil, 5 * kMil, 4, 4}}) {
        SCOPED_TRACE(c.name);
        const auto pad = addPad(c.xSize, c.ySize, c.shape, 0, TopLayerValue(), expansion, 30, c.cornerRadius);
        TBoardOutlineObjectList opening;
        AddPadMaskOpening(asPad(pad), TopLayerValue(), opening);
        int lines = 0, arcs = 0;
        for (const auto& e : opening) {
            lines += e->FElement == etLine;
            arcs += e->FElement == etArc;
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(arcs, c.arcs);
        const Extents extents = unturnedExtents(opening, 30);
        // The expansion counts on both sides, so the 40 by 20 mil rectangle must measure 48 by 28
        // once turned back by its 30 degrees.
        EXPECT_NEAR(extents.Width, c.xSize + 2 * expansion, 20);
        EXPECT_NEAR(extents.Height, c.ySize + 2 * expansion, 20);
        // Turned, not merely grown: the unturned extents of the opening as it lies are wider.
        EXPECT_GT(unturnedExtents(opening, 0).Height, c.ySize + 2 * expansion + kMil);
    }
}

// The radius is half the size plus the expansion, and an opening needs a radius above zero. For
// the 20 mil via, 2 gives 10 + 2 = 12 and -8 gives 2, while -10 gives exactly 0 and adds nothing,
// like the negative results of -12 and -25.
TEST_F(SolderMaskOpenings, ViaOpensOnItsUntentedSidesUnlessTheExpansionLeavesNoRadius)
{
    struct Case {
        const char* name;
        TCoord expansion;
        bool tentTop;
        TV7_Layer side;
        double radius;  // 0: nothing added
    };
    for (const Case& c : {Case{"open top", 2 * kMil, false, TopLayerValue(), 12.0 * kMil},
                          Case{"tented top, top", 2 * kMil, true, TopLayerValue(), 0},
                          Case{"tented top, bottom", 2 * kMil, true, BottomLayerValue(), 12.0 * kMil},
                          Case{"a mid layer", 2 * kMil, false, MidLayerValue(1), 0},
                          Case{"shrunk by more than its size", -25 * kMil, false, TopLayerValue(), 0},
                          Case{"shrunk by more than its radius", -12 * kMil, false, BottomLayerValue(), 0},
                          Case{"shrunk by exactly its radius", -10 * kMil, false, TopLayerValue(), 0},
                          Case{"shrunk a little", -8 * kMil, false, TopLayerValue(), 2.0 * kMil}}) {
        SCOPED_TRACE(c.name);
        const auto via = addVia(20 * kMil, c.expansion, c.tentTop, false);
        TBoardOutlineObjectList list;
        // A marker that shows whether the list was touched: the name may change to "Via" only when
        // a circle is added.
        list.fAttributeName = "before";
        AddViaMaskOpening(asVia(via), c.side, list);
        if (c.radius == 0) {
            EXPECT_EQ(list.Count(), 0);
            EXPECT_EQ(list.fAttributeName, "before");
        } else {
            EXPECT_EQ(circlesOf(list), (std::vector<Circle>{{kX, kY, c.radius}}));
            EXPECT_EQ(list.fAttributeName, "Via");
        }
    }
}

TEST_F(SolderMaskOpenings, ViaOpensBySizeOnTheSideWhateverItsSpan)
{
    // A blind via from the top to the mid layer still has its stack size on the bottom.
    auto via = pcb.AddVia(kX, kY, 20 * kMil, 10 * kMil, TopLayerValue(), MidLayerValue(1));
    // Guards the premise of the test. If the size on the bottom layer were not 0 here, the circle
    // below would not show that the opening ignores the via's span.
    ASSERT_EQ(asVia(via)->GetState_SizeOnLayer(BottomLayerValue()), 0);
    TBoardOutlineObjectList list;
    AddViaMaskOpening(asVia(via), BottomLayerValue(), list);
    EXPECT_EQ(circlesOf(list), (std::vector<Circle>{{kX, kY, 10.0 * kMil}}));
}

}  // namespace
