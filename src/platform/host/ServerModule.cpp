/*
 * Keeps a command table sorted by name, runs commands from it and passes host notifications to the
 * module's views. Lookup and insertion share one ordering, which the binary search depends on. A
 * launch turns exceptions into a status and then refreshes the status bar. The module installs its
 * client in the shared slot on construction and empties the slot on destruction only while that
 * client is still there.
 */
#include "platform/host/ServerModule.h"

#include <algorithm>
#include <exception>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

bool nameLess(const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; }

}  // namespace

std::vector<TCommandLauncher::Entry>::const_iterator TCommandLauncher::Find(const std::string& name) const
{
    // The search gives the first name not less than the one sought: with "Copy" and "Paste" held,
    // "Move" lands on "Paste", hence the equality test.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const Entry& e, const std::string& n) { return nameLess(e.Name, n); });
    return (it != entries_.end() && rtl::SameText(it->Name, name)) ? it : entries_.end();
}

bool TCommandLauncher::RegisterCommand(const std::string& name, TCommandProc proc)
{
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const Entry& e, const std::string& n) { return nameLess(e.Name, n); });
    // A duplicate name is refused and the first registration stays.
    if (it != entries_.end() && rtl::SameText(it->Name, name))
        return false;
    entries_.insert(it, Entry{name, std::move(proc)});
    return true;
}

bool TCommandLauncher::HasCommand(const std::string& name) const { return Find(name) != entries_.end(); }

std::vector<std::string> TCommandLauncher::CommandNames() const
{
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_)
        names.push_back(e.Name);
    return names;
}

TLaunchStatus TCommandLauncher::LaunchCommand(const std::string& name, std::shared_ptr<IServerDocumentView> view,
                                              std::string& parameters)
{
    // Cleared before the lookup, so an unknown command does not leave an earlier launch's failure
    // text.
    lastFailure_.clear();
    const auto it = Find(name);
    if (it == entries_.end())
        return lsUnknownCommand;
    // Copied: a procedure may register further commands, which would move the entry.
    const TCommandProc proc = it->Proc;
    TLaunchStatus status = lsDone;
    try {
        if (proc)
            proc(std::move(view), parameters);
    } catch (const std::exception& e) {
        lastFailure_ = e.what();
        status = lsFailed;
    } catch (...) {
        lastFailure_ = "unknown exception";
        status = lsFailed;
    }
    // Reached after failures too, but outside the try: an exception from the refresh goes to the
    // caller.
    RefreshStatusBar();
    return status;
}

void TCommandLauncher::RefreshStatusBar() const
{
    if (!client_)
        return;
    if (const auto current = client_->CurrentView()) {
        current->UpdateStatusBar();
        return;
    }
    if (const auto gui = client_->GUIManager()) {
        gui->StatusBar_SetState(eStatusBar_Text1, "");
        gui->StatusBar_SetState(eStatusBar_Text2, "");
        gui->StatusBar_SetState(eStatusBar_Text3, "");
    }
}

// launcher_ takes the member client_ because the parameter has been moved from, so client_ must be
// declared before launcher_.
TServerModule::TServerModule(std::shared_ptr<IClient> client, std::string moduleName)
    : client_(std::move(client)), moduleName_(std::move(moduleName)), launcher_(client_)
{
    HostClientSlot().Install(client_);
}

TServerModule::~TServerModule()
{
    if (HostClient() == client_)
        HostClientSlot().Install(nullptr);
}

HRESULT TServerModule::ReceiveNotification(std::shared_ptr<INotification> notification)
{
    if (!notification)
        return S_OK;
    // The first view that throws ends the loop, and the views after it miss the notification.
    try {
        // Copied: a view's handler may add views.
        const auto views = views_;
        for (const auto& view : views)
            view->ReceiveNotification(*notification);
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

std::shared_ptr<IServerDocument> TServerModule::NewDocumentInstance(const std::string&, const std::string&)
{
    return nullptr;
}

std::shared_ptr<IServerView> TServerModule::GetView(int index) const
{
    if (index < 0 || index >= GetViewCount())
        throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return views_[static_cast<size_t>(index)];
}

std::shared_ptr<IServerDocument> TServerModule::Documents(int index) const { rtl::ThrowListIndexError(index); }

void TServerModule::AddView(std::shared_ptr<IServerView> view)
{
    // Empty handles are dropped because ReceiveNotification dereferences views without a test.
    if (view)
        views_.push_back(std::move(view));
}
