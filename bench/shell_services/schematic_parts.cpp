// The schematic parts of the focused project and one parameter of each, as the placement list reads
// them: 1,000 and 10,000 parts on one schematic document, each with five parameters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/ProjectDocuments.h"
#include "platform/host/sim/SimClient.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/sim/InstallSimulations.h"
#include "shell_services/HostSchematic.h"
#include "shell_services/MessagePanelClass.h"

namespace {

// This handle ties the set-up together: the library name is registered under it, the workspace is
// exported from it, and the export is taken back through it at the end.
constexpr THandle kWorkspaceModule = 0x7530;

void BM_CollectSchematicPartsWithValues(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    auto os = std::make_shared<sim::LinuxOs>();
    const ScopedOsServices osScope{os};
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope{client};
    os->RegisterModule(kWorkspaceManagerLibrary, kWorkspaceModule);
    sim::ExportWorkspace(kWorkspaceModule, client->Workspace());
    // Comes after the registration and the export, so that the next lookup starts afresh and finds
    // this run's module.
    ResetWorkspaceManagerLookup();

    auto project = std::make_shared<sim::SimProject>("P.PrjPcb", "/p/P.PrjPcb");
    const auto schematic = project->AddSourceDocument("/p/P.SchDoc", "SCH");
    const auto count = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < count; ++i) {
        const std::string designator = "R" + std::to_string(i + 1);
        // PN is the fourth of five parameters and takes 50 values in turn: parts 0 and 50 both get
        // RC-0.
        schematic->AddPart({"ID" + std::to_string(i), designator, designator,
                            {{"Comment", "10k"}, {"Footprint", "R0603"}, {"Value", "10k"},
                             {"PN", "RC-" + std::to_string(i % 50)}, {"Solid_Model", "Resistor"}}});
    }
    client->Workspace()->SetFocusedProject(project);
    for (auto _ : state) {
        std::vector<std::shared_ptr<IPart>> parts;
        CollectSchematicParts(parts);
        // Adds up the lengths of the values, not the parts: RC-0 to RC-9 give 4 each and RC-10 to
        // RC-49 give 5, so 1,000 parts come to 4,800.
        std::size_t found = 0;
        for (const auto& part : parts)
            found += GetPartParameterValue(part, "PN").size();
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
    // The client is local to this run, so its workspace must not stay exported after the return.
    SetHostModuleExport(kWorkspaceModule, kGetWorkspaceExport, nullptr);
    ResetWorkspaceManagerLookup();
}

}  // namespace

BENCHMARK(BM_CollectSchematicPartsWithValues)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
