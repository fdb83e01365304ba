// Reading stack-up planner tables into the layer stack: elements, solder masks, padding merged into
// the prepreg above, differential pairs, vias, units, the style and data checks, and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/sim/SimWorkspace.h"
#include "rtl/FormatSettings.h"
#include "stack_and_placement/MultiLayerObjectList.h"
#include "PlannerTables.h"
#include "StackFixtures.h"

namespace {

using plannertables::Load;

// "name|upper|lower|thickness" per element, copper faces only where they carry copper or a plane.
std::vector<std::string> shapeOf(const TMultiLayerObjectList& aStack)
{
    std::vector<std::string> out;
    // Adding 0.5 before the cast rounds to the nearest whole unit, so 69999.9999 from a unit
    // conversion still reads 70000. This holds for thicknesses that are not negative.
    for (const TMultiLayerObjectPtr& e : aStack)
        out.push_back(e->fLayerObjectName + "|" + e->fUpperLayerName + "|" + e->fLowerLayerName + "|" +
                      std::to_string(static_cast<long long>(e->fLayerObjectThickness + 0.5)));
    return out;
}

// Joins class, source and text of the messages in the fixture client's workspace, in their stored
// order. Nothing is cleared here, so a test that counts messages needs its own fixture.
std::vector<std::string> panelTexts(const stackfixtures::StackBoard& aFixture)
{
    std::vector<std::string> texts;
    for (const auto& m : aFixture.client->Workspace()->Messages().Items())
        texts.push_back(m.MsgClass + "|" + m.Source + "|" + m.Text);
    return texts;
}

// Runs the full import on one table and follows each kind of data to where it ends up: elements,
// masks, pair rules, vias and panel messages.
TEST(StackPlannerImport, InternalLayerPairsInMilMergesPaddingAndHandsOutPairsAndVias)
{
    // The fixture supplies the client whose messages are read at the end. The stack under test is
    // a separate list that starts empty.
    const stackfixtures::StackBoard fixture({eCore});
    TDataHolderList data;
    Load(data, plannertables::InternalPairsMil());
    TMultiLayerObjectList stack;
    stack.PopulateFromStackUpPlanner(data, suInternalLayerPairs);

    // Five elements are left of the eight that the same table gives without merging, one fewer for
    // each of the three messages checked below. Thicknesses are in 10000 to the mil, so 70000 is 7
    // mil.
    EXPECT_EQ(shapeOf(stack), (std::vector<std::string>{"Top Layer|Top Layer||70000", "Signal 1|Signal 1|GND|400000",
                                                        "GND|||130000", "Signal 3|Signal 3|Signal 4|400000",
                                                        "Bottom Layer||Bottom Layer|50000"}));
    const TMultiLayerObject& top = *stack.Get(0);
    EXPECT_EQ(top.fLayerObjectType, ltPrePreg);
    EXPECT_TRUE(top.fIsTopLayer);
    EXPECT_TRUE(top.fUpperLayerHasConductor);
    // 1.4 mil of copper; clearance and trace width below are 5 and 6 mil in the same scale.
    EXPECT_EQ(top.fUpperLayerThickness, 14000);
    EXPECT_EQ(top.fUpperLayerClearance, 50000);
    EXPECT_EQ(top.fUpperLayerTraceWidth, 60000);
    EXPECT_EQ(top.fLayerDielectricMaterial, "FR-4 2116");
    EXPECT_DOUBLE_EQ(top.fLayerObjectDielectricConstant, 4.2);
    EXPECT_EQ(top.fLayerObjectFeatureName, "Top Layer_Prepreg");
    EXPECT_EQ(top.fNote, "first");
    EXPECT_EQ(top.fDescription, "Prepreg");
    // The plane is recorded on the core's lower face without being a conductor.
    EXPECT_TRUE(stack.Get(1)->fLowerLayerIsInternalPlane);
    EXPECT_FALSE(stack.Get(1)->fLowerLayerHasConductor);
    EXPECT_TRUE(stack.Get(4)->fIsBottomLayer);
    EXPECT_EQ(stack.fBottomLayerName, "Bottom Layer");
    EXPECT_EQ(stack.fStackUp, suInternalLayerPairs);
    EXPECT_EQ(stack.fStackupName, "Internal Layer Pairs");

    EXPECT_TRUE(stack.fHasTopSolderMask);
    EXPECT_TRUE(stack.fHasBottomSolderMask);
    EXPECT_EQ(stack.fTopSolderMaskLayer->fUpperLayerDielectricMaterial, "Resist");
    // The top mask keeps its values in the upper-face fields and the bottom mask in the lower-face
    // fields. 4000 is 0.4 mil.
    EXPECT_NEAR(stack.fTopSolderMaskLayer->fUpperLayerDielectricThickness, 4000, 1e-6);
    EXPECT_NEAR(stack.fBottomSolderMaskLayer->fLowerLayerDielectricThickness, 4000, 1e-6);
    EXPECT_EQ(stack.fBottomSolderMaskLayer->fDescription, "SolderMask");

    // One row per conductor face, element by element, upper face first; the plane takes none.
    const auto pairName = [](const TDiffPairRuleList& aList) { return aList.Count() == 1 ? aList.Get(0)->fPairName : "-"; };
    // pairName gives "-" for any count other than one, so a rule handed out twice to the same face
    // would fail here too.
    EXPECT_EQ(pairName(stack.Get(0)->fUpperDiffRules), "DP1");
    EXPECT_EQ(pairName(stack.Get(1)->fUpperDiffRules), "DP2");
    // This face is the plane GND, so the row after DP2 goes on to the next conductor, Signal 3,
    // and is not used up here.
    EXPECT_EQ(pairName(stack.Get(1)->fLowerDiffRules), "-");
    EXPECT_EQ(pairName(stack.Get(3)->fUpperDiffRules), "DP3");
    EXPECT_EQ(pairName(stack.Get(3)->fLowerDiffRules), "-");
    // Pair values stay in the table's own units: a clearance of 4 remains 4, while a layer's
    // clearance of 5 is stored as 50000.
    const TDiffPairRuleData& dp2 = *stack.Get(1)->fUpperDiffRules.Get(0);
    EXPECT_EQ(std::vector<double>({dp2.fClearance, dp2.fWidth, dp2.fCurrent, dp2.fZo, dp2.fZdif}),
              std::vector<double>({4, 7, 0.25, 45, 90}));

    // Each via is one string of name, first layer and last layer, separated by "^".
    EXPECT_EQ(stackfixtures::lines(stack.fViaData),
              (std::vector<std::string>{"Via1^Top Layer^Bottom Layer", "Via2^Top Layer^Signal 1"}));
    // One message per merge, in stack order. The second shows that a core used as padding is
    // merged like a prepreg.
    EXPECT_EQ(panelTexts(fixture), (std::vector<std::string>{
                                       "Info|Stack up Planner|Padding Prepreg combined with Prepreg PP1b",
                                       "Info|Stack up Planner|Padding Core combined with Prepreg Pad core",
                                       "Info|Stack up Planner|Padding Prepreg combined with Prepreg PP3"}));
}

// The same table as above under the other style. Padding is merged only for internal layer pairs,
// so all eight dielectrics stay and no message is posted.
TEST(StackPlannerImport, LayerPairsKeepsEveryDielectric)
{
    const stackfixtures::StackBoard fixture({eCore});
    TDataHolderList data;
    Load(data, plannertables::InternalPairsMil());
    TMultiLayerObjectList stack;
    stack.PopulateFromStackUpPlanner(data, suLayerPairs);
    EXPECT_EQ(stack.Count(), 8);
    EXPECT_EQ(stack.fStackupName, "Layer Pairs");
    EXPECT_TRUE(panelTexts(fixture).empty());
}

// A micrometre table must end in the same internal scale as a mil table, so the expected figures
// are again mil times 10000.
TEST(StackPlannerImport, LayerPairsInMicrometres)
{
    const stackfixtures::StackBoard fixture({eCore});
    TDataHolderList data;
    Load(data, plannertables::LayerPairsUm());
    TMultiLayerObjectList stack;
    stack.PopulateFromStackUpPlanner(data, suLayerPairs);

    // um to mil by 0.03937007874015748, then 10000 to the mil.
    EXPECT_EQ(shapeOf(stack), (std::vector<std::string>{"Top Layer|Top Layer|Signal 1|400000", "Signal 1|||50000",
                                                        "Bottom Layer|Signal 2|Bottom Layer|400000"}));
    // 35.56 um is 1.4 mil. The conversion factor is not exact in binary, hence the tolerance.
    EXPECT_NEAR(stack.Get(0)->fUpperLayerThickness, 14000, 1e-6);
    EXPECT_NEAR(stack.Get(2)->fLowerLayerTraceWidth, 60000, 1e-6);
    EXPECT_NEAR(stack.fTopSolderMaskLayer->fUpperLayerDielectricThickness, 4000, 1e-6);
    EXPECT_TRUE(stack.Get(0)->fIsTopLayer);  // the top solder mask marks the element below it
    EXPECT_TRUE(stack.Get(2)->fIsBottomLayer);
    EXPECT_EQ(stackfixtures::lines(stack.fViaData), std::vector<std::string>{"Via1^Top Layer^Bottom Layer"});
    // The first element has a conductor on its upper face but gets no pair rule from this table.
    EXPECT_EQ(stack.Get(0)->fUpperDiffRules.Count(), 0);
}

// Numbers are read with "." whatever the user's separator.
TEST(StackPlannerImport, NumbersReadWithAPointWhateverTheUsersSeparator)
{
    const rtl::ScopedFormatSettings keep;
    // Set before loading and importing, so that both steps run under the comma separator.
    rtl::FormatSettings().DecimalSeparator = ',';
    const stackfixtures::StackBoard fixture({eCore});
    TDataHolderList data;
    Load(data, plannertables::InternalPairsMil());
    TMultiLayerObjectList stack;
    stack.PopulateFromStackUpPlanner(data, suInternalLayerPairs);
    EXPECT_EQ(stack.Get(0)->fUpperLayerThickness, 14000);
    // A pair row is checked besides a layer row, as its cells are numbers of their own to be read.
    EXPECT_DOUBLE_EQ(stack.Get(1)->fUpperDiffRules.Get(0)->fCurrent, 0.25);
}

// Every case must fail with EStackupPlannerData, name the place, and leave the stack, its style,
// its vias and the message panel as they were.
TEST(StackPlannerImport, BadInputNamesRowAndCellAndLeavesTheStack)
{
    struct Case {
        const char* what;
        int row;              // row replaced (-1: removed as given by `text` being empty)
        std::string text;     // the new row; empty removes it
        std::string message;  // expected in the error
    };
    const std::vector<std::string> base = plannertables::InternalPairsMil();
    // Finds the first row that begins with the given text; rfind with position 0 matches only at
    // the start. The text must occur in the table, because the -1 for no match would be used as a
    // row index below.
    const auto rowOf = [&](const std::string& aStart) {
        for (std::size_t i = 0; i < base.size(); ++i)
            if (base[i].rfind(aStart, 0) == 0)
                return static_cast<int>(i);
        return -1;
    };
    // Rows and cells in the messages count from 0, with the header as row 0. "6,Core,C1,FR-4,4.6"
    // fills cells 0 to 4, so cell 5 is missing; in the DP2 row "seven" stands after the name and
    // the clearance, in cell 2.
    const std::vector<Case> cases{
        {"short row", 6, "6,Core,C1,FR-4,4.6", "row 6: cell 5 is missing"},
        {"short kind cell", 2, "2", "row 2: cell 1 is missing"},
        {"no number", 5, "5,Signal,Signal 1,Copper,,,1.4mil,5,6,,,,,", "row 5: cell 6: \"1.4mil\" is not a number"},
        {"no unit row", rowOf("mil"), "", "no unit row"},
        {"no star row", rowOf("*"), "", "no closing \"*\" row"},
        {"pair not a number", rowOf("DP2"), "DP2,4,seven,0.25,45,90", "row 19: cell 2: \"seven\" is not a number"},
    };
    for (const Case& c : cases) {
        // A stack of three elements is read from this board, so there is something an import
        // broken off halfway could damage.
        const stackfixtures::StackBoard fixture({eCore, ePrePreg, eCore});
        std::vector<std::string> rows = base;
        // Erasing moves the later rows up by one, so the copy in rows is made afresh for each
        // case.
        if (c.text.empty())
            rows.erase(rows.begin() + c.row);
        else
            rows[static_cast<std::size_t>(c.row)] = c.text;
        TDataHolderList data;
        Load(data, rows);
        const auto stack = fixture.Read();
        // Taken before the import, as the comparison afterwards is against the same object.
        const std::vector<std::string> before = shapeOf(*stack);
        try {
            stack->PopulateFromStackUpPlanner(data, suInternalLayerPairs);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test by itself.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EStackupPlannerData& e) {
            // Looks for the message as a part of the text, so the wording around it may change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        // The DP2 case fails at row 19, after the layer rows have been passed, so elements must
        // not reach the stack until the whole table has been read.
        EXPECT_EQ(shapeOf(*stack), before) << c.what;
        // The import was asked for internal layer pairs, so a style set too early would show.
        EXPECT_EQ(stack->fStackUp, suLayerPairs) << c.what;
        EXPECT_EQ(stack->fViaData.Count(), 0) << c.what;
        // The table holds padding that would be merged with a message each, so messages too must
        // wait until the input has proved good.
        EXPECT_TRUE(panelTexts(fixture).empty()) << c.what;
    }
}

// A header without "Description" makes both import calls return quietly: no exception, although
// the table is damaged in other ways as well, and no change to the stack.
TEST(StackPlannerImport, WithoutDescriptionColumnNothingHappens)
{
    const stackfixtures::StackBoard fixture({eCore, ePrePreg, eCore});
    std::vector<std::string> rows = plannertables::InternalPairsMil();
    rows[0] = "Layer,Kind,Layer Name";
    rows.erase(rows.end() - 3, rows.end());  // no "*" either: nothing is even looked at
    TDataHolderList data;
    Load(data, rows);
    const auto stack = fixture.Read();
    stack->PopulateFromStackUpPlanner(data, suInternalLayerPairs);
    stack->PopulateFromStackUpPlannerAsInternalLayerPairs(data);
    EXPECT_EQ(stack->Count(), 3);
    EXPECT_EQ(stack->Get(0)->fUpperLayerName, "Top Layer");
    // -1 tells a table that cannot be read from one whose core count is 0.
    EXPECT_EQ(TMultiLayerObjectList::CountCoresFromCsvData(data), -1);
}

// These forms take only the table. They set the style but do no merging and leave pair rules and
// vias empty.
TEST(StackPlannerImport, SimpleFormsKeepEveryDielectricAndReadNoPairs)
{
    TDataHolderList data;
    Load(data, plannertables::InternalPairsMil());
    const auto stack = TMultiLayerObjectList::CreateFromStackUpPlanner(data);
    // Eight elements although the style is internal layer pairs, for which the full import leaves
    // five.
    EXPECT_EQ(stack->Count(), 8);
    EXPECT_EQ(stack->fStackUp, suInternalLayerPairs);
    EXPECT_EQ(stack->Get(0)->fUpperDiffRules.Count(), 0);
    EXPECT_EQ(stack->fViaData.Count(), 0);
    TMultiLayerObjectList pairs;
    pairs.PopulateFromStackUpPlannerAsAltiumLayerPairs(data);
    EXPECT_EQ(pairs.fStackUp, suLayerPairs);
    // Still the separate 2 mil dielectric; in the merged stack element 1 is the 40 mil core.
    EXPECT_EQ(pairs.Get(1)->fLayerObjectThickness, 20000);
}

TEST(StackPlannerImport, StyleFromRowFourAndDataChecks)
{
    // Builds the data list from plain rows, so that each case can be written as a short table
    // holding just the cells the checks look at.
    const auto table = [](std::vector<std::string> aRows) {
        auto data = std::make_unique<TDataHolderList>();
        Load(*data, aRows);
        return data;
    };
    const std::string header = plannertables::kHeader;
    // Cases that leave out the last value get rawStyle equal to style. Only the table without a
    // "Description" column sets them apart.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        TMlStackUp style;
        bool check;
        TMlStackUp rawStyle = style;  // read from cell 1 whether or not it is the "Description" column
    };
    // Row 4 counts from the header as row 0 and must read exactly "Core" for layer pairs; "core",
    // "Prepreg" or a "*" there gives internal layer pairs. The data check wants a "Description"
    // column, a closing "*" and a first row that is a mask, signal or plane, with case ignored for
    // that row.
    const std::vector<Case> cases{
        {"core in row 4", {header, "1,SolderMask", "2,Signal", "3,SolderMask", "4,Core", "mil", "*"}, suLayerPairs, true},
        {"core in another case", {header, "1,Signal", "2,Prepreg", "3,Signal", "4,core", "mil", "*"}, suInternalLayerPairs, true},
        {"prepreg in row 4", {header, "1,Plane", "2,Core", "3,Plane", "4,Prepreg", "mil", "*"}, suInternalLayerPairs, true},
        {"row 1 is a core", {header, "1,Core", "2,Signal", "3,Signal", "4,Core", "mil", "*"}, suLayerPairs, false},
        {"row 1 any case", {header, "1,soldermask", "2,Signal", "mil", "*"}, suInternalLayerPairs, true},
        {"no closing star", {header, "1,SolderMask", "2,Signal", "3,Core", "4,Core", "mil"}, suLayerPairs, false},
        {"no description", {"Layer,Kind", "1,SolderMask", "2,Signal", "3,Core", "4,Core", "mil", "*"}, suInternalLayerPairs, false,
         suLayerPairs},
    };
    for (const Case& c : cases) {
        const auto data = table(c.rows);
        EXPECT_EQ(TMultiLayerObjectList::GetStackupTypeFromSpCsv(*data), c.style) << c.what;
        EXPECT_EQ(TMultiLayerObjectList::GetStackupTypeFromSupRawData(*data), c.rawStyle) << c.what;
        EXPECT_EQ(TMultiLayerObjectList::StackupPlannerCsvDataCheck(*data), c.check) << c.what;
        // The raw check passes for all of these tables, including those the stricter check turns
        // down.
        EXPECT_TRUE(TMultiLayerObjectList::StackupPlannerRawDataCheck(*data)) << c.what;
    }

    TDataHolderList full;
    Load(full, plannertables::InternalPairsMil());
    EXPECT_EQ(TMultiLayerObjectList::CountCoresFromCsvData(full), 2);  // three cores, less one
    // Starts as another unit than the table's, so the test sees that the call really writes it.
    TSpUnits units = suMM;
    EXPECT_EQ(TMultiLayerObjectList::GetSupStackDataCountAndUnits(full, units), 17);
    EXPECT_EQ(units, suMil);
    // Without a unit row the count is -1, even though the closing "*" is there.
    const auto none = table({header, "1,Signal", "*"});
    EXPECT_EQ(TMultiLayerObjectList::GetSupStackDataCountAndUnits(*none, units), -1);
}

}  // namespace
