/*
 * Looks the document up by path in the host client and has the client show it.
 */
#include "shell/services/HostDocuments.h"

#include "platform/host/Client.h"

void ShowDocumentByPath(const std::string& path)
{
    const auto client = HostClient();
    if (!client)
        return;
    if (const auto document = client->GetDocumentByPath(path))
        client->ShowDocument(document);
}
