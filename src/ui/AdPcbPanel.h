#pragma once
// The common base of the two tree panels: each listens for one notification of the extension's own and,
// unless it is busy with a run, rebuilds its trees from what the host has in focus.
#include <string>

#include "platform/host/ServerView.h"

class TAdPcbPanel : public TServerPanelForm {
public:
    // `refreshMarker` is the text whose presence in a notification's type asks for a rebuild.
    TAdPcbPanel(std::string name, std::string refreshMarker);

    void ReceiveNotification(const INotification& notification) override;

    // Set while the panel runs a command; notifications then change nothing.
    bool Busy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }

    // How often the trees were rebuilt, and the file of the board or library they were last built from
    // (empty when nothing was in focus).
    int RebuildCount() const { return rebuildCount_; }
    const std::string& TreeSource() const { return treeSource_; }

protected:
    // The file of the board or library the trees show; empty when there is none in focus.
    virtual std::string FocusedSource() const = 0;

private:
    void RebuildTrees();

    std::string refreshMarker_;
    bool busy_ = false;
    int rebuildCount_ = 0;
    std::string treeSource_;
};
