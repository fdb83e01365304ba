/*
 * Checks the functions that turn outline elements and plain coordinates into tracks, arcs, pads
 * and fills on a simulated board. The single creators come first: rounding, layers, origin or
 * component offsets, and what happens when the board, the server or an object is not to be had.
 * The list placers follow, which run over many elements inside a batch and may show progress, mark
 * keepouts or collect what they made. A recurring question is which calls change the caller's
 * elements, since some reverse clockwise arcs or move the list by the board origin and others work
 * on copies. Most tests with a list placer end by checking that the host is balanced.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "pcb/PrimitivePlacers.h"
#include "PlacingTestSupport.h"

namespace {

using namespace placing_test;

// Neighbouring arguments mostly get different values, so two coordinates or sizes passed on in the
// wrong order would show up.
TEST(PrimitivePlacers, BoardCreatorsSetEveryPropertyAndAddToTheBoard)
{
    PlacingHost h;
    const auto net = h.board->AddNet("GND");
    const auto track = CreateBoardTrack(h.board, 1, 2, 3, 4, 5, MidLayerValue(1), net);
    ASSERT_TRUE(track);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the commas inside the braces.
    EXPECT_EQ((std::array{track->GetState_X1(), track->GetState_Y1(), track->GetState_X2(), track->GetState_Y2(),
                          track->GetState_Width()}),
              (std::array<TCoord, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(track->GetState_V7Layer(), MidLayerValue(1));
    EXPECT_EQ(track->GetState_Net(), net);
    EXPECT_EQ(track->Board(), h.board);

    const auto arc = CreateBoardArc(h.board, 10, 20, 30, 4, 45.5, 120, BottomLayerValue(), nullptr);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->GetState_CenterX(), 10);
    EXPECT_EQ(arc->GetState_CenterY(), 20);
    EXPECT_EQ(arc->GetState_Radius(), 30);
    EXPECT_EQ(arc->GetState_LineWidth(), 4);
    EXPECT_EQ(arc->GetState_StartAngle(), 45.5);
    EXPECT_EQ(arc->GetState_EndAngle(), 120);
    EXPECT_EQ(arc->GetState_V7Layer(), BottomLayerValue());

    // A circle is an arc that runs from 0 to 360 degrees; no separate kind of object is made for
    // it.
    const auto circle = CreateBoardCircle(h.board, 10, 20, 30, 4, TopLayerValue(), nullptr);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->GetState_StartAngle(), 0);
    EXPECT_EQ(circle->GetState_EndAngle(), 360);

    const auto pad = CreateBoardPad(h.board, 100, 200, 60, 40, 20, 30, eV6_MultiLayer, net, eRectangular, true, false,
                                    "P1");
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->GetState_XLocation(), 100);
    EXPECT_EQ(pad->GetState_YLocation(), 200);
    EXPECT_EQ(pad->GetState_TopXSize(), 60);
    EXPECT_EQ(pad->GetState_TopYSize(), 40);
    EXPECT_EQ(pad->GetState_TopShape(), eRectangular);
    EXPECT_EQ(pad->GetState_HoleSize(), 20);
    EXPECT_EQ(pad->GetState_Rotation(), 30);
    EXPECT_TRUE(pad->GetState_Plated());
    EXPECT_FALSE(pad->GetState_Moveable());
    EXPECT_EQ(pad->GetState_Net(), net);
    EXPECT_EQ(pad->GetState_V7Layer(), eV6_MultiLayer);
    EXPECT_EQ(pad->GetState_Name(), "P1");

    const auto fill = CreateBoardFill(h.board, 1, 2, 30, 40, 15, eV6_TopOverlay, nullptr, false);
    ASSERT_TRUE(fill);
    EXPECT_EQ((std::array{fill->GetState_X1Location(), fill->GetState_Y1Location(), fill->GetState_X2Location(),
                          fill->GetState_Y2Location()}),
              (std::array<TCoord, 4>{1, 2, 30, 40}));
    EXPECT_EQ(fill->GetState_Rotation(), 15);
    EXPECT_EQ(fill->GetState_V7Layer(), eV6_TopOverlay);
    EXPECT_FALSE(fill->GetState_Moveable());
    // Track, arc, circle, pad and fill: each creator has added its object to the board exactly
    // once.
    EXPECT_EQ(h.board->ObjectCount(), 5u);
}

TEST(PrimitivePlacers, ALayerTheOldNumberingCannotNameGivesNoLayer)
{
    PlacingHost h;
    EXPECT_EQ(CreateBoardTrack(h.board, 0, 0, 1, 1, 1, MechanicalLayerValue(16), nullptr)->GetState_V7Layer(),
              MechanicalLayerValue(16));
    // Mechanical layer 16 is the last that comes through here; 17 turns into layer 0. The track is
    // still made, so a caller notices only by looking at the layer.
    EXPECT_EQ(CreateBoardTrack(h.board, 0, 0, 1, 1, 1, MechanicalLayerValue(17), nullptr)->GetState_V7Layer(), 0);
    EXPECT_EQ(CreateBoardFill(h.board, 0, 0, 1, 1, 0, 0x7777, nullptr, true)->GetState_V7Layer(), 0);
    // Pads take the V7 layer as it is.
    EXPECT_EQ(CreateBoardPad(h.board, 0, 0, 1, 1, 0, 0, MechanicalLayerValue(17), nullptr, eRounded, false, true, "")
                  ->GetState_V7Layer(),
              MechanicalLayerValue(17));
}

TEST(PrimitivePlacers, NothingComesBackWithoutBoardServerOrFactory)
{
    PlacingHost h;
    // Made but not added: the board in focus stays as it was.
    EXPECT_FALSE(CreateBoardTrack(nullptr, 0, 0, 1, 1, 1, TopLayerValue(), nullptr));
    EXPECT_FALSE(CreateBoardArc(nullptr, 0, 0, 1, 1, 0, 90, TopLayerValue(), nullptr));
    EXPECT_FALSE(CreateComponentTrack(nullptr, 0, 0, 1, 1, 1, TopLayerValue()));
    EXPECT_EQ(h.board->ObjectCount(), 0u);

    // Only tracks are refused from here on, so the arc that follows shows that one refused kind
    // does not hold up the others.
    h.server().RefuseKind(eTrackObject);
    EXPECT_FALSE(CreateBoardTrack(h.board, 0, 0, 1, 1, 1, TopLayerValue(), nullptr));
    EXPECT_TRUE(CreateBoardArc(h.board, 0, 0, 1, 1, 0, 90, TopLayerValue(), nullptr));
    EXPECT_EQ(h.board->ObjectCount(), 1u);

    // Without a server no creator can make an object. Each returns null, and the board keeps the
    // single arc from before.
    h.client->SetPcbServer(nullptr);
    EXPECT_FALSE(CreateBoardArc(h.board, 0, 0, 1, 1, 0, 90, TopLayerValue(), nullptr));
    EXPECT_FALSE(CreateBoardFill(h.board, 0, 0, 1, 1, 0, TopLayerValue(), nullptr, true));
    EXPECT_EQ(h.board->ObjectCount(), 1u);
}

TEST(PrimitivePlacers, ElementCoordinatesRoundHalvesToEven)
{
    PlacingHost h;
    // Both coordinates lie exactly between two integers: 0.5 goes down to 0 and 1.5 goes up to 2.
    // Rounding halves up would give 1 for the first.
    const auto line = element(etLine, 0.5, 0, 1.5, 0);
    const auto track = CreateTrackFromOutlineElement(h.board, *line, 7, TopLayerValue());
    ASSERT_TRUE(track);
    EXPECT_EQ((std::array{track->GetState_X1(), track->GetState_Y1(), track->GetState_X2(), track->GetState_Y2()}),
              (std::array<TCoord, 4>{0, 0, 2, 0}));
    // An outline element has no net to hand on, so the track is left without one.
    EXPECT_EQ(track->GetState_Net(), nullptr);

    const auto fill = CreateFillFromCentre(h.board, TopLayerValue(), 10.5, 0, 3, 5, 30);
    ASSERT_TRUE(fill);
    // Corners 9 and 12 from 10.5 -/+ 1.5; -2.5 and 2.5 go to the even neighbours.
    EXPECT_EQ((std::array{fill->GetState_X1Location(), fill->GetState_Y1Location(), fill->GetState_X2Location(),
                          fill->GetState_Y2Location()}),
              (std::array<TCoord, 4>{9, -2, 12, 2}));
    EXPECT_TRUE(fill->GetState_Moveable());
    EXPECT_EQ(fill->GetState_Rotation(), 30);
}

// A quarter arc about (0, 0) of radius 100 mil, clockwise from (0, 100 mil) to (100 mil, 0).
std::shared_ptr<TOutlineObject> clockwiseQuarter()
{
    return element(etArc, 0, 100 * kMil, 100 * kMil, 0, 0, 0, 100 * kMil, 90, 0, true);
}

// Swapping the end points and angles turns 90 to 0 clockwise into 0 to 90 anticlockwise, so the
// arc now starts on the x axis. The ASSERT leaves only this helper and not the calling test, which
// goes on with its next checks.
void expectQuarterFromXAxisToYAxis(const std::shared_ptr<IPCB_Arc>& arc)
{
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->GetState_StartAngle(), 0);
    EXPECT_EQ(arc->GetState_EndAngle(), 90);
    EXPECT_EQ(arc->GetState_StartX(), 100 * kMil);
    EXPECT_EQ(arc->GetState_EndY(), 100 * kMil);
}

// The same arc goes through four placers. The two creators must leave the element as it was, while
// PlaceOutlineElement and PlaceOutlineList reverse the caller's element itself.
TEST(PrimitivePlacers, ClockwiseArcsBecomeAnticlockwiseHostArcsBetweenTheSamePoints)
{
    PlacingHost h;
    {
        SCOPED_TRACE("CreateArcFromOutlineElement leaves the element alone");
        const auto arc = clockwiseQuarter();
        expectQuarterFromXAxisToYAxis(CreateArcFromOutlineElement(h.board, *arc, 1, TopLayerValue()));
        EXPECT_TRUE(arc->FIsCw);
        EXPECT_EQ(arc->FX1, 0);
        EXPECT_EQ(arc->FStartAngle, 90);
    }
    {
        SCOPED_TRACE("PlaceOutlineElement reverses the element");
        const auto arc = clockwiseQuarter();
        // The placer returns a general primitive. If it were not an arc, the cast would give null
        // and the helper's first check would fail.
        expectQuarterFromXAxisToYAxis(
            std::dynamic_pointer_cast<IPCB_Arc>(PlaceOutlineElement(h.board, *arc, TopLayerValue(), 1)));
        EXPECT_FALSE(arc->FIsCw);
        EXPECT_EQ(arc->FX1, 100 * kMil);
        EXPECT_EQ(arc->FY2, 100 * kMil);
    }
    {
        SCOPED_TRACE("PlaceOutlineList reverses the element in the list");
        TBoardOutlineObjectList list;
        list.Add(clockwiseQuarter());
        // The three flags are, in order, moving by the board origin, marking as keepout and
        // showing progress.
        PlaceOutlineList(h.board, list, TopLayerValue(), false, false, false, 1);
        // The earlier blocks put their arcs on the same board, so the newest one is the last.
        expectQuarterFromXAxisToYAxis(h.all<sim::SimArc>().back());
        EXPECT_FALSE(list.GetRecord(0)->FIsCw);
        EXPECT_EQ(list.GetRecord(0)->FX1, 100 * kMil);
    }
    {
        SCOPED_TRACE("a component arc from a clockwise element");
        // The component sits 5 mil to the right of zero. The arc's centre must move by that much
        // while its angles stay the same.
        const auto component = h.f.AddComponent("U1", "SO8", 5 * kMil, 0);
        const auto arc = clockwiseQuarter();
        const auto placed = CreateComponentArcFromOutline(component, *arc, 1, TopLayerValue());
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->GetState_CenterX(), 5 * kMil);
        EXPECT_EQ(placed->GetState_StartAngle(), 0);
        EXPECT_EQ(placed->GetState_EndAngle(), 90);
        EXPECT_TRUE(arc->FIsCw);
    }
}

// Each kind of hole reads the same element differently. The round and square holes take twice the
// radius as their size, 2 * 250000 = 500000, and the square one is also turned by the start angle.
// The slot takes its size from FY1 and its width from FX1.
TEST(PrimitivePlacers, HolePadsSitAtTheElementMovedByTheBoardOrigin)
{
    PlacingHost h;
    struct Case {
        THolePadKind kind;
        TExtendedHoleType hole;
        TCoord holeSize, holeWidth;
        double holeRotation;
    };
    // The slot element: 800000 long (FX1), 300000 wide (FY1), turned by 45 degrees.
    const Case cases[] = {
        {hpRoundHole, eRoundHole, 500000, 0, 0},
        {hpSquareHole, eSquareHole, 500000, 0, 45},
        {hpSlotHole, eSlotHole, 300000, 800000, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // All kinds get the same element, including slot sizes and a rotation, so the round case
        // also proves that it ignores the values it has no use for.
        const auto hole = element(etHole, 800000, 300000, 0, 0, 20 * kMil, 30.5, 250000, 45, 0);
        const auto pad = CreateHolePadFromOutlineElement(h.board, *hole, eV6_MultiLayer, c.kind, true, "MH1");
        ASSERT_TRUE(pad);
        EXPECT_EQ(pad->GetState_XLocation(), h.f.kOriginX + 20 * kMil);
        EXPECT_EQ(pad->GetState_YLocation(), h.f.kOriginY + 30);  // 30.5 rounds to even
        // The pad itself is 500000 by 500000 for every kind, again twice the radius, even where
        // the slot is longer than that.
        EXPECT_EQ(pad->GetState_TopXSize(), 500000);
        EXPECT_EQ(pad->GetState_TopYSize(), 500000);
        EXPECT_EQ(pad->GetState_TopShape(), eRounded);
        // Only the hole is turned by 45 degrees, not the pad around it.
        EXPECT_EQ(pad->GetState_Rotation(), 0);
        EXPECT_EQ(pad->GetState_HoleType(), c.hole);
        EXPECT_EQ(pad->GetState_HoleSize(), c.holeSize);
        EXPECT_EQ(pad->GetState_HoleWidth(), c.holeWidth);
        EXPECT_EQ(pad->GetState_HoleRotation(), c.holeRotation);
        EXPECT_TRUE(pad->GetState_Plated());
        EXPECT_TRUE(pad->GetState_Moveable());
        EXPECT_EQ(pad->GetState_Name(), "MH1");
    }
    const auto hole = element(etHole, 0, 0, 0, 0, 0, 0, 1000);
    // Without a board there is no origin to add and nothing to place on, and the result is null.
    EXPECT_FALSE(CreateHolePadFromOutlineElement(nullptr, *hole, eV6_MultiLayer, hpRoundHole, true, ""));
}

// Members of a component are given relative to its location, so each expected coordinate is the
// component's position plus that of the element.
TEST(PrimitivePlacers, ComponentCreatorsAddMembersMovedByTheComponentLocation)
{
    PlacingHost h;
    const auto component = h.f.AddComponent("U1", "SO8", 100 * kMil, 200 * kMil);
    const auto line = element(etLine, 0.5, 1, 10, 20);
    const auto track = CreateComponentTrackFromOutline(component, *line, 3, TopLayerValue());
    ASSERT_TRUE(track);
    EXPECT_EQ(track->GetState_X1(), 100 * kMil);  // 1000000.5 rounds to even
    EXPECT_EQ(track->GetState_Y1(), 200 * kMil + 1);
    EXPECT_EQ(track->GetState_X2(), 100 * kMil + 10);
    EXPECT_EQ(track->Component(), component);
    // Adding to the component also puts the member on the component's board, with no separate
    // call.
    EXPECT_EQ(track->Board(), h.board);
    EXPECT_EQ(track->GetState_Net(), nullptr);

    const auto circle = element(etCircle, 0, 0, 0, 0, 1, 2, 30);
    const auto arc = CreateComponentCircleFromOutline(component, *circle, 3, TopLayerValue());
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->GetState_CenterX(), 100 * kMil + 1);
    EXPECT_EQ(arc->GetState_CenterY(), 200 * kMil + 2);
    EXPECT_EQ(arc->GetState_Radius(), 30);
    EXPECT_EQ(arc->GetState_EndAngle(), 360);

    // Name, plating and moveability are left out, so the checks below pin down their defaults: no
    // name, not plated, moveable.
    const auto pad = CreateComponentPad(component, 1, 2, 3, 4, 0, 0, TopLayerValue(), nullptr, eRectangular);
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->GetState_Name(), "");
    EXPECT_TRUE(pad->GetState_Moveable());
    EXPECT_FALSE(pad->GetState_Plated());
    EXPECT_EQ(pad->Component(), component);

    const auto fill = CreateComponentFill(component, 1, 2, 3, 4, 0, TopLayerValue(), nullptr, true);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->Component(), component);
    EXPECT_FALSE(CreateComponentFill(nullptr, 1, 2, 3, 4, 0, TopLayerValue(), nullptr, true));
}

TEST(PrimitivePlacers, PlaceOutlineElementMakesOnePrimitivePerKnownKind)
{
    PlacingHost h;
    struct Case {
        std::shared_ptr<TOutlineObject> e;
        TObjectId made;
    };
    // Text, holes and slots yield null from this placer. Holes need
    // CreateHolePadFromOutlineElement, which is told what kind of hole to make.
    const Case cases[] = {
        {element(etLine, 0, 0, 10, 0), eTrackObject},
        {element(etArc, 0, 0, 0, 0, 0, 0, 10, 0, 90), eArcObject},
        {element(etCircle, 0, 0, 0, 0, 5, 5, 10), eArcObject},
        {element(etRectangle, 0, 0, 10, 20, 5, 10, 0, 30), eFillObject},
        {element(etCircularPad, 0, 0, 0, 0, 5, 5, 10), ePadObject},
        {element(etText, 0, 0, 0, 0), eNoObject},
        {element(etHole, 0, 0, 0, 0, 5, 5, 10), eNoObject},
        {element(etSlot, 0, 0, 0, 0, 5, 5, 10), eNoObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e->GetElementName());
        const auto primitive = PlaceOutlineElement(h.board, *c.e, TopLayerValue(), 7);
        // A null result is mapped to eNoObject, so placed and skipped elements are checked by the
        // same comparison.
        EXPECT_EQ(primitive ? primitive->GetState_ObjectID() : eNoObject, c.made);
    }
    const auto fill = h.all<sim::SimFill>().at(0);
    EXPECT_EQ(fill->GetState_Rotation(), 30);
    EXPECT_TRUE(fill->GetState_Moveable());
    // A circular pad becomes an unplated pad with a round hole, and its centre is moved by the
    // board origin, as for the hole pads above.
    const auto pad = h.all<sim::SimPad>().at(0);
    EXPECT_EQ(pad->GetState_HoleType(), eRoundHole);
    EXPECT_FALSE(pad->GetState_Plated());
    EXPECT_EQ(pad->GetState_XLocation(), h.f.kOriginX + 5);
}

TEST(PrimitivePlacers, CollectingPlacementGathersWhatWasMade)
{
    PlacingHost h;
    TBoardOutlineObjectList list;
    list.Add(element(etLine, 0, 0, 10, 0));
    list.Add(element(etText, 0, 0, 0, 0));
    list.Add(element(etHole, 0, 0, 0, 0, 5, 5, 10));
    list.Add(element(etCircle, 0, 0, 0, 0, 5, 5, 10));
    // The list starts with one null entry to show that results are appended. With the line and the
    // circle the size becomes 3, and the new primitives begin at index 1.
    TInterfaceList primitives{nullptr};
    PlaceOutlineElementsCollecting(h.board, list, TopLayerValue(), primitives, 4);
    // The text and the hole leave no null entries behind, so positions in the collected list do
    // not match positions in the outline list.
    ASSERT_EQ(primitives.size(), 3u);
    EXPECT_EQ(primitives[1]->GetState_ObjectID(), eTrackObject);
    EXPECT_EQ(primitives[2]->GetState_ObjectID(), eArcObject);
    // The whole list goes into one batch: one call opens it and one closes it, however many
    // elements there are.
    EXPECT_EQ(h.server().BatchCalls().size(), 2u);
    h.expectBalanced();
}

// With the origin flag set, the placer moves the caller's own elements before placing them. A
// second call with the same list therefore places everything one origin further on.
TEST(PrimitivePlacers, ListPlacementMovesTheCallersListByTheOriginEachTime)
{
    PlacingHost h;
    h.board->SetOrigin(10000000, 5000000);
    TBoardOutlineObjectList list;
    list.fListName = "Outline";
    list.Add(element(etLine, 0, 0, 10, 0));
    list.Add(element(etText, 0, 0, 0, 0));
    list.Add(element(etHole, 0, 0, 0, 0, 5, 5, 10));
    list.Add(element(etCircle, 0, 0, 0, 0, 5, 5, 10));
    list.Add(element(etRectangle, 0, 0, 10, 20));
    PlaceOutlineList(h.board, list, TopLayerValue(), true, false, true, 4);
    const auto track = h.all<sim::SimTrack>().at(0);
    EXPECT_EQ(track->GetState_X1(), 10000000);
    EXPECT_EQ(track->GetState_Y1(), 5000000);
    EXPECT_EQ(track->GetState_Width(), 4);
    EXPECT_EQ(list.GetRecord(0)->FX1, 10000000);
    EXPECT_EQ(h.board->ObjectCount(), 2u);  // the text, hole and rectangle make nothing here

    // The line starts where the first call left it: 10000000 + 10000000 = 20000000. Progress is
    // off this time, so the count of runs below stays at one.
    PlaceOutlineList(h.board, list, TopLayerValue(), true, false, false, 4);
    EXPECT_EQ(list.GetRecord(0)->FX1, 20000000);
    EXPECT_EQ(h.all<sim::SimTrack>().at(1)->GetState_X1(), 20000000);

    const auto runs = h.client->ProgressRuns();
    ASSERT_EQ(runs.size(), 1u);
    // Progress counts elements and not primitives: there are five steps although only two objects
    // were made.
    EXPECT_EQ(runs[0], (sim::SimProgressRun{"Placing elements : Outline", 5, 5, true}));
    h.expectBalanced();
}

TEST(PrimitivePlacers, KeepoutPlacementMarksEachPrimitiveAsAnAnnouncedChange)
{
    PlacingHost h;
    TBoardOutlineObjectList list;
    list.Add(element(etLine, 0, 0, 10, 0));
    list.Add(element(etCircle, 0, 0, 0, 0, 5, 5, 10));
    // Only the keepout flag is set, so the marking is seen without origin moves or progress.
    PlaceOutlineList(h.board, list, eV6_KeepOutLayer, false, true, false, 4);
    for (const auto& object : h.board->Objects()) {
        const auto primitive = object->Handle();
        EXPECT_TRUE(primitive->GetState_IsKeepout());
        // The keepout mark is set between one begin and one end message for that primitive, so
        // listeners on the board hear of the change exactly once.
        EXPECT_EQ(h.messages(kBoardMessageBeginModify, primitive), 1);
        EXPECT_EQ(h.messages(kBoardMessageEndModify, primitive), 1);
    }
    EXPECT_EQ(h.board->ObjectCount(), 2u);
    EXPECT_TRUE(h.client->ProgressRuns().empty());
}

// Unlike PlaceOutlineList, this placer works on copies: the tracks land at the origin while the
// caller's lines stay at 0 and can be placed again without drifting.
TEST(PrimitivePlacers, ListsPlacedAsOneMoveOnlyTheirCopies)
{
    PlacingHost h;
    TOutlineLists lists;
    for (const char* name : {"First", "Second"}) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->fListName = name;
        list->Add(element(etLine, 0, 0, 10, 0));
        lists.Add(list);
    }
    PlaceOutlineListsAsOne(h.board, lists, TopLayerValue(), true, false, 2);
    ASSERT_EQ(h.all<sim::SimTrack>().size(), 2u);
    EXPECT_EQ(h.all<sim::SimTrack>()[1]->GetState_X1(), h.f.kOriginX);
    EXPECT_EQ(lists.GetRecord(1)->GetRecord(0)->FX1, 0);
    ASSERT_EQ(h.client->ProgressRuns().size(), 1u);
    // The lists share a single progress run, captioned with the name of the first one.
    EXPECT_EQ(h.client->ProgressRuns()[0].Caption, "Placing elements : First");

    // Without a list there is no name to show and no step to take, yet the run is still opened and
    // ended.
    PlaceOutlineListsAsOne(h.board, TOutlineLists(), TopLayerValue(), true, false, 2);
    EXPECT_EQ(h.client->ProgressRuns()[1], (sim::SimProgressRun{"Placing elements : ", 0, 0, true}));
    h.expectBalanced();
}

// What the placers left: each track and arc with its geometry, width and keepout flag, in board order.
std::string placedStrokes(const PlacingHost& h)
{
    // Text makes the strokes of different hosts comparable in one check, and a mismatch prints
    // both sides. Anything but a track or arc leaves the word other, so an unexpected object also
    // breaks the comparison.
    std::string text;
    for (const auto& object : h.board->Objects()) {
        if (const auto track = std::dynamic_pointer_cast<sim::SimTrack>(object))
            text += "track " + std::to_string(track->GetState_X1()) + " " + std::to_string(track->GetState_Y1()) +
                    " " + std::to_string(track->GetState_X2()) + " " + std::to_string(track->GetState_Y2()) + " " +
                    std::to_string(track->GetState_Width()) + " " + std::to_string(track->GetState_IsKeepout()) +
                    "\n";
        else if (const auto arc = std::dynamic_pointer_cast<sim::SimArc>(object))
            text += "arc " + std::to_string(arc->GetState_CenterX()) + " " + std::to_string(arc->GetState_CenterY()) +
                    " " + std::to_string(arc->GetState_Radius()) + " " + std::to_string(arc->GetState_StartAngle()) +
                    " " + std::to_string(arc->GetState_EndAngle()) + " " + std::to_string(arc->GetState_LineWidth()) +
                    " " + std::to_string(arc->GetState_IsKeepout()) + "\n";
        else
            text += "other\n";
    }
    return text;
}

// Records the kind, end points, angles and direction of each element. These are what reversing a
// clockwise arc changes, and moving a line by the origin changes its end points, so a before and
// after comparison reveals either.
std::string elementsOf(const TOutlineLists& lists)
{
    std::string text;
    for (const auto& list : lists)
        for (const auto& e : *list)
            text += std::to_string(e->FElement) + " " + std::to_string(e->FX1) + " " + std::to_string(e->FY1) + " " +
                    std::to_string(e->FX2) + " " + std::to_string(e->FY2) + " " + std::to_string(e->FStartAngle) +
                    " " + std::to_string(e->FEndAngle) + " " + std::to_string(e->FIsCw) + "\n";
    return text;
}

// Three routes must give the same strokes in the same order: placing the lists as one, joining
// them first and placing the joined list, and the form that empties its input.
TEST(PrimitivePlacers, ListsPlacedAsOnePlaceWhatTheirCopiedListPlaces)
{
    // A clockwise arc (turned round when placed), a circle and lines, with and without the origin.
    TOutlineLists lists;
    auto first = std::make_shared<TBoardOutlineObjectList>();
    first->Add(clockwiseQuarter());
    first->Add(element(etLine, 100 * kMil, 0, 0, 0));
    auto second = std::make_shared<TBoardOutlineObjectList>();
    second->Add(element(etCircle, 0, 0, 0, 0, 5 * kMil, 5 * kMil, 3 * kMil));
    second->Add(element(etLine, 0, 0, 0, 100 * kMil));
    lists.Add(first);
    lists.Add(second);
    const std::string before = elementsOf(lists);
    for (const bool origin : {false, true}) {
        SCOPED_TRACE(origin ? "with the origin" : "without the origin");
        std::string asOne;
        {
            PlacingHost h;
            PlaceOutlineListsAsOne(h.board, lists, TopLayerValue(), origin, true, 3);
            // The strokes are kept as text because this host goes out of scope at the end of the
            // block.
            asOne = placedStrokes(h);
            h.expectBalanced();
        }
        // Also guards the joined route: PlaceOutlineList reverses the arc it gets, so if joining
        // shared elements with the lists, this check would fail on the second pass.
        EXPECT_EQ(elementsOf(lists), before);
        PlacingHost h;
        TBoardOutlineObjectList all;
        all.AddObjectListsToList(lists);
        PlaceOutlineList(h.board, all, TopLayerValue(), origin, true, false, 3);
        EXPECT_EQ(asOne, placedStrokes(h));
        // Two empty texts would compare equal as well, so this makes sure that something was
        // really placed.
        EXPECT_NE(asOne.find("arc "), std::string::npos);
        // The emptying form places the same strokes from lists it leaves empty.
        TOutlineLists copies;
        // Copied afresh on each pass, because the emptying form uses up its input and lists is
        // needed again.
        for (const auto& list : lists) {
            auto copy = std::make_shared<TBoardOutlineObjectList>();
            copy->AddFromList(*list);
            copies.Add(copy);
        }
        PlacingHost emptying;
        PlaceOutlineListsAsOneEmptying(emptying.board, copies, TopLayerValue(), origin, true, 3);
        EXPECT_EQ(asOne, placedStrokes(emptying));
        emptying.expectBalanced();
        // The two lists stay in the container; only their elements are gone.
        ASSERT_EQ(copies.Count(), 2);
        for (const auto& copy : copies)
            EXPECT_EQ(copy->Count(), 0);
    }
}

// No width is passed here: each element brings its own in fWidthOrHeight, rounded like the
// coordinates. So 2.5 becomes 2 and 3.5 becomes 4, both to the even neighbour.
TEST(PrimitivePlacers, ElementsOnLayerKeepTheirOwnWidths)
{
    PlacingHost h;
    TBoardOutlineObjectList list;
    list.Add(element(etLine, 0, 0, 10, 0));
    list.Add(element(etArc, 0, 0, 0, 0, 0, 0, 10, 0, 90));
    list.GetRecord(0)->fWidthOrHeight = 2.5;
    list.GetRecord(1)->fWidthOrHeight = 3.5;
    PlaceOutlineElementsOnLayer(h.board, list, BottomLayerValue());
    EXPECT_EQ(h.all<sim::SimTrack>().at(0)->GetState_Width(), 2);
    EXPECT_EQ(h.all<sim::SimArc>().at(0)->GetState_LineWidth(), 4);
    EXPECT_EQ(h.all<sim::SimArc>().at(0)->GetState_V7Layer(), BottomLayerValue());
    h.expectBalanced();
}

// Whatever the host does, each batch that was opened must be closed and each progress run ended. A
// refusal only skips the element, whereas an exception stops the placing and reaches the caller
// after the clean-up.
TEST(PrimitivePlacers, BatchesCloseAndProgressEndsWhenTheHostRefusesOrRaises)
{
    TBoardOutlineObjectList list;
    // The same three lines serve every block. The origin flag stays false throughout, so no block
    // moves them for the next.
    list.Add(element(etLine, 0, 0, 10, 0));
    list.Add(element(etLine, 10, 0, 20, 0));
    list.Add(element(etLine, 20, 0, 30, 0));
    {
        PlacingHost h;
        h.server().RefuseKind(eTrackObject);
        PlaceOutlineList(h.board, list, TopLayerValue(), false, true, true, 1);
        EXPECT_EQ(h.board->ObjectCount(), 0u);
        EXPECT_EQ(h.client->ProgressRuns().at(0).Steps, 3);  // the placers go on past a refusal
        h.expectBalanced();
    }
    // Makes a new board for each use, because a board that has already raised would not start from
    // the same state. With the value 2, one track gets through before the exception.
    const auto raising = [] { return std::make_shared<RaisingBoard>(2); };
    {
        PlacingHost h;
        const auto board = raising();
        EXPECT_THROW(PlaceOutlineList(board, list, TopLayerValue(), false, false, true, 1), rtl::Exception);
        EXPECT_EQ(board->ObjectCount(), 1u);
        h.expectBalanced();
        // One call opens the batch and one closes it, although the placer was left by an
        // exception.
        EXPECT_EQ(h.server().BatchCalls().size(), 2u);
    }
    {
        PlacingHost h;
        TInterfaceList collected;
        EXPECT_THROW(PlaceOutlineElementsCollecting(raising(), list, TopLayerValue(), collected, 1), rtl::Exception);
        // What was placed before the exception stays in the caller's list, so the caller can still
        // reach it.
        EXPECT_EQ(collected.size(), 1u);
        EXPECT_THROW(PlaceOutlineElementsOnLayer(raising(), list, TopLayerValue()), rtl::Exception);
        h.expectBalanced();
        // Two placers ran on this host and each opened and closed its own batch, which makes four
        // calls.
        EXPECT_EQ(h.server().BatchCalls().size(), 4u);
    }
}

}  // namespace
