// Copying a layer onto the outliner's temporary board, and refitting outline arcs onto hole circles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/OutlineObject.h"
#include "pcb/TempPcbLayerCopy.h"
#include "platform/host/sim/SimPcbFile.h"
#include "PlacingTestSupport.h"

namespace {

using placing_test::PlacingHost;

const TV7_Layer kTop = TopLayerValue();
const TV7_Layer kBottom = BottomLayerValue();

// A source board in a host, and the temporary board its copies go to.
struct CopyHost : PlacingHost {
    testsupport::PcbBoardFixture t{"C:\\Boards\\Temp.PcbDoc"};
    TInterfaceList texts;

    // The target stays kTop whatever the source layer is, so a copy from kBottom also shows that
    // objects change layer on the way. The source is the inherited `board`; the copies go to the
    // board of `t`.
    void copy(TV7_Layer layer, TOutliningAction action, bool doPadsWithTracks = false)
    {
        CopyLayerObjectsToTempPcb(board, t.board, layer, texts, false, doPadsWithTracks, action, kTop);
    }
    // Keeps the handles that are a T, in the temporary board's object order. Callers index the
    // result and compare it with literal lists, so they count on that order as well as on the
    // number.
    template <class T>
    std::vector<std::shared_ptr<T>> copies() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& object : t.board->Objects())
            if (auto typed = std::dynamic_pointer_cast<T>(object->Handle()))
                found.push_back(std::move(typed));
        return found;
    }
    std::vector<TCoord> trackWidths() const
    {
        std::vector<TCoord> widths;
        for (const auto& track : copies<IPCB_Track>())
            widths.push_back(track->GetState_Width());
        return widths;
    }
};

// Lists the vertices so that contours of two different objects can be compared by value. A null
// contour gives an empty list, because the loop condition tests the pointer before it asks for the
// count.
std::vector<std::pair<TCoord, TCoord>> points(const std::shared_ptr<IPCB_Contour>& contour)
{
    std::vector<std::pair<TCoord, TCoord>> result;
    for (int i = 0; contour && i < contour->GetState_Count(); ++i)
        result.emplace_back(contour->GetState_PointX(i), contour->GetState_PointY(i));
    return result;
}

// Mixes objects that must be copied with others on the board that must stay behind, then counts by
// type: one track of four, one fill of two, two regions of four, and no pad or text.
TEST(TempPcbLayerCopy, CopiesTheLayersCopperWithoutNetsAndLeavesTheSourceAsItWas)
{
    CopyHost h;
    auto& f = h.f;
    const auto netTrack = f.AddTrack(0, 0, 1000000, 0, 100000, kBottom);
    netTrack->SetState_Net(h.board->AddNet("GND"));
    f.AddTrack(0, 500000, 1000000, 500000, 100000, kBottom)->SetState_IsKeepout(true);
    const auto polygon = f.AddPolygon(3000000, 0, 4000000, 1000000, "GND", kBottom);
    // This track lies on the copied layer too, but belongs to the polygon. The single width
    // expected below means that the pieces of a polygon are left out.
    polygon->AddPiece(f.AddTrack(3000000, 0, 4000000, 0, 100000, kBottom));
    f.AddArc(2000000, 2000000, 300000, 30, 120, 80000, kBottom);
    f.AddFill(0, 2000000, 400000, 2400000, 15, kBottom);
    f.AddFill(0, 3000000, 400000, 3400000, 0, kBottom)->SetState_IsKeepout(true);
    const auto holed = f.AddRegion(f.rectangle(5000000, 0, 6000000, 1000000),
                                   {f.rectangle(5200000, 200000, 5400000, 400000)}, kBottom);
    // Three regions of other kinds. One of them is expected among the copies and, like the holed
    // region, must arrive as plain copper, since the loop below checks the kind of each copied
    // region.
    f.AddRegion(f.rectangle(7000000, 0, 7500000, 500000), {}, kBottom, eRegionKind_NamedRegion);
    f.AddRegion(f.rectangle(8000000, 0, 8500000, 500000), {}, kBottom, eRegionKind_Cutout);
    f.AddRegion(f.rectangle(9000000, 0, 9500000, 500000), {}, kBottom, eRegionKind_BoardCutout);
    f.AddPad(0, 5000000, 500000, 500000, eRectangular, 0, 0, kBottom);
    const auto text = f.AddText(0, 6000000, "ABC", 600000, 0, kBottom);
    f.AddTrack(0, 7000000, 1000000, 7000000, 100000, kTop);  // another layer
    // The board is written out as text before the copy and compared afterwards. A net cleared on
    // the source track instead of on its copy would make the two texts differ.
    const std::string before = sim::BoardFileText(*h.board, "C:\\Boards");

    h.copy(kBottom, olTRACKS);

    EXPECT_EQ(sim::BoardFileText(*h.board, "C:\\Boards"), before);
    EXPECT_EQ(h.trackWidths(), std::vector<TCoord>{100000});
    ASSERT_EQ(h.copies<IPCB_Arc>().size(), 1u);
    const auto arc = h.copies<IPCB_Arc>()[0];
    EXPECT_EQ(arc->GetState_Radius(), 300000);
    EXPECT_EQ(arc->GetState_LineWidth(), 80000);
    EXPECT_DOUBLE_EQ(arc->GetState_EndAngle(), 120);
    ASSERT_EQ(h.copies<IPCB_Fill>().size(), 1u);
    EXPECT_DOUBLE_EQ(h.copies<IPCB_Fill>()[0]->GetState_Rotation(), 15);
    const auto regions = h.copies<IPCB_Region>();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(points(regions[0]->MainContour()), points(holed->MainContour()));
    ASSERT_EQ(regions[0]->GetHoleCount(), 1);
    EXPECT_EQ(points(regions[0]->Holes(0)), points(holed->Holes(0)));
    EXPECT_TRUE(h.copies<IPCB_Pad>().empty());
    EXPECT_TRUE(h.copies<IPCB_Text>().empty());
    for (const auto& copy : h.copies<IPCB_Primitive>()) {
        EXPECT_EQ(copy->GetState_V7Layer(), kTop);
        EXPECT_FALSE(copy->GetState_Net());
        if (const auto region = std::dynamic_pointer_cast<IPCB_Region>(copy)) {
            EXPECT_EQ(region->GetState_Kind(), eRegionKind_Copper);
        }
    }
    EXPECT_EQ(h.texts, TInterfaceList{text});
    h.expectBalanced();
}

// As soon as an object on the layer is selected, unselected ones are passed over. With nothing
// selected both tracks are copied and, where pads are asked for, the one pad and the two vias make
// three pads.
TEST(TempPcbLayerCopy, SelectionLimitsTheCopy)
{
    struct Case {
        const char* name;
        bool selectTrack;
        bool selectVia;
        TOutliningAction action;
        bool doPadsWithTracks;
        std::size_t tracks;
        std::size_t pads;
    };
    // The third case follows from two rules: the selected via reaches the layer, so the selection
    // counts, but a plain tracks action copies no vias. The two unselected tracks are passed over
    // as well, and nothing arrives.
    for (const Case c : {
             Case{"one track selected", true, false, olTRACKS, false, 1, 0},
             Case{"selected via, pads with tracks", false, true, olTRACKS, true, 0, 1},
             Case{"a via through the layer counts as on it", false, true, olTRACKS, false, 0, 0},
             Case{"nothing selected, pads with tracks", false, false, olTRACKS, true, 2, 3},
             Case{"selected via, vias action", false, true, olVIAS, false, 0, 1},
         }) {
        // A new host for each case, since copies pile up on the temporary board.
        CopyHost h;
        const auto track = h.f.AddTrack(0, 0, 1000000, 0);
        h.f.AddTrack(0, 2000000, 1000000, 2000000);
        const auto via = h.f.AddVia(3000000, 0, 500000, 200000);
        h.f.AddVia(3000000, 2000000, 500000, 200000);
        h.f.AddPad(5000000, 0, 600000, 600000, eRounded, 300000);
        track->SetState_Selected(c.selectTrack);
        via->SetState_Selected(c.selectVia);
        h.copy(kTop, c.action, c.doPadsWithTracks);
        EXPECT_EQ(h.copies<IPCB_Track>().size(), c.tracks) << c.name;
        EXPECT_EQ(h.copies<IPCB_Pad>().size(), c.pads) << c.name;
    }
}

// An object is left out when its hole is as large as its copper, because no copper remains to
// outline. The others arrive in board order, which lets the loop match them to the table by index.
TEST(TempPcbLayerCopy, PadsAndViasBecomePadsUnlessDrilledAway)
{
    CopyHost h;
    auto& f = h.f;
    // Turned by 45 degrees here but expected at 0, as turning a round pad with equal sides doesn't
    // change its shape. The rectangular pad must keep its 30 degrees.
    f.AddPad(0, 0, 600000, 600000, eRounded, 300000, 45, eV6_MultiLayer, "Round");
    f.AddPad(2000000, 0, 600000, 400000, eRectangular, 200000, 30, eV6_MultiLayer, "Rect");
    f.AddPad(4000000, 0, 300000, 300000, eRounded, 300000, 0, eV6_MultiLayer, "Drilled");
    f.AddPad(6000000, 0, 500000, 200000, eRectangular, 0, 90, kTop, "Smd");
    f.AddPad(8000000, 0, 500000, 200000, eRectangular, 0, 0, kBottom, "Under");
    h.copy(kTop, olPADS);
    struct Expected {
        std::string name;
        TCoord x, xSize, ySize, hole;
        TShape shape;
        double rotation;
    };
    const std::vector<Expected> expected{{"Round", 0, 600000, 600000, 300000, eRounded, 0},
                                         {"Rect", 2000000, 600000, 400000, 200000, eRectangular, 30},
                                         {"Smd", 6000000, 500000, 200000, 0, eRectangular, 90}};
    const auto pads = h.copies<IPCB_Pad>();
    ASSERT_EQ(pads.size(), expected.size());
    for (std::size_t i = 0; i < pads.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(pads[i]->GetState_Name(), e.name);
        EXPECT_EQ(pads[i]->GetState_XLocation(), e.x) << e.name;
        EXPECT_EQ(pads[i]->GetState_TopXSize(), e.xSize) << e.name;
        EXPECT_EQ(pads[i]->GetState_TopYSize(), e.ySize) << e.name;
        EXPECT_EQ(pads[i]->GetState_HoleSize(), e.hole) << e.name;
        EXPECT_EQ(pads[i]->GetState_TopShape(), e.shape) << e.name;
        EXPECT_DOUBLE_EQ(pads[i]->GetState_Rotation(), e.rotation) << e.name;
        EXPECT_EQ(pads[i]->GetState_V7Layer(), kTop) << e.name;
    }

    CopyHost v;
    v.f.AddVia(0, 0, 500000, 200000);
    v.f.AddVia(2000000, 0, 200000, 200000);                            // drilled away
    v.f.AddVia(4000000, 0, 500000, 200000, MidLayerValue(1), kBottom);  // does not reach the top layer
    v.copy(kTop, olVIAS);
    const auto vias = v.copies<IPCB_Pad>();
    ASSERT_EQ(vias.size(), 1u);
    EXPECT_EQ(vias[0]->GetState_XLocation(), 0);
    EXPECT_EQ(vias[0]->GetState_TopXSize(), 500000);
    EXPECT_EQ(vias[0]->GetState_TopYSize(), 500000);
    EXPECT_EQ(vias[0]->GetState_HoleSize(), 200000);
    EXPECT_EQ(vias[0]->GetState_TopShape(), eRounded);
    EXPECT_TRUE(vias[0]->GetState_Plated());
    EXPECT_TRUE(vias[0]->GetState_Moveable());
    EXPECT_EQ(vias[0]->GetState_Name(), "");
    v.expectBalanced();
}

// A track is narrowed when it ends on the pad's centre and is as wide as the pad measured across
// the track: along x for a vertical track, along y for a horizontal one. The expected 99000 is
// 1000 less than the pad.
TEST(TempPcbLayerCopy, TracksAsWideAsTheirPadAreNarrowed)
{
    struct Case {
        const char* name;
        double rotation;
        TCoord xSize, ySize;
        TCoord dx, dy;  // the track's far end from the pad's centre
        TCoord from;    // how far the near end lies from the centre, in x
        TCoord width;
        TCoord expected;
    };
    // A turned pad has its sizes swapped: at 90 degrees it measures 150000 along x and 100000
    // along y, so the horizontal track of 100000 matches and is narrowed. At 270 degrees the
    // vertical track meets 150000 and keeps its width. At 45 degrees there are no sizes along the
    // axes to compare with, so the track is left alone.
    for (const Case c : {
             Case{"vertical across the narrow side", 0, 100000, 150000, 0, 500000, 0, 100000, 99000},
             Case{"horizontal", 0, 100000, 150000, 500000, 0, 0, 100000, 100000},
             Case{"pad at 45 degrees", 45, 100000, 150000, 0, 500000, 0, 100000, 100000},
             Case{"pad at 90 degrees, horizontal", 90, 100000, 150000, 500000, 0, 0, 100000, 99000},
             Case{"pad at 270 degrees, vertical", 270, 100000, 150000, 0, 500000, 0, 100000, 100000},
             Case{"square pad, diagonal track", 0, 100000, 100000, 300000, 300000, 0, 100000, 99000},
             Case{"narrower than the pad", 0, 100000, 150000, 0, 500000, 0, 90000, 90000},
             Case{"not leaving the centre", 0, 100000, 150000, 0, 500000, 1, 100000, 100000},
         }) {
        CopyHost h;
        const TCoord x = 1000000;
        const TCoord y = 1000000;
        h.t.AddPad(x, y, c.xSize, c.ySize, eRectangular, 0, c.rotation, kTop);
        // Here the track's second end is on the pad; the layer copy further down draws from the
        // centre outwards, so both ends get their turn. A `from` of 1 puts the end one unit beside
        // the centre, which is enough to keep the width.
        const auto track = h.t.AddTrack(x + c.dx, y + c.dy, x + c.from, y, c.width);
        NarrowTracksOfPadWidth(h.t.board, kTop, kPadWidthTrackNarrowing);
        EXPECT_EQ(track->GetState_Width(), c.expected) << c.name;
    }

    // The same through the copy of a layer with its pads.
    CopyHost h;
    h.f.AddPad(0, 0, 100000, 150000, eRectangular, 50000);
    h.f.AddTrack(0, 0, 0, 1000000, 100000);
    h.f.AddTrack(0, 0, 1000000, 0, 100000);
    h.copy(kTop, olTRACKS, true);
    EXPECT_EQ(h.trackWidths(), (std::vector<TCoord>{99000, 100000}));
    h.expectBalanced();
}

// The sizes are known for quarter turns from 0 to 360 and swap at 90 and 270. For 45 and -90 the
// function returns false.
TEST(TempPcbLayerCopy, PadSizesAlongTheAxesFollowQuarterTurns)
{
    struct Case {
        double rotation;
        bool known;
        TCoord acrossX, acrossY;
    };
    for (const Case c : {Case{0, true, 100000, 150000}, Case{90, true, 150000, 100000}, Case{180, true, 100000, 150000},
                         Case{270, true, 150000, 100000}, Case{360, true, 100000, 150000}, Case{45, false, -1, -1},
                         Case{-90, false, -1, -1}}) {
        testsupport::PcbBoardFixture f;
        const auto pad = f.AddPad(0, 0, 100000, 150000, eRectangular, 0, c.rotation, kTop);
        // The outputs start at -1, which no pad size is, so the checks can tell that a false
        // result leaves them untouched.
        TCoord acrossX = -1;
        TCoord acrossY = -1;
        EXPECT_EQ(GetPadSizesAlongAxes(pad, kTop, acrossX, acrossY), c.known) << c.rotation;
        EXPECT_EQ(acrossX, c.acrossX) << c.rotation;
        EXPECT_EQ(acrossY, c.acrossY) << c.rotation;
    }
}

// A tear-drop is copied at full width like a plain track or arc and then once more, 10000
// narrower. The second copies come after the full-width ones.
TEST(TempPcbLayerCopy, TearDropsGetANarrowerSecondCopyForEveryAction)
{
    CopyHost h;
    const auto wide = h.f.AddTrack(0, 0, 1000000, 0, 200000);
    wide->SetData(sim::SimTrackData{0, 0, 1000000, 0, 200000, true});
    const auto thin = h.f.AddTrack(0, 1000000, 1000000, 1000000, 10000);
    // Taking 10000 off this width would leave 0, so it gets no second copy.
    thin->SetData(sim::SimTrackData{0, 1000000, 1000000, 1000000, 10000, true});
    const auto arc = h.f.AddArc(3000000, 0, 300000, 0, 90, 150000);
    arc->SetData(sim::SimArcData{3000000, 0, 300000, 150000, 0, 90, true});
    const auto component = h.f.AddComponent("U1", "SO8", 5000000, 0);
    // Inside a component a tear-drop is copied once only: its 200000 is the third width, and
    // 190000 appears just once, for the free track.
    const auto member = h.f.AddTo(component, h.f.AddTrack(5000000, 0, 6000000, 0, 200000));
    member->SetData(sim::SimTrackData{5000000, 0, 6000000, 0, 200000, true});

    h.copy(kTop, olTRACKS);
    EXPECT_EQ(h.trackWidths(), (std::vector<TCoord>{200000, 10000, 200000, 190000}));
    std::vector<TCoord> arcWidths;
    for (const auto& copy : h.copies<IPCB_Arc>())
        arcWidths.push_back(copy->GetState_LineWidth());
    EXPECT_EQ(arcWidths, (std::vector<TCoord>{150000, 140000}));

    // A pads action copies no tracks, but still the narrowed tear-drops.
    CopyHost p;
    p.f.AddTrack(0, 0, 1000000, 0, 200000)->SetData(sim::SimTrackData{0, 0, 1000000, 0, 200000, true});
    p.copy(kTop, olPADS);
    EXPECT_EQ(p.trackWidths(), std::vector<TCoord>{190000});
}

// The component's special string is replaced by a new text that says U7 and takes over position,
// rotation, size and layer. The replacement must not touch the source text, which keeps its own
// wording.
TEST(TempPcbLayerCopy, DesignatorSpecialStringIsOutlinedAsTheDesignator)
{
    CopyHost h;
    const TV7_Layer overlay = eV6_TopOverlay;
    const auto component = h.f.AddComponent("U7", "SO8", 1000000, 1000000);
    component->SetState_NameOn(false);  // the special string shows the designator instead
    const auto special = h.f.AddTo(component, h.f.AddText(1000000, 1200000, ".designator", 600000, 90, overlay));
    const auto free = h.f.AddText(3000000, 1000000, ".DESIGNATOR", 600000, 0, overlay);
    const std::string before = sim::BoardFileText(*h.board, "C:\\Boards");

    h.copy(overlay, olOVERLAYTEXT);

    ASSERT_EQ(h.texts.size(), 2u);
    const auto outlined = std::dynamic_pointer_cast<IPCB_Text>(h.texts[0]);
    ASSERT_TRUE(outlined);
    EXPECT_EQ(outlined->GetState_Text(), "U7");
    EXPECT_EQ(outlined->GetState_XLocation(), 1000000);
    EXPECT_EQ(outlined->GetState_YLocation(), 1200000);
    EXPECT_DOUBLE_EQ(outlined->GetState_Rotation(), 90);
    EXPECT_EQ(outlined->GetState_Size(), 600000);
    EXPECT_EQ(outlined->GetState_V7Layer(), overlay);
    EXPECT_EQ(h.texts[1], free);  // no component: taken as it is
    EXPECT_EQ(special->GetState_Text(), ".designator");
    EXPECT_EQ(sim::BoardFileText(*h.board, "C:\\Boards"), before);
    EXPECT_TRUE(h.t.board->Objects().empty());
    EXPECT_EQ(GetComponentDesignatorText(free), "");
}

// --- hole refit ---

constexpr TCoord kX = 2000000;
constexpr TCoord kY = 2000000;
const TV7_Layer kOutline = MechanicalLayerValue(1);

// Gives a point on a circle round (kX, kY). For radius 3000 at 90 degrees with `along` -200000,
// the cosine is 0 and the sine 1, so the result is (kX + 200000, kY + 3000), straight to the right
// of the circle's top.
std::pair<TCoord, TCoord> onCircle(double radius, double degrees, double along = 0)
{
    const double a = degrees * std::numbers::pi / 180.0;
    // `along` moves on from the point in the direction the arc runs there (anticlockwise tangent).
    return {static_cast<TCoord>(std::lround(kX + radius * std::cos(a) - along * std::sin(a))),
            static_cast<TCoord>(std::lround(kY + radius * std::sin(a) + along * std::cos(a)))};
}

// With a sweep of 180 the arc runs from the top over the left to the bottom, and both tracks lead
// off to the right, parallel and one arc diameter apart. Ends are shared, so the three pieces
// join.
struct RefitBoard {
    CopyHost h;
    std::shared_ptr<sim::SimArc> arc;
    std::shared_ptr<sim::SimTrack> atStart;  // meets the arc's start with its second end
    std::shared_ptr<sim::SimTrack> atEnd;    // meets the arc's end with its first end

    RefitBoard(TCoord arcRadius, double sweep)
    {
        arc = h.t.AddArc(kX, kY, arcRadius, 90, 90 + sweep, 10000, kOutline);
        const auto [sx, sy] = onCircle(arcRadius, 90);
        const auto [fx, fy] = onCircle(arcRadius, 90, -200000);  // leaves the start backwards
        atStart = h.t.AddTrack(fx, fy, sx, sy, 10000, kOutline);
        const auto [ex, ey] = onCircle(arcRadius, 90 + sweep);
        const auto [gx, gy] = onCircle(arcRadius, 90 + sweep, 200000);
        atEnd = h.t.AddTrack(ex, ey, gx, gy, 10000, kOutline);
    }
};

// The hole is 10000 wide, so the arc's radius grows from 3000 to 5000. The tracks lie 3000 above
// and below the centre and meet the larger circle 4000 to its right, since 3000, 4000 and 5000
// form a right triangle.
TEST(TempPcbLayerCopy, HalfCircleAroundAHoleIsRefittedOntoTheHolesCircle)
{
    for (const bool vias : {false, true}) {
        RefitBoard r(3000, 180);
        // The hole is drawn on the source board and the arc on the temporary one, as the refit
        // takes both boards.
        if (vias) {
            r.h.f.AddVia(kX, kY, 20000, 10000);
            RefitHoleArcsOfVias(r.h.board, r.h.t.board, kOutline);
        } else {
            r.h.f.AddPad(kX, kY, 20000, 20000, eRounded, 10000);
            RefitHoleArcsOfPads(r.h.board, r.h.t.board, kOutline);
        }
        EXPECT_EQ(r.arc->GetState_Radius(), 5000);
        // Start and end change sides: the arc, running anticlockwise, now begins on the lower
        // track and ends on the upper one. It covers the hole's circle between the tracks on the
        // right, where the half circle lay on the left.
        EXPECT_EQ(r.arc->GetState_StartX(), kX + 4000);
        EXPECT_EQ(r.arc->GetState_StartY(), kY - 3000);
        EXPECT_EQ(r.arc->GetState_EndX(), kX + 4000);
        EXPECT_EQ(r.arc->GetState_EndY(), kY + 3000);
        // Each track keeps its far end and its line, and now ends on the hole's circle.
        EXPECT_EQ(r.atStart->GetState_X1(), kX + 200000);
        EXPECT_EQ(r.atStart->GetState_Y1(), kY + 3000);
        EXPECT_EQ(r.atStart->GetState_X2(), kX + 4000);
        EXPECT_EQ(r.atStart->GetState_Y2(), kY + 3000);
        EXPECT_EQ(r.atEnd->GetState_X1(), kX + 4000);
        EXPECT_EQ(r.atEnd->GetState_Y1(), kY - 3000);
        EXPECT_EQ(r.atEnd->GetState_X2(), kX + 200000);
        EXPECT_EQ(r.atEnd->GetState_Y2(), kY - 3000);
        r.h.expectBalanced();
    }
}

// The sweep may differ from 180 by one degree but not by two, and the arc's radius may equal the
// hole's but not exceed it.
TEST(TempPcbLayerCopy, OnlyNearHalfCirclesNoWiderThanTheHoleAreRefitted)
{
    struct Case {
        TCoord radius;
        double sweep;
        bool refitted;
    };
    for (const Case c : {Case{3000, 179, true}, Case{3000, 181, true}, Case{3000, 178, false}, Case{6000, 180, false},
                         Case{5000, 180, true}}) {
        RefitBoard r(c.radius, c.sweep);
        const auto startFar = std::pair{r.atStart->GetState_X1(), r.atStart->GetState_Y1()};
        const auto endFar = std::pair{r.atEnd->GetState_X2(), r.atEnd->GetState_Y2()};
        const TCoord startX2 = r.atStart->GetState_X2();
        RefitHalfCircleArcsAroundHole(r.h.t.board, kX, kY, kOutline, 5000);
        const std::string name = std::to_string(c.radius) + " / " + std::to_string(c.sweep);
        EXPECT_EQ(r.arc->GetState_Radius(), c.refitted ? 5000 : c.radius) << name;
        EXPECT_EQ((std::pair{r.atStart->GetState_X1(), r.atStart->GetState_Y1()}), startFar) << name;
        EXPECT_EQ((std::pair{r.atEnd->GetState_X2(), r.atEnd->GetState_Y2()}), endFar) << name;
        if (c.refitted) {
            // The track that met the arc's start now meets its end, and the other way round.
            EXPECT_EQ((std::pair{r.atStart->GetState_X2(), r.atStart->GetState_Y2()}),
                      (std::pair{r.arc->GetState_EndX(), r.arc->GetState_EndY()})) << name;
            EXPECT_EQ((std::pair{r.atEnd->GetState_X1(), r.atEnd->GetState_Y1()}),
                      (std::pair{r.arc->GetState_StartX(), r.arc->GetState_StartY()})) << name;
        } else {
            EXPECT_EQ(r.atStart->GetState_X2(), startX2) << name;
        }
    }
}

}  // namespace
