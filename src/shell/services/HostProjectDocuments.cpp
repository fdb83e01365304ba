/*
 * Goes from the workspace to its focused project and copies out the paths of its generated
 * documents.
 */
#include "shell/services/HostProjectDocuments.h"

#include "shell/services/MessagePanelClass.h"

void ListProjectGeneratedDocuments(rtl::TStringList& lines)
{
    const auto workspace = GetWorkspaceFromManager();
    const auto project = workspace ? workspace->DM_FocusedProject() : nullptr;
    if (!project)
        return;
    const int count = project->DM_GeneratedDocumentCount();
    for (int i = 0; i < count; ++i) {
        // An index that yields no document adds no line.
        if (const auto document = project->DM_GeneratedDocuments(i))
            lines.Add(document->DM_FullPath());
    }
}
