// The board parts of a rigid-flex board, one per stack, built with the open documents closed first,
// and the top assembly of the stacks' sub-assemblies, in the simulated SolidWorks over a test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board_data/RigidFlexRegionBoard.h"
#include "board_data/detail/RigidFlexProfile.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"
#include "WorkerTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::linesOf;
using Lines = std::vector<std::string>;

// Builds the board parts and the top assembly of a two-stack board, then checks the files, the
// open documents and the reopened content. rigidFlexWorker connects, sets the modes and output
// names and fills the multilayer list before a test populates the stacks or builds.
// RigidFlexStackAssembly goes one step further and leaves an open sub-assembly for each stack. The
// helpers share app and w, so saved and isOpen work only once app is set, and attributeValue needs
// the worker stored in w.
class RigidFlexWorker : public testsupport::WorkerTest {
protected:
    // A worker on the rigid-flex board, connected, its documents in the test folder.
    std::unique_ptr<TToSw> rigidFlexWorker(bool aMultiLayerMode)
    {
        // This local hides the member w. The caller stores the returned worker in the member,
        // while app is set here directly.
        auto w = connected();
        app = server->Running();
        w->FMultiLayerMode = aMultiLayerMode;
        w->FBoardOutlineAsAssembly = aMultiLayerMode;
        changeSettings(*w, [](TRunSettings& s) { s.fCreateRigidFlexAssembly = true; });
        w->FPcbAssemblyPath = inFolder("");
        w->FPcbAssemblyFileName = inFolder("Stack.sldasm");
        w->FBoardPartFileName = inFolder("StackOutLine.sldprt");
        // The modes, settings and file names are all in place before the list is filled; the
        // rigid-flex flag is checked straight after it.
        w->PopulateMultiLayerObjectList();
        EXPECT_TRUE(w->fIsRigidFlexPcb);
        // Both lists are emptied so that a test sees only the lines of the step it calls next.
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
        return w;
    }
    // A document of the kind saved under the name in the test folder; left open when asked.
    std::string saved(const std::string& name, int type, bool keepOpen = false)
    {
        // A type other than swDocASSEMBLY gives a part.
        auto document = type == swDocASSEMBLY ? app->INewAssembly() : app->INewPart();
        long errorBits = 0;
        long warningBits = 0;
        const std::string path = inFolder(name);
        EXPECT_TRUE(document->Extension()->SaveAs(path, 0, 1, errorBits, warningBits)) << path;
        if (!keepOpen)
            app->CloseDoc(path);
        return path;
    }
    // A path with no loaded document gives false, and a loaded document counts only if the
    // application also reports it open.
    bool isOpen(const std::string& path) const
    {
        const auto document = app->LoadedDocument(path);
        return document && app->IsOpen(*document);
    }
    // A missing attribute and a missing parameter both give the text "(no attribute)", so a failed
    // comparison prints something readable instead of ending in a null access.
    std::string attributeValue(const std::shared_ptr<IComponent2>& component, const std::string& parameter)
    {
        auto attribute = component->FindAttribute(w->FAttDef, 0);
        auto value = attribute ? attribute->GetParameter(parameter) : nullptr;
        return value ? value->GetStringValue() : "(no attribute)";
    }

    // Declared before w and app, so it is destroyed after both of them.
    testsupport::RigidFlexRegionBoard rigidFlex;  // in focus from here on
    std::unique_ptr<TToSw> w;
    std::shared_ptr<sim::SimSldWorks> app;
};

TEST_F(RigidFlexWorker, EachStackGetsItsBoardPartInModelUnits)
{
    for (const bool multiLayer : {false, true}) {
        SCOPED_TRACE(multiLayer ? "board as assembly" : "one part per stack");
        // The new worker is made before the assignment destroys the one from the previous pass.
        w = rigidFlexWorker(multiLayer);
        w->BuildRigidFlexBoardParts();
        ASSERT_EQ(w->fRigidFlexBoardStacks.size(), 2u);
        for (const auto& stack : w->fRigidFlexBoardStacks) {
            SCOPED_TRACE(stack->fName);
            // With the board as an assembly, the stack's own assembly file is expected; otherwise
            // it is the part file of the stack's first element.
            const std::string file = multiLayer ? stack->fMultiLayerPartAssemblyName : stack->Get(0)->fLayerPartName;
            EXPECT_TRUE(fs::exists(file)) << file;
            // Scaled once: Rigid1 is 2000 by 1000 mil, Flex1 1000 by 1000 mil.
            EXPECT_EQ(stack->fUnitsFlag, suSolidWorksUnits);
            board_data_detail::Box box;
            ASSERT_TRUE(board_data_detail::boxOf(stack->fPcbProfile, box));
            // One mil is 2.54e-5 m, so Rigid1 must be 0.0508 m wide and Flex1 0.0254 m. Applying
            // the factor a second time would miss these by far more than the tolerance.
            EXPECT_NEAR(box.xh - box.xl, (stack->fName == "Rigid1" ? 2000 : 1000) * 2.54e-5, 1e-9);
            EXPECT_NEAR(box.yh - box.yl, 1000 * 2.54e-5, 1e-9);
        }
        // The worker's stack was last filled from the last stack.
        EXPECT_EQ(w->fMultiLayerObjectList->fName, "Flex1");
    }
}

TEST_F(RigidFlexWorker, ReusedStackFilesAreNotRebuiltButTheOpenDocumentsAreClosed)
{
    w = rigidFlexWorker(false);
    changeSettings(*w, [](TRunSettings& s) { s.FReUsePcbPart = true; });
    // The stacks' part files present, and the documents closed first open.
    w->PopulateRigidFlexBoardStacks();
    Lines partFiles;
    for (const auto& stack : w->fRigidFlexBoardStacks) {
        // Only the file name is passed on, because saved puts the test folder in front of it. The
        // next check proves that this gives the very path the stack holds, which reuse depends on.
        partFiles.push_back(saved(fs::path(stack->Get(0)->fLayerPartName).filename().string(), swDocPART));
        EXPECT_EQ(partFiles.back(), stack->Get(0)->fLayerPartName);
    }
    ASSERT_EQ(partFiles.size(), 2u);
    // These stay open on purpose: the sub-assembly names of the two stacks and the file set as
    // FPcbAssemblyFileName.
    const Lines openFiles = {saved("Rigid1.sldasm", swDocASSEMBLY, true), saved("Flex1.sldasm", swDocASSEMBLY, true),
                             saved("Stack.sldasm", swDocASSEMBLY, true)};
    // The contents are read before the build, since the mere existence of a file afterwards would
    // not show whether it had been written again.
    std::vector<std::string> before;
    for (const auto& file : partFiles)
        before.push_back(test_support::ReadFileBytes(file));

    w->BuildRigidFlexBoardParts();
    ASSERT_EQ(w->fRigidFlexBoardStacks.size(), 2u);
    for (std::size_t i = 0; i < partFiles.size(); ++i)
        EXPECT_EQ(test_support::ReadFileBytes(partFiles[i]), before[i]) << partFiles[i];
    for (const auto& file : openFiles)
        EXPECT_FALSE(isOpen(file)) << file;
    EXPECT_EQ(linesOf(*w->FErrorReportList), Lines{});
}

TEST_F(RigidFlexWorker, ABoardThatIsNotRigidFlexGivesOnlyItsLine)
{
    // The plain board of the worker fixture in focus again.
    client->PcbServer()->SetCurrentBoard(board.board);
    const ScopedHostClient plain(client);
    w = connected();
    app = server->Running();
    w->FPcbAssemblyFileName = inFolder("Main.sldasm");
    w->PopulateMultiLayerObjectList();
    w->FErrorReportList->Clear();
    // Counted just before the call, so the equal count at the end shows that the call left no
    // additional document behind.
    const std::size_t documents = app->Documents().size();
    w->BuildRigidFlexBoardParts();
    EXPECT_EQ(linesOf(*w->FErrorReportList), Lines{"Not a Rigid/Flex PCB or no Rigid/Flex PCBs found"});
    EXPECT_EQ(app->Documents().size(), documents);
}

// Brings the worker to the point where only the top assembly remains to be created.
class RigidFlexStackAssembly : public RigidFlexWorker {
protected:
    void SetUp() override
    {
        w = rigidFlexWorker(false);
        w->PopulateRigidFlexBoardStacks();
        for (const auto& stack : w->fRigidFlexBoardStacks) {
            // Gives each stack a recognisable value, for example "Rigid1Stack", which must come
            // back as SwElementName on that stack's component.
            stack->fPcbProfile.fParameterValue = stack->fName + "Stack";
            subAssemblies.push_back(saved(stack->fRigidFlexAssemblyName, swDocASSEMBLY, true));
        }
    }
    // Closing first makes the content come from the saved file and not from the document still in
    // memory.
    std::shared_ptr<IModelDoc2> reopened()
    {
        app->CloseDoc(inFolder("Stack.sldasm"));
        return w->SwOpen(inFolder("Stack.sldasm"), swDocASSEMBLY);
    }

    // Paths in stack order, so index 0 belongs to Rigid1 and index 1 to Flex1.
    Lines subAssemblies;
};

TEST_F(RigidFlexStackAssembly, OneTaggedSubAssemblyPerStackSavedWithItsConfigurations)
{
    w->CreateRigidFlexStackAssembly(inFolder("Stack.sldasm"));
    EXPECT_EQ(linesOf(*w->FErrorReportList), Lines{});
    for (const auto& file : subAssemblies)
        EXPECT_FALSE(isOpen(file)) << file;

    const auto top = reopened();
    ASSERT_TRUE(top);
    const auto& components = sim::SimDocOf(top)->Components();
    ASSERT_EQ(components.size(), 2u);
    const struct {
        std::string name, file, attribute, element;
    } expected[] = {{"Rigid1_Assembly_SubAssembly", subAssemblies[0], "Rigid1_Assembly_Attribute", "Rigid1Stack"},
                    {"Flex1_Assembly_SubAssembly", subAssemblies[1], "Flex1_Assembly_Attribute", "Flex1Stack"}};
    // The expected list starts with the default configuration and grows by one name per component,
    // in component order. Comparing whole vectors therefore checks the order as well as the names.
    Lines configurations = {"Default"};
    for (std::size_t i = 0; i < components.size(); ++i) {
        const auto& component = components[i];
        SCOPED_TRACE(expected[i].name);
        // Only the start of the name is compared, since SolidWorks adds an instance number to a
        // component's name.
        EXPECT_EQ(component->Name2().rfind(expected[i].name, 0), 0u) << component->Name2();
        EXPECT_EQ(fs::path(component->GetPathName()), fs::path(expected[i].file));
        EXPECT_TRUE(component->Fixed());
        EXPECT_EQ(attributeValue(component, "SwElementName"), expected[i].element);
        configurations.push_back(component->Name2() + "_Config");
    }
    EXPECT_EQ(top->GetConfigurationNames(), configurations);
}

TEST_F(RigidFlexStackAssembly, AStopAfterAStackSkipsTheConfigurationsAndTheSave)
{
    // The stop is already requested when the call begins, yet one component is still added, so the
    // request takes effect after a stack and not before the first.
    w->FAllowStop = true;
    w->FStopRequest = true;
    w->CreateRigidFlexStackAssembly(inFolder("Stack.sldasm"));
    const auto open = app->LoadedDocument(inFolder("Stack.sldasm"));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Components().size(), 1u);  // the first stack only, in the open document
    const auto top = reopened();
    ASSERT_TRUE(top);
    EXPECT_TRUE(sim::SimDocOf(top)->Components().empty());  // as the new assembly was first saved
    EXPECT_EQ(top->GetConfigurationNames(), Lines{"Default"});
}

}  // namespace
