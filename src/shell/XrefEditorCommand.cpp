/*
 * Opens the cross-reference editor with its settings, file extensions and the board's footprints.
 * Everything is set before the modal call, and a standard exception from any step ends in a
 * message box.
 */
#include "shell/XrefEditorCommand.h"

#include <exception>

#include "footprint_editors/XrefWithConfigs.h"
#include "pcb/LayerLists.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "shell/Main.h"
#include "shell_services/Settings.h"

void EditXrefFile(std::shared_ptr<IServerDocumentView>, std::string&)
{
    // The editor is freed on every path; nothing of it is read back.
    try {
        auto dialog = std::make_unique<TXrefWithConfigs>();
        dialog->SetConnectToSw(false);
        TGetInfoFromRegistry* settings = SettingsStore();
        dialog->SetReg(settings);
        dialog->SetPartExt(".sldprt");
        dialog->SetAssyExt(".sldasm");
        dialog->SetPartXrefExt(".xrf");
        // The help constant is a relative path, so the host executable's folder is put in front.
        dialog->SetHelpFilename(rtl::ExtractFilePath(OsServices().HostExecutableFileName()) + kHelpFileName);
        dialog->SetXrefHelpTopic(kXrefHelpTopic);
        rtl::TStringList footprints;
        ListBoardFootprints(footprints);
        // The list is handed over by move and must not be used afterwards.
        dialog->SetFootprintHolder(std::move(footprints));
        // Without a store the editor starts with an empty file name.
        dialog->SetPartXrefLibFilename(settings ? settings->GetStringFromRegistryExt("FootprintXrefFile", "") : "");
        dialog->ShowModal();
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
}
