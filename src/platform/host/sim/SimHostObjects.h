#pragma once
// The simulated host's objects: documents and document views (the PCB object model, the Messages
// panel and the workspace have their own headers). Each keeps its state in memory and records
// the calls that change nothing else.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/Client.h"
#include "platform/host/Notification.h"
#include "platform/host/PcbServer.h"
#include "platform/host/ServerView.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/host/sim/SimWorkspace.h"

namespace sim {

class SimServerDocument : public IServerDocument {
public:
    SimServerDocument(std::string kind, std::string fileName) : kind_(std::move(kind)), fileName_(std::move(fileName)) {}
    std::string GetKind() const override { return kind_; }
    std::string GetFileName() const override { return fileName_; }
    void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
    void SetModified(bool modified) override { modified_ = modified; }
    // Whether the document differs from its file.
    virtual bool Modified() const { return modified_; }

    // --- saving (SimDocumentSave.cpp) ---
    bool DoSafeFileSave(const std::string& path) override;
    bool DoFileSave(const std::string& kind) override;
    // From then on every save fails, as one to a write-protected file would.
    void RefuseSaves(bool refuse) { refuseSaves_ = refuse; }
    // Why the last save failed; empty after one that did not.
    const std::string& LastSaveFailure() const { return lastSaveFailure_; }

protected:
    // Writes the document to its file, raising rtl::Exception when it cannot. A document without a file
    // format of its own cannot be saved.
    virtual void WriteFile();

private:
    bool save();

    std::string kind_;
    std::string fileName_;
    bool modified_ = false;
    bool refuseSaves_ = false;
    std::string lastSaveFailure_;
};

class SimDocumentNotificationData : public IDataForDocumentNotification {
public:
    explicit SimDocumentNotificationData(std::shared_ptr<IServerDocument> document) : document_(std::move(document)) {}
    std::shared_ptr<IServerDocument> ServerDocument() const override { return document_; }

private:
    std::shared_ptr<IServerDocument> document_;
};

class SimDocumentView : public IServerDocumentView {
public:
    SimDocumentView(std::string viewName, std::shared_ptr<IServerDocument> document)
        : viewName_(std::move(viewName)), document_(std::move(document)) {}
    std::string GetViewName() const override { return viewName_; }
    void ReceiveNotification(const INotification&) override {}
    std::shared_ptr<IServerDocument> OwnerDocument() const override { return document_; }
    void UpdateStatusBar() override { ++statusBarUpdates_; }
    int StatusBarUpdates() const { return statusBarUpdates_; }

private:
    std::string viewName_;
    std::shared_ptr<IServerDocument> document_;
    int statusBarUpdates_ = 0;
};

}  // namespace sim
