/*
 * Checks the layer numbering that maps V6 layers to V7 ones and back, then the layer stack objects
 * looked up through either numbering. The first three tests use only free functions and sets; the
 * later ones share a fixture that builds a board and takes its stack handle. That handle, the V7
 * stack view and the master stack are fetched before the simulated board is changed, so later
 * expectations also prove that they show the board's current state. Within a test the order
 * matters, because renaming, emptying or replacing stacks affects the lookups after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/PcbLayers.h"
#include "support/PcbBoardFixture.h"

namespace {

TEST(PcbLayers, EveryV6LayerGoesToV7AndBack)
{
    // The loop runs on plain numbers from the first V6 layer to the last, so a layer added between
    // them is covered without touching the test.
    for (int n = eV6_TopLayer; n <= eV6_ViaHoleLayer; ++n) {
        const auto v6 = static_cast<TV6_Layer>(n);
        const TV7_Layer v7 = LayerFromV6(v6);
        EXPECT_TRUE(LayerIsValid(v7)) << n;
        EXPECT_EQ(LayerToV6(v7), v6) << n;
        // Signal layers, planes and mechanical layers move to their partitions; the rest keep their number.
        const bool partitioned = n <= eV6_BottomLayer || (n >= eV6_InternalPlane1 && n <= eV6_InternalPlane16) ||
                                 (n >= eV6_Mechanical1 && n <= eV6_Mechanical16);
        // This holds both ways: a partitioned layer must change its number and any other must not.
        // That is why eV6_MultiLayer and eV6_KeepOutLayer can be passed straight to the caption
        // functions below, which take V7 layers.
        EXPECT_EQ(v7 == n, !partitioned) << n;
    }
    // The round trip above would pass for any reversible mapping, so these lines pin the actual
    // targets, including the last mid layer and the last plane.
    EXPECT_EQ(LayerFromV6(eV6_TopLayer), TopLayerValue());
    EXPECT_EQ(LayerFromV6(eV6_MidLayer30), MidLayerValue(30));
    EXPECT_EQ(LayerFromV6(eV6_BottomLayer), BottomLayerValue());
    EXPECT_EQ(LayerFromV6(eV6_InternalPlane16), PlaneLayerValue(16));
    EXPECT_EQ(LayerFromV6(eV6_Mechanical13), MechanicalLayerValue(13));
}

TEST(PcbLayers, InvalidLayersGiveZeroAndLayersBeyondV6HaveNoV6Number)
{
    // Numbers on both sides of the V6 range must give 0, the V7 value that LayerIsValid rejects,
    // and not an offset into some partition.
    for (const int v6 : {-1, 0, 83, 1000})
        EXPECT_EQ(LayerFromV6(static_cast<TV6_Layer>(v6)), 0) << v6;

    struct Case {
        TV7_Layer layer;
        bool valid;
    };
    // Partition ends are exclusive: the base itself and base + kLayerNumberLimit are both invalid,
    // so usable numbers lie strictly between them.
    const Case cases[] = {
        {0, false},
        {-5, false},
        {83, false},
        {kSignalLayerBase, false},
        {kSignalLayerBase + kLayerNumberLimit, false},
        {kPlaneLayerBase, false},
        {kMechanicalLayerBase + kLayerNumberLimit, false},
        // Room to grow: valid layers that V6 cannot number.
        {MidLayerValue(31), true},
        {PlaneLayerValue(17), true},
        {MechanicalLayerValue(17), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerIsValid(c.layer), c.valid) << c.layer;
        // eV6_NoLayer comes back for invalid layers and for valid ones too high for V6, so it
        // can't serve as a validity test; LayerIsValid has to answer that.
        EXPECT_EQ(LayerToV6(c.layer), eV6_NoLayer) << c.layer;
    }
    // Mid layer n is signal layer n + 1, as the last line here shows with 1 and 2. Mid layer 0
    // would therefore be signal layer 1, and kBottomSignalLayer - 1 would land on
    // kBottomSignalLayer itself; both give 0 instead of naming an outer layer.
    EXPECT_EQ(MidLayerValue(0), 0);
    EXPECT_EQ(MidLayerValue(kBottomSignalLayer - 1), 0);
    EXPECT_EQ(MechanicalLayerValue(kLayerNumberLimit), 0);
    EXPECT_EQ(SignalLayerValue(2), MidLayerValue(1));
}

TEST(PcbLayers, CaptionsAndSets)
{
    EXPECT_EQ(LayerCaption(TopLayerValue()), "Top Layer");
    EXPECT_EQ(LayerCaption(MidLayerValue(3)), "Mid-Layer 3");
    EXPECT_EQ(LayerCaption(PlaneLayerValue(2)), "Internal Plane 2");
    EXPECT_EQ(LayerCaption(MechanicalLayerValue(13)), "Mechanical 13");
    EXPECT_EQ(LayerCaption(eV6_MultiLayer), "Multi-Layer");
    EXPECT_EQ(LayerCaption(0), "");
    // Display names differ from captions in having no spaces or hyphens, so the two aren't
    // interchangeable as keys. Both are empty for layer 0.
    EXPECT_EQ(LayerDisplayName(MidLayerValue(3)), "MidLayer3");
    EXPECT_EQ(LayerDisplayName(eV6_KeepOutLayer), "KeepOutLayer");
    EXPECT_EQ(LayerDisplayName(MechanicalLayerValue(13)), "Mechanical13");
    EXPECT_EQ(LayerDisplayName(0), "");

    // Range includes both of its ends. A number far beyond the layers, such as 200 below, must
    // read as absent.
    const TV6_LayerSet bodies = TV6_LayerSet::Range(eV6_TopLayer, eV6_ConnectLayer);
    EXPECT_TRUE(bodies.Contains(eV6_TopLayer));
    EXPECT_TRUE(bodies.Contains(eV6_ConnectLayer));
    EXPECT_FALSE(bodies.Contains(eV6_NoLayer));
    EXPECT_FALSE(bodies.Contains(eV6_BackgroundLayer));
    EXPECT_FALSE(bodies.Contains(static_cast<TV6_Layer>(200)));
    TObjectSet kinds{eTrackObject, eArcObject};
    EXPECT_TRUE(kinds.Contains(eArcObject));
    EXPECT_FALSE(kinds.Exclude(eArcObject).Contains(eArcObject));
    EXPECT_FALSE(kinds.Empty());
}

// GoogleTest builds a new instance for each test, so a renamed layer or an emptied stack doesn't
// leak into the next one.
class LayerStackTest : public ::testing::Test {
protected:
    testsupport::PcbBoardFixture fixture;
    // Must stay declared after the fixture, since members are initialised in declaration order and
    // this one calls into it.
    std::shared_ptr<IPCB_LayerStack> stack = fixture.board->LayerStack();
};

TEST_F(LayerStackTest, CopperLayersOnlyWhenHeldOthersAlways)
{
    struct Case {
        TV6_Layer layer;
        const char* name;  // nullptr: the stack has no object for it
        bool inStack;
    };
    const Case cases[] = {
        {eV6_TopLayer, "Top Layer", true},
        {eV6_MidLayer1, "Mid-Layer 1", true},
        {eV6_MidLayer2, nullptr, false},
        {eV6_InternalPlane1, "GND", true},
        {eV6_InternalPlane2, nullptr, false},
        {eV6_BottomLayer, "Bottom Layer", true},
        {eV6_TopOverlay, "Top Overlay", false},
        {eV6_KeepOutLayer, "Keep-Out Layer", false},
        {eV6_Mechanical1, "Assembly Top", false},
        {eV6_Mechanical2, "Mechanical 2", false},
        {eV6_MultiLayer, "Multi-Layer", false},
        {eV6_NoLayer, nullptr, false},
    };
    for (const Case& c : cases) {
        const auto object = stack->LayerObject(c.layer);
        // Stops the test on a mismatch, so past the check below both the object and c.name are
        // non-null.
        ASSERT_EQ(object != nullptr, c.name != nullptr) << c.layer;
        if (!object)
            continue;
        EXPECT_EQ(object->GetState_LayerName(), c.name);
        EXPECT_EQ(object->IsInLayerStack(), c.inStack) << c.layer;
        EXPECT_EQ(object->V6_LayerID(), c.layer);
        EXPECT_EQ(object->V7_LayerID(), LayerFromV6(c.layer));
        // Compares handles, not contents: both numberings must lead to the same object, or a
        // change made through one would be missed through the other.
        EXPECT_EQ(stack->LayerObject_V7(object->V7_LayerID()), object);
    }
    // Mechanical layers beyond V6 exist too, with their enabled flag.
    const auto mech13 = std::dynamic_pointer_cast<IPCB_MechanicalLayer>(stack->LayerObject(eV6_Mechanical13));
    ASSERT_NE(mech13, nullptr);
    EXPECT_TRUE(mech13->GetState_MechLayerEnabled());
    // V6 mechanical layers end at 16, so number 40 can be reached only through the V7 lookup.
    const auto mech40 = std::dynamic_pointer_cast<IPCB_MechanicalLayer>(stack->LayerObject_V7(MechanicalLayerValue(40)));
    ASSERT_NE(mech40, nullptr);
    EXPECT_FALSE(mech40->GetState_MechLayerEnabled());
    EXPECT_EQ(mech40->V6_LayerID(), eV6_NoLayer);
    // The overlay is no mechanical layer.
    EXPECT_EQ(std::dynamic_pointer_cast<IPCB_MechanicalLayer>(stack->LayerObject(eV6_TopOverlay)), nullptr);
}

TEST_F(LayerStackTest, CopperThicknessDielectricsAndSolderMasks)
{
    // A dielectric belongs to the copper layer above it: the top layer carries the prepreg and
    // Mid-Layer 1 the core, while the bottom layer has none.
    const auto top = stack->LayerObject(eV6_TopLayer);
    EXPECT_EQ(top->GetState_CopperThickness(), 14000);
    ASSERT_NE(top->Dielectric(), nullptr);
    EXPECT_EQ(top->Dielectric()->GetState_DielectricType(), ePrePreg);
    EXPECT_EQ(top->Dielectric()->GetState_DielectricHeight(), 50000);
    const auto mid = stack->LayerObject(eV6_MidLayer1);
    EXPECT_EQ(mid->Dielectric()->GetState_DielectricType(), eCore);
    EXPECT_EQ(mid->Dielectric()->GetState_DielectricMaterial(), "FR-4");
    EXPECT_EQ(stack->LayerObject(eV6_BottomLayer)->Dielectric(), nullptr);
    EXPECT_EQ(stack->LayerObject(eV6_TopOverlay)->GetState_CopperThickness(), 0);
    ASSERT_NE(stack->DielectricTop(), nullptr);
    EXPECT_EQ(stack->DielectricTop()->GetState_DielectricType(), eSurfaceMaterial);
    ASSERT_NE(stack->DielectricBottom(), nullptr);

    // A renamed layer keeps its new name wherever it is looked up.
    stack->LayerObject(eV6_MidLayer1)->SetState_LayerName("Signal 2");
    EXPECT_EQ(stack->LayerObject_V7(MidLayerValue(1))->GetState_LayerName(), "Signal 2");
}

TEST_F(LayerStackTest, WalksByClassAndTheNewerInterface)
{
    // Takes the two steps of a walk as functions, so the class walk and the V7 walk share one
    // loop. The position is just the previous layer, and an empty handle ends the walk.
    const auto names = [](const std::function<std::shared_ptr<IPCB_LayerObject>()>& first,
                          const std::function<std::shared_ptr<IPCB_LayerObject>(const std::shared_ptr<IPCB_LayerObject>&)>& next) {
        std::vector<std::string> walked;
        for (auto layer = first(); layer; layer = next(layer))
            walked.push_back(layer->GetState_LayerName());
        return walked;
    };
    const std::vector<std::string> copper{"Top Layer", "Mid-Layer 1", "GND", "Bottom Layer"};
    const struct {
        TLayerClassID layerClass;
        std::vector<std::string> expected;
    } classes[] = {
        {eLayerClass_Electrical, copper},
        {eLayerClass_Signal, {"Top Layer", "Mid-Layer 1", "Bottom Layer"}},
        {eLayerClass_InternalPlane, {"GND"}},
    };
    for (const auto& c : classes)
        EXPECT_EQ(names([&] { return stack->First(c.layerClass); },
                        [&](const auto& layer) { return stack->Next(c.layerClass, layer); }),
                  c.expected);

    const auto v7 = fixture.board->LayerStack_V7();
    ASSERT_NE(v7, nullptr);
    EXPECT_EQ(names([&] { return v7->FirstLayer(); }, [&](const auto& layer) { return v7->NextLayer(layer); }), copper);
    EXPECT_EQ(v7->DielectricTop(), stack->DielectricTop());
    EXPECT_EQ(v7->GetState_LayerStackStyle(), eLayerStack_Pairs);
    // The style is changed on the board's stack after v7 was fetched, so v7 has to read it afresh.
    fixture.board->Stack()->SetLayerStackStyle(eLayerStacks_InsidePairs);
    EXPECT_EQ(v7->GetState_LayerStackStyle(), eLayerStacks_InsidePairs);

    // A layer the stack does not hold, and an empty one, end the walk.
    EXPECT_EQ(v7->NextLayer(stack->LayerObject(eV6_TopOverlay)), nullptr);
    EXPECT_EQ(stack->Next(eLayerClass_Electrical, nullptr), nullptr);
    // Comes last because the walks above need the copper layers.
    fixture.board->Stack()->SetCopperLayers({});
    EXPECT_EQ(v7->FirstLayer(), nullptr);
    EXPECT_EQ(stack->First(eLayerClass_Signal), nullptr);
}

TEST_F(LayerStackTest, MasterStackSubstacksAndBoardRegions)
{
    // A rigid board: its own stack is the only substack.
    const auto master = fixture.board->MasterLayerStack();
    ASSERT_EQ(master->SubstackCount(), 1);
    EXPECT_EQ(master->Substacks(0), stack);
    // An index past the last substack gives an empty handle.
    EXPECT_EQ(master->Substacks(1), nullptr);
    EXPECT_FALSE(stack->GetState_IsFlex());

    // A rigid-flex board: a rigid substack with every layer, a flex one with the two inner layers.
    auto rigid = std::make_shared<sim::SimLayerStack>("Rigid", fixture.board->Stack()->Others());
    rigid->SetCopperLayers({fixture.board->Stack()->CopperLayers()[0]->CopperData(),
                            fixture.board->Stack()->CopperLayers()[3]->CopperData()});
    auto flex = std::make_shared<sim::SimLayerStack>("Flex", fixture.board->Stack()->Others());
    flex->SetCopperLayers({fixture.board->Stack()->CopperLayers()[1]->CopperData()});
    flex->SetFlex(true);
    // The master handle was fetched before this call and must now show the new substacks.
    fixture.board->Master()->SetSubstacks({rigid, flex});
    EXPECT_NE(rigid->ID(), flex->ID());
    EXPECT_TRUE(master->Substacks(1)->GetState_IsFlex());
    EXPECT_EQ(master->Substacks(1)->LayerObject(eV6_TopLayer), nullptr);
    EXPECT_EQ(master->Substacks(1)->LayerObject(eV6_MidLayer1)->GetState_LayerName(), "Mid-Layer 1");

    const auto flexPart = fixture.AddBoardRegion(testsupport::PcbBoardFixture::rectangle(0, 0, 100, 100), "FLEX", flex);
    // Held as the base interface on purpose, so that the cast below has to find the board region
    // at run time.
    const std::shared_ptr<IPCB_Primitive> asPrimitive = flexPart->Handle();
    const auto asBoardRegion = std::dynamic_pointer_cast<IPCB_BoardRegion>(asPrimitive);
    ASSERT_NE(asBoardRegion, nullptr);
    EXPECT_EQ(asBoardRegion->LayerStack(), flex);
    EXPECT_EQ(asBoardRegion->GetState_Kind(), eRegionKind_BoardCutout);
    // An ordinary region is no board region: the checked cast gives the empty handle.
    const auto copper = fixture.AddRegion(testsupport::PcbBoardFixture::rectangle(0, 0, 100, 100));
    EXPECT_EQ(std::dynamic_pointer_cast<IPCB_BoardRegion>(copper->Handle()), nullptr);
}

}  // namespace
