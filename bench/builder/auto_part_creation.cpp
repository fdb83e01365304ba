// Generated parts of auto parts in the simulated SolidWorks: CreateAutoParts over 10, 100 and 1,000
// distinct footprints, each with two or three extruded bodies, every part deleted and made again in
// each run; and, for the share of saving, the save of as many parts built the same way.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/InstallSimulations.h"
#include "platform/sldworks/sim/SimSldWorks.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"
#include "solidworks/builder/ToSw.h"
#include "support/RunSettingsChange.h"
#include "support/TempFolder.h"

namespace {

TBoardOutlineObjectList block(const std::string& name, double x, double offset, double height)
{
    TBoardOutlineObjectList list;
    list.SetOwnsObjects(true);
    list.fListName = name;
    list.fOffSet = offset;
    list.fBodyHeight = height;
    const double s = 0.001;
    list.AddLine(x, 0, x + s, 0);
    list.AddLine(x + s, 0, x + s, s);
    list.AddLine(x + s, s, x, s);
    list.AddLine(x, s, x, 0);
    return list;
}

struct AutoPartRun {
    test_support::TempFolder folder{"vantrel-bench-auto-parts"};
    sim::SimSldWorksServer server;
    TToSw worker;

    explicit AutoPartRun(int footprints)
    {
        worker.FSwApp = server.Start();
        reset();  // the engine's note that no board is in focus
        changeSettings(worker, [&](TRunSettings& s) { s.FReUseCreatedParts = false; });
        for (int i = 0; i < footprints; ++i) {
            const std::string name = "FP" + std::to_string(i);
            auto record = std::make_shared<TPartPlacementObject>("U" + std::to_string(i), name, "", 0.0, 0.0, 0.0, true);
            record->FAutoPart = true;
            record->fFootprint = name;
            record->FPartName = name;
            record->FAttributeName = record->Des() + "_" + name;
            record->FActualPart = (folder.Path() / (name + ".SLDPRT")).string();
            record->FHeight = 0.002;
            record->fBodyOutlines.AddSingleList(block(name + "_Body", 0, 0.0001, 0.002));
            record->fBodyOutlines.AddSingleList(block(name + "_Lead", 0.002, 0, 0.0005));
            if (i % 2 == 0)
                record->fBodyOutlines.AddSingleList(block(name + "_Mark", -0.002, 0.002, 0.0001));
            worker.FPartPlacementList->Add(record);
        }
    }
    void reset()
    {
        worker.FStatusReportList->Clear();
        worker.FErrorReportList->Clear();
    }
};

void BM_CreateAutoParts(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    AutoPartRun run(count);
    std::string error;
    for (auto _ : state) {
        run.worker.CreateAutoParts();
        state.PauseTiming();
        if (error.empty() && run.worker.FErrorReportList->Count() != 0)
            error = (*run.worker.FErrorReportList)[0];
        run.reset();
        state.ResumeTiming();
    }
    // Any error line shows as a counter and is printed, the first of the run.
    state.counters["errors"] = error.empty() ? 0 : 1;
    if (!error.empty())
        std::fprintf(stderr, "%s\n", error.c_str());
    state.SetComplexityN(count);
}

// The saves FinishAutoPart makes, of parts built as CreateAutoParts builds them.
void BM_SaveAutoParts(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    AutoPartRun run(count);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<IModelDoc2>> parts;
        for (int i = 0; i < count; ++i) {
            auto& record = *run.worker.FPartPlacementList->GetPartObject(i);
            auto part = run.worker.SwNewPartFromTemplate();
            run.worker.SaveAutoPart(part, record.FActualPart);
            run.worker.BuildAutoPartFromBodies(record, part);
            parts.push_back(part);
        }
        state.ResumeTiming();
        for (const auto& part : parts)
            run.worker.SwSave(part);
        state.PauseTiming();
        for (const auto& part : parts)
            run.worker.FSwApp->CloseDoc(part->GetTitle());
        run.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

BENCHMARK(BM_CreateAutoParts)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SaveAutoParts)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
