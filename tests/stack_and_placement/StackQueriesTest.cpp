// Queries on a finished layer stack: lookups, the stack-up style, thicknesses, part names, the
// one-part board, scaling and the panel's layer list.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimPcbFile.h"
#include "rtl/Exception.h"
#include "stack_and_placement/MultiLayerObjectList.h"
#include "support/PcbBoardFixture.h"
#include "StackFixtures.h"

namespace {

using stackfixtures::StackBoard;

// A hand-built element: dielectric and copper thicknesses, with named copper where a name is given.
TMultiLayerObjectPtr element(double aDielectric, double aUpper, double aLower, const std::string& aUpperName = "",
                             const std::string& aLowerName = "")
{
    // The result is a free-standing element that belongs to no board. Fields not set here keep
    // their defaults.
    auto e = std::make_shared<TMultiLayerObject>();
    e->fLayerObjectThickness = aDielectric;
    e->fUpperLayerThickness = aUpper;
    e->fLowerLayerThickness = aLower;
    e->fUpperLayerName = aUpperName;
    e->fLowerLayerName = aLowerName;
    // The name alone decides whether a face is a conductor. The thickness cases below pass no
    // names, yet expect the copper to be counted, so the sums must not depend on these flags.
    e->fUpperLayerHasConductor = !aUpperName.empty();
    e->fLowerLayerHasConductor = !aLowerName.empty();
    return e;
}

// The stack reads core, prepreg, core. Lookups ignore case and give -1 when nothing matches, while
// GetLayerRecord throws for an index out of range.
TEST(StackQueries, LookupsByNameParameterAndLayer)
{
    const StackBoard fixture({eCore, ePrePreg, eCore});
    const auto stack = fixture.Read();
    // The prepreg is named after the copper above it, the last element after the bottom layer.
    // Mid-Layer 2 is therefore copper on element 2 but no element's own name.
    EXPECT_EQ(stack->GetIndexFromObjectName("mid-layer 1"), 1);
    EXPECT_EQ(stack->GetIndexFromObjectName("Mid-Layer 2"), -1);
    // The same text gives 1 as an element name but 0 here, because Mid-Layer 1 is the lower copper
    // of the first core.
    EXPECT_EQ(stack->GetIndexFromLayerNameTopOrBottom("MID-LAYER 1"), 0);
    EXPECT_EQ(stack->GetIndexFromLayerNameTopOrBottom("Mid-Layer 2"), 2);
    // The prepreg has empty copper names, which an empty name never matches.
    EXPECT_EQ(stack->GetIndexFromLayerNameTopOrBottom(""), -1);
    // The spelling of the key is part of what is matched, so it has to stay as it is.
    EXPECT_EQ(stack->GetIndexFromLayerObjectParam("bottom layer_core_paramatervalue"), 2);
    EXPECT_EQ(stack->GetIndexFromLayerV6(eV6_MidLayer1), 0);
    EXPECT_EQ(stack->GetIndexFromLayerV6(eV6_BottomLayer), 2);
    EXPECT_EQ(stack->GetIndexFromLayerV6(eV6_MidLayer3), -1);
    EXPECT_EQ(stack->GetLayerOffsetForLayer(BottomLayerValue()), stack->Get(2)->fLayerObjectOffset);
    // A layer that is not in the stack gives 0, which cannot be told from a real offset of 0.
    EXPECT_EQ(stack->GetLayerOffsetForLayer(MidLayerValue(7)), 0);
    EXPECT_EQ(stack->GetLayerRecord(2)->fLayerObjectName, "Bottom Layer");
    // Three elements make 2 the last valid index; both ends of the range are tried.
    EXPECT_THROW(stack->GetLayerRecord(3), rtl::EListError);
    EXPECT_THROW(stack->GetLayerRecord(-1), rtl::EListError);
}

// Runs the style choice for each host style, then the texts for styles and materials.
TEST(StackQueries, StackUpStyleNames)
{
    // The fixed styles map straight to a name. Custom goes by the number of dielectrics, 3 to
    // internal pairs and 4 to layer pairs, unless the bottom pair is flex, which forces layer
    // pairs. For a flex stack the host style gives way to the count: build-up with 1 dielectric is
    // internal pairs, with 2 it is layer pairs.
    const struct {
        TLayerStackStyle host;
        bool flex;
        int dielectrics;
        bool bottomPairFlex;
        const char* expected;
    } cases[] = {
        {eLayerStack_Pairs, false, 3, false, "Layer Pairs"},
        {eLayerStacks_InsidePairs, false, 3, false, "Internal Layer Pairs"},
        {eLayerStackBuildup, false, 3, false, "Build Up"},
        {eLayerStackCustom, false, 3, false, "Internal Layer Pairs"},
        {eLayerStackCustom, false, 4, false, "Layer Pairs"},
        {eLayerStackCustom, false, 3, true, "Layer Pairs"},
        {eLayerStackBuildup, true, 1, false, "Internal Layer Pairs"},
        {eLayerStackBuildup, true, 2, false, "Layer Pairs"},
    };
    for (const auto& c : cases) {
        const StackBoard fixture(std::vector<TDielectricType>(static_cast<std::size_t>(c.dielectrics), eCore), c.host);
        TMultiLayerObjectList stack;
        // Both flags are inputs to the style choice and must be set before the call below.
        stack.fIsFlex = c.flex;
        stack.fBottomLayerPairIsFlex = c.bottomPairFlex;
        stack.AssignLayerStackStyle_V7(fixture.board->LayerStack_V7());
        EXPECT_EQ(stack.fStackupName, c.expected) << c.host << " " << c.dielectrics;
    }
    TMultiLayerObjectList stack;
    // A value without a name of its own must give a text and not an error.
    stack.fStackUp = static_cast<TMlStackUp>(7);
    EXPECT_EQ(stack.StackUpToString(), "Unknown");
    EXPECT_EQ(stack.LayerTypeToString(ltSurfaceMaterial), "Surface Material");
    // The two functions word the same material differently: "Surface Material" as a layer type,
    // "SolderMask" as a dielectric.
    EXPECT_EQ(TMultiLayerObjectList::DielectricToString(eSurfaceMaterial), "SolderMask");
    EXPECT_EQ(TMultiLayerObjectList::DielectricToString(eFilm), "");
}

// Works on hand-built elements, so the sums can be checked without reading a board.
TEST(StackQueries, BoardThickness)
{
    // Substrate is the dielectrics plus the copper where elements meet, and total adds the outer
    // copper and masks. Three elements: 40 + 8 + 40 + 2 * 1.4 = 90.8, then 2 * 1.4 more gives
    // 93.6. With copper on one side of each meeting, 2 against 0 counts as 2 and 0 against 3 as 3:
    // 88 + 5 = 93, and 1 + 4 makes 98.
    const struct {
        const char* what;
        std::vector<std::vector<double>> elements;  // dielectric, upper copper, lower copper
        double topMask, bottomMask, substrate, total;
    } cases[] = {
        {"empty, masks ignored", {}, 0.5, 0.5, 0, 0},
        {"one element", {{60, 1.4, 1.4}}, 0.5, 0, 60, 63.3},
        {"one element, both masks", {{60, 1.4, 1.4}}, 0.5, 0.5, 60, 63.8},
        // Each element carries the copper on both its faces: the two inner layers count once each.
        {"three elements", {{40, 1.4, 1.4}, {8, 1.4, 1.4}, {40, 1.4, 1.4}}, 0, 0, 90.8, 93.6},
        {"copper on one side of each meeting", {{40, 1, 2}, {8, 0, 0}, {40, 3, 4}}, 0, 0, 93, 98},
    };
    for (const auto& c : cases) {
        TMultiLayerObjectList stack;
        for (const auto& e : c.elements)
            stack.Add(element(e[0], e[1], e[2]));
        // The top mask's thickness is taken from its upper field and the bottom mask's from its
        // lower one.
        stack.fTopSolderMaskLayer->fUpperLayerDielectricThickness = c.topMask;
        stack.fBottomSolderMaskLayer->fLowerLayerDielectricThickness = c.bottomMask;
        // Starting at -1 shows up a call that leaves its results unwritten, above all for the
        // empty stack, where 0 is expected.
        double substrate = -1;
        double total = -1;
        stack.CalcBoardThickness(substrate, total);
        EXPECT_NEAR(substrate, c.substrate, 1e-9) << c.what;
        EXPECT_NEAR(total, c.total, 1e-9) << c.what;
    }
}

// Stacks read from a board whose copper layers are 1, 2, 3 ... mil thick from the top, so each copper
// layer shows in the sums; masks 0.4 mil. Substrate: the dielectrics and each inner copper layer once;
// total: that, the outer copper and both masks.
TEST(StackQueries, BoardThicknessOfReadStacks)
{
    // The sums below write these as 40 and 5 mil.
    const TCoord c = stackfixtures::kCore;
    const TCoord p = stackfixtures::kPrepreg;
    // The style decides which element carries an inner copper layer, but the sums follow one rule
    // for all of them. Core, prepreg, core: 40 + 5 + 40 + 2 + 3 = 90, then outer copper 1 + 4 and
    // masks 0.8 give 95.8.
    const struct {
        const char* what;
        TLayerStackStyle style;
        std::vector<TDielectricType> kinds;
        std::vector<TCoord> heights;
        double substrate, total;
    } cases[] = {
        {"one core", eLayerStack_Pairs, {eCore}, {c}, 40, 43.8},
        {"pairs: core/prepreg/core", eLayerStack_Pairs, {eCore, ePrePreg, eCore}, {c, p, c}, 40 + 5 + 40 + 2 + 3,
         90 + 1 + 4 + 0.8},
        {"pairs: prepreg/core/prepreg", eLayerStack_Pairs, {ePrePreg, eCore, ePrePreg}, {p, c, p}, 5 + 40 + 5 + 2 + 3,
         55 + 1 + 4 + 0.8},
        {"pairs: five 10 mil cores", eLayerStack_Pairs, std::vector<TDielectricType>(5, eCore),
         std::vector<TCoord>(5, 100000), 50 + 2 + 3 + 4 + 5, 64 + 1 + 6 + 0.8},
        {"internal pairs: prepreg/core/prepreg", eLayerStacks_InsidePairs, {ePrePreg, eCore, ePrePreg}, {p, c, p},
         55, 55 + 1 + 4 + 0.8},
        {"internal pairs: five cores", eLayerStacks_InsidePairs, std::vector<TDielectricType>(5, eCore),
         std::vector<TCoord>(5, c), 200 + 2 + 3 + 4 + 5, 214 + 1 + 6 + 0.8},
        {"internal pairs: prepreg/core/prepreg/core/prepreg", eLayerStacks_InsidePairs,
         {ePrePreg, eCore, ePrePreg, eCore, ePrePreg}, {p, c, p, c, p}, 95 + 2 + 3 + 4 + 5, 109 + 1 + 6 + 0.8},
        {"build-up: three cores", eLayerStackBuildup, {eCore, eCore, eCore}, {c, c, c}, 120 + 2 + 3, 125 + 1 + 4 + 0.8},
        {"build-up: core/prepreg/core/prepreg/core", eLayerStackBuildup, {eCore, ePrePreg, eCore, ePrePreg, eCore},
         {c, p, c, p, c}, 130 + 2 + 3 + 4 + 5, 144 + 1 + 6 + 0.8},
        {"custom, even count: pairs", eLayerStackCustom, {eCore, eCore, eCore, eCore}, {c, c, c, c}, 160 + 2 + 3 + 4,
         169 + 1 + 5 + 0.8},
    };
    for (const auto& k : cases) {
        // Only the style is given here; the copper layers follow once their thicknesses have been
        // set.
        const StackBoard fixture({}, k.style);
        auto layers = stackfixtures::copperLayers(k.kinds, k.heights);
        // Each layer gets its own thickness, so a wrong sum hints at the layer that was dropped or
        // counted twice.
        for (std::size_t i = 0; i < layers.size(); ++i)
            layers[i].CopperThickness = static_cast<TCoord>(10000 * (i + 1));
        fixture.board->Stack()->SetCopperLayers(layers);
        // Read after the layers are set, since the stack is made from the board as it then stands.
        const auto stack = fixture.Read();
        double substrate = -1;
        double total = -1;
        stack->CalcBoardThickness(substrate, total);  // internal units, 10000 to the mil
        EXPECT_NEAR(substrate / 10000, k.substrate, 1e-9) << k.what;
        EXPECT_NEAR(total / 10000, k.total, 1e-9) << k.what;
        // Reading the board has already filled in this value, and it must agree with the
        // substrate: the inner copper is in it, the outer copper and masks are not.
        EXPECT_NEAR(stack->fBoardThickessForExtrusion / 10000, k.substrate, 1e-9) << k.what;
    }
}

// Hand-written review boards: a prepreg/core/prepreg stack of 10 mil dielectrics with copper of 1, 2,
// 3 and 4 mil, and five 10 mil cores between six copper layers of 1 to 6 mil.
TEST(StackQueries, BoardThicknessOfReviewBoards)
{
    // Substrate and total differ by the outer copper alone, 1 + 4 and 1 + 6, so no mask thickness
    // is expected from these files.
    const struct {
        const char* file;
        double substrate, total;
    } cases[] = {
        {"stack-prepreg-core-prepreg.PcbDoc", 30 + 2 + 3, 35 + 1 + 4},
        {"stack-six-layers-all-core.PcbDoc", 50 + 2 + 3 + 4 + 5, 64 + 1 + 6},
    };
    for (const auto& k : cases) {
        const auto board = sim::ReadBoardFile(std::filesystem::path(VANTREL_TEST_DATA) / "stack" / k.file);
        const auto client = std::make_shared<sim::SimClient>();
        // The client is put in scope and given its current board before the stack is created from
        // that board.
        const ScopedHostClient clientScope{client};
        client->PcbServer()->SetCurrentBoard(board);
        // No separate thickness call follows; both results must already be there after creation.
        const auto stack = TMultiLayerObjectList::CreateFromLsm(board);
        EXPECT_NEAR(stack->fBoardThickessForExtrusion / 10000, k.substrate, 1e-9) << k.file;
        EXPECT_NEAR(stack->fBoardThicknessIncludingCopper / 10000, k.total, 1e-9) << k.file;
    }
}

// Covers two steps in turn: naming a part for each element, then folding the whole stack into a
// single board part.
TEST(StackQueries, PartNamesAndTheOnePartBoard)
{
    const StackBoard fixture({eCore, ePrePreg, eCore, ePrePreg, eCore});
    const auto stack = fixture.Read();
    // A part name is the outline path without its extension, the element's name and kind with
    // blanks turned into underscores, "SubPart" and the extension. "Top Layer" as a core becomes
    // Top_Layer_Core; the hyphen in Mid-Layer stays.
    stack->SetupMlObjectListFileNames("Board1", "C:\\B\\Board1OutLine.sldprt", ".sldprt");
    EXPECT_EQ(stack->Get(0)->fLayerPartName, "C:\\B\\Board1OutLineTop_Layer_CoreSubPart.sldprt");
    EXPECT_EQ(stack->Get(1)->fLayerPartName, "C:\\B\\Board1OutLineMid-Layer_1_PrepregSubPart.sldprt");
    EXPECT_EQ(stack->fMultiLayerPartAssemblyName, "C:\\B\\Board1OutLine.sldprt");
    EXPECT_EQ(stack->fBoardName, "Board1");

    // A flex stack keeps its elements; only the first takes the last one's lower copper.
    TMultiLayerObjectList flex;
    // Filled while the stack still has its five elements, as the call further down reduces it to
    // one.
    flex.PopulateFromMlObjectList(stack.get());
    // The flag must be set before the call below, which otherwise folds the elements into one.
    flex.fIsFlex = true;
    flex.SetUpForTopAndBottomMode("C:\\B\\Flex.sldprt");
    EXPECT_EQ(flex.Count(), 5);
    EXPECT_EQ(flex.Get(0)->fLowerLayerName, "Bottom Layer");
    EXPECT_EQ(flex.Get(0)->fLayerObjectFeatureName, "Top Layer_Core");

    double substrate = 0;
    double total = 0;
    // Computed before folding, to have the substrate of the five elements to compare with.
    stack->CalcBoardThickness(substrate, total);
    // The one element left takes its upper copper from the first element, its lower copper from
    // the last and the path as its part name.
    stack->SetUpForTopAndBottomMode("C:\\B\\Board1OutLine.sldprt");
    ASSERT_EQ(stack->Count(), 1);
    const TMultiLayerObject& board = *stack->Get(0);
    EXPECT_EQ(board.fLayerObjectName, "Top Layer");
    EXPECT_EQ(board.fLayerObjectFeatureName, "BoardOutline");
    EXPECT_EQ(board.fLayerObjectFolderName, "BoardOutline_Folder");
    EXPECT_EQ(board.fLayerPartName, "C:\\B\\Board1OutLine.sldprt");
    // The single part is as thick as the substrate, so the outer copper is not in its thickness.
    EXPECT_EQ(board.fLayerObjectThickness, substrate);
    EXPECT_EQ(board.fUpperLayerName, "Top Layer");
    EXPECT_EQ(board.fLowerLayerName, "Bottom Layer");
    EXPECT_TRUE(board.fLowerLayerHasConductor);

    // An empty list stays empty; no board part is made up for it.
    TMultiLayerObjectList empty;
    empty.SetUpForTopAndBottomMode("x");
    EXPECT_EQ(empty.Count(), 0);
}

// Lengths are held in several places, in elements, masks, totals, the profile and both kinds of
// holes, and scaling has to reach them all. One left out would stay in the old units.
TEST(StackQueries, ScalingOffsetsAndUnits)
{
    TMultiLayerObjectList stack;
    stack.Add(element(600000, 14000, 14000, "Top Layer", "Bottom Layer"));
    stack.Get(0)->fLayerObjectOffset = 1000;
    stack.Get(0)->fBlindOrBuriedViaHoles.AddCircle(0, 0, 50000);
    stack.fCommonCopperThickness = 14000;
    stack.fBoardThickessForExtrusion = 600000;
    stack.fBoardThicknessIncludingCopper = 636000;
    stack.fTopSolderMaskLayer->fUpperLayerDielectricThickness = 4000;
    stack.fPcbProfile.AddLine(0, 0, 100000, 0);
    TBoardOutlineObjectList hole;
    hole.AddCircle(0, 0, 10000);
    // Through holes are a list of outlines, so the circle is wrapped in an outline of its own
    // first.
    TBoardOutlineObjectList::AddListToObjectList(hole, stack.fThroughHoles);

    // Internal units are 10000 to the mil, so 0.0001 gives mils: 600000 becomes 60 and 14000
    // becomes 1.4.
    stack.ApplyFactorToLayerObjects(0.0001, suMil);
    EXPECT_EQ(stack.fUnitsStr, "mil");
    EXPECT_NEAR(stack.Get(0)->fLayerObjectThickness, 60, 1e-9);
    EXPECT_NEAR(stack.Get(0)->fLayerObjectOffset, 0.1, 1e-12);
    EXPECT_NEAR(stack.Get(0)->fBlindOrBuriedViaHoles.GetRecord(0)->FRad, 5, 1e-9);
    EXPECT_NEAR(stack.fCommonCopperThickness, 1.4, 1e-12);
    EXPECT_NEAR(stack.fBoardThicknessIncludingCopper, 63.6, 1e-9);
    EXPECT_NEAR(stack.fTopSolderMaskLayer->fUpperLayerDielectricThickness, 0.4, 1e-12);
    EXPECT_NEAR(stack.fPcbProfile.GetRecord(0)->FX2, 10, 1e-9);
    EXPECT_NEAR(stack.fThroughHoles.Get(0)->GetRecord(0)->FRad, 1, 1e-9);
    // Two decimals are written, even when the last is 0.
    EXPECT_EQ(stack.FloatToStrWithFormat(1.4), "1.40");
    // SolidWorks units keep the previous units text.
    stack.ApplyFactorToLayerObjects(0.001, suSolidWorksUnits);
    EXPECT_EQ(stack.fUnitsStr, "mil");
    EXPECT_EQ(stack.fUnitsFlag, suSolidWorksUnits);
    // A factor of 1 leaves the numbers alone, so only the change of the units text is tested here.
    stack.ApplyFactorToLayerObjects(1, suAltiumPcbUnits);
    EXPECT_EQ(stack.fUnitsStr, "");
    stack.ApplyOffset(2.5);
    // Factors build up over the calls: 1000 * 0.0001 * 0.001 * 1 = 0.0001. The offset is then
    // added in the current units, unscaled.
    EXPECT_NEAR(stack.Get(0)->fLayerObjectOffset, 0.0001 + 2.5, 1e-12);
}

// Uses a board in metric display, so the texts come out in millimetres while the stored values
// stay in internal units.
TEST(StackQueries, PanelListAndBoardUnits)
{
    const testsupport::PcbBoardFixture fixture("C:\\Boards\\Plane.PcbDoc", eMetric);
    const auto stack = TMultiLayerObjectList::CreateFromLsm(fixture.board);
    // Top Layer over a prepreg, Mid-Layer 1 and the plane GND on a core, Bottom Layer below a prepreg.
    rtl::TStringList panel;
    stack->GetLayerListforPanel(panel);
    // The plane GND lies on the core's lower face but gets no entry.
    EXPECT_EQ(stackfixtures::lines(panel),
              (std::vector<std::string>{"Top Layer=0", "Mid-Layer 1=-1", "Bottom Layer=0"}));
    EXPECT_EQ(stack->GetCurrentPcbUnitsStr(), "mm");
    // 393701 internal units are 39.3701 mil, which is 1 mm, written with three decimals.
    EXPECT_EQ(stack->FormatValueInCurrentPcbUnits(393701), "1.000");
    // Without a board there is no display unit to ask for, and the text is empty.
    TMultiLayerObjectList noBoard;
    EXPECT_EQ(noBoard.GetCurrentPcbUnitsStr(), "");
    // Read afresh: 50 mil of dielectric, 1.4 + 0.7 + 0.7 + 1.4 mil of copper (Mid-Layer 1 lies on both
    // the first element's lower face, the pairs style over a prepreg, and the core's upper face, and
    // counts once) and two 0.4 mil masks make 55 mil.
    EXPECT_EQ(stack->CalcBoardThicknessInCurrentPcbUnits(), "1.397");
}

}  // namespace
