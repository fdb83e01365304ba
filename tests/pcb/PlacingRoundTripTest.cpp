// Primitives read into outline lists, placed from those lists and read again come back with every
// field both directions carry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pcb/PrimitivePlacers.h"
#include "pcb/PrimitiveReaders.h"
#include "pcb/ShapePlacers.h"
#include "PlacingTestSupport.h"
#include "support/GeometryAssertions.h"

namespace {

using namespace placing_test;
using geometry_assert::SameElements;
using sim::SimPoint;

// Reads the primitives of the kind that were added after the first `skip` of them.
template <class Sim, class Reader>
void readFrom(const PlacingHost& h, size_t skip, TBoardOutlineObjectList& list, Reader read)
{
    // Objects come in board order, so skipping as many as the test added itself leaves the placed
    // ones, provided placing appends to the board. A skip beyond the end reads nothing, and the
    // short list then fails the caller's comparison.
    const auto found = h.all<Sim>();
    for (size_t i = skip; i < found.size(); ++i)
        read(found[i], list);
}

// Widths are compared exactly and index by index, so both lists must have been read in the same
// order of kinds. The fatal count check leaves only this helper, not the calling test, and keeps
// GetRecord inside both lists.
void expectSameWidths(const TBoardOutlineObjectList& actual, const TBoardOutlineObjectList& expected)
{
    ASSERT_EQ(actual.Count(), expected.Count());
    for (int i = 0; i < actual.Count(); ++i)
        EXPECT_EQ(actual.GetRecord(i)->fWidthOrHeight, expected.GetRecord(i)->fWidthOrHeight) << i;
}

TEST(PlacingRoundTrip, TracksArcsCirclesAndFills)
{
    PlacingHost h;
    h.f.AddTrack(1000001, 2000003, 3000005, -400007, 12345);
    h.f.AddArc(5000001, 5000002, 1000003, 30, 250, 20001);   // anticlockwise
    h.f.AddArc(5000001, 5000002, 1000003, 300, 45, 20001);   // across 0 degrees
    h.f.AddArc(7000000, 7000000, 2000001, 0, 360, 30001);    // a circle
    h.f.AddFill(100001, 200003, 900005, 700007, 33.5);

    // Reading tracks, then arcs, then fills fixes the indexes: 0 is the track, 1 and 2 the arcs, 3
    // the circle and 4 the fill. The second reading must keep this order for the width check.
    TBoardOutlineObjectList first;
    readFrom<sim::SimTrack>(h, 0, first, TrackToOutline);
    readFrom<sim::SimArc>(h, 0, first, ArcToOutline);
    readFrom<sim::SimFill>(h, 0, first, [](const auto& fill, auto& list) { FillToOutline(fill, true, list); });
    ASSERT_EQ(first.Count(), 5);
    // The same arc given the other way round places the same host arc.
    TBoardOutlineObjectList toPlace;
    toPlace.AddFromList(first);
    // Index 2 is the arc from 300 to 45 degrees, which sweeps 105 degrees through 0. The assertion
    // after the reversal makes sure that the placer really is given a clockwise arc.
    toPlace.GetRecord(2)->ReversePoints();
    ASSERT_TRUE(toPlace.GetRecord(2)->FIsCw);

    const auto before = h.board->ObjectCount();
    PlaceOutlineElementsOnLayer(h.board, toPlace, TopLayerValue());
    // Each of the five elements must become one host object, so the count goes from 5 to 10. A
    // circle placed as two arcs would give 11.
    ASSERT_EQ(h.board->ObjectCount(), 2 * before);

    TBoardOutlineObjectList second;
    // The skips are the numbers of originals of each kind: one track, three arcs with the circle
    // counted among them, and one fill.
    readFrom<sim::SimTrack>(h, 1, second, TrackToOutline);
    readFrom<sim::SimArc>(h, 3, second, ArcToOutline);
    readFrom<sim::SimFill>(h, 1, second, [](const auto& fill, auto& list) { FillToOutline(fill, true, list); });
    // The expected list is first, not toPlace, so the reversed arc has to come back in the
    // direction it was first read in.
    EXPECT_TRUE(SameElements(second, first, 1e-6));
    expectSameWidths(second, first);
}

// A drilled hole as the board data reads a hole pad: its centre relative to the board origin, its
// radius, the slot's length in FX1 and width in FY1, the hole's turn in FStartAngle.
TOutlineObject holeOf(const IPCB_Pad& pad, const IPCB_Board& board)
{
    // The radius is half the pad's top X size, not half the hole size. Dividing by 2.0 keeps the
    // half unit: 500001 gives 250000.5, where integer division would give 250000.
    TOutlineObject hole(etHole, pad.GetState_HoleWidth(), pad.GetState_HoleSize(), 0, 0,
                        pad.GetState_XLocation() - board.GetState_XOrigin(),
                        pad.GetState_YLocation() - board.GetState_YOrigin(), pad.GetState_TopXSize() / 2.0,
                        pad.GetState_HoleRotation(), 0, false);
    return hole;
}

TEST(PlacingRoundTrip, HolePadsKeepTheirHoles)
{
    PlacingHost h;
    struct Case {
        // The placer is told kind, while the host pad stores hole. A row must name the same shape
        // in both, because the hole types are compared after placing.
        THolePadKind kind;
        TExtendedHoleType hole;
        TCoord holeSize, holeWidth;
        double holeRotation;
    };
    const Case cases[] = {{hpRoundHole, eRoundHole, 500001, 0, 0},
                          {hpSquareHole, eSquareHole, 500001, 0, 30},
                          {hpSlotHole, eSlotHole, 300000, 800000, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The hole takes the whole pad, as the placer makes it.
        const auto original = h.f.AddPad(3000001, 2000003, 500001, 500001, eRounded, 500001);
        // This is a separate copy, so edits reach the pad only through SetData. Starting from the
        // current data keeps the position and size given to AddPad.
        auto data = original->Data();
        data.HoleType = c.hole;
        data.HoleSize = c.holeSize;
        data.HoleWidth = c.holeWidth;
        data.HoleRotation = c.holeRotation;
        original->SetData(data);

        const TOutlineObject hole = holeOf(*original, *h.board);
        const auto placed = CreateHolePadFromOutlineElement(h.board, hole, eV6_MultiLayer, c.kind, true, "");
        ASSERT_TRUE(placed);
        const TOutlineObject again = holeOf(*placed, *h.board);
        EXPECT_TRUE(geometry_assert::SameElement(again, hole, 0));
        // holeOf does not carry the hole type, the Y size or the pad shape, so these need checks
        // of their own beside the exact element comparison.
        EXPECT_EQ(placed->GetState_HoleType(), original->GetState_HoleType());
        EXPECT_EQ(placed->GetState_TopXSize(), original->GetState_TopXSize());
        EXPECT_EQ(placed->GetState_TopYSize(), original->GetState_TopYSize());
        EXPECT_EQ(placed->GetState_TopShape(), eRounded);
    }
}

TEST(PlacingRoundTrip, StrokeTextsAndTextAsTracks)
{
    PlacingHost h;
    h.f.AddText(1234567, 2345679, "R12", 600000, 90);

    TBoardOutlineObjectList texts;
    readFrom<sim::SimText>(h, 0, texts, TextToOutline);
    PlaceOutlineTextElements(h.board, texts, eV6_TopOverlay, false, false);
    TBoardOutlineObjectList again;
    readFrom<sim::SimText>(h, 1, again, TextToOutline);
    ASSERT_EQ(again.Count(), 1);
    const TOutlineObject& a = *again.GetRecord(0);
    const TOutlineObject& e = *texts.GetRecord(0);
    // Compared as vectors, the four values must match exactly, and a failure prints all of them.
    EXPECT_EQ(std::vector({a.FXC, a.FYC, a.FStartAngle, a.fTextHeight}),
              std::vector({e.FXC, e.FYC, e.FStartAngle, e.fTextHeight}));
    EXPECT_EQ(a.FComment, e.FComment);
    EXPECT_EQ(a.FFontName, e.FFontName);
    EXPECT_EQ(a.fLayerName, e.fLayerName);

    // The original's strokes read as lines match the tracks drawn for the same text.
    TBoardOutlineObjectList strokes;
    StrokeTextToOutline(h.all<sim::SimText>().at(0), strokes);
    // Position, height and the 90 degree turn repeat those given to AddText; other values would
    // move or scale the tracks away from the strokes.
    PlaceTextAsTracks(h.board, 1234567, 2345679, 600000, 100000, 90, 1, eV6_TopOverlay, false, true, "R12");
    TBoardOutlineObjectList tracks;
    readFrom<sim::SimTrack>(h, 0, tracks, TrackToOutline);
    EXPECT_TRUE(SameElements(tracks, strokes, 1e-6));
    expectSameWidths(tracks, strokes);
}

TEST(PlacingRoundTrip, RegionsWithHolesAndBoardCutOuts)
{
    PlacingHost h;
    h.f.AddRegion({{0, 0}, {1000001, 0}, {1000001, 900003}, {500000, 1200005}, {0, 900003}},
                  {{{100001, 100001}, {200003, 100001}, {200003, 200003}}, {{600000, 600000}, {700000, 600000}, {700000, 700000}, {600000, 700000}}},
                  MidLayerValue(1));
    h.f.AddRegion(testsupport::PcbBoardFixture::rectangle(3000001, 3000001, 4000003, 3500005), {}, eV6_MultiLayer,
                  eRegionKind_BoardCutout);
    // The snapshot is taken before anything is placed, so indexes 0 and 1 remain the two
    // originals.
    const auto regions = h.all<sim::SimRegion>();

    TOutlineLists withHoles;
    RegionToOutlineListsWithHoles(regions[0], withHoles);
    ASSERT_EQ(withHoles.Count(), 3);
    const auto placed = CreateRegionWithHolesFromLists(h.board, withHoles, MidLayerValue(1));
    TOutlineLists again;
    RegionToOutlineListsWithHoles(placed, again);
    ASSERT_EQ(again.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SameElements(*again.GetRecord(i), *withHoles.GetRecord(i), 1e-6)) << i;
    EXPECT_EQ(placed->GetState_V7Layer(), MidLayerValue(1));

    TOutlineLists cutOut;
    RegionToOutlineListsWithHoles(regions[1], cutOut);
    ASSERT_EQ(cutOut.Count(), 1);
    // The type set here decides the result: although the top layer is passed below, the placed
    // region must be a board cut-out on the multi-layer.
    cutOut.GetRecord(0)->fOutlineType = otBoardCutOut;
    const auto placedCutOut = CreateRegionFromOutlineList(h.board, *cutOut.GetRecord(0), TopLayerValue());
    TOutlineLists cutOutAgain;
    RegionToOutlineListsWithHoles(placedCutOut, cutOutAgain);
    EXPECT_TRUE(SameElements(*cutOutAgain.GetRecord(0), *cutOut.GetRecord(0), 1e-6));
    EXPECT_EQ(placedCutOut->GetState_Kind(), eRegionKind_BoardCutout);
    EXPECT_EQ(placedCutOut->GetState_V7Layer(), eV6_MultiLayer);
}

TEST(PlacingRoundTrip, ComponentTracksArcsFillsAndRegions)
{
    PlacingHost h;
    const auto original = h.f.AddComponent("U1", "SO8", 2000000, 2000000);
    h.f.AddTo(original, h.f.AddTrack(1000001, 1000003, 3000005, 1000003, 10001, eV6_TopOverlay));
    h.f.AddTo(original, h.f.AddArc(2000000, 2000000, 500001, 10, 170, 10001, eV6_TopOverlay));
    h.f.AddTo(original, h.f.AddFill(1500001, 1500003, 2500005, 2500007, 0, eV6_TopOverlay));
    // Each call asks the board anew, so objects placed since the last call are seen too. Filtering
    // by component separates original from copy, and the fixed order of kinds lets their lists be
    // compared by index.
    const auto members = [&](const std::shared_ptr<IPCB_Component>& component) {
        TBoardOutlineObjectList list;
        for (const auto& track : h.all<sim::SimTrack>())
            if (track->Component() == component)
                TrackToOutline(track, list);
        for (const auto& arc : h.all<sim::SimArc>())
            if (arc->Component() == component)
                ArcToOutline(arc, list);
        for (const auto& fill : h.all<sim::SimFill>())
            if (fill->Component() == component)
                FillToOutline(fill, true, list);
        return list;
    };
    const auto first = members(original);
    ASSERT_EQ(first.Count(), 3);
    // The point passed equals the one the original component was added at, so the members must
    // come back at the same coordinates.
    const auto copy = CreateComponentFromOutlineList(h.board, first, 2000000, 2000000, eV6_TopOverlay);
    const auto second = members(copy);
    EXPECT_TRUE(SameElements(second, first, 1e-6));
    expectSameWidths(second, first);

    const auto region = h.f.AddTo(original, h.f.AddRegion(testsupport::PcbBoardFixture::rectangle(10, 20, 30, 45)));
    TOutlineLists regionLists;
    RegionToOutlineListsWithHoles(region, regionLists);
    const auto withRegion = CreateComponentFromRegionLists(h.board, eV6_TopLayer, 0, 0, regionLists);
    // The placer returns the component, so its region is found by owner; the original's region is
    // on the board too and is passed over. The pointer stays null if none matches, and the
    // assertion stops the test before it is used.
    std::shared_ptr<sim::SimRegion> placed;
    for (const auto& r : h.all<sim::SimRegion>())
        if (r->Component() == withRegion)
            placed = r;
    ASSERT_TRUE(placed);
    TOutlineLists again;
    RegionToOutlineListsWithHoles(placed, again);
    EXPECT_TRUE(SameElements(*again.GetRecord(0), *regionLists.GetRecord(0), 1e-6));
}

}  // namespace
