#pragma once
// The open-file dialog: title, filter ("Description|*.ext|..."), the preselected filter entry (from 1)
// and the chosen file. Execute goes to the dialog responder like every other dialog.
#include <string>

#include "platform/vcl/Dialogs.h"

class TOpenDialog {
public:
    std::string Title;
    std::string Filter;
    int FilterIndex = 1;
    std::string FileName;

    // True with FileName set when a file was chosen; the headless default is to cancel.
    bool Execute()
    {
        DialogRequest request;
        request.Kind = dkOpenFile;
        request.Caption = Title;
        request.Filter = Filter;
        request.DefaultText = FileName;
        request.Buttons = MsgButtons({mbOK, mbCancel});
        request.DefaultResult = mrCancel;
        const DialogAnswer answer = AskDialog(request);
        if (answer.ModalResult != mrOk)
            return false;
        FileName = answer.Text;
        return true;
    }
};
