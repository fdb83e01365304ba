// Layer stack elements and the stack: defaults, copies and the shared folder list, filling from the
// simulated host's layers, faces, comparison, scaling and report lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/host/sim/SimLayerStack.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/sldworks/sim/SimFeature.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "stack_and_placement/MultiLayerObjectList.h"

namespace {

using LayerPtr = std::shared_ptr<IPCB_LayerObject>;

// Without aBelow the simulated layer has no dielectric under it, and an element filled from it
// keeps its default kind. The thicknesses passed here are whole board units of 1/10000 mil, so
// 7000 is 0.7 mil of copper.
LayerPtr copper(TV7_Layer aLayer, const std::string& aName, TCoord aThickness,
                std::optional<sim::SimDielectricData> aBelow = std::nullopt)
{
    // aBelow is taken by value, so it can be moved into the layer's data without touching the
    // caller's object.
    return std::make_shared<sim::SimLayerObject>(sim::SimCopperLayerData{aLayer, aName, aThickness, std::move(aBelow)});
}

// The unit is the part that matters to the report tests: it decides whether lengths are written in
// mm or in mil.
std::shared_ptr<IPCB_Board> board(TUnit aUnit) { return std::make_shared<sim::SimBoard>("Board.PcbDoc", aUnit); }

// Copying into a vector lets a whole report be compared in one expectation, so a missing, extra or
// reordered line fails as well as a changed one.
std::vector<std::string> lines(const rtl::TStringList& aList) { return {aList.begin(), aList.end()}; }

// Every field of one face but its layer data and differential-pair entries.
using FaceView = std::tuple<std::string, TV7_Layer, double, bool, bool, double, double, double, double, std::string,
                            std::string, double, double, double, double>;

// The order must follow FaceView exactly. Neighbouring doubles such as trace width and clearance
// would still compile if swapped, and the literal faces in the tests below would then be read
// wrongly. Note that the dielectric constant comes before the dielectric thickness.
FaceView upperFace(const TMultiLayerObject& e)
{
    return {e.fUpperLayerName, e.fUpperLayer, e.fUpperLayerThickness, e.fUpperLayerHasConductor,
            e.fUpperLayerIsInternalPlane, e.fUpperLayerTraceWidth, e.fUpperLayerClearance,
            e.fUpperLayerDielectricConstant, e.fUpperLayerDielectricThickness, e.fUpperLayerDielectricMaterial,
            e.fUpperLayerDescription, e.fUpperLayerCurrent, e.fUpperLayerCharacteristicImpedance,
            e.fUpperLayerEdgeCoupledDifferential, e.fUpperLayerBroadsideCoupledDifferential};
}

// Fields stand in the same order as in upperFace, which is what allows a lower face of one element
// to be compared directly with an upper face of another when copper is copied across.
FaceView lowerFace(const TMultiLayerObject& e)
{
    return {e.fLowerLayerName, e.fLowerLayer, e.fLowerLayerThickness, e.fLowerLayerHasConductor,
            e.fLowerLayerIsInternalPlane, e.fLowerLayerTraceWidth, e.fLowerLayerClearance,
            e.fLowerLayerDielectricConstant, e.fLowerLayerDielectricThickness, e.fLowerLayerDielectricMaterial,
            e.fLowerLayerDescription, e.fLowerLayerCurrent, e.fLowerLayerCharacteristicImpedance,
            e.fLowerLayerEdgeCoupledDifferential, e.fLowerLayerBroadsideCoupledDifferential};
}

// A core between Mid-Layer 1 (signal, on its upper face) and the plane GND (on its lower face).
TMultiLayerObjectPtr coreWithBothFaces()
{
    // The substrate is filled first and the faces after it, because filling from a host layer sets
    // the dielectric values and names but leaves the copper faces alone.
    auto core = std::make_shared<TMultiLayerObject>();
    // The core takes its name from the copper layer above it, so its feature name becomes
    // "Mid-Layer 1_Core".
    core->AssignFromLayerObject_V7(
        copper(MidLayerValue(1), "Mid-Layer 1", 7000, sim::SimDielectricData{"Core 2", eCore, "FR-4", 400000, 4.8}));
    core->AssignUpperLayerData_V7(copper(MidLayerValue(1), "Mid-Layer 1", 7000), true);
    // Passing true marks the face as having a conductor even though GND is a plane, so this face
    // carries both flags. With false a plane gets the plane flag alone.
    core->AssignLowerLayerData_V7(copper(PlaneLayerValue(1), "GND", 7000), true);
    // A non-zero offset makes scaling and reporting visible: 64000 units are 6.4 mil, and halving
    // gives 32000.
    core->fLayerObjectOffset = 64000;
    return core;
}

// Starting values matter because several operations leave fields untouched when there is nothing
// to copy, so whatever the constructor set is what later code sees.
TEST(MultiLayerObject, NewElementAndStackDefaults)
{
    const TMultiLayerObject element;
    // Zero is a valid index into a flex stack, so "no match" has to be -1. The report lines leave
    // out the flex index for an element that still has this value.
    EXPECT_EQ(element.fMatchingFlexStackLayerIndex, -1);
    // Layer 0 together with an empty name is the state of a face without copper; unassigning or
    // initialising a face returns it to the same values.
    EXPECT_EQ(element.fUpperLayer, 0);
    EXPECT_EQ(element.fLowerLayer, 0);
    EXPECT_EQ(element.fLayerObjectName, "");
    EXPECT_EQ(element.fUpperLayerName, "");
    // The list object exists from construction, so features can be pushed through the pointer
    // straight away. It is held by pointer because copies of the element share it.
    ASSERT_NE(element.fFolderFeatures, nullptr);
    EXPECT_TRUE(element.fFolderFeatures->empty());
    EXPECT_TRUE(element.fHoleFeaturesFolder.empty() && element.fKeepOutsFolderFeatures.empty() &&
                element.fHeightRuleFolderFeatures.empty());
    EXPECT_EQ(element.fBlindOrBuriedViaHoles.Count(), 0);
    EXPECT_TRUE(element.fBlindOrBuriedViaHoles.OwnsObjects());
    // Counts cannot be negative, so a zero sum proves that both lists are empty.
    EXPECT_EQ(element.fUpperDiffRules.Count() + element.fLowerDiffRules.Count(), 0);
    // The two layer data objects differ from the start in which side they stand for. That side
    // ends up in generated names, such as the "Top" in "TopPads_Attribute".
    EXPECT_TRUE(element.fUpperLayerData.fUpper);
    EXPECT_FALSE(element.fLowerLayerData.fUpper);
    EXPECT_FALSE(element.fUpperLayerHasConductor || element.fLowerLayerHasConductor ||
                 element.fUpperLayerIsInternalPlane || element.fLowerLayerIsInternalPlane || element.fIsTopLayer ||
                 element.fIsBottomLayer || element.fIsFlexElement || element.fIsFlexStart || element.fIsFlexEnd);

    const TMultiLayerObjectList stack;
    EXPECT_EQ(stack.fUnitsFlag, suAltiumPcbUnits);
    EXPECT_EQ(stack.fBottomLayerName, "Bottom Layer");
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(stack.OwnsObjects());
    // The mask elements are created with the stack, so callers can fill their fields without
    // creating them first. ASSERT_NE stops the test before a null pointer would be dereferenced.
    for (const TMultiLayerObjectPtr& mask : {stack.fTopSolderMaskLayer, stack.fBottomSolderMaskLayer}) {
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->fUpperLayerDielectricMaterial + mask->fLowerLayerDielectricMaterial, "");
        EXPECT_EQ(mask->fUpperLayerDielectricThickness, 0.0);
        EXPECT_EQ(mask->fLowerLayerDielectricThickness, 0.0);
    }
    // They must be two objects: with one shared element, settings written for the top mask would
    // also change the bottom mask.
    EXPECT_NE(stack.fTopSolderMaskLayer, stack.fBottomSolderMaskLayer);
    EXPECT_FALSE(stack.fHasTopSolderMask || stack.fHasBottomSolderMask || stack.fIsFlex || stack.fBottomLayerPairIsFlex);
    EXPECT_EQ(stack.fNumDielectrics, 0);
    EXPECT_TRUE(stack.fPcbProfile.OwnsObjects() && stack.fPcbCutOuts.OwnsObjects() && stack.fThroughHoles.OwnsObjects());
}

// Follows ownership through a copy. Values and hole records become the copy's own, while the
// folder list is one object with two holders, and weak pointers declared outside the inner block
// show when it is really freed.
TEST(MultiLayerObject, CopySharesTheFolderListAndReleasesItOnce)
{
    // Weak pointers watch the list and a feature without keeping them alive; a shared pointer here
    // would make the final expired checks fail.
    std::weak_ptr<TSwFeatureList> folderList;
    std::weak_ptr<IFeature> feature;
    {
        auto stack = std::make_shared<TMultiLayerObjectList>();
        auto source = coreWithBothFaces();
        // Set on purpose to a value other than the default, so that finding false in the copy
        // proves the flag was left out and not merely equal by chance.
        source->fIsFlexElement = true;
        source->fLayerPartName = "Board_Mid-Layer 1_Core.SLDPRT";
        source->fBlindOrBuriedViaHoles.fAttributeName = "Mid-Layer 1_BuriedViaHoles";
        source->fBlindOrBuriedViaHoles.AddCircle(100, 200, 50);
        source->fUpperDiffRules.Add(std::make_shared<TDiffPairRuleData>("D1"));
        source->fKeepOutsFolderFeatures.push_back(std::make_shared<sim::SimFeature>(1, "Extrusion", "Keepout1"));
        // The update flag is set before the attribute names are built from the flags. One flag on
        // the upper side gives exactly one name, "TopPads_Attribute".
        source->fUpperLayerData.SetUpdateField("Pads");
        source->fUpperLayerData.PopulateUpdateAttributeNames();

        // The copy is made before any feature is put in the folder list, so a feature that later
        // shows up in the copy can have come only through sharing.
        auto copy = TMultiLayerObject::CreateFromMlObject(*source);
        stack->Add(source);
        stack->Add(copy);

        // Taken over: values, a copy of the holes, the layer data; left out: the other feature lists,
        // the flex flags and the differential-pair entries.
        EXPECT_EQ(copy->fLayerObjectFeatureName, "Mid-Layer 1_Core");
        EXPECT_EQ(copy->fLayerPartName, "Board_Mid-Layer 1_Core.SLDPRT");
        EXPECT_EQ(upperFace(*copy), upperFace(*source));
        EXPECT_EQ(lowerFace(*copy), lowerFace(*source));
        EXPECT_EQ(lines(copy->fUpperLayerData.fUpdateAttributeNames), (std::vector<std::string>{"TopPads_Attribute"}));
        EXPECT_TRUE(copy->fUpperLayerData.fUpdatePads);
        EXPECT_FALSE(copy->fIsFlexElement);
        EXPECT_EQ(copy->fUpperDiffRules.Count(), 0);
        EXPECT_TRUE(copy->fKeepOutsFolderFeatures.empty());
        EXPECT_EQ(copy->fBlindOrBuriedViaHoles.fAttributeName, "Mid-Layer 1_BuriedViaHoles");
        ASSERT_EQ(copy->fBlindOrBuriedViaHoles.Count(), 1);
        // Changing the source's radius from 50 to 75 must not reach the copy, which shows that the
        // hole records themselves were copied and not just pointers to them.
        source->fBlindOrBuriedViaHoles.GetRecord(0)->FRad = 75;
        EXPECT_EQ(copy->fBlindOrBuriedViaHoles.GetRecord(0)->FRad, 50);

        // A feature filed in the source's folder after the copy is seen by the copy.
        auto boss = std::make_shared<sim::SimFeature>(2, "Extrusion", "Boss-Extrude1");
        // Pushed through the source's pointer, yet found through the copy's, because both point to
        // the same list.
        source->fFolderFeatures->push_back(boss);
        ASSERT_EQ(copy->fFolderFeatures->size(), 1U);
        EXPECT_EQ(copy->fFolderFeatures->front()->Name(), "Boss-Extrude1");

        // The weak pointers have to be set while source and boss still hold their objects; after
        // the resets below those pointers are null.
        folderList = source->fFolderFeatures;
        feature = boss;
        // Dropping the local references leaves the stack as owner of both elements, and the folder
        // list as owner of the feature. Any reference left here would keep an object alive and
        // hide what Delete does.
        boss.reset();
        source.reset();
        copy.reset();
        // Index 0 is the source, which was added first. Its destruction gives up one of two holds
        // on the list, so the list and the feature in it must survive.
        stack->Delete(0);
        EXPECT_FALSE(folderList.expired());  // the copy still holds it
        EXPECT_FALSE(feature.expired());
    }
    // Leaving the block destroyed the stack and with it the copy, the last holder. Both objects
    // being gone shows that neither element leaks the list or keeps an extra hold on it.
    EXPECT_TRUE(folderList.expired());
    EXPECT_TRUE(feature.expired());
}

// Clearing covers the shared folder list and the element's own hole list, but not keep-outs or
// height rules. Since copies share the folder list, clearing through one element empties it for
// the others too.
TEST(MultiLayerObject, ClearingFolderListsEmptiesTheSharedListForEveryHolder)
{
    TMultiLayerObject source;
    source.fFolderFeatures->push_back(std::make_shared<sim::SimFeature>(1, "Extrusion", "Boss"));
    source.fHoleFeaturesFolder.push_back(std::make_shared<sim::SimFeature>(2, "Cut", "Holes"));
    source.fKeepOutsFolderFeatures.push_back(std::make_shared<sim::SimFeature>(3, "Extrusion", "Keepout"));
    source.fHeightRuleFolderFeatures.push_back(std::make_shared<sim::SimFeature>(4, "Extrusion", "Height"));
    const auto copy = TMultiLayerObject::CreateFromMlObject(source);
    copy->ClearFolderFeatureLists();
    EXPECT_TRUE(source.fFolderFeatures->empty());
    EXPECT_EQ(source.fHoleFeaturesFolder.size(), 1U);  // the copy's own hole list was the one emptied
    // Called on the source itself, the method now reaches the source's own hole list, which the
    // call on the copy could not.
    source.ClearFolderFeatureLists();
    EXPECT_TRUE(source.fHoleFeaturesFolder.empty());
    // One keep-out and one height feature remain after both calls, so the sum is 1 + 1 = 2.
    EXPECT_EQ(source.fKeepOutsFolderFeatures.size() + source.fHeightRuleFolderFeatures.size(), 2U);
}

// The element's thickness, constant and material come from the dielectric under the copper, while
// its name comes from the copper layer.
TEST(MultiLayerObject, FilledFromAHostCopperLayerAndItsDielectric)
{
    // A host name containing the word "dielectric", in either letter case and at either position
    // shown, is replaced by the layer name plus "_Di-Elec". A name without that word, such as
    // "Core 2", is kept.
    const struct {
        std::string dielectricName;
        std::string expected;
    } names[] = {
        {"Dielectric 1", "Top Layer_Di-Elec"},
        {"my dielectric", "Top Layer_Di-Elec"},
        {"Core 2", "Core 2"},
    };
    for (const auto& n : names) {
        TMultiLayerObject element;
        element.AssignFromLayerObject_V7(copper(TopLayerValue(), "Top Layer", 14000,
                                                sim::SimDielectricData{n.dielectricName, ePrePreg, "FR-4", 50000, 4.1}));
        EXPECT_EQ(element.fLayerDielectricName, n.expected);
        EXPECT_EQ(element.fLayerObjectName, "Top Layer");
        // This is the dielectric's thickness of 50000, not the 14000 of the copper; mixing up the
        // two would shift later offsets.
        EXPECT_EQ(element.fLayerObjectThickness, 50000);
        EXPECT_EQ(element.fLayerObjectDielectricConstant, 4.1);
        EXPECT_EQ(element.fLayerDielectricMaterial, "FR-4");
        EXPECT_EQ(element.fLayerObjectType, ltPrePreg);
        EXPECT_EQ(element.fDescription, "Prepreg");
        EXPECT_EQ(element.fLayerObjectFeatureName, "Top Layer_Prepreg");
        EXPECT_FALSE(element.fUpperLayerHasConductor);  // faces are recorded by the stack's builder
    }

    // Without a dielectric only the name and the texts of the kind it already has.
    TMultiLayerObject bottom;
    // With no dielectric to read, the kind stays at the default, core. That is why the feature
    // name ends in "_Core" although the host said nothing about a core.
    bottom.AssignFromLayerObject_V7(copper(BottomLayerValue(), "Bottom Layer", 14000));
    EXPECT_EQ(bottom.fLayerObjectFeatureName, "Bottom Layer_Core");
    EXPECT_EQ(bottom.fLayerDielectricName, "");

    TMultiLayerObject untouched;
    // A null layer is accepted and changes nothing, so the description stays empty as well.
    untouched.AssignFromLayerObject_V7(nullptr);
    EXPECT_EQ(untouched.fLayerObjectName, "");
    EXPECT_EQ(untouched.fDescription, "");
}

// The host type decides the kind, with the material consulted when the host reports no dielectric:
// an empty material gives "No Dielectric", while "FR-4" gives a core. Film is also treated as a
// core.
TEST(MultiLayerObject, KindFromTheHostDielectricType)
{
    const struct {
        TDielectricType type;
        std::string material;
        TMlLayerType kind;
        std::string description;
    } cases[] = {
        {eCore, "FR-4", ltCore, "Core"},
        {ePrePreg, "2116", ltPrePreg, "Prepreg"},
        {eSurfaceMaterial, "Solder Resist", ltSurfaceMaterial, "Surface Material"},
        {eFilm, "Polyimide", ltCore, "Core"},
        {eNoDielectric, "", ltNoDielectric, "No Dielectric"},
        {eNoDielectric, "FR-4", ltCore, "Core"},
    };
    for (const auto& c : cases) {
        TMultiLayerObject element;
        // Starting from prepreg makes sure that a core result comes from the mapping and not from
        // the default kind of a new element.
        element.fLayerObjectType = ltPrePreg;
        const auto layer = copper(MidLayerValue(2), "Mid-Layer 2", 7000,
                                  sim::SimDielectricData{"Dielectric 4", c.type, c.material, 100000, 4.0});
        element.AssignFromLayerObject_V7(layer);
        EXPECT_EQ(element.fLayerObjectType, c.kind) << c.material;
        EXPECT_EQ(element.fDescription, c.description) << c.material;
        // The mapping is also called directly, and must agree with the kind stored while filling
        // the element.
        EXPECT_EQ(element.GetLayerObjectTypeFromDielectricType(layer), c.kind);
    }
}

// A dielectric whose constant the host fails to give.
class FailingDielectric : public sim::SimDielectric {
public:
    using SimDielectric::SimDielectric;
    // The throw stands for a host call that fails halfway, after the dielectric's name and
    // thickness could still be read.
    double GetState_DielectricConstant() const override { throw rtl::Exception("host call failed"); }
};

// Replaces the layer's dielectric by overriding the getter, so the layer data itself can leave its
// dielectric empty. A new failing object is returned on each call.
class LayerWithFailingDielectric : public sim::SimLayerObject {
public:
    using SimLayerObject::SimLayerObject;
    std::shared_ptr<IPCB_DielectricObject> Dielectric() const override
    {
        return std::make_shared<FailingDielectric>(sim::SimDielectricData{"Dielectric 3", eCore, "FR-4", 400000, 4.8});
    }
};

// The exception is caught inside the fill, so the order of the assignments decides what the
// element holds afterwards. Name, dielectric name and thickness are set before the constant is
// read; material, description and feature name come later and stay empty. Reordering those steps
// would change the expectations here.
TEST(MultiLayerObject, HostFailureWhileFillingKeepsWhatWasSet)
{
    TMultiLayerObject element;
    EXPECT_NO_THROW(element.AssignFromLayerObject_V7(
        std::make_shared<LayerWithFailingDielectric>(sim::SimCopperLayerData{MidLayerValue(1), "Mid-Layer 1", 7000, {}})));
    EXPECT_EQ(element.fLayerObjectName, "Mid-Layer 1");
    EXPECT_EQ(element.fLayerDielectricName, "Mid-Layer 1_Di-Elec");
    EXPECT_EQ(element.fLayerObjectThickness, 400000);
    // The read of the constant threw before anything could be stored, so the new element's 0.0 is
    // still there instead of 4.8.
    EXPECT_EQ(element.fLayerObjectDielectricConstant, 0.0);
    EXPECT_EQ(element.fLayerDielectricMaterial, "");
    EXPECT_EQ(element.fDescription, "");
    EXPECT_EQ(element.fLayerObjectFeatureName, "");
}

// Generated names join the given layer name, the text of the element's kind and a suffix, so the
// kind has to be set before AssignLayerObjectNames is called.
TEST(MultiLayerObject, NamesFromTheElement)
{
    TMultiLayerObject element;
    element.fLayerObjectType = ltPrePreg;
    element.AssignLayerObjectNames("Mid-Layer 1");
    EXPECT_EQ(element.fLayerObjectFeatureName, "Mid-Layer 1_Prepreg");
    EXPECT_EQ(element.fLayerObjectParamValue, "Mid-Layer 1_Prepreg_ParamaterValue");
    EXPECT_EQ(element.fLayerObjectFolderName, "Mid-Layer 1_Prepreg_Folder");
    // The two flags choose the prefix: the first gives "Top", the second "Bottom".
    EXPECT_EQ(element.BuildBossName(true, false, "Plane"), "TopPlane");
    EXPECT_EQ(element.BuildBossName(false, true, "Pads"), "BottomPads");
    // The cast makes a kind for which ObjectTypeToStr has no text of its own; it must return a
    // fallback rather than fail.
    element.fLayerObjectType = static_cast<TMlLayerType>(7);
    EXPECT_EQ(element.ObjectTypeToStr(), "UnknownMaterial");
}

// What gets stored depends on the flag and on whether the host layer is a plane. A plane is
// recorded even with false, while a signal layer needs true, or one of the outer-layer methods,
// before its name and copper are stored.
TEST(MultiLayerObject, CopperFacesFromHostLayers)
{
    const LayerPtr plane = copper(PlaneLayerValue(1), "GND", 7000);
    const LayerPtr signal = copper(MidLayerValue(1), "Mid-Layer 1", 7000);
    const FaceView planeFace{"GND", PlaneLayerValue(1), 7000, false, true, 0, 0, 0, 0, "Conductive", "Plane", 0, 0, 0, 0};
    // For a signal layer passed with false, the description "Signal" is the single trace left;
    // name, layer, copper and material keep their empty values.
    const FaceView bareSignal{"", 0, 0, false, false, 0, 0, 0, 0, "", "Signal", 0, 0, 0, 0};

    TMultiLayerObject element;
    element.AssignUpperLayerData_V7(plane, false);  // a plane is recorded without a conductor
    element.AssignLowerLayerData_V7(plane, false);
    EXPECT_EQ(upperFace(element), planeFace);
    EXPECT_EQ(lowerFace(element), planeFace);

    TMultiLayerObject unrecorded;
    unrecorded.AssignUpperLayerData_V7(signal, false);
    unrecorded.AssignLowerLayerData_V7(signal, false);
    EXPECT_EQ(upperFace(unrecorded), bareSignal);
    EXPECT_EQ(lowerFace(unrecorded), bareSignal);

    // The outer-layer methods take no flag: they record the conductor and also set the top or
    // bottom role. One element can hold both roles, since each call touches its own face.
    TMultiLayerObject outer;
    outer.AssignTopPrepregConductor(copper(TopLayerValue(), "Top Layer", 14000));
    outer.AssignBottomConductor(copper(BottomLayerValue(), "Bottom Layer", 14000));
    EXPECT_TRUE(outer.fIsTopLayer && outer.fIsBottomLayer);
    EXPECT_EQ(upperFace(outer),
              (FaceView{"Top Layer", TopLayerValue(), 14000, true, false, 0, 0, 0, 0, "Conductive", "Signal", 0, 0, 0, 0}));
    EXPECT_EQ(lowerFace(outer), (FaceView{"Bottom Layer", BottomLayerValue(), 14000, true, false, 0, 0, 0, 0,
                                          "Conductive", "Signal", 0, 0, 0, 0}));
}

// Covers the operations that move or clear whole faces. The expected state builds up from step to
// step on one target, so the order of the calls matters.
TEST(MultiLayerObject, FaceCopiesClearsAndReads)
{
    auto source = coreWithBothFaces();
    // These fields are not filled from the host, so they get distinct non-zero values to show that
    // the copies carry them along.
    source->fUpperLayerTraceWidth = 1000;
    source->fUpperLayerCurrent = 2;
    source->fUpperLayerCharacteristicImpedance = 50;

    TMultiLayerObject target;
    // The copies cross over: the target's upper face takes GND from the source's lower face, and
    // its lower face takes Mid-Layer 1. The lower-face checks further down rely on this.
    target.AssignUpperElementPropertiesFromLowerElements(*source);
    target.AssignLowerElementPropertiesFromUpperElements(*source);
    EXPECT_EQ(upperFace(target), lowerFace(*source));
    EXPECT_EQ(lowerFace(target), upperFace(*source));

    // A face with neither a conductor nor a plane copies nothing; layer data never moves.
    TMultiLayerObject bare;
    // A name alone does not make a face worth copying. Since neither the conductor nor the plane
    // flag is set, the target must keep GND.
    bare.fUpperLayerName = "ignored";
    bare.fUpperLayerData.fUpdateVias = true;
    const FaceView before = upperFace(target);
    target.AssignUpperElementProperties(bare);
    EXPECT_EQ(upperFace(target), before);
    // The same call with a face that has a conductor does overwrite, replacing GND by Mid-Layer 1.
    target.AssignUpperElementProperties(*source);
    EXPECT_EQ(upperFace(target), upperFace(*source));
    EXPECT_FALSE(target.fUpperLayerData.fUpdateVias);

    TV7_Layer layer = 0;
    std::string name;
    double thickness = 0;
    // False selects the lower face, and the results come back through the three reference
    // arguments. Mid-Layer 1 is expected because of the crossed copy above.
    target.GetLayerData(false, layer, name, thickness);
    EXPECT_EQ(std::tie(layer, name, thickness), std::make_tuple(MidLayerValue(1), std::string("Mid-Layer 1"), 7000.0));

    // Unassigning removes what identifies the copper: name, layer, thickness and the two flags.
    // Trace width 1000, current 2, impedance 50, the material and the description stay, so this is
    // not a full reset.
    target.UnAssignLayerData(false);
    EXPECT_EQ(lowerFace(target), (FaceView{"", 0, 0, false, false, 1000, 0, 0, 0, "Conductive", "Signal", 2, 50, 0, 0}));

    target.fUpperLayerData.fUpdatePads = true;
    target.fUpperDiffRules.Add(std::make_shared<TDiffPairRuleData>("D1"));
    // Initialising goes further than unassigning and empties every field in FaceView, yet it
    // leaves the update flags and the differential-pair entries alone. Code that wants those gone
    // must clear them itself.
    target.InitUpperElementProperties();
    EXPECT_EQ(upperFace(target), (FaceView{"", 0, 0, false, false, 0, 0, 0, 0, "", "", 0, 0, 0, 0}));
    EXPECT_TRUE(target.fUpperLayerData.fUpdatePads);
    EXPECT_EQ(target.fUpperDiffRules.Count(), 1);
    target.InitLowerElementProperties();
    // The upper face is already empty at this point, so equality means that the lower face was
    // emptied in the same way.
    EXPECT_EQ(lowerFace(target), upperFace(target));
}

// An inner prepreg needs three things at once: the prepreg kind, an upper layer that is not the
// top and a lower layer that is not the bottom. The three false rows break one condition each.
TEST(MultiLayerObject, InnerPrepregTest)
{
    const struct {
        TMlLayerType type;
        TV7_Layer upper;
        TV7_Layer lower;
        bool inner;
    } cases[] = {
        {ltPrePreg, MidLayerValue(1), PlaneLayerValue(1), true},
        {ltCore, MidLayerValue(1), PlaneLayerValue(1), false},
        {ltPrePreg, TopLayerValue(), MidLayerValue(1), false},
        {ltPrePreg, MidLayerValue(2), BottomLayerValue(), false},
    };
    for (const auto& c : cases) {
        TMultiLayerObject element;
        element.fLayerObjectType = c.type;
        element.fUpperLayer = c.upper;
        element.fLowerLayer = c.lower;
        EXPECT_EQ(element.PrePregTest(), c.inner) << c.type << " " << c.upper << " " << c.lower;
    }
}

// Every row alters one field of a fresh copy, so a result of false can be traced to that field.
// Names ignore case, and numbers are compared with a small tolerance, not exactly.
TEST(MultiLayerObject, ComparesCoresAndPrepregs)
{
    // The tolerances show in pairs of rows: a constant may differ by 0.0009 but not by 0.002, and
    // a thickness by 1 unit but not by 2. On a plane face the clearance is ignored, so even a
    // change of 5 still matches, while its copper thickness counts.
    const struct {
        std::string what;
        std::function<void(TMultiLayerObject&)> change;
        bool same;
    } cases[] = {
        {"nothing", [](TMultiLayerObject&) {}, true},
        {"name case", [](TMultiLayerObject& e) { e.fUpperLayerName = "MID-LAYER 1"; }, true},
        {"upper name", [](TMultiLayerObject& e) { e.fUpperLayerName = "Mid-Layer 2"; }, false},
        {"constant 0.0009", [](TMultiLayerObject& e) { e.fLayerObjectDielectricConstant += 0.0009; }, true},
        {"constant 0.002", [](TMultiLayerObject& e) { e.fLayerObjectDielectricConstant += 0.002; }, false},
        {"thickness 1", [](TMultiLayerObject& e) { e.fLayerObjectThickness += 1; }, true},
        {"thickness 2", [](TMultiLayerObject& e) { e.fLayerObjectThickness += 2; }, false},
        {"signal copper", [](TMultiLayerObject& e) { e.fUpperLayerThickness += 2; }, false},
        {"signal width", [](TMultiLayerObject& e) { e.fUpperLayerTraceWidth += 2; }, false},
        {"plane clearance", [](TMultiLayerObject& e) { e.fLowerLayerClearance += 5; }, true},
        {"plane copper", [](TMultiLayerObject& e) { e.fLowerLayerThickness += 2; }, false},
        {"top role", [](TMultiLayerObject& e) { e.fIsTopLayer = true; }, false},
        {"kind", [](TMultiLayerObject& e) { e.fLayerObjectType = ltSurfaceMaterial; }, false},
    };
    const auto core = coreWithBothFaces();
    for (const auto& c : cases) {
        // A new copy for each row keeps the changes from adding up, and core itself is never
        // altered.
        const auto other = TMultiLayerObject::CreateFromMlObject(*core);
        c.change(*other);
        EXPECT_EQ(core->CompareWithObject(*other), c.same) << c.what;
    }

    // A bottom element is matched by its lower layer's name.
    const auto bottom = coreWithBothFaces();
    bottom->fIsBottomLayer = true;
    const auto other = TMultiLayerObject::CreateFromMlObject(*bottom);
    // For a bottom element the upper name plays no part in the match, so this change must go
    // unnoticed. The same change on the core above made the comparison fail.
    other->fUpperLayerName = "Elsewhere";
    EXPECT_TRUE(bottom->CompareWithObject(*other));
    other->fLowerLayerName = "VCC";
    EXPECT_FALSE(bottom->CompareWithObject(*other));
}

// Scaling applies to lengths: substrate, offset, copper, trace width, clearance and dielectric
// thickness. Constants, current and impedance are not lengths and must come through unchanged.
TEST(MultiLayerObject, ScalesLengthsButNotConstants)
{
    auto element = coreWithBothFaces();
    element->fUpperLayerTraceWidth = 1000;
    element->fUpperLayerClearance = 800;
    element->fUpperLayerDielectricThickness = 300;
    element->fUpperLayerDielectricConstant = 3.5;
    element->fUpperLayerCurrent = 2;
    element->fLowerLayerCharacteristicImpedance = 50;
    element->fLowerLayerTraceWidth = 600;
    // Halving has no rounding error with these values, so exact comparison works: 400000 gives
    // 200000, copper 7000 gives 3500, and the face's dielectric thickness 300 gives 150.
    element->ApplyScaleFactor(0.5);
    EXPECT_EQ(element->fLayerObjectThickness, 200000);
    EXPECT_EQ(element->fLayerObjectOffset, 32000);
    EXPECT_EQ(element->fLayerObjectDielectricConstant, 4.8);
    EXPECT_EQ(upperFace(*element), (FaceView{"Mid-Layer 1", MidLayerValue(1), 3500, true, false, 500, 400, 3.5, 150,
                                             "Conductive", "Signal", 2, 0, 0, 0}));
    EXPECT_EQ(lowerFace(*element), (FaceView{"GND", PlaneLayerValue(1), 3500, true, true, 300, 0, 0, 0, "Conductive",
                                             "Plane", 0, 50, 0, 0}));
}

// One unit is 1/10000 mil. So 393701 units are 39.3701 mil, written "39.37" with two decimals, or
// about 1.0000005 mm, written "1.000" with three.
TEST(MultiLayerObject, LengthsInTheBoardsUnit)
{
    const struct {
        double value;
        TUnit unit;
        char separator;
        std::string text;
    } cases[] = {
        {393701, eMetric, '.', "1.000"},
        {393701, eImperial, '.', "39.37"},
        {393701, eMetric, ',', "1,000"},
        {196, eMetric, '.', "0.000"},  // 0.00049784 mm: to 3 decimals first, so it stays 0.000
        {-254000, eMetric, '.', "-0.645"},
        {196.5, eMetric, '.', "0.000"},  // whole units first, halves to even: 196
        {196.6, eMetric, '.', "0.001"},  // 197 units are 0.00050038 mm
    };
    const TMultiLayerObject element;
    for (const auto& c : cases) {
        // The decimal separator is a global setting. The guard is created before the change and
        // restores the old value at the end of each pass, so a comma cannot leak into the next row
        // or another test.
        rtl::ScopedFormatSettings keep;
        rtl::FormatSettings().DecimalSeparator = c.separator;
        EXPECT_EQ(element.FormatValueForReport(board(c.unit), c.value), c.text) << c.value;
    }
    EXPECT_EQ(element.GetCurrentPcbUnitsStr(board(eMetric)), "mm");
    EXPECT_EQ(element.GetCurrentPcbUnitsStr(board(eImperial)), "mil");
}

// Checks the three report writers on two extremes: a core with copper on both sides, and a prepreg
// with none. They treat an empty face differently, which is why both elements go through each
// writer.
TEST(MultiLayerObject, ReportLinesOfACoreWithBothFacesAndABarePrepreg)
{
    auto core = coreWithBothFaces();
    // A full path goes in, but the report shows just the file name after the last backslash.
    core->fLayerPartName = "C:\\Models\\Board_Mid-Layer 1_Core.SLDPRT";
    core->fUpperDiffRules.Add(std::make_shared<TDiffPairRuleData>("USB|Mid-Layer 1"));
    core->fLowerDiffRules.Add(std::make_shared<TDiffPairRuleData>("USB|GND"));

    TMultiLayerObject prepreg;
    prepreg.AssignFromLayerObject_V7(
        copper(MidLayerValue(2), "Mid-Layer 2", 7000, sim::SimDielectricData{"Dielectric 5", ePrePreg, "2116", 50000, 4.1}));
    // The prepreg starts where the core ends: 64000 + 400000 = 464000, reported as 46.400.
    prepreg.fLayerObjectOffset = 464000;
    // The flex index and the flex flag are independent outputs: the index is added to the
    // substrate line, the flag gives a line of its own.
    prepreg.fMatchingFlexStackLayerIndex = 2;
    prepreg.fIsFlexElement = true;

    rtl::TStringList structure;
    // The caller supplies the number format and the factor here, so no board is needed: 7000 *
    // 0.0001 gives "0.700". The dielectric constant is written as it is, without factor or format.
    core->LayerObjectToList(structure, "0.000", 0.0001);
    // A face without copper gets no line at all from this writer, so the prepreg has no "Upper" or
    // "Lower" line. An empty line closes each element.
    prepreg.LayerObjectToList(structure, "0.000", 0.0001);
    EXPECT_EQ(lines(structure),
              (std::vector<std::string>{
                  "Layer Pair Name : Mid-Layer 1 | Layer Part Name : Board_Mid-Layer 1_Core.SLDPRT",
                  "Upper : Mid-Layer 1 | Thickness : 0.700 | Type : Signal",
                  "Substrate : Core | Material : FR-4 | Thickness : 40.000 | Di-electric constant : 4.8 | "
                  "di-electric : Core 2 | Offset : 6.400",
                  "Lower : GND | Thickness: 0.700 | Type : Plane",
                  "",
                  "Layer Pair Name : Mid-Layer 2 | Layer Part Name : ",
                  "Substrate : Prepreg | Material : 2116 | Thickness : 5.000 | Di-electric constant : 4.1 | "
                  "di-electric : Mid-Layer 2_Di-Elec | Offset : 46.400 | Flex index : 2",
                  "Is Flex Element",
                  "",
              }));

    const auto imperial = board(eImperial);
    rtl::TStringList rows;
    // The second flag asks for the heading and nothing else: this call adds one line and no data
    // row, so the upper face needs the separate call that follows. The first flag picks the face.
    core->LayerDataToList(imperial, true, true, rows);
    core->LayerDataToList(imperial, true, false, rows);
    core->LayerDataToList(imperial, false, false, rows);
    // Unlike the structure list, this writer still gives a row for a face without copper, with an
    // empty layer name and 0.00 for its lengths.
    prepreg.LayerDataToList(imperial, true, false, rows);
    EXPECT_EQ(lines(rows), (std::vector<std::string>{
                               "Name | Type | Thickness | Layer Name | Copper Thickness | Trace Width | "
                               "Trace Clearance | SP Description | Note | Offset",
                               "Mid-Layer 1_Core | Core | 40.00 | Mid-Layer 1 | 0.70 | 0.00 | 0.00 | Core |  | 6.40",
                               "Mid-Layer 1_Core | Core | 40.00 | GND | 0.70 | 0.00 | 0.00 | Core |  | 6.40",
                               "Mid-Layer 2_Prepreg | Prepreg | 5.00 |  | 0.00 | 0.00 | 0.00 | Prepreg |  | 46.40",
                           }));

    rtl::TStringList report;
    // This writer puts out both faces in any case, so the bare prepreg shows " | 0.00" above and
    // below its substrate line.
    core->ReportLayerObject(report, imperial);
    prepreg.ReportLayerObject(report, imperial);
    // Upper entries come before lower ones, and the closing True or False tells the side. Without
    // it, entries of the two faces could be told apart only by their names.
    core->ReportDiffPairData(report);
    EXPECT_EQ(lines(report), (std::vector<std::string>{
                                 "Mid-Layer 1 | 0.70",
                                 "Core | FR-4 | 40.00 | 4.8 | Core 2",
                                 "GND | 0.70",
                                 "",
                                 " | 0.00",
                                 "Prepreg | 2116 | 5.00 | 4.1 | Mid-Layer 2_Di-Elec | Flex Layer index : 2",
                                 " | 0.00",
                                 "",
                                 "USB|Mid-Layer 1,0,0,0,0,0 > True",
                                 "USB|GND,0,0,0,0,0 > False",
                             }));
}

// The top mask keeps its data in the upper-face fields and the bottom mask in the lower-face
// fields, so the flag passed to SolderMaskDataToList must fit the element it is called on.
TEST(MultiLayerObject, SolderMaskLines)
{
    TMultiLayerObjectList stack;
    stack.fTopSolderMaskLayer->fUpperLayerDielectricMaterial = "Solder Resist";
    stack.fTopSolderMaskLayer->fUpperLayerDielectricConstant = 3.5;
    // 4000 units are 0.4 mil or 0.01016 mm, reported as "0.010"; the bottom mask's 5000 units are
    // 0.0127 mm and round up to "0.013".
    stack.fTopSolderMaskLayer->fUpperLayerDielectricThickness = 4000;
    stack.fBottomSolderMaskLayer->fLowerLayerDielectricMaterial = "LPI";
    stack.fBottomSolderMaskLayer->fLowerLayerDielectricConstant = 3.8;
    stack.fBottomSolderMaskLayer->fLowerLayerDielectricThickness = 5000;
    rtl::TStringList report;
    stack.fTopSolderMaskLayer->SolderMaskDataToList(board(eMetric), true, report);
    stack.fBottomSolderMaskLayer->SolderMaskDataToList(board(eMetric), false, report);
    EXPECT_EQ(lines(report), (std::vector<std::string>{"Top Solder Mask : Solder Resist | 3.5 | 0.010",
                                                       "Bottom Solder Mask : LPI | 3.8 | 0.013"}));
}

}  // namespace
