#pragma once
// The vault viewer's window: its caption, the tree of the vault and the status bar that tells the
// log-in. The viewer fills the tree; the SolidWorks worker shows the window as it is, tree empty, when
// the vault has no project of the name it was given, as the viewer shows itself then.
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/TreeView.h"

class TVaultWindow : public TForm {
public:
    // Shown as it is, the window has no create or destroy events; a derived form runs them.
    TVaultWindow();

    TTreeView TreeView1{"TreeView1"};
    TStatusBar sbVbStatusBar{"sbVbStatusBar"};

    // The status bar after a log-in to the server.
    void ShowLoggedIn(const std::string& server);
};
