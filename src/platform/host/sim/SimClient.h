#pragma once
// The simulated host program as a loaded module sees it through IClient. Everything the module asks of
// it is recorded (views added, broadcasts, status-bar texts, progress, processes run) so that tests and
// the command-line program can show it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Client.h"
#include "platform/host/ServerModule.h"
#include "platform/host/sim/SimHostObjects.h"
#include "platform/host/sim/SimInstallation.h"

namespace sim {

class SimGUIManager : public IGUIManager {
public:
    struct Call {
        TStatusBarState State;
        std::string Text;
    };
    void StatusBar_SetState(TStatusBarState state, const std::string& text) override;
    // The current text of slot 1, 2 or 3.
    const std::string& Text(int slot) const { return texts_.at(static_cast<size_t>(slot - 1)); }
    const std::vector<Call>& Calls() const { return calls_; }

private:
    std::vector<std::string> texts_ = std::vector<std::string>(3);
    std::vector<Call> calls_;
};

class SimProcessLauncher : public IProcessLauncher {
public:
    struct Run {
        std::string Process;
        std::string Parameters;
        std::string ViewName;  // empty when no view was given
    };
    void SendMessage(const std::string& processName, const std::string& parameters,
                     std::shared_ptr<IServerDocumentView> view) override;
    const std::vector<Run>& Runs() const { return runs_; }
    // The PCB editor whose current board the board processes act on (SimBoardProcesses.h).
    void SetPcbServer(const std::shared_ptr<SimPcbServer>& server) { pcbServer_ = server; }

private:
    std::vector<Run> runs_;
    std::weak_ptr<SimPcbServer> pcbServer_;
};

struct SimBroadcast {
    std::string Type;
    int Code = 0;
};

// Steps in a row are kept as one event that counts them, so a long run costs one event, not one a step.
struct SimProgressEvent {
    enum Kind { Begin, Step, End } What;
    std::string Caption;  // Begin only
    int Total = 0;        // Begin only
    int Steps = 0;        // Step only: how many in a row
};

// One run of the progress bar, from its begin: the steps made and whether it was ended. A step or end
// with no run open belongs to no run and is only counted in Stray.
struct SimProgressRun {
    std::string Caption;
    int Total = 0;
    int Steps = 0;
    bool Ended = false;

    bool operator==(const SimProgressRun&) const = default;
};

// One of the host's own editors (the PCB editor serves "PCB" and "PCBLIB" documents): a server module
// that holds the open documents of its kinds and has no commands or views of the extension's.
class SimEditorServer : public IServerModule {
public:
    explicit SimEditorServer(std::string name) : name_(std::move(name)) {}
    std::string GetModuleName() const override { return name_; }
    HRESULT ReceiveNotification(std::shared_ptr<INotification>) override { return S_OK; }
    std::shared_ptr<IServerDocument> NewDocumentInstance(const std::string&, const std::string&) override
    {
        return nullptr;
    }
    ICommandLauncher& CommandLauncher() override { return launcher_; }
    int GetViewCount() const override { return 0; }
    std::shared_ptr<IServerView> GetView(int index) const override;
    int GetDocumentCount() const override { return static_cast<int>(documents_.size()); }
    std::shared_ptr<IServerDocument> Documents(int index) const override;

    std::vector<std::shared_ptr<IServerDocument>>& Held() { return documents_; }

private:
    std::string name_;
    TCommandLauncher launcher_{nullptr};
    std::vector<std::shared_ptr<IServerDocument>> documents_;
};

class SimClient : public IClient {
public:
    SimClient();
    ~SimClient() override;
    SimClient(const SimClient&) = delete;
    SimClient& operator=(const SimClient&) = delete;

    std::uintptr_t GetApplicationHandle() const override { return applicationHandle_; }
    void AddServerView(std::shared_ptr<IServerView> view) override;
    void BroadcastNotification(std::shared_ptr<INotification> notification) override;
    std::shared_ptr<IServerDocumentView> CurrentView() const override { return currentView_; }
    std::shared_ptr<IGUIManager> GUIManager() override { return gui_; }
    std::shared_ptr<IProcessLauncher> GetProcessLauncher() override { return processes_; }
    std::shared_ptr<IDXPWorkSpace> GetDXPWorkspace() override { return workspace_; }
    std::shared_ptr<IPCB_ServerInterface> GetPcbServerInterface() override { return pcbServer_; }
    std::shared_ptr<IServerDocument> GetDocumentByPath(const std::string& path) const override;
    // A PCB document's board (a library's library) becomes the PCB editor's current one; any open
    // document is shown in the current view. A document that is not open is left alone; one whose path
    // was refused (RefuseToShow) raises rtl::Exception and nothing changes.
    void ShowDocument(std::shared_ptr<IServerDocument> document) override;
    bool IsDocumentOpen(const std::string& path) const override { return GetDocumentByPath(path) != nullptr; }
    // The document leaves the host unsaved, unless its path was refused (RefuseToClose). When it was the
    // current document, the last document opened before it that is still open is shown, or none.
    void CloseDocument(std::shared_ptr<IServerDocument> document) override;
    // PCB and PCB library files open (not shown); other kinds, and a file that cannot be read, give
    // nothing (LastOpenFailure says why).
    std::shared_ptr<IServerDocument> OpenDocument(const std::string& kind, const std::string& path) override;
    const std::string& LastOpenFailure() const { return lastOpenFailure_; }
    // The editors that hold documents, in the order they were first needed, then the loaded modules.
    int GetCount() const override;
    std::shared_ptr<IServerModule> ServerModule(int index) const override;
    void HostProgressBegin(const std::string& caption, int total) override;
    void HostProgressStep() override;
    void HostProgressEnd() override;
    // --- installed servers and product information (SimInstallation.cpp) ---
    int GetServerRecordCount() const override;
    std::shared_ptr<IServerRecord> GetServerRecord(int index) const override;
    std::shared_ptr<IProductInfo> ProductInfo() const override;
    SimInstallation& Installation() { return *installation_; }

    // --- the host's side ---
    // Modules the host delivers notifications to. The host does not own them: a module that was
    // destroyed is skipped.
    void LoadModule(const std::shared_ptr<IServerModule>& module);
    // A notification raised by the host itself (a document event), delivered to every loaded module
    // but not recorded as a broadcast. Returns the first failure status a module gave, else S_OK.
    HRESULT DeliverNotification(const std::shared_ptr<INotification>& notification);

    void SetApplicationHandle(std::uintptr_t handle) { applicationHandle_ = handle; }
    void SetCurrentView(std::shared_ptr<IServerDocumentView> view) { currentView_ = std::move(view); }
    // Without a PCB server or a workspace the host answers with empty handles.
    void SetPcbServer(std::shared_ptr<SimPcbServer> server)
    {
        processes_->SetPcbServer(server);
        pcbServer_ = std::move(server);
    }
    // The workspace's new documents are made by this client (CreateNewDocument), and its focused document
    // is the current view's: the focused project's document of that file, else a free document.
    void SetWorkspace(std::shared_ptr<SimWorkspace> workspace);

    // The documents the host has open, in the order they were opened, each also held by its editor; a
    // document of a file that is open already takes its place.
    void AddDocument(std::shared_ptr<SimServerDocument> document);
    const std::vector<std::shared_ptr<SimServerDocument>>& Documents() const { return documents_; }

    // --- new and closed documents (SimClientDocuments.cpp) ---
    // A new "PCB" document: an empty board in memory, open and shown, named "PCB" and a number in the
    // current folder until it gets its file name; its path. Other kinds make nothing (empty path).
    std::string CreateNewDocument(const std::string& kind);
    // From then on the document of that path stays open when asked to close.
    void RefuseToClose(const std::string& path) { refusedToClose_.push_back(path); }
    // From then on showing the document of that path raises, as a host that cannot bring it up.
    void RefuseToShow(const std::string& path) { refusedToShow_.push_back(path); }

    const std::shared_ptr<SimPcbServer>& PcbServer() const { return pcbServer_; }
    const std::shared_ptr<SimWorkspace>& Workspace() const { return workspace_; }
    SimGUIManager& StatusBar() { return *gui_; }
    SimProcessLauncher& Processes() { return *processes_; }
    const std::vector<std::shared_ptr<IServerView>>& Views() const { return views_; }
    const std::vector<SimBroadcast>& Broadcasts() const { return broadcasts_; }
    int BroadcastCount(const std::string& type) const;
    const std::vector<SimProgressEvent>& Progress() const { return progress_; }
    // The progress events folded into runs, in the order they began. A begin while a run is open
    // starts a new run (the host shows one bar; the earlier run then is left open).
    std::vector<SimProgressRun> ProgressRuns() const;
    // Steps and ends that came with no run open.
    int StrayProgressEvents() const;

private:
    std::shared_ptr<IDocument> focusedDocument() const;
    bool refusesToShow(const std::shared_ptr<IServerDocument>& document) const;

    std::uintptr_t applicationHandle_ = 0x00010010u;
    std::shared_ptr<IServerDocumentView> currentView_;
    std::shared_ptr<SimGUIManager> gui_;
    std::shared_ptr<SimProcessLauncher> processes_;
    std::shared_ptr<SimWorkspace> workspace_;
    std::shared_ptr<SimPcbServer> pcbServer_;
    std::vector<std::shared_ptr<IServerView>> views_;
    std::vector<SimBroadcast> broadcasts_;
    std::vector<SimProgressEvent> progress_;
    std::vector<std::weak_ptr<IServerModule>> modules_;
    std::vector<std::shared_ptr<SimServerDocument>> documents_;
    std::vector<std::shared_ptr<SimEditorServer>> editors_;
    std::shared_ptr<SimInstallation> installation_ = std::make_shared<SimInstallation>();
    std::vector<std::string> refusedToClose_;
    std::vector<std::string> refusedToShow_;
    std::string lastOpenFailure_;
    int newDocumentCount_ = 0;
};

}  // namespace sim
