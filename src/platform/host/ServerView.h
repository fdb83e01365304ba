#pragma once
// Views a module shows in the host: dockable panels (a form wrapped in a named view) and the document
// views the host passes to commands.
#include <memory>
#include <string>

#include "platform/host/Notification.h"
#include "platform/vcl/Form.h"

class IServerView {
public:
    virtual ~IServerView() = default;
    virtual std::string GetViewName() const = 0;
    // Notifications reach a view through the module that owns it.
    virtual void ReceiveNotification(const INotification& notification) = 0;
};

// The view of an open document.
class IServerDocumentView : public IServerView {
public:
    // The document shown; empty for a view without one.
    virtual std::shared_ptr<IServerDocument> OwnerDocument() const = 0;
    // Shows the view's own status-bar texts again after a command changed them.
    virtual void UpdateStatusBar() = 0;
};

// A form that docks in the host as a panel. Panels that react to notifications override the handler.
class TServerPanelForm : public TForm {
public:
    using TForm::TForm;
    virtual void ReceiveNotification(const INotification&) {}
};

// A panel's view: a view name and the form it shows. The view keeps the form alive as long as the host
// or the module holds the view.
class TServerPanelView : public IServerView {
public:
    TServerPanelView(std::string viewName, std::shared_ptr<TServerPanelForm> form)
        : viewName_(std::move(viewName)), form_(std::move(form)) {}

    std::string GetViewName() const override { return viewName_; }
    void ReceiveNotification(const INotification& notification) override
    {
        if (form_)
            form_->ReceiveNotification(notification);
    }
    const std::shared_ptr<TServerPanelForm>& Form() const { return form_; }

private:
    std::string viewName_;
    std::shared_ptr<TServerPanelForm> form_;
};
