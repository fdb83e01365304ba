#include "shell/DuplicateObjectsCommands.h"

#include <exception>
#include <memory>

#include "pcb/BoardContext.h"
#include "pcb/GetDuplicateObjectsForm.h"
#include "platform/vcl/Dialogs.h"
#include "shell/Commands.h"
#include "shell/Main.h"
#include "shell_services/MessagePanelClass.h"
#include "shell_services/Settings.h"

namespace {

constexpr const char* kNoBoardText = "No PCB document is open: the check needs a board";
constexpr int kErrorImageIndex = 4;

// Shows the dialog once; a host exception from its search is shown, and the dialog is freed on every path.
void showDuplicateObjectsDialog(bool zeroLength)
{
    try {
        // Without a board the search would find nothing and say so, which reads as a clean board.
        if (!GetCurrentBoard()) {
            TMessagePanelList messages(-1);
            messages.AddEntry(std::string(kProductName) + " Error Log", "Utils", kErrorImageIndex, kNoBoardText);
            messages.WriteToPanel();
            return;
        }
        auto dialog = std::make_unique<TGetDuplicateObjects>();
        dialog->SetReg(SettingsStore());
        dialog->SetCaption(zeroLength ? kZeroLengthObjectsCaption : kDuplicateObjectsCaption);
        dialog->SetHelpFilename(kHelpFileName);
        dialog->SetHelpTopic(zeroLength ? kZeroLengthObjectsHelpTopic : kDuplicateObjectsHelpTopic);
        if (zeroLength) {
            dialog->SetZeroLengthObjectsFlag(true);
            dialog->Button4.SetVisible(false);
            dialog->Button5.SetVisible(false);
            dialog->GroupBox1.SetVisible(false);
        }
        dialog->ShowModal();
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
}

}  // namespace

void CheckForDuplicateElements(std::shared_ptr<IServerDocumentView>, std::string&)
{
    showDuplicateObjectsDialog(false);
}

void CheckForZeroLengthElements(std::shared_ptr<IServerDocumentView>, std::string&)
{
    showDuplicateObjectsDialog(true);
}
