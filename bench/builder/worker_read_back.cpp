// The worker reading the model back: the assembly's placement list over a PCB assembly of many placed
// parts, and a board-outline sketch of many segments read into PCB units.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/InstallSimulations.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/builder/ToSw.h"
#include "support/PlacedAssembly.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

void BM_BuildSwPlacementList(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    test_support::TempFolder folder{"vantrel-bench-sw-place-list"};
    sim::SimSldWorksServer server;
    auto app = server.Start();
    TToSw worker;
    worker.FAttDef = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    worker.FBoardThickness = 0.0016;
    auto assembly = bench_support::PlacedAssembly(state, app, worker.FAttDef, folder.Path(), count);
    if (!assembly)
        return;
    // The first read after the parts were placed pays the simulation's one-time look-ups.
    worker.BuildSwPlacementList(assembly);
    for (auto _ : state) {
        worker.BuildSwPlacementList(assembly);
        if (worker.fSwPartPlacementList->Count() != count)
            state.SkipWithError("records missing");
        state.PauseTiming();
        worker.FStatusReportList->Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

void BM_ReadSketchInPcbUnits(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    auto part = sim::MakeSimDocument(swDocPART, std::make_shared<sim::SwRuntime>());
    part->AddDefaultFeatures();
    auto sketch = test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
    // A closed outline of short lines and quarter arcs round a square, in metres.
    auto manager = part->SketchManager();
    const double step = 0.1 / count;
    for (int i = 0; i < count; ++i) {
        const double x = i * step;
        if (i % 2 == 0)
            manager->CreateLine(x, 0, 0, x + step, 0, 0);
        else
            manager->CreateArc(x + step / 2, 0, 0, x, 0, 0, x + step, 0, 0, -1);
    }
    part->InsertSketch2(true);
    TToSw worker;
    for (auto _ : state) {
        TBoardOutlineObjectList list;
        list.SetOwnsObjects(true);
        worker.ReadSketchInPcbUnits(sketch, list, false);
        if (list.Count() != count)
            state.SkipWithError("segments missing");
        benchmark::DoNotOptimize(list);
    }
    state.SetComplexityN(count);
}

BENCHMARK(BM_BuildSwPlacementList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadSketchInPcbUnits)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
