#pragma once
// Message boxes, input boxes, file dialogs and folder browsers. Every one of them goes to a single
// replaceable responder, so nothing blocks: tests script the answers and the command line prints the
// question and takes the default answer.
#include <initializer_list>
#include <memory>
#include <string>

#include "rtl/ServiceSlot.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = unsigned;

constexpr TMsgDlgButtons MsgButton(TMsgDlgBtn b) { return 1u << b; }
constexpr TMsgDlgButtons MsgButtons(std::initializer_list<TMsgDlgBtn> buttons)
{
    TMsgDlgButtons set = 0;
    for (const TMsgDlgBtn b : buttons)
        set |= MsgButton(b);
    return set;
}

enum TModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11
};

// dkForm: a modal form (TForm); the answer names the button pressed.
enum DialogKind { dkMessage, dkInput, dkOpenFile, dkSaveFile, dkBrowseFolder, dkForm };

class TForm;

struct DialogRequest {
    DialogKind Kind = dkMessage;
    std::string Caption;
    std::string Text;
    TMsgDlgType Type = mtInformation;
    TMsgDlgButtons Buttons = MsgButton(mbOK);
    int DefaultResult = mrOk;
    std::string DefaultText;  // input text, file name or folder offered
    std::string Filter;       // file dialogs: "Description|*.ext|..."
    int FilterIndex = 1;      // file dialogs: the filter entry preselected, from 1
    std::string InitialDir;   // file dialogs: the folder shown first
    std::string DefaultExt;   // file dialogs: the extension (without ".") a name typed without one gets
    TForm* Form = nullptr;    // dkForm: the form being shown, valid while the request is answered
    int Round = 0;            // dkForm: how often this showing of the form has asked before
};

struct DialogAnswer {
    int ModalResult = mrNone;
    std::string Text;  // the text entered, file or folder chosen; the button pressed on a form
};

class IDialogResponder {
public:
    virtual ~IDialogResponder() = default;
    virtual DialogAnswer Respond(const DialogRequest& request) = 0;
};

// The installed responder; the program installs one at start, tests their own.
rtl::ServiceSlot<std::shared_ptr<IDialogResponder>>& DialogResponderSlot();
using ScopedDialogResponder = rtl::ScopedServiceOf<DialogResponderSlot>;

DialogAnswer AskDialog(const DialogRequest& request);

// The default answer is OK when offered, else Yes, else the first button offered.
int DefaultResultFor(TMsgDlgButtons buttons);
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// An input box offering aText; true with the text entered when accepted (OK), false and aText left
// alone when cancelled.
bool InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aText);
void ShowMessage(const std::string& text);
