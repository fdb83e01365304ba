// The board part and assembly documents around a run: the new board part document, finding the board
// part or browsing to it, the active PCB assembly, and the documents the host project lists as generated,
// over files in a temporary folder, the simulated SolidWorks and a copy of the sample's project.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimProjectFile.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "support/FileBytes.h"
#include "WorkerTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::holds;
using testsupport::linesOf;
using Lines = std::vector<std::string>;

// The sample is only the source of a copy: ToSwProjectDocuments copies it into the temporary
// folder, so saves made by a test never reach the example itself.
const fs::path kSampleProject = fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" / "Demo.PrjPcb";
constexpr const char* kPartFilter = "SolidWorks Part (*.SldPrt)|*.SLDPRT";

// SetUp leaves a connected worker in w and the simulated SolidWorks it drives in app, with nothing
// reported yet. Tests set the worker's fields directly, call one of its methods, and read the
// outcome from its report lists, the recorded dialogs and the open documents.
class ToSwBoardPartDocuments : public testsupport::WorkerTest {
protected:
    void SetUp() override
    {
        w = connected();
        app = server->Running();
        // A fatal failure here keeps the test body from running, which matters because the helpers
        // dereference app without checking it.
        ASSERT_TRUE(app);
        clearReports();
    }
    // Status bar calls are not cleared here. A test that must show that no new text appeared
    // compares the number of calls before and after instead.
    void clearReports()
    {
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
        responder->ClearRequests();
    }
    Lines errors() const { return linesOf(*w->FErrorReportList); }
    Lines statuses() const { return linesOf(*w->FStatusReportList); }
    // The document is closed again after saving, so the path returned names a file on disk that is
    // not open. Tests that need it open call open() themselves.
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
    // The error and warning bits are dropped; a caller learns of a failure from a null result.
    // Opening also makes the document the active one, which the tests of the active assembly rely
    // on.
    std::shared_ptr<IModelDoc2> open(const std::string& path, int type = swDocPART)
    {
        long errorBits = 0;
        long warningBits = 0;
        return app->OpenDoc6(path, type, 0, "", errorBits, warningBits);
    }
    // An assembly file holding the tagged board part.
    std::string savedPcbAssembly()
    {
        // The board must be on disk before it is placed, because placing refuses a part file that
        // does not exist.
        const std::string board = saved("Board.sldprt");
        const std::string file = inFolder("Pcb.sldasm");
        auto assembly = w->SwNewAssembly(file);
        // The attribute put on the component here is what makes this a PCB assembly. Plain.sldasm,
        // saved without it, is turned down by GetActiveTopLevelAssembly.
        EXPECT_TRUE(w->PlaceBoardOutlinePartInAssembly(assembly, board, "PCB", "SwBoardOutlinePartAttribute",
                                                       "BoardOutlinePart"));
        // Saving comes after placing, so that the component and its attribute are in the file when
        // a test opens it again.
        EXPECT_TRUE(w->SwSave(assembly));
        app->CloseDoc(file);
        return file;
    }
    // Looks through the whole history of calls for one whose whole text matches, so it proves that
    // a text was shown at some time, not that it is showing now or came in a certain order.
    bool statusBarShowed(const std::string& text) const
    {
        const auto& calls = client->StatusBar().Calls();
        return std::any_of(calls.begin(), calls.end(), [&](const auto& call) { return call.Text == text; });
    }

    std::unique_ptr<TToSw> w;
    std::shared_ptr<sim::SimSldWorks> app;
};

TEST_F(ToSwBoardPartDocuments, TheNewBoardPartIsTitledUnlessTheBoardIsAnAssembly)
{
    // A save that fails leaves the title as it was set, where a save would give it the file's name.
    for (const bool asAssembly : {false, true}) {
        SCOPED_TRACE(asAssembly ? "board as an assembly" : "board as a part");
        const std::string file = inFolder("MainOutLine.sldprt");
        w->FBoardOutlineAsAssembly = asAssembly;
        clearReports();
        // The forced result holds for the next save only, so it is set again in each pass. The
        // model must still come back after the failed save, with the failure reported.
        app->ForceNextSaveResult(1, 0);
        std::shared_ptr<IModelDoc2> model;
        w->CreateBoardOutlinePartDoc(file, model);
        ASSERT_TRUE(model);
        // Two booleans are compared: as a part the title must be exactly "Board Outline Part", and
        // as an assembly it must be anything else.
        EXPECT_EQ(model->GetTitle() == "Board Outline Part", !asAssembly) << model->GetTitle();
        EXPECT_TRUE(holds(*w->FErrorReportList, "Failed to save Outline Part before placing outlines : " + file));
        EXPECT_TRUE(statusBarShowed("PCB Part"));
        EXPECT_TRUE(statusBarShowed("Setting up"));
        // The save failed, so the document is closed by its title rather than by the file path.
        app->CloseDoc(model->GetTitle());
    }
}

TEST_F(ToSwBoardPartDocuments, TheNewBoardPartReplacesAnOpenDocumentOfThatName)
{
    const std::string file = saved("MainOutLine.sldprt");
    // SimDocOf gives the simulated document behind the interface, so the later comparisons are
    // about the identity of the document and not about its name, which is the same for both.
    const auto previous = sim::SimDocOf(open(file));
    ASSERT_TRUE(previous);
    std::shared_ptr<IModelDoc2> model;
    w->CreateBoardOutlinePartDoc(file, model);
    ASSERT_TRUE(model);
    EXPECT_NE(sim::SimDocOf(model), previous);
    EXPECT_FALSE(app->IsOpen(*previous));
    // Activating by file name must now lead to the new document, which shows that the name has
    // passed from the closed one to it.
    EXPECT_EQ(sim::SimDocOf(w->SwActivateDoc(file)), sim::SimDocOf(model));
    EXPECT_EQ(errors(), Lines{});

    // Without SolidWorks nothing is made.
    auto unconnected = worker();
    // model still holds the part made above, so finding it null afterwards shows that the method
    // clears its out parameter even when it makes nothing.
    unconnected->CreateBoardOutlinePartDoc(file, model);
    EXPECT_FALSE(model);
}

TEST_F(ToSwBoardPartDocuments, APartTemplateHoldingAnAssemblyGivesTheWindowsBoxAndNoModel)
{
    const fs::path assemblyTemplate = app->GetUserPreferenceStringValue(kSwStringDefaultAssemblyTemplate);
    const std::string partTemplate = inFolder("Board.prtdot");
    // The assembly template is copied under a part template's extension, so the file passes for a
    // part template by name, but a document made from it is not a part.
    fs::copy_file(assemblyTemplate, partTemplate);
    // The worker already exists at this point, so the test depends on the template setting being
    // read when the part is created, not when the worker is built.
    store.SetStringInRegistry("PartTemplateFilename", partTemplate);
    std::shared_ptr<IModelDoc2> model;
    w->CreateBoardOutlinePartDoc(inFolder("MainOutLine.sldprt"), model);
    EXPECT_FALSE(model);
    ASSERT_EQ(responder->Requests().size(), 1u);
    const DialogRequest& box = responder->Requests().front();
    EXPECT_EQ(box.Text, "The product requires Windows 7 or more recent windows versions\r\n"
                        "If you are not running any of these contact Brenvault\r\nInterface not supported");
    EXPECT_EQ(box.Type, mtError);
    EXPECT_EQ(box.Buttons, MsgButtons({mbYes, mbNo}));
    EXPECT_FALSE(fs::exists(inFolder("MainOutLine.sldprt")));
}

TEST_F(ToSwBoardPartDocuments, TheActiveTopLevelAssembly)
{
    const std::string pcbAssembly = savedPcbAssembly();
    const std::string plainAssembly = saved("Plain.sldasm", swDocASSEMBLY);
    const std::string part = saved("Part.sldprt");
    const std::string question = "Failed to get the Active document, do you want to browse to a document?";
    // Each case gives the document active at the start and the answers to the dialogs in the order
    // they will be asked, then the errors, dialogs and result expected.
    struct Case {
        const char* name;
        std::string active;  // the document active before; empty: none
        int activeType;
        std::vector<DialogAnswer> answers;
        // Expected:
        Lines errors;
        Lines asked;  // the texts or captions of the dialogs, in order
        bool model;
    };
    // The type of the active document decides the path. A part gives an error and the question,
    // while an assembly without the attribute gives an error and ends there. A browsed document is
    // checked too: choosing Part.sldprt adds "Part.sldprt is not a PCB assembly" as a second error
    // and leaves the model null.
    const std::vector<Case> cases = {
        {"an active part: the user is asked to browse", part, swDocPART, {{mrNo, {}}},
         {"Part.sldprt is not an Assembly"}, {question}, false},
        {"an assembly without the board attribute: no browsing", plainAssembly, swDocASSEMBLY, {},
         {"Plain.sldasm is not a PCB assembly"}, {}, false},
        {"an active PCB assembly", pcbAssembly, swDocASSEMBLY, {}, {}, {}, true},
        {"browsed to a PCB assembly", part, swDocPART, {{mrYes, {}}, {mrOk, pcbAssembly}},
         {"Part.sldprt is not an Assembly"}, {question, "Browse to SolidWorks Document"}, true},
        {"browsed to a part, which is dropped", part, swDocPART, {{mrYes, {}}, {mrOk, part}},
         {"Part.sldprt is not an Assembly", "Part.sldprt is not a PCB assembly"},
         {question, "Browse to SolidWorks Document"}, false},
        {"browsing cancelled", part, swDocPART, {{mrYes, {}}, {mrCancel, {}}}, {"Part.sldprt is not an Assembly"},
         {question, "Browse to SolidWorks Document"}, false},
    };
    // The name has to be assigned before the loop; without it "Assembly filename not assigned" is
    // reported, as the end of this test shows.
    w->FPcbAssemblyFileName = pcbAssembly;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(c.active, c.activeType));
        clearReports();
        for (const DialogAnswer& answer : c.answers)
            responder->QueueAnswer(answer);
        std::shared_ptr<IModelDoc2> model;
        w->GetActiveTopLevelAssembly(model);
        EXPECT_EQ(errors(), c.errors);
        Lines asked;
        // Message boxes are identified by their text and file dialogs by their caption, so one
        // list can hold both in the order they appeared.
        for (const DialogRequest& request : responder->Requests())
            asked.push_back(request.Kind == dkMessage ? request.Text : request.Caption);
        EXPECT_EQ(asked, c.asked);
        ASSERT_EQ(model != nullptr, c.model);
        if (model) {
            EXPECT_EQ(fs::path(model->GetPathName()), fs::path(pcbAssembly));
            EXPECT_EQ(statuses(), Lines{"Pcb.sldasm is a PCB assembly"});
        }
        // Two requests mean that the question was answered with yes and the browse dialog
        // followed, so the last one is the file dialog.
        if (responder->Requests().size() == 2) {
            const DialogRequest& browse = responder->Requests().back();
            // Parts can be chosen in this dialog as well as assemblies, which is how the case of
            // browsing to a part can arise.
            EXPECT_EQ(browse.Filter, "SW Assembly (*.SldAsm)|*.SLDASM|SW Part (*.SldPrt)|*.SLDPRT");
            EXPECT_EQ(fs::path(browse.InitialDir), folder.Path());
        }
        // All three files are closed whichever were opened, so no document left over from this
        // case can be the active one in the next.
        for (const std::string& file : {pcbAssembly, plainAssembly, part})
            app->CloseDoc(file);
    }

    w->FPcbAssemblyFileName.clear();
    clearReports();
    std::shared_ptr<IModelDoc2> model;
    w->GetActiveTopLevelAssembly(model);
    EXPECT_EQ(errors().front(), "Assembly filename not assigned");
}

TEST_F(ToSwBoardPartDocuments, TheBoardPartIsFoundOpenedOrBrowsedTo)
{
    // The path ends with a separator because path, name and extension are joined as plain strings.
    w->FOutlinePartPath = folder.Path().string() + "/";
    w->FOutlinePartName = "MainOutLine";
    const std::string file = inFolder("MainOutLine.sldprt");
    const std::string other = saved("Other.sldprt");
    std::shared_ptr<IModelDoc2> model;

    // Missing: the user browses, and cancels.
    w->GetBoardOutlinePartDoc(model);
    // No answer was queued for this dialog, and the responder then acts as a user who cancels.
    EXPECT_FALSE(model);
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests().front().Caption, "Browse to Board Outline Part");
    EXPECT_EQ(responder->Requests().front().Filter, kPartFilter);
    EXPECT_EQ(fs::path(responder->Requests().front().InitialDir), folder.Path());
    // Missing: the user chooses another part, which is opened.
    responder->QueueAnswer({mrOk, other});
    // MainOutLine.sldprt is still missing here, so the part comes from the browse dialog and has
    // the path chosen there.
    w->GetBoardOutlinePartDoc(model);
    ASSERT_TRUE(model);
    EXPECT_EQ(fs::path(model->GetPathName()), fs::path(other));

    // Present and not open: opened, the status bar says so.
    saved("MainOutLine.sldprt");
    w->GetBoardOutlinePartDoc(model);
    ASSERT_TRUE(model);
    EXPECT_TRUE(statusBarShowed("Opening"));
    EXPECT_TRUE(statusBarShowed("MainOutLine.sldprt"));
    // Present and open: used as it is.
    const auto previous = sim::SimDocOf(model);
    // The title no longer matches the file name, yet the same document must come back. The
    // unchanged number of status bar calls then shows that it was not opened a second time.
    ASSERT_TRUE(previous->SetTitle2("Edited"));
    const auto barCalls = client->StatusBar().Calls().size();
    w->GetBoardOutlinePartDoc(model);
    EXPECT_EQ(sim::SimDocOf(model), previous);
    EXPECT_EQ(client->StatusBar().Calls().size(), barCalls);
    EXPECT_EQ(errors(), Lines{});

    // Browsing to any part.
    clearReports();
    responder->QueueAnswer({mrOk, other});
    w->BrowseAndOpenPart(model);
    ASSERT_TRUE(model);
    EXPECT_EQ(fs::path(model->GetPathName()), fs::path(other));
    EXPECT_EQ(responder->Requests().back().Caption, "Browse to Part");
    // The string starts with a text so that the check can tell a cancelled dialog that empties it
    // from one that leaves it alone.
    std::string chosen = "kept?";
    w->BrowseToPart(chosen);
    EXPECT_EQ(chosen, "");
}

TEST_F(ToSwBoardPartDocuments, TheBoardPartForAnUpdate)
{
    // This worker is not connected beforehand. GetBoardPartForUpdate has to connect it, so each
    // use is followed by ReleaseSolidWorks before the next worker is made.
    auto update = worker();
    EXPECT_FALSE(update->GetBoardPartForUpdate());  // not built yet: the user cancels browsing
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests().front().Caption, "Browse to Board Outline Part");
    // The file name is read back from the fields that the failed call filled in, so the part saved
    // below lies exactly where the next worker looks.
    const std::string file = update->FOutlinePartPath + update->FOutlinePartName + update->FLibPartExt;
    EXPECT_EQ(fs::path(file).filename(), "MainOutLine.sldprt");
    update->ReleaseSolidWorks();

    update = worker();
    // saved() takes a name inside the temporary folder, so the full path is first made relative to
    // it.
    saved(fs::relative(file, folder.Path()).string());
    EXPECT_TRUE(update->GetBoardPartForUpdate());
    update->ReleaseSolidWorks();

    focusNoBoard();
    clearReports();
    update = worker();
    EXPECT_FALSE(update->GetBoardPartForUpdate());
    // Without a board in focus the method gives up before it looks for a part, so the user is not
    // asked to browse.
    EXPECT_TRUE(responder->Requests().empty());
}

// Adds an open copy of the sample project to the base fixture, and has the worker take its
// document names from the project's list of generated documents.
class ToSwProjectDocuments : public ToSwBoardPartDocuments {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, since it creates the worker that is changed below.
        ToSwBoardPartDocuments::SetUp();
        fs::copy_file(kSampleProject, projectFile);
        project = sim::OpenProject(*client, projectFile);
        w->fDocNamesFromProject = true;
    }
    // The project lists the generated documents, saved so.
    void listGenerated(const std::vector<std::string>& files)
    {
        // Entries go into the open project and are then saved, so the project in memory and the
        // file on disk list the same documents when the worker starts.
        for (const std::string& file : files)
            project->Project()->DM_AddGeneratedDocument(file);
        ASSERT_TRUE(project->DoSafeFileSave(projectFile.string()));
    }

    fs::path projectFile = folder.Path() / "Demo.PrjPcb";
    std::shared_ptr<sim::SimProjectFileDocument> project;
    // Neither file exists at the start; a test that needs one present saves it under the same
    // name.
    std::string assemblyFile = inFolder("Demo.sldasm");
    std::string partFile = inFolder("DemoOutLine.sldprt");
};

TEST_F(ToSwProjectDocuments, MissingDocumentsAreCreatedAddedAndTheProjectSaved)
{
    listGenerated({assemblyFile, partFile});
    w->CheckForSwDocsInAltiumProject();
    EXPECT_EQ(errors(), Lines{});
    Lines added = statuses();
    added.erase(added.begin());  // the assembly template SwNewAssembly names
    // The order is part of the check: the assembly is added first, then the board part, and the
    // project is saved once after both.
    EXPECT_EQ(added, (Lines{"SolidWorks document added to project : " + assemblyFile,
                            "SolidWorks document added to project : " + partFile, "Saved current PCB project"}));
    EXPECT_TRUE(fs::exists(assemblyFile));
    EXPECT_TRUE(fs::exists(partFile));
    // Listed already, they are not listed twice.
    EXPECT_EQ(project->Project()->DM_GeneratedDocumentCount(), 2);
    // The file is read afresh, so this checks what was saved, where the line above checks the
    // project in memory.
    EXPECT_EQ(sim::ReadProjectFile(projectFile)->DM_GeneratedDocumentCount(), 2);
}

TEST_F(ToSwProjectDocuments, ADocumentTheProjectLacksIsAddedAndTheSavedProjectListsIt)
{
    // Without the assembly the project gives no names: the run's own names are used.
    listGenerated({partFile});
    w->FPcbAssemblyFileName = assemblyFile;
    w->FBoardPartFileName = partFile;
    w->CheckForSwDocsInAltiumProject();
    EXPECT_EQ(errors(), Lines{});
    EXPECT_TRUE(holds(*w->FStatusReportList, "Saved current PCB project"));
    const auto reread = sim::ReadProjectFile(projectFile);
    ASSERT_EQ(reread->DM_GeneratedDocumentCount(), 2);
    // Indexes start at zero: the part listed beforehand is entry 0, and the assembly added by the
    // worker is appended as entry 1.
    EXPECT_EQ(fs::path(reread->DM_GeneratedDocuments(1)->DM_FullPath()), fs::path(assemblyFile));

    // Both present, added again, and a project that cannot be saved.
    project->Project()->DM_AddGeneratedDocument(inFolder("Extra.sldprt"));
    // The extra entry above makes the open project differ from its file, and the save is then
    // refused. The method still returns true, so a failed save is reported but does not count as a
    // failure of the documents.
    project->RefuseSaves(true);
    clearReports();
    EXPECT_TRUE(w->CreateSwDocsAndAddToAltiumProject(true));
    EXPECT_EQ(errors(), Lines{"Failed to save current PCB project after adding document"});
}

TEST_F(ToSwProjectDocuments, PresentDocumentsAreNeitherCreatedAddedNorSaved)
{
    saved("Demo.sldasm", swDocASSEMBLY);
    saved("DemoOutLine.sldprt");
    listGenerated({assemblyFile, partFile});
    // Read after listGenerated, which itself saves the project, so any later difference would come
    // from the worker.
    const std::string before = test_support::ReadFileBytes(projectFile);
    const std::size_t documents = app->Documents().size();
    w->CheckForSwDocsInAltiumProject();
    EXPECT_EQ(errors(), Lines{});
    EXPECT_FALSE(holds(*w->FStatusReportList, "Saved current PCB project"));
    EXPECT_FALSE(holds(*w->FStatusReportList, "SolidWorks document added to project : " + assemblyFile));
    // The number of open documents has not changed, so the files were not opened and left open in
    // order to find that they exist.
    EXPECT_EQ(app->Documents().size(), documents);
    EXPECT_EQ(test_support::ReadFileBytes(projectFile), before);
}

TEST_F(ToSwProjectDocuments, BoardOnlyModeMakesNoAssemblyAndARefusedAddStopsAtOnce)
{
    w->fBoardOnlyMode = true;
    listGenerated({partFile});
    w->CheckForSwDocsInAltiumProject();
    // The exact list also shows that no assembly was begun, since SwNewAssembly would have put its
    // template message in front.
    EXPECT_EQ(statuses(), (Lines{"SolidWorks document added to project : " + partFile, "Saved current PCB project"}));
    EXPECT_TRUE(fs::exists(partFile));
    EXPECT_FALSE(fs::exists(assemblyFile));

    // Without a project in focus the add fails: the board part is not made.
    fs::remove(partFile);
    w->fBoardOnlyMode = false;
    w->FPcbAssemblyFileName = assemblyFile;
    client->Workspace()->SetFocusedProject(nullptr);
    clearReports();
    // The assembly is created on disk before it is added to the project, so its file remains when
    // the add fails. The method then returns false without going on to the board part.
    EXPECT_FALSE(w->CreateSwDocsAndAddToAltiumProject(true));
    EXPECT_EQ(errors(), Lines{"Failed to add document to the current Altium project : " + assemblyFile});
    EXPECT_TRUE(fs::exists(assemblyFile));
    EXPECT_FALSE(fs::exists(partFile));
}

}  // namespace
