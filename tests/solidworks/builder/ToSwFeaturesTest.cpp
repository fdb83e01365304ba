// The worker's feature operations: extrusion and revolution of the selected sketch, a feature's name,
// description and attribute, and its colour.
#include <gtest/gtest.h>

#include <numbers>
#include <sstream>

#include "SketchingTestSupport.h"
#include "platform/sldworks/FeatureData.h"
#include "platform/sldworks/sim/SwDocumentListing.h"

namespace {

// Exercises the worker's operations on a single feature: extruding, revolving, naming with an
// attribute, and colouring. The extrusion takes its profile from the current selection, not from
// an argument, so the fixture draws a closed rectangle and leaves its sketch selected before the
// call. Results are read back from the feature's definition, the simulator's own record or the
// document's attributes, with the error list checked beside them. Failures are brought about by
// setting faults on named calls in the simulator.
class ToSwFeatures : public testsupport::SketchingTest {
protected:
    // A closed sketch of a rectangle on the Front plane, left selected.
    void selectedRectangleSketch()
    {
        auto sketch = sketchOn("Front Plane");
        test_support::DrawRectangle(part, 0, 0, 0.02, 0.01);
        // With a sketch open, this call closes it. Selection comes afterwards, and its false
        // argument replaces whatever was selected, leaving the sketch as the only profile.
        part->InsertSketch2(true);
        std::dynamic_pointer_cast<IFeature>(sketch)->Select2(false, 0);
    }
    std::shared_ptr<IFeature> extruded()
    {
        selectedRectangleSketch();
        std::shared_ptr<IFeature> feature;
        // The last three numbers are start offset, second depth and first depth, in that order, so
        // this is a plain 1.6 mm extrusion in one direction.
        w->ExtrudeSelectedSketch(part, true, feature, true, false, 0, 0, 0.0016);
        return feature;
    }
};

TEST_F(ToSwFeatures, ExtrusionDefinitionHoldsWhatTheArgumentsSet)
{
    struct Case {
        const char* name;
        bool single;
        bool merge;
        bool reverse;
        double startOffset;
        double depth2;
        double depth1;
        // Expected, not passed in: 0 starts at the sketch plane and 3 at an offset from it. The
        // worker has to derive it from startOffset, where -0.001 and 0.002 both give 3 and 0 gives
        // 0.
        int startCondition;
    };
    for (const Case& c : {Case{"one direction from the sketch plane", true, true, false, 0, 0, 0.0016, 0},
                          Case{"both directions, reversed, unmerged", false, false, true, 0, 0.0005, 0.001, 0},
                          Case{"negative start offset", true, true, false, -0.001, 0, 0.002, 3},
                          Case{"positive start offset, both ways", false, true, true, 0.002, 0.0003, 0.0004, 3}}) {
        SCOPED_TRACE(c.name);
        selectedRectangleSketch();
        auto feature = test_support::FeatureNamed(part, "Origin");  // cleared first
        w->ExtrudeSelectedSketch(part, c.single, feature, c.merge, c.reverse, c.startOffset, c.depth2, c.depth1);
        ASSERT_TRUE(feature);
        auto data = std::dynamic_pointer_cast<IExtrudeFeatureData2>(feature->GetDefinition());
        ASSERT_TRUE(data);
        EXPECT_EQ(data->BothDirections(), !c.single);
        EXPECT_EQ(data->ReverseDirection(), c.reverse);
        EXPECT_EQ(data->GetEndCondition(true), kSwEndBlind);
        EXPECT_EQ(data->GetEndCondition(false), kSwEndBlind);
        // Compared exactly, since the depths are already in metres and must pass through unscaled.
        EXPECT_EQ(data->GetDepth(true), c.depth1);
        EXPECT_EQ(data->GetDepth(false), c.single ? 0.0 : c.depth2);
        EXPECT_EQ(data->Merge(), c.merge);
        EXPECT_TRUE(data->FeatureScope());
        EXPECT_TRUE(data->AutoSelect());
        EXPECT_EQ(data->FromType(), c.startCondition);
        // The offset keeps its sign: -0.001 is read back as -0.001 and the separate reverse flag
        // stays off.
        EXPECT_EQ(data->FromOffsetDistance(), c.startOffset);
        EXPECT_FALSE(data->FromOffsetReverse());
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(ToSwFeatures, ARefusedFeatureLeavesTheOutFeatureEmptyAndARaisingOneIsReported)
{
    for (const char* call : {"IFeatureManager.FeatureExtrusion2", "IFeatureManager.FeatureRevolve2"}) {
        for (sim::SwFault fault : {sim::SwFault::Refuse, sim::SwFault::Raise}) {
            SCOPED_TRACE(std::string(call) + (fault == sim::SwFault::Raise ? " raises" : " refuses"));
            w->FErrorReportList->Clear();
            // Without this, the fault set in the previous round would still be active, and the
            // extrusion's fault would carry on into the revolve rounds.
            app->Runtime().Faults().ClearAll();
            app->Runtime().Faults().Set(call, fault);
            selectedRectangleSketch();
            // Starts from a real feature, so an empty handle afterwards proves that the worker
            // cleared it rather than left it alone.
            auto feature = test_support::FeatureNamed(part, "Origin");
            if (std::string(call).find("Revolve") != std::string::npos)
                w->RevolveSelectedSketch(part, feature);
            else
                w->ExtrudeSelectedSketch(part, true, feature, true, false, 0, 0, 0.0016);
            EXPECT_FALSE(feature);
            // Only a raising call leaves a message. After a refusal the empty feature is the sole
            // sign of failure, so a caller has to test it.
            if (fault == sim::SwFault::Raise)
                EXPECT_EQ(errors(), std::vector<std::string>{"Problem creating Extrusion | The call " + std::string(call) + " failed"});
            else
                EXPECT_TRUE(errors().empty());
        }
    }
}

TEST_F(ToSwFeatures, RevolutionIsOneFullTurnOneWay)
{
    sketchOn("Front Plane");
    test_support::DrawRectangle(part, 0.001, 0, 0.003, 0.002);
    // The axis lies on x = 0, clear of the rectangle, and is drawn while the sketch is still open.
    // The mark set on its selection is what tells the revolve which line is the axis.
    auto axis = part->SketchManager()->CreateLine(0, 0, 0, 0, 0.01, 0);
    auto data = part->SelectionManager()->CreateSelectData();
    data->SetMark(kSwMarkRevolveAxis);
    axis->Select4(false, data);
    std::shared_ptr<IFeature> feature;
    w->RevolveSelectedSketch(part, feature);
    ASSERT_TRUE(feature);
    const auto& revolve = std::dynamic_pointer_cast<sim::SimSolidFeature>(feature)->Revolve();
    ASSERT_TRUE(revolve);
    EXPECT_TRUE(revolve->SingleDirection);
    EXPECT_FALSE(revolve->Reverse);
    EXPECT_EQ(revolve->Angle1, 2 * std::numbers::pi);
    EXPECT_EQ(revolve->Angle2, 0.0);
    std::ostringstream listing;
    sim::WriteSwDocumentListing(doc(), listing);
    EXPECT_NE(listing.str().find("  " + feature->Name() + "  [Revolution]  one direction, angle 6.28318530717959\n"),
              std::string::npos)
        << listing.str();
}

TEST_F(ToSwFeatures, NamingTagsTheFeatureWithItsOwnName)
{
    auto feature = extruded();
    ASSERT_TRUE(feature);
    // A null feature gives false without an error. The attribute count of 1 further down shows
    // that this call added none.
    EXPECT_FALSE(w->NameFeatureAndAddAttribute(part, nullptr, "SwCompOutlineAttribute", "PcbCompOutlineFeature"));
    EXPECT_TRUE(errors().empty());

    EXPECT_TRUE(w->NameFeatureAndAddAttribute(part, feature, "SwCompOutlineAttribute", "PcbCompOutlineFeature"));
    EXPECT_EQ(feature->Name(), "PcbCompOutlineFeature");
    EXPECT_EQ(feature->Description(), "Feature for PcbCompOutlineFeature");
    const auto attributes = doc().Attributes();
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_EQ(attributes[0]->Feature()->FeatureName(), "SwCompOutlineAttribute");
    EXPECT_EQ(attributes[0]->Owner(), feature);
    EXPECT_EQ(attributes[0]->Value(static_cast<std::size_t>(attributes[0]->Definition()->ParameterIndex("SwElementName"))),
              "PcbCompOutlineFeature");

    // A name SolidWorks keeps from another feature: the description follows the name read back.
    auto second = extruded();
    // False does not mean the feature is untouched: its description has been written by the time
    // the attribute name is found to be taken.
    EXPECT_FALSE(w->NameFeatureAndAddAttribute(part, second, "Front Plane", "PcbCompOutlineFeature"));
    EXPECT_EQ(second->Description(), "Feature for " + second->Name());
    EXPECT_EQ(errors(), std::vector<std::string>{"Problem adding Attribute for PcbCompOutlineFeature, Attribute name is "
                                                 "used in the Feature manager: Front Plane (may not be unique)"});

    w->FErrorReportList->Clear();
    // Takes away the attribute definition the worker needs, which is reported separately from a
    // name clash.
    w->FAttDef.reset();
    EXPECT_FALSE(w->NameFeatureAndAddAttribute(part, second, "Other", "Other"));
    EXPECT_EQ(errors(), std::vector<std::string>{"Programmer Error - Addtribute definition is unassigned"});
}

TEST_F(ToSwFeatures, ColourIsAppliedFullyOpaqueOverTheModelsValues)
{
    auto model = doc().MaterialPropertyValues();
    model[7] = 0.6;  // a see-through model
    part->SetMaterialPropertyValues(model);
    auto feature = extruded();
    ASSERT_TRUE(feature);
    // The low byte is red, so the parts become 153 / 255 = 0.6, 102 / 255 = 0.4 and 51 / 255 =
    // 0.2.
    w->SetFeatureColour(part, feature, 0x00336699);  // red 0x99, green 0x66, blue 0x33
    // Starting from the model's values means the slots not overwritten here must reach the feature
    // unchanged. Slot 7 is transparency, where 0 is opaque, so the model's 0.6 must not carry
    // over.
    auto expected = model;
    expected[0] = 0x99 / 255.0;
    expected[1] = 0x66 / 255.0;
    expected[2] = 0x33 / 255.0;
    expected[7] = 0;
    EXPECT_EQ(feature->MaterialPropertyValues(), expected);
    EXPECT_EQ(doc().MaterialPropertyValues(), model);  // the model keeps its own

    w->SetFeatureColour(part, nullptr, 0x00336699);  // nothing to colour
    EXPECT_EQ(doc().MaterialPropertyValues(), model);
}

}  // namespace
