// Components in an assembly's configurations: suppression per configuration, what a new configuration
// starts with, the configuration of its document a component shows in each, and how files and the
// listing keep them.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

class SldWorksComponentSuppression : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto part = app->INewPart();
        ASSERT_TRUE(part->AddConfiguration3("Tracks", "", "", 0));
        ASSERT_TRUE(part->ShowConfiguration2("Default"));
        SaveAs(part, "Board.SLDPRT");
        assembly = app->INewAssembly();
        auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
        board = asAssembly->AddComponent4(File("Board.SLDPRT"), "", 0, 0, 0);
        resistor = asAssembly->AddComponent4(File("Board.SLDPRT"), "", 0, 0, 0);
        ASSERT_TRUE(board && resistor);
        mark = test_support::AddFeature(assembly, "Boss", "Mark");
    }
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
    void SaveAs(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
    {
        long errors = 0;
        long warnings = 0;
        ASSERT_TRUE(model->Extension()->SaveAs(File(name), 0, kSwSaveSilent, errors, warnings)) << errors;
    }
    static std::string Listing(const std::shared_ptr<IModelDoc2>& model)
    {
        std::ostringstream out;
        sim::WriteSwDocumentListing(*sim::SimDocOf(model), out);
        return out.str();
    }
    // The root children's suppression states in the active configuration.
    std::vector<int> States(const std::shared_ptr<IModelDoc2>& model)
    {
        std::vector<int> states;
        for (const auto& child : model->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren())
            states.push_back(child->GetSuppression2());
        return states;
    }

    test_support::TempFolder folder;
    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
    std::shared_ptr<IModelDoc2> assembly;
    std::shared_ptr<IComponent2> board;
    std::shared_ptr<IComponent2> resistor;
    std::shared_ptr<IFeature> mark;
};

}  // namespace

TEST_F(SldWorksComponentSuppression, SuppressionHoldsInTheActiveConfigurationAndAnswersWhyNot)
{
    ASSERT_TRUE(assembly->AddConfiguration3("Lite", "", "", 0));
    EXPECT_EQ(resistor->SetSuppression2(kSwComponentSuppressed), kSwSuppressionChanged);
    EXPECT_EQ(States(assembly), (std::vector<int>{kSwComponentFullyResolved, kSwComponentSuppressed}));
    // A suppressed component stays a root child with its name.
    EXPECT_EQ(assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->IGetChildrenCount(), 2);
    ASSERT_TRUE(assembly->ShowConfiguration2("Default"));
    EXPECT_EQ(States(assembly), (std::vector<int>{kSwComponentFullyResolved, kSwComponentFullyResolved}));

    EXPECT_EQ(board->SetSuppression2(1), kSwSuppressionBadState);
    auto root = assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true);
    EXPECT_EQ(root->SetSuppression2(kSwComponentSuppressed), kSwSuppressionBadComponent);
    sw.Runtime().Faults().Set("IComponent2.SetSuppression2:" + board->Name2(), sim::SwFault::Refuse);
    EXPECT_EQ(board->SetSuppression2(kSwComponentSuppressed), kSwSuppressionChangeFailed);
    EXPECT_EQ(resistor->SetSuppression2(kSwComponentSuppressed), kSwSuppressionChanged);  // narrowed to the board
    EXPECT_EQ(States(assembly), (std::vector<int>{kSwComponentFullyResolved, kSwComponentSuppressed}));
    EXPECT_EQ(resistor->SetSuppression2(kSwComponentResolved), kSwSuppressionChanged);
    EXPECT_EQ(resistor->GetSuppression2(), kSwComponentFullyResolved);

    // A component whose feature was deleted is no component of the assembly any more.
    ASSERT_TRUE(std::dynamic_pointer_cast<sim::SimSwComponent>(resistor)->Feature()->Select2(false, 0));
    ASSERT_TRUE(assembly->Extension()->DeleteSelection2(0));
    EXPECT_EQ(resistor->SetSuppression2(kSwComponentSuppressed), kSwSuppressionBadComponent);
}

TEST_F(SldWorksComponentSuppression, NewConfigurationCopiesTheActiveOneOrSuppressesEveryComponent)
{
    ASSERT_TRUE(assembly->AddConfiguration3("Lite", "", "", 0));
    ASSERT_EQ(resistor->SetSuppression2(kSwComponentSuppressed), kSwSuppressionChanged);
    ASSERT_TRUE(mark->SetSuppression2(kSwSuppressFeature, kSwThisConfiguration, {}));
    ASSERT_TRUE(board->SetReferencedConfiguration("Tracks"));

    ASSERT_TRUE(assembly->AddConfiguration2("Lite copy", "", "", false, false, false, false, 0));
    EXPECT_EQ(States(assembly), (std::vector<int>{kSwComponentFullyResolved, kSwComponentSuppressed}));
    EXPECT_TRUE(mark->IsSuppressed());
    EXPECT_EQ(board->ReferencedConfiguration(), "Tracks");

    ASSERT_TRUE(assembly->ShowConfiguration2("Default"));
    EXPECT_EQ(board->ReferencedConfiguration(), "Default");
    ASSERT_TRUE(assembly->AddConfiguration2("PcbOnly", "", "", false, false, false, false,
                                            kSwConfigOptionSuppressComponents));
    EXPECT_EQ(States(assembly), (std::vector<int>{kSwComponentSuppressed, kSwComponentSuppressed}));
    EXPECT_FALSE(mark->IsSuppressed());
    EXPECT_EQ(board->ReferencedConfiguration(), "Default");

    // Deleted and added again from "Default", a configuration starts as "Default" is.
    ASSERT_TRUE(assembly->ShowConfiguration2("Default"));
    ASSERT_TRUE(assembly->DeleteConfiguration2("Lite"));
    ASSERT_TRUE(assembly->AddConfiguration3("Lite", "", "", 0));
    EXPECT_EQ(States(assembly), (std::vector<int>{kSwComponentFullyResolved, kSwComponentFullyResolved}));
    EXPECT_EQ(board->ReferencedConfiguration(), "Default");
}

TEST_F(SldWorksComponentSuppression, FilesKeepSuppressionAndConfigurationsPerConfigurationAndTheListingShowsThem)
{
    ASSERT_TRUE(assembly->AddConfiguration2("PcbOnly", "PCB Only", "View of Pcb Without Components", false, false,
                                            false, false, kSwConfigOptionSuppressComponents));
    ASSERT_EQ(board->SetSuppression2(kSwComponentFullyResolved), kSwSuppressionChanged);
    ASSERT_TRUE(assembly->AddConfiguration3("Tracks", "Assembly with Tracks", "Tracks", 0));
    ASSERT_TRUE(board->SetReferencedConfiguration("tracks"));
    ASSERT_TRUE(assembly->ShowConfiguration2("Default"));
    SaveAs(assembly, "Board.SLDASM");
    const std::string before = Listing(assembly);
    for (const char* line :
         {"  PcbOnly  \"PCB Only\", alternate name \"View of Pcb Without Components\", options 4096\n",
          "    Suppressed: Board-2\n", ", configuration \"Tracks\" in Tracks\n",
          ", configuration \"Default\", at (0, 0, 0), rotation 0, top, suppressed in PcbOnly, Tracks\n"})
        EXPECT_NE(before.find(line), std::string::npos) << line << "in:\n" << before;
    app->CloseDoc(assembly->GetTitle());

    test_support::SimSolidWorks fresh;
    long errors = 0;
    long warnings = 0;
    auto reopened = fresh.App()->OpenDoc6(File("Board.SLDASM"), swDocASSEMBLY, kSwOpenSilent, "", errors, warnings);
    ASSERT_TRUE(reopened) << errors;
    EXPECT_EQ(Listing(reopened), before);
    auto components = sim::SimDocOf(reopened)->Components();
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0]->ReferencedConfiguration(), "Default");
    ASSERT_TRUE(reopened->ShowConfiguration2("Tracks"));
    EXPECT_EQ(components[0]->ReferencedConfiguration(), "Tracks");
    EXPECT_EQ(States(reopened), (std::vector<int>{kSwComponentFullyResolved, kSwComponentSuppressed}));
}
