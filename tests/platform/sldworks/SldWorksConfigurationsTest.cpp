#include <gtest/gtest.h>

#include "platform/sldworks/SldWorks.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

class SldWorksConfigurations : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
    void SaveAs(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
    {
        long errors = 0;
        long warnings = 0;
        ASSERT_TRUE(model->Extension()->SaveAs(File(name), 0, kSwSaveSilent, errors, warnings)) << errors;
    }
    std::shared_ptr<IModelDoc2> Open(const std::string& name, int type, const std::string& configuration)
    {
        long errors = 0;
        long warnings = 0;
        return app->OpenDoc6(File(name), type, kSwOpenSilent, configuration, errors, warnings);
    }

    test_support::TempFolder folder;
    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
};

}  // namespace

TEST_F(SldWorksConfigurations, AddedConfigurationsAreKeptWithTheirTexts)
{
    auto part = app->INewPart();
    EXPECT_TRUE(part->AddConfiguration3("Variant A", "Auto Generated Configuration", "VA", 0));
    EXPECT_FALSE(part->AddConfiguration3("variant a", "", "", 0));  // taken, in any case
    EXPECT_FALSE(part->AddConfiguration3("", "", "", 0));
    sw.Runtime().Faults().Set("IModelDoc2.AddConfiguration3", sim::SwFault::Refuse);
    EXPECT_FALSE(part->AddConfiguration3("Variant B", "", "", 0));
    EXPECT_EQ(part->GetConfigurationCount(), 2);
    EXPECT_EQ(part->GetConfigurationNames(), (std::vector<std::string>{"Default", "Variant A"}));
    EXPECT_EQ(part->ConfigurationManager()->ActiveConfiguration()->GetName(), "Variant A");
    EXPECT_TRUE(part->ShowConfiguration2("DEFAULT"));
    EXPECT_FALSE(part->ShowConfiguration2("Missing"));
    EXPECT_EQ(part->ConfigurationManager()->ActiveConfiguration()->GetName(), "Default");

    SaveAs(part, "Board.SLDPRT");
    app->CloseDoc(part->GetTitle());
    auto reopened = Open("Board.SLDPRT", swDocPART, "variant a");
    ASSERT_TRUE(reopened);
    auto active = reopened->ConfigurationManager()->ActiveConfiguration();
    EXPECT_EQ(active->GetName(), "Variant A");
    EXPECT_EQ(active->Comment(), "Auto Generated Configuration");
    EXPECT_EQ(active->AlternateName(), "VA");
    EXPECT_EQ(active->GetDisplayStates(), (std::vector<std::string>{"<Variant A>_Display State 1"}));
    EXPECT_EQ(reopened->GetConfigurationByName("default")->Comment(), "");
    EXPECT_FALSE(reopened->GetConfigurationByName("Missing"));
}

TEST_F(SldWorksConfigurations, ComponentsAreRenamedReconfiguredAndMoved)
{
    auto part = app->INewPart();
    ASSERT_TRUE(part->AddConfiguration3("Tall", "", "", 0));
    SaveAs(part, "R0603.SLDPRT");
    auto assembly = app->INewAssembly();
    auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(File("R0603.SLDPRT"), "", 0, 0, 0);
    ASSERT_TRUE(component);

    EXPECT_FALSE(component->SetName2("Front Plane"));
    EXPECT_FALSE(component->SetName2(""));
    EXPECT_TRUE(component->SetName2("R1"));
    EXPECT_EQ(component->Name2(), "R1");

    EXPECT_TRUE(component->SetReferencedConfiguration("tall"));
    EXPECT_EQ(component->ReferencedConfiguration(), "Tall");
    EXPECT_FALSE(component->SetReferencedConfiguration("Short"));
    EXPECT_EQ(component->ReferencedConfiguration(), "Tall");

    auto utility = app->GetMathUtility();
    EXPECT_FALSE(utility->CreateTransform({1, 0, 0}));
    std::vector<double> values = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0.01, 0.02, 0.003, 1, 0, 0, 0};
    auto transform = utility->CreateTransform(values);
    ASSERT_TRUE(transform);
    EXPECT_TRUE(component->SetTransform2(transform));
    EXPECT_EQ(component->Transform2()->ArrayData(), values);
    auto copy = component->Transform2();
    EXPECT_TRUE(copy->SetArrayData(std::vector<double>(16, 0.5)));
    EXPECT_EQ(component->Transform2()->ArrayData(), values);  // a copy, until it is written back
    EXPECT_FALSE(copy->SetArrayData({1, 2}));

    SaveAs(assembly, "Board.SLDASM");
    app->CloseDoc(assembly->GetTitle());
    auto reopened = Open("Board.SLDASM", swDocASSEMBLY, "");
    ASSERT_TRUE(reopened);
    auto child = sim::SimDocOf(reopened)->Components().at(0);
    EXPECT_EQ(child->Name2(), "R1");
    EXPECT_EQ(child->ReferencedConfiguration(), "Tall");
    EXPECT_EQ(child->Transform2()->ArrayData(), values);
}
