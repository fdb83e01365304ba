/*
 * Exercises the custom property helpers, which work on a property manager fetched for one
 * configuration of a part. Values written through the manager are read back through it, through
 * the part's own calls, and at the end from a saved file. Two kinds of failure are kept apart: a
 * refused or pointless request answers False, while a raised fault passes through as an exception.
 */
#include <gtest/gtest.h>

#include "SwDocumentFixture.h"
#include "rtl/Exception.h"
#include "solidworks/SwConfigurations.h"
#include "solidworks/SwCustomProperties.h"

namespace {

using Names = std::vector<std::string>;

class SwCustomProperties : public SwDocumentFixture {
protected:
    // Initialised after the base fixture, so the application already exists. Each test starts with
    // a new part whose configuration is "Default".
    std::shared_ptr<IModelDoc2> part = app->INewPart();
};

}  // namespace

TEST_F(SwCustomProperties, ManagerOfAConfigurationByNameAndDefaultForNone)
{
    // The added configuration becomes the active one, so the test can tell that an empty name
    // means "Default" and not whichever is active.
    ASSERT_TRUE(part->AddConfiguration3("No_SolderMask", "", "", 0));
    ASSERT_TRUE(part->AddCustomInfo3("Default", "PN", kSwCustomInfoText, "PN-1"));

    auto manager = GetConfigCustomPropertyManager(part, "");
    // The log shows the name actually asked for. "DEFAULT" still finds "Default", since
    // configuration names are looked up without regard to case.
    EXPECT_TRUE(Called("CustomPropertyManager(DEFAULT)@" + part->GetTitle()));
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->GetNames(), Names{"PN"});
    EXPECT_TRUE(GetConfigCustomPropertyManager(part, "no_soldermask"));
    EXPECT_FALSE(GetConfigCustomPropertyManager(part, "Missing"));
    EXPECT_FALSE(GetConfigCustomPropertyManager(nullptr, "Default"));
    // The document's own properties are another list.
    auto own = part->Extension()->CustomPropertyManager("");
    // Asking the extension directly with an empty name gives the document's own list. It is empty
    // although "PN" was added, because that went to the configuration.
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Count(), 0);
}

TEST_F(SwCustomProperties, AddExistsDeleteAndDeleteAll)
{
    auto manager = GetConfigCustomPropertyManager(part, "Default");
    ASSERT_TRUE(manager);
    EXPECT_TRUE(AddCustomProperty(manager, "PN", "PN-1"));
    EXPECT_TRUE(AddCustomProperty(manager, "DesList", "R1-R3"));
    EXPECT_FALSE(AddCustomProperty(manager, "pn", "again"));  // taken without regard to case
    // A property needs a name; an empty one is refused and nothing is added.
    EXPECT_FALSE(AddCustomProperty(manager, "", "x"));
    EXPECT_TRUE(CustomPropertyExists(manager, "deslist"));
    // Part of a name is no match: "Des" does not find "DesList".
    EXPECT_FALSE(CustomPropertyExists(manager, "Des"));

    rtl::TStringList names;
    EXPECT_TRUE(GetCustomPropertyNames(manager, names));
    EXPECT_EQ(LinesOf(names), (Names{"PN", "DesList"}));
    rtl::TStringList lines;
    EXPECT_TRUE(CustomPropertiesToList(manager, lines));
    EXPECT_EQ(LinesOf(lines), (Names{"PN=PN-1", "DesList=R1-R3"}));

    EXPECT_TRUE(DeleteCustomProperty(manager, "pn"));
    EXPECT_FALSE(DeleteCustomProperty(manager, "PN"));
    // Read through the part and not the manager, which shows that both work on the same stored
    // list.
    EXPECT_EQ(part->GetCustomInfoNames2("Default"), Names{"DesList"});

    EXPECT_TRUE(AddCustomProperty(manager, "A", "1"));
    EXPECT_TRUE(AddCustomProperty(manager, "B", "2"));
    EXPECT_TRUE(DeleteAllCustomProperties(manager));
    EXPECT_EQ(manager->Count(), 0);
    // An empty list counts as success, so a caller need not check the count first.
    EXPECT_TRUE(DeleteAllCustomProperties(manager));  // nothing left to delete
}

TEST_F(SwCustomProperties, DeleteAllStopsAtTheFirstPropertyNotDeleted)
{
    auto manager = GetConfigCustomPropertyManager(part, "Default");
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(AddCustomProperty(manager, name, "x"));
    // The fault hits one property by name. "A" is deleted before it, and "C" is not tried any
    // more, so both "B" and "C" remain.
    app->Runtime().Faults().Set("ICustomPropertyManager.Delete:B", sim::SwFault::Refuse);
    EXPECT_FALSE(DeleteAllCustomProperties(manager));
    EXPECT_EQ(manager->GetNames(), (Names{"B", "C"}));

    app->Runtime().Faults().Set("ICustomPropertyManager.GetNames", sim::SwFault::Raise);
    // Failing to read the names is no refusal, so it raises instead of answering False.
    EXPECT_THROW(DeleteAllCustomProperties(manager), rtl::Exception);
}

TEST_F(SwCustomProperties, OnlyTextPropertiesAreListed)
{
    // Added through the part with other type numbers, since the helper AddCustomProperty takes no
    // type.
    ASSERT_TRUE(part->AddCustomInfo3("Default", "Weight", 3, "12"));
    ASSERT_TRUE(part->AddCustomInfo3("Default", "Made", 64, "2026-12-17"));
    auto manager = GetConfigCustomPropertyManager(part, "");
    rtl::TStringList lines;
    // False here means that no text property was found, although the configuration does have
    // properties.
    EXPECT_FALSE(CustomPropertiesToList(manager, lines));
    EXPECT_TRUE(lines.Empty());

    ASSERT_TRUE(part->AddCustomInfo3("Default", "PN", kSwCustomInfoText, "PN-1"));
    // One text property is enough for True; the other two are still passed over.
    EXPECT_TRUE(CustomPropertiesToList(manager, lines));
    EXPECT_EQ(LinesOf(lines), Names{"PN=PN-1"});
}

TEST_F(SwCustomProperties, MissingManagerAnswersFalseEverywhere)
{
    const std::shared_ptr<ICustomPropertyManager> none;
    rtl::TStringList list;
    // The entry has to survive the calls that take a list: without a manager they neither clear
    // nor fill it.
    list.Add("kept");
    EXPECT_FALSE(GetCustomPropertyNames(none, list));
    EXPECT_FALSE(CustomPropertyExists(none, "kept"));
    EXPECT_FALSE(AddCustomProperty(none, "PN", "1"));
    EXPECT_FALSE(DeleteCustomProperty(none, "PN"));
    EXPECT_FALSE(DeleteAllCustomProperties(none));
    EXPECT_FALSE(CustomPropertiesToList(none, list));
    EXPECT_EQ(LinesOf(list), Names{"kept"});
}

TEST_F(SwCustomProperties, ManagerOfADeletedConfigurationChangesNothing)
{
    ASSERT_TRUE(part->AddConfiguration3("Temp", "", "", 0));
    auto manager = GetConfigCustomPropertyManager(part, "Temp");
    ASSERT_TRUE(AddCustomProperty(manager, "PN", "1"));
    // "Temp" became active when it was added, and the active configuration cannot be deleted, so
    // another is shown first.
    ASSERT_TRUE(part->ShowConfiguration2("Default"));
    ASSERT_TRUE(part->DeleteConfiguration2("Temp"));
    // The manager outlives its configuration. It then counts nothing and refuses to add, without
    // raising.
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_FALSE(AddCustomProperty(manager, "PN", "1"));
    EXPECT_EQ(manager->Set("PN", "2"), kSwCustomPropertyMissing);
    ASSERT_TRUE(part->AddConfiguration3("Temp", "", "", 0));
    // A new configuration of the same name starts empty: neither the old property nor the writes
    // made in between come back.
    EXPECT_EQ(part->GetCustomInfoCount2("Temp"), 0);
}

TEST_F(SwCustomProperties, SetChangesTheValueAndFaultsRaise)
{
    auto manager = GetConfigCustomPropertyManager(part, "Default");
    ASSERT_TRUE(AddCustomProperty(manager, "PN", "1"));
    EXPECT_EQ(manager->Set("pn", "2"), kSwCustomPropertyDone);
    // Set changes existing properties and does not create one, so the list below still has a
    // single line.
    EXPECT_EQ(manager->Set("Other", "2"), kSwCustomPropertyMissing);
    rtl::TStringList lines;
    CustomPropertiesToList(manager, lines);
    EXPECT_EQ(LinesOf(lines), Names{"PN=2"});

    // The manager was fetched before these faults are set, as fetching one is among the calls that
    // raise. All the faults stay on together, and each expectation below meets a different one.
    for (const char* call : {"ICustomPropertyManager.Count", "ICustomPropertyManager.GetAll",
                             "ICustomPropertyManager.Add2", "ICustomPropertyManager.Set",
                             "ICustomPropertyManager.Delete", "IModelDocExtension.CustomPropertyManager"}) {
        app->Runtime().Faults().Set(call, sim::SwFault::Raise);
    }
    EXPECT_THROW(manager->Count(), rtl::Exception);
    EXPECT_THROW(CustomPropertiesToList(manager, lines), rtl::Exception);
    EXPECT_THROW(AddCustomProperty(manager, "X", "1"), rtl::Exception);
    EXPECT_THROW(manager->Set("PN", "3"), rtl::Exception);
    EXPECT_THROW(DeleteCustomProperty(manager, "PN"), rtl::Exception);
    EXPECT_THROW(GetConfigCustomPropertyManager(part, "Default"), rtl::Exception);
}

TEST_F(SwCustomProperties, PropertiesWrittenThroughTheManagerSurviveAFreshApplication)
{
    // Two configurations with different properties, so that a mix-up between them in the file
    // would show.
    ASSERT_TRUE(part->AddConfiguration3("No_SolderMask", "", "", 0));
    ASSERT_TRUE(AddCustomProperty(GetConfigCustomPropertyManager(part, "Default"), "DesList", "R1-R3 R5"));
    ASSERT_TRUE(AddCustomProperty(GetConfigCustomPropertyManager(part, "No_SolderMask"), "PN", "PN-7"));
    // Has no documents of its own, so the properties must come from the saved file.
    test_support::SimSolidWorks fresh;
    auto reopened = SaveAndOpenIn(fresh, part, "Board.SLDPRT");
    ASSERT_TRUE(reopened);
    const std::pair<const char*, Names> expected[] = {{"Default", {"DesList=R1-R3 R5"}},
                                                      {"No_SolderMask", {"PN=PN-7"}}};
    for (const auto& [configuration, lines] : expected) {
        rtl::TStringList read;
        EXPECT_TRUE(CustomPropertiesToList(GetConfigCustomPropertyManager(reopened, configuration), read));
        EXPECT_EQ(LinesOf(read), lines);
        rtl::TStringList names;
        GetConfigCustomInfoNames(reopened, names, configuration);
        // The expected name is the line up to its equals sign: "DesList=R1-R3 R5" gives "DesList".
        // This also checks that the older name listing sees what the manager wrote.
        EXPECT_EQ(LinesOf(names), Names{lines[0].substr(0, lines[0].find('='))});
    }
}
