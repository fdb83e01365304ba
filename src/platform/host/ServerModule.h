#pragma once
// A module loaded into the host: its command table and the base every module derives from.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Client.h"
#include "platform/host/HostTypes.h"
#include "platform/host/Notification.h"
#include "platform/host/ServerView.h"

// A command procedure: the current document view and the command's parameter text (in and out).
using TCommandProc = std::function<void(std::shared_ptr<IServerDocumentView> view, std::string& parameters)>;

enum TLaunchStatus { lsDone, lsUnknownCommand, lsFailed };

class ICommandLauncher {
public:
    virtual ~ICommandLauncher() = default;
    // Runs the command registered under the name, found without regard to case. An unknown name does
    // nothing; an exception that escapes the procedure becomes lsFailed.
    virtual TLaunchStatus LaunchCommand(const std::string& name, std::shared_ptr<IServerDocumentView> view,
                                        std::string& parameters) = 0;
    virtual bool HasCommand(const std::string& name) const = 0;
    // The registered names in the table's order (sorted without regard to case).
    virtual std::vector<std::string> CommandNames() const = 0;
    // Why the last launch failed; empty after a launch that did not fail.
    virtual const std::string& LastFailure() const = 0;
};

// The command table: a sorted list of names compared without regard to case, in which a second
// registration of a name is ignored.
class TCommandLauncher : public ICommandLauncher {
public:
    // After every launch the client's status bar is refreshed from its current view, or cleared when
    // there is none; without a client nothing is refreshed.
    explicit TCommandLauncher(std::shared_ptr<IClient> client) : client_(std::move(client)) {}

    // False when the name was registered already (the first procedure stays).
    bool RegisterCommand(const std::string& name, TCommandProc proc);

    TLaunchStatus LaunchCommand(const std::string& name, std::shared_ptr<IServerDocumentView> view,
                                std::string& parameters) override;
    bool HasCommand(const std::string& name) const override;
    std::vector<std::string> CommandNames() const override;
    const std::string& LastFailure() const override { return lastFailure_; }

private:
    struct Entry {
        std::string Name;
        TCommandProc Proc;
    };
    std::vector<Entry>::const_iterator Find(const std::string& name) const;
    void RefreshStatusBar() const;

    std::shared_ptr<IClient> client_;
    std::vector<Entry> entries_;
    std::string lastFailure_;
};

// What the host sees of a loaded module.
class IServerModule {
public:
    virtual ~IServerModule() = default;
    virtual std::string GetModuleName() const = 0;
    // Called for every broadcast notification; an exception inside becomes a failure status.
    virtual HRESULT ReceiveNotification(std::shared_ptr<INotification> notification) = 0;
    // The host asks the module for a document of one of its kinds; empty when it owns none.
    virtual std::shared_ptr<IServerDocument> NewDocumentInstance(const std::string& kind,
                                                                 const std::string& fileName) = 0;
    virtual ICommandLauncher& CommandLauncher() = 0;
    virtual int GetViewCount() const = 0;
    virtual std::shared_ptr<IServerView> GetView(int index) const = 0;  // EListError outside the list
    // The documents the module holds open.
    virtual int GetDocumentCount() const = 0;
    virtual std::shared_ptr<IServerDocument> Documents(int index) const = 0;  // EListError outside the list
};

// The base of a module: keeps the client (and makes it the one HostClient gives), the command table
// and the module's own views, and passes notifications on to those views.
class TServerModule : public IServerModule {
public:
    TServerModule(std::shared_ptr<IClient> client, std::string moduleName);
    ~TServerModule() override;
    TServerModule(const TServerModule&) = delete;
    TServerModule& operator=(const TServerModule&) = delete;

    std::string GetModuleName() const override { return moduleName_; }
    HRESULT ReceiveNotification(std::shared_ptr<INotification> notification) override;
    std::shared_ptr<IServerDocument> NewDocumentInstance(const std::string& kind, const std::string& fileName) override;
    ICommandLauncher& CommandLauncher() override { return launcher_; }
    int GetViewCount() const override { return static_cast<int>(views_.size()); }
    std::shared_ptr<IServerView> GetView(int index) const override;
    // An extension's module edits no documents of its own.
    int GetDocumentCount() const override { return 0; }
    std::shared_ptr<IServerDocument> Documents(int index) const override;

protected:
    // Runs the registration hook once. A base constructor cannot reach a derived module's overrides,
    // so each module calls this first in its own constructor.
    void CompleteCreate() { RegisterModuleCommands(); }
    virtual void RegisterModuleCommands() {}

    void AddView(std::shared_ptr<IServerView> view);
    TCommandLauncher& Launcher() { return launcher_; }
    const std::shared_ptr<IClient>& Client() const { return client_; }

private:
    std::shared_ptr<IClient> client_;
    std::string moduleName_;
    TCommandLauncher launcher_;
    std::vector<std::shared_ptr<IServerView>> views_;
};
