// The run's document names taken from the host project's generated documents, or asked of the user
// when the project lacks them; an answer that is no bare name is not taken.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RunPreparationTestSupport.h"
#include "platform/host/sim/SimProjectFile.h"
#include "shell_services/HostDocuments.h"
#include "shell_services/HostProjectDocuments.h"

namespace {

using testsupport::linesOf;

// The status line expected when the names from the project or the user are not used and the
// board's name takes their place.
constexpr const char* kNoNamesText = "Failed to get Assembly or PCB Part names, using PCB document name";

// Shares the helpers that put documents on disk, prepare a run with project names switched on, and
// spell out the fallback paths.
class DocumentNames : public testsupport::RunPreparationTest {
protected:
    std::string existing(const std::string& relative)
    {
        // Writes a real file, because a document that is merely listed in the project does not
        // count. The file's content plays no part in these tests.
        const std::string path = inFolder(relative);
        std::ofstream(path) << "document";
        return path;
    }
    // Prepared with names from the project switched on, after the project was focused.
    std::unique_ptr<TCommonPcb3DFormAdV8> preparedFromProject(bool boardOnly = false)
    {
        // The flags are set before the output folder is assigned and the run prepared. Preparation
        // can switch fDocNamesFromProject off again, which is why tests read it afterwards to
        // learn whether the names were taken.
        auto e = engine();
        e->fDocNamesFromProject = true;
        e->fBoardOnlyMode = boardOnly;
        e->AssignOrCreateOutputFolder(".SOLIDWORKS_MODEL", "Sw2017AssemblyFolder");
        EXPECT_TRUE(e->PrepareFor3dExport(true));
        return e;
    }
    // Path of a name that did not come from an existing project document. It lies in the output
    // folder, whose name is the board's name followed by the suffix given to
    // AssignOrCreateOutputFolder.
    std::string model(const std::string& name) const { return inFolder("Main.SOLIDWORKS_MODEL/") + name; }
};

TEST_F(DocumentNames, TheProjectsExistingDocumentsNameTheRun)
{
    const auto project = focusProject();
    // A document of another kind comes first in the list, so taking the first entry without
    // looking at its extension would fail the test.
    project->AddGeneratedDocument(inFolder("Main.PDF"));
    const std::string assembly = existing("Top.SLDASM");
    const std::string part = existing("TopBoard.SLDPRT");
    project->AddGeneratedDocument(assembly);
    project->AddGeneratedDocument(part);
    const auto e = preparedFromProject();
    EXPECT_EQ(e->FPcbAssemblyFileName, assembly);
    EXPECT_EQ(e->FBoardPartFileName, part);
    EXPECT_TRUE(e->fDocNamesFromProject);
    const auto lines = linesOf(*e->FStatusReportList);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Assembly file name from project : " + assembly), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Board Outline part file name from project : " + part), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PCB Part : " + part), lines.end());
    // With both names found in the project, no dialog may appear.
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(DocumentNames, DocumentsAddedToTheProjectFileAndSavedNameTheNextRun)
{
    const std::string file = inFolder("Main.PrjPcb");
    std::ofstream(file) << R"({"format": "vantrel project", "version": 1, "documents": [{"path": "Main.PcbDoc", "kind": "PCB"}]})";
    sim::OpenProject(*client, file);
    const std::string assembly = existing("Main.SLDASM");
    const std::string part = existing("MainBoard.SLDPRT");
    // Adding changes the project in focus, and saving writes it to its file. Without the save,
    // reading the file again below would bring back a project that lists the board alone.
    ASSERT_TRUE(AddGeneratedDocumentToProject(assembly));
    ASSERT_TRUE(AddGeneratedDocumentToProject(part));
    ASSERT_TRUE(SaveFocusedProject());

    // The saved project, read again, is the one in focus.
    sim::OpenProject(*client, file);
    const auto e = preparedFromProject();
    EXPECT_EQ(e->FPcbAssemblyFileName, assembly);
    EXPECT_EQ(e->FBoardPartFileName, part);
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(DocumentNames, MissingProjectNamesAreAskedForAndOnlyBareNamesAreTaken)
{
    struct Case {
        const char* name;
        std::vector<DialogAnswer> answers;
        bool given;
        int boxes;
    };
    // The cancelled answer carries a text on purpose: the result code decides, and the text must
    // not become a name.
    const DialogAnswer cancel{mrCancel, "Ignored"};
    // The number of boxes shows where the asking stops. A refused first answer ends it after one
    // box, so in "climbs out" the queued "Board" is never asked for, while a bad second answer is
    // reached after two.
    for (const Case& c : {Case{"both given", {{mrOk, "Asm"}, {mrOk, "Board"}}, true, 2},
                          Case{"first cancelled", {cancel}, false, 1},
                          Case{"second cancelled", {{mrOk, "Asm"}, cancel}, false, 2},
                          Case{"first empty", {{mrOk, ""}}, false, 1},
                          Case{"climbs out", {{mrOk, "..\\Asm"}, {mrOk, "Board"}}, false, 1},
                          Case{"names a folder", {{mrOk, "Asm"}, {mrOk, "sub/Board"}}, false, 2},
                          Case{"names a parent", {{mrOk, "Asm"}, {mrOk, "Board.."}}, false, 2}}) {
        SCOPED_TRACE(c.name);
        focusProject();  // no generated documents
        auto answers = std::make_shared<sim::RecordingResponder>();
        // Takes over from the fixture's responder until the end of this pass, so each case counts
        // its own requests and leftover answers do not reach the next one.
        ScopedDialogResponder answering{answers};
        for (const DialogAnswer& answer : c.answers)
            answers->QueueAnswer(answer);
        const auto e = preparedFromProject();
        const auto& asked = answers->Requests();
        // Stops the test on a wrong count, since the lines below index the requests.
        ASSERT_EQ(static_cast<int>(asked.size()), c.boxes);
        EXPECT_EQ(asked[0].Caption, "Assembly File Name");
        EXPECT_EQ(asked[0].Text, "Enter the Assembly Name (No Extension)");
        if (c.boxes == 2) {
            EXPECT_EQ(asked[1].Caption, "Board Outline Part Name");
            EXPECT_EQ(asked[1].Text, "Enter the Board Outline Part Name (No Extension)");
        }
        // The names stand or fall together. When the first box gives "Asm" and the second is
        // cancelled, the assembly still becomes Main.sldasm and not Asm.sldasm.
        EXPECT_EQ(e->FPcbAssemblyFileName, model(c.given ? "Asm.sldasm" : "Main.sldasm"));
        EXPECT_EQ(e->FBoardPartFileName, model(c.given ? "Board.sldprt" : "MainOutLine.sldprt"));
        EXPECT_EQ(e->fDocNamesFromProject, c.given);
        const auto lines = linesOf(*e->FStatusReportList);
        // The fallback line must be there exactly when the names were not given, so both its
        // absence and its presence are checked.
        EXPECT_EQ(std::find(lines.begin(), lines.end(), kNoNamesText) != lines.end(), !c.given);
    }
}

TEST_F(DocumentNames, NamesOfDocumentsNotMadeYetGiveWayToTheBoardsNamesWhenTheUserCancels)
{
    // Both documents are listed in the project but have no file on disk, so the user is asked as
    // if they were not listed. One cancel is enough to end the asking.
    const auto project = focusProject();
    project->AddGeneratedDocument(inFolder("Later.sldasm"));
    project->AddGeneratedDocument(inFolder("LaterBoard.sldprt"));
    responder->QueueResult(mrCancel);
    const auto e = preparedFromProject();
    EXPECT_EQ(responder->Requests().size(), 1U);
    EXPECT_EQ(e->FPcbAssemblyFileName, model("Main.sldasm"));
    EXPECT_EQ(e->FBoardPartFileName, model("MainOutLine.sldprt"));
    EXPECT_FALSE(e->fDocNamesFromProject);
}

TEST_F(DocumentNames, BoardOnlyAndMultiLayerRunsTakeTheirOwnDocuments)
{
    // Board-only: no assembly is needed or reported.
    {
        const auto project = focusProject();
        const std::string part = existing("OnlyBoard.sldprt");
        project->AddGeneratedDocument(part);
        const auto e = preparedFromProject(true);
        EXPECT_EQ(e->FPcbAssemblyFileName, "");
        EXPECT_EQ(e->FBoardPartFileName, part);
        for (const std::string& line : linesOf(*e->FStatusReportList))
            EXPECT_EQ(line.find("Assembly"), std::string::npos) << line;
    }
    // Multi-layer: the second assembly is the board's sub-assembly.
    {
        const auto project = focusProject();
        const std::string assembly = existing("Top.sldasm");
        const std::string board = existing("TopBoard.sldasm");
        // This part exists and is listed first, so a run that took a part for the board here, as a
        // single assembly run does, would show up in the last check.
        project->AddGeneratedDocument(existing("TopBoard.sldprt"));
        project->AddGeneratedDocument(assembly);
        project->AddGeneratedDocument(board);
        // Set before the engine is made and prepared, so that the run starts in multi-layer mode.
        store.SetBooleanInRegistry("MultiLayerMode", true);
        const auto e = preparedFromProject();
        EXPECT_EQ(e->FPcbAssemblyFileName, assembly);
        EXPECT_EQ(e->FBoardPartFileName, board);
    }
}

}  // namespace
