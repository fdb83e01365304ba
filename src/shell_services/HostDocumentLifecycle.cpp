/*
 * Closes, lists and creates host documents, each routine fetching the host client or workspace
 * afresh, so no state is kept between calls. Listing runs in two stages: a walk over the server
 * modules gathers the documents, then a filter keeps the file names of the open ones, and the
 * check after a close searches that list. Creation is layered too: the innermost routine lets host
 * exceptions out, the next turns them into a dialog and false, and the PCB routines build on that
 * one.
 */
#include <exception>

#include "platform/host/Client.h"
#include "platform/host/ServerModule.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell_services/HostDocuments.h"
#include "shell_services/MessagePanelClass.h"

namespace {

constexpr const char* kDocumentListProblemText = "Problem Getting Document List in Get All Server Docs";
constexpr const char* kSettingUpDocumentText = "Exception setting up document ";
constexpr const char* kPcbKind = "PCB";

}  // namespace

void CloseDocumentByPath(const std::string& path)
{
    const auto client = HostClient();
    if (!client || !client->IsDocumentOpen(path))
        return;
    if (const auto document = client->GetDocumentByPath(path))
        client->CloseDocument(document);
}

bool CloseDocumentAndVerify(const std::string& path)
{
    // The close reports nothing itself, so the result comes from listing the open documents
    // afterwards. A path that was not open to begin with therefore gives true as well.
    CloseDocumentByPath(path);
    rtl::TStringList open;
    ListOpenServerDocumentFiles(open);
    for (int i = 0; i < open.Count(); ++i)
        if (rtl::SameText(open[i], path))
            return false;
    return true;
}

void CollectAllServerDocuments(std::vector<std::shared_ptr<IServerDocument>>& documents)
{
    const auto client = HostClient();
    if (!client)
        return;
    try {
        for (int i = 0; i < client->GetCount(); ++i) {
            const auto module = client->ServerModule(i);
            if (!module)
                continue;
            // Entries go in untested, so the vector can hold empty pointers;
            // ListOpenServerDocumentFiles checks each one before use.
            for (int j = 0; j < module->GetDocumentCount(); ++j)
                documents.push_back(module->Documents(j));
        }
    } catch (const std::exception&) {
        // Documents gathered before the exception stay in the caller's vector.
        MessageDlg(kDocumentListProblemText, mtError, MsgButton(mbOK));
    }
}

void ListOpenServerDocumentFiles(rtl::TStringList& lines)
{
    const auto client = HostClient();
    if (!client)
        return;
    std::vector<std::shared_ptr<IServerDocument>> documents;
    CollectAllServerDocuments(documents);
    for (const auto& document : documents)
        if (document && client->IsDocumentOpen(document->GetFileName()))
            lines.Add(document->GetFileName());
}

std::shared_ptr<IServerDocument> CreateNamedDocument(const std::string& name, const std::string& kind)
{
    const auto client = HostClient();
    const auto workspace = client ? client->GetDXPWorkspace() : nullptr;
    if (!workspace)
        return nullptr;
    // The host picks the path of the new document; that path is the key to finding it before it
    // gets its own name.
    const std::string path = workspace->DM_CreateNewDocument(kind);
    if (path.empty())
        return nullptr;
    const auto document = client->GetDocumentByPath(path);
    if (!document)
        return nullptr;
    document->SetFileName(name);
    // The name is read back, since the setter gives no result here. Case is ignored:
    // "BOARD.PcbDoc" passes for "Board.PcbDoc".
    return rtl::SameText(document->GetFileName(), name) ? document : nullptr;
}

bool CreateDocumentChecked(const std::string& name, const std::string& kind)
{
    try {
        return CreateNamedDocument(name, kind) != nullptr;
    } catch (const std::exception& e) {
        MessageDlg(kSettingUpDocumentText + name + " | " + e.what(), mtError, MsgButton(mbOK));
        return false;
    }
}

bool CreateNewPcbDocument(const std::string& name) { return CreateDocumentChecked(name, kPcbKind); }

bool CreateFreePcbDocument(const std::string& name)
{
    // Both projects are fetched before anything is created, so a missing one leaves no stray
    // document behind.
    const auto workspace = GetWorkspaceFromManager();
    const auto freeDocuments = workspace ? workspace->DM_FreeDocumentsProject() : nullptr;
    const auto focused = workspace ? workspace->DM_FocusedProject() : nullptr;
    if (!freeDocuments || !focused)
        return false;
    if (!CreateDocumentChecked(name, kPcbKind))
        return false;
    // With the free documents project focused, the add and remove below would act on the same
    // project and take the new document out again.
    if (focused == freeDocuments)
        return true;
    freeDocuments->DM_AddSourceDocument(name);
    focused->DM_RemoveSourceDocument(name);
    return true;
}
