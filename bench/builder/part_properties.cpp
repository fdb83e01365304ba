// The PCB parameters and designator lists written into the parts of a PCB assembly: many placed
// components sharing 100 part files, each part configuration written and each part saved once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/InstallSimulations.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwBoardDocuments.h"
#include "solidworks/SwPlacedParts.h"
#include "solidworks/builder/ToSw.h"
#include "support/PlacedAssembly.h"
#include "support/RunSettingsChange.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

// Times AddCustomInfoToSwParts on an assembly that is built once, before the loop. The setup gives
// each component two records under one designator: a tagged placement in the assembly, and an
// entry in FPartPlacementList with the schematic parameters. BuildSwPlacementList then reads the
// assembly, so it has to follow the tagging. After each pass the report is checked with the clock
// stopped, and the status and footprint lists are emptied for the next one.
constexpr int kPartFiles = 100;

void BM_AddCustomInfoToSwParts(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    test_support::TempFolder folder{"vantrel-bench-part-properties"};
    sim::SimSldWorksServer server;
    auto app = server.Start();
    TToSw worker;
    worker.FSwApp = app;
    worker.FAttDef = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    worker.FBoardThickness = 0.0016;
    changeSettings(worker, [&](TRunSettings& s) {
        s.FAddDesList = true;
        s.FPdmSupport = true;
    });

    std::vector<std::string> parts;
    for (int k = 0; k < kPartFiles; ++k)
        parts.push_back(bench_support::SavedBlockPart(app, folder.Path() / ("P" + std::to_string(k) + ".SLDPRT")));
    const std::string boardPart = bench_support::SavedBlockPart(app, folder.Path() / "BoardOutLine.SLDPRT");
    // The assembly is the active document.
    auto assembly = app->INewAssembly();
    auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    const auto board = asAssembly->AddComponent4(boardPart, "", 0, 0, 0);
    if (!AssignBoardOutlinePartAttribute(assembly, worker.FAttDef, board)) {
        state.SkipWithError("board part not tagged");
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Part files are dealt out in turn: with 1,000 components, i = 7, 107, ... 907 all place
        // P7, so ten components share that file. A count below kPartFiles would leave some files
        // unplaced, and the number of parts expected by the check below could not be reached.
        const int k = i % kPartFiles;
        const std::string des = "R" + std::to_string(i + 1);
        TSwPartPlacementObject placement(des, "FP" + std::to_string(k), "C" + std::to_string(k), 0, 0, 0, true);
        // The component has to be set before the tagging call, which receives it through the
        // placement.
        placement.fSwComp = asAssembly->AddComponent4(parts[static_cast<std::size_t>(k)], "", 0, 0, 0);
        if (!AddPartAttributeToComponent(assembly, worker.FAttDef, placement)) {
            state.SkipWithError(placement.fBoardRegion.c_str());
            return;
        }
        auto record = std::make_shared<TPartPlacementObject>(des, placement.FPackageName, placement.FComment, 0, 0, 0, true);
        record->fFootprint = placement.FPackageName;
        // For k = 7 this gives x|Value=7k|Tol=1%|PN=PN7; components that share a part file carry
        // the same parameters.
        record->fSchParams = "x|Value=" + std::to_string(k) + "k|Tol=1%|PN=PN" + std::to_string(k);
        worker.FPartPlacementList->Add(record);
    }
    long errors = 0, warnings = 0;
    assembly->Extension()->SaveAs((folder.Path() / "Board.SLDASM").string(), 0, kSwSaveSilent, errors, warnings);
    // Read after SaveAs, because a document that was never saved has no path.
    worker.FPcbAssemblyFileName = assembly->GetPathName();
    worker.BuildSwPlacementList(assembly);
    // No board is in focus: the engine's own line about it is not the run's.
    worker.FErrorReportList->Clear();
    worker.FStatusReportList->Clear();
    const std::string counted = "Custom Properties added to " + std::to_string(kPartFiles) + " parts";
    for (auto _ : state) {
        worker.AddCustomInfoToSwParts();
        state.PauseTiming();
        // Both conditions and the text for a failure are taken before the status list is cleared.
        // The error list is not cleared in the loop: a pass that leaves an entry there ends the
        // run.
        const bool once = worker.FStatusReportList->IndexOf(counted) >= 0 && worker.FErrorReportList->Empty();
        const std::string why = worker.FErrorReportList->Empty() ? worker.FStatusReportList->Text()
                                                                 : worker.FErrorReportList->Text();
        worker.FStatusReportList->Clear();
        // The footprint lists are appended to by each run; a fresh run starts from empty ones.
        for (const auto& record : *worker.FPartPlacementList)
            record->fDesListByFootprint->Clear();
        state.ResumeTiming();
        if (!once) {
            state.SkipWithError(("parts not written once each: " + why).c_str());
            // SkipWithError does not leave a range-for loop by itself; without the break the
            // remaining passes would still run.
            break;
        }
    }
    state.SetComplexityN(count);
}

BENCHMARK(BM_AddCustomInfoToSwParts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
