#pragma once
// The vault viewer: logs in to the PDM vault server (remembering server, user and, when asked, the
// password in protected form), shows the vault's projects, documents and configurations in a tree,
// lets the user pick a project by double-click, and lists a project's parts ("document=configuration")
// for the SolidWorks worker.
//
// Sections by source file: VaultViewer.cpp (life, log-in, picking), VaultViewerTree.cpp (the tree),
// VaultViewerTools.cpp (copying, projects, users and properties).
#include <memory>
#include <string>

#include "platform/pdm/Pdmw.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/TreeView.h"
#include "rtl/StringList.h"

class TGetInfoFromRegistry;

// Settings of the vault.
inline constexpr const char* kPdmWorksServer = "PdmWorksServer";
inline constexpr const char* kPdmWorksUsername = "PdmWorksUsername";
inline constexpr const char* kRememberPassword = "RememberPassword";
inline constexpr const char* kPdmWorksPassword = "PdmWorksPassword";

class TVaultViewer : public TForm {
public:
    // The owner is the form that frees the viewer; the viewer keeps nothing of it.
    explicit TVaultViewer(TForm* aOwner = nullptr);
    ~TVaultViewer() override;

    TTreeView TreeView1{"TreeView1"};
    TStatusBar sbVbStatusBar{"sbVbStatusBar"};

    std::string FSelectedPartName;
    std::string FSelectedConfig;
    // Empty when the client could not be reached at creation; the next call tries again and raises.
    std::unique_ptr<TPDMWConnection> FPdmwConn;
    std::string FLoginName;
    std::string FPassword;
    std::string FPdmwServer;
    TGetInfoFromRegistry* FReg = nullptr;  // not owned
    rtl::TStringList FPartsInTree;
    bool FViewAllDocs = true;
    rtl::TStringList FUsers;
    bool fViewingDocs = false;

    // VaultViewer.cpp
    bool PdmwLogin(bool NewUser);
    void TreeView1DblClick();

    // VaultViewerTree.cpp
    void LoadProjectsinVault();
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
    // The connection, made again when creation could not make it (raising as that did).
    TPDMWConnection& Connection();
    void AddProjectNode(TTreeNode* Node, const TPdmwVariant& Project);
    // The projects and sub-projects of the vault by late binding, each project once; only the one
    // named (with its sub-projects) when a name is given, announcing each project.
    void LoadPartsLateBound(const std::string& aProjectName);
    void FormShow();
    void FormDestroy();
};
