#pragma once
// The simulated workspace and its Messages panel. The panel keeps every message with all the fields
// the extension passes and the time it arrived; it records its update brackets, and can be told to
// refuse messages so that callers' clean-up on failure can be seen.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/Workspace.h"
#include "platform/host/sim/SimProject.h"

namespace sim {

// A message as the panel holds it.
struct SimMessage {
    std::string MsgClass;
    std::string Text;
    std::string Source;
    std::string Document;
    std::string CallBackProcess;     // host process run when the message is double-clicked
    std::string CallBackParameters;  // its parameter text
    int ImageIndex = 0;
    std::string CallBackProcess2;
    std::string CallBackParameters2;
    double DateTime = 0;  // when it arrived
    int UpdateDepth = 0;  // how many BeginUpdate calls were open when it arrived
};

class SimMessagesManager : public IDXPMessagesManager {
public:
    SimMessagesManager();

    void BeginUpdate() override;
    void EndUpdate() override;
    void AddMessage(const std::string& messageClass, const std::string& messageText, const std::string& messageSource,
                    const std::string& messageDocument, const std::string& callBackProcess,
                    const std::string& callBackParameters, int imageIndex, bool replaceLastMessageIfSameClass,
                    const std::string& callBackProcess2, const std::string& callBackParameters2) override;
    void ClearMessages() override;
    int MessagesCount() const override { return static_cast<int>(items_.size()); }
    std::shared_ptr<IDXPMessageItem> Messages(int index) const override;

    // --- the host's side ---
    const std::vector<SimMessage>& Items() const { return items_; }
    int ClearCount() const { return clearCount_; }
    int BeginUpdateCount() const { return beginCount_; }
    int EndUpdateCount() const { return endCount_; }
    int UpdateDepth() const { return depth_; }
    // The time stamped on arriving messages; the local clock unless a test sets one.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // From then on, a message that would make the panel hold more than count messages raises
    // rtl::Exception and is not added; a negative count accepts every message.
    void RefuseMessagesBeyond(int count) { limit_ = count; }

private:
    std::vector<SimMessage> items_;
    std::function<double()> clock_;
    int clearCount_ = 0;
    int beginCount_ = 0;
    int endCount_ = 0;
    int depth_ = 0;
    int limit_ = -1;
};

// The host's name of the project that holds documents opened outside any project.
inline constexpr const char* kFreeDocumentsProjectName = "Free Documents";

class SimWorkspace : public IWorkspace {
public:
    SimWorkspace()
        : messages_(std::make_shared<SimMessagesManager>()),
          freeDocuments_(std::make_shared<SimProject>(kFreeDocumentsProjectName, kFreeDocumentsProjectName)),
          focusedProject_(freeDocuments_)
    {
    }
    std::shared_ptr<IDXPMessagesManager> DM_MessagesManager() override { return messages_; }
    void DM_ShowMessageView() override { ++showMessageViewCount_; }
    // What the host's document creator makes of the kind; empty without a creator (SimClient installs one).
    std::string DM_CreateNewDocument(const std::string& kind) override
    {
        return documentCreator_ ? documentCreator_(kind) : std::string();
    }
    void SetDocumentCreator(std::function<std::string(const std::string& kind)> creator)
    {
        documentCreator_ = std::move(creator);
    }
    std::shared_ptr<IProject> DM_FocusedProject() override { return focusedProject_; }
    // The document set by SetFocusedDocument, else what the focus source gives (SimClient installs one
    // that follows its current view).
    std::shared_ptr<IDocument> DM_FocusedDocument() override
    {
        return focusedDocument_ ? focusedDocument_ : focusSource_ ? focusSource_() : nullptr;
    }
    void SetFocusedDocument(std::shared_ptr<IDocument> document) { focusedDocument_ = std::move(document); }
    void SetFocusSource(std::function<std::shared_ptr<IDocument>()> source) { focusSource_ = std::move(source); }
    std::shared_ptr<IProject> DM_FreeDocumentsProject() override { return freeDocuments_; }

    // A document opened on its own belongs to the free-documents project, which is in focus until a
    // test focuses another project (or none, with an empty handle).
    void SetFocusedProject(std::shared_ptr<IProject> project) { focusedProject_ = std::move(project); }

    SimMessagesManager& Messages() { return *messages_; }
    int ShowMessageViewCount() const { return showMessageViewCount_; }
    // Without a Messages manager the workspace answers with an empty handle.
    void RemoveMessagesManager() { messages_.reset(); }

private:
    std::shared_ptr<SimMessagesManager> messages_;
    std::shared_ptr<IProject> freeDocuments_;
    std::shared_ptr<IProject> focusedProject_;
    std::shared_ptr<IDocument> focusedDocument_;
    std::function<std::shared_ptr<IDocument>()> focusSource_;
    int showMessageViewCount_ = 0;
    std::function<std::string(const std::string& kind)> documentCreator_;
};

// Makes the workspace manager library part of the host process under a module handle, exporting
// "GetWorkspace" that delivers the workspace with the given status (the workspace is held weakly, as
// the host owns it). The module must also be known to the operating-system services by name.
void ExportWorkspace(std::uintptr_t module, const std::shared_ptr<IWorkspace>& workspace, HRESULT status = S_OK);

}  // namespace sim
