// The board part entering an assembly (open or activate, add, move, name, configure, tag, fix, rebuild,
// show) over saved files in the simulated SolidWorks, each guarded step failing on its own; and the
// whole road on saved files: the board part document made, placed in a new assembly, saved, reopened
// and found again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sldworks/sim/SwDocumentListing.h"
#include "solidworks/SwBoardDocuments.h"
#include "solidworks/SwConfigurations.h"
#include "support/RunSettingsChange.h"
#include "WorkerTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::linesOf;
using Lines = std::vector<std::string>;

// Both names are passed to each placing call. The first names the attribute, and the second comes
// back from the component as the value of its SwElementName parameter.
constexpr const char* kBoardAttribute = "SwBoardOutlinePartAttribute";
constexpr const char* kElement = "BoardOutlinePart";

// Tests work on real files in the test folder and look at the result through the simulated
// SolidWorks, including its record of calls. Faults set on app make one named call refuse or
// raise, which is how single steps are made to fail.
class ToSwBoardPart : public testsupport::WorkerTest {
protected:
    void SetUp() override
    {
        w = connected();
        app = server->Running();
        ASSERT_TRUE(app);
        clearReports();
    }
    void clearReports()
    {
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
    }
    Lines errors() const { return linesOf(*w->FErrorReportList); }
    Lines statuses() const { return linesOf(*w->FStatusReportList); }
    // A part (or an assembly) saved under the name in the test folder and closed again.
    std::string saved(const std::string& name, int type = swDocPART)
    {
        auto document = type == swDocASSEMBLY ? app->INewAssembly() : app->INewPart();
        long errorBits = 0;
        long warningBits = 0;
        const std::string path = inFolder(name);
        EXPECT_TRUE(document->Extension()->SaveAs(path, 0, 1, errorBits, warningBits)) << path;
        app->CloseDoc(path);
        return path;
    }
    // Gives null unless there is exactly one component, so a test that asserts the result also
    // catches a board placed twice.
    std::shared_ptr<sim::SimSwComponent> onlyComponent(const std::shared_ptr<IModelDoc2>& assembly)
    {
        const auto& components = sim::SimDocOf(assembly)->Components();
        return components.size() == 1 ? components.front() : nullptr;
    }
    // A missing attribute or parameter gives "(no attribute)" rather than an empty text, so it
    // cannot be confused with a designator that was stored empty.
    std::string attributeValue(const std::shared_ptr<IComponent2>& component, const std::string& parameter)
    {
        auto attribute = component->FindAttribute(w->FAttDef, 0);
        auto value = attribute ? attribute->GetParameter(parameter) : nullptr;
        return value ? value->GetStringValue() : "(no attribute)";
    }
    // Compares the whole recorded line, with its arguments and the name at its end, against the
    // calls since the start. A test that cares when a call was made notes the number of calls
    // first and searches from there.
    bool called(const std::string& call) const
    {
        const auto& calls = app->Runtime().Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // A document that is loaded but not open does not count, so this can be false for a part that
    // an assembly still refers to.
    bool isOpen(const std::string& path) const
    {
        const auto document = app->LoadedDocument(path);
        return document && app->IsOpen(*document);
    }

    std::unique_ptr<TToSw> w;
    std::shared_ptr<sim::SimSldWorks> app;
};

TEST_F(ToSwBoardPart, TheBoardPartIsMadePlacedTaggedFixedAndFoundAgainAfterReopening)
{
    const std::string boardFile = inFolder("MainOutLine.sldprt");
    const std::string assemblyFile = inFolder("Main.sldasm");
    std::shared_ptr<IModelDoc2> part;
    w->CreateBoardOutlinePartDoc(boardFile, part);
    ASSERT_TRUE(part);
    EXPECT_TRUE(fs::exists(boardFile));

    auto assembly = w->SwNewAssembly(assemblyFile);
    ASSERT_TRUE(assembly);
    EXPECT_TRUE(w->PlaceBoardOutlinePartInAssembly(assembly, boardFile, "PCB", kBoardAttribute, kElement));
    EXPECT_EQ(errors(), Lines{});
    const auto component = onlyComponent(assembly);
    ASSERT_TRUE(component);
    // The display name "PCB" replaces the name taken from the file, and SolidWorks keeps its
    // instance suffix: "PCB" becomes "PCB-1".
    EXPECT_EQ(component->Name2(), "PCB-1");
    EXPECT_EQ(component->ReferencedConfiguration(), "Default");
    EXPECT_TRUE(component->Fixed());
    // Entries 9 to 11 of the transform array hold the translation in x, y and z, so this checks
    // that the board sits on the assembly's origin.
    const std::vector<double> place = component->Transform2()->ArrayData();
    EXPECT_EQ((std::vector<double>{place[9], place[10], place[11]}), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(attributeValue(component, "SwElementName"), kElement);
    EXPECT_EQ(attributeValue(component, "SwDesignator"), "PCB");
    // The footprint parameter holds the full path of the board part file, not just its name.
    EXPECT_EQ(attributeValue(component, "SwFootprint"), boardFile);
    // Recorded calls end with the document's title, so the title is read here, before the save
    // further down could change it.
    const std::string title = assembly->GetTitle();
    EXPECT_TRUE(called("CompConfigProperties4(2, 1, true, false, , false) PCB-1"));
    EXPECT_TRUE(called("ForceRebuild3(true) " + title));
    EXPECT_TRUE(called("ShowNamedView2(*Isometric, 7) " + title));
    // The feature tree is on again, and the board part's own window is closed.
    EXPECT_TRUE(assembly->FeatureManager()->FeatureTreeDisplay());
    EXPECT_FALSE(assembly->DisplayLocked());
    EXPECT_FALSE(isOpen(boardFile));

    ASSERT_TRUE(w->SwSaveAs(assembly, assemblyFile));
    // The assembly is closed before it is opened again, so the attribute and the component found
    // below have come from the file and not from memory.
    app->CloseDoc(assemblyFile);
    auto reopened = w->SwOpen(assemblyFile, swDocASSEMBLY);
    ASSERT_TRUE(reopened);
    std::shared_ptr<IModelDoc2> board;
    // The board is looked up by the worker's attribute definition, which is why the attribute must
    // survive saving.
    GetBoardOutlinePartMdoc(reopened, w->FAttDef, board);
    ASSERT_TRUE(board);
    EXPECT_EQ(fs::path(board->GetPathName()), fs::path(boardFile));
    // The finders that compare names without the instance suffix still find the renamed board.
    EXPECT_TRUE(SetComponentReferencedConfig(reopened, "PCB", "Default"));

    // GetActiveTopLevelAssembly needs the assembly name assigned. The assembly reopened above is
    // the active document, so it is returned without any browsing.
    w->FPcbAssemblyFileName = assemblyFile;
    clearReports();
    std::shared_ptr<IModelDoc2> active;
    w->GetActiveTopLevelAssembly(active);
    EXPECT_EQ(active, reopened);
    EXPECT_EQ(statuses(), Lines{reopened->GetTitle() + " is a PCB assembly"});
    EXPECT_EQ(w->GetActiveConfigName(), "Default");

    std::ostringstream listing;  // what `vantrel show-model` prints of the assembly
    sim::WriteSwDocumentListing(*sim::SimDocOf(reopened), listing);
    EXPECT_NE(listing.str().find("PCB-1: "), std::string::npos) << listing.str();
    EXPECT_NE(listing.str().find("configuration \"Default\", at (0, 0, 0), rotation 0, top, fixed"), std::string::npos)
        << listing.str();
}

TEST_F(ToSwBoardPart, PlacingTheBoardPartEdgeCases)
{
    // The expected fields show how far placing got: the name, the designator in the attribute,
    // whether the component is fixed, and whether the board part's own window is still open.
    struct Case {
        const char* name;
        const char* file;
        int type;
        std::string displayName;
        bool selectRefused;
        bool bypass;
        // Expected:
        std::string componentName;
        std::string designator;
        bool fixed;
        bool boardStaysOpen;
    };
    // The display name goes to both the component's name and its designator, so an empty one gives
    // "Plain-1" and an empty designator. If selecting is refused, renaming, configuring and fixing
    // are skipped, but the attribute is still written: "Floating-1" with designator "PCB".
    // Bypassing also leaves the attribute in place and changes only whether the board part is
    // closed.
    const std::vector<Case> cases = {
        {"an assembly extension in capitals opens as an assembly", "Board.SLDASM", swDocASSEMBLY, "PCB", false, false,
         "PCB-1", "PCB", true, false},
        {"an empty display name keeps SolidWorks' name", "Plain.sldprt", swDocPART, "", false, false, "Plain-1", "",
         true, false},
        {"a component that cannot be selected stays floating", "Floating.sldprt", swDocPART, "PCB", true, false,
         "Floating-1", "PCB", false, false},
        {"bypassing the attributes leaves the board part open", "Bypass.sldprt", swDocPART, "PCB", false, true, "PCB-1",
         "PCB", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = saved(c.file, c.type);
        auto assembly = app->INewAssembly();
        clearReports();
        if (c.selectRefused)
            swFaults(*app).Set("IComponent2.Select4", sim::SwFault::Refuse);
        // Set in every pass, also to false, so the bypass of one case does not carry over into
        // another.
        changeSettings(*w, [&](TRunSettings& s) { s.fBypassAssigningBoardOutlineAttributes = c.bypass; });
        // The record of calls runs across all cases, so the search below starts from this point to
        // see only those of the present case.
        const std::size_t callsBefore = app->Runtime().Calls().size();

        EXPECT_TRUE(w->PlaceBoardOutlinePartInAssembly(assembly, file, c.displayName, kBoardAttribute, kElement));
        // Faults are lifted before the checks, which use the simulated SolidWorks themselves.
        swFaults(*app).ClearAll();
        EXPECT_EQ(errors(), Lines{});
        const auto component = onlyComponent(assembly);
        ASSERT_TRUE(component);
        EXPECT_EQ(component->Name2(), c.componentName);
        EXPECT_EQ(attributeValue(component, "SwDesignator"), c.designator);
        EXPECT_EQ(component->Fixed(), c.fixed);
        EXPECT_EQ(isOpen(file), c.boardStaysOpen);
        const auto& calls = app->Runtime().Calls();
        const bool configured = std::any_of(calls.begin() + static_cast<long>(callsBefore), calls.end(),
                                            [](const std::string& call) { return call.rfind("CompConfigProperties4", 0) == 0; });
        // The configuration properties are set only on a selected component, so the call is
        // missing exactly when selecting was refused.
        EXPECT_EQ(configured, !c.selectRefused);
        // Needed for the bypass case, which leaves its part open.
        app->CloseDoc(file);
    }
}

TEST_F(ToSwBoardPart, InsertingActivatesAnOpenBoardPartAndMovesItByTheOffset)
{
    // Open, then its file gone: only activating it can still place it.
    const std::string file = saved("Board.sldprt");
    long errorBits = 0;
    long warningBits = 0;
    ASSERT_TRUE(app->OpenDoc6(file, swDocPART, 0, "", errorBits, warningBits));
    // With the file gone, a worker that tried to open the part again would fail, so a placed
    // component proves that the open document was activated.
    fs::remove(file);
    auto assembly = app->INewAssembly();
    std::shared_ptr<IComponent2> component;
    w->InsertBoardOutlinePart(assembly, file, component, true, 0.0016);
    ASSERT_TRUE(component);
    EXPECT_EQ(errors(), Lines{});
    const std::vector<double> place = component->Transform2()->ArrayData();
    // A positive offset moves the board down along y: 0.0016 ends up as -0.0016, with x and z left
    // at 0.
    EXPECT_EQ((std::vector<double>{place[9], place[10], place[11]}), (std::vector<double>{0, -0.0016, 0}));
    EXPECT_EQ(client->StatusBar().Text(2), "Placing sub-part : " + file);

    // A file that is neither open nor on disk.
    const std::string missing = inFolder("Missing.sldprt");
    // component still refers to the board placed above, so the null that follows shows that a
    // failed insertion clears it.
    w->InsertBoardOutlinePart(assembly, missing, component, false, 0);
    EXPECT_FALSE(component);
    EXPECT_EQ(errors().back(), "Failed to Open Board Outline Part : " + missing);

    clearReports();
    EXPECT_FALSE(w->PlaceBoardOutlinePartInAssembly(assembly, missing, "PCB", kBoardAttribute, kElement));
    // The call to saved() in the arguments also creates Other.sldprt, which the next placing needs
    // on disk in order to get as far as adding the component.
    EXPECT_FALSE(w->PlaceBoardOutlinePartInAssembly(nullptr, saved("Other.sldprt"), "PCB", kBoardAttribute, kElement));
    swFaults(*app).Set("IAssemblyDoc.AddComponent4", sim::SwFault::Raise);
    EXPECT_FALSE(w->PlaceBoardOutlinePartInAssembly(assembly, inFolder("Other.sldprt"), "PCB", kBoardAttribute, kElement));
    // The missing file and the null assembly each stop at once with a single message. The raised
    // call gives three, from the inside out: the exception, the part that could not be placed, and
    // the placing as a whole.
    EXPECT_EQ(errors(), (Lines{"Failed to place PCB part, file does not exist : " + missing,
                               "Mdoc is nil, cannot place the Board Outline part",
                               "Exception placing board outline part : The call IAssemblyDoc.AddComponent4 failed",
                               "Failed to place PCB Part " + inFolder("Other.sldprt"), "Failed to place Board Outline Part"}));
    // The feature tree must be on again even after the exception, or the user would be left with
    // an assembly whose tree is hidden.
    EXPECT_TRUE(assembly->FeatureManager()->FeatureTreeDisplay());
}

// Finishing a placed board is a chain of steps guarded one by one. Each case breaks one call and
// checks that its own effect is missing while the steps after it still take place.
TEST_F(ToSwBoardPart, EachFinishingStepFailsOnItsOwn)
{
    const std::string raised = "The call ";
    struct Case {
        const char* call;
        sim::SwFault fault;
        Lines errors;  // <call> stands for the raised text
        std::string name;
        bool attribute;
        bool fixed;
        bool rebuilt;
    };
    // A refused name or configuration is passed over without a message, while the same call
    // raising is reported. Refused configuration properties and a refused attribute are reported
    // too. Only a failed renaming leaves "Board-1"; in the other cases the name is already
    // "PCB-1".
    const std::vector<Case> cases = {
        {"IComponent2.SetName2", sim::SwFault::Refuse, {}, "Board-1", true, true, true},
        {"IComponent2.SetName2", sim::SwFault::Raise,
         {"Exception setting Board Part Feature Mgr. name | The call IComponent2.SetName2 failed"}, "Board-1", true, true,
         true},
        {"IComponent2.SetReferencedConfiguration", sim::SwFault::Refuse, {}, "PCB-1", true, true, true},
        {"IComponent2.SetReferencedConfiguration", sim::SwFault::Raise,
         {"Exception setting default configuration : The call IComponent2.SetReferencedConfiguration failed"}, "PCB-1",
         true, true, true},
        {"IAssemblyDoc.CompConfigProperties4", sim::SwFault::Refuse,
         {"Failed to assign Component Config Properties for PCB"}, "PCB-1", true, true, true},
        {"IAssemblyDoc.CompConfigProperties4", sim::SwFault::Raise,
         {"Exception assigning Component Config Properties for  : PCB | The call IAssemblyDoc.CompConfigProperties4 failed"},
         "PCB-1", true, true, true},
        {"IAttributeDef.CreateInstance5", sim::SwFault::Refuse, {"failed to add attribute data to PCB Part : "}, "PCB-1",
         false, true, true},
        {"IAssemblyDoc.FixComponent", sim::SwFault::Raise,
         {"Exception fixing PCB Part : The call IAssemblyDoc.FixComponent failed"}, "PCB-1", true, false, true},
        {"IModelDoc2.ForceRebuild3", sim::SwFault::Raise,
         {"Exception on Force Rebuild after placing PCB Part : The call IModelDoc2.ForceRebuild3 failed"}, "PCB-1", true,
         true, false},
    };
    const std::string file = saved("Board.sldprt");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + (c.fault == sim::SwFault::Raise ? " raising" : " refused"));
        auto assembly = app->INewAssembly();
        std::shared_ptr<IComponent2> component;
        // The component is inserted before the fault is set, so the fault can only strike in the
        // finishing steps.
        w->InsertBoardOutlinePart(assembly, file, component, false, 0);
        ASSERT_TRUE(component);
        clearReports();
        const std::size_t callsBefore = app->Runtime().Calls().size();
        swFaults(*app).Set(c.call, c.fault);
        // The text "PCB" of the configuration lines is fixed, whatever the display name.
        EXPECT_TRUE(w->FinishBoardPartComponent(assembly, component, file, "PCB", kBoardAttribute, kElement));
        swFaults(*app).ClearAll();
        EXPECT_EQ(errors(), c.errors);
        EXPECT_EQ(component->Name2(), c.name);
        // The component refers to "Default" in every case, including those where setting it is
        // refused or raises.
        EXPECT_EQ(component->ReferencedConfiguration(), "Default");
        EXPECT_EQ(component->FindAttribute(w->FAttDef, 0) != nullptr, c.attribute);
        EXPECT_EQ(sim::SimDocOf(assembly)->Components().front()->Fixed(), c.fixed);
        const auto& calls = app->Runtime().Calls();
        // Only calls made since the fault was set are searched, so a rebuild made in an earlier
        // case cannot satisfy the check.
        EXPECT_EQ(std::find(calls.begin() + static_cast<long>(callsBefore), calls.end(),
                            "ForceRebuild3(true) " + assembly->GetTitle()) != calls.end(),
                  c.rebuilt);
        // This assembly was never saved, so it is closed by its title.
        app->CloseDoc(assembly->GetTitle());
    }
    // A missing assembly or component makes the method return false, unlike the failing steps
    // above, after which it still returned true.
    EXPECT_FALSE(w->FinishBoardPartComponent(nullptr, nullptr, file, "PCB", kBoardAttribute, kElement));
    EXPECT_FALSE(w->FinishBoardPartComponent(app->INewAssembly(), nullptr, file, "PCB", kBoardAttribute, kElement));
}

}  // namespace
