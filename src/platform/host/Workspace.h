#pragma once
// The host's workspace as the extension reaches it: the Messages panel with its manager and items, and
// the workspace manager library's export through which the full workspace interface is obtained.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/host/HostTypes.h"
#include "platform/host/ProjectDocuments.h"

// One message of the host's Messages panel, as the panel hands it back.
class IDXPMessageItem {
public:
    virtual ~IDXPMessageItem() = default;
    virtual std::string GetMsgClass() const = 0;
    virtual std::string GetDocument() const = 0;
    virtual std::string GetSource() const = 0;
    virtual std::string GetText() const = 0;
    // When the host received the message (days since 1899-12-30, local time).
    virtual double GetMsgDateTime() const = 0;
};

// The host's Messages panel.
class IDXPMessagesManager {
public:
    virtual ~IDXPMessagesManager() = default;
    // Between BeginUpdate and the matching EndUpdate the panel does not repaint.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // The call-back process and its parameters run when the user double-clicks the message; the second
    // pair is the host's alternative action. With replaceLastMessageIfSameClass the new message takes
    // the place of the last one when both have the same class.
    virtual void AddMessage(const std::string& messageClass, const std::string& messageText,
                            const std::string& messageSource = {}, const std::string& messageDocument = {},
                            const std::string& callBackProcess = {}, const std::string& callBackParameters = {},
                            int imageIndex = 0, bool replaceLastMessageIfSameClass = false,
                            const std::string& callBackProcess2 = {}, const std::string& callBackParameters2 = {}) = 0;
    virtual void ClearMessages() = 0;
    virtual int MessagesCount() const = 0;
    // Every message the panel holds, from 0; EListError outside 0..count-1.
    virtual std::shared_ptr<IDXPMessageItem> Messages(int index) const = 0;
};

// The workspace as the host client hands it out.
class IDXPWorkSpace {
public:
    virtual ~IDXPWorkSpace() = default;
    virtual std::shared_ptr<IDXPMessagesManager> DM_MessagesManager() = 0;
    // Brings the Messages panel to the front.
    virtual void DM_ShowMessageView() = 0;
    // Opens a new, unnamed document of the kind ("PCB"); its path, or empty when none was made.
    virtual std::string DM_CreateNewDocument(const std::string& kind) = 0;
};

// A project of the workspace.
class IProject {
public:
    virtual ~IProject() = default;
    // Makes the document of that path a source document of the project, or takes it out.
    virtual void DM_AddSourceDocument(const std::string& path) = 0;
    virtual void DM_RemoveSourceDocument(const std::string& path) = 0;
    virtual std::string DM_ProjectFileName() const = 0;
    virtual std::string DM_ProjectFullPath() const = 0;

    // The documents the project generated (outputs such as 3D models), in the project's order; an
    // index outside raises rtl::EListError.
    virtual int DM_GeneratedDocumentCount() const = 0;
    virtual std::shared_ptr<IDocument> DM_GeneratedDocuments(int index) const = 0;
    // Lists the file as a document the project generated; nothing when it lists that file already.
    virtual void DM_AddGeneratedDocument(const std::string& path) = 0;

    // The project's source documents as its compiled design sees them, in the project's order; an index
    // outside raises rtl::EListError.
    virtual int DM_LogicalDocumentCount() const = 0;
    virtual std::shared_ptr<IDocument> DM_LogicalDocuments(int index) const = 0;
    // Compiles the design, which fills the schematic documents' parts; False when it failed.
    virtual bool DM_Compile() = 0;

    // The project's assembly variants; an index outside raises rtl::EListError.
    virtual int DM_ProjectVariantCount() const = 0;
    virtual std::shared_ptr<IProjectVariant> DM_ProjectVariants(int index) const = 0;
};

// The workspace as the workspace manager library hands it out: the same workspace, through the
// interface that also reaches its projects and documents.
class IWorkspace : public IDXPWorkSpace {
public:
    // The project in focus; empty when there is none.
    virtual std::shared_ptr<IProject> DM_FocusedProject() = 0;
    // The document in focus, as its project sees it; empty when there is none.
    virtual std::shared_ptr<IDocument> DM_FocusedDocument() = 0;
    // The project that holds the documents of no project of their own.
    virtual std::shared_ptr<IProject> DM_FreeDocumentsProject() = 0;
};

// The library of the host process that owns the workspace, and its export that delivers it.
inline constexpr const char* kWorkspaceManagerLibrary = "WorkspaceManager.DLL";
inline constexpr const char* kGetWorkspaceExport = "GetWorkspace";

// The export "GetWorkspace": takes nothing, delivers the workspace and answers with a COM status.
using TGetWorkspaceProc = std::function<HRESULT(std::shared_ptr<IWorkspace>& workspace)>;

// The address of an export of a module loaded in the host process, by the module's handle; empty when
// the module has no export of that name. (The one export the extension calls has this shape.)
TGetWorkspaceProc GetWorkspaceProcAddress(std::uintptr_t module, const std::string& exportName);

// The host's side of the lookup: what a module of the host process exports under a name. An empty
// procedure removes the export.
void SetHostModuleExport(std::uintptr_t module, const std::string& exportName, TGetWorkspaceProc proc);
