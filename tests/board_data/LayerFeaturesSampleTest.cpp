// Pads, solder-mask openings, polygons and texts of the sample board's top side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HoleTestSupport.h"
#include "board_data/BoardDataSolderMask.h"
#include "pcb/BoardIterators.h"
#include "pcb/OutlinerLayers.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
using holetests::NewHoleEngine;

// The parent steps are resolved once here, so the path used for reading and naming the board is
// already normalised.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");
constexpr double kMil = 10000;

// Loads the sample board, makes it current and only then builds the engine, whose layer stack is
// populated from the board in focus. The tests compare what the engine gives with what the board
// itself holds.
class LayerFeaturesSample : public ::testing::Test {
protected:
    LayerFeaturesSample()
    {
        board = sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
        client->PcbServer()->SetCurrentBoard(board);
        engine = NewHoleEngine();
    }
    // The closed shapes of a list.
    static int shapesOf(const TBoardOutlineObjectList& list)
    {
        TOutlineLists shapes;
        // Open contours are looked for by name below: a gap-error list would otherwise be counted
        // as a shape.
        EXPECT_TRUE(list.CreateShapes(1000, 1000, shapes));
        for (const auto& shape : shapes)
            EXPECT_NE(shape->fListName, TBoardOutlineObjectList::GapErrorListName);
        return shapes.Count();
    }
    // The expected number of pads, worked out without the engine. The layer set is wider than
    // needed, so pads that are neither on the top nor through the board are erased afterwards.
    TInterfaceList topAndThroughPads()
    {
        TInterfaceList pads;
        CollectBoardPrimitives(board, pads, TObjectSet{ePadObject}, BodyLayerSet());
        std::erase_if(pads, [](const auto& item) {
            const TV7_Layer layer = item->GetState_V7Layer();
            return layer != TopLayerValue() && layer != eV6_MultiLayer;
        });
        return pads;
    }

    // Members are destroyed in reverse order, so the engine goes before the board, the client
    // scope and the client. Keep this order when adding members.
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<IPCB_Board> board;
    std::unique_ptr<TCommonPcb3DFormAdV8> engine;
};

TEST_F(LayerFeaturesSample, TopPadsHoldOneShapePerTopAndThroughPad)
{
    const TInterfaceList pads = topAndThroughPads();
    // Keeps the comparison below from passing on an almost empty board.
    ASSERT_GT(pads.size(), 40u);
    TBoardOutlineObjectList list;
    engine->PadsOnLayerToList(TopLayerValue(), true, list);
    EXPECT_EQ(list.fListName, "TopPads");
    EXPECT_EQ(shapesOf(list), static_cast<int>(pads.size()));
}

// Builds the openings pad by pad, so that each can be checked against its own pad, then gathers
// them to count the closed shapes. Vias follow with the tented one left out.
TEST_F(LayerFeaturesSample, EveryPadAndUntentedViaOfTheTopOpensTheMaskGrownByItsExpansion)
{
    TInterfaceList pads;
    engine->GetPadsOnLayer(TopLayerValue(), pads);
    TBoardOutlineObjectList padOpenings;
    int grown = 0;
    for (const auto& item : pads) {
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
        // A new list for each pad; its count tells whether this very pad has an opening.
        TBoardOutlineObjectList one;
        AddPadMaskOpening(pad, TopLayerValue(), one);
        const TV7_Layer layer = pad->GetState_V7Layer();
        EXPECT_EQ(one.Count() > 0, layer == TopLayerValue() || layer == eV6_MultiLayer) << pad->GetState_DescriptorString();
        // Only a round opening is a single circle with a radius to check. Other pad shapes are
        // covered by the shape count below.
        if (one.Count() == 1 && one.GetRecord(0)->FElement == etCircle) {
            // The larger of pad and hole counts. A 60 mil pad with a smaller hole and 4 mil
            // expansion opens with a radius of 34 mil.
            const double copper = std::max(pad->GetState_TopXSize(), pad->GetState_HoleSize());
            EXPECT_DOUBLE_EQ(one.GetRecord(0)->FRad, copper / 2 + pad->GetState_SolderMaskExpansion());
            grown += pad->GetState_SolderMaskExpansion() == 4 * kMil;
        }
        padOpenings.MoveObjectsFromList(one);
    }
    EXPECT_EQ(shapesOf(padOpenings), static_cast<int>(topAndThroughPads().size()));
    // Shows that the radius check above really met pads with an expansion other than zero.
    EXPECT_GT(grown, 10);

    TInterfaceList vias;
    engine->GetViaElements(TopLayerValue(), true, vias);
    TBoardOutlineObjectList viaOpenings;
    int tented = 0;
    for (const auto& item : vias) {
        const auto via = std::dynamic_pointer_cast<IPCB_Via>(item);
        tented += via->GetState_IsTenting_Top();
        AddViaMaskOpening(via, TopLayerValue(), viaOpenings);
    }
    EXPECT_EQ(tented, 1);
    // One opening per via, less the single tented one.
    EXPECT_EQ(viaOpenings.Count(), static_cast<int>(vias.size()) - 1);
    EXPECT_EQ(viaOpenings.fAttributeName, "Via");
    for (const auto& e : viaOpenings)
        EXPECT_DOUBLE_EQ(e->FRad, 12 * kMil);
}

TEST_F(LayerFeaturesSample, PolygonsGiveTheirPouredRegions)
{
    // The bottom polygon is poured solid; the top one is hatched, poured as tracks, so it has no regions.
    TOutlineLists bottom, top;
    engine->PolygonShapesToLists(BottomLayerValue(), bottom);
    engine->PolygonShapesToLists(TopLayerValue(), top);
    // Without this the checks in the loop could pass by never running.
    ASSERT_GT(bottom.Count(), 0);
    for (const auto& list : bottom) {
        EXPECT_EQ(list->fAttributeName, "AltiumPolygonShapeId");
        EXPECT_EQ(list->fListNetName, "GND");
        EXPECT_GT(list->Count(), 0);
    }
    EXPECT_EQ(top.Count(), 0);
}

// Both kinds of font must occur, and each text must have at least one list whose bounds lie within
// its own rectangle.
TEST_F(LayerFeaturesSample, TopOverlayTextsEachGiveShapesWhereTheyLie)
{
    TInterfaceList texts;
    CollectTextOnLayer(board, eV6_TopOverlay, texts);
    ASSERT_GT(texts.size(), 10u);
    TOutlineLists lists;
    engine->TextElementsToLists(eV6_TopOverlay, lists);
    bool trueType = false, stroke = false;
    for (const auto& list : lists) {
        trueType = trueType || list->fAttributeName == "AltiumTrueTypeFontShapeId";
        stroke = stroke || list->fAttributeName == "AltiumStrokeFontShapeId";
    }
    EXPECT_TRUE(trueType);
    EXPECT_TRUE(stroke);
    for (const auto& item : texts) {
        const TCoordRect r = item->BoundingRectangle();
        const bool covered = std::any_of(lists.begin(), lists.end(), [&r](const auto& list) {
            double xl = 0, yl = 0, xh = 0, yh = 0;
            list->GetBoundingRectangleComplex(xl, yl, xh, yh);
            // Allows 1000 units, a tenth of a mil, on each side.
            return xl >= r.left - 1000 && xh <= r.right + 1000 && yl >= r.bottom - 1000 && yh <= r.top + 1000;
        });
        EXPECT_TRUE(covered) << std::dynamic_pointer_cast<IPCB_Text>(item)->GetState_Text();
    }
    EXPECT_EQ(engine->FErrorReportList->Count(), 0);
}

}  // namespace
