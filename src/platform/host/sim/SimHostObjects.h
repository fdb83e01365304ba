#pragma once
// The simulated host's objects: documents, document views, the PCB editor's focus, the Messages panel
// and the workspace. Each keeps its state in memory and records the calls that change nothing else.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/Client.h"
#include "platform/host/Notification.h"
#include "platform/host/PcbServer.h"
#include "platform/host/ServerView.h"

namespace sim {

class SimServerDocument : public IServerDocument {
public:
    SimServerDocument(std::string kind, std::string fileName) : kind_(std::move(kind)), fileName_(std::move(fileName)) {}
    std::string GetKind() const override { return kind_; }
    std::string GetFileName() const override { return fileName_; }

private:
    std::string kind_;
    std::string fileName_;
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

class SimBoard : public IPCB_Board {
public:
    explicit SimBoard(std::string fileName) : fileName_(std::move(fileName)) {}
    std::string GetState_FileName() const override { return fileName_; }

private:
    std::string fileName_;
};

class SimLibrary : public IPCB_Library {
public:
    explicit SimLibrary(std::shared_ptr<IPCB_Board> board) : board_(std::move(board)) {}
    std::shared_ptr<IPCB_Board> Board() const override { return board_; }

private:
    std::shared_ptr<IPCB_Board> board_;
};

// The PCB editor: which board and which library are in focus (each may be empty).
class SimPcbServer : public IPCB_ServerInterface {
public:
    std::shared_ptr<IPCB_Board> GetCurrentPCBBoard() const override { return board_; }
    std::shared_ptr<IPCB_Library> GetCurrentPCBLibrary() const override { return library_; }
    void SetCurrentBoard(std::shared_ptr<IPCB_Board> board) { board_ = std::move(board); }
    void SetCurrentLibrary(std::shared_ptr<IPCB_Library> library) { library_ = std::move(library); }

private:
    std::shared_ptr<IPCB_Board> board_;
    std::shared_ptr<IPCB_Library> library_;
};

// The Messages panel: the entries in the order they were added.
class SimMessagesManager : public IDXPMessagesManager {
public:
    void AddMessage(const std::string& msgClass, const std::string& text, const std::string& source,
                    const std::string& document, const std::string& callBackProcess,
                    const std::string& callBackParameters, int imageIndex) override;
    void ClearMessages() override;
    int MessagesCount() const override { return static_cast<int>(items_.size()); }
    TMessageItem Messages(int index) const override;

    const std::vector<TMessageItem>& Items() const { return items_; }
    int ClearCount() const { return clearCount_; }

private:
    std::vector<TMessageItem> items_;
    int clearCount_ = 0;
};

class SimWorkspace : public IDXPWorkSpace {
public:
    SimWorkspace() : messages_(std::make_shared<SimMessagesManager>()) {}
    std::shared_ptr<IDXPMessagesManager> DM_MessagesManager() override { return messages_; }
    void DM_ShowMessageView() override { ++showMessageViewCount_; }

    SimMessagesManager& Messages() { return *messages_; }
    int ShowMessageViewCount() const { return showMessageViewCount_; }

private:
    std::shared_ptr<SimMessagesManager> messages_;
    int showMessageViewCount_ = 0;
};

}  // namespace sim
