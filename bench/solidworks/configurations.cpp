// Pointing an assembly's component at a configuration by its name without instance suffix: one walk
// over the root's children per call, the board component last so that every call passes them all.
// The callers call it once per component, so a run over an assembly costs the component count times
// one call.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "solidworks/SwConfigurations.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

class ConfiguredAssembly {
public:
    explicit ConfiguredAssembly(int count)
    {
        auto app = server_.Start();
        long errors = 0;
        long warnings = 0;
        const std::string part = (folder_.Path() / "R0603.SLDPRT").string();
        const std::string board = (folder_.Path() / "PCB.SLDPRT").string();
        app->INewPart()->Extension()->SaveAs(part, 0, kSwSaveSilent, errors, warnings);
        auto boardPart = app->INewPart();
        boardPart->AddConfiguration3("PcbOnly", "", "", 0);
        boardPart->Extension()->SaveAs(board, 0, kSwSaveSilent, errors, warnings);
        assembly_ = app->INewAssembly();
        auto assembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly_);
        for (int i = 1; i < count; ++i)
            assembly->AddComponent4(part, "", 0, 0, 0);
        assembly->AddComponent4(board, "", 0, 0, 0);
    }
    const std::shared_ptr<IModelDoc2>& Assembly() const { return assembly_; }

private:
    test_support::TempFolder folder_{"vantrel-bench-configurations"};
    sim::SimSldWorksServer server_;
    std::shared_ptr<IModelDoc2> assembly_;
};

ConfiguredAssembly& assemblyOf(int count)
{
    static std::map<int, std::unique_ptr<ConfiguredAssembly>> made;
    auto& slot = made[count];
    if (!slot)
        slot = std::make_unique<ConfiguredAssembly>(count);
    return *slot;
}

void BM_SetComponentReferencedConfig(benchmark::State& state)
{
    ConfiguredAssembly& assembly = assemblyOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!SetComponentReferencedConfig(assembly.Assembly(), "PCB", "PcbOnly"))
            state.SkipWithError("the board component was not set");
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SetComponentReferencedConfig)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
