/*
 * Opens the height editor on the current board, fully configured before it is shown modally.
 */
#include "shell/HeightEditorCommand.h"

#include <memory>

#include "footprint_editors/HeightEditor.h"
#include "pcb/BoardContext.h"
#include "rtl/Paths.h"
#include "shell/Main.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"

void ReviewHeightsInPCB(std::shared_ptr<IServerDocumentView>, std::string&)
{
    // Freed on every path; an exception of the dialog goes on to the host.
    const auto dialog = std::make_unique<THeightEditor>();
    // Without a board the method leaves here, before any setting is read.
    const auto board = GetCurrentBoard();
    if (!board)
        return;
    TGetInfoFromRegistry* settings = SettingsStore();
    dialog->SetReg(settings);
    // Only the folder is passed on: a board at C:\Jobs\a.PcbDoc gives C:\Jobs\.
    dialog->SetDesignDirectory(rtl::ExtractFilePath(board->GetState_FileName()));
    dialog->SetLibPartExt(".sldprt");
    dialog->SetAssemblyExt(".sldasm");
    dialog->SetHelpFileName(kHelpFileName);
    dialog->SetHelpTopic(kHeightEditorHelpTopic);
    // Subfolders are searched unless the store holds a false value.
    dialog->SetRecurseDirs(settings ? settings->GetBooleanFromRegistryExt("SearchSubDirectories", true) : true);
    dialog->SetCaption(kHeightEditorCaption);
    dialog->ShowModal();
}
