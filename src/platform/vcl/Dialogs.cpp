/*
 * Turns each message or input box into a DialogRequest, has the installed responder answer it and
 * translates the answer for the caller. The calls return only once Respond does, and the default
 * result travels in the request for responders that decide without a user.
 */
#include "platform/vcl/Dialogs.h"

rtl::ServiceSlot<std::shared_ptr<IDialogResponder>>& DialogResponderSlot()
{
    static rtl::ServiceSlot<std::shared_ptr<IDialogResponder>> slot("dialog responder");
    return slot;
}

DialogAnswer AskDialog(const DialogRequest& request) { return DialogResponderSlot().Required()->Respond(request); }

int DefaultResultFor(TMsgDlgButtons buttons)
{
    // The order of this table decides the result when neither OK nor Yes is offered: Retry with
    // Cancel gives mrCancel, because Cancel is listed earlier. Help alone gives mrNone, the same
    // as an empty set.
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

bool InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aText)
{
    DialogRequest request;
    request.Kind = dkInput;
    request.Caption = aCaption;
    request.Text = aPrompt;
    request.Type = mtConfirmation;
    request.Buttons = MsgButtons({mbOK, mbCancel});
    request.DefaultResult = mrOk;
    request.DefaultText = aText;
    const DialogAnswer answer = AskDialog(request);
    // Any result other than mrOk counts as cancelled and returns before aText is written.
    if (answer.ModalResult != mrOk)
        return false;
    aText = answer.Text;
    return true;
}

void ShowMessage(const std::string& text)
{
    MessageDlg(text, mtCustom, MsgButton(mbOK));
}
