/*
 * Builds the server module for the host and passes host notifications on to the handlers. The
 * factory creates the module, whose constructor registers the commands and then makes the three
 * panels. Each panel's form comes first, then a view around it, which is added to the module and
 * announced to the host. Exceptions are turned into E_FAIL at the two entry points that return an
 * HRESULT.
 */
#include "shell/Main.h"

#include <exception>

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell/Commands.h"

TSwVantrel::TSwVantrel(std::shared_ptr<IClient> client, TPanelFactories factories)
    : TServerModule(std::move(client), kServerName), factories_(std::move(factories))
{
    CompleteCreate();
    // The client may be null, in which case the application keeps the handle it has.
    if (Client())
        Application().SetHandle(Client()->GetApplicationHandle());
    // The launcher ignores names it holds already, so this second pass leaves the table as it is.
    RegisterModuleCommands();
    CreateMainPanel();
    CreatePcbLibPanel();
    CreateLogPanel();
}

void TSwVantrel::RegisterModuleCommands() { RegisterCommands(Launcher()); }

std::shared_ptr<IServerDocument> TSwVantrel::NewDocumentInstance(const std::string&, const std::string&)
{
    return nullptr;
}

void TSwVantrel::AddPanelView(const std::shared_ptr<IServerView>& view)
{
    // A panel whose form was not made has no view, so null is expected here and skipped.
    if (!view)
        return;
    AddView(view);
    if (Client())
        Client()->AddServerView(view);
}

void TSwVantrel::CreateMainPanel()
{
    // Only this panel is guarded: without it the commands still work from the host's menus and toolbar.
    try {
        FSwVantrelPanelNew = factories_.MainPanel();
    } catch (const std::exception& e) {
        // Clearing the form and returning early leaves form and view both empty.
        FSwVantrelPanelNew.reset();
        ShowMessage(std::string("Exception creating Sw Vantrel panel : ") + e.what() + "\n\r" + "Use the toolbar");
        return;
    }
    if (FSwVantrelPanelNew)
        FSwVantrelPanelNewView = std::make_shared<TADPanelforSWView>(kMainPanelViewName, FSwVantrelPanelNew);
    AddPanelView(FSwVantrelPanelNewView);
}

void TSwVantrel::CreatePcbLibPanel()
{
    // No guard here: an exception leaves the constructor, and PluginFactory answers E_FAIL.
    FPcbLibPanel = factories_.PcbLibPanel();
    if (FPcbLibPanel)
        FPcbLibPanelView = std::make_shared<TPcbLibPanelView>(kPcbLibPanelViewName, FPcbLibPanel);
    AddPanelView(FPcbLibPanelView);
}

void TSwVantrel::CreateLogPanel()
{
    fLogPanel = factories_.LogPanel();
    if (fLogPanel)
        fLogPanelView = std::make_shared<TLogPanelView>(kLogPanelViewName, fLogPanel);
    AddPanelView(fLogPanelView);
}

HRESULT TSwVantrel::ReceiveNotification(std::shared_ptr<INotification> notification)
{
    try {
        // The module's own views first; their failure does not keep the event from being handled.
        const HRESULT viewsResult = TServerModule::ReceiveNotification(notification);
        if (!notification)
            return viewsResult;
        // The type picks the handler; other types only reach the views. The result stays that of
        // the views either way.
        const std::string type = notification->GetNotificationType();
        if (rtl::SameText(type, kDocumentNotificationType))
            HandleDocumentNotification(notification->GetNotificationCode(), notification->GetDocumentData());
        else if (rtl::SameText(type, kPcbLibNotificationType))
            HandlePcbLibNotification(notification->GetNotificationCode(), notification->GetDocumentData());
        return viewsResult;
    } catch (...) {
        // Nothing thrown by a view or handler may pass into the host.
        return E_FAIL;
    }
}

HRESULT PluginFactory(std::shared_ptr<IClient> client, std::shared_ptr<IServerModule>& serverModule)
{
    // Cleared first, so the caller never keeps an earlier module after a failure.
    serverModule.reset();
    try {
        auto module = std::make_shared<TSwVantrel>(std::move(client));
        serverModule = module;
        // The client parameter was moved into the module above, so the handle is fetched through
        // HostClient().
        if (const auto hostClient = HostClient())
            Application().SetHandle(hostClient->GetApplicationHandle());
        return S_OK;
    } catch (...) {
        // Needed because the module is already assigned if setting the handle throws.
        serverModule.reset();
        return E_FAIL;
    }
}
