// Run preparation and outline PCB reading on boards of 10,000 and 100,000 primitives. Preparation
// walks the board for selected components once; the outline PCB walks it for its text and reads the
// outline layer's tracks and arcs (half the board) into a list.
#include <benchmark/benchmark.h>

#include <memory>

#include "board_data/BoardDataEngine.h"
#include "platform/host/Client.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/sim/InstallSimulations.h"
#include "support/RunSettingsChange.h"
#include "support/SyntheticBoard.h"

namespace {

// Two benchmarks time work done on a whole board before an export: the engine's preparation for
// selected components, and the reading of an outline board into a list. Both install the simulated
// platforms first, then register a client, fill a synthetic board and make it current, because the
// engine calls take no board argument. The preparation run empties the status and error lists
// after each pass with the timer paused, so that messages do not pile up. Each run reports the
// board's real object count next to the time.
void BM_PrepareFor3dExport(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope{client};
    const testsupport::SyntheticBoard board(static_cast<std::size_t>(state.range(0)));
    client->PcbServer()->SetCurrentBoard(board.board);
    TCommonPcb3DFormAdV8 engine;
    changeSettings(engine, [&](TRunSettings& s) {
        s.FLibPartExt = ".sldprt";
        s.FAssemblyExt = ".sldasm";
        s.FUseLsm = true;
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.PrepareFor3dExport(true));
        state.PauseTiming();
        engine.FStatusReportList->Clear();
        engine.FErrorReportList->Clear();
        state.ResumeTiming();
    }
    state.counters["primitives"] = static_cast<double>(board.board->ObjectCount());
    state.SetComplexityN(state.range(0));
}

void BM_ReadOutlinePcb(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope{client};
    // Starts from a size of 0, so that the shapes come from the calls below, split evenly between
    // two layers.
    testsupport::SyntheticBoard board(0);
    const auto half = static_cast<std::size_t>(state.range(0)) / 2;
    board.AddOutlineShapes(half, MechanicalLayerValue(1), 0, 0);
    // These shapes get the same arguments as the first half except for the layer, so the layer is
    // what tells the two halves apart.
    board.AddOutlineShapes(half, MechanicalLayerValue(13), 0, 0);
    board.AddText(0, 0, "C:\\Models\\Main\\MainOutLine.sldprt=TopOverlay Logo");
    client->PcbServer()->SetCurrentBoard(board.board);
    TCommonPcb3DFormAdV8 engine;
    for (auto _ : state) {
        TBoardOutlineObjectList list;
        // Set back before each read, so that no pass starts from a layer left by the one before.
        // The list is new each time for the same reason.
        engine.FOutlineLayer = 0;
        engine.GetDataFromTempOutlinePcb(list);
        benchmark::DoNotOptimize(list.Count());
    }
    // Taken from the board and not from the argument, because the text comes on top of the
    // requested shapes.
    state.counters["primitives"] = static_cast<double>(board.board->ObjectCount());
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_PrepareFor3dExport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOutlinePcb)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
