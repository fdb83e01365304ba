#pragma once
// The log panel. It keeps a notification handler, but no notification changes it.
#include "platform/host/ServerView.h"

inline constexpr const char* kLogPanelViewName = "LogSwVantrel2017";

class TLogPanel : public TServerPanelForm {
public:
    TLogPanel();
    void ReceiveNotification(const INotification& notification) override { handler_.Handle(notification); }

private:
    struct NotificationHandler {
        void Handle(const INotification&) {}
    };
    NotificationHandler handler_;
};

class TLogPanelView : public TServerPanelView {
public:
    using TServerPanelView::TServerPanelView;
};
