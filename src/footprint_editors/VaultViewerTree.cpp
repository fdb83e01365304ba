/*
 * Fills the tree from the vault along two routes: typed interfaces, through
 * DisplayPartsFromProject, and calls by member name with PdmwInvoke, through LoadPartsLateBound.
 * Both end in a document node with its configurations below it and a matching
 * "document=configuration" line in FPartsInTree, and both obey FViewAllDocs. LoadProjectsinVault
 * adds projects alone. The loaders do not empty the tree or the list beforehand, so a second load
 * adds to the first.
 */
#include <functional>
#include <set>

#include "footprint_editors/VaultViewer.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace {

// This and the two helpers below read members by name, so they work on a collection or object
// without knowing its interface.
int lateCount(const TPdmwVariant& collection)
{
    return PdmwInt(PdmwInvoke(collection, "Count"));
}

TPdmwVariant lateItem(const TPdmwVariant& collection, int index)
{
    return PdmwInvoke(collection, "Item", {index});
}

std::string lateName(const TPdmwVariant& object)
{
    return PdmwText(PdmwInvoke(object, "Name"));
}

}  // namespace

void TVaultViewer::LoadProjectsinVault()
{
    const auto projects = Connection().Projects();
    for (int i = 0; i < projects->Count(); ++i) {
        const auto project = PdmwItemAs<IPDMWProject>(*projects, i);
        if (!project)
            continue;
        const std::string name = project->Name();
        // A project with a parent is left out here because it is added below that parent from the
        // parent's SubProjects.
        if (project->Parent())
            continue;
        // Added before the others, so the top level shows the vault's order reversed.
        TTreeNode* node = TreeView1.AddFirst(nullptr, name);
        const auto subProjects = project->SubProjects();
        for (int j = 0; j < subProjects->Count(); ++j)
            AddProjectNode(node, subProjects->Item(j));
    }
}

void TVaultViewer::AddProjectNode(TTreeNode* Node, const TPdmwVariant& Project)
{
    TTreeNode* node = TreeView1.AddChild(Node, lateName(Project));
    // The recursion ends at a project whose SubProjects count is 0. The count is read once, before
    // the loop, which saves a call by name on each pass.
    const TPdmwVariant subProjects = PdmwInvoke(Project, "SubProjects");
    const int count = lateCount(subProjects);
    for (int j = 0; j < count; ++j)
        AddProjectNode(node, lateItem(subProjects, j));
}

std::shared_ptr<IPDMWProject> TVaultViewer::GetProjectByName(const std::string& aProjectName)
{
    if (auto project = ProjectByName(aProjectName))
        return project;
    // The call blocks until the viewer is closed. The result is null even if the user picked a
    // project; the picked name is then in FSelectedPartName.
    ShowModal();
    return nullptr;
}

void TVaultViewer::DisplayPartsFromProject(const std::shared_ptr<IPDMWProject>& aProject)
{
    // Each project, sub-projects too, gets a node of its own at the top.
    TTreeNode* node = nullptr;
    // Both callbacks share node by reference: the first sets it for a project and the second hangs
    // documents below it, so a project has to be announced before its documents.
    ForEachDocument(
        aProject, [&](IPDMWProject& project) { node = TreeView1.AddFirst(nullptr, project.Name()); },
        [&](const std::shared_ptr<IPDMWDocument>& document) { DisplayDocumentInTree(node, document); });
}

void TVaultViewer::DisplayDocumentInTree(TTreeNode* Node, const std::shared_ptr<IPDMWDocument>& aDoc)
{
    // The filter comes before anything is added, so a rejected document leaves neither a node nor
    // a line in FPartsInTree.
    if (!FViewAllDocs && !IsAltiumDoc(std::static_pointer_cast<IPDMWObject>(aDoc)))
        return;
    const std::string name = aDoc->Name();
    TTreeNode* node = TreeView1.AddChild(Node, name);
    ForEachConfiguration(*aDoc, [&](const std::string& configuration) {
        TreeView1.AddChild(node, configuration);
        // A document "a.sldprt" with configurations "Default" and "Large" gives two lines; one
        // without configurations gets a node but no line.
        FPartsInTree.Add(name + "=" + configuration);
    });
}

// The counterpart of DisplayDocumentInTree for objects reached by name; both must write the same
// line format, since they fill the same list.
void TVaultViewer::DisplayDocumentInTreeDisp(TTreeNode* Node, const TPdmwVariant& Doc)
{
    if (!FViewAllDocs && !IsAltiumDoc(Doc))
        return;
    const std::string name = lateName(Doc);
    TTreeNode* node = TreeView1.AddChild(Node, name);
    const TPdmwVariant configurations = PdmwInvoke(Doc, "Configurations");
    const int count = lateCount(configurations);
    for (int i = 0; i < count; ++i) {
        const std::string configuration = lateName(lateItem(configurations, i));
        TreeView1.AddChild(node, configuration);
        FPartsInTree.Add(name + "=" + configuration);
    }
}

TTreeNode* TVaultViewer::DisplayProjectInTree(TTreeNode* Node, const TPdmwVariant& Project)
{
    TTreeNode* node = TreeView1.AddChild(Node, lateName(Project));
    const TPdmwVariant documents = PdmwInvoke(Project, "Documents");
    const int count = lateCount(documents);
    for (int i = 0; i < count; ++i)
        DisplayDocumentInTreeDisp(node, lateItem(documents, i));
    // Sub-projects are not handled here; the caller uses the returned node as their parent.
    return node;
}

bool TVaultViewer::IsAltiumDoc(const TPdmwVariant& Doc)
{
    const std::string extension = rtl::UpperCase(rtl::ExtractFileExt(lateName(Doc)));
    // The text may stand anywhere in the extension: ".PcbDoc" becomes ".PCBDOC" and matches, as
    // does ".SchLib".
    return extension.find("PCB") != std::string::npos || extension.find("SCH") != std::string::npos;
}

void TVaultViewer::DisplayPartsFromAllProjects()
{
    const auto projects = Connection().Projects();
    for (int i = 0; i < projects->Count(); ++i)
        if (const auto project = PdmwItemAs<IPDMWProject>(*projects, i))
            DisplayPartsFromProject(project);
    ShowModal();
}

void TVaultViewer::LoadPartsLateBound(const std::string& aProjectName)
{
    const TPdmwVariant projects = Connection().Invoke("Projects");
    // Holds upper-case names, so projects whose names differ only in case count as one. If "Main"
    // is listed before its sub-project "Sub", Sub lands below Main and its own turn is skipped;
    // listed the other way round, Sub stays at the top level. The set also ends the recursion
    // should a project turn up below itself.
    std::set<std::string> shown;
    // A project and its sub-projects below the node, each project once.
    std::function<void(TTreeNode*, const TPdmwVariant&)> show = [&](TTreeNode* parent, const TPdmwVariant& project) {
        const std::string name = lateName(project);
        if (!shown.insert(rtl::UpperCase(name)).second)
            return;
        if (!aProjectName.empty())
            ShowMessage(name);
        TTreeNode* node = DisplayProjectInTree(parent, project);
        const TPdmwVariant subProjects = PdmwInvoke(project, "SubProjects");
        const int count = lateCount(subProjects);
        for (int j = 0; j < count; ++j)
            show(node, lateItem(subProjects, j));
    };
    const int count = lateCount(projects);
    for (int i = 0; i < count; ++i) {
        const TPdmwVariant project = lateItem(projects, i);
        // The name filter applies to this outer list alone; sub-projects of a match are shown
        // whatever they are called.
        if (aProjectName.empty() || rtl::SameText(lateName(project), aProjectName))
            show(nullptr, project);
    }
}

void TVaultViewer::LoadPartsFromProjectInVault(const std::string& aProjectName)
{
    // An empty name would mean every project to LoadPartsLateBound, so it is stopped here.
    if (!aProjectName.empty())
        LoadPartsLateBound(aProjectName);
}

void TVaultViewer::LoadPartsFromAllProjectsInVault()
{
    LoadPartsLateBound({});
}
