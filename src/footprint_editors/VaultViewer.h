#pragma once
// The vault viewer: a vault session (the log-in, remembering server, user and, when asked, the password
// in protected form) in the vault's window; shows the vault's projects, documents and configurations in
// the tree, lets the user pick a project by double-click, and lists a project's parts
// ("document=configuration") with the tree.
//
// Sections by source file: VaultViewer.cpp (life, log-in, picking), VaultViewerTree.cpp (the tree),
// VaultViewerTools.cpp (copying, projects, users and properties).
#include <memory>
#include <string>

#include "platform/pdm/Pdmw.h"
#include "rtl/StringList.h"
#include "vault/VaultSession.h"
#include "vault/VaultWindow.h"

// The connection, the log-in fields (FPdmwConn, FLoginName, FPassword, FPdmwServer) and the settings
// store FReg are the session's; the tree and the status bar (TreeView1, sbVbStatusBar) the window's.
class TVaultViewer : public TVaultWindow, public TVaultSession {
public:
    // The owner is the form that frees the viewer; the viewer keeps nothing of it.
    explicit TVaultViewer(TForm* aOwner = nullptr);
    ~TVaultViewer() override;

    std::string FSelectedPartName;
    std::string FSelectedConfig;
    rtl::TStringList FPartsInTree;
    bool FViewAllDocs = true;
    rtl::TStringList FUsers;
    bool fViewingDocs = false;

    // VaultViewer.cpp
    // The session's log-in; the status bar tells a successful one.
    bool PdmwLogin(bool NewUser);
    void TreeView1DblClick();

    // VaultViewerTree.cpp
    void LoadProjectsinVault();
    // The session's project of that name; when there is none the viewer is shown, and the answer is empty.
    std::shared_ptr<IPDMWProject> GetProjectByName(const std::string& aProjectName);
    void DisplayPartsFromProject(const std::shared_ptr<IPDMWProject>& aProject);
    void DisplayDocumentInTree(TTreeNode* Node, const std::shared_ptr<IPDMWDocument>& aDoc);
    void DisplayDocumentInTreeDisp(TTreeNode* Node, const TPdmwVariant& Doc);
    // The node added for the project.
    TTreeNode* DisplayProjectInTree(TTreeNode* Node, const TPdmwVariant& Project);
    bool IsAltiumDoc(const TPdmwVariant& Doc);
    void DisplayPartsFromAllProjects();
    void LoadPartsFromProjectInVault(const std::string& aProjectName);
    void LoadPartsFromAllProjectsInVault();

    // VaultViewerTools.cpp
    void CopyPartsFromVault(const std::string& ProjectName, const std::string& TargetFolder,
                            const rtl::TStringList& PartList, rtl::TStringList& Log);
    std::shared_ptr<IPDMWProject> CreateProject(const std::string& LoginName, const std::string& ProjectName,
                                                const std::string& ProjectDescription);
    bool GrantWriteAccessToUsers(const std::shared_ptr<IPDMWProject>& aProject);
    void GetUsers();
    bool AdminCheck(const std::string& Name);
    void GetAdminProperties();

private:
    void AddProjectNode(TTreeNode* Node, const TPdmwVariant& Project);
    // The projects and sub-projects of the vault by late binding, each project once; only the one
    // named (with its sub-projects) when a name is given, announcing each project.
    void LoadPartsLateBound(const std::string& aProjectName);
    void FormShow();
    void FormDestroy();
};
