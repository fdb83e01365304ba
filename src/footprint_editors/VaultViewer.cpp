/*
 * Ties the window's events to the stored form settings and to picking: a double-click stores the
 * choice in the public fields and closes with mrOk, and fViewingDocs decides whether a
 * configuration is needed too.
 */
#include "footprint_editors/VaultViewer.h"

#include "platform/vcl/Dialogs.h"
#include "shell_services/GetRegInfoExt.h"

TVaultViewer::TVaultViewer(TForm* /*aOwner*/)
{
    TreeView1.OnDblClick = [this] { TreeView1DblClick(); };
    OnShow = [this] { FormShow(); };
    OnDestroy = [this] { FormDestroy(); };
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

bool TVaultViewer::PdmwLogin(bool NewUser)
{
    const bool loggedIn = Login(NewUser);
    if (loggedIn)
        ShowLoggedIn(FPdmwServer);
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
    // One child is left at this point, so "bracket" with the single child "Default" fills both
    // fields without a question.
    FSelectedPartName = node->Text();
    FSelectedConfig = node->Item(0)->Text();
    SetModalResult(mrOk);
}
