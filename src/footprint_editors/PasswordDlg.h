#pragma once
// The vault's log-in dialog lives with the vault session.
#include "vault/PasswordDlg.h"
