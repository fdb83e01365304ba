/*
 * Turns host document events into the extension's own refresh broadcasts. A code becomes a text,
 * the handlers match on that text, and a matching event is sent on only if a PCB document or
 * library is concerned.
 */
#include <string>

#include "platform/host/PcbServer.h"
#include "rtl/Strings.h"
#include "shell/Main.h"
#include "shell/NotificationPcbLib.h"
#include "shell/NotificationUnit.h"

std::string DocumentEventText(int code)
{
    // The handlers depend on these texts, so rewording one can silence a refresh. Codes without a
    // case, such as 5, give an empty text that matches no event.
    switch (code) {
    case 0: return "Document Loading";
    case 1: return "Document Opening";
    case 2: return "Document Closing";
    case 3: return "Document Activating";
    case 4: return "Document Name Changing";
    case 6: return "Document Compiled";
    case 7: return "Document Compiling";
    case 8: return "Document Before Close";
    case 9: return "Document Project Changed";
    case 10: return "Document Saved";
    case 11: return "Document Modified Changed";
    case 12: return "Document Hidden";
    case 15: return "Document ProjectActivating";
    case 16: return "Document Scrap Compiling";
    case 17: return "Document Scrap Compiled";
    case 101: return "Document WorkspaceLoad Begin";
    case 102: return "Document WorkspaceLoad End";
    case 103: return "Document WorkspaceSave Begin";
    case 104: return "Document WorkspaceSave End";
    default: return {};
    }
}

namespace {

// The handlers go by the event's text, not its code.
bool eventIs(int code, const char* eventName) { return rtl::ContainsText(DocumentEventText(code), eventName); }

}  // namespace

void HandleDocumentNotification(int code, const std::shared_ptr<IDataForDocumentNotification>& data)
{
    // Code 3 passes. Code 15, "Document ProjectActivating", does not, since "Document Activating"
    // is not contained in it.
    if (!eventIs(code, "Document Activating") || !data)
        return;
    const auto document = data->ServerDocument();
    if (!document)
        return;
    // The kind is looked for inside "PCB", so only a PCB document qualifies among the host's kinds; an
    // empty kind is found nowhere.
    const std::string kind = rtl::UpperCase(document->GetKind());
    // The direction of the search matters: "PCB" is found at 0, while "PCBLIB" is longer than the
    // searched text and never matches.
    if (!kind.empty() && std::string("PCB").find(kind) != std::string::npos)
        BroadcastPanelRefresh();
}

void HandlePcbLibNotification(int code, const std::shared_ptr<IDataForDocumentNotification>&)
{
    if (!eventIs(code, "Document Name Changing"))
        return;
    const auto server = GetPcbServerInterface();
    // A rename seen while no library is current is ignored.
    if (server && server->GetCurrentPCBLibrary())
        BroadcastPcbLibPanelChange();
}
