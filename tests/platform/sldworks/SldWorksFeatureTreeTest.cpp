/*
 * Checks the simulated feature tree: walking it, unique names, attribute definitions and their
 * instances, and what a deletion does to the features that hung on the deleted one. The fixture
 * registers one attribute definition with the application, and tests create instances of it on
 * features or components, then look for them from both sides, through the tree and through the
 * owner. Names are one space for the whole document, so sub-features and attributes compete with
 * top-level features. Two helpers turn the tree into lists of names that can be compared in one
 * step.
 */
#include <gtest/gtest.h>

#include "platform/sldworks/SldWorks.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

// Walks by the count and then expects the chain to be at its end, so a count that is too small
// shows up as a failure. The count must not be larger than the chain, since each step goes through
// the current feature.
std::vector<std::string> topLevelNames(IModelDoc2& model)
{
    std::vector<std::string> names;
    auto feature = model.FirstFeature();
    for (int i = 0; i < model.GetFeatureCount(); ++i, feature = feature->GetNextFeature())
        names.push_back(feature->Name());
    EXPECT_EQ(feature, nullptr) << "the walk goes on after the count";
    return names;
}

// Goes one level down only: the sub-features of a sub-feature are not listed.
std::vector<std::string> subFeatureNames(IFeature& feature)
{
    std::vector<std::string> names;
    for (auto sub = feature.GetFirstSubFeature(); sub; sub = sub->GetNextSubFeature())
        names.push_back(sub->Name() + " [" + sub->GetTypeName2() + "]");
    return names;
}

// The members depend on each other in this order: the application comes from `sw`, and the
// definition is registered with the application.
class SimSldWorksTree : public ::testing::Test {
protected:
    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
    std::shared_ptr<IAttributeDef> definition =
        test_support::RegisterDefinition(*app, "TestAttributes", {"SwElementName", "SwDesignator"});
};

}  // namespace

TEST_F(SimSldWorksTree, FeatureWalkAndNamesUniqueWithoutRegardToCase)
{
    auto part = app->INewPart();
    auto cut = test_support::AddFeature(part, "Cut", "Cut-Extrude1");
    // Passing `cut` as the last argument puts the sketch under the cut, so the top-level walk does
    // not show it and the sub-feature walk does.
    test_support::AddFeature(part, "ProfileFeature", "Sketch1", cut);
    EXPECT_EQ(topLevelNames(*part),
              (std::vector<std::string>{"Front Plane", "Top Plane", "Right Plane", "Origin", "Cut-Extrude1"}));
    EXPECT_EQ(subFeatureNames(*cut), (std::vector<std::string>{"Sketch1 [ProfileFeature]"}));
    EXPECT_EQ(cut->GetTypeName(), "Cut");

    auto manager = part->FeatureManager();
    // The lookup covers sub-features as well and ignores case: "sketch1" finds the Sketch1 that
    // sits under the cut.
    EXPECT_TRUE(manager->IsNameUsed("sketch1"));
    EXPECT_FALSE(manager->IsNameUsed("Sketch2"));
    // A rename to a name another feature has, in any case, or to nothing, fails and keeps the name.
    EXPECT_FALSE(cut->SetName("TOP PLANE"));
    EXPECT_FALSE(cut->SetName(""));
    EXPECT_EQ(cut->Name(), "Cut-Extrude1");
    // A feature does not clash with its own name, so changing only the case is allowed.
    EXPECT_TRUE(cut->SetName("CUT-extrude1"));
    EXPECT_TRUE(cut->SetName("Holes"));
    EXPECT_FALSE(manager->IsNameUsed("Cut-Extrude1"));
    // After the rename "Holes" is taken, so a new feature called "holes" is not created and the
    // helper gives null.
    EXPECT_EQ(test_support::AddFeature(part, "Cut", "holes"), nullptr);
    cut->SetDescription("Cut for holes");
    EXPECT_EQ(cut->Description(), "Cut for holes");
}

TEST_F(SimSldWorksTree, DefinitionsRegisterOnce)
{
    // The same name and parameters again gives the registered definition; other parameters are refused.
    auto again = test_support::RegisterDefinition(*app, "testattributes", {"SwElementName", "SwDesignator"});
    // Asking for a name that is already registered still gives a definition that takes parameters;
    // the conflict is only found by Register. This one has one parameter where the registered one
    // has two.
    auto differs = app->IDefineAttribute("TestAttributes");
    differs->AddParameter("SwElementName", kSwParamTypeString, 0, 0);
    EXPECT_FALSE(differs->AddParameter("SwElementName", kSwParamTypeString, 0, 0));
    EXPECT_FALSE(differs->Register());
    // The spelling of the first registration stays, although `again` was asked for in lower case.
    EXPECT_EQ(again->GetName(), "TestAttributes");
    EXPECT_EQ(app->IDefineAttribute(""), nullptr);

    // An instance of the re-registered definition is found through the first one.
    auto part = app->INewPart();
    auto boss = test_support::AddFeature(part, "Boss", "Boss1");
    auto attribute = again->CreateInstance5(part, boss, "Tag", kSwAttributeInstanceOptions, 2);
    ASSERT_TRUE(attribute);
    EXPECT_EQ(std::dynamic_pointer_cast<IEntity>(boss)->FindAttribute(definition, 0), attribute);
    // Not registered: no instances.
    auto unregistered = app->IDefineAttribute("Other");
    unregistered->AddParameter("SwElementName", kSwParamTypeString, 0, 0);
    // The name "Tag2" is free and the owner is valid, so the missing Register call is the only
    // reason for null.
    EXPECT_EQ(unregistered->CreateInstance5(part, boss, "Tag2", kSwAttributeInstanceOptions, 2), nullptr);
}

TEST_F(SimSldWorksTree, AttributesSitUnderTheirFeatureAndReadTheirParameters)
{
    auto part = app->INewPart();
    auto boss = test_support::AddFeature(part, "Boss", "Boss1");
    auto attribute = definition->CreateInstance5(part, boss, "SwTopKeepoutBoss", kSwAttributeInstanceOptions, 2);
    ASSERT_TRUE(attribute);
    EXPECT_EQ(subFeatureNames(*boss), (std::vector<std::string>{"SwTopKeepoutBoss [Attribute]"}));
    // The attribute appears in the tree as a feature of its own, and that feature leads back to
    // the same attribute object.
    EXPECT_EQ(boss->GetFirstSubFeature()->GetSpecificFeature2(), attribute);
    EXPECT_EQ(attribute->GetEntity(), boss);
    EXPECT_EQ(attribute->GetDefinition()->GetName(), "TestAttributes");

    // A name any feature has is refused, as is an owner of another document.
    EXPECT_EQ(definition->CreateInstance5(part, boss, "boss1", kSwAttributeInstanceOptions, 2), nullptr);
    // The owner belongs to `part` while the instance is asked for in `otherPart`; the name "Tag"
    // is free there, so only the owner can be the reason.
    auto otherPart = app->INewPart();
    EXPECT_EQ(definition->CreateInstance5(otherPart, boss, "Tag", kSwAttributeInstanceOptions, 2), nullptr);

    // A parameter never written reads as its own name; one the definition lacks is not there.
    auto element = attribute->GetParameter("swelementname");
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetStringValue(), "SwElementName");
    EXPECT_TRUE(element->SetStringValue2("Keepout", 2, ""));
    // A parameter fetched again shows the value written through `element`, so both handles work on
    // the attribute's one value.
    EXPECT_EQ(attribute->GetParameter("SwElementName")->GetStringValue(), "Keepout");
    EXPECT_EQ(attribute->GetParameter("SwFootprint"), nullptr);

    // Writes can be made to fail, or to report success and keep the old value.
    sw.Runtime().Faults().Set("IParameter.SetStringValue2:SwDesignator", sim::SwFault::Refuse);
    // The fault key ends in the parameter's name and hits that parameter alone, which is why the
    // write to SwElementName on the next line still succeeds. The keys below have no such ending
    // and apply to `element` too.
    EXPECT_FALSE(attribute->GetParameter("SwDesignator")->SetStringValue2("U1", 2, ""));
    EXPECT_TRUE(element->SetStringValue2("Other", 2, ""));
    sw.Runtime().Faults().Set("IParameter.SetStringValue2", sim::SwFault::Ignore);
    EXPECT_TRUE(element->SetStringValue2("Ignored", 2, ""));
    // "Other" was the last value really stored; the write of "Ignored" returned true without
    // changing it.
    EXPECT_EQ(element->GetStringValue(), "Other");
    sw.Runtime().Faults().Set("IParameter.SetStringValue2", sim::SwFault::Raise);
    EXPECT_THROW(element->SetStringValue2("x", 2, ""), rtl::Exception);
    sw.Runtime().Faults().ClearAll();

    // Deleting the instance removes its feature and frees the name.
    EXPECT_TRUE(attribute->Delete(false));
    EXPECT_TRUE(subFeatureNames(*boss).empty());
    EXPECT_FALSE(part->FeatureManager()->IsNameUsed("SwTopKeepoutBoss"));
    EXPECT_EQ(std::dynamic_pointer_cast<IEntity>(boss)->FindAttribute(definition, 0), nullptr);
}

TEST_F(SimSldWorksTree, DeletedOwnerLeavesItsAttributesOwnerlessAtTheTop)
{
    auto part = app->INewPart();
    auto cut = test_support::AddFeature(part, "Cut", "Cut1");
    test_support::AddFeature(part, "ProfileFeature", "Sketch1", cut);
    auto first = definition->CreateInstance5(part, cut, "First", kSwAttributeInstanceOptions, 2);
    auto second = definition->CreateInstance5(part, cut, "Second", kSwAttributeInstanceOptions, 2);
    // The index counts the instances of the definition on this owner in the order they were
    // created, from 0, so 1 is the second.
    EXPECT_EQ(std::dynamic_pointer_cast<IEntity>(cut)->FindAttribute(definition, 1), second);

    ASSERT_TRUE(sim::SimDocOf(part)->DeleteFeature(cut));
    // The sketch takes the cut's place; the attributes go to the top level, without an owner.
    EXPECT_EQ(topLevelNames(*part), (std::vector<std::string>{"Front Plane", "Top Plane", "Right Plane", "Origin",
                                                              "Sketch1", "First", "Second"}));
    // The handles taken before the deletion stay usable: the owner reads as null and the state as
    // deleted, while the parameters can still be read.
    EXPECT_EQ(first->GetEntity(), nullptr);
    EXPECT_TRUE(first->GetEntityState(kSwEntityStateDeleted));
    EXPECT_EQ(first->GetParameter("SwElementName")->GetStringValue(), "SwElementName");
}

TEST_F(SimSldWorksTree, AssemblyComponentsInInsertionOrder)
{
    test_support::TempFolder folder("vantrel-sldworks");
    long errors = 0;
    long warnings = 0;
    // A component is added from a file, so both parts must be saved before the assembly refers to
    // them.
    for (const char* name : {"R1.SLDPRT", "C1.SLDPRT"}) {
        auto part = app->INewPart();
        ASSERT_TRUE(part->Extension()->SaveAs((folder.Path() / name).string(), 0, 1, errors, warnings));
    }
    auto model = app->INewAssembly();
    auto assembly = std::dynamic_pointer_cast<IAssemblyDoc>(model);
    ASSERT_TRUE(assembly);
    EXPECT_FALSE(std::dynamic_pointer_cast<IPartDoc>(model));

    const std::string r1 = (folder.Path() / "R1.SLDPRT").string();
    auto first = assembly->AddComponent4(r1, "", 0.01, 0.02, 0.0);
    auto second = assembly->AddComponent4((folder.Path() / "C1.SLDPRT").string(), "Default", 0, 0, 0);
    // The same file a second time gets the next instance number of its own name: R1-1, then C1-1,
    // then R1-2. An empty configuration name ends up as "Default", just like the one given
    // outright for C1.
    auto third = assembly->AddComponent4(r1, "", 0, 0, 0);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(assembly->AddComponent4((folder.Path() / "Missing.SLDPRT").string(), "", 0, 0, 0), nullptr);

    auto root = model->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true);
    EXPECT_EQ(model->ConfigurationManager()->ActiveConfiguration()->GetName(), "Default");
    std::vector<std::string> names;
    for (const auto& child : root->GetChildren())
        names.push_back(child->Name2() + " " + child->ReferencedConfiguration());
    EXPECT_EQ(names, (std::vector<std::string>{"R1-1 Default", "C1-1 Default", "R1-2 Default"}));
    EXPECT_EQ(first->GetPathName(), r1);
    // Both instances of R1.SLDPRT share one document in memory, so a change made through one is
    // seen through the other.
    EXPECT_EQ(first->GetModelDoc2(), third->GetModelDoc());
    EXPECT_EQ(first->GetModelDoc2()->GetPathName(), r1);
    // Slot 9 of the transform holds the first offset passed to AddComponent4, here 0.01.
    EXPECT_EQ(sim::SimDocOf(model)->Components()[0]->Transform()[9], 0.01);

    // Each component is a "Reference" feature; its attributes stand at the top level.
    auto tag = definition->CreateInstance5(model, first, "R1PartAttribute", kSwAttributeInstanceOptions, 2);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->GetEntity(), first);
    EXPECT_EQ(first->FindAttribute(definition, 0), tag);
    EXPECT_EQ(topLevelNames(*model), (std::vector<std::string>{"Front Plane", "Top Plane", "Right Plane", "Origin",
                                                               "R1-1", "C1-1", "R1-2", "R1PartAttribute"}));
    auto reference = sim::SimDocOf(model)->FindFeature("R1-1");
    EXPECT_EQ(reference->GetTypeName2(), "Reference");
    EXPECT_EQ(reference->GetSpecificFeature2(), first);

    // A deleted component leaves the assembly, and its attribute its owner.
    ASSERT_TRUE(sim::SimDocOf(model)->DeleteFeature(reference));
    // `root` was fetched before the deletion and still gives the present state: three components
    // less R1-1 leaves C1-1 and R1-2.
    EXPECT_EQ(root->IGetChildrenCount(), 2);
    EXPECT_EQ(tag->GetEntity(), nullptr);
    // The assembly holding itself is refused.
    long saveErrors = 0;
    // The assembly needs a file of its own before it can be named as a component, so it is saved
    // first.
    ASSERT_TRUE(model->Extension()->SaveAs((folder.Path() / "Top.SLDASM").string(), 0, 1, saveErrors, warnings));
    EXPECT_EQ(assembly->AddComponent4((folder.Path() / "Top.SLDASM").string(), "", 0, 0, 0), nullptr);
}
