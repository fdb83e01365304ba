// The layer stack reports: the structured report in the board's display unit (scaled on a copy), the
// further summaries and listings, and the comparison of two stacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimPcbFile.h"
#include "rtl/FormatSettings.h"
#include "stack_and_placement/MultiLayerObjectList.h"
#include "StackFixtures.h"

namespace {

using stackfixtures::lines;
using stackfixtures::StackBoard;

// A new simulated board for each call, with the given display unit, which is what the reports take
// their unit from.
std::shared_ptr<IPCB_Board> board(TUnit aUnit) { return std::make_shared<sim::SimBoard>("Board.PcbDoc", aUnit); }

// Each case reports a one-element stack and then checks that its unit flag, unit text and
// thickness are the ones it was given.
TEST(StackReport, ThicknessInTheBoardsUnitWhileTheStackKeepsItsOwn)
{
    // The thickness is in the unit named beside it. With suSolidWorksUnits 0.0016 is metres: 1.6
    // mm, or 0.0016 / 0.0000254 = 62.99 mil. With suAltiumPcbUnits 640000 is 10000 to the mil: 64
    // mil, or 64 x 0.0254 = 1.6256 mm, shown as 1.626. Mils are shown with two decimals and
    // millimetres with three.
    const struct {
        TSpUnits units;
        double thickness;
        TUnit boardUnit;
        char separator;
        const char* shown;
    } cases[] = {
        {suSolidWorksUnits, 0.0016, eImperial, '.', "62.99"},
        {suSolidWorksUnits, 0.0016, eMetric, '.', "1.600"},
        {suAltiumPcbUnits, 640000, eMetric, '.', "1.626"},
        {suAltiumPcbUnits, 640000, eImperial, '.', "64.00"},
        {suAltiumPcbUnits, 640000, eMetric, ',', "1,626"},
    };
    for (const auto& c : cases) {
        // The decimal separator is a global setting, so it has to go back after each case or the
        // comma of the last one would reach later reports.
        rtl::ScopedFormatSettings keep;
        rtl::FormatSettings().DecimalSeparator = c.separator;
        TMultiLayerObjectList stack;
        stack.fBoard = board(c.boardUnit);
        stack.fUnitsFlag = c.units;
        // A text that no unit conversion would write, so finding it again shows that the scaling
        // did not touch this list.
        stack.fUnitsStr = "kept";
        auto element = std::make_shared<TMultiLayerObject>();
        element->fLayerObjectName = "Top Layer";
        element->fLayerObjectThickness = c.thickness;
        // The only element, with no copper or solder mask thickness set, so the stack thickness in
        // the report is just this value.
        stack.Add(element);
        rtl::TStringList report;
        stack.ReportObjectListWithScaling(report);
        // An assertion that ends the test, because the next check reads the third line by index.
        ASSERT_GE(report.Count(), 3);
        const std::string unit = c.boardUnit == eMetric ? "mm" : "mil";
        // The text after "Stack : " is empty because no stack name is set, and "Layer Pairs" is
        // what a list shows when no style was chosen.
        EXPECT_EQ(report[2], "Units : " + unit + " | Stackup : Layer Pairs | Stack thickness : " + c.shown + " | Stack : ");
        EXPECT_EQ(stack.fUnitsFlag, c.units);
        EXPECT_EQ(stack.fUnitsStr, "kept");
        // Compared exactly: a value scaled to the display unit and back could differ in its last
        // digits.
        EXPECT_EQ(stack.Get(0)->fLayerObjectThickness, c.thickness);
    }
    // Nothing without a board.
    TMultiLayerObjectList noBoard;
    rtl::TStringList report;
    noBoard.ReportObjectListWithScaling(report);
    EXPECT_EQ(report.Count(), 0);
}

// Stands in for the example project's board until that sample exists: the same four-layer shape.
TEST(StackReport, AFourLayerBoardsStackReport)
{
    // Three dielectrics give four copper layers. The two cores become elements with copper on both
    // faces, while the prepreg between them becomes an element with none.
    StackBoard fixture({eCore, ePrePreg, eCore});
    // This name goes into the report's title line. It is separate from fStackName, which fills the
    // "Stack : " field and is still empty here.
    fixture.board->Stack()->SetName("Main Stack");
    const auto stack = fixture.Read();
    // Has to come before the report, which prints these names. A part name is the document name
    // without folder and extension, the layer name with its spaces as underscores, the dielectric
    // kind, "SubPart" and the extension: "Board1OutLine" + "Top_Layer" + "_Core" + "SubPart" +
    // ".sldprt".
    stack->SetupMlObjectListFileNames("Board1", "C:\\B\\Board1OutLine.sldprt", ".sldprt");
    rtl::TStringList report;
    stack->ReportObjectListWithScaling(report);
    // The total is four coppers, three dielectrics and two masks: 5.60 + 85.00 + 0.80 = 91.40.
    // Each offset adds the thickness of the element before it and one copper: 0 + 40 + 1.40 =
    // 41.40, then 41.40 + 5 + 1.40 = 47.80. The prepreg has no Upper or Lower line, as its
    // neighbours carry the copper, and the last pair is named after its lower layer.
    const std::vector<std::string> expected{
        "Layer Stack Manager Report : Main Stack",
        "",
        "Units : mil | Stackup : Layer Pairs | Stack thickness : 91.40 | Stack : ",
        "Common copper thickness : 1.40",
        "",
        "Top Solder Mask : 0.40 | Solder Resist | 3.5",
        "Layer Pair Name : Top Layer | Layer Part Name : Board1OutLineTop_Layer_CoreSubPart.sldprt",
        "Upper : Top Layer | Thickness : 1.40 | Type : Signal",
        "Substrate : Core | Material : FR-4 | Thickness : 40.00 | Di-electric constant : 4.5 | "
        "di-electric : Top Layer_Di-Elec | Offset : 0.00",
        "Lower : Mid-Layer 1 | Thickness: 1.40 | Type : Signal",
        "",
        "Layer Pair Name : Mid-Layer 1 | Layer Part Name : Board1OutLineMid-Layer_1_PrepregSubPart.sldprt",
        "Substrate : Prepreg | Material : FR-4 | Thickness : 5.00 | Di-electric constant : 4.5 | "
        "di-electric : Mid-Layer 1_Di-Elec | Offset : 41.40",
        "",
        "Layer Pair Name : Bottom Layer | Layer Part Name : Board1OutLineBottom_Layer_CoreSubPart.sldprt",
        "Upper : Mid-Layer 2 | Thickness : 1.40 | Type : Signal",
        "Substrate : Core | Material : FR-4 | Thickness : 40.00 | Di-electric constant : 4.5 | "
        "di-electric : Mid-Layer 2_Di-Elec | Offset : 47.80",
        "Lower : Bottom Layer | Thickness: 1.40 | Type : Signal",
        "",
        "Bottom Solder Mask : 0.40 | Solder Resist | 3.5",
        "",
        "3D PCB Document Name : C:\\B\\Board1OutLine.sldprt",
        "Layer Part Names : ",
        "Top Layer | Board1OutLineTop_Layer_CoreSubPart.sldprt",
        "Mid-Layer 1 | Board1OutLineMid-Layer_1_PrepregSubPart.sldprt",
        "Bottom Layer | Board1OutLineBottom_Layer_CoreSubPart.sldprt",
        "",
    };
    EXPECT_EQ(lines(report), expected);
    EXPECT_EQ(stack->fUnitsFlag, suAltiumPcbUnits);
    // The 41.40 mil of the report, still in the stack's own unit of 10000 to the mil.
    EXPECT_EQ(stack->Get(1)->fLayerObjectOffset, 414000);

    // A mask of thickness 0 has no line; via rows and a flex flag show. Differential-pair entries stay
    // with the stack: element copies, the report's among them, do not take them.
    stack->fBottomSolderMaskLayer->fLowerLayerDielectricThickness = 0;
    // Via rows are printed as they stand, under a heading of their own at the end of the report.
    stack->fViaData.Add("V1,Top Layer,Mid-Layer 1");
    stack->fIsFlex = true;
    stack->fStackName = "Rigid";
    // Put on the original element only, so the scaled report must not show it while the direct
    // report at the end of this test must.
    stack->Get(0)->fUpperDiffRules.Add(std::make_shared<TDiffPairRuleData>("USB|Top Layer"));
    rtl::TStringList more;
    {
        // The inner block ends the comma before the later reports, which are expected with a point
        // again.
        rtl::ScopedFormatSettings keep;
        rtl::FormatSettings().DecimalSeparator = ',';
        stack->ReportObjectListWithScaling(more);
    }
    const auto all = lines(more);
    // Without the bottom mask the total falls by 0.40, from 91.40 to 91.00.
    EXPECT_EQ(all[2], "Units : mil | Stackup : Layer Pairs | Stack thickness : 91,00 | Stack : Rigid | Flex PCB");
    // The separator applies to the dielectric constant as well as to the lengths.
    EXPECT_EQ(all[5], "Top Solder Mask : 0,40 | Solder Resist | 3,5");
    EXPECT_EQ(std::count(all.begin(), all.end(), "Bottom Solder Mask : 0,40 | Solder Resist | 3,5"), 0);
    // Index 19 held the bottom mask line in the first report. The blank line after it has moved
    // up, and the document name follows at 20.
    EXPECT_EQ(all[19], "");
    EXPECT_EQ(all[20], "3D PCB Document Name : C:\\B\\Board1OutLine.sldprt");
    const std::vector<std::string> tail(all.end() - 5, all.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Bottom Layer | Board1OutLineBottom_Layer_CoreSubPart.sldprt", "",
                                              "Via data : ", "V1,Top Layer,Mid-Layer 1", ""}));
    // One mask line less and three lines more for the vias (heading, row and closing blank): 27 -
    // 1 + 3 = 29. A line for the differential pair would break this count.
    EXPECT_EQ(more.Count(), static_cast<int>(expected.size()) + 2);

    // Reported as the values stand, without a board: the unit is "pcb" and only relabelled.
    TMultiLayerObjectList raw;
    raw.PopulateFromMlObjectList(stack.get());
    // Taking the board away leaves the report no display unit to use, so the values stay in
    // internal units.
    raw.fBoard = nullptr;
    rtl::TStringList unscaled;
    raw.ReportObjectListWithStructure(unscaled);
    // 91.00 mil at 10000 to the mil, printed without conversion.
    EXPECT_EQ(unscaled[2], "Units : pcb | Stackup : Layer Pairs | Stack thickness : 910000.00 | Stack : Rigid | Flex PCB");
    // This report changes the unit flag of the list it is called on while the numbers stay as they
    // were, so afterwards the flag no longer describes the values. A list that is still needed in
    // its own unit should be copied first, as here.
    EXPECT_EQ(raw.fUnitsFlag, suMil);
    rtl::TStringList direct;
    stack->ReportObjectListWithStructure(direct);
    // Called on the stack itself, so the entry is there. The scaled report had the document name
    // at this index.
    EXPECT_EQ(direct[20], "USB|Top Layer,0,0,0,0,0 > True");
}

TEST(StackReport, TheSampleBoardsStackReport)
{
    // The sample lies outside the test data folder, in the examples two levels up, so editing that
    // board changes the text expected here.
    const auto sample = sim::ReadBoardFile(std::filesystem::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" /
                                           "Demo.PcbDoc");
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope{client};
    // The sample is made the current board of the host in scope before its stack is read.
    client->PcbServer()->SetCurrentBoard(sample);
    // The sample's stack is laid out as internal layer pairs (prepregs outside, the core inside), as
    // its file says.
    const auto stack = TMultiLayerObjectList::CreateFromLsm(sample);
    // Given without a folder, and the report prints the document name just as it was given.
    stack->SetupMlObjectListFileNames("Demo", "DemoOutLine.sldprt", ".sldprt");
    rtl::TStringList report;
    stack->ReportObjectListWithScaling(report);
    // The total is 4 x 1.40 copper + 5 + 47 + 5 dielectric + 2 x 0.40 mask = 63.40. The core
    // starts at 5 + 1.40 = 6.40 and the lower prepreg at 6.40 + 47 + 1.40 = 54.80. In this style
    // the core has both inner coppers and each prepreg only its outer one, so the first pair has
    // no Lower line and the last no Upper line.
    EXPECT_EQ(lines(report),
              (std::vector<std::string>{
                  "Layer Stack Manager Report : Demo Layer Stack",
                  "",
                  "Units : mil | Stackup : Internal Layer Pairs | Stack thickness : 63.40 | Stack : ",
                  "Common copper thickness : 1.40",
                  "",
                  "Top Solder Mask : 0.40 | Solder Resist | 3.5",
                  "Layer Pair Name : Top Layer | Layer Part Name : DemoOutLineTop_Layer_PrepregSubPart.sldprt",
                  "Upper : Top Layer | Thickness : 1.40 | Type : Signal",
                  "Substrate : Prepreg | Material : FR-4 2116 | Thickness : 5.00 | Di-electric constant : 4.2 | "
                  "di-electric : Prepreg 1 | Offset : 0.00",
                  "",
                  "Layer Pair Name : Signal 2 | Layer Part Name : DemoOutLineSignal_2_CoreSubPart.sldprt",
                  "Upper : Signal 2 | Thickness : 1.40 | Type : Signal",
                  "Substrate : Core | Material : FR-4 | Thickness : 47.00 | Di-electric constant : 4.6 | "
                  "di-electric : Core | Offset : 6.40",
                  "Lower : GND | Thickness: 1.40 | Type : Plane",
                  "",
                  "Layer Pair Name : Bottom Layer | Layer Part Name : DemoOutLineBottom_Layer_PrepregSubPart.sldprt",
                  "Substrate : Prepreg | Material : FR-4 2116 | Thickness : 5.00 | Di-electric constant : 4.2 | "
                  "di-electric : Prepreg 2 | Offset : 54.80",
                  "Lower : Bottom Layer | Thickness: 1.40 | Type : Signal",
                  "",
                  "Bottom Solder Mask : 0.40 | Solder Resist | 3.5",
                  "",
                  "3D PCB Document Name : DemoOutLine.sldprt",
                  "Layer Part Names : ",
                  "Top Layer | DemoOutLineTop_Layer_PrepregSubPart.sldprt",
                  "Signal 2 | DemoOutLineSignal_2_CoreSubPart.sldprt",
                  "Bottom Layer | DemoOutLineBottom_Layer_PrepregSubPart.sldprt",
                  "",
              }));
}

TEST(StackReport, FurtherReportsAndComparison)
{
    // One core between two copper layers, the smallest stack with both faces filled.
    const StackBoard fixture({eCore});
    const auto stack = fixture.Read();
    rtl::TStringList summary;
    stack->CreateLayerReport(summary);
    // The board thickness is 40.00 + 2 x 1.40 + 2 x 0.40 = 43.60 mil.
    EXPECT_EQ(lines(summary),
              (std::vector<std::string>{
                  "", "Layer Stack Summary :Layer Stack Manager", "Stackup : Layer Pairs", "Stack : ",
                  "Name | Type | Thickness | Layer Name | Copper Thickness | Trace Width | Trace Clearance | "
                  "SP Description | Note | Offset",
                  "Top Layer_Core | Core | 40.00 | Bottom Layer | 1.40 | 0.00 | 0.00 | Core |  | 0.00",
                  "Top Solder Mask : Solder Resist | 3.5 | 0.40", "Bottom Solder Mask : Solder Resist | 3.5 | 0.40",
                  "Board Thickness : 43.60 mil", "Conductor Thickness : 1.40 mil", ""}));
    rtl::TStringList table;
    stack->ReportObjectList(table);
    // One row for each copper layer. The bottom layer has no dielectric below it, so stars fill
    // those columns. The internal units are the same 43.60 mil times 10000.
    EXPECT_EQ(lines(table),
              (std::vector<std::string>{
                  "Layer Stack Manager Report", "",
                  "Layer | Dielectric | Material | Thickness | Dielectric Constant | Copper Thckness",
                  "Top Layer | Core | FR-4 | 40.00 | 4.5 | 1.40", "Bottom Layer |*|*|*|*| 1.40",
                  "Top Solder Mask | Solder Resist | 0.40 | 3.5", "Bottom Solder Mask | Solder Resist | 0.40 | 3.5",
                  "Board Thickness : 43.60", "Current PCB Units : mil", "Internal units : 436000",
                  "Stackup : Layer Pairs", ""}));
    rtl::TStringList raw;
    stack->ReportRawLsmData(raw);
    EXPECT_EQ(lines(raw), (std::vector<std::string>{"Top Layer | Dielectric 1 | Core | FR-4", "Bottom Layer |  |  | "}));
    rtl::TStringList names;
    stack->ReportLayerNames(names);
    // Both calls append without clearing the list, so the three lines are the two results one
    // after the other.
    stack->GetLayerNamesForTreeView(names);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"Top Layer", "Bottom Layer", "Top Layer"}));
    // The text depends on the flag alone. The value 9 stands for a flag outside the known units
    // and must give a text too.
    const struct {
        TSpUnits units;
        const char* text;
    } unitTexts[] = {{suMil, "thou"}, {suMM, "mm"}, {suUM, "um"}, {suAltiumPcbUnits, "Altium PCB"},
                     {suSolidWorksUnits, "SolidWorks"}, {static_cast<TSpUnits>(9), "Unknown"}};
    for (const auto& u : unitTexts) {
        TMultiLayerObjectList list;
        list.fUnitsFlag = u.units;
        EXPECT_EQ(list.StackUnitsText(), u.text);
    }

    TMultiLayerObjectList copy;
    copy.PopulateFromMlObjectList(stack.get());
    rtl::TStringList errors;
    EXPECT_TRUE(stack->CompareWithList(copy, errors));
    // A successful comparison also writes a line, so the return value tells the result and an
    // empty error list does not.
    EXPECT_EQ(lines(errors), std::vector<std::string>{"Compare Csv with PCB succeeded"});
    // Two internal units are 0.0002 mil, so even a difference far below the printed decimals
    // counts. The copy has its own elements, otherwise the change would show on both sides.
    copy.Get(0)->fLayerObjectThickness += 2;
    errors.Clear();
    errors.Add("earlier");
    EXPECT_FALSE(stack->CompareWithList(copy, errors));
    // The mismatch is put before the line that was already there, and the list is not cleared.
    EXPECT_EQ(lines(errors), (std::vector<std::string>{"Top Layer_Core | 0", "earlier"}));
    copy.Add(std::make_shared<TMultiLayerObject>());
    errors.Clear();
    EXPECT_FALSE(stack->CompareWithList(copy, errors));
    // The thickness still differs, yet no line is written: lists of unequal length fail before
    // their elements are compared.
    EXPECT_EQ(errors.Count(), 0);
}

}  // namespace
