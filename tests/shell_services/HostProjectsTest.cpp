/*
 * Checks the routines that answer questions about the project and document in focus, using a
 * simulated workspace. The first test registers the workspace module by hand, so it can also cover
 * the state before any workspace exists; the later ones let DocumentHost provide it. A routine
 * finds the workspace through the module's export, and that lookup has to be reset whenever the
 * export changes. From the workspace it goes on to the focused project and its documents or
 * variants, and each of these steps may come up empty without an error being shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimWorkspace.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "shell_services/HostDocuments.h"
#include "shell_services/HostProjectDocuments.h"
#include "shell_services/HostProjects.h"
#include "shell_services/HostSchematic.h"
#include "shell_services/MessagePanelClass.h"
#include "support/DocumentHost.h"

namespace {

TEST(HostProjects, OnlyTheFreeDocumentsProjectInFocusCounts)
{
    constexpr THandle kModule = 0x7400;
    auto os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
    // An earlier test may have left a workspace in the lookup, so it is cleared before the case
    // without one.
    ResetWorkspaceManagerLookup();
    EXPECT_FALSE(IsFreeDocumentsProject());  // no workspace

    auto workspace = std::make_shared<sim::SimWorkspace>();
    os->RegisterModule(kWorkspaceManagerLibrary, kModule);
    sim::ExportWorkspace(kModule, workspace);
    // The failed lookup above has to be forgotten, and only after the module is registered and its
    // workspace exported, or the next call could still see none.
    ResetWorkspaceManagerLookup();
    // No project has been put in focus yet, so a new simulated workspace starts with its
    // free-documents project there.
    EXPECT_TRUE(IsFreeDocumentsProject());
    struct Case {
        const char* fileName;
        bool free;
    };
    // The words are looked for anywhere in the file name and without regard to case, so My Free
    // Documents.PrjPcb counts. FreeDocuments.PrjPcb does not, because the space between the words
    // is missing.
    for (const Case c : {Case{"free documents", true}, Case{"My Free Documents.PrjPcb", true}, Case{"Main.PrjPcb", false},
                         Case{"FreeDocuments.PrjPcb", false}}) {
        workspace->SetFocusedProject(std::make_shared<sim::SimProject>(c.fileName, std::string("C:\\P\\") + c.fileName));
        EXPECT_EQ(IsFreeDocumentsProject(), c.free) << c.fileName;
    }
    workspace->SetFocusedProject(nullptr);
    EXPECT_FALSE(IsFreeDocumentsProject());

    // The export and the lookup outlast this test's objects, so both are cleared before the
    // workspace goes away.
    SetHostModuleExport(kModule, kGetWorkspaceExport, nullptr);
    ResetWorkspaceManagerLookup();
}

}  // namespace

namespace project_routines {

using testsupport::DocumentHost;

// Gives the host an empty project in focus and returns it, so a test can fill it directly and then
// read it back through the routines.
std::shared_ptr<sim::SimProject> focusProject(DocumentHost& h)
{
    auto project = std::make_shared<sim::SimProject>("Main.PrjPcb", h.PathOf("Main.PrjPcb"));
    h.client->Workspace()->SetFocusedProject(project);
    return project;
}

// Reduces documents to their kinds in the order found, so one comparison checks content, order and
// count together.
std::vector<std::string> kindsOf(const std::vector<std::shared_ptr<IDocument>>& documents)
{
    std::vector<std::string> kinds;
    for (const auto& document : documents)
        kinds.push_back(document->DM_DocumentKind());
    return kinds;
}

TEST(HostProjectRoutines, TheFocusedDocumentIsAPcbOrLibraryInAnyCase)
{
    DocumentHost h;
    EXPECT_FALSE(IsFocusedDocumentPcbOrPcbLib());  // nothing in focus
    struct Case {
        const char* kind;
        bool pcb;
    };
    // The kind must match as a whole: PCBPROJECT begins with PCB and is still refused, as is an
    // empty kind.
    for (const Case c : {Case{"pcblib", true}, Case{"PCB", true}, Case{"SCH", false}, Case{"PCBPROJECT", false},
                         Case{"", false}}) {
        h.client->Workspace()->SetFocusedDocument(std::make_shared<sim::SimProjectDocument>("/p/X", c.kind));
        EXPECT_EQ(IsFocusedDocumentPcbOrPcbLib(), c.pcb) << c.kind;
    }
    EXPECT_TRUE(h.dialogs->Requests().empty());

    // A board shown in the host is the focused document.
    h.client->Workspace()->SetFocusedDocument(nullptr);
    h.OpenBoard(std::make_shared<sim::SimBoard>("A.PcbDoc"), "A.PcbDoc");
    EXPECT_TRUE(IsFocusedDocumentPcbOrPcbLib());
}

TEST(HostProjectRoutines, DocumentsOfAKindAreComparedWithoutCaseAndUnknownAlsoByPart)
{
    DocumentHost h;
    const auto project = focusProject(h);
    EXPECT_EQ(GetFocusedProjectPath(), h.PathOf("Main.PrjPcb"));
    // The mixture has one kind in lower case, UNKNOWN in two spellings and a longer kind
    // containing it, so each way of comparing gives a different result. The list is also the order
    // in which results must appear.
    for (const char* kind : {"PCB", "sch", "SCHLIB", "UNKNOWN", "UNKNOWN_OTHER", "unknown", "OUTPUTJOB"})
        project->AddSourceDocument(std::string("/p/") + kind, kind);
    std::vector<std::shared_ptr<IDocument>> all;
    CollectProjectLogicalDocuments(all);
    EXPECT_EQ(all.size(), 7u);

    struct Case {
        const char* kind;
        std::vector<std::string> found;
    };
    // Kinds are compared whole and without case, except that UNKNOWN in capitals also matches as a
    // part. So UNKNOWN finds UNKNOWN_OTHER while Unknown does not, and LIB finds nothing although
    // SCHLIB contains it.
    const Case cases[] = {{"SCH", {"sch"}},
                          {"pcb", {"PCB"}},
                          {"UNKNOWN", {"UNKNOWN", "UNKNOWN_OTHER", "unknown"}},
                          {"Unknown", {"UNKNOWN", "unknown"}},
                          {"LIB", {}}};
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<IDocument>> documents;
        CollectProjectDocumentsOfKind(documents, c.kind);
        EXPECT_EQ(kindsOf(documents), c.found) << c.kind;
    }
}

TEST(HostProjectRoutines, VariantsAreListedWithTheirDescriptions)
{
    DocumentHost h;
    const auto project = focusProject(h);
    // Only the first variant gets a variation, so its count of one below shows that variants keep
    // their own variations and their order.
    project->AddVariant("Lite")->AddVariation("R5", eVariation_NotFitted);
    project->AddVariant("Full");
    std::vector<std::shared_ptr<IProjectVariant>> variants;
    GetProjectVariants(variants);
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0]->DM_VariationCount(), 1);
    rtl::TStringList lines;
    // A line already in the list must survive, since the routine appends and does not clear.
    lines.Add("kept");
    ListProjectVariantDescriptions(lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), (std::vector<std::string>{"kept", "Lite", "Full"}));
}

TEST(HostProjectRoutines, AGeneratedDocumentIsAddedOnceAndFoundByItsFileName)
{
    DocumentHost h;
    const auto project = focusProject(h);
    ASSERT_TRUE(AddGeneratedDocumentToProject(h.PathOf("Out/Board.SLDASM")));
    // Adding the same path again still reports success, because the document is in the project as
    // asked, but the count below stays at one.
    EXPECT_TRUE(AddGeneratedDocumentToProject(h.PathOf("Out/Board.SLDASM")));
    EXPECT_EQ(project->DM_GeneratedDocumentCount(), 1);
    // Folder and case both differ from the path that was added; only the file name Board.SLDASM is
    // compared. The next check fails because its extension is another one.
    EXPECT_TRUE(IsGeneratedDocumentOfProject(project, "C:\\Elsewhere\\board.sldasm"));
    EXPECT_FALSE(IsGeneratedDocumentOfProject(project, h.PathOf("Board.SLDPRT")));
    EXPECT_FALSE(IsGeneratedDocumentOfProject(nullptr, h.PathOf("Out/Board.SLDASM")));
    std::vector<std::shared_ptr<IDocument>> generated;
    // A null project leaves the list alone, just as it made the check above answer false.
    CollectProjectGeneratedDocuments(nullptr, generated);
    EXPECT_TRUE(generated.empty());
}

TEST(HostProjectRoutines, WithoutAWorkspaceOrAFocusedProjectEveryRoutineIsEmpty)
{
    for (const bool workspace : {false, true}) {
        SCOPED_TRACE(workspace ? "no focused project" : "no workspace");
        DocumentHost h;
        // No project is in focus in either pass. The first pass also takes away the workspace, so
        // the routines meet an empty result at two different depths.
        h.client->Workspace()->SetFocusedProject(nullptr);
        if (!workspace) {
            SetHostModuleExport(DocumentHost::kWorkspaceModule, kGetWorkspaceExport, nullptr);
            ResetWorkspaceManagerLookup();
        }
        // One set of lists is passed through all the calls. As the routines append, a single check
        // at the end catches an entry added by any of them.
        rtl::TStringList lines;
        std::vector<std::shared_ptr<IDocument>> documents;
        std::vector<std::shared_ptr<IProjectVariant>> variants;
        EXPECT_EQ(GetFocusedProjectPath(), "");
        EXPECT_FALSE(IsFreeDocumentsProject());
        EXPECT_FALSE(IsFocusedDocumentPcbOrPcbLib());
        EXPECT_FALSE(AddGeneratedDocumentToProject(h.PathOf("A.SLDASM")));
        EXPECT_FALSE(SaveFocusedProject());
        GetProjectVariants(variants);
        ListProjectVariantDescriptions(lines);
        ListProjectGeneratedDocuments(lines);
        CollectProjectLogicalDocuments(documents);
        // UNKNOWN is the kind with the widest match, so it would be the likeliest to pick
        // something up.
        CollectProjectDocumentsOfKind(documents, "UNKNOWN");
        CollectSchematicDocumentParameters(true, lines);
        CollectSchematicDocumentParameters(false, lines);
        CollectPartParameterNames(lines);
        std::vector<std::shared_ptr<IPart>> parts;
        CollectSchematicParts(parts);
        EXPECT_EQ(lines.Count(), 0);
        EXPECT_TRUE(documents.empty() && variants.empty() && parts.empty());
        // An absent workspace or project is an ordinary state, so it must not bring up a message.
        EXPECT_TRUE(h.dialogs->Requests().empty());
    }
}

}  // namespace project_routines
