/*
 * Keeps one process-wide table of procedures keyed by module handle and export name, which
 * SetHostModuleExport fills and GetWorkspaceProcAddress reads; a lookup that finds nothing yields
 * an empty procedure.
 */
#include "platform/host/Workspace.h"

#include <map>
#include <utility>

namespace {

using ExportKey = std::pair<std::uintptr_t, std::string>;  // module, export name (exact case, as the loader matches it)

// Built on the first call, so it is ready even for a registration made during another source's
// static initialisation.
std::map<ExportKey, TGetWorkspaceProc>& exportTable()
{
    static std::map<ExportKey, TGetWorkspaceProc> table;
    return table;
}

}  // namespace

TGetWorkspaceProc GetWorkspaceProcAddress(std::uintptr_t module, const std::string& exportName)
{
    if (module == 0)
        return {};
    const auto it = exportTable().find(ExportKey{module, exportName});
    return it == exportTable().end() ? TGetWorkspaceProc() : it->second;
}

void SetHostModuleExport(std::uintptr_t module, const std::string& exportName, TGetWorkspaceProc proc)
{
    const ExportKey key{module, exportName};
    if (proc)
        exportTable()[key] = std::move(proc);
    else
        exportTable().erase(key);
}
