/*
 * Sets up the log-in form: captions, masking, button results and the order of its controls.
 */
#include "vault/PasswordDlg.h"

TPasswordDlg::TPasswordDlg() : TForm("PasswordDlg")
{
    SetCaption("PDMWorks Login");
    ServerEdit.EditLabel().SetCaption("Server");
    UserNameEdit.EditLabel().SetCaption("User Name");
    PasswordEdit.EditLabel().SetCaption("Password");
    PasswordEdit.SetPasswordChar('*');
    RememberPasswordCb.SetCaption("Remember");
    OKBtn.SetCaption("OK");
    OKBtn.SetDefault(true);
    // ShowModal's caller compares this result; Login goes on only with mrOk.
    OKBtn.SetModalResult(mrOk);
    CancelBtn.SetCaption("Cancel");
    CancelBtn.SetModalResult(mrCancel);
    for (TControl* control : std::initializer_list<TControl*>{&ServerEdit, &UserNameEdit, &PasswordEdit,
                                                             &RememberPasswordCb, &OKBtn, &CancelBtn})
        AddControl(*control);
    // Comes last, when the controls are set up and added.
    DoCreate();
}
