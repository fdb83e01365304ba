#pragma once
// The host's projects as the rest of the system asks about them, through the workspace of the
// workspace manager library. Without a workspace or a focused project every routine gives empty or
// False and appends nothing.
#include <memory>
#include <string>
#include <vector>

#include "rtl/StringList.h"

class IProjectVariant;

// True when the focused project is the host's project of free documents (its file name holds "FREE
// DOCUMENTS" in any case); False without a workspace or a focused project.
bool IsFreeDocumentsProject();
// The focused project's file with its folder.
std::string GetFocusedProjectPath();
// True when the focused document's kind is "PCB" or "PCBLIB" (in any case); a failure is shown as
// "Exception testng doc. type : " and its message, and gives False.
bool IsFocusedDocumentPcbOrPcbLib();
// Appends the focused project's variants in the project's order, empty ones left out.
void GetProjectVariants(std::vector<std::shared_ptr<IProjectVariant>>& variants);
// Appends the description of each variant of GetProjectVariants.
void ListProjectVariantDescriptions(rtl::TStringList& lines);
