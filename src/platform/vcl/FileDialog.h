#pragma once
// What the open and save dialogs share: title, filter ("Description|*.ext|..."), the preselected
// filter entry (from 1), the folder shown first, the default extension and the chosen file. Execute
// goes to the dialog responder like every other dialog.
#include <optional>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"

// A file or folder asked for with OK and Cancel; nothing when cancelled, which is the headless default.
inline std::optional<std::string> AskForPath(const DialogRequest& fields)
{
    DialogRequest request = fields;
    request.Type = mtCustom;
    request.Buttons = MsgButtons({mbOK, mbCancel});
    request.DefaultResult = mrCancel;
    DialogAnswer answer = AskDialog(request);
    if (answer.ModalResult != mrOk)
        return std::nullopt;
    return std::move(answer.Text);
}

inline std::optional<std::string> AskForPath(DialogKind kind, const std::string& caption, const std::string& text,
                                             const std::string& filter, const std::string& offered)
{
    DialogRequest request;
    request.Kind = kind;
    request.Caption = caption;
    request.Text = text;
    request.Filter = filter;
    request.DefaultText = offered;
    return AskForPath(request);
}

class TFileDialog {
public:
    std::string Title;
    std::string Filter;
    int FilterIndex = 1;
    std::string InitialDir;
    std::string DefaultExt;  // without "."
    std::string FileName;

    // True with FileName set when a file was chosen. As the system's dialog does, a bare name is taken
    // in InitialDir and a name without extension gets DefaultExt.
    bool Execute()
    {
        DialogRequest request;
        request.Kind = kind_;
        request.Caption = Title;
        request.Filter = Filter;
        request.FilterIndex = FilterIndex;
        request.InitialDir = InitialDir;
        request.DefaultExt = DefaultExt;
        request.DefaultText = FileName;
        auto chosen = AskForPath(request);
        if (!chosen)
            return false;
        std::string name = std::move(*chosen);
        if (rtl::ExtractFilePath(name).empty() && !InitialDir.empty())
            name = rtl::IncludeTrailingPathDelimiter(InitialDir) + name;
        if (!DefaultExt.empty() && rtl::ExtractFileExt(name).empty())
            name += "." + DefaultExt;
        FileName = std::move(name);
        return true;
    }

protected:
    explicit TFileDialog(DialogKind kind) : kind_(kind) {}

private:
    DialogKind kind_;
};
