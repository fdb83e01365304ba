/*
 * Answers questions about the focused project and document: what kind they are, where the project
 * file lies and which variants it has. Each call looks up the workspace again, so the answers
 * follow the user's focus and two calls in a row may speak of different projects.
 */
#include "shell_services/HostProjects.h"

#include <exception>

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell_services/MessagePanelClass.h"

namespace {

constexpr const char* kDocumentKindFailedText = "Exception testng doc. type : ";

std::shared_ptr<IProject> focusedProject()
{
    const auto workspace = GetWorkspaceFromManager();
    return workspace ? workspace->DM_FocusedProject() : nullptr;
}

}  // namespace

bool IsFreeDocumentsProject()
{
    const auto project = focusedProject();
    // A match anywhere in the name is enough, so an extension or a prefix doesn't matter.
    return project && rtl::UpperCase(project->DM_ProjectFileName()).find("FREE DOCUMENTS") != std::string::npos;
}

std::string GetFocusedProjectPath()
{
    const auto project = focusedProject();
    return project ? project->DM_ProjectFullPath() : std::string();
}

bool IsFocusedDocumentPcbOrPcbLib()
{
    // The lookup of workspace and document lies inside the try too, so a failure there also ends
    // in the message and false.
    try {
        const auto workspace = GetWorkspaceFromManager();
        const auto document = workspace ? workspace->DM_FocusedDocument() : nullptr;
        if (!document)
            return false;
        const std::string kind = rtl::UpperCase(document->DM_DocumentKind());
        // The whole kind must match: "PcbLib" becomes "PCBLIB" and passes, while "SCHLIB" does
        // not.
        return kind == "PCB" || kind == "PCBLIB";
    } catch (const std::exception& e) {
        ShowMessage(kDocumentKindFailedText + std::string(e.what()));
        return false;
    }
}

void GetProjectVariants(std::vector<std::shared_ptr<IProjectVariant>>& variants)
{
    const auto project = focusedProject();
    if (!project)
        return;
    const int count = project->DM_ProjectVariantCount();
    // Leaving out empty variants closes the gaps, so a position in the vector need not be the
    // project's own index: with the second of three empty, the third lands at position 1.
    for (int i = 0; i < count; ++i)
        if (auto variant = project->DM_ProjectVariants(i))
            variants.push_back(std::move(variant));
}

void ListProjectVariantDescriptions(rtl::TStringList& lines)
{
    std::vector<std::shared_ptr<IProjectVariant>> variants;
    GetProjectVariants(variants);
    // No test for empty is needed, because GetProjectVariants appends none.
    for (const auto& variant : variants)
        lines.Add(variant->DM_Description());
}
