// Pads per copper layer and the shapes that pads and vias cut out of an internal plane, on the
// four-layer fixture board.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "HoleTestSupport.h"

#include "support/BoardUnits.h"

namespace {

using holetests::NewHoleEngine;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;

// The x of every element's centre, sorted (each test pad is one circle at its own x).
std::vector<double> centresX(const TBoardOutlineObjectList& list)
{
    std::vector<double> xs;
    for (const auto& e : list) {
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void, and this one returns the vector.
        EXPECT_EQ(e->FElement, etCircle);
        xs.push_back(e->FXC);
    }
    // Sorting makes the comparison independent of the order in which the engine gathers surface
    // pads and through pads.
    std::sort(xs.begin(), xs.end());
    return xs;
}

class PadsPerLayer : public testsupport::BoardDataTest {
protected:
    // A round pad of 60 mil at x mil (y 500 mil); a through pad gets a 30 mil hole.
    std::shared_ptr<sim::SimPad> addPad(const std::string& name, TCoord x, TV7_Layer layer)
    {
        // The hole follows from the layer: a pad on a single layer gets hole size 0, so it stays a
        // surface pad.
        const TCoord hole = layer == eV6_MultiLayer ? 30 * kMil : 0;
        // Positions are given from the board origin and shifted by kOx and kOy here.
        // PadsOnLayerToList returns centres relative to that origin, while the internal-plane
        // lists further down keep the shift, so their expected values add kOx again.
        return pcb.AddPad(kOx + x * kMil, kOy + 500 * kMil, 60 * kMil, 60 * kMil, eRounded, hole, 0, layer, name);
    }
    std::vector<std::string> progressCaptions()
    {
        // One caption for each progress run, in the order the runs started and with repeats kept,
        // so a test can check both the sequence and the number of runs.
        std::vector<std::string> captions;
        for (const auto& run : client->ProgressRuns())
            captions.push_back(run.Caption);
        return captions;
    }
};

// Selection narrows each side separately. A selected top pad reduces the top to itself and leaves
// the bottom complete, while a selected through pad lies on both sides and reduces both. A
// selected mounting hole alone narrows neither side: the expected lists equal those with nothing
// selected.
TEST_F(PadsPerLayer, EachSideTakesItsOwnAndTheThroughPadsFollowingItsOwnSelection)
{
    const auto topPad = addPad("1", 100, TopLayerValue());
    const auto bottomPad = addPad("2", 200, BottomLayerValue());
    const auto through = addPad("3", 300, eV6_MultiLayer);
    const auto mountingHole = addPad("MH1", 400, eV6_MultiLayer);
    addPad("4", 500, MidLayerValue(1));  // copper on neither side
    // The pad on the mid layer is left out: it is never selected and no expected list contains its
    // x of 500.
    const std::vector<std::shared_ptr<sim::SimPad>> pads{topPad, bottomPad, through, mountingHole};
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<sim::SimPad>> selected;
        std::vector<double> top, bottom;  // mil
    };
    for (const Case& c : {Case{"nothing selected", {}, {100, 300, 400}, {200, 300, 400}},
                          Case{"only a mounting hole selected", {mountingHole}, {100, 300, 400}, {200, 300, 400}},
                          Case{"one top pad selected", {topPad}, {100}, {200, 300, 400}},
                          Case{"a through pad selected", {through}, {300}, {300}}}) {
        SCOPED_TRACE(c.name);
        // Sets the state of all four pads, not just the selected ones, so that a selection from
        // the previous case is cleared.
        for (const auto& pad : pads)
            pad->SetState_Selected(std::count(c.selected.begin(), c.selected.end(), pad) > 0);
        const auto engine = NewHoleEngine();
        for (const bool top : {true, false}) {
            TBoardOutlineObjectList list;
            engine->PadsOnLayerToList(top ? TopLayerValue() : BottomLayerValue(), top, list);
            std::vector<double> expected;
            // No kOx is added, because the list's centres are relative to the board origin: 300
            // mil is expected as 300 * kMil.
            for (const double x : top ? c.top : c.bottom)
                expected.push_back(x * kMil);
            EXPECT_EQ(centresX(list), expected) << (top ? "top" : "bottom");
        }
    }
}

// A single through pad appears on both sides, so whatever differs between the two lists comes from
// the side and not from the pad. The bottom list is offset by the board thickness and extruded in
// reverse; the top list starts at 0 in the normal direction.
TEST_F(PadsPerLayer, SidesTakeTheirNameOffsetAndDirection)
{
    addPad("1", 300, eV6_MultiLayer);
    const auto engine = NewHoleEngine();
    // Set before the lists are built, since fColour is expected to be taken from it.
    engine->fCopperColour = 0x123456;
    struct Case {
        bool top;
        const char* name;
        double offset;
        bool reverse;
    };
    for (const Case& c : {Case{true, "TopPads", 0, false}, Case{false, "BottomPads", holetests::kBoardThickness, true}}) {
        SCOPED_TRACE(c.name);
        TBoardOutlineObjectList list;
        engine->PadsOnLayerToList(c.top ? TopLayerValue() : BottomLayerValue(), c.top, list);
        // Fatal, because the checks below read record 0 and must not run on an empty list.
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.fListName, c.name);
        EXPECT_EQ(list.fTop, c.top);
        EXPECT_EQ(list.fOffSet, c.offset);
        EXPECT_EQ(list.fReverseExtrudeDir, c.reverse);
        EXPECT_EQ(list.fBodyHeight, holetests::kCopperThickness);
        EXPECT_FALSE(list.fExtrudeSingleDir);
        EXPECT_EQ(list.fAttributeName, "CopperColour");
        EXPECT_EQ(list.fColour, 0x123456u);
        // Relative to the board origin.
        EXPECT_EQ(list.GetRecord(0)->FXC, 300.0 * kMil);
        EXPECT_EQ(list.GetRecord(0)->FYC, 500.0 * kMil);
        // The element stores a radius, so the 60 mil pad gives 30 mil.
        EXPECT_EQ(list.GetRecord(0)->FRad, 30.0 * kMil);
    }
    // Each PadsOnLayerToList call makes three progress runs, so the two sides give the same three
    // captions twice.
    EXPECT_EQ(progressCaptions(), (std::vector<std::string>{"Getting Pads", "Pads", "Pads to List", "Getting Pads",
                                                            "Pads", "Pads to List"}));
}

// The one pad is on the top layer, so the bottom has neither a pad of its own nor a through pad.
// The gathering step, the check and the complete list building are each tried on that empty side.
TEST_F(PadsPerLayer, NoPadOnTheLayerOrTheMultiLayerGivesNoList)
{
    addPad("1", 100, TopLayerValue());
    const auto engine = NewHoleEngine();
    TInterfaceList pads;
    engine->GetPadsOnLayer(BottomLayerValue(), pads);
    EXPECT_TRUE(pads.empty());
    // Starts as false so that the check below proves DoPadsCheck set it. With no pads the function
    // returns false and still reports that everything is to be exported, as nothing is selected.
    bool exportAll = false;
    EXPECT_FALSE(engine->DoPadsCheck(BottomLayerValue(), exportAll, pads));
    EXPECT_TRUE(exportAll);

    TBoardOutlineObjectList list;
    engine->PadsOnLayerToList(BottomLayerValue(), false, list);
    // The list stays as constructed. A filled bottom list would have the offset kBoardThickness,
    // so 0 here shows that the attributes are not assigned before the pads are checked.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.fListName, "");
    EXPECT_EQ(list.fOffSet, 0);
    const std::vector<std::string> captions = progressCaptions();
    // The step ends before its progress display starts, so an empty side shows no caption.
    EXPECT_TRUE(std::find(captions.begin(), captions.end(), "Getting Pads") == captions.end());
}

// --- Internal planes ---

struct PlaneShapes {
    // Counts all lists, including those without a circle, so relief cut-outs made of other shapes
    // are still seen even though circleRadii stays empty.
    int lists = 0;
    std::vector<double> circleRadii;
};

PlaneShapes planeShapesOf(const TOutlineLists& lists)
{
    PlaneShapes shapes;
    shapes.lists = lists.Count();
    for (const auto& list : lists)
        for (const auto& e : *list)
            if (e->FElement == etCircle)
                shapes.circleRadii.push_back(e->FRad);
    return shapes;
}

// The style decides the cut-out. An unconnected pad or via gets one circle built on half its hole,
// not on the 60 mil copper: 30 mil / 2 = 150000 units, plus 200000, gives 350000. A relief gives
// four lists without circles, and a direct connection cuts nothing. Pad and via have the same
// hole, so one expected value serves both.
TEST_F(PadsPerLayer, PlaneConnectionsOfPadsAndViasByTheirStyle)
{
    struct Case {
        const char* name;
        TPlaneConnectionStyle style;
        int lists;
        std::vector<double> radii;
    };
    const TV7_Layer plane = PlaneLayerValue(1);
    for (const Case& c : {Case{"not connected", ePlaneNoConnect, 1, {15.0 * kMil + 200000}},
                          Case{"relief", ePlaneReliefConnect, 4, {}},
                          Case{"direct", ePlaneDirectConnect, 0, {}}}) {
        SCOPED_TRACE(c.name);
        // A new board for each case, so no pad or via with another style adds shapes. It has to be
        // the current board before the engine is made and asked for lists.
        PcbBoardFixture board;
        client->PcbServer()->SetCurrentBoard(board.board);
        sim::SimPlaneConnection connection;
        connection.Style = c.style;
        board.AddPad(kOx, kOy, 60 * kMil, 60 * kMil, eRounded, 30 * kMil)->SetPlaneConnection(connection);
        board.AddVia(kOx + 100 * kMil, kOy, 60 * kMil, 30 * kMil)->SetPlaneConnection(connection);
        const auto engine = NewHoleEngine();
        for (const bool pads : {true, false}) {
            TOutlineLists lists;
            if (pads)
                engine->GetInternalPlaneDataForPadsToLists(plane, lists);
            else
                engine->GetInternalPlaneDataForViasToLists(plane, lists);
            const PlaneShapes shapes = planeShapesOf(lists);
            EXPECT_EQ(shapes.lists, c.lists) << (pads ? "pad" : "via");
            EXPECT_EQ(shapes.circleRadii, c.radii) << (pads ? "pad" : "via");
        }
    }
}

// All elements that take part are unconnected, so each one that reaches the plane adds one list
// with a circle at its own x. The surface pad at 100 and the via that ends on mid layer 1 at 500
// must be missing.
TEST_F(PadsPerLayer, OnlyPadsAndViasThatReachThePlaneCutIt)
{
    sim::SimPlaneConnection none;
    none.Style = ePlaneNoConnect;
    addPad("1", 100, TopLayerValue())->SetPlaneConnection(none);     // on the top side only
    addPad("2", 300, eV6_MultiLayer)->SetPlaneConnection(none);
    pcb.AddVia(kOx + 500 * kMil, kOy, 24 * kMil, 12 * kMil, TopLayerValue(), MidLayerValue(1))->SetPlaneConnection(none);
    const auto selected = pcb.AddVia(kOx + 700 * kMil, kOy, 24 * kMil, 12 * kMil);
    selected->SetPlaneConnection(none);
    pcb.AddVia(kOx + 900 * kMil, kOy, 24 * kMil, 12 * kMil)->SetPlaneConnection(none);
    const auto engine = NewHoleEngine();
    const auto centres = [](const TOutlineLists& lists) {
        std::vector<double> xs;
        // Reads one record per list and does not sort, so the comparison also fixes the order,
        // which is the order of placement. An empty list here would break the GetRecord(0) call.
        for (const auto& list : lists)
            xs.push_back(list->GetRecord(0)->FXC);
        return xs;
    };
    TOutlineLists pads, vias;
    engine->GetInternalPlaneDataForPadsToLists(PlaneLayerValue(1), pads);
    engine->GetInternalPlaneDataForViasToLists(PlaneLayerValue(1), vias);
    EXPECT_EQ(centres(pads), (std::vector<double>{kOx + 300.0 * kMil}));
    EXPECT_EQ(centres(vias), (std::vector<double>{kOx + 700.0 * kMil, kOx + 900.0 * kMil}));

    // Some via selected: only the selected ones.
    selected->SetState_Selected(true);
    // A separate container keeps the result apart from the two centres already found in vias.
    TOutlineLists selectedVias;
    engine->GetInternalPlaneDataForViasToLists(PlaneLayerValue(1), selectedVias);
    EXPECT_EQ(centres(selectedVias), (std::vector<double>{kOx + 700.0 * kMil}));
}

TEST_F(PadsPerLayer, OperationsNoCommandReaches)
{
    const auto pad = addPad("1", 100, TopLayerValue());
    const auto engine = NewHoleEngine();
    // An empty list is a valid argument and logs its own line. Otherwise the line holds the
    // descriptor, the x and y including the origin shift, and the two sizes: 60 mil at 10000 units
    // each is 600000.
    engine->LogFirstPad({});
    engine->LogFirstPad({pad->Handle()});
    EXPECT_EQ(testsupport::linesOf(*engine->FErrorReportList),
              (std::vector<std::string>{"No first Pad", pad->GetState_DescriptorString() + " | " + std::to_string(kOx + 100 * kMil) +
                                                            " | " + std::to_string(kOy + 500 * kMil) + " | 600000 | 600000"}));

    TOutlineLists lists;
    // Puts a list in first, so that the count of 0 after the call shows it was taken out, not
    // merely that nothing was added.
    TBoardOutlineObjectList::CreateListInLists(lists);
    engine->GetInternalPlaneDataForPads(lists);
    EXPECT_EQ(lists.Count(), 0);
}

}  // namespace
