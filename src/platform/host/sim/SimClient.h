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

private:
    std::vector<Run> runs_;
};

struct SimBroadcast {
    std::string Type;
    int Code = 0;
};

struct SimProgressEvent {
    enum Kind { Begin, Step, End } What;
    std::string Caption;  // Begin only
    int Total = 0;        // Begin only
};

class SimClient : public IClient {
public:
    SimClient();

    std::uintptr_t GetApplicationHandle() const override { return applicationHandle_; }
    void AddServerView(std::shared_ptr<IServerView> view) override;
    void BroadcastNotification(std::shared_ptr<INotification> notification) override;
    std::shared_ptr<IServerDocumentView> CurrentView() const override { return currentView_; }
    std::shared_ptr<IGUIManager> GUIManager() override { return gui_; }
    std::shared_ptr<IProcessLauncher> GetProcessLauncher() override { return processes_; }
    std::shared_ptr<IDXPWorkSpace> GetDXPWorkspace() override { return workspace_; }
    std::shared_ptr<IPCB_ServerInterface> GetPcbServerInterface() override { return pcbServer_; }
    std::shared_ptr<IServerDocument> GetDocumentByPath(const std::string& path) const override;
    void HostProgressBegin(const std::string& caption, int total) override;
    void HostProgressStep() override;
    void HostProgressEnd() override;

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
    void SetPcbServer(std::shared_ptr<SimPcbServer> server) { pcbServer_ = std::move(server); }
    void SetWorkspace(std::shared_ptr<SimWorkspace> workspace) { workspace_ = std::move(workspace); }

    // The documents the host has open, in the order they were opened; a document of a file that is open
    // already takes its place.
    void AddDocument(std::shared_ptr<SimServerDocument> document);
    const std::vector<std::shared_ptr<SimServerDocument>>& Documents() const { return documents_; }

    const std::shared_ptr<SimPcbServer>& PcbServer() const { return pcbServer_; }
    const std::shared_ptr<SimWorkspace>& Workspace() const { return workspace_; }
    SimGUIManager& StatusBar() { return *gui_; }
    SimProcessLauncher& Processes() { return *processes_; }
    const std::vector<std::shared_ptr<IServerView>>& Views() const { return views_; }
    const std::vector<SimBroadcast>& Broadcasts() const { return broadcasts_; }
    int BroadcastCount(const std::string& type) const;
    const std::vector<SimProgressEvent>& Progress() const { return progress_; }

private:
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
};

}  // namespace sim
