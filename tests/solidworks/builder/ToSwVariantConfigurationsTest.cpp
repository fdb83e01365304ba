// Variant configurations of the PCB assembly: one per project variant with its not-fitted components
// suppressed, on the sample's project and on a project of three, the answers of a refused suppression,
// the clean-up when the pass raises, and the variants' designator lists on the parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PartPropertiesTestSupport.h"
#include "platform/host/sim/SimProject.h"
#include "platform/host/sim/SimProjectFile.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "platform/host/sim/SimShapes.h"
#include "solidworks/SwAttributeNames.h"
#include "stack_and_placement/RigidFlexFixture.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Found relative to the test data directory. The test opens a copy in its own folder, so the
// sample itself stays as it is.
const fs::path kSampleProject = fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" / "Demo.PrjPcb";

// Helpers that turn an assembly's components and the Messages panel into lists of text, so that a
// whole state is compared at once, plus makers for the project and the placements.
class VariantConfigurations : public testsupport::PartPropertiesTest {
protected:
    // Each root child as "name" in the configuration, suppressed ones marked.
    static Lines ComponentsIn(const std::shared_ptr<IModelDoc2>& assembly, const std::string& configuration)
    {
        // Suppression belongs to a configuration, so that configuration must be active before the
        // components are read. The assembly is left showing it, which matters to tests that look
        // at the active configuration as well.
        EXPECT_TRUE(assembly->ShowConfiguration2(configuration)) << configuration;
        Lines lines;
        for (const auto& child :
             assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren())
            lines.push_back(child->Name2() + (child->GetSuppression2() == kSwComponentSuppressed ? " (suppressed)" : ""));
        return lines;
    }
    // The texts the Messages panel received.
    Lines Messages() { 
        Lines texts;
        for (const auto& message : panel().Items())
            texts.push_back(message.Text);
        return texts;
    }
    bool Shown(const std::string& text)
    {
        const Lines texts = Messages();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // For messages whose end cannot be known beforehand, such as a measured time. rfind with
    // position 0 looks at the start of the text alone.
    bool ShownStartingWith(const std::string& start)
    {
        const Lines texts = Messages();
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
    }
    std::shared_ptr<sim::SimProject> FocusedProject()
    {
        // The variants are added to this project in memory by the tests. It has to be focused,
        // because the calls under test are not handed a project.
        auto project = std::make_shared<sim::SimProject>("Main.PrjPcb", (folder.Path() / "Main.PrjPcb").string());
        client->Workspace()->SetFocusedProject(project);
        return project;
    }
    // Placements whose parts are named after the designators' letters ("R0603", "D", "C").
    std::vector<Placed> Placements(const Lines& designators)
    {
        std::vector<Placed> placements;
        // One letter decides the part: "R1" gives R.SLDPRT, footprint "RFP" and PN=R. R1 and R2
        // therefore become two instances of one file, and "PCB" becomes an instance of P.SLDPRT.
        for (const std::string& des : designators)
            placements.push_back({des, des.substr(0, 1) + ".SLDPRT", des.substr(0, 1) + "FP", "", "x|PN=" + des.substr(0, 1)});
        return placements;
    }
};

TEST_F(VariantConfigurations, SampleProjectVariantsSuppressTheirNotFittedComponents)
{
    const fs::path projectFile = folder.Path() / "Demo.PrjPcb";
    fs::copy_file(kSampleProject, projectFile);
    sim::OpenProject(*client, projectFile);
    // Instance numbers follow the order of placement, not the designator: R1 is R-1, R5 is R-2, D2
    // is D-1 and C1 is C-1. Lite thus suppresses R5 and D2.
    auto assembly = PlacedAssembly(Placements({"R1", "R5", "D2", "C1"}));
    ASSERT_TRUE(assembly);
    w->AddVariantConfigurationsForAssembly(assembly);
    EXPECT_TRUE(Shown("Configuration added for : Lite"));
    EXPECT_TRUE(Shown("Configuration added for : Full"));
    EXPECT_TRUE(ShownStartingWith("Time for : Variant Configurations"));
    // Tree display has to be on once the pass has finished.
    EXPECT_TRUE(sim::SimDocOf(assembly)->TreeDisplayOn());

    auto reopened = ReopenedAssembly();  // saved by the run
    ASSERT_TRUE(reopened);
    // Default stays first and the variants follow in the project's order.
    EXPECT_EQ(reopened->GetConfigurationNames(), (Lines{"Default", "Lite", "Full"}));
    EXPECT_EQ(ComponentsIn(reopened, "Lite"),
              (Lines{"BoardOutLine-1", "R-1", "R-2 (suppressed)", "D-1 (suppressed)", "C-1"}));
    EXPECT_EQ(ComponentsIn(reopened, "Full"), (Lines{"BoardOutLine-1", "R-1", "R-2", "D-1", "C-1"}));
    // Suppressing in a variant must not reach into Default, where the components all stay visible.
    EXPECT_EQ(ComponentsIn(reopened, "Default"), (Lines{"BoardOutLine-1", "R-1", "R-2", "D-1", "C-1"}));
}

TEST_F(VariantConfigurations, ThreeVariantsTheBoardNeverSuppressedAndDesignatorListsOnTheParts)
{
    auto project = FocusedProject();
    // A names R1 and "PCB", but just R-1 may end up suppressed. P-1, which carries that second
    // designator, is expected to stay.
    auto a = project->AddVariant("A");
    a->AddVariation("R1", eVariation_NotFitted);
    a->AddVariation("PCB", eVariation_NotFitted);
    project->AddVariant("B");  // nothing not fitted
    auto c = project->AddVariant("C");
    for (const char* des : {"R1", "C1", "D2"})
        c->AddVariation(des, eVariation_NotFitted);
    // A component carrying the board's designator is never suppressed.
    auto assembly = PlacedAssembly(Placements({"R1", "R2", "C1", "D2", "PCB"}));
    ASSERT_TRUE(assembly);
    // An earlier "A" is replaced.
    ASSERT_TRUE(assembly->AddConfiguration3("A", "old", "", 0));
    // Leaves the old configuration active, the harder case, since SolidWorks does not delete a
    // configuration while it is the active one.
    ASSERT_TRUE(assembly->ShowConfiguration2("A"));
    w->AddVariantConfigurationsForAssembly(assembly);

    auto reopened = ReopenedAssembly();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetConfigurationNames(), (Lines{"Default", "A", "B", "C"}));
    // "Default" is active again once the pass is done.
    std::string active;
    // Read before ComponentsIn is called, because that helper switches the active configuration.
    GetActiveConfigurationName(reopened, active);
    EXPECT_EQ(active, "Default");
    // The earlier configuration had the comment "old", so this text tells that a new one took its
    // place and was not merely reused.
    EXPECT_EQ(reopened->GetConfigurationByName("A")->Comment(), kSwAutoAddedConfigurationComment);
    EXPECT_EQ(ComponentsIn(reopened, "A"), (Lines{"BoardOutLine-1", "R-1 (suppressed)", "R-2", "C-1", "D-1", "P-1"}));
    EXPECT_EQ(ComponentsIn(reopened, "B"), (Lines{"BoardOutLine-1", "R-1", "R-2", "C-1", "D-1", "P-1"}));
    EXPECT_EQ(ComponentsIn(reopened, "C"),
              (Lines{"BoardOutLine-1", "R-1 (suppressed)", "R-2", "C-1 (suppressed)", "D-1 (suppressed)", "P-1"}));
    EXPECT_EQ(ComponentsIn(reopened, "Default"), (Lines{"BoardOutLine-1", "R-1", "R-2", "C-1", "D-1", "P-1"}));
}

TEST_F(VariantConfigurations, DesignatorListsByPartNumberGoIntoEachPartOnce)
{
    auto project = FocusedProject();
    // With R2 out, the four R designators shrink from "R1-R4" to "R1 R3-R4": neighbours are joined
    // to a range, two being enough, and a gap starts a new entry.
    project->AddVariant("A")->AddVariation("R2", eVariation_NotFitted);
    project->AddVariant("B");
    struct Case {
        const char* Name;
        bool WithPartNumber;
        Lines Status;
        Lines RProperties;
        Lines CProperties;
    };
    const Case cases[] = {
        {"by part number", true,
         {"Added data to Deslist : R | R1 | DesList_A | R1 R3-R4", "Added data to Deslist : R | R1 | DesList_B | R1-R4",
          "Added data to Deslist : C | C1 | DesList_A | C1", "Added data to Deslist : C | C1 | DesList_B | C1"},
         {"DesList_A=R1 R3-R4", "DesList_B=R1-R4"},
         {"DesList_A=C1", "DesList_B=C1"}},
        // Without the parameter every part is named, and still saved once.
        {"without part number", false,
         {"Key Parameter not found for : R1 | Key Param. name :PN",
          "Key Parameter not found for : C1 | Key Param. name :PN"},
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewCase(c.Name);
        // C1 stands between R3 and R4, so the lists are right only if designators are gathered by
        // part number and not by their place in the sequence.
        auto placements = Placements({"R1", "R2", "R3", "C1", "R4"});
        for (Placed& p : placements) {
            if (!c.WithPartNumber)
                p.SchParams = "x|Value=1";
        }
        auto assembly = PlacedAssembly(placements);
        ASSERT_TRUE(assembly);
        // The designator lists are made from the placements collected here, so this has to run
        // before them.
        w->BuildSwPlacementList(assembly);
        changeSettings(*w, [](TRunSettings& s) { s.FPdmSupport = true; });
        rtl::TStringList variants;
        w->GetVariantDataInterfaceLists(variants);
        w->FStatusReportList->Clear();
        // Marks the place in the status bar's record, so that saves made while building the
        // assembly are not counted.
        const std::size_t since = client->StatusBar().Calls().size();
        // True in both cases: a missing part number is reported but does not fail the call.
        EXPECT_TRUE(w->AddDesListCustomPropertiesForVariantsByParameter());
        EXPECT_EQ(testsupport::linesOf(*w->FStatusReportList), c.Status);
        // One save although the part is used four times and receives two properties.
        EXPECT_EQ(Saves("R.SLDPRT", since), 1);
        EXPECT_EQ(Saves("C.SLDPRT", since), 1);
        EXPECT_EQ(SavedProperties("R.SLDPRT", "Default"), c.RProperties);
        EXPECT_EQ(SavedProperties("C.SLDPRT", "Default"), c.CProperties);
    }
}

// A component of the simulation whose suppression always answers the same.
class AnsweringComponent : public sim::SimSwComponent {
public:
    // Part name and configuration are fillers; the tests use nothing but the answer.
    explicit AnsweringComponent(int answer) : SimSwComponent("X.SLDPRT", "Default"), answer_(answer) {}
    // Ignores the requested state and changes nothing, which lets a test choose each answer
    // without needing a model that really refuses.
    int SetSuppression2(int) override { return answer_; }

private:
    int answer_;
};

// An attribute whose owner is the given component.
class AttributeOf : public sim::SimAttribute {
public:
    AttributeOf(std::shared_ptr<const sim::SwDefinitionData> definition, std::shared_ptr<sim::SwRuntime> runtime,
                std::shared_ptr<IComponent2> component)
        : SimAttribute(std::move(definition), std::move(runtime)), component_(std::move(component))
    {
    }
    // The way from a placement to its component: the record made below carries just an attribute,
    // and the component to suppress is reached through this call.
    std::shared_ptr<IDispatch> GetEntity() override { return component_; }

private:
    std::shared_ptr<IComponent2> component_;
};

TEST_F(VariantConfigurations, RefusedSuppressionsAreReportedAndARaisingPassStillCleansUp)
{
    auto project = FocusedProject();
    auto lite = project->AddVariant("Lite");
    // All three parts are out, so the later run suppresses R-1 and R-2 before it comes to C-1.
    for (const char* des : {"R1", "R2", "C1"})
        lite->AddVariation(des, eVariation_NotFitted);
    auto assembly = PlacedAssembly(Placements({"R1", "R2", "C1"}));
    ASSERT_TRUE(assembly);

    // The three answers that are no success, each with its words.
    auto definition = std::make_shared<sim::SwDefinitionData>();
    definition->Name = kSwAttributeDefinitionName;
    definition->Parameters = {{kSwDesignatorParam, 1}};
    // Removes the real placements, so the direct calls below meet none but the three made here.
    w->fSwPartPlacementList->FreeObjectsInList();
    const std::pair<const char*, int> answers[] = {
        {"U1", kSwSuppressionBadComponent}, {"U2", kSwSuppressionBadState}, {"U3", kSwSuppressionChangeFailed}};
    TComponentVariationList notFitted;
    for (const auto& [des, answer] : answers) {
        auto attribute = std::make_shared<AttributeOf>(definition, app->SharedRuntime(),
                                                       std::make_shared<AnsweringComponent>(answer));
        // Parameter 0 is the designator, the sole parameter of the definition above. It matches
        // the record to the variation of the same name.
        attribute->SetValue(0, des);
        auto record = std::make_shared<TSwPartPlacementObject>(des, "FP", "", 0, 0, 0, true);
        record->fAttribute = attribute;
        w->fSwPartPlacementList->Add(record);
        notFitted.push_back(std::make_shared<sim::SimComponentVariation>(des, eVariation_NotFitted));
    }
    // True although all three were refused: a refusal is written to the error list and the next
    // component is tried.
    EXPECT_TRUE(w->SetVariantConfigsUsingInterfaceList(assembly, "Lite", notFitted));
    EXPECT_EQ(testsupport::linesOf(*w->FErrorReportList),
              (Lines{"Failed to suppress : U1 for configuration : Lite | Bad Component",
                     "Failed to suppress : U2 for configuration : Lite | Bad State",
                     "Failed to suppress : U3 for configuration : Lite | Changed Failed"}));
    // The configuration cannot be added: False, and its line.
    w->FErrorReportList->Clear();
    swFaults(*app).Set("IModelDoc2.AddConfiguration3", sim::SwFault::Refuse);
    // Without its configuration the variant is given up at once, so the error list holds one line
    // and none for U1 to U3.
    EXPECT_FALSE(w->SetVariantConfigsUsingInterfaceList(assembly, "Lite", notFitted));
    swFaults(*app).ClearAll();
    EXPECT_EQ(testsupport::linesOf(*w->FErrorReportList), Lines{"Failed to add configuration : Lite"});

    // A suppression that raises ends the run; "Default" shows what was suppressed before it, the feature
    // tree is on again and the reports are shown.
    swFaults(*app).Set("IComponent2.SetSuppression2:C-1", sim::SwFault::Raise);
    // The placement list held only U1 to U3, yet R-1 and R-2 get suppressed, so the pass collects
    // the placements from the assembly anew. The exception still reaches the caller after the
    // closing steps.
    EXPECT_THROW(w->AddVariantConfigurationsForAssembly(assembly), rtl::Exception);
    swFaults(*app).ClearAll();
    EXPECT_TRUE(sim::SimDocOf(assembly)->TreeDisplayOn());
    EXPECT_TRUE(ShownStartingWith("Time for : Variant Configurations"));
    EXPECT_TRUE(Shown("Un-Suppressed : R-1 | " + assembly->GetTitle()));
    // Empty because the reports went to the Messages panel, where the lines checked above were
    // found.
    EXPECT_TRUE(w->FStatusReportList->Empty());
    // The configuration is left as it was at the raise: two components suppressed, and C-1, whose
    // call failed, not.
    EXPECT_EQ(ComponentsIn(assembly, "Lite"), (Lines{"BoardOutLine-1", "R-1 (suppressed)", "R-2 (suppressed)", "C-1"}));
    EXPECT_EQ(ComponentsIn(assembly, "Default"), (Lines{"BoardOutLine-1", "R-1", "R-2", "C-1"}));
}

TEST_F(VariantConfigurations, RigidFlexBoardAssembliesGetTheVariantsAndTheTopAssemblySelectsThem)
{
    auto project = FocusedProject();
    project->AddVariant("Lite")->AddVariation("R2", eVariation_NotFitted);
    // No variation at all, yet it must still get a configuration in the board assemblies and in
    // the top one.
    project->AddVariant("Full");
    // A board of two regions, each with its own stack: the set's board assemblies are named after them.
    stackfixtures::RigidFlexBoard rigidFlex;
    auto rigid = rigidFlex.Substack("Rigid", 0, 5, false);
    auto flex = rigidFlex.FlexFromMid2("Flex");
    rigidFlex.SetSubstacks({rigid, flex});
    const std::pair<const char*, std::shared_ptr<sim::SimLayerStack>> regions[] = {{"Rigid1", rigid}, {"Flex1", flex}};
    // Left edge of the next region. The first square covers 0 to 10000000 and the second 10000000
    // to 20000000, so they share an edge without overlapping.
    TCoord x = 0;
    for (const auto& [name, stack] : regions) {
        auto region = sim::SimBoardRegion::Create();
        region->SetShape({{x, 0}, {x + 10000000, 0}, {x + 10000000, 10000000}, {x, 10000000}}, {});
        region->SetState_Name(name);
        region->SetLayerStack(stack);
        region->SetState_V7Layer(eV6_MultiLayer);
        rigidFlex.board->AddPCBObject(region->Handle());
        x += 10000000;
    }
    // Replaces the board before the call, which takes no argument and has to find the regions
    // through FBoard.
    w->FBoard = rigidFlex.board;

    // Each board assembly: the board part and R1, R2; the top assembly holds both and is active.
    const std::string boardFile = PartFile("BoardOutLine.SLDPRT");
    const std::string partFile = PartFile("R.SLDPRT");
    auto top = app->INewAssembly();
    std::vector<std::string> boardAssemblies;
    std::vector<std::shared_ptr<IModelDoc2>> boardDocuments;
    for (const auto& [name, stack] : regions) {
        auto assembly = app->INewAssembly();
        auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
        ASSERT_TRUE(AssignBoardOutlinePartAttribute(assembly, w->FAttDef, asAssembly->AddComponent4(boardFile, "", 0, 0, 0)));
        for (const char* des : {"R1", "R2"}) {
            TSwPartPlacementObject placement(des, "RFP", "RFP", 0, 0, 0, true);
            // Set before the attribute is added, since the placement is the one argument that
            // leads to the component.
            placement.fSwComp = asAssembly->AddComponent4(partFile, "", 0, 0, 0);
            ASSERT_TRUE(AddPartAttributeToComponent(assembly, w->FAttDef, placement));
        }
        // The file name is the region's name plus "_Assembly", such as Rigid1_Assembly.sldasm. It
        // has to be saved before it goes into the top assembly, which takes components by file
        // path.
        boardAssemblies.push_back(SaveAs(assembly, caseFile(std::string(name) + "_Assembly.sldasm")));
        boardDocuments.push_back(assembly);
        ASSERT_TRUE(std::dynamic_pointer_cast<IAssemblyDoc>(top)->AddComponent4(boardAssemblies.back(), "", 0, 0, 0));
    }
    SaveAs(top, caseFile("Top.sldasm"));
    long errors = 0;
    // Activated by title, because creating the board assemblies came after the top one and the
    // call below is given no document.
    ASSERT_TRUE(app->IActivateDoc3(top->GetTitle(), true, errors));

    w->HandleVariantConfigurationsForRigidFlex();
    // The rigid-flex board's host received the reports.
    bool added = false;
    // Looks at the messages of the fixture's own client, not at the panel that Shown reads.
    for (const auto& message : rigidFlex.client->Workspace()->Messages().Items())
        added |= message.Text == "Configuration added for : Lite";
    EXPECT_TRUE(added);
    // Index 0 also fixes the order: this is the first line left in the status list, for the first
    // region and the first variant.
    EXPECT_EQ(w->FStatusReportList->IndexOf("Referenced configuration added to : Rigid1_Assembly-1 | Configuration name : Lite"), 0);
    // The board assemblies were closed after their pass.
    for (const auto& assembly : boardDocuments)
        EXPECT_FALSE(app->IsOpen(*sim::SimDocOf(assembly)));
    long warnings = 0;
    // The test saves the top assembly itself, so the configurations can be read back from its
    // file. The board assemblies are reopened without such a save, so the pass must have stored
    // them.
    ASSERT_TRUE(top->Save3(kSwSaveSilent, errors, warnings));

    for (const std::string& file : boardAssemblies) {
        auto reopened = Reopened(file, swDocASSEMBLY);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->GetConfigurationNames(), (Lines{"Default", "Lite", "Full"}));
        EXPECT_EQ(ComponentsIn(reopened, "Lite"), (Lines{"BoardOutLine-1", "R-1", "R-2 (suppressed)"}));
    }
    auto reopenedTop = Reopened(caseFile("Top.sldasm"), swDocASSEMBLY);
    ASSERT_TRUE(reopenedTop);
    // In the top assembly the configurations carry the prefix "Assembly_" before the variant's
    // name.
    EXPECT_EQ(reopenedTop->GetConfigurationNames(), (Lines{"Default", "Assembly_Lite", "Assembly_Full"}));
    const std::pair<const char*, const char*> shows[] = {
        {"Assembly_Lite", "Lite"}, {"Assembly_Full", "Full"}, {"Default", "Default"}};
    // In each configuration of the top assembly both board assemblies must refer to the matching
    // variant, and in Default to their own Default.
    for (const auto& [configuration, shown] : shows) {
        ASSERT_TRUE(reopenedTop->ShowConfiguration2(configuration));
        for (const auto& child :
             reopenedTop->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren())
            EXPECT_EQ(child->ReferencedConfiguration(), shown) << configuration << " " << child->Name2();
    }
}

}  // namespace
