// PCB parameters and designator lists written into the parts of a saved PCB assembly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PartPropertiesTestSupport.h"
#include "support/RunSettingsChange.h"

namespace {

using testsupport::holds;
using Lines = std::vector<std::string>;

// Runs AddCustomInfoToSwParts over simulated assemblies and compares what the saved part files
// then hold: custom properties, configurations, and the number of saves and reports. A test places
// its parts with PlacedAssembly, changes run settings, calls the writer, and reads the files back
// through SavedProperties and SavedConfigurations. Parameters travel as text items parted by bars,
// where the first item names a configuration and is not written as a property. The parts written
// are those in fSwPartPlacementList, which BuildSwPlacementList fills beforehand or the writer
// fills itself when it finds the list empty.
class PartProperties : public testsupport::PartPropertiesTest {};

TEST_F(PartProperties, ParametersAndDesignatorListsReachTheSavedPartsEachPartWrittenAndSavedOnce)
{
    // FAddDesList asks for the list under DesList_, and FPdmSupport adds a second one, grouped by
    // part number, under DesList_PN_.
    changeSettings(*w, [](TRunSettings& s) {
        s.FAddDesList = true;
        s.FPdmSupport = true;
    });
    // With FUseConfigs off, cfgA is skipped and the remaining three items become the properties
    // Value, Tol and PN. The PN item is also what groups the part-number list.
    const std::string resistor = "cfgA|Value=10k|Tol=1%|PN=RC0603-10K";
    // The designators come in the order R3, R1, C1, R2, so the expected "R1 R2 R3" shows both that
    // they are sorted and that another part standing between them does not split the group.
    auto assembly = PlacedAssembly({{"R3", "R0603.SLDPRT", "RES0603", "", resistor},
                                    {"R1", "R0603.SLDPRT", "RES0603", "", resistor},
                                    {"C1", "C0603.SLDPRT", "CAP0603", "", "cfgA|Value=100n|Tol=10%|PN=CC0603"},
                                    {"R2", "R0603.SLDPRT", "RES0603", "", resistor}});
    ASSERT_TRUE(assembly);
    w->BuildSwPlacementList(assembly);  // as bulk placement leaves it
    // The call log also holds the calls made while placing. Taking its size here lets Saves count
    // just those made by the writer.
    const auto since = client->StatusBar().Calls().size();
    w->AddCustomInfoToSwParts();

    // Three records share this file, yet it is saved once, because the records are gathered by
    // part before writing.
    EXPECT_EQ(Saves("R0603.SLDPRT", since), 1);
    EXPECT_EQ(Saves("C0603.SLDPRT", since), 1);
    EXPECT_TRUE(holds(*w->FStatusReportList, "Custom Properties added to 2 parts")) << w->FStatusReportList->Text();
    EXPECT_TRUE(holds(*w->FStatusReportList, "DesList added to " + caseFile("R0603.SLDPRT") + " | R1 R2 R3"));
    EXPECT_TRUE(errors().empty()) << w->FErrorReportList->Text();
    EXPECT_TRUE(Xprobes().empty());
    // No configuration was added in this run, so the assembly needs no rebuild. The second run
    // below expects the opposite.
    EXPECT_FALSE(Called("ForceRebuild3(false) " + assembly->GetTitle()));

    // The comparison keeps order: parameters as they stand in the text, then the plain list, then
    // the part-number list. The suffix is the file name without its extension, R0603, and not the
    // footprint RES0603.
    EXPECT_EQ(SavedProperties("R0603.SLDPRT"), (Lines{"Value=10k", "Tol=1%", "PN=RC0603-10K", "DesList_R0603=R1 R2 R3",
                                                      "DesList_PN_R0603=R1 R2 R3"}));
    EXPECT_EQ(SavedProperties("C0603.SLDPRT"),
              (Lines{"Value=100n", "Tol=10%", "PN=CC0603", "DesList_C0603=C1", "DesList_PN_C0603=C1"}));
    // The parameter text names cfgA, but that name is not acted on until FUseConfigs is set.
    EXPECT_EQ(SavedConfigurations("R0603.SLDPRT"), (Lines{"Default"}));

    // Per-part configurations: the first item names the configuration, which is added, written (the
    // part-number list without a part name) and the assembly rebuilt. The earlier list refers to the
    // closed assembly, so the list is read again from the reopened one.
    changeSettings(*w, [](TRunSettings& s) { s.FUseConfigs = true; });
    w->fSwPartPlacementList->FreeObjectsInList();
    assembly = ReopenedAssembly();
    ASSERT_TRUE(assembly);
    // The first run left an "added to 2 parts" line here. Without clearing, that old line would
    // satisfy the check after the second run.
    w->FStatusReportList->Clear();
    w->AddCustomInfoToSwParts();
    EXPECT_TRUE(Called("ForceRebuild3(false) " + assembly->GetTitle()));
    EXPECT_TRUE(holds(*w->FStatusReportList, "Custom Properties added to 2 parts"));
    EXPECT_EQ(SavedConfigurations("R0603.SLDPRT"), (Lines{"Default", "cfgA"}));
    // The part-number list ends in a bare underscore because the part name is left out. No plain
    // DesList is expected for cfgA, whereas the last case of DesignatorListWriters gets one for a
    // configuration called R0603.
    EXPECT_EQ(SavedProperties("R0603.SLDPRT", "cfgA"),
              (Lines{"Value=10k", "Tol=1%", "PN=RC0603-10K", "DesList_PN_=R1 R2 R3"}));
    // Five is the three parameters plus the two lists of the first run. A sixth entry would mean
    // that writing cfgA had spilled into the default configuration.
    EXPECT_EQ(SavedProperties("R0603.SLDPRT").size(), 5u);  // the default configuration as it was
}

TEST_F(PartProperties, OneByOnePlacementAndDesignatorListsAloneStillReachTheSavedPart)
{
    // One-by-one placement leaves the assembly's list empty: it is read from the part attributes.
    changeSettings(*w, [](TRunSettings& s) { s.FAddDesList = true; });
    // Neither placement has parameter text, so the designator list is the one property that can
    // make this part worth saving.
    auto assembly = PlacedAssembly({{"R1", "R0603.SLDPRT", "RES0603", "", ""}, {"R2", "R0603.SLDPRT", "RES0603", "", ""}});
    ASSERT_TRUE(assembly);
    // Guards the premise of the test: if placing had already filled the list, the count of 2 below
    // would prove nothing about the writer.
    ASSERT_EQ(w->fSwPartPlacementList->Count(), 0);
    w->AddCustomInfoToSwParts();
    EXPECT_EQ(w->fSwPartPlacementList->Count(), 2);
    // Designator lists alone make the part count and be saved.
    EXPECT_TRUE(holds(*w->FStatusReportList, "Custom Properties added to 1 parts")) << w->FStatusReportList->Text();
    EXPECT_EQ(SavedProperties("R0603.SLDPRT"), (Lines{"DesList_R0603=R1 R2"}));

    // A bulk placement's list is taken as it stands.
    NewCase("bulk");
    assembly = PlacedAssembly(
        {{"R1", "R0603.SLDPRT", "RES0603", "", "x|Value=1"}, {"C1", "C0603.SLDPRT", "CAP0603", "", "x|Value=2"}});
    ASSERT_TRUE(assembly);
    w->BuildSwPlacementList(assembly);
    // Index 1 is the record of C1. If the writer rebuilt a list that already has entries, the
    // count would return to 2 and C0603 would receive Value=2.
    w->fSwPartPlacementList->Delete(1);
    w->AddCustomInfoToSwParts();
    EXPECT_EQ(w->fSwPartPlacementList->Count(), 1);
    // FAddDesList is still on from the first half, so R1 gets its list as well as its parameter.
    EXPECT_EQ(SavedProperties("R0603.SLDPRT"), (Lines{"Value=1", "DesList_R0603=R1"}));
    EXPECT_EQ(SavedProperties("C0603.SLDPRT"), Lines{});
}

// Table of single cases run through one loop. The callbacks capture by reference, because the
// document they act on exists only once the loop has placed the assembly.
TEST_F(PartProperties, EdgeCases)
{
    struct Case {
        const char* name;
        std::vector<Placed> placements;
        std::function<void()> before;     // after the assembly is placed and reopened
        std::string configuration;        // whose saved properties are compared
        Lines properties;                 // of R0603.SLDPRT
        Lines configurations;             // of R0603.SLDPRT
        // A function and not a plain value, because the expected text can contain the title of a
        // part that has to be reopened at the moment of comparing.
        std::function<Lines()> xprobes;   // the cross-probing entries
        // Also decides whether the "added to 1 parts" line is expected, through the test for 1 in
        // the loop, so a row should give 0 or 1.
        int saves;                        // of R0603.SLDPRT
    };
    const auto none = [] { return Lines{}; };
    const auto nothing = [] {};
    const std::vector<Case> cases = {
        {"Default in any case writes the default properties",
         {{"R1", "R0603.SLDPRT", "RES0603", "dEFAULT", "x|Value=10k"}}, nothing, "", {"Value=10k"}, {"Default"}, none, 1},
        {"a configuration that cannot be added takes no parameter",
         {{"R1", "R0603.SLDPRT", "RES0603", "", "cfgA|Value=10k"}},
         [&] {
             // Per-part configurations make the writer add cfgA before it can write there. With
             // that call refused, Value=10k is not put into the default configuration instead, and
             // the part is not saved.
             changeSettings(*w, [](TRunSettings& s) { s.FUseConfigs = true; });
             swFaults(*app).Set("IModelDoc2.AddConfiguration2", sim::SwFault::Refuse);
         },
         "", {}, {"Default"}, none, 0},
        {"designator runs formatted",
         {{"R3", "R0603.SLDPRT", "RES0603", "", ""}, {"R1", "R0603.SLDPRT", "RES0603", "", ""},
          {"R2", "R0603.SLDPRT", "RES0603", "", ""}},
         [&] {
             // With formatting on, the run R1, R2, R3 shrinks to "R1-R3". The next row has the
             // same placements without it and expects "R1 R2 R3".
             changeSettings(*w, [](TRunSettings& s) {
                 s.FAddDesList = true;
                 s.fFormatDesList = true;
             });
         },
         "", {"DesList_R0603=R1-R3"}, {"Default"}, none, 1},
        {"designators sorted and joined",
         {{"R3", "R0603.SLDPRT", "RES0603", "", ""}, {"R1", "R0603.SLDPRT", "RES0603", "", ""},
          {"R2", "R0603.SLDPRT", "RES0603", "", ""}},
         [&] { changeSettings(*w, [](TRunSettings& s) { s.FAddDesList = true; }); }, "", {"DesList_R0603=R1 R2 R3"},
         {"Default"}, none, 1},
        {"an item without a value",
         {{"R1", "R0603.SLDPRT", "RES0603", "", "x|Fitted|Value=10k"}}, nothing, "", {"Fitted=", "Value=10k"},
         {"Default"}, none, 1},
        {"two records of one part and configuration: the first written, saved once",
         {{"R1", "R0603.SLDPRT", "RES0603", "cfgB", "x|Value=10k"},
          {"R2", "R0603.SLDPRT", "RES0603", "cfgB", "x|Value=22k"}},
         nothing, "cfgB", {"Value=10k"}, {"Default", "cfgB"}, none, 1},
        {"a property that cannot be deleted keeps its value and is reported",
         {{"R1", "R0603.SLDPRT", "RES0603", "", "x|Value=10k|Tol=1%"}},
         [&] {
             // Gives the part an older Value before the run, so the writer has something to
             // delete. The fault covers Value alone, so 4k7 stays while Tol=1% is still written
             // and the part is still saved once.
             long errors = 0, warnings = 0;
             auto part = app->OpenDoc6(caseFile("R0603.SLDPRT"), swDocPART, kSwOpenSilent, "", errors, warnings);
             ASSERT_TRUE(part);
             opened.push_back(part->GetTitle());
             ASSERT_TRUE(AddCustomProperty(GetConfigCustomPropertyManager(part, ""), "Value", "4k7"));
             swFaults(*app).Set("ICustomPropertyManager.Delete:Value", sim::SwFault::Refuse);
         },
         "", {"Value=4k7", "Tol=1%"}, {"Default"},
         [&] { return Lines{"Problem deleting custom info from R1 | " + ReopenedPart("R0603.SLDPRT")->GetTitle() +
                            " Config Name :  - Value"}; },
         1},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCase("case" + std::to_string(++index));
        // Settings outlast a case, so those that the rows switch on are put back first. Otherwise
        // a designator list from one row would show up in the next.
        changeSettings(*w,
                       [](TRunSettings& s) { s.FUseConfigs = s.FAddDesList = s.fFormatDesList = s.FPdmSupport = false; });
        // Placing must run without faults. A row sets its own fault in its callback, after the
        // assembly exists.
        swFaults(*app).ClearAll();
        auto assembly = PlacedAssembly(c.placements);
        ASSERT_TRUE(assembly);
        c.before();
        // The callback may have opened a part, which would leave the assembly no longer the active
        // document.
        app->ActivateDoc(assembly->GetTitle());
        const auto since = client->StatusBar().Calls().size();
        w->AddCustomInfoToSwParts();
        // Lifted before the files are read back, so that a fault meant for the writer cannot
        // disturb the checks.
        swFaults(*app).ClearAll();
        EXPECT_EQ(Saves("R0603.SLDPRT", since), c.saves);
        // Works both ways: the line must be there when one save is expected and must be absent
        // when none is.
        EXPECT_EQ(holds(*w->FStatusReportList, "Custom Properties added to 1 parts"), c.saves == 1);
        // Read before the expected value is worked out, since that callback may reopen the part.
        const Lines xprobes = Xprobes();
        EXPECT_EQ(xprobes, c.xprobes());
        EXPECT_EQ(SavedProperties("R0603.SLDPRT", c.configuration), c.properties);
        EXPECT_EQ(SavedConfigurations("R0603.SLDPRT"), c.configurations);
    }
}

TEST_F(PartProperties, DesignatorListWriters)
{
    // R1 and R2 use one part, R3 another; all three share a footprint, R1 and R3 a comment, R1 and R2
    // a part number. The lists written for R0603 are those of R1, the first of its records.
    struct Case {
        const char* name;
        // Applied on top of the common settings, so a row states just what differs.
        std::function<void(TRunSettings&)> settings;
        std::string partConfig;  // FPartConfig of R1 and R2
        // Takes the place of the configuration name. It matters in the row that sets FUseConfigs,
        // where it is R0603; the others pass a plain x.
        std::string first;       // the first item of their fSchParams
        std::string configuration;
        Lines properties;
    };
    // The number in FPartSelectionIndex picks what groups the designators. By comment, for
    // example, R1 and R3 are both 10k and give "R1 R3", although R3 sits in another part file and
    // R2 in the same one.
    const std::vector<Case> cases = {
        {"by footprint", [](TRunSettings& s) { s.FPartSelectionIndex = 0; }, "", "x", "", {"DesList_R0603=R1 R2 R3"}},
        {"by library reference", [](TRunSettings& s) { s.FPartSelectionIndex = 2; }, "", "x", "",
         {"DesList_R0603=R1 R2"}},
        {"by comment", [](TRunSettings& s) { s.FPartSelectionIndex = 4; }, "", "x", "", {"DesList_R0603=R1 R3"}},
        {"by another choice", [](TRunSettings& s) { s.FPartSelectionIndex = 5; }, "", "x", "",
         {"DesList_R0603=R1 R2 R3"}},
        {"with PDM support by part number too",
         [](TRunSettings& s) {
             s.FPartSelectionIndex = 0;
             s.FPdmSupport = true;
         },
         "", "x", "", {"DesList_R0603=R1 R2 R3", "DesList_PN_R0603=R1 R2"}},
        {"a named part configuration: footprint and configuration",
         [](TRunSettings& s) { s.FPartSelectionIndex = 0; }, "cfgB", "x", "cfgB", {"DesList=R1 R2"}},
        {"per-part configurations: the library reference of the configuration's name",
         [](TRunSettings& s) { s.FUseConfigs = true; }, "R0603", "R0603", "R0603", {"DesList=R1 R2"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCase("writers" + std::to_string(++index));
        // The row's own settings come last so that they can override the resets made just before.
        changeSettings(*w, [&](TRunSettings& s) {
            s.FUseConfigs = s.FPdmSupport = false;
            s.FAddDesList = true;
            c.settings(s);
        });
        w->FExportAllComponents = true;
        // The sixth value is the comment: 10k, 22k and 10k. R3 shares the footprint RES0603 but
        // uses the file R0805.
        auto assembly = PlacedAssembly({{"R1", "R0603.SLDPRT", "RES0603", c.partConfig, c.first, "10k"},
                                        {"R2", "R0603.SLDPRT", "RES0603", c.partConfig, c.first, "22k"},
                                        {"R3", "R0805.SLDPRT", "RES0603", "", "x", "10k"}});
        ASSERT_TRUE(assembly);
        // Records 0 and 1 are R1 and R2, so R3 stays without a part number and out of the
        // DesList_PN_ list.
        w->FPartPlacementList->Records(0)->fSchParams += "|PN=A";
        w->FPartPlacementList->Records(1)->fSchParams += "|PN=A";
        w->AddCustomInfoToSwParts();
        EXPECT_TRUE(errors().empty()) << w->FErrorReportList->Text();
        Lines properties = SavedProperties("R0603.SLDPRT", c.configuration);
        // The part number is written as an ordinary property too. It is dropped here so that the
        // rows need to name just the lists.
        std::erase(properties, "PN=A");
        EXPECT_EQ(properties, c.properties);
    }
}

}  // namespace
