/*
 * Reads parts and parameters from the focused project's schematic documents. The three collectors
 * hand a callback to one shared walk, which picks the documents by kind, has the project compiled
 * and then calls back for each document. Part parameters go through a single routine whose flags
 * choose names or name=value lines, and the lookup of one value is built on that same routine.
 * Results are appended, and lines the caller already holds count when duplicates are skipped.
 */
#include "shell_services/HostSchematic.h"

#include <algorithm>
#include <functional>

#include "platform/host/ProjectDocuments.h"
#include "platform/host/Workspace.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "shell_services/HostProjectDocuments.h"

namespace {

constexpr const char* kSchematicKind = "SCH";

// The parameter "SIGNAL INTERGRITY" is spelled as the host's field is.
constexpr const char* kSpecialParameterNames[] = {"COMMENT",           "COMPONENT KIND", "DESCRIPTION",
                                                  "FOOTPRINT",         "LIBRARY NAME",   "LIBRARY REFERENCE",
                                                  "PCB3D",             "SIGNAL INTERGRITY", "SIMULATION"};

// Runs `read` on each schematic document of the focused project, the project compiled before the first.
void eachSchematicDocument(const std::function<void(const IDocument&)>& read)
{
    std::vector<std::shared_ptr<IDocument>> documents;
    // The collector has already dropped empty documents, so the loop can dereference each one.
    CollectProjectDocumentsOfKind(documents, kSchematicKind);
    bool compiled = false;
    for (const auto& document : documents) {
        if (!compiled) {
            // Set before the attempt, so there is just one, even when the first document has no
            // project or the compile fails.
            compiled = true;
            // A failed compile leaves the documents as they were, which are read all the same.
            if (const auto project = document->DM_Project())
                project->DM_Compile();
        }
        read(*document);
    }
}

}  // namespace

void CollectSchematicParts(std::vector<std::shared_ptr<IPart>>& parts)
{
    eachSchematicDocument([&](const IDocument& document) {
        const int count = document.DM_PartCount();
        // Parts are appended untested, so callers must expect empty ones.
        for (int i = 0; i < count; ++i)
            parts.push_back(document.DM_Parts(i));
    });
}

void CollectSchematicDocumentParameters(bool withValues, rtl::TStringList& lines)
{
    eachSchematicDocument([&](const IDocument& document) {
        const int count = document.DM_ParameterCount();
        for (int i = 0; i < count; ++i) {
            const auto parameter = document.DM_Parameters(i);
            if (!parameter)
                continue;
            const std::string name = parameter->DM_Name();
            if (withValues) {
                // IndexOfName compares only the part before "=". If the first document gives
                // "Title=A" and the second has Title with value B, the list keeps "Title=A".
                if (lines.IndexOfName(name) < 0)
                    lines.Add(name + "=" + parameter->DM_Value());
            } else if (lines.IndexOf(name) < 0) {
                lines.Add(name);
            }
        }
    });
}

void CollectPartParameterNames(rtl::TStringList& lines)
{
    eachSchematicDocument([&](const IDocument& document) {
        const int count = document.DM_PartCount();
        // The flags ask for plain names in their own case without the special ones. Empty parts
        // are skipped by the called routine.
        for (int i = 0; i < count; ++i)
            AddPartParameterNames(document.DM_Parts(i), false, false, false, lines);
    });
}

void AddPartParameterNames(const std::shared_ptr<IPart>& part, bool includeSpecial, bool withValues, bool upperCase,
                           rtl::TStringList& lines)
{
    if (!part)
        return;
    const int count = part->DM_ParameterCount();
    for (int i = 0; i < count; ++i) {
        const auto parameter = part->DM_Parameters(i);
        if (!parameter)
            continue;
        const std::string name = upperCase ? rtl::UpperCase(parameter->DM_Name()) : parameter->DM_Name();
        // The special-name test upper-cases for itself, so it works whether or not the name was
        // upper-cased above.
        if (lines.IndexOf(name) >= 0 || (!includeSpecial && IsSpecialParameterName(name)))
            continue;
        lines.Add(withValues ? name + "=" + parameter->DM_Value() : name);
    }
}

bool IsSpecialParameterName(const std::string& name)
{
    const std::string upper = rtl::UpperCase(name);
    // The whole name must be equal: "Comment" is special, "Comment 2" is not.
    return std::any_of(std::begin(kSpecialParameterNames), std::end(kSpecialParameterNames),
                       [&](const char* special) { return upper == special; });
}

std::string GetPartParameterValue(const std::shared_ptr<IPart>& part, const std::string& name)
{
    rtl::TStringList lines;
    // Names are upper-cased here and in the lookup below, so case can't keep them apart. A
    // parameter "Tolerance" of "5%" becomes "TOLERANCE=5%", and asking for "tolerance" gives "5%".
    // Special names never enter the list, hence their empty result.
    AddPartParameterNames(part, false, true, true, lines);
    return lines.Values(rtl::UpperCase(name));
}
