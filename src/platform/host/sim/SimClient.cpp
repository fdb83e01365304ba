/*
 * Plays the host program for loaded modules: it records what they ask for, keeps the open
 * documents and passes notifications on. Processes go from the launcher to the current board of
 * the PCB editor, which ShowDocument chooses. An open document is held twice, by the client and by
 * the editor for its kind, and AddDocument keeps the two lists in step. Documents are identified
 * by path through samePath. Progress calls are stored as plain events and folded into runs when
 * somebody asks.
 */
#include "platform/host/sim/SimClient.h"

#include <algorithm>
#include <filesystem>

#include "platform/host/sim/SimBoardProcesses.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace sim {

void SimGUIManager::StatusBar_SetState(TStatusBarState state, const std::string& text)
{
    // Recorded before the slot is written, with a reset stored as an empty text whatever the
    // caller passed. Slots are numbered from 1 and texts_ from 0, and a state outside the three
    // slots makes at() throw.
    calls_.push_back(Call{state, state == eStatusBar_Reset ? std::string() : text});
    if (state == eStatusBar_Reset)
        texts_.assign(3, std::string());
    else
        texts_.at(static_cast<size_t>(state) - 1) = text;
}

void SimProcessLauncher::SendMessage(const std::string& processName, const std::string& parameters,
                                     std::shared_ptr<IServerDocumentView> view)
{
    // The run is recorded whether or not the process has any effect. The launcher holds the server
    // weakly, so once that is gone lock() gives null and ApplyBoardProcess returns at once.
    runs_.push_back(Run{processName, parameters, view ? view->GetViewName() : std::string()});
    ApplyBoardProcess(pcbServer_.lock(), processName, parameters);
}

SimClient::SimClient()
    : gui_(std::make_shared<SimGUIManager>()),
      processes_(std::make_shared<SimProcessLauncher>()),
      workspace_(std::make_shared<SimWorkspace>()),
      pcbServer_(std::make_shared<SimPcbServer>())
{
    processes_->SetPcbServer(pcbServer_);
    SetWorkspace(workspace_);
}

void SimClient::AddServerView(std::shared_ptr<IServerView> view)
{
    if (view)
        views_.push_back(std::move(view));
}

void SimClient::BroadcastNotification(std::shared_ptr<INotification> notification)
{
    if (!notification)
        return;
    // Recorded before delivery, so a broadcast that a module raises while handling this one comes
    // after it in the list.
    broadcasts_.push_back(SimBroadcast{notification->GetNotificationType(), notification->GetNotificationCode()});
    DeliverNotification(notification);
}

int SimClient::BroadcastCount(const std::string& type) const
{
    return static_cast<int>(std::count_if(broadcasts_.begin(), broadcasts_.end(),
                                          [&](const SimBroadcast& b) { return b.Type == type; }));
}

void SimClient::LoadModule(const std::shared_ptr<IServerModule>& module)
{
    if (module)
        modules_.push_back(module);
}

HRESULT SimClient::DeliverNotification(const std::shared_ptr<INotification>& notification)
{
    HRESULT result = S_OK;
    // Copied: a module may load another while it handles the notification.
    const auto modules = modules_;
    for (const auto& weak : modules) {
        if (const auto module = weak.lock()) {
            // A module that answers with something other than S_OK does not stop the round: the
            // later ones are still told, and the first such answer is what the caller gets. A
            // module loaded during the round is not in the copy and hears the next notification.
            const HRESULT r = module->ReceiveNotification(notification);
            if (r != S_OK && result == S_OK)
                result = r;
        }
    }
    return result;
}

namespace {

bool samePath(const std::string& a, const std::string& b)
{
    // Compares the text of the paths without touching the disk, so it also works for documents
    // that have no file yet. "a/./b/../c" equals "a/c", but a relative path does not match the
    // absolute path of the same file.
    return rtl::SameText(std::filesystem::path(a).lexically_normal().string(),
                         std::filesystem::path(b).lexically_normal().string());
}

}  // namespace

std::shared_ptr<IServerDocument> SimClient::GetDocumentByPath(const std::string& path) const
{
    for (const auto& document : documents_)
        if (samePath(document->GetFileName(), path))
            return document;
    return nullptr;
}

// GetViewCount is 0, so no index is valid.
std::shared_ptr<IServerView> SimEditorServer::GetView(int index) const { rtl::ThrowListIndexError(index); }

std::shared_ptr<IServerDocument> SimEditorServer::Documents(int index) const
{
    if (index < 0 || index >= GetDocumentCount())
        rtl::ThrowListIndexError(index);
    return documents_[static_cast<size_t>(index)];
}

namespace {

// The editor that serves a kind: a library kind ("PCBLIB", "SCHLIB") is served by its design's editor.
std::string editorOfKind(const std::string& kind)
{
    // A kind that is just "LIB" stays whole, as cutting it would leave an editor without a name.
    return rtl::EndsText("LIB", kind) && kind.size() > 3 ? kind.substr(0, kind.size() - 3) : kind;
}

}  // namespace

void SimClient::AddDocument(std::shared_ptr<SimServerDocument> document)
{
    if (!document)
        return;
    const auto samePlace = [&](const auto& open) { return samePath(open->GetFileName(), document->GetFileName()); };
    // An earlier document of the same path is dropped here and from every editor, as it may have
    // been opened under another kind and so sit with another editor. The new one then goes to the
    // end of both lists.
    std::erase_if(documents_, samePlace);
    for (const auto& editor : editors_)
        std::erase_if(editor->Held(), samePlace);
    const std::string editorName = editorOfKind(document->GetKind());
    auto editor = std::find_if(editors_.begin(), editors_.end(),
                               [&](const auto& e) { return e->GetModuleName() == editorName; });
    // The insertion may move the vector's storage, so the iterator is taken afresh from insert.
    if (editor == editors_.end())
        editor = editors_.insert(editors_.end(), std::make_shared<SimEditorServer>(editorName));
    (*editor)->Held().push_back(document);
    documents_.push_back(std::move(document));
}

void SimClient::ShowDocument(std::shared_ptr<IServerDocument> document)
{
    // The very object must be open: another document object with the same path is ignored.
    if (!document || GetDocumentByPath(document->GetFileName()) != document)
        return;
    if (refusesToShow(document))
        throw rtl::Exception("Cannot show " + document->GetFileName());
    // A document that is not a PCB document leaves the editor's current board and library as they
    // were and changes just the current view.
    if (const auto pcb = std::dynamic_pointer_cast<SimPcbDocument>(document); pcb && pcbServer_) {
        if (pcb->Library())
            pcbServer_->SetCurrentLibrary(pcb->Library());
        // A library in focus makes its own board, named as the library, the current board.
        pcbServer_->SetCurrentBoard(pcb->Board());
    }
    currentView_ = std::make_shared<SimDocumentView>(std::filesystem::path(document->GetFileName()).filename().string(),
                                                     document);
}

bool SimClient::refusesToShow(const std::shared_ptr<IServerDocument>& document) const
{
    // Refused paths are looked up now, not when they were refused, so a path can be refused before
    // its document is opened. The document must not be null, as it would equal the result for a
    // refused path that is not open; ShowDocument checks this first.
    return std::any_of(refusedToShow_.begin(), refusedToShow_.end(),
                       [&](const std::string& refused) { return GetDocumentByPath(refused) == document; });
}

int SimClient::GetCount() const { return static_cast<int>(editors_.size() + modules_.size()); }

std::shared_ptr<IServerModule> SimClient::ServerModule(int index) const
{
    if (index < 0 || index >= GetCount())
        rtl::ThrowListIndexError(index);
    const auto i = static_cast<size_t>(index);
    if (i < editors_.size())
        return editors_[i];
    // Module indexes follow the editors: with 2 editors, index 3 is the second module. A destroyed
    // module still counts in GetCount and gives null here.
    return modules_[i - editors_.size()].lock();
}

void SimClient::HostProgressBegin(const std::string& caption, int total)
{
    progress_.push_back(SimProgressEvent{SimProgressEvent::Begin, caption, total});
}

void SimClient::HostProgressStep()
{
    // Begin, 500 steps and End are thus stored as three events, the middle one with Steps = 500.
    if (!progress_.empty() && progress_.back().What == SimProgressEvent::Step)
        ++progress_.back().Steps;
    else
        progress_.push_back(SimProgressEvent{SimProgressEvent::Step, {}, 0, 1});
}

void SimClient::HostProgressEnd() { progress_.push_back(SimProgressEvent{SimProgressEvent::End, {}, 0}); }

namespace {

// Folds the events into runs; calls stray for a step or end that finds no open run.
template <class Stray>
std::vector<SimProgressRun> foldProgress(const std::vector<SimProgressEvent>& events, Stray&& stray)
{
    std::vector<SimProgressRun> runs;
    for (const auto& e : events) {
        // Just the last run can be open to steps and ends. A Begin does not end the run before it,
        // which stays unended for good.
        const bool open = !runs.empty() && !runs.back().Ended;
        switch (e.What) {
        case SimProgressEvent::Begin:
            runs.push_back(SimProgressRun{e.Caption, e.Total, 0, false});
            break;
        case SimProgressEvent::Step:
            // One event may stand for many steps, so stray is called once for each of them. For
            // End, Begin, 3 steps, End, 2 steps the result is one ended run of 3 steps and three
            // stray calls.
            if (open)
                runs.back().Steps += e.Steps;
            else
                for (int i = 0; i < e.Steps; ++i)
                    stray();
            break;
        case SimProgressEvent::End:
            if (open)
                runs.back().Ended = true;
            else
                stray();
            break;
        }
    }
    return runs;
}

}  // namespace

std::vector<SimProgressRun> SimClient::ProgressRuns() const
{
    return foldProgress(progress_, [] {});
}

int SimClient::StrayProgressEvents() const
{
    int stray = 0;
    foldProgress(progress_, [&stray] { ++stray; });
    return stray;
}

}  // namespace sim
