#pragma once
// The open-file dialog: title, filter ("Description|*.ext|..."), the preselected filter entry (from 1)
// and the chosen file. Execute goes to the dialog responder like every other dialog.
#include <optional>
#include <string>

#include "platform/vcl/Dialogs.h"

// A file or folder asked for with OK and Cancel; nothing when cancelled, which is the headless default.
inline std::optional<std::string> AskForPath(DialogKind kind, const std::string& caption, const std::string& text,
                                             const std::string& filter, const std::string& offered)
{
    DialogRequest request;
    request.Kind = kind;
    request.Caption = caption;
    request.Text = text;
    request.Filter = filter;
    request.DefaultText = offered;
    request.Type = mtCustom;
    request.Buttons = MsgButtons({mbOK, mbCancel});
    request.DefaultResult = mrCancel;
    DialogAnswer answer = AskDialog(request);
    if (answer.ModalResult != mrOk)
        return std::nullopt;
    return std::move(answer.Text);
}

class TOpenDialog {
public:
    std::string Title;
    std::string Filter;
    int FilterIndex = 1;
    std::string FileName;

    // True with FileName set when a file was chosen.
    bool Execute()
    {
        auto chosen = AskForPath(dkOpenFile, Title, {}, Filter, FileName);
        if (!chosen)
            return false;
        FileName = std::move(*chosen);
        return true;
    }
};
