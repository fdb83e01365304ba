// Creating free PCB documents, showing and closing documents through the host client.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/host/sim/SimPcbServer.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "shell_services/HostDocuments.h"
#include "support/DocumentHost.h"

namespace {

using testsupport::DocumentHost;

// Asks the simulated PCB server for the board it now treats as current. The result is null when no
// board is shown, and tests compare it by pointer with a document's Board(), so it tells which
// document is in front.
std::shared_ptr<IPCB_Board> currentBoard(const DocumentHost& h) { return h.client->PcbServer()->GetCurrentPCBBoard(); }

TEST(HostDocumentLifecycle, FreePcbDocumentIsAnEmptyBoardOnDiskThatCanBeShownAndClosed)
{
    // Each test builds its own host, so documents, dialogs and the focused project start afresh
    // and paths from PathOf lie in that host's folder.
    DocumentHost h;
    const auto source = h.OpenBoard(std::make_shared<sim::SimBoard>("Main.PcbDoc"), "Main.PcbDoc");
    const std::string temp = h.PathOf("Top LayerTracksOutline.PcbDoc");

    ASSERT_TRUE(CreateFreePcbDocument(temp));
    EXPECT_TRUE(std::filesystem::exists(temp));
    // Success has to be silent. A request recorded here would mean the routine reported an error
    // although it returned true.
    EXPECT_TRUE(h.dialogs->Requests().empty());
    ASSERT_TRUE(h.client->GetDocumentByPath(temp));
    EXPECT_EQ(h.client->GetDocumentByPath(temp)->GetFileName(), temp);

    ShowDocumentByPath(temp);
    const auto board = currentBoard(h);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetState_FileName(), temp);
    // Switching to the source and back to the new document proves that showing works in both
    // directions. It also leaves the new document in front, which the closing step below depends
    // on.
    ShowDocumentByPath(source->GetFileName());
    EXPECT_EQ(currentBoard(h), source->Board());
    ShowDocumentByPath(temp);

    rtl::TStringList open;
    ListOpenServerDocumentFiles(open);
    // IndexOf gives -1 for a name that is not in the list, so zero or more means the new document
    // is listed, at whatever position.
    EXPECT_GE(open.IndexOf(temp), 0);

    // Closing the shown document shows the one opened before it; the file stays.
    EXPECT_TRUE(CloseDocumentAndVerify(rtl::UpperCase(temp)));
    // The document was closed through its path in upper case but is looked up here as it was
    // created, so closing must match paths without regard to case.
    EXPECT_FALSE(h.client->GetDocumentByPath(temp));
    EXPECT_TRUE(std::filesystem::exists(temp));
    EXPECT_EQ(currentBoard(h), source->Board());
    // Nothing open under that name any more: still verified.
    EXPECT_TRUE(CloseDocumentAndVerify(temp));
}

TEST(HostDocumentLifecycle, DocumentTheHostKeepsOpenIsNotVerifiedClosed)
{
    DocumentHost h;
    const auto source = h.OpenBoard(std::make_shared<sim::SimBoard>("Main.PcbDoc"), "Main.PcbDoc");
    // The client is told to keep this one path open, so the close request is made but the document
    // stays. The result must come from looking at what is open afterwards, not from having asked.
    h.client->RefuseToClose(source->GetFileName());
    EXPECT_FALSE(CloseDocumentAndVerify(source->GetFileName()));
    EXPECT_TRUE(h.client->GetDocumentByPath(source->GetFileName()));
}

// Showing a document the host cannot bring up raises and changes nothing; closing the current document
// does not bring it up in its place.
TEST(HostDocumentLifecycle, DocumentTheHostCannotShowRaises)
{
    DocumentHost h;
    const auto source = h.OpenBoard(std::make_shared<sim::SimBoard>("Main.PcbDoc"), "Main.PcbDoc");
    // Opened second, so this is the current board when the test starts showing and closing.
    const auto other = h.OpenBoard(std::make_shared<sim::SimBoard>("Other.PcbDoc"), "Other.PcbDoc");
    h.client->RefuseToShow(source->GetFileName());
    EXPECT_THROW(ShowDocumentByPath(source->GetFileName()), rtl::Exception);
    EXPECT_EQ(currentBoard(h), other->Board());
    // The close itself succeeds. The only document left is the one the host refuses to show, so no
    // board is current afterwards, unlike the first test, where the earlier document came back.
    EXPECT_TRUE(CloseDocumentAndVerify(other->GetFileName()));
    EXPECT_FALSE(currentBoard(h));
}

TEST(HostDocumentLifecycle, FreeDocumentLeavesTheFocusedProject)
{
    DocumentHost h;
    const auto project = std::make_shared<sim::SimProject>("Main.PrjPcb", h.PathOf("Main.PrjPcb"));
    h.client->Workspace()->SetFocusedProject(project);
    const std::string temp = h.PathOf("Temp.PcbDoc");
    // The path is entered in upper case while the document is created in mixed case, so taking it
    // out of the focused project must ignore case.
    project->DM_AddSourceDocument(rtl::UpperCase(temp));  // the host adds new documents to the project in focus

    ASSERT_TRUE(CreateFreePcbDocument(temp));
    EXPECT_TRUE(project->SourceDocuments().empty());
    const auto free = std::dynamic_pointer_cast<sim::SimProject>(h.client->Workspace()->DM_FreeDocumentsProject());
    ASSERT_TRUE(free);
    // The free-documents project holds the path exactly as it was passed in, not the upper-case
    // form that was removed from the other project.
    EXPECT_EQ(free->SourceDocuments(), std::vector<std::string>{temp});

    // With the free-documents project itself in focus nothing moves.
    h.client->Workspace()->SetFocusedProject(free);
    ASSERT_TRUE(CreateFreePcbDocument(h.PathOf("Second.PcbDoc")));
    // The second document was created successfully, yet the list still holds just the first path:
    // the routine moves entries only out of another focused project.
    EXPECT_EQ(free->SourceDocuments(), std::vector<std::string>{temp});
}

TEST(HostDocumentLifecycle, FreePcbDocumentNeedsAFolderAWorkspaceAndAFocusedProject)
{
    DocumentHost h;
    // This folder is never made, so the document's parent is absent while the rest of the host is
    // in working order.
    const std::string missing = (h.folder.Path() / "missing").string();
    const std::string name = (std::filesystem::path(missing) / "Temp.PcbDoc").string();
    EXPECT_FALSE(CreateFreePcbDocument(name));
    ASSERT_EQ(h.dialogs->Requests().size(), 1u);
    const auto& box = h.dialogs->Requests()[0];
    EXPECT_EQ(box.Type, mtError);
    // The text must begin with the full document name and a bar, and the folder is then looked for
    // anywhere after it, so the wording in between is free to change.
    EXPECT_TRUE(rtl::StartsText("Exception setting up document " + name + " | ", box.Text)) << box.Text;
    EXPECT_NE(box.Text.find("the folder " + missing + " does not exist"), std::string::npos) << box.Text;
    // A failed creation must not make the folder as a side effect, nor leave a document registered
    // with the client.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(h.client->GetDocumentByPath(name));

    // The folder exists from here on, so a missing project in focus is the one thing that can make
    // this call fail.
    h.client->Workspace()->SetFocusedProject(nullptr);
    EXPECT_FALSE(CreateFreePcbDocument(h.PathOf("NoFocus.PcbDoc")));
    EXPECT_FALSE(std::filesystem::exists(h.PathOf("NoFocus.PcbDoc")));

    // The export is cleared first and the lookup reset second. In the other order a lookup in
    // between could find the workspace again and keep it.
    SetHostModuleExport(DocumentHost::kWorkspaceModule, kGetWorkspaceExport, nullptr);
    ResetWorkspaceManagerLookup();
    EXPECT_FALSE(CreateFreePcbDocument(h.PathOf("NoWorkspace.PcbDoc")));
    EXPECT_FALSE(std::filesystem::exists(h.PathOf("NoWorkspace.PcbDoc")));
}

}  // namespace
