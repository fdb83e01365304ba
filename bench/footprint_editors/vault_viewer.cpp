// The vault viewer over vaults of growing size (10 documents a project, two configurations each, ten
// projects a group below one root): the project tree of the whole vault, and a project's parts with
// its sub-projects.
#include <benchmark/benchmark.h>

#include "footprint_editors/VaultViewer.h"
#include "platform/pdm/sim/SimVault.h"
#include "platform/sim/InstallSimulations.h"

namespace {

// Times two read paths of TVaultViewer against a simulated vault that is filled once per run and
// then only read by the passes. The vault is reached through a scoped client, which has to stay
// alive while viewers are in use. A viewer logs in with the user and server set up in the vault,
// so those values must agree in both places.
std::shared_ptr<sim::SimVault> Vault(int documents)
{
    auto vault = std::make_shared<sim::SimVault>();
    sim::VaultData& data = vault->Data();
    data.Server = "srv";
    sim::SetVaultUser(data, "u", false, "p", sim::kVaultMinHashIterations);
    data.Projects.push_back(sim::VaultProject{"Root", "", "", {}, {}});
    const int projects = documents / 10;
    for (int p = 0; p < projects; ++p) {
        // A group is added just before its first project, so a parent precedes its children. 1,000
        // documents give 100 projects in 10 groups; with the root that is 111 entries.
        if (p % 10 == 0)
            data.Projects.push_back(sim::VaultProject{"G" + std::to_string(p / 10), "Root", "", {}, {}});
        sim::VaultProject project{"P" + std::to_string(p), "G" + std::to_string(p / 10), "", {}, {}};
        for (int d = 0; d < 10; ++d) {
            // The running number keeps names unique across the vault: p = 12, d = 3 gives
            // part123.sldprt.
            const std::string name = "part" + std::to_string(p * 10 + d) + ".sldprt";
            project.Documents.push_back(sim::VaultDocument{name, {"Default", "Alt"}, name});
        }
        data.Projects.push_back(std::move(project));
    }
    // The projects were pushed straight into the data, so the index is rebuilt once after the last
    // of them.
    vault->Reindex();
    return vault;
}

std::unique_ptr<TVaultViewer> LoggedInViewer()
{
    auto viewer = std::make_unique<TVaultViewer>();
    viewer->FPdmwConn->Login("u", "p", "srv", kPdmwRequestPort, kPdmwDataPort);
    return viewer;
}

void BM_LoadProjectsinVault(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    ScopedPdmwClient client(std::make_shared<sim::SimPdmwClient>(Vault(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        // A new viewer for each pass keeps the tree of the last one out of the result; its
        // construction, login and destruction are part of the measured time.
        auto viewer = LoggedInViewer();
        viewer->LoadProjectsinVault();
        benchmark::DoNotOptimize(viewer->TreeView1.NodeCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_DisplayPartsFromProject(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    ScopedPdmwClient client(std::make_shared<sim::SimPdmwClient>(Vault(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        auto viewer = LoggedInViewer();
        // Root holds no documents itself: the parts all come from projects two levels below it, so
        // the call has to cover the whole vault.
        viewer->DisplayPartsFromProject(viewer->GetProjectByName("Root"));
        benchmark::DoNotOptimize(viewer->FPartsInTree.Count());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadProjectsinVault)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DisplayPartsFromProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
