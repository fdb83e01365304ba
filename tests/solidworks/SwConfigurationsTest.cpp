/*
 * Drives the configuration helpers against a simulated SolidWorks and checks what they leave in
 * its documents, rather than trusting their return values alone. A test builds documents through
 * the fixture's application, calls a helper, then reads back configuration names, suppression
 * states, logged calls and message boxes. Failures are provoked by setting a fault on a named
 * call, which stays in force until ClearAll. Output arguments are often filled beforehand, so that
 * a result shows whether the helper appended to them, reset them or left them alone. The last test
 * repeats the reading in a second application instance, from saved files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/sldworks/sim/SwDocumentListing.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwConfigurations.h"
#include "SwDocumentFixture.h"

namespace {

using Names = std::vector<std::string>;

// The names under which the bosses are tagged with an attribute instance. The mask helper is given
// these tags and not the feature names, so it has to reach "TopMask" and "BottomMask" through
// their attributes.
constexpr const char* kTopBoss = "TopSolderMaskBoss";
constexpr const char* kBottomBoss = "BottomSolderMaskBoss";

class SwConfigurations : public SwDocumentFixture {
protected:
    // Wraps the output argument so that the name can stand inside an expectation. It starts empty,
    // and a null model gives back an empty string.
    std::string Active(const std::shared_ptr<IModelDoc2>& model)
    {
        std::string name;
        GetActiveConfigurationName(model, name);
        return name;
    }
    // A part saved with its only configuration spelled "default", opened again.
    std::shared_ptr<IModelDoc2> PartWithLowerCaseDefault()
    {
        auto part = app->INewPart();
        SaveAs(part, "Lower.SLDPRT");
        // Closed before its file is rewritten, so that OpenDoc6 below loads the edited file and
        // not the document still in memory.
        app->CloseDoc(part->GetTitle());
        auto json = nlohmann::ordered_json::parse(test_support::ReadBytes(File("Lower.SLDPRT")));
        // The saved document is JSON. The name stands in the configuration and again as the active
        // one, so both are changed to keep them in agreement.
        json["configurations"][0]["name"] = "default";
        json["activeConfiguration"] = "default";
        test_support::WriteBytes(File("Lower.SLDPRT"), json.dump(2));
        long errors = 0;
        long warnings = 0;
        return app->OpenDoc6(File("Lower.SLDPRT"), swDocPART, kSwOpenSilent, "", errors, warnings);
    }
    // A part with a plain extrusion, and a boss tagged with each attribute name given.
    std::shared_ptr<IModelDoc2> MaskedPart(std::initializer_list<const char*> tags)
    {
        // Kept in the fixture because the tests hand the same definition to
        // AddConfigWithBossesSuppressed afterwards. A further call registers again and replaces
        // it.
        definition = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
        auto part = app->INewPart();
        test_support::AddFeature(part, "Extrusion", "Board");
        for (const char* tag : tags) {
            // The tag is made a std::string so that its text is compared and not its pointer.
            // Whatever differs from the top tag gets the feature name "BottomMask".
            auto boss = test_support::AddFeature(part, "Boss", std::string(tag) == kTopBoss ? "TopMask" : "BottomMask");
            EXPECT_TRUE(definition->CreateInstance5(part, boss, tag, kSwAttributeInstanceOptions, 2));
        }
        return part;
    }
    bool SuppressedIn(const std::shared_ptr<IModelDoc2>& model, const std::string& feature,
                      const std::string& configuration)
    {
        // Asks the simulated document directly, so a configuration can be checked without being
        // activated. The feature must exist, since the result of FindFeature is used at once.
        return sim::SimDocOf(model)->FindFeature(feature)->SuppressedInConfiguration(configuration);
    }

    // Null until MaskedPart has run.
    std::shared_ptr<IAttributeDef> definition;
};

}  // namespace

// --- Configuration operations ---

TEST_F(SwConfigurations, NamesExistenceAndTheActiveConfigurationWithTheirDispForms)
{
    auto part = app->INewPart();
    // Adding a configuration also makes it the active one, which the check for "Variant" at the
    // end relies on.
    ASSERT_TRUE(part->AddConfiguration3("Variant", "", "", 0));
    auto assembly = app->INewAssembly();
    auto feature = test_support::FeatureNamed(part, "Front Plane");  // an automation object that is no document
    // The lists are seeded with "first", so the expected rows begin with it: the helpers append
    // and do not clear. A null object and an object of another kind add nothing.
    const std::pair<std::shared_ptr<IDispatch>, Names> cases[] = {
        {part, {"first", "Default", "Variant"}}, {assembly, {"first", "Default"}}, {nullptr, {"first"}}, {feature, {"first"}}};
    for (const auto& [object, expected] : cases) {
        // The cast gives null for the plane, so two of the forms see a null model while the Disp
        // form gets the object itself and has to find out that it is no document.
        auto model = std::dynamic_pointer_cast<IModelDoc2>(object);
        rtl::TStringList toList, direct, disp;
        for (rtl::TStringList* list : {&toList, &direct, &disp})
            list->Add("first");
        ConfigurationNamesToList(model, toList);
        GetConfigurationNames(model, direct);
        GetConfigurationNamesDisp(disp, object);
        EXPECT_EQ(LinesOf(toList), expected);
        EXPECT_EQ(LinesOf(direct), expected);
        EXPECT_EQ(LinesOf(disp), expected);
    }
    // Existence ignores case: "default" finds "Default" and "VARIANT" finds "Variant".
    EXPECT_TRUE(ConfigurationExists(part, "default"));
    EXPECT_TRUE(ConfigurationExists(part, "VARIANT"));
    EXPECT_FALSE(ConfigurationExists(part, "Missing"));
    EXPECT_FALSE(ConfigurationExists(nullptr, "Default"));
    EXPECT_EQ(Active(part), "Variant");
    EXPECT_EQ(Active(nullptr), "");
}

// The helper compares the active name exactly and asks for a switch unless it reads "Default". As
// the simulator finds configurations without regard to case, asking for "Default" on the
// lower-case part succeeds and the name stays "default".
TEST_F(SwConfigurations, ShowDefaultConfigurationSwitchesUnlessExactlyDefaultIsActive)
{
    auto variant = app->INewPart();
    ASSERT_TRUE(variant->AddConfiguration3("Variant", "", "", 0));
    auto lower = PartWithLowerCaseDefault();
    ASSERT_TRUE(lower);
    auto plain = app->INewPart();

    EXPECT_TRUE(ShowDefaultConfiguration(variant));
    EXPECT_EQ(Active(variant), "Default");
    EXPECT_FALSE(ShowDefaultConfiguration(nullptr));

    // A refused switch tells which documents are switched: "default" is, "Default" is not.
    sw.Runtime().Faults().Set("IModelDoc2.ShowConfiguration2", sim::SwFault::Refuse);
    // With switching refused, False means that a switch was tried. The plain part answers True
    // because its active name already matches and no switch is asked for.
    EXPECT_FALSE(ShowDefaultConfiguration(lower));
    EXPECT_TRUE(ShowDefaultConfiguration(plain));
    sw.Runtime().Faults().ClearAll();
    EXPECT_TRUE(ShowDefaultConfiguration(lower));
    EXPECT_EQ(Active(lower), "default");
}

TEST_F(SwConfigurations, ReplaceConfigurationAddsAnewOrGivesNothingWhenTheOldCannotGo)
{
    auto part = app->INewPart();
    auto boss = test_support::AddFeature(part, "Boss", "Mask");
    // The old configuration gets its own comment, alternate name and options, and below a
    // suppressed feature. None of these may show up in its replacement.
    ASSERT_TRUE(part->AddConfiguration3("Variant", "mine", "V", 0));
    // Applies to the active configuration, which is "Variant" since it was just added.
    ASSERT_TRUE(boss->SetSuppression2(kSwSuppressFeature, kSwThisConfiguration, {}));

    std::shared_ptr<IConfiguration> configuration;
    ReplaceConfiguration(part, "variant", configuration);  // active: "Default" is shown first
    ASSERT_TRUE(configuration);
    // The old one was found as "Variant" by ignoring case; the new one carries the spelling passed
    // in. This tells a real replacement from a configuration that was merely kept.
    EXPECT_EQ(configuration->GetName(), "variant");
    EXPECT_EQ(configuration->Comment(), "Auto added Configuration");
    EXPECT_EQ(configuration->AlternateName(), "");
    EXPECT_EQ(sim::SimDocOf(part)->ConfigurationInfo("variant").Options, 18);
    EXPECT_EQ(part->GetConfigurationNames(), (Names{"Default", "variant"}));
    EXPECT_EQ(Active(part), "variant");
    // The suppression went with the old configuration; the boss is unsuppressed in the new one.
    EXPECT_FALSE(SuppressedIn(part, "Mask", "variant"));

    struct Case {
        const char* Name;
        const char* Fault;
    };
    // Three ways to end with nothing: the old configuration is the active one and cannot be
    // deleted, its deletion is refused, or there is no old one and the adding is refused.
    const Case refused[] = {
        {"Default", nullptr},  // the active one after the switch
        {"variant", "IModelDoc2.DeleteConfiguration2"},
        {"Fresh", "IModelDoc2.AddConfiguration3"},
    };
    for (const Case& c : refused) {
        if (c.Fault)
            sw.Runtime().Faults().Set(c.Fault, sim::SwFault::Refuse);
        // Filled with a real configuration first, so that the null afterwards proves the helper
        // clears its output on failure.
        configuration = part->GetConfigurationByName("Default");
        ReplaceConfiguration(part, c.Name, configuration);
        EXPECT_FALSE(configuration) << c.Name;
        EXPECT_EQ(part->GetConfigurationNames(), (Names{"Default", "variant"})) << c.Name;
        // Cleared in each round, or the refusal of one case would carry over into the next.
        sw.Runtime().Faults().ClearAll();
    }
}

// Follows the success path: both bosses are found by their tags, a configuration is added, the
// bosses are suppressed in it, and the part is returned to "Default" with nothing selected.
TEST_F(SwConfigurations, SolderMaskConfigurationSuppressesBothBossesOnlyInItself)
{
    auto part = MaskedPart({kTopBoss, kBottomBoss});  // never saved: selected as its title and ".SLDPRT"
    std::shared_ptr<IConfiguration> configuration;
    AddConfigWithBossesSuppressed(part, definition, kTopBoss, kBottomBoss, "No_SolderMask", configuration);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->GetName(), "No_SolderMask");
    EXPECT_EQ(configuration->Comment(), "Auto added Configuration");
    EXPECT_EQ(sim::SimDocOf(part)->ConfigurationInfo("No_SolderMask").Options, 18);
    for (const char* boss : {"TopMask", "BottomMask"}) {
        EXPECT_TRUE(SuppressedIn(part, boss, "No_SolderMask")) << boss;
        EXPECT_FALSE(SuppressedIn(part, boss, "Default")) << boss;
    }
    // The untagged extrusion shows that suppression follows the tags and does not take in the
    // other features.
    EXPECT_FALSE(SuppressedIn(part, "Board", "No_SolderMask"));
    EXPECT_EQ(Active(part), "Default");
    // The log entry names the configuration active at the time of the call, so the edits are
    // finished after the switch back to "Default".
    EXPECT_TRUE(Called("FinishEdits(0, 0) Default@" + part->GetTitle()));
    EXPECT_TRUE(sim::SimDocOf(part)->Selection().empty());

    // Saved and given another title, the part is selected by its file's name.
    SaveAs(part, "Board.SLDPRT");
    // Title and file name now differ, "Renamed" against "Board.SLDPRT", so a selection built from
    // the title would no longer find the part.
    ASSERT_TRUE(part->SetTitle2("Renamed"));
    AddConfigWithBossesSuppressed(part, definition, kTopBoss, kBottomBoss, "Again", configuration);
    ASSERT_TRUE(configuration);
    EXPECT_TRUE(SuppressedIn(part, "BottomMask", "Again"));
}

TEST_F(SwConfigurations, SolderMaskConfigurationStopsAtTheFirstFailingStep)
{
    // Either boss missing: nothing changes.
    for (auto tags : {std::initializer_list<const char*>{kTopBoss}, std::initializer_list<const char*>{kBottomBoss}}) {
        auto part = MaskedPart(tags);
        // Starts non-null so that the check below sees the output being cleared. The unchanged
        // name list shows that both tags are looked up before a configuration is added.
        auto configuration = part->GetConfigurationByName("Default");
        AddConfigWithBossesSuppressed(part, definition, kTopBoss, kBottomBoss, "No_SolderMask", configuration);
        EXPECT_FALSE(configuration);
        EXPECT_EQ(part->GetConfigurationNames(), Names{"Default"});
    }
    // The second suppression fails: the new configuration stays with the first boss suppressed.
    auto part = MaskedPart({kTopBoss, kBottomBoss});
    // The part after the colon limits the fault to one feature, so the top boss is still
    // suppressed normally.
    sw.Runtime().Faults().Set("IFeature.SetSuppression2:BottomMask", sim::SwFault::Refuse);
    std::shared_ptr<IConfiguration> configuration;
    AddConfigWithBossesSuppressed(part, definition, kTopBoss, kBottomBoss, "No_SolderMask", configuration);
    EXPECT_FALSE(configuration);
    // There is no rollback. A caller that gets null may still find the new configuration in the
    // part, half prepared.
    EXPECT_EQ(part->GetConfigurationNames(), (Names{"Default", "No_SolderMask"}));
    EXPECT_TRUE(SuppressedIn(part, "TopMask", "No_SolderMask"));
    EXPECT_FALSE(SuppressedIn(part, "BottomMask", "No_SolderMask"));
    // The step that finishes the edits comes after the suppressions and is not reached.
    EXPECT_FALSE(Called("FinishEdits(0, 0) Default@" + part->GetTitle()));
}

// --- Configurations of parts and assembly components ---

TEST_F(SwConfigurations, AddConfigurationIfMissingAndItsDispFormAgree)
{
    // After holds the part's configuration names once the call is over; two names mean that one
    // was added.
    struct Case {
        const char* Name;
        const char* Fault;
        bool Result;
        Names After;
    };
    // "default" counts as present because case is ignored, so the answer is True and nothing is
    // added. A refused adding gives False and leaves the part as it was.
    const Case cases[] = {
        {"default", nullptr, true, {"Default"}},
        {"PcbOnly", nullptr, true, {"Default", "PcbOnly"}},
        {"PcbOnly", "IModelDoc2.AddConfiguration2", false, {"Default"}},
    };
    for (const Case& c : cases) {
        // Both forms go through the same table, so a change to one that the other does not follow
        // fails here. The lambdas hold the row by reference and are used within its round.
        const std::function<bool(const std::shared_ptr<IModelDoc2>&)> forms[] = {
            [&](const auto& model) { return AddConfigurationIfMissing(model, c.Name); },
            [&](const auto& model) { return AddConfigurationIfMissingDisp(model, c.Name); },
        };
        for (const auto& form : forms) {
            // A new part for each form, since "PcbOnly" added by the first would already exist for
            // the second.
            auto part = app->INewPart();
            if (c.Fault)
                sw.Runtime().Faults().Set(c.Fault, sim::SwFault::Refuse);
            EXPECT_EQ(form(part), c.Result) << c.Name;
            sw.Runtime().Faults().ClearAll();
            EXPECT_EQ(part->GetConfigurationNames(), c.After) << c.Name;
            if (c.After.size() == 2) {
                // Fields not set here keep their defaults, and the whole record is compared, so an
                // extra option on the new configuration would fail the test.
                sim::SwConfigurationInfo expected;
                expected.Comment = "Auto Generated Configuration";
                expected.MinimalFeatureManager = true;
                expected.InheritProperties = true;
                EXPECT_EQ(sim::SimDocOf(part)->ConfigurationInfo("PcbOnly"), expected);
            }
        }
    }
    EXPECT_FALSE(AddConfigurationIfMissing(nullptr, "PcbOnly"));
    // The Disp form takes any automation object; a feature is no document and gives False.
    EXPECT_FALSE(AddConfigurationIfMissingDisp(test_support::FeatureNamed(app->INewPart(), "Origin"), "PcbOnly"));
}

TEST_F(SwConfigurations, CustomPropertyNamesOfAConfiguration)
{
    auto part = app->INewPart();
    ASSERT_TRUE(part->AddCustomInfo3("Default", "PartNumber", kSwCustomInfoText, "PN-1"));
    ASSERT_TRUE(part->AddCustomInfo3("Default", "Description", kSwCustomInfoText, "Board"));
    ASSERT_TRUE(part->AddConfiguration3("Empty", "", "", 0));
    // An empty configuration name addresses the properties of the document itself, which are kept
    // apart from those of "Default".
    ASSERT_TRUE(part->AddCustomInfo3("", "Author", kSwCustomInfoText, "Brenvault"));

    // Names are appended in the order they were added. An unknown configuration adds nothing, just
    // like one without properties.
    const std::pair<const char*, Names> cases[] = {
        {"DEFAULT", {"first", "PartNumber", "Description"}},
        {"Empty", {"first"}},
        {"", {"first", "Author"}},
        {"Missing", {"first"}},
    };
    for (const auto& [configuration, expected] : cases) {
        rtl::TStringList names;
        names.Add("first");
        GetConfigCustomInfoNames(part, names, configuration);
        EXPECT_EQ(LinesOf(names), expected) << configuration;
    }
    EXPECT_TRUE(ConfigCustomInfoExists(part, "partnumber", "Default"));
    // "Author" belongs to the document, and the lookup does not fall back from the configuration
    // to it.
    EXPECT_FALSE(ConfigCustomInfoExists(part, "Author", "Default"));
    EXPECT_FALSE(ConfigCustomInfoExists(part, "PartNumber", "Empty"));
    EXPECT_FALSE(ConfigCustomInfoExists(nullptr, "PartNumber", "Default"));
}

TEST_F(SwConfigurations, RootChildrenAsAutomationObjects)
{
    SaveAs(app->INewPart(), "R0603.SLDPRT");
    auto assembly = app->INewAssembly();
    // The component name comes from the file name and an instance number, hence "R0603-1" below.
    auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(File("R0603.SLDPRT"), "", 0, 0, 0);
    std::vector<std::shared_ptr<IDispatch>> children;
    int count = 0;
    GetRootChildrenVariant(assembly, children, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<IComponent2>(children.at(0))->Name(), "R0603-1");
    EXPECT_TRUE(Boxes().empty());

    // A part has no root component to list. The helper shows a message and touches neither output,
    // so the values of the call before are still there.
    GetRootChildrenVariant(app->INewPart(), children, count);
    EXPECT_EQ(Boxes(), Names{"Problem getting Children from Root Component"});
    EXPECT_EQ(count, 1);  // left as it was
    EXPECT_EQ(children.size(), 1u);
}

TEST_F(SwConfigurations, InstanceSuffixIsATrailingHyphenAndDigits)
{
    // One suffix is taken off at most: "R-1-2" becomes "R-1". "PCB-" has no digits, "123" has no
    // hyphen and "A-x1" has a letter after its hyphen, so these stay whole.
    const std::pair<const char*, const char*> cases[] = {
        {"PCB-1", "PCB"}, {"PCB-12", "PCB"}, {"PCB", "PCB"},  {"PCB-", "PCB-"},
        {"R-1-2", "R-1"}, {"123", "123"},    {"A-x1", "A-x1"}, {"", ""},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(ComponentNameWithoutInstanceSuffix(name), base) << name;
}

// The helper compares names with the instance suffix removed and case ignored, sets the
// configuration, and reads it back to decide whether it worked. Matching goes on until one
// component reads back as asked.
TEST_F(SwConfigurations, ComponentReferencedConfigurationByNameWithoutInstanceSuffix)
{
    auto board = app->INewPart();
    ASSERT_TRUE(board->AddConfiguration3("PcbOnly", "", "", 0));
    SaveAs(board, "PCB.SLDPRT");
    SaveAs(app->INewPart(), "Other.SLDPRT");  // has no "PcbOnly"

    struct Case {
        Names Components;  // "name=file" in order
        const char* Name;
        const char* Configuration;
        bool Result;
        Names After;  // the referenced configurations in order
    };
    // In the fourth row "PCB-1" is a part without the configuration and stays at "Default",
    // "PCB-2" takes it and ends the search, and "PCB-3" is never reached. "PCBX-1" shows that a
    // shared beginning is no match.
    const Case cases[] = {
        {{"R1-1=Other", "PCB-1=PCB"}, "pcb", "PcbOnly", true, {"Default", "PcbOnly"}},
        {{"PCB-12=PCB"}, "PCB", "PcbOnly", true, {"PcbOnly"}},
        {{"PCB=PCB"}, "PCB", "PcbOnly", true, {"PcbOnly"}},
        // The first match does not read back: the search goes on.
        {{"PCB-1=Other", "PCB-2=PCB", "PCB-3=PCB"}, "PCB", "PcbOnly", true, {"Default", "PcbOnly", "Default"}},
        {{"PCBX-1=PCB", "R1-1=Other"}, "PCB", "PcbOnly", false, {"Default", "Default"}},
        // Read back exactly: the document's spelling differs.
        {{"PCB-1=PCB"}, "PCB", "pcbonly", false, {"PcbOnly"}},
    };
    for (const Case& c : cases) {
        auto assembly = app->INewAssembly();
        for (const std::string& entry : c.Components) {
            // "PCB-12=PCB" places PCB.SLDPRT and names the component "PCB-12".
            const auto at = entry.find('=');
            auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(
                File(entry.substr(at + 1) + ".SLDPRT"), "", 0, 0, 0);
            // Renamed explicitly, as the names that placing gives would not cover cases such as
            // "PCB" without a suffix.
            ASSERT_TRUE(component && component->SetName2(entry.substr(0, at)));
        }
        EXPECT_EQ(SetComponentReferencedConfig(assembly, c.Name, c.Configuration), c.Result) << c.Components[0];
        Names after;
        // All components are read, not just the match, so a change to a wrong one would be
        // noticed.
        for (const auto& component : sim::SimDocOf(assembly)->Components())
            after.push_back(component->ReferencedConfiguration());
        EXPECT_EQ(after, c.After) << c.Components[0];
    }
    EXPECT_FALSE(SetComponentReferencedConfig(app->INewPart(), "PCB", "PcbOnly"));
}

// Runs the helpers in the order of a whole job: place the board, add its configuration, refer the
// component to it, write properties, save, and read it back elsewhere.
TEST_F(SwConfigurations, PcbOnlyConfigurationAndPropertiesSurviveAFreshApplication)
{
    auto board = app->INewPart();
    SaveAs(board, "PCB.SLDPRT");
    SaveAs(app->INewPart(), "R0603.SLDPRT");
    auto assembly = app->INewAssembly();
    auto assemblyDoc = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    ASSERT_TRUE(assemblyDoc->AddComponent4(File("PCB.SLDPRT"), "", 0, 0, 0));
    ASSERT_TRUE(assemblyDoc->AddComponent4(File("R0603.SLDPRT"), "", 0, 0, 0));

    ASSERT_TRUE(AddConfigurationIfMissing(board, "PcbOnly"));
    ASSERT_TRUE(SetComponentReferencedConfig(assembly, "PCB", "PcbOnly"));
    for (const char* configuration : {"Default", "PcbOnly", ""}) {
        ASSERT_TRUE(board->AddCustomInfo3(configuration, "Designators", kSwCustomInfoText, "R1,R2"));
        // The value is the configuration's own name, so a property stored under the wrong
        // configuration would show in the listing. For the document itself the value is empty.
        ASSERT_TRUE(board->AddCustomInfo3(configuration, "Board", kSwCustomInfoText, configuration));
    }
    long errors = 0;
    long warnings = 0;
    // The board was saved before it got its configuration and properties, so it needs saving
    // again. The second application sees only what is in the files.
    ASSERT_TRUE(board->Save3(kSwSaveSilent, errors, warnings));
    SaveAs(assembly, "PCB.SLDASM");

    // A separate application with no documents open, so what is read below has come from disk.
    test_support::SimSolidWorks fresh;
    auto reopened = fresh.App()->OpenDoc6(File("PCB.SLDASM"), swDocASSEMBLY, kSwOpenSilent, "", errors, warnings);
    ASSERT_TRUE(reopened) << errors;
    std::vector<std::shared_ptr<IDispatch>> children;
    int count = 0;
    GetRootChildrenVariant(reopened, children, count);
    ASSERT_EQ(count, 2);
    auto boardComponent = std::dynamic_pointer_cast<IComponent2>(children[0]);
    EXPECT_EQ(boardComponent->ReferencedConfiguration(), "PcbOnly");
    // The other component was not asked for and must still refer to "Default".
    EXPECT_EQ(std::dynamic_pointer_cast<IComponent2>(children[1])->ReferencedConfiguration(), "Default");
    auto part = boardComponent->GetModelDoc2();
    ASSERT_TRUE(part);
    EXPECT_TRUE(ConfigurationExists(part, "PcbOnly"));
    for (const char* configuration : {"Default", "PcbOnly", ""}) {
        rtl::TStringList names;
        GetConfigCustomInfoNames(part, names, configuration);
        EXPECT_EQ(LinesOf(names), (Names{"Designators", "Board"})) << configuration;
    }

    std::ostringstream listing;
    sim::WriteSwDocumentListing(*sim::SimDocOf(part), listing);
    // Adjacent literals join, so the loop looks for two blocks: the "PcbOnly" configuration with
    // its properties, and the document's own properties, where "Board" has an empty value. Spacing
    // and line breaks must match exactly.
    for (const char* line : {"  PcbOnly  (active)  \"Auto Generated Configuration\", minimal feature manager, "
                             "inherit properties\n    Properties:\n      Designators = R1,R2  (type 30)\n"
                             "      Board = PcbOnly  (type 30)\n",
                             "Properties:\n  Designators = R1,R2  (type 30)\n  Board =   (type 30)\n"})
        EXPECT_NE(listing.str().find(line), std::string::npos) << line << "in:\n" << listing.str();
}
