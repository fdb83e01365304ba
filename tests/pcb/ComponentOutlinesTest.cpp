/*
 * Checks how a component's outline, extents and names are worked out from its primitives on a
 * simulated board. The helpers build a known footprint of pads, run an outline routine into an
 * element list and reduce that list to its span, which the tests compare with hand-worked numbers.
 * Coordinates are either relative to the component (the extent rectangle) or on the board (the
 * extents and pad outlines), so the expected values differ by kX and kY. The later tests cover
 * primitives of mixed kinds, part names taken from a cross reference, and lists of designators
 * read from a board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "pcb/BoardIterators.h"
#include "pcb/ComponentOutlines.h"
#include "platform/host/sim/SimClient.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

constexpr TCoord kX = 5000000;
constexpr TCoord kY = 6000000;

struct Rect {
    double xl, yl, xh, yh;
};

// The rectangle spanned by the elements' points, rounded to whole units.
Rect spanOf(const TBoardOutlineObjectList& list)
{
    // Starting from inverted infinities lets the first point set all four sides. An empty list
    // therefore comes back as an inverted, infinite rectangle and equals no expected one.
    constexpr double inf = std::numeric_limits<double>::infinity();
    Rect r{inf, inf, -inf, -inf};
    for (const auto& e : list)
        for (const auto& [x, y] : {std::pair{e->FX1, e->FY1}, std::pair{e->FX2, e->FY2}}) {
            // Rounding takes off the small fractions that turning coordinates through an angle
            // leaves, so callers can compare the sides exactly.
            r.xl = std::min(r.xl, std::round(x));
            r.yl = std::min(r.yl, std::round(y));
            r.xh = std::max(r.xh, std::round(x));
            r.yh = std::max(r.yh, std::round(y));
        }
    return r;
}

void expectRect(const TBoardOutlineObjectList& list, Rect expected, const std::string& what)
{
    // A failed ASSERT leaves only this helper, not the test that called it. The span is then not
    // compared, but the caller goes on with its next statement.
    ASSERT_EQ(list.Count(), 4) << what;
    for (const auto& e : list)
        EXPECT_EQ(e->FElement, etLine) << what;
    const Rect r = spanOf(list);
    EXPECT_EQ(r.xl, expected.xl) << what;
    EXPECT_EQ(r.yl, expected.yl) << what;
    EXPECT_EQ(r.xh, expected.xh) << what;
    EXPECT_EQ(r.yh, expected.yh) << what;
}

// A footprint of four rectangular pads, 40 by 20 mil, at (+-100, +-50) mil about the location, and its
// designator 300 mil off to the right (a text never widens the rectangle).
std::shared_ptr<sim::SimComponent> fourPads(PcbBoardFixture& f, TV7_Layer padLayer = TopLayerValue())
{
    // The pad centres lie 1000000 and 500000 from the location and the half sizes are 200000 and
    // 100000, so the pads span +-1200000 by +-600000. Most expected values below rest on these two
    // sums.
    const auto c = f.AddComponent("U1", "QUAD", kX, kY);
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1})
            f.AddTo(c, f.AddPad(kX + sx * 1000000, kY + sy * 500000, 400000, 200000, eRectangular, 0, 0, padLayer));
    c->Name()->SetState_XLocation(kX + 3000000);
    return c;
}

Rect extentRectangle(const std::shared_ptr<sim::SimComponent>& c)
{
    TBoardOutlineObjectList target;
    GetComponentExtentRectangle(c, target);
    EXPECT_EQ(target.Count(), 4);
    return spanOf(target);
}

// The expected rectangle is the same in each pass because it is given in the component's own
// frame. Measured on the board, a quarter turn would swap the half sizes 1200000 and 600000.
TEST(ComponentExtentRectangle, PadsAndTextGiveThePadsRectangleInTheComponentsFrameAtEveryQuarterTurn)
{
    PcbBoardFixture f;
    const auto c = fourPads(f);
    for (const double rotation : {0.0, 90.0, 180.0, 270.0}) {
        c->SetState_Rotation(rotation);
        TBoardOutlineObjectList target;
        target.AddLine(0, 0, 1, 1);  // appended to
        GetComponentExtentRectangle(c, target);
        // Takes the seed line off again. Had the call emptied the list first, this would remove
        // one of the four sides and the count in expectRect would fail.
        target.Delete(0);
        expectRect(target, {-1200000, -600000, 1200000, 600000}, "rotation " + std::to_string(rotation));
    }
}

TEST(ComponentExtentRectangle, ADrawnOutlineDecidesUnlessItHasNoWidthOrHeight)
{
    struct Case {
        const char* what;
        std::vector<std::vector<TCoord>> tracks;  // x1, y1, x2, y2 about the location
        Rect expected;
    };
    // The tracks are 100000 wide, yet the closed outline is expected at 1500000 and not at
    // 1550000: the rectangle follows the tracks' end points. In the flat case the track still
    // gives the x range of +-2000000, while the pads supply +-600000 in y.
    const std::vector<Case> cases = {
        // An overlay rectangle narrower than the pads' rows: the pads are left out.
        {"closed outline",
         {{-1500000, -300000, 1500000, -300000},
          {1500000, -300000, 1500000, 300000},
          {1500000, 300000, -1500000, 300000},
          {-1500000, 300000, -1500000, -300000}},
         {-1500000, -300000, 1500000, 300000}},
        // One line through the location, where the texts stand too: no height, so the pads count.
        {"flat outline", {{-2000000, 0, 2000000, 0}}, {-2000000, -600000, 2000000, 600000}},
    };
    for (const auto& k : cases) {
        // A new board for each case keeps the tracks of one case out of the next.
        PcbBoardFixture f;
        const auto c = fourPads(f);
        c->Name()->SetState_XLocation(kX);
        for (const auto& t : k.tracks)
            f.AddTo(c, f.AddTrack(kX + t[0], kY + t[1], kX + t[2], kY + t[3], 100000, eV6_TopOverlay));
        const Rect r = extentRectangle(c);
        EXPECT_EQ(r.xl, k.expected.xl) << k.what;
        EXPECT_EQ(r.yl, k.expected.yl) << k.what;
        EXPECT_EQ(r.xh, k.expected.xh) << k.what;
        EXPECT_EQ(r.yh, k.expected.yh) << k.what;
    }
}

TEST(ComponentExtentRectangle, ABottomComponentGivesItsTopTwinsRectangle)
{
    for (const double rotation : {0.0, 90.0, 30.0}) {
        PcbBoardFixture f;
        // Lopsided, so that a mirror or a half turn would show.
        const auto top = fourPads(f);
        // The two tracks run the same diagonal there and back. Their box has both width and
        // height, and its right side at 2500000 lies well beyond the pads' 1200000.
        f.AddTo(top, f.AddTrack(kX - 1000000, kY + 500000, kX + 2500000, kY + 1500000, 100000, eV6_TopOverlay));
        f.AddTo(top, f.AddTrack(kX + 2500000, kY + 1500000, kX - 1000000, kY + 500000, 100000, eV6_TopOverlay));
        top->SetState_Rotation(rotation);
        const Rect expected = extentRectangle(top);
        top->SetState_V7Layer(BottomLayerValue());
        // Stops here if the component did not change sides, since comparing a top component with
        // itself would prove nothing.
        ASSERT_EQ(top->GetState_V7Layer(), BottomLayerValue());
        const Rect r = extentRectangle(top);
        // One unit of play is left because a turn of 30 degrees does not land on whole
        // coordinates.
        EXPECT_NEAR(r.xl, expected.xl, 1) << rotation;
        EXPECT_NEAR(r.yl, expected.yl, 1) << rotation;
        EXPECT_NEAR(r.xh, expected.xh, 1) << rotation;
        EXPECT_NEAR(r.yh, expected.yh, 1) << rotation;
        // Ties the result to a known number as well, so that two rectangles that are wrong in the
        // same way do not pass.
        EXPECT_NEAR(expected.xh, 2500000, 1) << rotation;
    }
}

TEST(ComponentExtents, OnlyPrimitivesOnSignalOverlayAndMultiLayersCountAndNeverTexts)
{
    PcbBoardFixture f;
    const auto c = fourPads(f);
    // The mechanical track and the keep-out fill both reach further than the pads, so either one
    // would widen the result if it counted. Only the overlay track does: half its length plus half
    // its width, 900000 + 50000, gives the 950000 expected in y.
    f.AddTo(c, f.AddTrack(kX - 9000000, kY, kX + 9000000, kY, 100000, MechanicalLayerValue(1)));
    f.AddTo(c, f.AddTrack(kX, kY - 900000, kX, kY + 900000, 100000, eV6_BottomOverlay));
    f.AddTo(c, f.AddFill(kX - 5000000, kY, kX - 4000000, kY + 100000, 0, eV6_KeepOutLayer));
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    GetComponentExtents(c, minX, minY, maxX, maxY);
    EXPECT_EQ(minX, kX - 1200000);
    EXPECT_EQ(minY, kY - 950000);
    EXPECT_EQ(maxX, kX + 1200000);
    EXPECT_EQ(maxY, kY + 950000);

    // The pads alone, on the board, in their own order of lines.
    TBoardOutlineObjectList lines;
    // The y range falls back from 950000 to 600000 here, because the overlay track counts for the
    // component's extents but not for the pads'.
    ComponentPadExtentsToOutline(c, lines);
    expectRect(lines, {kX - 1200000, kY - 600000, kX + 1200000, kY + 600000}, "pads");
    // The first line runs along the low y side from left to right, and the second ends at the high
    // y side.
    EXPECT_EQ(lines.GetRecord(0)->FX1, kX - 1200000);
    EXPECT_EQ(lines.GetRecord(0)->FY1, kY - 600000);
    EXPECT_EQ(lines.GetRecord(0)->FX2, kX + 1200000);
    EXPECT_EQ(lines.GetRecord(1)->FY2, kY + 600000);

    // Without pads, the component's extents; without anything on an outline layer, the start values.
    const auto drawn = f.AddComponent("D1", "DRAWN", kX, kY);
    // With a width of 0 the extents are exactly the track's end points.
    f.AddTo(drawn, f.AddTrack(kX, kY, kX + 1000000, kY + 2000000, 0, eV6_TopOverlay));
    lines.Clear();
    ComponentPadExtentsToOutline(drawn, lines);
    expectRect(lines, {kX, kY, kX + 1000000, kY + 2000000}, "no pads");
    const auto empty = f.AddComponent("E1", "EMPTY", kX, kY);
    f.AddTo(empty, f.AddTrack(kX, kY, kX + 1000000, kY, 0, MechanicalLayerValue(2)));
    // The four variables still hold the first component's extents, so the comparison also shows
    // that the call sets them afresh when nothing counts.
    GetComponentExtents(empty, minX, minY, maxX, maxY);
    EXPECT_EQ(std::vector<int>({minX, minY, maxX, maxY}),
              std::vector<int>({kNoExtentMinimum, kNoExtentMinimum, kNoExtentMaximum, kNoExtentMaximum}));
}

TEST(ComponentPrimitives, EachKindReadsIntoTheOneListAndARegionKeepsWhatCameBefore)
{
    PcbBoardFixture f;
    TInterfaceList primitives;
    for (const auto& t : std::vector<std::vector<TCoord>>{
             {0, 0, 1000000, 0}, {1000000, 0, 1000000, 1000000}, {1000000, 1000000, 0, 1000000}, {0, 1000000, 0, 0}})
        primitives.push_back(f.AddTrack(t[0], t[1], t[2], t[3])->Handle());
    primitives.push_back(f.AddRegion(PcbBoardFixture::rectangle(5000000, 5000000, 6000000, 5500000))->Handle());
    primitives.push_back(f.AddFill(0, 0, 100000, 100000)->Handle());
    primitives.push_back(f.AddArc(0, 0, 100000, 0, 90)->Handle());
    primitives.push_back(f.AddPad(0, 0, 100000, 100000, eRounded)->Handle());
    // A null entry has to be stepped over without ending the read or adding an element.
    primitives.push_back(nullptr);
    const auto text = f.AddText(0, 0, "AB");

    TBoardOutlineObjectList list;
    PrimitivesToOutlineList(primitives, true, list);
    // The tally is indexed by element kind, so it relies on no kind in the list being above
    // etChampheredRectangle.
    std::vector<int> kinds(etChampheredRectangle + 1, 0);
    for (const auto& e : list)
        ++kinds[e->FElement];
    EXPECT_EQ(kinds[etLine], 8);  // four tracks and the region's four sides
    EXPECT_EQ(kinds[etRectangle], 1);
    EXPECT_EQ(kinds[etArc], 1);
    // The fill, the arc, the pad and the null entry together bring only two elements: 8 + 1 + 1 =
    // 10.
    EXPECT_EQ(list.Count(), 10);

    // A text is one text element, or its strokes.
    TBoardOutlineObjectList trueType;
    PrimitivesToOutlineList({text->Handle()}, true, trueType);
    ASSERT_EQ(trueType.Count(), 1);
    EXPECT_EQ(trueType.GetRecord(0)->FElement, etText);
    TBoardOutlineObjectList strokes;
    PrimitivesToOutlineList({text->Handle()}, false, strokes);
    EXPECT_GT(strokes.Count(), 1);
    EXPECT_EQ(strokes.GetRecord(0)->FElement, etLine);

    // An empty list answers false, although it holds nothing but pads and text in the literal
    // sense.
    EXPECT_FALSE(HasOnlyPadsAndText({}));
    // Index 7 follows from the order above: tracks 0 to 3, region 4, fill 5, arc 6, pad 7.
    // Inserting a primitive earlier shifts it.
    const auto& pad = primitives[7];
    EXPECT_TRUE(HasOnlyPadsAndText({pad, nullptr, text->Handle()}));
    EXPECT_FALSE(HasOnlyPadsAndText({pad, primitives[0]}));
}

TEST(ComponentNames, PartNameFromTheCrossReferenceOrTheSanitisedFootprint)
{
    rtl::TStringList xref;
    xref.Add("SOIC8=\"C:\\Parts\\soic 8.v2.SLDPRT\"");
    xref.Add("R0603=");
    xref.Add("C0805=\"\"");
    struct Case {
        const char* footprint;
        const rtl::TStringList* list;
        bool use;
        const char* expected;
    };
    // The footprint is looked up without regard to case, and a hit loses its quotes and only its
    // last extension, so "soic 8.v2.SLDPRT" gives "soic 8.v2" with the space kept. Without a
    // usable value (list missing or not to be used, no entry, empty or just quotes) the footprint
    // itself is the name, with space and slash turned into underscores.
    const std::vector<Case> cases = {
        {"soic8", &xref, true, "C:\\Parts\\soic 8.v2"},
        {"SOIC8", &xref, false, "SOIC8"},
        {"SOIC8", nullptr, true, "SOIC8"},
        {"QFN 32/A", &xref, true, "QFN_32_A"},
        {"R0603", &xref, true, "R0603"},
        {"C0805", &xref, true, "C0805"},
    };
    for (const auto& k : cases) {
        std::string part = "left over";
        PartNameForFootprintFromXref(k.footprint, k.list, k.use, part);
        EXPECT_EQ(part, k.expected) << k.footprint;
    }
}

TEST(ComponentNames, ListsOfDesignatorsAndTheirFirstLetters)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope{client};
    PcbBoardFixture f;
    // ListDesignatorFirstLetters takes no board, so it depends on the host client in scope and on
    // the current board set here.
    client->PcbServer()->SetCurrentBoard(f.board);
    for (const auto& [designator, pattern] : std::vector<std::pair<std::string, std::string>>{
             {"R1", "R0603"}, {"R2", ""}, {"C1", "C0805"}, {"", "X"}, {"r3", ""}})
        f.AddComponent(designator, pattern, kX, kY);

    rtl::TStringList letters;
    letters.Add("Q");
    ListComponentDesignatorLetters(f.board, letters);
    // Letters already in the list stay, and new ones follow in the order first met. The empty
    // designator adds nothing, and r3 adds no second letter beside R.
    EXPECT_EQ(letters.Text(), "Q\r\nR\r\nC\r\n");
    rtl::TStringList current;
    ListDesignatorFirstLetters(current);
    EXPECT_EQ(current.Text(), "R\r\nC\r\n");

    rtl::TStringList names;
    names.Add("stale");
    ListComponentsWithoutFootprint(f.board, names);
    // Unlike the letters, this list is emptied first, and the designators keep their own case.
    EXPECT_EQ(names.Text(), "R2\r\nr3\r\n");

    std::string colour;
    GetDefaultColourForKey("PcbColour", colour);
    EXPECT_EQ(colour, "clGreen");
}

}  // namespace
