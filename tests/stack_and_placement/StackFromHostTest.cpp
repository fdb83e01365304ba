// The board's layer stack read from the simulated host: element layouts per stack-up style, offsets,
// solder masks and thicknesses, names from the current board, the raw stack, copies, and the
// elements a blind or buried via spans.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/sim/SimFeature.h"
#include "stack_and_placement/MultiLayerObjectList.h"
#include "support/PcbBoardFixture.h"
#include "StackFixtures.h"

namespace {

using stackfixtures::kCopper;
using stackfixtures::kCore;
using stackfixtures::kPrepreg;
using stackfixtures::StackBoard;

// "name|type|upper copper|lower copper|T for the top flag, B for the bottom flag".
std::vector<std::string> layout(const TMultiLayerObjectList& aStack)
{
    std::vector<std::string> elements;
    for (const TMultiLayerObjectPtr& e : aStack) {
        // The std::string wrapper is needed because two char pointers cannot be joined with +. An
        // element with neither flag ends in a bare "|", and one with both ends in "TB".
        std::string flags = std::string(e->fIsTopLayer ? "T" : "") + (e->fIsBottomLayer ? "B" : "");
        elements.push_back(e->fLayerObjectName + "|" + e->ObjectTypeToStr() + "|" + e->fUpperLayerName + "|" +
                           e->fLowerLayerName + "|" + flags);
    }
    return elements;
}

// Each case reads a fresh board and compares the whole element list as text, so a misplaced copper
// face, type or flag shows up in one comparison. The list has one element per dielectric, not per
// copper layer: three dielectrics between four coppers give three elements.
TEST(StackFromHost, ElementLayoutsPerStyle)
{
    const TDielectricType C = eCore;
    const TDielectricType P = ePrePreg;
    const TDielectricType S = eSurfaceMaterial;
    const struct Case {
        const char* what;
        std::vector<TDielectricType> dielectrics;
        TLayerStackStyle style;
        // Set on the list before it is read, not on the board's stack. The two-layer flex case
        // differs from the first case only in this, yet its core comes back as a prepreg with both
        // flags.
        bool flex;
        // The stack-up name need not follow the style. In the custom cases 1, 3 or 5 counted
        // dielectrics give internal layer pairs and 4 give layer pairs.
        const char* stackup;
        // From the top down. A core names the copper on both its faces, a prepreg between other
        // elements names none, and no copper is named by two elements.
        std::vector<std::string> expected;
    } cases[] = {
        {"two layers, pairs", {C}, eLayerStack_Pairs, false, "Layer Pairs", {"Top Layer|Core|Top Layer|Bottom Layer|B"}},
        {"two layers, inside pairs", {C}, eLayerStacks_InsidePairs, false, "Internal Layer Pairs",
         {"Top Layer|Prepreg|Top Layer|Bottom Layer|TB"}},
        {"two layers, build-up", {P}, eLayerStackBuildup, false, "Build Up", {"Top Layer|Prepreg||Bottom Layer|B"}},
        {"two layers, custom", {C}, eLayerStackCustom, false, "Internal Layer Pairs",
         {"Top Layer|Prepreg|Top Layer|Bottom Layer|TB"}},
        {"two layers marked flex", {C}, eLayerStack_Pairs, true, "Internal Layer Pairs",
         {"Top Layer|Prepreg|Top Layer|Bottom Layer|TB"}},
        {"four layers, pairs", {C, P, C}, eLayerStack_Pairs, false, "Layer Pairs",
         {"Top Layer|Core|Top Layer|Mid-Layer 1|", "Mid-Layer 1|Prepreg|||",
          "Bottom Layer|Core|Mid-Layer 2|Bottom Layer|B"}},
        {"four layers, inside pairs", {P, C, P}, eLayerStacks_InsidePairs, false, "Internal Layer Pairs",
         {"Top Layer|Prepreg|Top Layer||T", "Mid-Layer 1|Core|Mid-Layer 1|Mid-Layer 2|",
          "Bottom Layer|Prepreg||Bottom Layer|B"}},
        // The top copper lies on no element: build-up is not supported further on.
        {"four layers, build-up", {P, C, P}, eLayerStackBuildup, false, "Build Up",
         {"Top Layer|Prepreg|||", "Mid-Layer 1|Core|Mid-Layer 1|Mid-Layer 2|", "Bottom Layer|Prepreg||Bottom Layer|B"}},
        {"four layers, custom, three dielectrics", {P, C, P}, eLayerStackCustom, false, "Internal Layer Pairs",
         {"Top Layer|Prepreg|Top Layer||T", "Mid-Layer 1|Core|Mid-Layer 1|Mid-Layer 2|",
          "Bottom Layer|Prepreg||Bottom Layer|B"}},
        {"five layers, custom, four dielectrics", {C, P, C, P}, eLayerStackCustom, false, "Layer Pairs",
         {"Top Layer|Core|Top Layer|Mid-Layer 1|", "Mid-Layer 1|Prepreg|||", "Mid-Layer 2|Core|Mid-Layer 2|Mid-Layer 3|",
          "Bottom Layer|Prepreg||Bottom Layer|B"}},
        {"six layers, pairs", {C, P, C, P, C}, eLayerStack_Pairs, false, "Layer Pairs",
         {"Top Layer|Core|Top Layer|Mid-Layer 1|", "Mid-Layer 1|Prepreg|||", "Mid-Layer 2|Core|Mid-Layer 2|Mid-Layer 3|",
          "Mid-Layer 3|Prepreg|||", "Bottom Layer|Core|Mid-Layer 4|Bottom Layer|B"}},
        {"six layers, inside pairs", {P, C, P, C, P}, eLayerStacks_InsidePairs, false, "Internal Layer Pairs",
         {"Top Layer|Prepreg|Top Layer||T", "Mid-Layer 1|Core|Mid-Layer 1|Mid-Layer 2|", "Mid-Layer 2|Prepreg|||",
          "Mid-Layer 3|Core|Mid-Layer 3|Mid-Layer 4|", "Bottom Layer|Prepreg||Bottom Layer|B"}},
        {"six layers, build-up", {P, P, C, P, P}, eLayerStackBuildup, false, "Build Up",
         {"Top Layer|Prepreg|||", "Mid-Layer 1|Prepreg|||", "Mid-Layer 2|Core|Mid-Layer 2|Mid-Layer 3|",
          "Mid-Layer 3|Prepreg|||", "Bottom Layer|Prepreg||Bottom Layer|B"}},
        {"six layers, custom, five dielectrics", {P, C, P, C, P}, eLayerStackCustom, false, "Internal Layer Pairs",
         {"Top Layer|Prepreg|Top Layer||T", "Mid-Layer 1|Core|Mid-Layer 1|Mid-Layer 2|", "Mid-Layer 2|Prepreg|||",
          "Mid-Layer 3|Core|Mid-Layer 3|Mid-Layer 4|", "Bottom Layer|Prepreg||Bottom Layer|B"}},
        // A surface material is not counted: four dielectrics make layer pairs.
        {"six layers, custom, one surface material", {C, P, S, P, C}, eLayerStackCustom, false, "Layer Pairs",
         {"Top Layer|Core|Top Layer|Mid-Layer 1|", "Mid-Layer 1|Prepreg|||", "Mid-Layer 2|Surface Material|||",
          "Mid-Layer 3|Prepreg|||", "Bottom Layer|Core|Mid-Layer 4|Bottom Layer|B"}},
    };
    for (const Case& c : cases) {
        // The expectations do not stop the loop, so the trace tells which case a failure belongs
        // to.
        SCOPED_TRACE(c.what);
        // Made inside the loop so that its host client scope ends before the next case opens its
        // own.
        const StackBoard fixture(c.dielectrics, c.style);
        const auto stack = fixture.Read(c.flex);
        EXPECT_EQ(layout(*stack), c.expected);
        EXPECT_EQ(stack->fStackupName, c.stackup);
        EXPECT_EQ(stack->fBottomLayerName, "Bottom Layer");
        EXPECT_EQ(stack->fCreatedFrom, "Layer Stack Manager");
        // Every recorded copper face is a conductor.
        for (const TMultiLayerObjectPtr& e : *stack) {
            // The layout text holds only the names, so the conductor flags need a check of their
            // own.
            EXPECT_EQ(e->fUpperLayerHasConductor, !e->fUpperLayerName.empty()) << e->fLayerObjectName;
            EXPECT_EQ(e->fLowerLayerHasConductor, !e->fLowerLayerName.empty()) << e->fLayerObjectName;
        }
    }
}

// Checks the figures worked out from a core, prepreg, core board, then which values come from the
// board being read and which from the host's current board, and last what a missing board or stack
// leaves behind.
TEST(StackFromHost, OffsetsMasksThicknessAndNamesFromTheCurrentBoard)
{
    StackBoard fixture({eCore, ePrePreg, eCore});
    fixture.board->Stack()->SetName("Main Stack");
    fixture.board->Stack()->SetID("{ID-1}");
    const auto stack = fixture.Read();
    ASSERT_EQ(stack->Count(), 3);
    // 0, t0 + c1, t0 + c1 + t1 + c2.
    EXPECT_EQ(stack->Get(0)->fLayerObjectOffset, 0);
    // The prepreg starts below the first core and that core's lower copper: 400000 + 14000 =
    // 414000.
    EXPECT_EQ(stack->Get(1)->fLayerObjectOffset, kCore + kCopper);
    // The second core also has its own upper copper above it: 414000 + 50000 + 14000 = 478000.
    EXPECT_EQ(stack->Get(2)->fLayerObjectOffset, kCore + kCopper + kPrepreg + kCopper);
    EXPECT_EQ(stack->fCommonCopperThickness, kCopper);
    // Each mask is held on its outward side, the top one in the upper layer fields and the bottom
    // one in the lower layer fields.
    EXPECT_EQ(stack->fTopSolderMaskLayer->fUpperLayerDielectricThickness, stackfixtures::kMask);
    EXPECT_EQ(stack->fTopSolderMaskLayer->fUpperLayerDielectricMaterial, "Solder Resist");
    EXPECT_EQ(stack->fTopSolderMaskLayer->fUpperLayerDielectricConstant, 3.5);
    EXPECT_EQ(stack->fBottomSolderMaskLayer->fLowerLayerDielectricThickness, stackfixtures::kMask);
    // Reading the mask's thickness and material does not set this flag.
    EXPECT_FALSE(stack->fHasTopSolderMask);
    // Only the two inner coppers count here: 800000 + 50000 + 28000 = 878000. The two outer
    // coppers and both masks bring the full thickness to 878000 + 28000 + 8000 = 914000.
    const double substrate = 2 * kCore + kPrepreg + 2 * kCopper;
    EXPECT_EQ(stack->fBoardThickessForExtrusion, substrate);
    EXPECT_EQ(stack->fBoardThicknessIncludingCopper, substrate + 2 * kCopper + 2 * stackfixtures::kMask);
    EXPECT_EQ(stack->fName, "Main Stack");
    EXPECT_EQ(stack->fId, "{ID-1}");
    EXPECT_FALSE(stack->fIsFlex);

    // Name, identifier and flex flag come from the current board, whichever board is read.
    StackBoard other({eCore});
    // The constructor made this board current on its own client. Setting it on the first fixture's
    // client as well makes the current board the same whichever client is asked.
    fixture.client->PcbServer()->SetCurrentBoard(other.board);
    other.board->Stack()->SetName("Other Stack");
    other.board->Stack()->SetFlex(true);
    // The two boards differ in size, so the count tells them apart: three elements come from the
    // board passed in, where the current board would give one.
    const auto read = TMultiLayerObjectList::CreateFromLsm(fixture.board);
    EXPECT_EQ(read->Count(), 3);
    EXPECT_EQ(read->fName, "Other Stack");
    EXPECT_TRUE(read->fIsFlex);

    // Without a board, or without a stack, nothing is read.
    const auto empty = TMultiLayerObjectList::CreateFromLsm(nullptr);
    EXPECT_EQ(empty->Count(), 0);
    // Given no board, the factory leaves even the source text empty, whereas PostCreateActions on
    // a list without a board still writes one.
    EXPECT_EQ(empty->fCreatedFrom, "");
    TMultiLayerObjectList noBoard;
    noBoard.PostCreateActions();
    EXPECT_EQ(noBoard.fCreatedFrom, "From Layer Stack Manager");
    // The source text is written even for a null stack, replacing the earlier one, while no
    // element is added.
    noBoard.PopulateFromAdStackInterface_V7(nullptr);
    EXPECT_EQ(noBoard.fCreatedFrom, "Layer Stack Manager");
    EXPECT_EQ(noBoard.Count(), 0);
}

// An offset is the previous offset plus the previous element's dielectric and lower copper plus
// this element's own upper copper, rounded to a whole number. The elements are built by hand
// because the fixture's whole-number heights would never land on a half.
TEST(StackFromHost, OffsetsRoundHalvesToEven)
{
    // Each row: dielectric, upper copper and lower copper of one element, then its expected offset.
    const struct {
        // The last row also shows that the rounded offset is carried on: from an unrounded 14.5 it
        // would reach 18.75 and give 19, not 18.
        double dielectric, upper, lower, offset;
    } rows[] = {
        {10.5, 0, 0, 0},
        {1, 0, 0.5, 10},   // 10.5 rounds down to 10
        {2, 0, 0, 12},     // 10 + 1 + 0.5 = 11.5 rounds up to 12
        {3, 0.5, 0, 14},   // 12 + 2 + 0.5 = 14.5 rounds down to 14
        {0, 1.25, 0, 18},  // 14 + 3 + 1.25 = 18.25
    };
    TMultiLayerObjectList stack;
    for (const auto& row : rows) {
        auto e = std::make_shared<TMultiLayerObject>();
        e->fLayerObjectThickness = row.dielectric;
        e->fUpperLayerThickness = row.upper;
        e->fLowerLayerThickness = row.lower;
        stack.Add(e);
    }
    // Run once the list is complete, because each offset rests on the elements above it.
    stack.CalcLayerOffsets();
    for (int i = 0; i < stack.Count(); ++i)
        EXPECT_EQ(stack.Get(i)->fLayerObjectOffset, rows[i].offset) << i;
}

// Covers the raw read, which makes one element per copper layer instead of one per dielectric, and
// the three layer walks. The fixture's stack is replaced along the way, so the order of the blocks
// matters.
TEST(StackFromHost, RawStackAndLayerWalks)
{
    // Top Layer, Mid-Layer 1, the plane GND, Bottom Layer.
    const testsupport::PcbBoardFixture plane;
    TMultiLayerObjectList raw;
    raw.PopulateFromAdLayerStack(plane.board->LayerStack());
    ASSERT_EQ(raw.Count(), 4);
    const char* names[] = {"Top Layer", "Mid-Layer 1", "GND", "Bottom Layer"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(raw.Get(i)->fLayerObjectName, names[i]);
        // A raw element carries its own copper on the upper face and nothing on the lower one, so
        // its element name and upper name are the same.
        EXPECT_EQ(raw.Get(i)->fUpperLayerName, names[i]);
        EXPECT_TRUE(raw.Get(i)->fUpperLayerHasConductor);
        EXPECT_EQ(raw.Get(i)->fLowerLayerName, "");
    }
    EXPECT_TRUE(raw.Get(2)->fUpperLayerIsInternalPlane);
    EXPECT_EQ(raw.Get(3)->fLayerObjectThickness, 0);
    EXPECT_EQ(raw.fBottomLayerName, "Bottom Layer");
    // Unlike the read through PostCreateActions, the raw read leaves the source text empty.
    EXPECT_EQ(raw.fCreatedFrom, "");

    // Every walk ends at the bottom signal layer; a stack that never reaches it keeps the default name.
    plane.board->Stack()->SetCopperLayers(stackfixtures::copperLayers({eCore, eCore}));
    // A name other than the default "Bottom Layer" proves that the text was taken from the layer
    // found. Two dielectrics make three coppers, so index 2 is the bottom one.
    plane.board->Stack()->CopperLayers()[2]->SetState_LayerName("Underside");
    // The walks append to one shared list without clearing it: three walks over three coppers give
    // nine entries, with the bottom layer at 2, 5 and 8.
    TLayerObjectList walked;
    raw.CollectElectricalLayers(plane.board->LayerStack(), walked);
    raw.CollectElectricalLayersV6(plane.board->LayerStack(), walked);
    raw.CollectStackLayersV7(plane.board->LayerStack_V7(), walked);
    ASSERT_EQ(walked.size(), 9u);
    EXPECT_EQ(walked[2]->GetState_LayerName(), "Underside");
    EXPECT_EQ(walked[8]->GetState_LayerName(), "Underside");
    TMultiLayerObjectList renamed;
    renamed.PopulateFromAdLayerStack(plane.board->LayerStack());
    EXPECT_EQ(renamed.fBottomLayerName, "Underside");
    const auto flex = std::make_shared<sim::SimLayerStack>("Flex", plane.board->Stack()->Others());
    // Holds Mid-Layer 1 alone, so the walk runs out of layers before meeting the bottom one.
    flex->SetCopperLayers({plane.board->Stack()->CopperLayers()[1]->CopperData()});
    TMultiLayerObjectList partial;
    partial.PopulateFromAdLayerStack(flex);
    EXPECT_EQ(partial.Count(), 1);
    EXPECT_EQ(partial.fBottomLayerName, "Bottom Layer");

    // The raw list was filled from a stack and so needs its board set here. The check follows the
    // board, not the list: the answer turns true once the board has two coppers, though the list
    // is never read again.
    raw.fBoard = plane.board;
    EXPECT_FALSE(raw.TwoLayerPcbCheck());
    plane.board->Stack()->SetCopperLayers(stackfixtures::copperLayers({eCore}));
    EXPECT_TRUE(raw.TwoLayerPcbCheck());
}

// Fills the source with values that differ from the defaults, copies it over a list already in
// use, then changes the source to find out what the two still share.
TEST(StackFromHost, CopyEqualsItsSourceAndChangesAloneButForTheFolderFeatures)
{
    const StackBoard fixture({eCore, ePrePreg, eCore});
    const auto source = fixture.Read();
    source->fStackName = "Rigid";
    source->fBoardName = "Board1";
    // Set, like the board name above, so that finding the default in the copy proves the field was
    // left out.
    source->fNumDielectrics = 7;
    source->fMultiLayerPartAssemblyName = "C:\\B\\Board1OutLine.sldprt";
    source->fViaData.Add("V1,Top Layer,Bottom Layer");
    source->fPcbProfile.AddLine(0, 0, 10, 0);
    TBoardOutlineObjectList cutOut;
    cutOut.AddCircle(5, 5, 1);
    cutOut.fListName = "CutOut_1";
    TBoardOutlineObjectList::AddListToObjectList(cutOut, source->fPcbCutOuts);
    // Only the middle element gets a hole, which lets the copy be checked for keeping it on that
    // element.
    source->Get(1)->fBlindOrBuriedViaHoles.AddCircle(1, 1, 0.5);

    TMultiLayerObjectList copy;
    // The target starts with an element and a via line of its own. Equal layouts and via lines
    // afterwards show that copying replaces the contents instead of appending to them.
    copy.Add(std::make_shared<TMultiLayerObject>());
    copy.fViaData.Add("stale");
    copy.PopulateFromMlObjectList(source.get());
    EXPECT_EQ(layout(copy), layout(*source));
    EXPECT_EQ(copy.fName, source->fName);
    EXPECT_EQ(copy.fStackName, "Rigid");
    // The board is the same object in both lists, not a copy.
    EXPECT_EQ(copy.fBoard, source->fBoard);
    EXPECT_EQ(copy.fStackupName, "Layer Pairs");
    EXPECT_EQ(copy.fBoardThicknessIncludingCopper, source->fBoardThicknessIncludingCopper);
    EXPECT_EQ(copy.fTopSolderMaskLayer->fUpperLayerDielectricThickness, stackfixtures::kMask);
    EXPECT_EQ(copy.fMultiLayerPartAssemblyName, source->fMultiLayerPartAssemblyName);
    EXPECT_EQ(stackfixtures::lines(copy.fViaData), stackfixtures::lines(source->fViaData));
    EXPECT_EQ(copy.fPcbProfile.Count(), 1);
    ASSERT_EQ(copy.fPcbCutOuts.Count(), 1);
    EXPECT_EQ(copy.fPcbCutOuts.Get(0)->fListName, "CutOut_1");
    EXPECT_EQ(copy.Get(1)->fBlindOrBuriedViaHoles.Count(), 1);
    EXPECT_EQ(copy.Get(2)->fLayerObjectOffset, source->Get(2)->fLayerObjectOffset);
    // Not copied.
    EXPECT_EQ(copy.fBoardName, "");
    EXPECT_EQ(copy.fNumDielectrics, 0);

    // Changes to the source after the copy stay in the source...
    source->Get(0)->fLayerObjectThickness = 1;
    source->Get(0)->fUpperLayerName = "Changed";
    source->fTopSolderMaskLayer->fUpperLayerDielectricThickness = 1;
    source->fPcbProfile.GetRecord(0)->FX1 = 99;
    source->fPcbCutOuts.Get(0)->fListName = "Changed";
    source->Delete(2);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Get(0)->fLayerObjectThickness, kCore);
    EXPECT_EQ(copy.Get(0)->fUpperLayerName, "Top Layer");
    EXPECT_EQ(copy.fTopSolderMaskLayer->fUpperLayerDielectricThickness, stackfixtures::kMask);
    EXPECT_EQ(copy.fPcbProfile.GetRecord(0)->FX1, 0);
    EXPECT_EQ(copy.fPcbCutOuts.Get(0)->fListName, "CutOut_1");
    // ...but for the folder features, which an element shares with its copies.
    source->Get(0)->fFolderFeatures->push_back(std::make_shared<sim::SimFeature>(1, "FtrFolder", "Top Layer_Core_Folder"));
    EXPECT_EQ(copy.Get(0)->fFolderFeatures->size(), 1u);
    EXPECT_TRUE(copy.Get(1)->fFolderFeatures->empty());

    // An absent source changes nothing.
    copy.PopulateFromMlObjectList(nullptr);
    // Both entry points must accept null and keep the three elements already there.
    copy.AddLayerDataFromMlObjectList(nullptr);
    EXPECT_EQ(copy.Count(), 3);
}

// Uses a three-element board, the smallest with an inner element, to check hole list names, the
// numbering of copper faces and the spans worked out from them.
TEST(StackFromHost, HoleListNamesAndViaSpans)
{
    const StackBoard fixture({eCore, ePrePreg, eCore});
    const auto stack = fixture.Read();
    stack->AssignBlindOrBuriedViaHoleAttribueNames();
    // The outer elements get blind holes and the inner one buried holes, each name starting with
    // the element's own. A single element is outermost on both sides and counts as blind.
    EXPECT_EQ(stack->Get(0)->fBlindOrBuriedViaHoles.fAttributeName, "Top Layer_BlindViaHoles");
    EXPECT_EQ(stack->Get(1)->fBlindOrBuriedViaHoles.fAttributeName, "Mid-Layer 1_BuriedViaHoles");
    EXPECT_EQ(stack->Get(2)->fBlindOrBuriedViaHoles.fAttributeName, "Bottom Layer_BlindViaHoles");
    const StackBoard two({eCore});
    const auto single = two.Read();
    single->AssignBlindOrBuriedViaHoleAttribueNames();
    EXPECT_EQ(single->Get(0)->fBlindOrBuriedViaHoles.fAttributeName, "Top Layer_BlindViaHoles");

    // Positions: Top 0, Mid-Layer 1 1 (lower face of element 0), Mid-Layer 2 4, Bottom 5.
    const struct {
        TV6_Layer layer;
        // Each element owns two positions, twice its index for the upper face and one more for the
        // lower. The prepreg holds no copper, so 2 and 3 go unused and Mid-Layer 2, on top of
        // element 2, is at 4. A layer on no element gives -1.
        int position;
    } positions[] = {{eV6_TopLayer, 0}, {eV6_MidLayer1, 1}, {eV6_MidLayer2, 4}, {eV6_BottomLayer, 5},
                     {eV6_MidLayer5, -1}, {eV6_NoLayer, -1}};
    for (const auto& p : positions)
        EXPECT_EQ(stack->LayerPositionIndexFromLayer(p.layer), p.position) << p.layer;
    // Pure arithmetic on the index, with no stack needed: 2 * 3 = 6 for the upper face and 7 for
    // the lower.
    EXPECT_EQ(TMultiLayerObjectList::CalcLayerPositionIndex(3, true), 6);
    EXPECT_EQ(TMultiLayerObjectList::CalcLayerPositionIndex(3, false), 7);

    const struct {
        TV6_Layer start, stop;
        // An element is spanned when the start position is at or above its upper face and the stop
        // position at or below its lower face. From Mid-Layer 1 (1) to Mid-Layer 2 (4), element 1
        // with faces 2 and 3 fits, while element 0 starts above 1 and element 2 ends below 4. A
        // position of -1 passes every start test and fails every stop test.
        std::vector<bool> spans;  // per element
    } vias[] = {
        {eV6_MidLayer1, eV6_MidLayer2, {false, true, false}},  // only the prepreg
        {eV6_TopLayer, eV6_BottomLayer, {true, true, true}},
        {eV6_TopLayer, eV6_MidLayer1, {true, false, false}},
        {eV6_MidLayer2, eV6_BottomLayer, {false, false, true}},
        // Kept as the stack model has it: a start layer on no element spans from the top...
        {eV6_MidLayer5, eV6_BottomLayer, {true, true, true}},
        // ...and a stop layer on no element spans nothing.
        {eV6_TopLayer, eV6_MidLayer5, {false, false, false}},
    };
    for (const auto& via : vias)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stack->AddBlindOrBuriedViaHoleTest(via.start, via.stop, i), via.spans[static_cast<std::size_t>(i)])
                << via.start << "-" << via.stop << " element " << i;
}

}  // namespace
