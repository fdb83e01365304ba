#pragma once
// The vault's log-in dialog: server, user name and masked password, and whether to remember the
// password. A plain form; its user reads the fields after OK.
#include "platform/vcl/Edits.h"
#include "platform/vcl/Form.h"

class TPasswordDlg : public TForm {
public:
    TPasswordDlg();

    TLabeledEdit ServerEdit{"ServerEdit"};
    TLabeledEdit UserNameEdit{"UserNameEdit"};
    TLabeledEdit PasswordEdit{"PasswordEdit"};
    TCheckBox RememberPasswordCb{"RememberPasswordCb"};
    TButton OKBtn{"OKBtn"};
    TButton CancelBtn{"CancelBtn"};
};
