/*
 * Answers one question about the focused project by searching its upper-cased file name for a
 * fixed text.
 */
#include "shell/services/HostProjects.h"

#include "rtl/Strings.h"
#include "shell/services/MessagePanelClass.h"

bool IsFreeDocumentsProject()
{
    const auto workspace = GetWorkspaceFromManager();
    const auto project = workspace ? workspace->DM_FocusedProject() : nullptr;
    return project && rtl::UpperCase(project->DM_ProjectFileName()).find("FREE DOCUMENTS") != std::string::npos;
}
