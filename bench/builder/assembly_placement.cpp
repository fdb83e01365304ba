// The components of a board placed into a new PCB assembly, one by one and in bulk, over 50 part files:
// sorting, transforms, insertion, attributes, names, fixing. The bulk runs also report each pass's
// share of the time, read from the run's time lines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/InstallSimulations.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/builder/ToSw.h"
#include "support/PlacedAssembly.h"
#include "support/RunSettingsChange.h"
#include "support/TempFolder.h"

namespace {

// Both benchmarks go through one routine and differ only in the bulk setting. It sets up a
// simulated SolidWorks, the saved part files and a placement list once, then each timed run fills
// a new assembly from that same list. With the clock paused, it checks the result, sums the time
// lines left in the worker's status list and closes the assembly. The sums become counters after
// the last run.
constexpr int kPartFiles = 50;
constexpr const char* kTimeLine = "Time for : ";

// Milliseconds of a time line's "h:m:s:ms".
double lineMilliseconds(const std::string& line)
{
    const std::string span = line.substr(line.rfind(' ') + 1);
    double parts[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    // Needs four fields: after the last colon `at` stands at the end, so a shorter span makes
    // std::stod throw on an empty string. "0:1:2:345" gives 62 s and 345 ms, so 62345.
    for (double& part : parts) {
        const std::size_t colon = span.find(':', at);
        part = std::stod(span.substr(at, colon - at));
        at = colon == std::string::npos ? span.size() : colon + 1;
    }
    return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * 1000 + parts[3];
}

void placeComponents(benchmark::State& state, bool bulk)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    // Declared before the server and worker, so it is destroyed after them.
    test_support::TempFolder folder{"vantrel-bench-assembly-placement"};
    sim::SimSldWorksServer server;
    auto app = server.Start();
    TToSw worker;
    worker.FSwApp = app;
    worker.FAttDef = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    worker.fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    worker.fMultiLayerObjectList->fBoardThickessForExtrusion = 0.0016;
    worker.FCopperThickness = 0.000035;
    changeSettings(worker, [&](TRunSettings& s) {
        s.FUseBulkPlacement = bulk;
        s.FFixParts = true;
        s.FFeatureTreeDisplay = ftDes;
    });

    std::vector<std::string> parts;
    for (int k = 0; k < kPartFiles; ++k)
    {
        parts.push_back(bench_support::SavedBlockPart(app, folder.Path() / ("P" + std::to_string(k) + ".SLDPRT")));
        app->CloseDoc(parts.back());
    }
    // Designators out of order, so that the sort has work to do; every other component below.
    for (int i = 0; i < count; ++i) {
        // 7919 shares no factor with 1,000 or 10,000, so each number from 1 to count comes up
        // exactly once. With count 1,000, i = 1 gives n = 920, part 20, position (0.12, 0.004) and
        // angle 120. Another count must also be coprime to 7919 to avoid duplicate designators.
        const int n = (i * 7919) % count + 1;
        const int k = n % kPartFiles;
        auto record = std::make_shared<TPartPlacementObject>("R" + std::to_string(n), "FP" + std::to_string(k),
                                                             "C" + std::to_string(k), 0.001 * (n % 200),
                                                             0.001 * (n / 200), 15.0 * (n % 24), n % 2 == 0);
        record->fFootprint = record->FPackageName;
        record->FActualPart = parts[static_cast<std::size_t>(k)];
        record->FAttributeName = record->Des() + "_Attribute";
        worker.FPartPlacementList->Add(record);
    }
    std::map<std::string, double> passMilliseconds;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto assembly = app->INewAssembly();
        // The worker is reused, so old lines would fail the check below or be summed twice.
        worker.FStatusReportList->Clear();
        worker.FErrorReportList->Clear();
        state.ResumeTiming();
        worker.PlaceComponentsInAssembly(assembly, *worker.FPartPlacementList);
        state.PauseTiming();
        const bool placed = worker.FErrorReportList->Empty() &&
                            static_cast<int>(sim::SimDocOf(assembly)->Components().size()) == count;
        const std::string why = worker.FErrorReportList->Empty() ? "components missing" : worker.FErrorReportList->Text();
        for (const std::string& line : *worker.FStatusReportList) {
            // The pass name runs from character 11, the length of kTimeLine, to the last space; a
            // changed prefix needs a changed 11.
            if (line.rfind(kTimeLine, 0) == 0)
                passMilliseconds[line.substr(11, line.rfind(' ') - 11)] += lineMilliseconds(line);
        }
        ++runs;
        app->CloseDoc(assembly->GetTitle());
        state.ResumeTiming();
        if (!placed) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
    // An average per run; the map has entries only if runs is at least 1.
    for (const auto& [pass, milliseconds] : passMilliseconds)
        state.counters[pass + " ms"] = milliseconds / runs;
    state.SetComplexityN(count);
}

void BM_PlaceComponentsInAssemblyBulk(benchmark::State& state)
{
    placeComponents(state, true);
}

void BM_PlaceComponentsInAssemblyOneByOne(benchmark::State& state)
{
    placeComponents(state, false);
}

// Complexity() fits the growth curve over the N passed to SetComplexityN.
BENCHMARK(BM_PlaceComponentsInAssemblyBulk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PlaceComponentsInAssemblyOneByOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
