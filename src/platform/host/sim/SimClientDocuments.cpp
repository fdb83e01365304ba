/*
 * Connects a client to its workspace and runs the life of its documents: opening board and library
 * files, making new boards and closing what is open. The workspace calls back through two
 * functions that capture the bare client pointer, so they are installed on attaching and emptied
 * on replacement or destruction. Closing a document also clears it from the editors, the PCB
 * server and the current view.
 */
#include <algorithm>
#include <exception>
#include <filesystem>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "rtl/Strings.h"

namespace sim {

SimClient::~SimClient()
{
    // The workspace may outlive this client: it must not call back into it.
    if (workspace_) {
        workspace_->SetDocumentCreator({});
        workspace_->SetFocusSource({});
    }
}

void SimClient::SetWorkspace(std::shared_ptr<SimWorkspace> workspace)
{
    if (workspace_ && workspace_ != workspace) {
        workspace_->SetDocumentCreator({});
        workspace_->SetFocusSource({});
    }
    workspace_ = std::move(workspace);
    if (workspace_) {
        workspace_->SetDocumentCreator([this](const std::string& kind) { return CreateNewDocument(kind); });
        workspace_->SetFocusSource([this] { return focusedDocument(); });
    }
}

std::shared_ptr<IDocument> SimClient::focusedDocument() const
{
    const auto document = currentView_ ? currentView_->OwnerDocument() : nullptr;
    if (!document)
        return nullptr;
    // Both sides are normalised before comparing, so "a/../b.PcbDoc" finds the source listed as
    // "b.PcbDoc".
    const auto path = std::filesystem::path(document->GetFileName()).lexically_normal().string();
    if (const auto project = std::dynamic_pointer_cast<SimProject>(workspace_->DM_FocusedProject())) {
        for (const auto& source : project->Sources())
            if (rtl::SameText(std::filesystem::path(source->DM_FullPath()).lexically_normal().string(), path))
                return source;
    }
    // A document outside the focused project gets a new wrapper on each call, so callers cannot
    // match two results by pointer.
    return std::make_shared<SimProjectDocument>(document->GetFileName(), document->GetKind(),
                                                workspace_->DM_FreeDocumentsProject());
}

std::shared_ptr<IServerDocument> SimClient::OpenDocument(const std::string& kind, const std::string& path)
{
    // Cleared first, so the text belongs to this call; an empty path returns null and leaves it
    // empty.
    lastOpenFailure_.clear();
    if (path.empty())
        return nullptr;
    const auto file = std::filesystem::absolute(path).lexically_normal();
    // An open file is returned as it is, whatever kind was asked for.
    if (auto open = GetDocumentByPath(file.string()))
        return open;
    std::shared_ptr<SimPcbDocument> document;
    try {
        if (rtl::SameText(kind, kPcbDocumentKind))
            document = SimPcbDocument::OpenBoard(file);
        else if (rtl::SameText(kind, kPcbLibraryDocumentKind))
            document = SimPcbDocument::OpenLibrary(file);
        else
            lastOpenFailure_ = "this host opens no " + kind + " documents";
    } catch (const std::exception& e) {
        lastOpenFailure_ = e.what();
    }
    if (document)
        AddDocument(document);
    return document;
}

std::string SimClient::CreateNewDocument(const std::string& kind)
{
    if (!rtl::SameText(kind, kPcbDocumentKind))
        return {};
    // The counter is raised before use, so a count of 0 gives PCB1.PcbDoc.
    const auto file = std::filesystem::current_path() / ("PCB" + std::to_string(++newDocumentCount_) + ".PcbDoc");
    const auto document = std::make_shared<SimPcbDocument>(std::make_shared<SimBoard>(file.string()), file);
    ShowPcbDocument(*this, document);
    return document->GetFileName();
}

void SimClient::CloseDocument(std::shared_ptr<IServerDocument> document)
{
    // Only the very instance registered under its path is closed; null or another object with the
    // same file name is ignored.
    if (!document || GetDocumentByPath(document->GetFileName()) != document)
        return;
    if (std::any_of(refusedToClose_.begin(), refusedToClose_.end(),
                    [&](const std::string& refused) { return GetDocumentByPath(refused) == document; }))
        return;
    const bool wasCurrent = currentView_ && currentView_->OwnerDocument() == document;
    std::erase(documents_, document);
    for (const auto& editor : editors_)
        std::erase(editor->Held(), document);
    if (const auto pcb = std::dynamic_pointer_cast<SimPcbDocument>(document); pcb && pcbServer_) {
        if (pcbServer_->GetCurrentPCBBoard() == pcb->Board())
            pcbServer_->SetCurrentBoard(nullptr);
        // Without the null test, a document with no library would match a server that has no
        // current one.
        if (pcb->Library() && pcbServer_->GetCurrentPCBLibrary() == pcb->Library())
            pcbServer_->SetCurrentLibrary(nullptr);
    }
    if (wasCurrent) {
        currentView_.reset();
        // A document the host cannot show is not brought up in its place.
        if (!documents_.empty() && !refusesToShow(documents_.back()))
            ShowDocument(documents_.back());
    }
}

}  // namespace sim
