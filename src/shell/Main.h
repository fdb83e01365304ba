#pragma once
// Where the host enters the extension: the load-time set-up, the exported factory, and the server module
// with its three panels and its translation of host document events into the extension's own
// notifications.
#include <functional>
#include <memory>
#include <string>

#include "platform/host/ServerModule.h"
#include "ui/AdPanelforSW.h"
#include "ui/LogPanel.h"
#include "ui/PcbLibToolsPanel.h"

// The host's notification types the module listens to, compared without regard to case.
inline constexpr const char* kDocumentNotificationType = "altium.dxp.document";
inline constexpr const char* kPcbLibNotificationType = "{A759571D-8B84-4B3F-B132-A78A7703E3F8}";

// The help file, below the folder of the host's executable.
inline constexpr const char* kHelpFileName = "Help\\SwVantrel.chm";

// Runs once when the host loads the extension, before PluginFactory: creates the global settings store
// on the application key (the registry must have been chosen) and points the application's help file
// into the host's folder.
void InitializeExtensionAtLoad();
// Runs when the host unloads the extension: frees the settings store.
void FinalizeExtensionAtUnload();

// How the module makes its panel forms. The host always uses the defaults; tests give failing ones.
struct TPanelFactories {
    std::function<std::shared_ptr<TfrmAdPanelforSW>()> MainPanel = [] { return std::make_shared<TfrmAdPanelforSW>(); };
    std::function<std::shared_ptr<TPcbLibToolsPanel>()> PcbLibPanel = [] { return std::make_shared<TPcbLibToolsPanel>(); };
    std::function<std::shared_ptr<TLogPanel>()> LogPanel = [] { return std::make_shared<TLogPanel>(); };
};

class TSwVantrel : public TServerModule {
public:
    explicit TSwVantrel(std::shared_ptr<IClient> client, TPanelFactories factories = {});

    HRESULT ReceiveNotification(std::shared_ptr<INotification> notification) override;
    // The extension owns no document kind of the host.
    std::shared_ptr<IServerDocument> NewDocumentInstance(const std::string& kind, const std::string& fileName) override;

    // Each panel and its view; both empty when the panel could not be created.
    const std::shared_ptr<TPcbLibToolsPanel>& PcbLibPanel() const { return FPcbLibPanel; }
    const std::shared_ptr<TPcbLibPanelView>& PcbLibPanelView() const { return FPcbLibPanelView; }
    const std::shared_ptr<TLogPanel>& LogPanel() const { return fLogPanel; }
    const std::shared_ptr<TLogPanelView>& LogPanelView() const { return fLogPanelView; }
    const std::shared_ptr<TfrmAdPanelforSW>& MainPanel() const { return FSwVantrelPanelNew; }
    const std::shared_ptr<TADPanelforSWView>& MainPanelView() const { return FSwVantrelPanelNewView; }

protected:
    void RegisterModuleCommands() override;

private:
    void CreateMainPanel();
    void CreatePcbLibPanel();
    void CreateLogPanel();
    void AddPanelView(const std::shared_ptr<IServerView>& view);

    TPanelFactories factories_;
    std::shared_ptr<TPcbLibToolsPanel> FPcbLibPanel;
    std::shared_ptr<TPcbLibPanelView> FPcbLibPanelView;
    std::shared_ptr<TLogPanel> fLogPanel;
    std::shared_ptr<TLogPanelView> fLogPanelView;
    std::shared_ptr<TfrmAdPanelforSW> FSwVantrelPanelNew;
    std::shared_ptr<TADPanelforSWView> FSwVantrelPanelNewView;
};

// The extension's one export: builds the module for the host's client. S_OK with the module handed back,
// E_FAIL (and no module) when building it raised.
HRESULT PluginFactory(std::shared_ptr<IClient> client, std::shared_ptr<IServerModule>& serverModule);

// The text of a document-notification code; empty for codes without one.
std::string DocumentEventText(int code);
// Activating a PCB document asks the main panel to rebuild.
void HandleDocumentNotification(int code, const std::shared_ptr<IDataForDocumentNotification>& data);
// Renaming in the PCB-library editor asks the library panel to rebuild, when a library is in focus.
void HandlePcbLibNotification(int code, const std::shared_ptr<IDataForDocumentNotification>& data);
