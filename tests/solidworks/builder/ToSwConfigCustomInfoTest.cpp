// The document parameters written into the assembly, the late-bound property of a designator, and the
// command that writes the part properties on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PartPropertiesTestSupport.h"
#include "platform/host/sim/SimProject.h"
#include "support/RunSettingsChange.h"

namespace {

using testsupport::holds;
using Lines = std::vector<std::string>;

// Writes custom properties through the worker and reads them back from the document as
// "name=value" lines. Values come either from the parameters of a project's sheets or from the
// records of the placement list, and end up in a configuration of an assembly or part. Each
// outcome is also checked in the reports. Faults set on the application make single SolidWorks
// calls refuse, and stay in force until they are cleared.
class ConfigCustomInfo : public testsupport::PartPropertiesTest {
protected:
    Lines Properties(const std::shared_ptr<IModelDoc2>& model, const std::string& configuration)
    {
        rtl::TStringList list;
        CustomPropertiesToList(GetConfigCustomPropertyManager(model, configuration), list);
        return LinesOf(list);
    }
};

TEST_F(ConfigCustomInfo, DocumentParametersAddedOrUpdatedInTheActiveConfiguration)
{
    auto project = focusProject();
    auto sheet = project->AddSourceDocument(inFolder("A.SchDoc"), "SCH");
    sheet->AddParameter({"Revision", "B"});
    sheet->AddParameter({"Title", "Demo"});
    auto assembly = app->INewAssembly();
    const std::string title = assembly->GetTitle();
    // An older value under another spelling. Names are matched without regard to case, so
    // "Revision" updates this property, which keeps its capitals: "REVISION=B" and no second
    // entry.
    ASSERT_TRUE(AddCustomProperty(GetConfigCustomPropertyManager(assembly, "Default"), "REVISION", "A"));

    // The selection is one string with "|" between the names. An empty one ends in a single status
    // line and leaves the assembly alone.
    store.SetStringInRegistry("SelectedDocParameters", "");
    w->AddDocParametersToAssembly(assembly);
    EXPECT_EQ(statuses(), (Lines{"No doc. parameters selected to be added"}));

    store.SetStringInRegistry("SelectedDocParameters", "Revision|Title");
    w->FStatusReportList->Clear();
    w->AddDocParametersToAssembly(assembly);
    // The lines follow the order of the selection, and the wording tells an update from an
    // addition.
    EXPECT_EQ(statuses(), (Lines{"Updated Custom Info for " + title + " : Revision | B",
                                 "Added Custom Info to " + title + " : Title | Demo"}));
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(Properties(assembly, "Default"), (Lines{"REVISION=B", "Title=Demo"}));

    // Refused calls are error lines.
    sheet->AddParameter({"Sheet", "2"});
    store.SetStringInRegistry("SelectedDocParameters", "Revision|Sheet");
    // A fault is keyed by the call and the property name. An existing property goes through Set
    // and a new one through Add2, so one fault of each kind covers both paths.
    swFaults(*app).Set("ICustomPropertyManager.Set:Revision", sim::SwFault::Refuse);
    swFaults(*app).Set("ICustomPropertyManager.Add2:Sheet", sim::SwFault::Refuse);
    w->FStatusReportList->Clear();
    w->AddDocParametersToAssembly(assembly);
    EXPECT_TRUE(statuses().empty());
    EXPECT_EQ(errors(), (Lines{"Failed to update Custom Info for " + title + " : Revision | B",
                               "Failed to add Custom Info to " + title + " : Sheet | 2"}));
}

TEST_F(ConfigCustomInfo, PropertyOfADesignatorInItsConfiguration)
{
    // R1 has both a placement record and a board component. R9 gets a record only and R7 neither,
    // which are the two ways the lookup can fail.
    auto record = std::make_shared<TPartPlacementObject>("R1", "RES0603", "10k", 0, 0, 0, true);
    record->fComp = board.AddComponent("R1", "RES0603", 1000000, 1000000);
    w->FPartPlacementList->Add(record);
    w->FPartPlacementList->Add(std::make_shared<TPartPlacementObject>("R9", "RES0603", "10k", 0, 0, 0, true));
    const std::string title = part->GetTitle();

    // Without a record or without its component: False and no message.
    EXPECT_FALSE(w->SetConfigCustomInfoForDes(part, "V1", "DesList", "R1 R2", "R7"));
    EXPECT_FALSE(w->SetConfigCustomInfoForDes(part, "V1", "DesList", "R1 R2", "R9"));
    EXPECT_EQ(Properties(part, "V1"), Lines{});
    // A designator that cannot be resolved must leave no trace: no property, no panel message and
    // no error line.
    EXPECT_EQ(w->fMessagePanelMgr->Count(), 0);
    EXPECT_TRUE(errors().empty());

    // The configuration is added; a second value replaces the first.
    EXPECT_TRUE(w->SetConfigCustomInfoForDes(part, "V1", "DesList", "R1 R2", "R1"));
    EXPECT_TRUE(w->SetConfigCustomInfoForDes(part, "V1", "DesList", "R1-R3", "R1"));
    // "default" in any case does not name a configuration here: the value is found under the empty
    // name, which in SolidWorks stands for the document's general properties.
    EXPECT_TRUE(w->SetConfigCustomInfoForDes(part, "default", "DesList", "R4", "R1"));
    EXPECT_EQ(Properties(part, "V1"), (Lines{"DesList=R1-R3"}));
    EXPECT_EQ(Properties(part, ""), (Lines{"DesList=R4"}));
    EXPECT_TRUE(Xprobes().empty());

    // A refused delete leaves the old value and adds nothing; a refused add is reported with its value.
    swFaults(*app).Set("IModelDoc2.DeleteCustomInfo2:DesList", sim::SwFault::Refuse);
    // The old value is deleted before the new one is added, so a refused delete has to stop the
    // change; "R1-R3" is still there at the end.
    EXPECT_FALSE(w->SetConfigCustomInfoForDes(part, "V1", "DesList", "R5", "R1"));
    // Cleared between calls so that each one meets exactly one refusal.
    swFaults(*app).ClearAll();
    swFaults(*app).Set("IModelDoc2.AddCustomInfo3:Fitted", sim::SwFault::Refuse);
    EXPECT_FALSE(w->SetConfigCustomInfoForDes(part, "V1", "Fitted", "No", "R1"));
    swFaults(*app).ClearAll();
    swFaults(*app).Set("IModelDoc2.AddConfiguration2", sim::SwFault::Refuse);
    EXPECT_FALSE(w->SetConfigCustomInfoForDes(part, "V2", "DesList", "R6", "R1"));
    EXPECT_EQ(Properties(part, "V1"), (Lines{"DesList=R1-R3"}));
    // Three failing calls give four messages: when the configuration "V2" cannot be added, the
    // property is still attempted and fails as well.
    EXPECT_EQ(Xprobes(), (Lines{"Problem deleting custom info from R1 | " + title + " Config Name : V1 - DesList",
                                "Failed to add Custom Info to R1 | " + title + " - No",
                                "Failed to add Configuration to  R1 | " + title + " : V2",
                                "Failed to add Custom Info to R1 | " + title + " - R6"}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(ConfigCustomInfo, AsItsOwnCommandTheRunIsInitialisedAndReported)
{
    auto assembly = PlacedAssembly({{"R1", "R0603.SLDPRT", "RES0603", "", "x|Value=10k"}});
    ASSERT_TRUE(assembly);

    // Connected already: nothing initialised, the reports shown and emptied.
    w->LoadParametersIntoSwParts(true);
    // The "Value=10k" part of the placement's parameter text is what arrives in the saved part.
    EXPECT_EQ(SavedProperties("R0603.SLDPRT"), (Lines{"Value=10k"}));
    // Empty because the command hands its status lines to the message panel when it ends, which is
    // where the count is looked for next.
    EXPECT_TRUE(w->FStatusReportList->Empty());
    const auto& messages = panel().Items();
    ASSERT_FALSE(messages.empty());
    bool counted = false;
    for (const auto& m : messages)
        counted |= m.Text == "Custom Properties added to 1 parts";
    EXPECT_TRUE(counted);

    // A fresh worker connects, prepares and builds both lists from the board and the active assembly.
    auto fresh = worker();
    // A new worker knows neither the assembly's file nor this test's options, so both are set
    // before it runs.
    fresh->FPcbAssemblyFileName = caseFile("Board.SLDASM");
    changeSettings(*fresh, [](TRunSettings& s) { s.FAddDesList = true; });
    // The command works on the active assembly, so the saved one is opened again first.
    ReopenedAssembly();
    fresh->LoadParametersIntoSwParts(true);
    EXPECT_TRUE(fresh->FSwApp);
    // The designator list is added beside the existing value, under a name that ends in the part
    // file's stem.
    EXPECT_EQ(SavedProperties("R0603.SLDPRT"), (Lines{"Value=10k", "DesList_R0603=R1"}));
}

}  // namespace
