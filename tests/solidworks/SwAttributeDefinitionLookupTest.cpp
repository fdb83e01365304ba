/*
 * Checks how the program's attribute definition is found again from a document that carries tagged
 * features or components. Definitions are registered first, attributes made from them are attached
 * to features or components, and the lookup must return the definition behind the right one. A
 * part is searched through its features; an assembly through the parts of its components first and
 * then through its own attributes. Which definition comes back shows which route was taken, so the
 * tests mix two own definitions with a foreign one.
 */
#include <gtest/gtest.h>

#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "support/SldWorksTestSupport.h"

namespace {

// The members depend on each other in the order they are declared: the application comes from sw,
// and the three definitions are registered with the application.
class SwAttributeDefinitionLookup : public ::testing::Test {
protected:
    std::shared_ptr<IAttributeDef> Define(const char* name, std::initializer_list<const char*> parameters)
    {
        return test_support::RegisterDefinition(*app, name, parameters);
    }
    static void Tag(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                    const std::shared_ptr<IDispatch>& entity, const std::string& name)
    {
        // A fatal assertion needs a function returning void, which is why Tag hands nothing back.
        // SavedPart returns a name and so uses the kind that carries on.
        ASSERT_TRUE(definition->CreateInstance5(model, entity, name, kSwAttributeInstanceOptions, 2));
    }
    std::string SavedPart(const std::shared_ptr<IModelDoc2>& part, const std::string& name)
    {
        long errors = 0;
        long warnings = 0;
        const std::string file = (std::filesystem::path(app->GetDataFolder(true)) / name).string();
        EXPECT_TRUE(part->Extension()->SaveAs(file, 0, 1, errors, warnings));
        return file;
    }

    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
    std::shared_ptr<IAttributeDef> own = Define(kSwAttributeDefinitionName, {kSwElementNameParam, kSwDesignatorParam});
    std::shared_ptr<IAttributeDef> idf = Define(kSwIdfAttributeDefinitionName, {kSwElementNameParam, kSwIndexParam});
    std::shared_ptr<IAttributeDef> foreign = Define("Foreign", {"Colour"});
};

}  // namespace

TEST_F(SwAttributeDefinitionLookup, PartGivesTheFirstOwnAttributeOfTaggedFeatures)
{
    auto part = app->INewPart();
    std::shared_ptr<IAttributeDef> found;
    EXPECT_FALSE(GetAttributeDefFromModel(part, found));

    // Foreign attributes are skipped; attributes under other feature types are not looked at.
    auto foreignCut = test_support::AddFeature(part, "Cut", "Cut1");
    Tag(foreign, part, foreignCut, "Painted");
    auto plane = test_support::AddFeature(part, "RefPlane", "Plane1");
    Tag(own, part, plane, "PlaneTag");
    EXPECT_FALSE(GetAttributeDefFromModel(part, found));

    auto cut = test_support::AddFeature(part, "Cut", "Cut2");
    // The sketch is placed under the cut before the attribute, so the search has to pass a
    // subfeature of another type to reach it.
    test_support::AddFeature(part, "ProfileFeature", "Sketch2", cut);
    Tag(idf, part, cut, "IdfHole");
    auto boss = test_support::AddFeature(part, "Boss", "Boss1");
    Tag(own, part, boss, "BossTag");
    ASSERT_TRUE(GetAttributeDefFromModel(part, found));
    // Cut2 comes before Boss1 in the part, so its definition wins although both features are
    // tagged.
    EXPECT_EQ(found->GetName(), kSwIdfAttributeDefinitionName);

    std::shared_ptr<IFeature> sub;
    // The type is given in capitals to show that it is compared without case.
    GetSubFeatureOfType(part, cut, "ATTRIBUTE", sub);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->Name(), "IdfHole");
    // Without a model the earlier result must be cleared and not left standing.
    GetSubFeatureOfType(nullptr, cut, "Attribute", sub);
    EXPECT_FALSE(sub);

    // A top-level attribute (its owner deleted) counts as well.
    auto other = app->INewPart();
    auto extrusion = test_support::AddFeature(other, "Extrusion", "Boss-Extrude1");
    Tag(own, other, extrusion, kSwBoardOutlineExtrudeAttribute);
    ASSERT_TRUE(sim::SimDocOf(other)->DeleteFeature(extrusion));
    ASSERT_TRUE(GetAttributeDefFromDoc(other, found));
    EXPECT_EQ(found->GetName(), kSwAttributeDefinitionName);
}

TEST_F(SwAttributeDefinitionLookup, AssemblyLooksAtItsComponentsFirst)
{
    auto tagged = app->INewPart();
    Tag(idf, tagged, test_support::AddFeature(tagged, "Extrusion", "Boss-Extrude1"), "PartTag");
    const std::string taggedFile = SavedPart(tagged, "Tagged.SLDPRT");
    const std::string plainFile = SavedPart(app->INewPart(), "Plain.SLDPRT");

    auto model = app->INewAssembly();
    auto assembly = std::dynamic_pointer_cast<IAssemblyDoc>(model);
    // Components are added from files, which is why both parts were saved first.
    auto plain = assembly->AddComponent4(plainFile, "", 0, 0, 0);
    Tag(own, model, plain, kSwBoardOutlinePartAttribute);

    std::shared_ptr<IAttributeDef> found;
    // Starts with one entry and ends with two, although the assembly has a single component: the
    // list is extended, not replaced.
    std::vector<std::shared_ptr<IComponent2>> children{plain};
    ListRootChildComponents(model, children);  // appends
    EXPECT_EQ(children.size(), 2u);
    // No component part is tagged: the assembly's own attribute (on a component) gives it.
    ASSERT_TRUE(GetAttributeDefFromDoc(model, found));
    EXPECT_EQ(found->GetName(), kSwAttributeDefinitionName);
    EXPECT_FALSE(GetAttributeDefFromComponents(model, found));

    assembly->AddComponent4(taggedFile, "", 0, 0, 0);
    ASSERT_TRUE(GetAttributeDefFromDoc(model, found));
    // The assembly still has its own tag, so this result shows that a tagged component part takes
    // precedence over it.
    EXPECT_EQ(found->GetName(), kSwIdfAttributeDefinitionName);

    // Through the active document.
    ASSERT_TRUE(GetAttributeDefFromActiveSwDoc(app, found));
    EXPECT_EQ(found->GetName(), kSwIdfAttributeDefinitionName);
    // The assembly and both parts are closed so that no document is left to be active. The lookup
    // must then give false and clear the definition found before.
    app->CloseDoc(model->GetTitle());
    app->CloseDoc("Tagged.SLDPRT");
    app->CloseDoc("Plain.SLDPRT");
    EXPECT_FALSE(GetAttributeDefFromActiveDoc(app, found));
    EXPECT_FALSE(found);
    EXPECT_FALSE(GetAttributeDefFromActiveDoc(nullptr, found));
}
