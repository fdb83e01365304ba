#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "rtl/Exception.h"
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

    EXPECT_FALSE(component->SetName2(""));
    // A renamed component keeps an instance number: the lowest free one, its own included.
    EXPECT_TRUE(component->SetName2("R1"));
    EXPECT_EQ(component->Name2(), "R1-1");
    EXPECT_TRUE(component->SetName2("R1"));
    EXPECT_EQ(component->Name2(), "R1-1");
    auto second = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(File("R0603.SLDPRT"), "", 0, 0, 0);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->SetName2("R1-1"));
    EXPECT_FALSE(component->SetName2(second->Name2()));
    EXPECT_TRUE(second->SetName2("R1"));
    EXPECT_EQ(second->Name2(), "R1-2");
    EXPECT_TRUE(second->SetName2("R1-7"));
    EXPECT_EQ(second->Name2(), "R1-7");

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
    EXPECT_EQ(child->Name2(), "R1-1");
    EXPECT_EQ(child->ReferencedConfiguration(), "Tall");
    EXPECT_EQ(child->Transform2()->ArrayData(), values);
}

namespace {

using Names = std::vector<std::string>;

// A part with a boss suppressed in "Variant" (added with the late-bound call and its flags), and
// properties on "Variant", "Default" and the document; "Default" is active.
std::shared_ptr<IModelDoc2> PartWithVariant(sim::SimSldWorks& app)
{
    auto part = app.INewPart();
    test_support::AddFeature(part, "Extrusion", "Board");
    auto boss = test_support::AddFeature(part, "Boss", "Mask");
    EXPECT_TRUE(part->AddConfiguration2("Variant", "Auto Generated Configuration", "", false, false, true, true, 0));
    EXPECT_TRUE(boss->SetSuppression2(kSwSuppressFeature, kSwThisConfiguration, {}));
    EXPECT_TRUE(part->AddCustomInfo3("variant", "PartNumber", kSwCustomInfoText, "PN-1"));
    EXPECT_TRUE(part->AddCustomInfo3("Variant", "Description", kSwCustomInfoText, "Variant part"));
    EXPECT_TRUE(part->AddCustomInfo3("Default", "PartNumber", kSwCustomInfoText, "PN-0"));
    EXPECT_TRUE(part->AddCustomInfo3("", "Author", 3, "Brenvault"));
    EXPECT_TRUE(part->ShowConfiguration2("Default"));
    return part;
}

std::string Listing(const std::shared_ptr<IModelDoc2>& model)
{
    std::ostringstream out;
    sim::WriteSwDocumentListing(*sim::SimDocOf(model), out);
    return out.str();
}

}  // namespace

TEST_F(SldWorksConfigurations, LateBoundAddKeepsItsFlagsAndBothAddsTheirOptions)
{
    auto part = app->INewPart();
    EXPECT_TRUE(part->AddConfiguration2("PcbOnly", "Auto Generated Configuration", "", false, true, true, false, 0));
    EXPECT_EQ(part->ConfigurationManager()->ActiveConfiguration()->GetName(), "PcbOnly");
    EXPECT_FALSE(part->AddConfiguration2("PCBONLY", "", "", false, false, false, false, 0));  // taken
    EXPECT_FALSE(part->AddConfiguration2("", "", "", false, false, false, false, 0));
    EXPECT_TRUE(part->AddConfiguration3("No_SolderMask", "Auto added Configuration", "", 18));
    auto doc = sim::SimDocOf(part);
    sim::SwConfigurationInfo pcbOnly;
    pcbOnly.Comment = "Auto Generated Configuration";
    pcbOnly.HideNewComponents = true;
    pcbOnly.MinimalFeatureManager = true;
    EXPECT_EQ(doc->ConfigurationInfo("pcbonly"), pcbOnly);
    EXPECT_EQ(doc->ConfigurationInfo("No_SolderMask").Options, 18);

    const std::pair<const char*, std::function<bool()>> calls[] = {
        {"IModelDoc2.AddConfiguration2",
         [&] { return part->AddConfiguration2("Other", "", "", false, false, false, false, 0); }},
        {"IModelDoc2.DeleteConfiguration2", [&] { return part->DeleteConfiguration2("PcbOnly"); }},
    };
    for (const auto& [call, run] : calls) {
        sw.Runtime().Faults().Set(call, sim::SwFault::Refuse);
        EXPECT_FALSE(run()) << call;
        sw.Runtime().Faults().Set(call, sim::SwFault::Raise);
        EXPECT_THROW(run(), rtl::Exception) << call;
        sw.Runtime().Faults().ClearAll();
    }
    EXPECT_EQ(part->GetConfigurationNames(), (Names{"Default", "PcbOnly", "No_SolderMask"}));
    sw.Runtime().Faults().Set("IModelDoc2.ShowConfiguration2", sim::SwFault::Refuse);
    EXPECT_FALSE(part->ShowConfiguration2("Default"));
    EXPECT_EQ(part->ConfigurationManager()->ActiveConfiguration()->GetName(), "No_SolderMask");
}

TEST_F(SldWorksConfigurations, DeletingAConfigurationTakesItsSuppressionsAndPropertiesAlong)
{
    auto part = PartWithVariant(*app);
    EXPECT_FALSE(part->DeleteConfiguration2("Default"));  // the active one
    EXPECT_FALSE(part->DeleteConfiguration2("Missing"));
    EXPECT_TRUE(part->DeleteConfiguration2("VARIANT"));
    EXPECT_EQ(part->GetConfigurationNames(), Names{"Default"});
    EXPECT_EQ(part->GetCustomInfoCount2("Variant"), 0);

    // Added anew under the name, it starts clean.
    ASSERT_TRUE(part->AddConfiguration3("Variant", "", "", 0));
    EXPECT_FALSE(test_support::FeatureNamed(part, "Mask")->IsSuppressed());
    EXPECT_EQ(part->GetCustomInfoNames2("Variant"), Names{});
    EXPECT_EQ(sim::SimDocOf(part)->ConfigurationInfo("Variant"), sim::SwConfigurationInfo{});
    EXPECT_EQ(part->GetCustomInfoNames2("Default"), Names{"PartNumber"});
}

TEST_F(SldWorksConfigurations, CustomPropertiesAreKeptPerConfigurationAndForTheDocument)
{
    auto part = PartWithVariant(*app);
    EXPECT_EQ(part->GetCustomInfoNames2("VARIANT"), (Names{"PartNumber", "Description"}));
    EXPECT_EQ(part->GetCustomInfoCount2("Variant"), 2);
    EXPECT_EQ(part->GetCustomInfoNames2(""), Names{"Author"});
    EXPECT_EQ(part->GetCustomInfoNames2("Missing"), Names{});
    EXPECT_EQ(part->GetCustomInfoCount2("Missing"), 0);

    EXPECT_FALSE(part->AddCustomInfo3("Variant", "partnumber", kSwCustomInfoText, "again"));  // taken, in any case
    EXPECT_FALSE(part->AddCustomInfo3("Missing", "PartNumber", kSwCustomInfoText, "x"));
    EXPECT_FALSE(part->AddCustomInfo3("Variant", "", kSwCustomInfoText, "x"));
    EXPECT_EQ(sim::SimDocOf(part)->CustomPropertiesOf("Variant").Find("PARTNUMBER")->Value, "PN-1");

    EXPECT_TRUE(part->DeleteCustomInfo2("Variant", "PARTNUMBER"));
    EXPECT_FALSE(part->DeleteCustomInfo2("Variant", "PartNumber"));
    EXPECT_FALSE(part->DeleteCustomInfo2("Missing", "PartNumber"));
    EXPECT_TRUE(part->AddCustomInfo3("Variant", "PartNumber", kSwCustomInfoText, "PN-2"));
    EXPECT_EQ(part->GetCustomInfoNames2("Variant"), (Names{"Description", "PartNumber"}));
    EXPECT_EQ(part->GetCustomInfoNames2("Default"), Names{"PartNumber"});
}

TEST_F(SldWorksConfigurations, FileKeepsOptionsFlagsSuppressionsAndPropertiesAndTheListingShowsThem)
{
    auto part = PartWithVariant(*app);
    ASSERT_TRUE(part->AddConfiguration3("No_SolderMask", "Auto added Configuration", "NSM", 18));
    ASSERT_TRUE(part->ShowConfiguration2("Default"));
    part->GetConfigurationByName("Default")->FinishEdits(0, 0);
    EXPECT_EQ(sw.Runtime().Calls().back(), "FinishEdits(0, 0) Default@" + part->GetTitle());
    SaveAs(part, "Board.SLDPRT");
    const std::string bytes = test_support::ReadBytes(File("Board.SLDPRT"));
    const auto json = nlohmann::json::parse(bytes);
    EXPECT_EQ(json["configurations"][1]["properties"][0],
              (nlohmann::json{{"name", "PartNumber"}, {"type", 30}, {"value", "PN-1"}}));
    EXPECT_EQ(json["properties"][0], (nlohmann::json{{"name", "Author"}, {"type", 3}, {"value", "Brenvault"}}));
    const std::string before = Listing(part);
    app->CloseDoc(part->GetTitle());

    test_support::SimSolidWorks fresh;
    long errors = 0;
    long warnings = 0;
    auto reopened = fresh.App()->OpenDoc6(File("Board.SLDPRT"), swDocPART, kSwOpenSilent, "", errors, warnings);
    ASSERT_TRUE(reopened) << errors;
    EXPECT_EQ(Listing(reopened), before);
    EXPECT_EQ(sim::SimDocOf(reopened)->ConfigurationInfo("Variant"), sim::SimDocOf(part)->ConfigurationInfo("Variant"));
    EXPECT_EQ(reopened->GetCustomInfoNames2("Variant"), (Names{"PartNumber", "Description"}));
    ASSERT_TRUE(reopened->Save3(kSwSaveSilent, errors, warnings));
    EXPECT_EQ(test_support::ReadBytes(File("Board.SLDPRT")), bytes);

    for (const char* line : {"Configurations:\n",
                             "  Default  (active)\n",
                             "      PartNumber = PN-0  (type 30)\n",
                             "  Variant  \"Auto Generated Configuration\", minimal feature manager, inherit properties\n",
                             "    Suppressed: Mask\n",
                             "      PartNumber = PN-1  (type 30)\n      Description = Variant part  (type 30)\n",
                             "  No_SolderMask  \"Auto added Configuration\", alternate name \"NSM\", options 18\n",
                             "Properties:\n  Author = Brenvault  (type 3)\n"})
        EXPECT_NE(before.find(line), std::string::npos) << line << "in:\n" << before;
}

TEST_F(SldWorksConfigurations, DamagedPropertiesAreRefusedAndOlderFilesReadUnchanged)
{
    // A file written before configurations kept properties reads and saves again unchanged.
    const std::filesystem::path data = std::filesystem::path(VANTREL_TEST_DATA) / "solidworks";
    std::filesystem::create_directories(folder.Path() / "parts");
    std::filesystem::copy_file(data / "Demo.SLDPRT", File("Demo.SLDPRT"));
    auto demo = Open("Demo.SLDPRT", swDocPART, "");
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->GetCustomInfoCount2(""), 0);
    long errors = 0;
    long warnings = 0;
    ASSERT_TRUE(demo->Save3(kSwSaveSilent, errors, warnings));
    EXPECT_EQ(test_support::ReadBytes(File("Demo.SLDPRT")), test_support::ReadBytes(data / "Demo.SLDPRT"));

    SaveAs(PartWithVariant(*app), "Board.SLDPRT");
    const auto good = nlohmann::ordered_json::parse(test_support::ReadBytes(File("Board.SLDPRT")));
    struct Case {
        const char* Pointer;
        nlohmann::ordered_json Value;
        std::string Place;
    };
    const Case cases[] = {
        {"/configurations/1/properties/1/name", "partNUMBER", "configurations[1].properties[1].name: the property \"partNUMBER\" is named twice"},
        {"/properties/0/type", "30", "properties[0].type: expected"},
        {"/configurations/0/options", true, "configurations[0].options: expected"},
        {"/configurations/1/minimalFeatureManager", 1, "configurations[1].minimalFeatureManager: expected"},
    };
    for (const Case& c : cases) {
        auto json = good;
        json[nlohmann::ordered_json::json_pointer(c.Pointer)] = c.Value;
        test_support::WriteBytes(File("Damaged.SLDPRT"), json.dump(2));
        test_support::SimSolidWorks other;
        EXPECT_FALSE(other.App()->OpenDoc6(File("Damaged.SLDPRT"), swDocPART, kSwOpenSilent, "", errors, warnings));
        ASSERT_FALSE(other.Runtime().LogLines().empty());
        EXPECT_NE(other.Runtime().LogLines().back().find(c.Place), std::string::npos) << other.Runtime().LogLines().back();
    }
}
