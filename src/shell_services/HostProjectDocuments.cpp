/*
 * Lists a project's logical and generated documents and registers new generated ones. The
 * collectors append to the caller's vector without clearing it, and the filtering and listing
 * routines are built on them. Most entry points take the focused project at the time of the call,
 * while the generated-document routines that accept a project work on the one they are given.
 */
#include "shell_services/HostProjectDocuments.h"

#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/MessagePanelClass.h"

namespace {

// Empty both without a workspace and without a focused project, so callers need a single test.
std::shared_ptr<IProject> focusedProject()
{
    const auto workspace = GetWorkspaceFromManager();
    return workspace ? workspace->DM_FocusedProject() : nullptr;
}

}  // namespace

void ListProjectGeneratedDocuments(rtl::TStringList& lines)
{
    std::vector<std::shared_ptr<IDocument>> documents;
    // A missing project may be passed straight on, as the collector then appends nothing.
    CollectProjectGeneratedDocuments(focusedProject(), documents);
    for (const auto& document : documents)
        if (document)
            lines.Add(document->DM_FullPath());
}

void CollectProjectLogicalDocuments(std::vector<std::shared_ptr<IDocument>>& documents)
{
    const auto project = focusedProject();
    if (!project)
        return;
    const int count = project->DM_LogicalDocumentCount();
    // Empty entries are passed on; CollectProjectDocumentsOfKind drops them.
    for (int i = 0; i < count; ++i)
        documents.push_back(project->DM_LogicalDocuments(i));
}

void CollectProjectDocumentsOfKind(std::vector<std::shared_ptr<IDocument>>& documents, const std::string& kind)
{
    std::vector<std::shared_ptr<IDocument>> logical;
    CollectProjectLogicalDocuments(logical);
    // Only the exact upper-case "UNKNOWN" widens the match to kinds that contain the word, such as
    // "Unknown Text". For other kinds the whole text must agree, apart from case.
    const bool unknown = kind == "UNKNOWN";
    for (const auto& document : logical) {
        if (!document)
            continue;
        const std::string documentKind = document->DM_DocumentKind();
        if (rtl::SameText(documentKind, kind) ||
            (unknown && rtl::UpperCase(documentKind).find("UNKNOWN") != std::string::npos))
            documents.push_back(document);
    }
}

void CollectProjectGeneratedDocuments(const std::shared_ptr<IProject>& project,
                                      std::vector<std::shared_ptr<IDocument>>& documents)
{
    if (!project)
        return;
    const int count = project->DM_GeneratedDocumentCount();
    for (int i = 0; i < count; ++i)
        documents.push_back(project->DM_GeneratedDocuments(i));
}

bool IsGeneratedDocumentOfProject(const std::shared_ptr<IProject>& project, const std::string& path)
{
    std::vector<std::shared_ptr<IDocument>> documents;
    CollectProjectGeneratedDocuments(project, documents);
    // Folders are left out of the comparison: "C:\Out\report.txt" matches a generated
    // "D:\Old\Report.TXT".
    const std::string fileName = rtl::ExtractFileName(path);
    for (const auto& document : documents)
        if (document && rtl::SameText(rtl::ExtractFileName(document->DM_FullPath()), fileName))
            return true;
    return false;
}

bool AddGeneratedDocumentToProject(const std::string& path)
{
    const auto project = focusedProject();
    if (!project)
        return false;
    project->DM_AddGeneratedDocument(path);
    // The add gives no result here, so the project's list is read again. The same project pointer
    // serves both steps, so a change of focus in between doesn't matter.
    return IsGeneratedDocumentOfProject(project, path);
}
