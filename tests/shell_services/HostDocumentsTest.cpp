// Opening, navigating to and saving host documents, and saving the focused project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/host/sim/SimProjectFile.h"
#include "shell_services/HostDocuments.h"
#include "support/DocumentHost.h"
#include "support/FileBytes.h"

namespace {

using testsupport::DocumentHost;

// Writes a board document to the host's folder without handing it to the client. The file then
// exists but is not open, which is the starting state for opening it by path and for refusing to
// save a closed document.
std::shared_ptr<sim::SimPcbDocument> savedBoard(DocumentHost& h, const std::string& name)
{
    const auto document = std::make_shared<sim::SimPcbDocument>(std::make_shared<sim::SimBoard>(name), h.PathOf(name));
    document->Save();
    return document;
}

TEST(HostDocuments, OpeningGivesANewDocumentOnlyAndNavigatesWhenAsked)
{
    DocumentHost h;
    savedBoard(h, "A.PcbDoc");
    const std::string path = h.PathOf("A.PcbDoc");
    // Held by reference, so the checks below see processes run later without fetching the list
    // again.
    const auto& runs = h.client->Processes().Runs();

    const auto opened = OpenDocumentByPath(path, "PCB", false);
    ASSERT_TRUE(opened);
    // The returned object is the very one registered with the client, not a second document for
    // the same file.
    EXPECT_EQ(h.client->GetDocumentByPath(path), opened);
    EXPECT_TRUE(runs.empty());
    // Open already: no document, but the navigation still runs.
    EXPECT_FALSE(OpenDocumentByPath(path, "PCB", true));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Process, "Client:Navigate");
    // Address takes the path as given. The null result of the call above therefore means only that
    // nothing new was opened, not that the call had no effect.
    EXPECT_EQ(runs[0].Parameters, "Mode=Go|Address=" + path);
    EXPECT_FALSE(OpenDocumentIfClosed(path, "PCB"));

    // A file that does not exist is neither opened nor navigated to; other kinds open nothing.
    EXPECT_FALSE(OpenDocumentByPath(h.PathOf("Missing.PcbDoc"), "PCB", true));
    EXPECT_FALSE(OpenDocumentIfClosed(h.PathOf("A.SchDoc"), "SCH"));
    // Still the single run from the earlier navigation, so neither of the two calls above started
    // a process.
    EXPECT_EQ(runs.size(), 1u);

    // Takes the host away for the rest of the test. The simulated client itself lives on in h, so
    // its list of runs can still be read to show that no navigation was started.
    ScopedHostClient noHost{nullptr};
    EXPECT_FALSE(OpenDocumentByPath(h.PathOf("A.PcbDoc"), "PCB", true));
    EXPECT_FALSE(SaveDocumentByPath(path));
    EXPECT_EQ(runs.size(), 1u);
}

TEST(HostDocuments, SavingNeedsAnOpenDocumentAndBothSavesToSucceed)
{
    DocumentHost h;
    const auto document = h.OpenBoard(std::make_shared<sim::SimBoard>("B.PcbDoc"), "B.PcbDoc");
    const std::string path = document->GetFileName();
    savedBoard(h, "Closed.PcbDoc");

    // The file is on disk but its document is not open, so there is nothing to save and the result
    // is false.
    EXPECT_FALSE(SaveDocumentByPath(h.PathOf("Closed.PcbDoc")));
    document->SetModified(true);
    EXPECT_TRUE(SaveDocumentByPath(path));
    // The flag was set just before the save, so finding it cleared shows that the document really
    // was saved and not merely reported as such.
    EXPECT_FALSE(document->Modified());
    // The document stays open while its saves fail, which separates this false result from the one
    // for a closed document.
    document->RefuseSaves(true);
    EXPECT_FALSE(SaveDocumentByPath(path));
    EXPECT_NE(document->LastSaveFailure().find("write-protected"), std::string::npos);
}

TEST(HostDocuments, TheFocusedProjectIsSavedToItsFile)
{
    DocumentHost h;
    EXPECT_FALSE(SaveFocusedProject());  // the free documents are no file
    const std::string file = h.PathOf("P.PrjPcb");
    {
        // The inner block closes the stream, so the text is completely on disk before the project
        // is opened from it.
        std::ofstream out(file);
        out << R"({"format": "vantrel project", "version": 1, "documents": [{"path": "P.PcbDoc", "kind": "PCB"}]})";
    }
    const auto project = sim::OpenProject(*h.client, file);
    // Changes the project in memory only. The file written above does not name this document, so
    // it can appear there only through the save.
    project->Project()->DM_AddGeneratedDocument(h.PathOf("P.SLDASM"));
    ASSERT_TRUE(SaveFocusedProject());
    EXPECT_EQ(test_support::ReadFileBytes(file), sim::ProjectFileText(*project->Project()));
    // The document was added with its full path, but the quoted text holds the bare name, so a
    // file beside the project is stored relative to the project's folder.
    EXPECT_NE(test_support::ReadFileBytes(file).find("\"P.SLDASM\""), std::string::npos);

    // With no project in focus there is nothing to save, and the routine answers false instead of
    // raising.
    h.client->Workspace()->SetFocusedProject(nullptr);
    EXPECT_FALSE(SaveFocusedProject());
}

TEST(HostDocuments, ANewPcbDocumentTakesItsName)
{
    DocumentHost h;
    const std::string name = h.PathOf("New.PcbDoc");
    ASSERT_TRUE(CreateNewPcbDocument(name));
    const auto document = h.client->GetDocumentByPath(name);
    ASSERT_TRUE(document);
    // The kind is checked as well as the name, since a document registered under the right path
    // could still be of another kind.
    EXPECT_EQ(document->GetKind(), "PCB");
    EXPECT_TRUE(h.dialogs->Requests().empty());
}

}  // namespace
