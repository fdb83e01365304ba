#pragma once
// The host client: the one object through which a loaded module reaches the host program.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/HostTypes.h"
#include "platform/host/Notification.h"
#include "platform/host/PcbServer.h"
#include "platform/host/ServerRecords.h"
#include "platform/host/ServerView.h"
#include "platform/host/Workspace.h"
#include "rtl/ServiceSlot.h"

class IGUIManager {
public:
    virtual ~IGUIManager() = default;
    // eStatusBar_Reset clears the three texts (the text is ignored); the others set one text.
    virtual void StatusBar_SetState(TStatusBarState state, const std::string& text) = 0;
};

class IProcessLauncher {
public:
    virtual ~IProcessLauncher() = default;
    // Runs a host process ("PCB:Zoom") with its parameter text on a view, as a menu entry would.
    // What the host does with an unknown process is the host's.
    virtual void SendMessage(const std::string& processName, const std::string& parameters,
                             std::shared_ptr<IServerDocumentView> view) = 0;
};

class IServerModule;

class IClient {
public:
    virtual ~IClient() = default;

    // The host's main window, which owns the extension's forms and message boxes.
    virtual std::uintptr_t GetApplicationHandle() const = 0;
    virtual void AddServerView(std::shared_ptr<IServerView> view) = 0;
    // Hands a notification to every loaded module.
    virtual void BroadcastNotification(std::shared_ptr<INotification> notification) = 0;
    // The focused document view; empty when no document is open.
    virtual std::shared_ptr<IServerDocumentView> CurrentView() const = 0;

    virtual std::shared_ptr<IGUIManager> GUIManager() = 0;
    virtual std::shared_ptr<IProcessLauncher> GetProcessLauncher() = 0;
    // Empty when the host has no workspace loaded.
    virtual std::shared_ptr<IDXPWorkSpace> GetDXPWorkspace() = 0;
    // Empty when the host runs no PCB editor.
    virtual std::shared_ptr<IPCB_ServerInterface> GetPcbServerInterface() = 0;
    // The open document of that file (compared without regard to case); empty when none is open.
    virtual std::shared_ptr<IServerDocument> GetDocumentByPath(const std::string& path) const = 0;
    // Brings an open document to the front: it becomes the current document and its editor's focus.
    virtual void ShowDocument(std::shared_ptr<IServerDocument> document) = 0;
    // Whether a document of that file (compared without regard to case) is open.
    virtual bool IsDocumentOpen(const std::string& path) const = 0;
    // Closes an open document without saving it; the host may keep it open (a save prompt cancelled).
    virtual void CloseDocument(std::shared_ptr<IServerDocument> document) = 0;
    // Opens the file as a document of the kind ("PCB") without showing it; the document that is open
    // already under that path; empty when the host cannot open it.
    virtual std::shared_ptr<IServerDocument> OpenDocument(const std::string& kind, const std::string& path) = 0;
    // The server modules the host runs, its own editors and the loaded modules, each holding its open
    // documents. An entry is empty for a module that has gone; an index outside raises rtl::EListError.
    virtual int GetCount() const = 0;
    virtual std::shared_ptr<IServerModule> ServerModule(int index) const = 0;

    // The host's progress bar: a caption and a number of steps, advanced one step at a time.
    virtual void HostProgressBegin(const std::string& caption, int total) = 0;
    virtual void HostProgressStep() = 0;
    virtual void HostProgressEnd() = 0;

    // The installed servers, in the host's order; an index outside raises rtl::EListError.
    virtual int GetServerRecordCount() const = 0;
    virtual std::shared_ptr<IServerRecord> GetServerRecord(int index) const = 0;
    // The host product's information; empty when the host cannot give it.
    virtual std::shared_ptr<IProductInfo> ProductInfo() const = 0;
};

// The client the host handed to the loaded module; empty before a module was created and after it was
// destroyed, which callers treat as "no host".
rtl::ServiceSlot<std::shared_ptr<IClient>>& HostClientSlot();
inline std::shared_ptr<IClient> HostClient() { return HostClientSlot().Get(); }
using ScopedHostClient = rtl::ScopedServiceOf<HostClientSlot>;
