#include "platform/host/sim/SimClient.h"

#include <algorithm>
#include <filesystem>

#include "rtl/Strings.h"

namespace sim {

void SimGUIManager::StatusBar_SetState(TStatusBarState state, const std::string& text)
{
    calls_.push_back(Call{state, state == eStatusBar_Reset ? std::string() : text});
    if (state == eStatusBar_Reset)
        texts_.assign(3, std::string());
    else
        texts_.at(static_cast<size_t>(state) - 1) = text;
}

void SimProcessLauncher::SendMessage(const std::string& processName, const std::string& parameters,
                                     std::shared_ptr<IServerDocumentView> view)
{
    runs_.push_back(Run{processName, parameters, view ? view->GetViewName() : std::string()});
}

SimClient::SimClient()
    : gui_(std::make_shared<SimGUIManager>()),
      processes_(std::make_shared<SimProcessLauncher>()),
      workspace_(std::make_shared<SimWorkspace>()),
      pcbServer_(std::make_shared<SimPcbServer>())
{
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

void SimClient::AddDocument(std::shared_ptr<SimServerDocument> document)
{
    if (!document)
        return;
    std::erase_if(documents_, [&](const auto& open) { return samePath(open->GetFileName(), document->GetFileName()); });
    documents_.push_back(std::move(document));
}

void SimClient::HostProgressBegin(const std::string& caption, int total)
{
    progress_.push_back(SimProgressEvent{SimProgressEvent::Begin, caption, total});
}

void SimClient::HostProgressStep() { progress_.push_back(SimProgressEvent{SimProgressEvent::Step, {}, 0}); }

void SimClient::HostProgressEnd() { progress_.push_back(SimProgressEvent{SimProgressEvent::End, {}, 0}); }

}  // namespace sim
