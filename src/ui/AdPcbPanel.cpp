/*
 * Turns a matching notification into one FocusedSource call and one more count, even when the file
 * stays the same.
 */
#include "ui/AdPcbPanel.h"

#include <utility>

TAdPcbPanel::TAdPcbPanel(std::string name, std::string refreshMarker)
    : TServerPanelForm(std::move(name)), refreshMarker_(std::move(refreshMarker))
{
}

void TAdPcbPanel::ReceiveNotification(const INotification& notification)
{
    // The marker may sit anywhere in the type.
    if (busy_ || notification.GetNotificationType().find(refreshMarker_) == std::string::npos)
        return;
    RebuildTrees();
}

void TAdPcbPanel::RebuildTrees()
{
    treeSource_ = FocusedSource();
    ++rebuildCount_;
}
