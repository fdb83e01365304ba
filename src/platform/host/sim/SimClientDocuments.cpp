#include <algorithm>
#include <filesystem>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "rtl/Strings.h"

namespace sim {

SimClient::~SimClient()
{
    // The workspace may outlive this client: it must not call back into it.
    if (workspace_)
        workspace_->SetDocumentCreator({});
}

void SimClient::SetWorkspace(std::shared_ptr<SimWorkspace> workspace)
{
    if (workspace_ && workspace_ != workspace)
        workspace_->SetDocumentCreator({});
    workspace_ = std::move(workspace);
    if (workspace_)
        workspace_->SetDocumentCreator([this](const std::string& kind) { return CreateNewDocument(kind); });
}

std::string SimClient::CreateNewDocument(const std::string& kind)
{
    if (!rtl::SameText(kind, kPcbDocumentKind))
        return {};
    const auto file = std::filesystem::current_path() / ("PCB" + std::to_string(++newDocumentCount_) + ".PcbDoc");
    const auto document = std::make_shared<SimPcbDocument>(std::make_shared<SimBoard>(file.string()), file);
    ShowPcbDocument(*this, document);
    return document->GetFileName();
}

void SimClient::CloseDocument(std::shared_ptr<IServerDocument> document)
{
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
        if (pcb->Library() && pcbServer_->GetCurrentPCBLibrary() == pcb->Library())
            pcbServer_->SetCurrentLibrary(nullptr);
    }
    if (wasCurrent) {
        currentView_.reset();
        if (!documents_.empty())
            ShowDocument(documents_.back());
    }
}

void SimProject::DM_AddSourceDocument(const std::string& path) { sources_.push_back(path); }

void SimProject::DM_RemoveSourceDocument(const std::string& path)
{
    const auto it = std::find_if(sources_.begin(), sources_.end(),
                                 [&](const std::string& source) { return rtl::SameText(source, path); });
    if (it != sources_.end())
        sources_.erase(it);
}

}  // namespace sim
