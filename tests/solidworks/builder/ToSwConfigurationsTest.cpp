// Layer configurations of the board part and the PCB assembly, "PcbOnly", the configurations of a
// multilayer assembly and deleting a configuration by name, each read back from saved and reopened
// documents.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PartPropertiesTestSupport.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwConfigurations.h"

namespace {

using Lines = std::vector<std::string>;
using testsupport::holds;
using testsupport::linesOf;

// Runs the configuration command on a saved board assembly and checks the result in documents that
// were saved and opened again. The features of the board part decide which layer configurations
// are made; the assembly gets one for each of them, based on "PcbOnly", which hides all but the
// board. A test first saves and closes its documents, then a new worker runs the command, and only
// after the changed documents are saved are they read back. The worker's steps for multilayer
// assemblies and for deleting a configuration are called directly.
class Configurations : public testsupport::PartPropertiesTest {
protected:
    void SetUp() override
    {
        PartPropertiesTest::SetUp();
        // Turned on here so that the test of a missing assembly can tell that the command leaves
        // the user's preference on.
        server->Installation().Preferences->Toggles[kSwToggleCreateSketchOnNewPart] = true;
    }

    // The board part with bosses and cuts of those names, an assembly of it, its board component named
    // boardName (with an instance number) and the placements, saved as the assembly the run looks for;
    // every document closed.
    void SaveBoardAssembly(const Lines& bosses, const Lines& cuts, const std::vector<Placed>& placements,
                           const std::string& boardName = "PCB")
    {
        auto part = app->INewPart();
        // The base body. It belongs to no layer, so it is expected in none of the lists of
        // suppressed features.
        test_support::AddFeature(part, "Extrusion", "Board");
        for (const std::string& boss : bosses)
            test_support::AddFeature(part, "Boss", boss);
        // Cuts are added after the bosses, and the expected lists follow this tree order.
        for (const std::string& cut : cuts)
            test_support::AddFeature(part, "Cut", cut);
        SaveAs(part, caseFile("BoardOutLine.SLDPRT"));
        CloseAll();
        auto assembly = PlacedAssembly(placements);
        ASSERT_TRUE(assembly);
        // The board is the first child of the assembly. Its name is given without an instance
        // number by default and reads back as "PCB-1".
        ASSERT_TRUE(Children(assembly).front()->SetName2(boardName));
        std::filesystem::create_directories(std::filesystem::path(AssemblyFile()).parent_path());
        SaveAs(assembly, AssemblyFile());
        CloseAll();
    }
    // Where the run looks for the assembly of the board in focus.
    std::string AssemblyFile() const { return (folder.Path() / "Main.SOLIDWORKS_MODEL" / "Main.sldasm").string(); }
    // Two placements of one file give the instances R0603-1 and R0603-2, so suppression is checked
    // per instance and not per part.
    const std::vector<Placed> kTwoResistors = {
        {"R1", "R0603.SLDPRT", "RES0603", "", ""},
        {"R2", "R0603.SLDPRT", "RES0603", "", ""},
    };

    // The children are those of the active configuration, so states and referenced configurations
    // read from them hold for whichever configuration was shown last.
    static std::vector<std::shared_ptr<IComponent2>> Children(const std::shared_ptr<IModelDoc2>& assembly)
    {
        return assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren();
    }

    // A fresh worker's run of the command on the saved assembly; the documents it changed saved.
    std::unique_ptr<TToSw> RunCommand()
    {
        auto run = worker();
        run->DoConfigurations(true);
        // Without an active document, as after a run that found no assembly, there is nothing to
        // save.
        if (auto assembly = app->ActiveDoc()) {
            long errors = 0, warnings = 0;
            EXPECT_TRUE(assembly->Save3(kSwSaveSilent, errors, warnings)) << errors;
            opened.push_back(assembly->GetTitle());
            // The board part has configurations of its own in its own file, so saving the assembly
            // alone would not be enough for the tests that reopen the part.
            if (auto board = Children(assembly).front()->GetModelDoc2()) {
                EXPECT_TRUE(board->Save3(kSwSaveSilent, errors, warnings)) << errors;
            }
        }
        return run;
    }
    std::shared_ptr<IModelDoc2> ReopenedBoardAssembly() { return Reopened(AssemblyFile(), swDocASSEMBLY); }
    std::shared_ptr<IModelDoc2> ReopenedBoardPart() { return Reopened(caseFile("BoardOutLine.SLDPRT"), swDocPART); }

    // The features suppressed in a configuration of the document, in tree order.
    static Lines SuppressedIn(const std::shared_ptr<IModelDoc2>& model, const std::string& configuration)
    {
        // IsSuppressed answers for the active configuration, so the one asked about is shown
        // first. It remains active afterwards.
        EXPECT_TRUE(model->ShowConfiguration2(configuration)) << configuration;
        Lines names;
        for (auto feature = model->FirstFeature(); feature; feature = feature->GetNextFeature()) {
            if (feature->IsSuppressed())
                names.push_back(feature->Name());
        }
        return names;
    }
    // Each root child as "name: configuration" in the configuration, suppressed ones marked.
    static Lines ComponentsIn(const std::shared_ptr<IModelDoc2>& assembly, const std::string& configuration)
    {
        // Shown first for the same reason. A line reads, for example, "R0603-1: Default
        // (suppressed)".
        EXPECT_TRUE(assembly->ShowConfiguration2(configuration)) << configuration;
        Lines lines;
        for (const auto& child : Children(assembly))
            lines.push_back(child->Name2() + ": " + child->ReferencedConfiguration() +
                            (child->GetSuppression2() == kSwComponentSuppressed ? " (suppressed)" : ""));
        return lines;
    }
};

// Each case names the features of a board part and the configurations expected from them. A
// configuration is made only where the part has features of that kind: pads and tracks alone give
// "Tracks" and "Pads", while a single silk screen is enough for "Overlays".
TEST_F(Configurations, LayerConfigurationsFollowTheFeaturesOfTheBoardPart)
{
    struct Case {
        const char* Name;
        Lines Bosses;
        Lines Cuts;
        Lines PartConfigurations;
        std::vector<std::pair<std::string, Lines>> Suppressed;  // per board-part configuration
    };
    // The full case shows what each configuration hides. "Tracks" drops polygons and overlays,
    // "Polygons" drops tracks and overlays, and "Pads" drops all three. "Overlays" drops pads,
    // tracks, polygons, vias and holes. Silk screens count as overlays, and vias and holes stay
    // visible in the other three.
    const Case cases[] = {
        {"top pads and tracks", {"TopPads", "TopTracks"}, {}, {"Default", "Tracks", "Pads"},
         {{"Tracks", {}}, {"Pads", {"TopTracks"}}}},
        {"every layer",
         {"TopPads", "BottomPads", "TopTracks", "BottomPolygons", "TopOverlayText", kSwTopSilkScreenFeatureName,
          kSwBottomSilkScreenFeatureName, "TopVias", "BottomVias"},
         {"PlatedHoles", "ViaHoles"},
         {"Default", "Tracks", "Overlays", "Polygons", "Pads"},
         {{"Tracks", {"BottomPolygons", "TopOverlayText", "TopSilkScreen", "BottomSilkScreen"}},
          {"Overlays", {"TopPads", "BottomPads", "TopTracks", "BottomPolygons", "TopVias", "BottomVias", "PlatedHoles",
                        "ViaHoles"}},
          {"Polygons", {"TopTracks", "TopOverlayText", "TopSilkScreen", "BottomSilkScreen"}},
          {"Pads", {"TopTracks", "BottomPolygons", "TopOverlayText", "TopSilkScreen", "BottomSilkScreen"}}}},
        {"bottom silk screen only", {kSwBottomSilkScreenFeatureName}, {}, {"Default", "Overlays"},
         {{"Overlays", {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewCase(c.Name);
        SaveBoardAssembly(c.Bosses, c.Cuts, kTwoResistors);
        // A second run deletes and makes the configurations again, with one "PcbOnly".
        for (int run = 0; run < 2; ++run)
            RunCommand();

        auto part = ReopenedBoardPart();
        ASSERT_TRUE(part);
        EXPECT_EQ(part->GetConfigurationNames(), c.PartConfigurations);
        for (const auto& [configuration, suppressed] : c.Suppressed) {
            // The comment is built from the configuration's name, as in "Tracks Outlines".
            EXPECT_EQ(part->GetConfigurationByName(configuration)->Comment(), configuration + " Outlines");
            EXPECT_EQ(SuppressedIn(part, configuration), suppressed) << configuration;
        }
        // The original configuration must not pick up suppressions while the others are being
        // made.
        EXPECT_EQ(SuppressedIn(part, "Default"), Lines{});

        auto assembly = ReopenedBoardAssembly();
        ASSERT_TRUE(assembly);
        // The second run made "PcbOnly" anew; the assembly's layer configurations stay.
        Lines assemblyConfigurations = c.PartConfigurations;
        assemblyConfigurations.push_back("PcbOnly");
        EXPECT_EQ(assembly->GetConfigurationNames(), assemblyConfigurations);
        // The board stays resolved in its "Default" configuration and each other component is
        // suppressed.
        EXPECT_EQ(ComponentsIn(assembly, "PcbOnly"),
                  (Lines{"PCB-1: Default", "R0603-1: Default (suppressed)", "R0603-2: Default (suppressed)"}));
        // Each layer configuration of the assembly starts from "PcbOnly" and shows the board part's own;
        // "Default" shows everything as it was.
        for (auto name = c.PartConfigurations.begin() + 1; name != c.PartConfigurations.end(); ++name) {
            // The assembly's comment has its own wording, "Assembly with Tracks", and the
            // alternate name repeats the configuration's name.
            EXPECT_EQ(assembly->GetConfigurationByName(*name)->Comment(), "Assembly with " + *name);
            EXPECT_EQ(assembly->GetConfigurationByName(*name)->AlternateName(), *name);
            EXPECT_EQ(ComponentsIn(assembly, *name), (Lines{"PCB-1: " + *name, "R0603-1: Default (suppressed)",
                                                            "R0603-2: Default (suppressed)"}));
        }
        EXPECT_EQ(ComponentsIn(assembly, "Default"), (Lines{"PCB-1: Default", "R0603-1: Default", "R0603-2: Default"}));

        // As `vantrel show-model` prints the assembly.
        std::ostringstream listing;
        sim::WriteSwDocumentListing(*sim::SimDocOf(assembly), listing);
        // Only the first layer configuration is looked for, in the first case `, configuration
        // "Tracks" in Tracks`.
        std::string boardLine = ", configuration \"" + c.PartConfigurations[1] + "\" in " + c.PartConfigurations[1];
        std::string resistorLine = ", suppressed in ";
        for (std::size_t i = 1; i < c.PartConfigurations.size(); ++i)
            resistorLine += c.PartConfigurations[i] + ", ";
        // For the first case the text is ", suppressed in Tracks, Pads, PcbOnly". The line break
        // at its end makes sure that no further configuration, "Default" above all, follows in
        // that line.
        resistorLine += "PcbOnly\n";
        EXPECT_NE(listing.str().find(boardLine), std::string::npos) << listing.str();
        EXPECT_NE(listing.str().find(resistorLine), std::string::npos) << listing.str();
    }
}

TEST_F(Configurations, AnAssemblyConfigurationWhoseBoardReferenceFailsIsRemovedAndATwelfthBoardIsFound)
{
    // A two-digit instance number: the board component has to be recognised by more than the name
    // "PCB-1".
    SaveBoardAssembly({"TopPads", "TopTracks", "TopPolygons"}, {}, kTwoResistors, "PCB-12");
    // Only the reference to "Polygons" is refused, so the configurations before and after it in
    // the run show that one failure does not end the work.
    swFaults(*app).Set("IComponent2.SetReferencedConfiguration:Polygons", sim::SwFault::Refuse);
    RunCommand();
    // Cleared before the files are opened again, as reading back goes through the same
    // application.
    swFaults(*app).ClearAll();

    auto assembly = ReopenedBoardAssembly();
    ASSERT_TRUE(assembly);
    // After a single run "PcbOnly" stands directly after "Default", because it is made before the
    // layer configurations that start from it. "Polygons" is missing, since a configuration that
    // shows the wrong board state is removed.
    EXPECT_EQ(assembly->GetConfigurationNames(), (Lines{"Default", "PcbOnly", "Tracks", "Pads"}));
    EXPECT_EQ(ComponentsIn(assembly, "PcbOnly").front(), "PCB-12: Default");
    EXPECT_EQ(ComponentsIn(assembly, "Tracks").front(), "PCB-12: Tracks");
    EXPECT_EQ(ComponentsIn(assembly, "Pads").front(), "PCB-12: Pads");
}

TEST_F(Configurations, WithoutABoardPartOnlyPcbOnlyIsMade)
{
    SaveBoardAssembly({"TopPads"}, {}, kTwoResistors);
    // The board component loses its tag: the assembly has no board part.
    auto assembly = Reopened(AssemblyFile(), swDocASSEMBLY);
    // The tag is an attribute owned by the component's feature, which is reached through the
    // simulated component.
    auto board = std::dynamic_pointer_cast<sim::SimSwComponent>(Children(assembly).front())->Feature();
    ASSERT_FALSE(board->OwnedAttributes().empty());
    ASSERT_TRUE(board->OwnedAttributes().front()->Delete(false));
    long errors = 0, warnings = 0;
    // The command opens the assembly from its file, so the deletion has to be saved and the
    // document closed.
    ASSERT_TRUE(assembly->Save3(kSwSaveSilent, errors, warnings));
    CloseAll();
    RunCommand();
    // "PcbOnly" needs no board part, so it is made all the same, while the part file, no longer
    // known as the board, keeps its single configuration.
    EXPECT_EQ(ReopenedBoardAssembly()->GetConfigurationNames(), (Lines{"Default", "PcbOnly"}));
    EXPECT_EQ(ReopenedBoardPart()->GetConfigurationNames(), Lines{"Default"});
}

TEST_F(Configurations, AMissingAssemblyFileIsSaidAndSolidWorksIsReleased)
{
    // No assembly was saved in this test, so the file the command looks for does not exist.
    auto run = worker();
    run->DoConfigurations(true);
    // Asserted because back() on an empty list would be undefined.
    ASSERT_FALSE(responder->Requests().empty());
    EXPECT_EQ(responder->Requests().back().Text, AssemblyFile() + " does not exist");
    EXPECT_EQ(responder->Requests().back().Type, mtInformation);
    // "Create Sketch On New Part" is on again and the command no longer in progress.
    EXPECT_TRUE(server->Installation().Preferences->Toggles[kSwToggleCreateSketchOnNewPart]);
    EXPECT_FALSE(app->CommandInProgress());
    // The connection is given up on this early way out too, not only after a full run.
    EXPECT_FALSE(run->FSwApp);
}

TEST_F(Configurations, MultilayerAssemblyGetsOneConfigurationPerLayerPart)
{
    auto assembly = app->INewAssembly();
    auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    // The components get the names Layer1-1, Layer2-1 and Layer3-1, and each configuration is
    // called after its component with "_Config" added.
    for (const char* layer : {"Layer1.SLDPRT", "Layer2.SLDPRT", "Layer3.SLDPRT"})
        ASSERT_TRUE(asAssembly->AddComponent4(PartFile(layer), "", 0, 0, 0));
    // A suppression that fails is reported and the others go on.
    swFaults(*app).Set("IFeature.SetSuppression2:Layer1-1", sim::SwFault::Refuse);
    w->SetMultiLayerConfigurations(assembly);
    swFaults(*app).ClearAll();
    EXPECT_EQ(linesOf(*w->FErrorReportList), (Lines{"Ml Configs - Suppress failed for : Layer1-1",
                                                     "Ml Configs - Suppress failed for : Layer1-1"}));
    // Components appear as features in the assembly's tree, so the same helper serves here.
    // Layer1-1 is absent from the list because its suppression was refused.
    EXPECT_EQ(SuppressedIn(assembly, "Layer2-1_Config"), Lines{"Layer3-1"});
    // Run again, the configurations there already get what they lack and "Default" keeps everything.
    w->SetMultiLayerConfigurations(assembly);
    // The list was not emptied between the runs, so a count that is still 2 means the second run
    // added no error.
    EXPECT_EQ(w->FErrorReportList->Count(), 2);
    SaveAs(assembly, caseFile("Layers.SLDASM"));

    auto reopened = Reopened(caseFile("Layers.SLDASM"), swDocASSEMBLY);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetConfigurationNames(),
              (Lines{"Default", "Layer1-1_Config", "Layer2-1_Config", "Layer3-1_Config"}));
    EXPECT_EQ(reopened->GetConfigurationByName("Layer2-1_Config")->Comment(), "Layer2-1_Config parts");
    // Each configuration hides the two layers it is not named after, including Layer1-1, which the
    // first run could not suppress.
    EXPECT_EQ(SuppressedIn(reopened, "Layer1-1_Config"), (Lines{"Layer2-1", "Layer3-1"}));
    EXPECT_EQ(SuppressedIn(reopened, "Layer2-1_Config"), (Lines{"Layer1-1", "Layer3-1"}));
    EXPECT_EQ(SuppressedIn(reopened, "Layer3-1_Config"), (Lines{"Layer1-1", "Layer2-1"}));
    EXPECT_EQ(SuppressedIn(reopened, "Default"), Lines{});
}

// Covers a missing name, a name in another case, a refused deletion and a refused switch to
// "Default". A missing configuration counts as success, since the wanted state is already there.
TEST_F(Configurations, DeleteConfigurationByName)
{
    auto part = app->INewPart();
    ASSERT_TRUE(part->AddConfiguration3("Tracks", "", "", 0));
    ASSERT_TRUE(part->AddConfiguration3("Pads", "", "", 0));
    SaveAs(part, caseFile("Part.SLDPRT"));
    part = Reopened(caseFile("Part.SLDPRT"), swDocPART);

    // Missing: True, untouched, but "Default" is made active first.
    ASSERT_TRUE(part->ShowConfiguration2("Tracks"));
    EXPECT_TRUE(w->DeleteConfigurationByName(part, "Polygons"));
    EXPECT_EQ(part->GetConfigurationNames(), (Lines{"Default", "Tracks", "Pads"}));
    std::string active;
    GetActiveConfigurationName(part, active);
    EXPECT_EQ(active, "Default");

    // The lower-case name finds "Tracks", so the comparison ignores case.
    EXPECT_TRUE(w->DeleteConfigurationByName(part, "tracks"));
    swFaults(*app).Set("IModelDoc2.DeleteConfiguration2", sim::SwFault::Refuse);
    EXPECT_FALSE(w->DeleteConfigurationByName(part, "Pads"));
    swFaults(*app).ClearAll();
    // SolidWorks does not delete the configuration that is active. With "Pads" shown, the switch
    // to "Default" is really needed, and when it is refused the deletion is not attempted.
    ASSERT_TRUE(part->ShowConfiguration2("Pads"));
    swFaults(*app).Set("IModelDoc2.ShowConfiguration2", sim::SwFault::Refuse);
    EXPECT_FALSE(w->DeleteConfigurationByName(part, "Pads"));
    swFaults(*app).ClearAll();
    // One error line for each refusal; the missing name added none.
    EXPECT_EQ(linesOf(*w->FErrorReportList),
              (Lines{"Failed to delete configuration : Pads", "Failed to set the Active configuration to : Default"}));
    long errors = 0, warnings = 0;
    ASSERT_TRUE(part->Save3(kSwSaveSilent, errors, warnings));
    // "Tracks" is gone for good, and "Pads" is still there after both failed attempts.
    EXPECT_EQ(Reopened(caseFile("Part.SLDPRT"), swDocPART)->GetConfigurationNames(), (Lines{"Default", "Pads"}));
}

}  // namespace
