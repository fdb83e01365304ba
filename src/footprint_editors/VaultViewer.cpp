#include "footprint_editors/VaultViewer.h"

#include "footprint_editors/PasswordDlg.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

void errorBox(const std::string& text)
{
    MessageDlg(text, mtError, MsgButton(mbOK));
}

// The remembered password; a stored value that is not protected for this user (another key, plain
// text, damaged) counts as none, so the log-in dialog asks.
std::string rememberedPassword(TGetInfoFromRegistry& reg)
{
    const std::string stored = reg.GetStringFromRegistryExt(kPdmWorksPassword, "");
    if (stored.empty())
        return {};
    return OsServices().UnprotectForCurrentUser(stored).value_or(std::string());
}

}  // namespace

TVaultViewer::TVaultViewer(TForm* /*aOwner*/) : TForm("VaultViewer")
{
    SetCaption("PDM Works Vault Viewer");
    TreeView1.SetIndent(19);
    TreeView1.OnDblClick = [this] { TreeView1DblClick(); };
    sbVbStatusBar.Panels() = {TStatusPanel{75, {}}, TStatusPanel{100, {}}, TStatusPanel{100, {}}};
    AddControl(TreeView1);
    AddControl(sbVbStatusBar);
    OnShow = [this] { FormShow(); };
    OnDestroy = [this] { FormDestroy(); };
    FPdmwServer.clear();
    try {
        FPdmwConn = std::make_unique<TPDMWConnection>();
    } catch (const std::exception& e) {
        errorBox(std::string("Failed to connect to PDMWorks : ") + e.what());
    }
    DoCreate();
}

TVaultViewer::~TVaultViewer()
{
    DoDestroy();
}

void TVaultViewer::FormShow()
{
    if (FReg)
        FReg->FormSettingsFromReg(*this);
}

void TVaultViewer::FormDestroy()
{
    if (FReg)
        FReg->FormSettingsToReg(*this);
}

TPDMWConnection& TVaultViewer::Connection()
{
    if (!FPdmwConn)
        FPdmwConn = std::make_unique<TPDMWConnection>();
    return *FPdmwConn;
}

bool TVaultViewer::PdmwLogin(bool NewUser)
{
    TPasswordDlg dialog;
    if (!FReg) {
        ShowMessage("Registry component not assigned");
        return false;
    }
    FPdmwServer = FReg->GetStringFromRegistryExt(kPdmWorksServer, "");
    if (NewUser) {
        FLoginName.clear();
        FPassword.clear();
    } else {
        FLoginName = FReg->GetStringFromRegistryExt(kPdmWorksUsername, "");
        dialog.RememberPasswordCb.SetChecked(FReg->GetBooleanFromRegistryExt(kRememberPassword, false));
        FPassword = dialog.RememberPasswordCb.Checked() ? rememberedPassword(*FReg) : std::string();
        dialog.UserNameEdit.SetText(FLoginName);
        dialog.PasswordEdit.SetText(FPassword);
    }
    dialog.ServerEdit.SetText(FPdmwServer);
    if (FPdmwServer.empty() || FLoginName.empty() || FPassword.empty()) {
        if (dialog.ShowModal() != mrOk)
            return false;
        FPdmwServer = dialog.ServerEdit.Text();
        FLoginName = dialog.UserNameEdit.Text();
        FPassword = dialog.PasswordEdit.Text();
        FReg->SetStringInRegistry(kPdmWorksServer, FPdmwServer);
        FReg->SetStringInRegistry(kPdmWorksUsername, FLoginName);
        FReg->SetBooleanInRegistry(kRememberPassword, dialog.RememberPasswordCb.Checked());
        // With "Remember" off no earlier password stays stored against the user's choice.
        std::string stored;
        if (dialog.RememberPasswordCb.Checked()) {
            try {
                stored = OsServices().ProtectForCurrentUser(FPassword);
            } catch (const std::exception& e) {
                MessageDlg(std::string("The password cannot be remembered: ") + e.what(), mtWarning, MsgButton(mbOK));
            }
        }
        FReg->SetStringInRegistry(kPdmWorksPassword, stored);
    }
    bool loggedIn = false;
    try {
        loggedIn = Connection().Login(FLoginName, FPassword, FPdmwServer, kPdmwRequestPort, kPdmwDataPort) == 0;
    } catch (const std::exception& e) {
        const std::string message = e.what();
        if (rtl::UpperCase(message).find("CLASS NOT REGISTERED") != std::string::npos)
            errorBox("Login to PDMWorks failed.\n\rIs PDMWorks Client installed on this Computer?");
        else
            errorBox("Login to PDMWorks failed\n\r" + message);
        return false;
    }
    if (loggedIn) {
        sbVbStatusBar.Panels()[0].Text = "Logged In";
        sbVbStatusBar.Panels()[1].Text = FPdmwServer;
    }
    return loggedIn;
}

void TVaultViewer::TreeView1DblClick()
{
    TTreeNode* node = TreeView1.Selected();
    if (!node)
        return;
    if (!fViewingDocs) {
        FSelectedPartName = node->Text();
        SetModalResult(mrOk);
        return;
    }
    if (!node->HasChildren())
        return;
    if (node->Count() > 1) {
        ShowMessage("Select a configuration");
        return;
    }
    FSelectedPartName = node->Text();
    FSelectedConfig = node->Item(0)->Text();
    SetModalResult(mrOk);
}
