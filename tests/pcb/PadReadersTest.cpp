/*
 * Checks how a pad's copper is turned into an outline of lines, arcs or a circle, and when a pad
 * gives no outline at all. Pads are made on a simulated board, their data is altered through
 * withShape, and the outline is compared with a list written out by hand or measured by its
 * extent, count and closure. PadToOutline is the usual way in; the routines for single shapes are
 * called directly where the hole's turn or the solder mask matters. The readers append to the list
 * they are given, so several tests put an element in first and check or remove it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pcb/PadReaders.h"
#include "platform/host/sim/SimClient.h"
#include "support/BoardUnits.h"
#include "support/GeometryAssertions.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;
using testsupport::kMil;

TOutlineObject line(double x1, double y1, double x2, double y2)
{
    return TOutlineObject(etLine, x1, y1, x2, y2, 0, 0, 0, 0, 0, false);
}

// Angles are in degrees, anticlockwise from start to end, and are stored as given. The expected
// lists therefore hold ends such as 450 or 0 after a start of 270.
TOutlineObject arc(double x1, double y1, double x2, double y2, double xc, double yc, double r, double start, double end)
{
    return TOutlineObject(etArc, x1, y1, x2, y2, xc, yc, r, start, end, false);
}

TBoardOutlineObjectList listOf(const std::vector<TOutlineObject>& elements)
{
    TBoardOutlineObjectList list;
    for (const auto& e : elements)
        list.AddFromRecord(e);
    return list;
}

// The extent of lines and anticlockwise arcs, an arc's bulge included.
void extentOf(const TBoardOutlineObjectList& list, double& xl, double& yl, double& xh, double& yh)
{
    // The limits start out reversed, so the first point sets all four. An empty list would leave
    // them reversed.
    xl = yl = 1e300;
    xh = yh = -1e300;
    const auto add = [&](double x, double y) {
        xl = std::min(xl, x), yl = std::min(yl, y), xh = std::max(xh, x), yh = std::max(yh, y);
    };
    for (const auto& e : list) {
        add(e->FX1, e->FY1);
        add(e->FX2, e->FY2);
        if (e->FElement != etArc)
            continue;
        // Brings the sweep into the range from 0 up to 360. The inner fmod keeps the sign of its
        // operand, so 360 is added and the remainder taken again: from 270 to 0 gives -270, then
        // 90. A full turn would come out as 0, so circles can't be measured this way.
        const double sweep = std::fmod(std::fmod(e->FEndAngle - e->FStartAngle, 360) + 360, 360);
        // An arc can reach beyond its end points only at 0, 90, 180 or 270 degrees. Such a point
        // is added when it lies no further past the start than the sweep: for an arc from 90 to
        // 180, those at 90 and 180 are 0 and 90 degrees past the start and count, while those at
        // 270 and 0 are 180 and 270 past it and don't.
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            const double past = std::fmod(std::fmod(quadrant * 90 - e->FStartAngle, 360) + 360, 360);
            if (past <= sweep)
                add(e->FXC + e->FRad * std::cos(quadrant * M_PI / 2), e->FYC + e->FRad * std::sin(quadrant * M_PI / 2));
        }
    }
}

// Works on a copy of the pad's data and writes it back, so the change reaches the pad passed in,
// which is also returned for use inside an expression. A second call builds on the first. The
// plain function pointer takes lambdas without captures only.
std::shared_ptr<sim::SimPad> withShape(std::shared_ptr<sim::SimPad> pad, void (*change)(sim::SimPadData&))
{
    auto data = pad->Data();
    change(data);
    pad->SetData(data);
    return pad;
}

// The expected lists are in board units about a pad at (0, 0). Besides the points they fix where
// an outline starts and which way it runs. The octagon of 100 by 60 mil, for example, has its
// corners cut by 15 mil, a quarter of the shorter side, which puts its points at 35 = 50 - 15 and
// 15 = 30 - 15.
TEST(PadReaders, ShapesOfTheEdgeCases)
{
    PcbBoardFixture f;
    const double m = kMil;
    struct Case {
        const char* name;
        std::shared_ptr<sim::SimPad> pad;
        TBoardOutlineObjectList expected;
    };
    std::vector<Case> cases;
    // Equal sides make a circle and not two arcs. The 30 mil hole leaves no trace in the outline,
    // and the circle's end points stay at 0.
    cases.push_back({"round 60 mil", f.AddPad(0, 0, 60 * kMil, 60 * kMil, eRounded, 30 * kMil),
                     listOf({TOutlineObject(etCircle, 0, 0, 0, 0, 0, 0, 300000, 0, 360, false)})});
    // The radius is half the shorter side, 20 mil, and the arc centres lie (80 - 40) / 2 = 20 mil
    // from the middle. The right arc runs on past 360 to 450.
    cases.push_back({"oval 80 by 40", f.AddPad(0, 0, 80 * kMil, 40 * kMil, eRounded),
                     listOf({arc(-20 * m, 20 * m, -20 * m, -20 * m, -20 * m, 0, 20 * m, 90, 270),
                             line(-20 * m, -20 * m, 20 * m, -20 * m),
                             arc(20 * m, -20 * m, 20 * m, 20 * m, 20 * m, 0, 20 * m, 270, 450),
                             line(20 * m, 20 * m, -20 * m, 20 * m)})});
    // Turned by 90 degrees about the pad: the angles are taken from the turned points.
    cases.push_back({"oval 80 by 40 at 90", f.AddPad(0, 0, 80 * kMil, 40 * kMil, eRounded, 0, 90),
                     listOf({arc(-20 * m, -20 * m, 20 * m, -20 * m, 0, -20 * m, 20 * m, 180, 0),
                             line(20 * m, -20 * m, 20 * m, 20 * m),
                             arc(20 * m, 20 * m, -20 * m, 20 * m, 0, 20 * m, 20 * m, 0, 180),
                             line(-20 * m, 20 * m, -20 * m, -20 * m)})});
    // The same copper as the turned oval above, but the list starts at the top arc, and the bottom
    // arc ends at 360 where the turned one ends at 0.
    cases.push_back({"oval 40 by 80", f.AddPad(0, 0, 40 * kMil, 80 * kMil, eRounded),
                     listOf({arc(20 * m, 20 * m, -20 * m, 20 * m, 0, 20 * m, 20 * m, 0, 180),
                             line(-20 * m, 20 * m, -20 * m, -20 * m),
                             arc(-20 * m, -20 * m, 20 * m, -20 * m, 0, -20 * m, 20 * m, 180, 360),
                             line(20 * m, -20 * m, 20 * m, 20 * m)})});
    // Octagons never take the hole's turn.
    cases.push_back({"octagon 100 by 60", withShape(f.AddPad(0, 0, 100 * kMil, 60 * kMil, eOctagonal),
                                                    [](sim::SimPadData& d) { d.HoleRotation = 30; }),
                     listOf({line(-35 * m, 30 * m, 35 * m, 30 * m), line(35 * m, 30 * m, 50 * m, 15 * m),
                             line(50 * m, 15 * m, 50 * m, -15 * m), line(50 * m, -15 * m, 35 * m, -30 * m),
                             line(35 * m, -30 * m, -35 * m, -30 * m), line(-35 * m, -30 * m, -50 * m, -15 * m),
                             line(-50 * m, -15 * m, -50 * m, 15 * m), line(-50 * m, 15 * m, -35 * m, 30 * m)})});
    // An unturned rectangle starts at its upper right corner. A turn of 90 degrees takes (20, 10)
    // to (-10, 20), which is why the list starts at the upper left here.
    cases.push_back({"rectangle 40 by 20 at 90", f.AddPad(0, 0, 40 * kMil, 20 * kMil, eRectangular, 0, 90),
                     listOf({line(-10 * m, 20 * m, 10 * m, 20 * m), line(10 * m, 20 * m, 10 * m, -20 * m),
                             line(10 * m, -20 * m, -10 * m, -20 * m), line(-10 * m, -20 * m, -10 * m, 20 * m)})});
    // A corner radius of 5 units on the top side reads as a plain rectangle.
    cases.push_back({"rounded rectangle, radius 5", withShape(f.AddPad(0, 0, 40 * kMil, 20 * kMil, eRoundedRectangular),
                                                              [](sim::SimPadData& d) { d.Top.CornerRadius = 5; }),
                     listOf({line(20 * m, 10 * m, 20 * m, -10 * m), line(20 * m, -10 * m, -20 * m, -10 * m),
                             line(-20 * m, -10 * m, -20 * m, 10 * m), line(-20 * m, 10 * m, 20 * m, 10 * m)})});
    // Here the radius is 5 mil, not 5 units. The arc centres lie 5 mil inside both edges, at (15,
    // 5) and its mirror points, which leaves straight sides of 30 and 10 mil.
    cases.push_back({"rounded rectangle, radius 5 mil",
                     withShape(f.AddPad(0, 0, 40 * kMil, 20 * kMil, eRoundedRectangular),
                               [](sim::SimPadData& d) { d.Top.CornerRadius = 5 * kMil; }),
                     listOf({arc(20 * m, 5 * m, 15 * m, 10 * m, 15 * m, 5 * m, 5 * m, 0, 90),
                             line(15 * m, 10 * m, -15 * m, 10 * m),
                             arc(-15 * m, 10 * m, -20 * m, 5 * m, -15 * m, 5 * m, 5 * m, 90, 180),
                             line(-20 * m, 5 * m, -20 * m, -5 * m),
                             arc(-20 * m, -5 * m, -15 * m, -10 * m, -15 * m, -5 * m, 5 * m, 180, 270),
                             line(-15 * m, -10 * m, 15 * m, -10 * m),
                             arc(15 * m, -10 * m, 20 * m, -5 * m, 15 * m, -5 * m, 5 * m, 270, 0),
                             line(20 * m, -5 * m, 20 * m, 5 * m)})});
    // The copper's offset of 10 mil along the pad's X axis, the pad turned by 90: 10 mil along Y.
    cases.push_back({"offset at 90", withShape(f.AddPad(0, 0, 20 * kMil, 20 * kMil, eRounded, 0, 90),
                                               [](sim::SimPadData& d) { d.Top.XOffset = 10 * kMil; }),
                     listOf({TOutlineObject(etCircle, 0, 0, 0, 0, 0, 10 * m, 10 * m, 0, 360, false)})});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBoardOutlineObjectList list;
        EXPECT_TRUE(PadToOutline(c.pad, true, TopLayerValue(), list));
        EXPECT_TRUE(geometry_assert::SameElements(list, c.expected, 1e-6));
        EXPECT_EQ(list.fAttributeName, "Pad");
        for (const auto& e : list) {
            // An outline is the edge of the copper, so its elements have no width of their own.
            EXPECT_EQ(e->fWidthOrHeight, 0);
            EXPECT_FALSE(e->FIsCw);
        }
    }
}

// The second argument adds the hole's turn to the pad's: 30 + 60 = 90 degrees stands the 40 by 20
// mil rectangle upright. Without it the pad's 30 degrees alone apply, and the loop no longer
// matches.
TEST(PadReaders, RectanglesAloneTakeTheHoleTurnWhenAsked)
{
    PcbBoardFixture f;
    const auto pad = withShape(f.AddPad(0, 0, 40 * kMil, 20 * kMil, eRectangular, 10 * kMil, 30),
                               [](sim::SimPadData& d) { d.HoleRotation = 60; });
    TBoardOutlineObjectList withHole, upright;
    PadRectangleToOutline(pad, true, false, 40 * kMil, 20 * kMil, withHole);
    upright.AddRectangleAsLines(-10 * kMil, -20 * kMil, 10 * kMil, 20 * kMil, 0);
    EXPECT_TRUE(geometry_assert::SameLoop(withHole, upright, 1e-6));  // 30 + 60 degrees
    TBoardOutlineObjectList padTurnOnly;
    PadRectangleToOutline(pad, false, false, 40 * kMil, 20 * kMil, padTurnOnly);
    EXPECT_FALSE(geometry_assert::SameLoop(padTurnOnly, upright, 1e-6));
}

TEST(PadReaders, PadsOffTheLayerOrDrilledAwayGiveNothing)
{
    PcbBoardFixture f;
    const auto bottom = f.AddPad(0, 0, 60 * kMil, 60 * kMil, eRectangular, 0, 0, BottomLayerValue());
    TBoardOutlineObjectList list;
    // A refusal must leave the list as it was. The attribute name is still empty, so it is set
    // only when a pad is read.
    EXPECT_FALSE(PadToOutline(bottom, true, TopLayerValue(), list));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.fAttributeName, "");
    EXPECT_TRUE(PadToOutline(bottom, false, BottomLayerValue(), list));

    const auto component = f.AddComponent("U1", "DIP8", 1000 * kMil, 1000 * kMil);
    // The hole is exactly as large as the copper, which already counts as drilled away. The pad's
    // place is given from the board's origin, and the log text repeats it that way, as 1250 and
    // 800 mil, with the component's name in front of the pad's.
    const auto drilled = f.AddTo(component, f.AddPad(f.kOriginX + 1250 * kMil, f.kOriginY + 800 * kMil, 60 * kMil,
                                                     60 * kMil, eRounded, 60 * kMil, 0, eV6_MultiLayer, "3"));
    EXPECT_TRUE(IsPadDrilledAway(drilled, TopLayerValue()));
    TBoardOutlineObjectList log;
    EXPECT_FALSE(PadToOutline(drilled, true, TopLayerValue(), log));
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(log.fLogstr, "Pad is drilled away : Pad U1-3 (1250mil,800mil) on Multi-Layer | MultiLayer");

    // A hole smaller than the copper, or a pad on one side only, is not drilled away.
    struct Case {
        TCoord hole;
        TV7_Layer layer;
        bool drilledAway;
    };
    for (const Case& c : {Case{59 * kMil, eV6_MultiLayer, false}, Case{61 * kMil, eV6_MultiLayer, true},
                          Case{61 * kMil, TopLayerValue(), false}, Case{0, eV6_MultiLayer, false}}) {
        const auto pad = f.AddPad(0, 0, 60 * kMil, 60 * kMil, eRounded, c.hole, 0, c.layer);
        EXPECT_EQ(IsPadDrilledAway(pad, TopLayerValue()), c.drilledAway) << c.hole;
    }
}

// The top copper on the mid and bottom layers too, which may then differ.
void localStack(sim::SimPadData& d)
{
    d.LocalStack = true;
    // Mid and bottom take over the top copper before a case changes one of them, so that the
    // change is the sole difference between the layers.
    d.Mid = d.Bottom = d.Top;
}

// A bare hole is an unplated pad whose hole leaves no copper on any layer. It gives no outline and
// no log text, since nothing is lost by leaving it out. Plating, or copper left on some layer,
// makes it a pad again, and then each of the two outer layers on which it is drilled away is
// logged.
TEST(PadReaders, BareHolesAreNotReportedButPlatedOrPartlyDrilledPadsAre)
{
    PcbBoardFixture f;
    constexpr TCoord kSize = 60 * kMil;
    // The pad is 60 mil round with a 60 mil hole on the top layer; `change` varies the rest.
    struct Case {
        const char* name;
        void (*change)(sim::SimPadData&);
        bool bare;
        int reported;  // of the top and bottom layers
    };
    const Case cases[] = {
        {"unplated, round hole", [](sim::SimPadData&) {}, true, 0},
        {"unplated, square hole",
         [](sim::SimPadData& d) { d.HoleType = eSquareHole; d.HoleWidth = d.HoleSize; }, true, 0},
        {"unplated, slot", [](sim::SimPadData& d) { d.HoleType = eSlotHole; d.HoleWidth = 2 * d.HoleSize; }, true, 0},
        {"unplated, hole larger", [](sim::SimPadData& d) { d.HoleSize += kMil; }, true, 0},
        {"plated", [](sim::SimPadData& d) { d.Plated = true; }, false, 2},
        {"unplated, copper left on the bottom",
         [](sim::SimPadData& d) {
             // The bottom copper is 1 mil wider than the hole, so the bottom is drawn and the top
             // alone is reported. With the extra copper on the mid layers instead, both outer
             // layers are reported.
             localStack(d);
             d.Bottom.XSize = d.Bottom.YSize = d.HoleSize + kMil;
         },
         false, 1},
        {"unplated, copper left on the mid layers",
         [](sim::SimPadData& d) {
             localStack(d);
             d.Mid.XSize = d.Mid.YSize = d.HoleSize + kMil;
         },
         false, 2},
        {"unplated, oval longer than the hole", [](sim::SimPadData& d) { d.Top.YSize += 10 * kMil; }, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pad =
            withShape(f.AddPad(0, 0, kSize, kSize, eRounded, kSize), [](sim::SimPadData& d) { d.Plated = false; });
        // Applied after the plating is removed, so that the plated case can set it again. The
        // other way round that case would be lost.
        withShape(pad, c.change);
        EXPECT_EQ(IsPadBareHole(pad), c.bare);
        int reported = 0;
        for (const TV7_Layer layer : {TopLayerValue(), BottomLayerValue()}) {
            TBoardOutlineObjectList list;
            const bool read = PadToOutline(pad, layer == TopLayerValue(), layer, list);
            if (!list.fLogstr.empty()) {
                ++reported;
                EXPECT_EQ(list.fLogstr.rfind(kPadDrilledAwayText, 0), 0u) << list.fLogstr;
            }
            // No copper is drawn where the hole takes it all.
            EXPECT_EQ(read, list.Count() > 0);
            EXPECT_EQ(read, !IsPadDrilledAway(pad, layer));
        }
        EXPECT_EQ(reported, c.reported);
    }
}

TEST(PadReaders, CornerRadiusOfTheSideAskedDecides)
{
    PcbBoardFixture f;
    const auto pad = withShape(f.AddPad(0, 0, 40 * kMil, 20 * kMil, eRoundedRectangular), [](sim::SimPadData& d) {
        d.LocalStack = true;
        d.Top.CornerRadius = 9;
        // The copy has to come before the bottom's radius is set, or it would overwrite the 4 mil
        // with the top's 9 units.
        d.Mid = d.Bottom = d.Top;
        d.Bottom.CornerRadius = 4 * kMil;
    });
    EXPECT_TRUE(HasZeroCornerRadius(pad, true));
    EXPECT_FALSE(HasZeroCornerRadius(pad, false));
    TBoardOutlineObjectList square, rounded;
    PadToOutline(pad, true, TopLayerValue(), square);
    EXPECT_TRUE(square.ContainsLinesOnly());
    // The layer is the top one in both calls. The side flag alone picks the radius: 9 units read
    // as none and give lines only, while 4 mil give four arcs and four lines.
    PadToOutline(pad, false, TopLayerValue(), rounded);
    EXPECT_EQ(rounded.Count(), 8);
    EXPECT_TRUE(rounded.ContainsArcs());
}

// Gathering several pads into one list moves each pad's own copper by its own offset only.
TEST(PadReaders, OffsetMovesOnlyTheElementsThisCallAdded)
{
    PcbBoardFixture f;
    const auto shifted = [&](TCoord x, TShape shape) {
        return withShape(f.AddPad(x, 0, 40 * kMil, 20 * kMil, shape),
                         [](sim::SimPadData& d) { d.Top.XOffset = 5 * kMil, d.Top.YOffset = -3 * kMil; });
    };
    TBoardOutlineObjectList list;
    // A foreign element at the front of the list. It is compared with a tolerance of 0 later, so
    // even the smallest shift of it would show.
    list.AddLine(1, 2, 3, 4);
    ASSERT_TRUE(PadToOutline(shifted(0, eRectangular), true, TopLayerValue(), list));
    ASSERT_TRUE(PadToOutline(shifted(100 * kMil, eOctagonal), true, TopLayerValue(), list));
    ASSERT_EQ(list.Count(), 1 + 4 + 8);
    EXPECT_TRUE(geometry_assert::SameElement(*list.GetRecord(0), line(1, 2, 3, 4), 0));
    double xl = 0, yl = 0, xh = 0, yh = 0;
    TBoardOutlineObjectList rectangle, octagon;
    for (int i = 1; i < 5; ++i)
        rectangle.Add(list.GetRecord(i));
    for (int i = 5; i < 13; ++i)
        octagon.Add(list.GetRecord(i));
    rectangle.GetBoundingRectangle(xl, yl, xh, yh);
    // Half of 40 mil to the left plus the offset of 5 gives -15, and half of 20 up less 3 gives 7.
    // Had the second call moved the whole list, this rectangle would have been shifted twice, to
    // -10 and 4.
    EXPECT_NEAR(xl, -15 * kMil, 1e-6);
    EXPECT_NEAR(yh, 7 * kMil, 1e-6);
    octagon.GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_NEAR(xl, 85 * kMil, 1e-6);
    EXPECT_NEAR(yl, -13 * kMil, 1e-6);
}

TEST(PadReaders, SolderMaskGrowthAndTheShrinkGuard)
{
    PcbBoardFixture f;
    struct Case {
        TShape shape;
        TCoord expansion;
        bool drawn;
    };
    // The expansion acts on both sides of a dimension. At -9 mil a height of 20 still leaves 2 mil
    // and is drawn; at -21 mil both dimensions turn negative and nothing is added.
    const Case cases[] = {{eRectangular, 4 * kMil, true},  {eRectangular, -9 * kMil, true},
                          {eRectangular, -21 * kMil, false}, {eOctagonal, 4 * kMil, true},
                          {eRounded, 4 * kMil, true},       {eRoundedRectangular, 4 * kMil, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << " " << c.expansion);
        const auto pad = f.AddPad(0, 0, 40 * kMil, 20 * kMil, c.shape);
        auto data = pad->Data();
        data.SolderMaskExpansion = c.expansion;
        data.Top.CornerRadius = 5 * kMil;
        pad->SetData(data);
        TBoardOutlineObjectList list;
        list.AddLine(-1, -1, 1, 1);
        switch (c.shape) {
        case eRectangular: PadRectangleToOutline(pad, false, true, 40 * kMil, 20 * kMil, list); break;
        case eOctagonal: PadOctagonToOutline(pad, 40 * kMil, 20 * kMil, true, list); break;
        case eRounded: PadOvalToOutline(pad, false, true, 40 * kMil, 20 * kMil, list); break;
        default: PadRoundedRectangleToOutline(pad, TopLayerValue(), true, list); break;
        }
        ASSERT_EQ(list.Count() > 1, c.drawn);
        if (!c.drawn)
            continue;
        // The line put in beforehand would falsify the extent. Until here it served to show that
        // the shapes are appended, which is why more than one element means drawn.
        list.Delete(0);
        double xl = 0, yl = 0, xh = 0, yh = 0;
        extentOf(list, xl, yl, xh, yh);
        // With 4 mil of growth the 40 by 20 mil pad measures 48 by 28. One unit of tolerance
        // allows for rounding.
        EXPECT_NEAR(xh - xl, 40 * kMil + 2 * c.expansion, 1);
        EXPECT_NEAR(yh - yl, 20 * kMil + 2 * c.expansion, 1);
    }
}

TEST(PadReaders, PadListsAreNamedAfterTheirPadsAndShowProgress)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope{client};
    PcbBoardFixture f;
    // The null entry and the pad on the bottom layer give no list, so the pads named 1 and 3 are
    // left. The progress total is the full length of 4, but the null entry takes no step, which
    // leaves 3.
    const TInterfaceList pads = {f.AddPad(0, 0, 20 * kMil, 20 * kMil, eRounded, 0, 0, TopLayerValue(), "1"), nullptr,
                                 f.AddPad(0, 0, 20 * kMil, 20 * kMil, eRounded, 0, 0, BottomLayerValue(), "2"),
                                 f.AddPad(0, 0, 20 * kMil, 20 * kMil, eOctagonal, 0, 0, eV6_MultiLayer, "3")};
    TOutlineLists lists;
    PadsToOutlineLists(pads, true, TopLayerValue(), lists);
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists.GetRecord(0)->fListName, "1");
    EXPECT_EQ(lists.GetRecord(1)->fListName, "3");
    EXPECT_EQ(lists.GetRecord(1)->Count(), 8);
    EXPECT_TRUE(lists.GetRecord(1)->OwnsObjects());
    const auto& progress = client->Progress();
    ASSERT_EQ(progress.size(), 3u);  // begin, the steps for the three pads in a row, end
    EXPECT_EQ(progress.front().Caption, "Pads");
    EXPECT_EQ(progress.front().Total, 4);
    EXPECT_EQ(progress[1].What, sim::SimProgressEvent::Step);
    EXPECT_EQ(progress[1].Steps, 3);
    EXPECT_EQ(progress.back().What, sim::SimProgressEvent::End);
}

// Every pad outline closes, whatever its shape, size and turn.
TEST(PadReaders, EveryPadOutlineIsClosed)
{
    PcbBoardFixture f;
    const TShape shapes[] = {eRounded, eRectangular, eOctagonal, eRoundedRectangular};
    // The last size is nearly square: its oval has straight sides of just 1 mil between the two
    // arcs, where a gap from rounding would show most easily.
    const std::pair<TCoord, TCoord> sizes[] = {{60 * kMil, 60 * kMil}, {80 * kMil, 40 * kMil}, {13 * kMil, 57 * kMil},
                                               {30 * kMil, 29 * kMil}};
    const double rotations[] = {0, 17.5, 45, 90, 137, 270, 359};
    for (const TShape shape : shapes)
        for (const auto& [xs, ys] : sizes)
            for (const double rotation : rotations) {
                SCOPED_TRACE(testing::Message() << "shape " << shape << " " << xs << " x " << ys << " at " << rotation);
                const auto pad = f.AddPad(123 * kMil, -45 * kMil, xs, ys, shape, 0, rotation);
                auto data = pad->Data();
                // A third of the shorter side stays below half of it, so the rounded rectangles
                // keep a straight piece on every side.
                data.Top.CornerRadius = std::min(xs, ys) / 3;
                data.Top.XOffset = 7 * kMil;
                pad->SetData(data);
                TBoardOutlineObjectList list;
                ASSERT_TRUE(PadToOutline(pad, true, TopLayerValue(), list));
                // A round pad of equal sides is one circle, which has no end points to chain.
                if (list.Count() > 1)
                    EXPECT_TRUE(geometry_assert::IsClosedChain(list, 1e-6));
                else
                    EXPECT_EQ(list.GetRecord(0)->FElement, etCircle);
                TOutlineLists shapesMade;
                // A second check through the code that joins elements into shapes: it has to find
                // one shape, and not file it under the name it gives to outlines with gaps.
                EXPECT_TRUE(list.CreateShapesWithErrorList(1, shapesMade));
                ASSERT_EQ(shapesMade.Count(), 1);
                EXPECT_NE(shapesMade.GetRecord(0)->fListName, TBoardOutlineObjectList::GapErrorListName);
            }
}

}  // namespace
