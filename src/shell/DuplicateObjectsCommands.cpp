#include "shell/DuplicateObjectsCommands.h"

#include <exception>
#include <memory>

#include "pcb/GetDuplicateObjectsForm.h"
#include "platform/vcl/Dialogs.h"
#include "shell/Main.h"
#include "shell/services/Settings.h"

namespace {

// Shows the dialog once; a host exception from its search is shown, and the dialog is freed on every path.
void showDuplicateObjectsDialog(bool zeroLength)
{
    try {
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
