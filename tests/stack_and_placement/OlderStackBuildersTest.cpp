// The older stack builders over the older stack interface, and the element operations on planner rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "stack_and_placement/DataHolder.h"
#include "RigidFlexFixture.h"
#include "StackFixtures.h"

namespace {

using stackfixtures::copperOf;
using stackfixtures::StackBoard;

// The temporary stack serves just to call CollectElectricalLayers, which writes its result into
// the list passed in. The tests use that list as input for the builders that take layers instead
// of a stack interface.
TLayerObjectList layersOf(const StackBoard& aFixture)
{
    TLayerObjectList layers;
    TMultiLayerObjectList().CollectElectricalLayers(aFixture.board->LayerStack(), layers);
    return layers;
}

// Offsets are collected in stack order and compared exactly, which works because the expected
// values are whole board units.
std::vector<double> offsetsOf(const TMultiLayerObjectList& aStack)
{
    std::vector<double> offsets;
    for (const auto& e : aStack)
        offsets.push_back(e->fLayerObjectOffset);
    return offsets;
}

// Builds one board through the older and the newer interface and expects matching elements. Three
// dielectrics lie between four copper layers, and the cores carry the copper while the prepreg
// between them carries none.
TEST(OlderStackBuilders, NormalStackUpMatchesTheStackFromTheHost)
{
    const StackBoard fixture({eCore, ePrePreg, eCore});
    TMultiLayerObjectList stack;
    stack.PopulateFromStackInterface(fixture.board->LayerStack());
    EXPECT_EQ(stack.fCreatedFrom, "Layer Stack Manager");
    EXPECT_EQ(stack.fName, fixture.board->Stack()->GetState_Name());
    EXPECT_EQ(copperOf(stack), (std::vector<std::string>{"Top Layer|Top Layer|Mid-Layer 1", "Mid-Layer 1||",
                                                         "Bottom Layer|Mid-Layer 2|Bottom Layer"}));
    // The same elements and offsets as the stack read through the newer interface.
    const auto host = fixture.Read();
    // The loop below indexes both stacks by the older one's count, so a different count has to
    // stop the test first.
    ASSERT_EQ(stack.Count(), host->Count());
    for (int i = 0; i < stack.Count(); ++i)
        EXPECT_TRUE(stack.Get(i)->CompareWithObject(*host->Get(i))) << i;
    // Copper is included in these offsets: a core of 400000 plus copper of 14000 gives 414000, and
    // a prepreg of 50000 plus another 14000 gives 478000.
    EXPECT_EQ(offsetsOf(stack), (std::vector<double>{0, 414000, 478000}));
    EXPECT_EQ(offsetsOf(stack), offsetsOf(*host));
    EXPECT_EQ(stack.fTopSolderMaskLayer->fUpperLayerDielectricMaterial, "Dielectric");
    EXPECT_EQ(stack.fBoardThicknessIncludingCopper, host->fBoardThicknessIncludingCopper);
}

// With prepreg outside and one core inside, the core takes both middle layers, and the outer
// prepregs take one outer copper layer each.
TEST(OlderStackBuilders, FlexStackUps)
{
    const StackBoard fixture({ePrePreg, eCore, ePrePreg}, eLayerStacks_InsidePairs);
    // The board's stack must be marked flex before the stack is filled, since the flag is read
    // from there.
    fixture.board->Stack()->SetFlex(true);
    TMultiLayerObjectList stack;
    stack.PopulateFromStackInterface(fixture.board->LayerStack());
    EXPECT_TRUE(stack.fIsFlex);
    EXPECT_EQ(copperOf(stack), (std::vector<std::string>{"Top Layer|Top Layer|", "Mid-Layer 1|Mid-Layer 1|Mid-Layer 2",
                                                         "Bottom Layer||Bottom Layer"}));
    // In a flex stack all the elements carry the bottom role, even the first, which is the top as
    // well. Code that looks for the bottom element by this flag alone would stop at the first one.
    for (const auto& e : stack)
        EXPECT_TRUE(e->fIsBottomLayer);
    EXPECT_TRUE(stack.Get(0)->fIsTopLayer);

    TMultiLayerObjectList bottomOnly;
    // A list holding nothing but the bottom layer still gives one element, with its copper on the
    // lower face.
    bottomOnly.AssignFlexStackup({layersOf(fixture).back()});
    EXPECT_EQ(copperOf(bottomOnly), std::vector<std::string>{"Bottom Layer||Bottom Layer"});
}

// Contrasts two custom builders: one pairs copper layers around cores and gives no elements for
// six layers, the other makes an element per copper layer.
TEST(OlderStackBuilders, CustomStackUps)
{
    // The recorder takes the place of real dialogs while the scope lives, so the refusal message
    // can be counted and the test does not wait for a user.
    auto dialogs = std::make_shared<sim::RecordingResponder>();
    const sim::ScopedResponder scope(dialogs);
    const StackBoard four({eCore, ePrePreg, eCore});
    TMultiLayerObjectList custom;
    custom.AssignCustomStackup(layersOf(four));
    EXPECT_EQ(copperOf(custom), (std::vector<std::string>{"Top Layer|Top Layer|Mid-Layer 1", "Mid-Layer 1||",
                                                          "Mid-Layer 2|Mid-Layer 2|Bottom Layer"}));
    // Copper is left out of these offsets, unlike in the normal stack: 400000, then 400000 + 50000
    // = 450000.
    EXPECT_EQ(offsetsOf(custom), (std::vector<double>{0, 400000, 450000}));

    const StackBoard six({eCore, ePrePreg, eCore, ePrePreg, eCore});
    TMultiLayerObjectList none;
    none.AssignCustomStackup(layersOf(six));
    EXPECT_EQ(none.Count(), 0);

    // One element per layer of the stack with a running offset; a layer outside it is refused.
    TMultiLayerObjectList ext;
    ext.AssignCustomStackupExt(layersOf(four));
    // The fourth element belongs to the bottom copper layer and starts after the last core, at
    // 450000 + 400000 = 850000.
    EXPECT_EQ(offsetsOf(ext), (std::vector<double>{0, 400000, 450000, 850000}));
    EXPECT_EQ(ext.fCommonCopperThickness, 14000);
    // Requests left by the builders above must not be counted, as the check below expects exactly
    // one from the refused layer.
    dialogs->ClearRequests();
    const TLayerObjectList mixed{layersOf(four).front(), four.board->Stack()->Others()->Mechanical(1)};
    double offset = 0;
    TMultiLayerObjectList refused;
    // The return value is -1 for the accepted layer and for the refused one, so the element count
    // and the recorded message are what tell the two apart.
    EXPECT_EQ(refused.AddLayerToCustomStackup(mixed, 0, offset), -1);
    EXPECT_EQ(refused.AddLayerToCustomStackup(mixed, 1, offset), -1);
    EXPECT_EQ(refused.Count(), 1);
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].Text, "Not in stack");
}

TEST(OlderStackBuilders, StacksShapedByAnotherStack)
{
    const StackBoard fixture({eCore, ePrePreg, eCore});
    const auto main = fixture.Read();
    // Changed after reading, so main now disagrees with the host about this element. A core in the
    // result can then have come only from main.
    main->Get(1)->fLayerObjectType = ltCore;  // the kind comes from the main stack, not the host

    TMultiLayerObjectList usingMain;
    usingMain.PopulateStackUsingMain(fixture.board->LayerStack(), *main);
    // There is one element per copper layer here, against three in main, so indexes of the two
    // stacks do not correspond after index 1.
    ASSERT_EQ(usingMain.Count(), 4);
    EXPECT_EQ(usingMain.Get(1)->fLayerObjectType, ltCore);
    // The name is built from the kind taken over from main, hence "_Core" for a layer the host
    // calls prepreg. The thickness is still that of a prepreg.
    EXPECT_EQ(usingMain.Get(1)->fLayerObjectFeatureName, "Mid-Layer 1_Core");
    EXPECT_EQ(usingMain.Get(1)->fLayerObjectThickness, stackfixtures::kPrepreg);
    EXPECT_EQ(usingMain.Get(1)->fDescription, "");
    // An unmatched layer keeps its place as an unnamed element, which is why Bottom Layer is found
    // at index 3.
    EXPECT_EQ(usingMain.Get(2)->fLayerObjectName, "");  // Mid-Layer 2 has no element in the main stack
    EXPECT_EQ(usingMain.Get(3)->fLayerObjectName, "Bottom Layer");
    EXPECT_EQ(usingMain.fCommonCopperThickness, stackfixtures::kCopper);

    TMultiLayerObjectList fromBase;
    fromBase.PopulateFromBaseMlObjectListObjects(fixture.board->LayerStack(), *main);
    EXPECT_EQ(fromBase.fCreatedFrom, "Layers created from : " + main->fName);
    EXPECT_EQ(copperOf(fromBase), copperOf(*main));
    // The mask comes from the base stack. Filling straight from the older interface, as in the
    // first test, gives "Dielectric" instead.
    EXPECT_EQ(fromBase.fTopSolderMaskLayer->fUpperLayerDielectricMaterial, "Solder Resist");
    EXPECT_EQ(fromBase.fBoardThickessForExtrusion, main->fBoardThickessForExtrusion);
}

// The same rigid substack is built by three methods against one flex stack, and the results differ
// in which element takes the copper next to the flex part.
TEST(OlderStackBuilders, RigidStacksAroundTheFlexStack)
{
    const stackfixtures::RigidFlexBoard fixture;
    const auto rigid = fixture.Substack("Rigid", 0, 5, false);
    fixture.SetSubstacks({rigid, fixture.FlexFromMid2("Flex")});
    bool aligned = false;
    const auto master = fixture.Build(aligned);
    // A reference into master, so master has to stay alive as long as flex is used.
    const TMultiLayerObjectList& flex = *master->fFlexStacks.Get(0);

    TMultiLayerObjectList inFlexPcb;
    inFlexPcb.PopulateRigidStackInFlexPcb(rigid, flex);
    EXPECT_EQ(inFlexPcb.fCreatedFrom, "Layer Stack ManagerFor Rigid Flex");
    EXPECT_EQ(copperOf(inFlexPcb),
              (std::vector<std::string>{"Top Layer|Top Layer|Mid-Layer 1", "Mid-Layer 1||", "Mid-Layer 2|Mid-Layer 2|Mid-Layer 3",
                                        "Mid-Layer 3|Mid-Layer 3|", "Bottom Layer||Bottom Layer"}));
    EXPECT_TRUE(inFlexPcb.Get(2)->fIsFlexElement);
    EXPECT_EQ(inFlexPcb.Get(1)->fLayerObjectOffset, 414000);
    // The flex element takes its offset from the flex stack, which lines up the rigid and the flex
    // parts at their common layer.
    EXPECT_EQ(inFlexPcb.Get(2)->fLayerObjectOffset, flex.Get(0)->fLayerObjectOffset);

    // The older builder and the master stacks' own give the same stack but for the prepreg above
    // the flex part, which here also takes the flex part's top copper as its lower face.
    TMultiLayerObjectList older;
    older.PopulateRigidStackInRigidFlexPcb(rigid, flex);
    TMultiLayerObjectList current;
    master->PopulateRigidStackInRigidFlexPcb(rigid, flex, current);
    EXPECT_EQ(copperOf(current), (std::vector<std::string>{"Top Layer|Top Layer|Mid-Layer 1", "Mid-Layer 1||",
                                                           "Mid-Layer 2|Mid-Layer 2|Mid-Layer 3",
                                                           "Mid-Layer 4|Mid-Layer 4|Bottom Layer"}));
    EXPECT_EQ(copperOf(older), (std::vector<std::string>{"Top Layer|Top Layer|Mid-Layer 1", "Mid-Layer 1||Mid-Layer 2",
                                                         "Mid-Layer 2|Mid-Layer 2|Mid-Layer 3",
                                                         "Mid-Layer 4|Mid-Layer 4|Bottom Layer"}));
    // The copper differs at index 1, but the links to the flex stack must agree for each element.
    for (int i = 0; i < older.Count(); ++i)
        EXPECT_EQ(older.Get(i)->fMatchingFlexStackLayerIndex, current.Get(i)->fMatchingFlexStackLayerIndex) << i;
    // Here 0 is a real match, the first flex element; an element without a match has -1.
    EXPECT_EQ(older.Get(2)->fMatchingFlexStackLayerIndex, 0);
}

// The row's kind decides whether a face is filled at all, and the flag decides which one. The
// opposite face has to stay empty in every case.
TEST(OlderStackBuilders, ElementFacesFromPlannerRows)
{
    const auto row = [](const char* aText) {
        auto line = std::make_unique<TDataHolderLine>();
        line->LoadFromFormatedLine(',', aText);
        return line;
    };
    // For copper the fifth and sixth cells are empty, and the last three are copper thickness,
    // clearance and trace width, in that order. The plane row stops after the thickness, so its
    // clearance and width read as 0.
    const auto signal = row("2,Signal,Top Layer,Copper,,,1.4,5,6");
    const auto plane = row("7,Plane,GND,Copper,,,2.8");

    struct Case {
        const char* what;
        // The table holds plain pointers, so the rows have to be kept in named variables that
        // outlive it.
        const TDataHolderLine* line;
        bool upper;
        std::string face;  // "name|copper|clearance|width|conductor|plane" of the chosen face
    };
    // The kind is matched with its exact letter case: "signal" is not recognised, and the face
    // stays empty just as for a dielectric row.
    const auto lowerCase = row("2,signal,Top Layer,Copper,,,1.4,5,6");
    const auto core = row("3,Core,C1,FR-4,4.6,40");
    const std::vector<Case> cases{
        {"signal on the upper face", signal.get(), true, "Top Layer|1.4|5|6|1|0"},
        {"signal on the lower face", signal.get(), false, "Top Layer|1.4|5|6|1|0"},
        {"plane", plane.get(), false, "GND|2.8|0|0|0|1"},
        {"kind in another case", lowerCase.get(), true, "|0|0|0|0|0"},
        {"dielectric row", core.get(), true, "|0|0|0|0|0"},
    };
    const auto faceOf = [](const TMultiLayerObject& e, bool aUpper) {
        const auto n = [](double v) { return rtl::FloatToStr(v); };
        return aUpper ? e.fUpperLayerName + "|" + n(e.fUpperLayerThickness) + "|" + n(e.fUpperLayerClearance) + "|" +
                            n(e.fUpperLayerTraceWidth) + "|" + (e.fUpperLayerHasConductor ? "1" : "0") + "|" +
                            (e.fUpperLayerIsInternalPlane ? "1" : "0")
                      : e.fLowerLayerName + "|" + n(e.fLowerLayerThickness) + "|" + n(e.fLowerLayerClearance) + "|" +
                            n(e.fLowerLayerTraceWidth) + "|" + (e.fLowerLayerHasConductor ? "1" : "0") + "|" +
                            (e.fLowerLayerIsInternalPlane ? "1" : "0");
    };
    for (const Case& c : cases) {
        TMultiLayerObject element;
        element.AssignLayerDataFromCsv(*c.line, 1, c.upper);
        EXPECT_EQ(faceOf(element, c.upper), c.face) << c.what;
        EXPECT_EQ(faceOf(element, !c.upper), "|0|0|0|0|0") << c.what;
    }

    TMultiLayerObject lower;
    lower.AssignLowerLayerConductorData(*signal);
    EXPECT_EQ(faceOf(lower, false), "Top Layer|1.4|5|6|1|0");
    TMultiLayerObject prepreg;
    prepreg.AssignPrePregDataFromCsv(*row("3,Prepreg,PP,FR-4,4.2,5"), 1, true);
    EXPECT_DOUBLE_EQ(prepreg.fUpperLayerDielectricConstant, 4.2);
    EXPECT_EQ(prepreg.fUpperLayerDielectricThickness, 5);
    // The row ends after the material, so the constant and the thickness are missing. For a
    // prepreg this is an error, whereas a plane row may leave out its last cells.
    EXPECT_THROW(prepreg.AssignPrePregDataFromCsv(*row("3,Prepreg,PP,FR-4"), 1, false), EStackupPlannerData);

    // Here "core" is matched in either letter case, and the other kinds shown become prepreg, even
    // "Signal".
    for (const auto& [text, kind] : std::vector<std::pair<const char*, TMlLayerType>>{
             {"3,core", ltCore}, {"3,Core", ltCore}, {"3,Prepreg", ltPrePreg}, {"3,Signal", ltPrePreg}})
        EXPECT_EQ(TMultiLayerObject::CreateFromCsvDataLine(*row(text), 1)->fLayerObjectType, kind) << text;
}

// Planner cells use a point as decimal sign whatever the global format settings say. An empty cell
// counts as 0, but text that is not a number throws.
TEST(OlderStackBuilders, NumbersFromDataCells)
{
    EXPECT_EQ(NumberFromDataCell(""), 0);
    EXPECT_EQ(NumberFromDataCell("1.5"), 1.5);
    EXPECT_EQ(NumberFromDataCell("-2"), -2);
    const rtl::ScopedFormatSettings keep;
    // With a comma set globally, "1.5" must still be read and "1,5" must still be rejected;
    // otherwise the same planner data would give different results under different settings.
    rtl::FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(NumberFromDataCell("1.5"), 1.5);
    EXPECT_THROW(NumberFromDataCell("1,5"), rtl::EConvertError);
    EXPECT_THROW(NumberFromDataCell("abc"), rtl::EConvertError);
}

}  // namespace
