/*
 * Shows, opens, navigates to and saves host documents by path. Each routine asks for the host
 * client or workspace itself and gives up quietly when it is missing. Opening with navigation
 * chains two of the routines, and saving the focused project reuses the save by path.
 */
#include "shell_services/HostDocuments.h"

#include "platform/host/Client.h"
#include "rtl/Paths.h"
#include "shell_services/MessagePanelClass.h"

void ShowDocumentByPath(const std::string& path)
{
    const auto client = HostClient();
    if (!client)
        return;
    if (const auto document = client->GetDocumentByPath(path))
        client->ShowDocument(document);
}

std::shared_ptr<IServerDocument> OpenDocumentIfClosed(const std::string& path, const std::string& kind)
{
    const auto client = HostClient();
    // An empty result can mean that the document was open already, so callers can't take it as a
    // failed open.
    if (!client || client->IsDocumentOpen(path))
        return nullptr;
    return client->OpenDocument(kind, path);
}

void NavigateToFile(const std::string& path)
{
    const auto client = HostClient();
    if (!client || !rtl::PathExists(path))
        return;
    // The process takes its parameters as one text of name=value pairs parted by "|", such as
    // "Mode=Go|Address=C:\Docs\a.htm".
    if (const auto launcher = client->GetProcessLauncher())
        launcher->SendMessage(kNavigateProcess, "Mode=Go|Address=" + path, client->CurrentView());
}

std::shared_ptr<IServerDocument> OpenDocumentByPath(const std::string& path, const std::string& kind, bool navigate)
{
    // Opening comes first, so the navigation runs with the document already in the host. Its
    // outcome doesn't change the result.
    auto document = OpenDocumentIfClosed(path, kind);
    if (navigate)
        NavigateToFile(path);
    return document;
}

bool SaveDocumentByPath(const std::string& path)
{
    const auto client = HostClient();
    if (!client || !client->IsDocumentOpen(path))
        return false;
    const auto document = client->GetDocumentByPath(path);
    // The second save runs only when the first succeeded.
    return document && document->DoSafeFileSave(path) && document->DoFileSave("");
}

bool SaveFocusedProject()
{
    const auto workspace = GetWorkspaceFromManager();
    const auto project = workspace ? workspace->DM_FocusedProject() : nullptr;
    // The project file must itself be open as a host document, or this gives false.
    return project && SaveDocumentByPath(project->DM_ProjectFullPath());
}
