#include "platform/vcl/Dialogs.h"

#include "platform/vcl/sim/ConsoleResponder.h"

namespace {

std::shared_ptr<IDialogResponder>& currentResponder()
{
    static std::shared_ptr<IDialogResponder> responder;
    return responder;
}

}  // namespace

std::shared_ptr<IDialogResponder> SetDialogResponder(std::shared_ptr<IDialogResponder> responder)
{
    auto previous = std::move(currentResponder());
    currentResponder() = std::move(responder);
    return previous;
}

DialogAnswer AskDialog(const DialogRequest& request)
{
    if (auto& responder = currentResponder())
        return responder->Respond(request);
    static sim::ConsoleResponder fallback;
    return fallback.Respond(request);
}

int DefaultResultFor(TMsgDlgButtons buttons)
{
    static const std::pair<TMsgDlgBtn, TModalResult> map[] = {
        {mbYes, mrYes}, {mbNo, mrNo}, {mbOK, mrOk}, {mbCancel, mrCancel}, {mbAbort, mrAbort},
        {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbAll, mrAll}, {mbNoToAll, mrNoToAll},
        {mbYesToAll, mrYesToAll}, {mbHelp, mrNone}, {mbClose, mrClose}};
    if (buttons & MsgButton(mbOK))
        return mrOk;
    if (buttons & MsgButton(mbYes))
        return mrYes;
    for (const auto& [button, result] : map)
        if (buttons & MsgButton(button))
            return result;
    return mrNone;
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpContext*/)
{
    DialogRequest request;
    request.Kind = dkMessage;
    request.Text = text;
    request.Type = type;
    request.Buttons = buttons;
    request.DefaultResult = DefaultResultFor(buttons);
    return AskDialog(request).ModalResult;
}

void ShowMessage(const std::string& text)
{
    MessageDlg(text, mtCustom, MsgButton(mbOK));
}
