// Writing the six-layer stack as stack-up planner rows: header, masks only when shown, copper and
// dielectric rows by style, differential pairs, unit row and "*"; numbers always with ".".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"
#include "stack_and_placement/DataHolder.h"
#include "StackFixtures.h"

namespace {

using stackfixtures::StackBoard;

// Adjacent literals join into one line of 13 column names, with "Description" last at index 12.
// Data rows end in an extra comma, so they split into 14 cells, but their description is still
// cell 12.
constexpr const char* kHeaderRow =
    "Layer Number,Layer Name,Material Type,Dielectric Constant,Dielectric Thickness,Copper Thickness,Trace Clearance,"
    "Trace Width,Current (Amps),Impedance Characteristic(Zo),Edge Coupled Differential(Zdiff),Broadside Coupled "
    "Differential(Zdbs),Description";

// Six copper layers whose third one is the internal plane "GND".
class SixLayerBoard : public StackBoard {
public:
    // aKinds lists the dielectrics between copper layers, so five kinds give the six layers. With
    // aPlane set it must hold at least two kinds, because layers[2] is written unchecked.
    SixLayerBoard(const std::vector<TDielectricType>& aKinds, TLayerStackStyle aStyle, bool aPlane = true)
        : StackBoard(aKinds, aStyle)
    {
        // The layer list is built again here so that its third entry can be changed, then handed
        // to the board as a whole.
        auto layers = stackfixtures::copperLayers(aKinds);
        if (aPlane) {
            layers[2].Layer = PlaneLayerValue(1);
            layers[2].Name = "GND";
        }
        board->Stack()->SetCopperLayers(layers);
    }

    // Each call reads the board's stack anew, sets the export units, fills the planner rows and
    // joins each row's cells with commas. Settings changed on the board between two calls are
    // therefore picked up by the second.
    std::vector<std::string> Export() const
    {
        const auto stack = Read();
        stack->SetUnitsForExportToCsv();
        TDataHolderList data;
        stack->PopulateStackupPlannerCsv(data);
        std::vector<std::string> rows;
        for (int i = 0; i < data.Count(); ++i)
            rows.push_back(data.Records(i).CellsToSeparatedFormat(','));
        return rows;
    }
};

// Picks the Description cell out of each layer row. It starts after the header and stops before
// the last two rows, the units and "*": 16 exported rows give 13 descriptions.
std::vector<std::string> descriptions(const std::vector<std::string>& aRows)
{
    std::vector<std::string> out;
    // The bound is written as i + 2 < size because size() - 2 would wrap round for fewer than two
    // rows.
    for (std::size_t i = 1; i + 2 < aRows.size(); ++i) {
        std::vector<std::string> cells;
        std::string cell;
        // The added comma closes the last cell, which the loop would otherwise drop, as cells are
        // pushed only on a comma.
        for (const char c : aRows[i] + ",") {
            if (c == ',') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += c;
            }
        }
        // A row with fewer than 13 cells, such as a differential pair row with its six, shows up
        // as "?" instead of being read out of range.
        out.push_back(cells.size() > 12 ? cells[12] : "?");
    }
    return out;
}

// One mask, six copper layers and five dielectrics make rows 1 to 12. The plane row leaves
// clearance, width, current and impedances blank, where signal rows write zeros.
TEST(StackPlannerExport, LayerPairsWithTheTopMaskShown)
{
    const SixLayerBoard fixture({eCore, ePrePreg, eCore, ePrePreg, eCore}, eLayerStack_Pairs);
    fixture.board->Stack()->SetShowDielectrics(true, false);
    const std::vector<std::string> rows = fixture.Export();
    EXPECT_EQ(rows, (std::vector<std::string>{
                        kHeaderRow,
                        "1,Top Solder,Solder Resist,3.5,0.40,,,,,,,,SolderMask,",
                        "2,Top Layer,Conductive,,,1.40,0.00,0.00,0,0,0,0,Signal,",
                        "3,Top Layer_Di-Elec,FR-4,4.5,40.00,,,,,,,,Core,",
                        "4,Mid-Layer 1,Conductive,,,1.40,0.00,0.00,0,0,0,0,Signal,",
                        "5,Mid-Layer 1_Di-Elec,FR-4,4.5,5.00,,,,,,,,Prepreg,",
                        "6,GND,Conductive,,,1.40,,,,,,,Plane,",
                        "7,GND_Di-Elec,FR-4,4.5,40.00,,,,,,,,Core,",
                        "8,Mid-Layer 3,Conductive,,,1.40,0.00,0.00,0,0,0,0,Signal,",
                        "9,Mid-Layer 3_Di-Elec,FR-4,4.5,5.00,,,,,,,,Prepreg,",
                        "10,Mid-Layer 4,Conductive,,,1.40,0.00,0.00,0,0,0,0,Signal,",
                        "11,Mid-Layer 4_Di-Elec,FR-4,4.5,40.00,,,,,,,,Core,",
                        "12,Bottom Layer,Conductive,,,1.40,0.00,0.00,0,0,0,0,Signal,",
                        "mil",
                        "*",
                    }));
    // A second export, also under a user's "," separator, gives the same text.
    const rtl::ScopedFormatSettings keep;
    // Set only after rows was taken, so the comparison is between the two separators. A "1,40"
    // would also split into two cells.
    rtl::FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(fixture.Export(), rows);
}

// Both masks add a row at either end, giving 13 descriptions, and the metric display unit turns
// lengths into micrometres.
TEST(StackPlannerExport, InternalLayerPairsInMicrometresWithBothMasks)
{
    const SixLayerBoard fixture({ePrePreg, eCore, ePrePreg, eCore, ePrePreg}, eLayerStacks_InsidePairs);
    fixture.board->SetDisplayUnit(eMetric);
    fixture.board->Stack()->SetShowDielectrics(true, true);
    const std::vector<std::string> rows = fixture.Export();
    // Stops the test here, since the lines below index rows[2] and rows[3] and step back two from
    // the end.
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows.front(), kHeaderRow);
    EXPECT_EQ(descriptions(rows),
              (std::vector<std::string>{"SolderMask", "Signal", "Prepreg", "Signal", "Core", "Plane", "Prepreg", "Signal",
                                        "Core", "Signal", "Prepreg", "Signal", "SolderMask"}));
    // 1.4 mil of copper times 25.4 is 35.56 um.
    EXPECT_EQ(rows[2], "2,Top Layer,Conductive,,,35.56,0.00,0.00,0,0,0,0,Signal,");
    // The 5 mil prepreg becomes 127.00 um.
    EXPECT_EQ(rows[3], "3,Top Layer_Di-Elec,FR-4,4.5,127.00,,,,,,,,Prepreg,");
    EXPECT_EQ(std::vector<std::string>(rows.end() - 2, rows.end()), (std::vector<std::string>{"um", "*"}));
}

TEST(StackPlannerExport, MasksHiddenAndDifferentialPairs)
{
    const SixLayerBoard fixture({eCore, ePrePreg, eCore, ePrePreg, eCore}, eLayerStack_Pairs);
    // The stack is held here rather than exported through Export(), which would read its own and
    // miss the pair added below.
    const auto stack = fixture.Read();
    auto entry = std::make_shared<TDiffPairRuleData>("DP1|Top Layer");
    // Width, current and Zo stay unset and are expected as 0 in the exported row.
    entry->fClearance = 0.5;
    entry->fZdif = 100;
    stack->Get(0)->fUpperDiffRules.Add(entry);
    stack->SetUnitsForExportToCsv();
    TDataHolderList data;
    stack->PopulateStackupPlannerCsv(data);
    // Header, 6 copper plus 5 dielectric rows, one pair, then units and "*". Row 12 is thus the
    // pair row, directly after the last layer.
    ASSERT_EQ(data.Count(), 1 + 11 + 1 + 2);
    EXPECT_EQ(data.Records(1).Records(12).Val(), "Signal");
    // Cells run name, clearance, width, current, Zo, Zdif. Pair values are written plainly, 0.5
    // and not 0.50.
    EXPECT_EQ(data.Records(12).CellsToSeparatedFormat(','), "DP1|Top Layer,0.5,0,0,0,100");
}

// A list that was never filled gives neither a unit row nor "*".
TEST(StackPlannerExport, WithoutAStackOnlyTheHeader)
{
    TMultiLayerObjectList stack;
    TDataHolderList data;
    stack.PopulateStackupPlannerCsv(data);
    ASSERT_EQ(data.Count(), 1);
    EXPECT_EQ(data.Records(0).Count(), 13);
}

// The check returns the verdict and also reports a failure in a dialog, so both are tested, with
// and without a plane.
TEST(StackPlannerExport, ExportNeedsAPlane)
{
    auto dialogs = std::make_shared<sim::RecordingResponder>();
    const sim::ScopedResponder scope(dialogs);
    const SixLayerBoard withPlane({eCore, ePrePreg, eCore, ePrePreg, eCore}, eLayerStack_Pairs);
    EXPECT_TRUE(withPlane.Read()->StackupPlannerExportCheck());
    // Must come before the second check, so that the single request counted later is known to
    // belong to the board without a plane.
    EXPECT_TRUE(dialogs->Requests().empty());

    const SixLayerBoard signalsOnly({eCore, ePrePreg, eCore, ePrePreg, eCore}, eLayerStack_Pairs, false);
    EXPECT_FALSE(signalsOnly.Read()->StackupPlannerExportCheck());
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].Text, "Stackup Planner must have at least one plane");
    EXPECT_EQ(dialogs->Requests()[0].Type, mtError);
}

}  // namespace
