/*
 * Lays out the viewer's window; ShowLoggedIn writes into the first two of the three status panels
 * that the constructor makes.
 */
#include "vault/VaultWindow.h"

TVaultWindow::TVaultWindow() : TForm("VaultViewer")
{
    SetCaption("PDM Works Vault Viewer");
    TreeView1.SetIndent(19);
    sbVbStatusBar.Panels() = {TStatusPanel{75, {}}, TStatusPanel{100, {}}, TStatusPanel{100, {}}};
    AddControl(TreeView1);
    AddControl(sbVbStatusBar);
}

void TVaultWindow::ShowLoggedIn(const std::string& server)
{
    sbVbStatusBar.Panels()[0].Text = "Logged In";
    sbVbStatusBar.Panels()[1].Text = server;
}
