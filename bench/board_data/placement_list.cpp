// Building the run's placement list from 1,000 and 10,000 board components of 20 footprints (no part
// files, so every entry becomes an auto part with its default outline), and the designator lists of one
// variant over 1,000 and 10,000 entries of 100 part numbers (every tenth designator not fitted).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/sim/InstallSimulations.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"
#include "support/RunSettingsChange.h"

namespace {

// Two benchmarks cover the placement list: building it from board components, and giving its
// entries their designator lists for one variant. The first needs a host with a current board and
// checks the number of entries afterwards. The second needs no board, because it fills the list by
// hand. Both clear what a pass leaves behind while the timer is paused, so passes do not slow down
// as old output piles up.
constexpr int kFootprints = 20;
constexpr int kPartNumbers = 100;

void BM_PrepareGlobalPlacementList(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    testsupport::DocumentHost host;
    testsupport::PcbBoardFixture pcb{"C:\\Boards\\Bench.PcbDoc"};
    host.client->PcbServer()->SetCurrentBoard(pcb.board);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Every component has its own source unique id but every 50th, which repeats the one before.
        auto comp = pcb.AddComponent("U" + std::to_string(i), "FP" + std::to_string(i % kFootprints),
                                     2000000 + (i % 100) * 300000, 2000000 + (i / 100) * 200000,
                                     i % 3 == 0 ? BottomLayerValue() : TopLayerValue());
        sim::SimComponentData data = comp->Data();
        // U49 repeats ID48, the id of U48, and U99 repeats ID98. A board of 1,000 components so
        // has 980 different ids.
        data.SourceUniqueId = "ID" + std::to_string(i % 50 == 49 ? i - 1 : i);
        comp->SetData(data);
    }
    TCommonPcb3DFormAdV8 engine;
    changeSettings(engine, [&](TRunSettings& s) {
        s.FLibPartExt = ".sldprt";
        s.FAssemblyExt = ".sldasm";
    });
    engine.fAutoPartsFolder = (host.folder.Path() / "Bench.AUTO_PARTS").string() + "/";
    engine.FExportAllComponents = true;
    for (auto _ : state) {
        // The placement list itself is not cleared here. The call has to start it afresh, since
        // entries added on top of those of an earlier pass would fail the count check below.
        state.PauseTiming();
        engine.fMessagePanelMgr->FreeListObjects();
        engine.fDebuglog->Clear();
        state.ResumeTiming();
        engine.PrepareGlobalPlacementList(false);
    }
    // Also shows that components sharing a source id still get an entry each: 1,000 components
    // must give 1,000 entries, not 980.
    if (engine.FPartPlacementList->Count() != count)
        state.SkipWithError("not every component was taken");
    state.SetComplexityN(state.range(0));
}

void BM_AddDeslistsToPlaceListForVariantByParameter(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    TCommonPcb3DFormAdV8 engine;
    rtl::TStringList notFitted;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const std::string des = "R" + std::to_string(i);
        auto entry = std::make_shared<TPartPlacementObject>(des, "R0603", "", 0, 0, 0, true);
        // Parameters are name=value pairs parted by bars. R250 gets PN50, so 1,000 entries share
        // each part number ten ways and 10,000 entries a hundred ways.
        entry->fSchParams = "Res|Comment=10k|PN=PN" + std::to_string(i % kPartNumbers);
        engine.FPartPlacementList->Add(entry);
        // As 10 divides the 100 part numbers evenly, a part number is either wholly fitted or
        // wholly not: R10, R110 and R210 all have PN10 and are all left out.
        if (i % 10 == 0)
            notFitted.Add(des);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Empties the lists that the timed call fills, so designators do not gather over the
        // passes. The cast is unchecked and holds because the loop above adds no other type of
        // record.
        for (const auto& record : *engine.FPartPlacementList)
            std::static_pointer_cast<TPartPlacementObject>(record)->fVariantDesLists.Clear();
        engine.FStatusReportList->Clear();
        state.ResumeTiming();
        engine.AddDeslistsToPlaceListForVariantByParameter("Lite", notFitted);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_PrepareGlobalPlacementList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_AddDeslistsToPlaceListForVariantByParameter)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
