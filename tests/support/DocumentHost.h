#pragma once
// A simulated host in which documents can be created, shown and closed: a client in scope whose
// workspace the workspace manager library hands out, a responder that records every dialog, and a fresh
// folder for the documents' files.
#include <filesystem>
#include <memory>

#include "platform/host/Workspace.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell_services/MessagePanelClass.h"
#include "support/TempFolder.h"

namespace testsupport {

struct DocumentHost {
    static constexpr THandle kWorkspaceModule = 0x7520;

    std::shared_ptr<sim::LinuxOs> os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder dialogScope{dialogs};
    test_support::TempFolder folder{"vantrel-documents"};

    DocumentHost()
    {
        os->RegisterModule(kWorkspaceManagerLibrary, kWorkspaceModule);
        sim::ExportWorkspace(kWorkspaceModule, client->Workspace());
        ResetWorkspaceManagerLookup();
    }
    ~DocumentHost()
    {
        SetHostModuleExport(kWorkspaceModule, kGetWorkspaceExport, nullptr);
        ResetWorkspaceManagerLookup();
    }
    DocumentHost(const DocumentHost&) = delete;
    DocumentHost& operator=(const DocumentHost&) = delete;

    std::string PathOf(const std::string& fileName) const { return (folder.Path() / fileName).string(); }

    // A board saved under the file name in the folder, then opened and shown.
    std::shared_ptr<sim::SimPcbDocument> OpenBoard(const std::shared_ptr<sim::SimBoard>& board,
                                                   const std::string& fileName)
    {
        const auto document = std::make_shared<sim::SimPcbDocument>(board, PathOf(fileName));
        board->SetFileName(document->GetFileName());
        document->Save();
        sim::ShowPcbDocument(*client, document);
        return document;
    }
};

}  // namespace testsupport
