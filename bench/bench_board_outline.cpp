// The board outline from an outline layer: GetBoardOutlineExt (check with repair, shape joining, the
// outer loop and arc recognition) on layers of 1,000, 10,000 and 100,000 tracks and arcs drawing one
// outer loop around the board and many closed cut-outs inside it; and the plain layer reader
// PcbObjectsOnLayerToList on layers of 1,000 to 100,000 primitives.
#include <benchmark/benchmark.h>

#include <memory>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/SyntheticBoard.h"

namespace {

// Times two ways of reading an outline layer, both over the same kind of synthetic board. The
// board's frame tracks and cut-out shapes go onto one mechanical layer, which is also the layer
// the engine is told to read. Each benchmark sets up in the same order: a simulated client becomes
// the scoped host client, the board is built and made current on that client's PCB server, and
// then an engine runs against it. That setup stays ahead of the timed loop.
TV7_Layer outlineLayer() { return MechanicalLayerValue(1); }

std::unique_ptr<testsupport::SyntheticBoard> outlineBoard(std::size_t count)
{
    auto b = std::make_unique<testsupport::SyntheticBoard>(count);
    const TCoordRect& a = b->Area();
    // Four tracks run corner to corner around the area, each starting where the one before ended
    // and the last returning to the first corner, so they form a closed loop.
    b->AddTrack(a.left, a.bottom, a.right, a.bottom, 10000, outlineLayer());
    b->AddTrack(a.right, a.bottom, a.right, a.top, 10000, outlineLayer());
    b->AddTrack(a.right, a.top, a.left, a.top, 10000, outlineLayer());
    b->AddTrack(a.left, a.top, a.left, a.bottom, 10000, outlineLayer());
    b->AddOutlineShapes(count, outlineLayer(), 0, 0);
    b->board->Index();
    return b;
}

void BM_GetBoardOutlineExtFromLayer(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const auto b = outlineBoard(static_cast<std::size_t>(state.range(0)));
    client->PcbServer()->SetCurrentBoard(b->board);
    double elements = 0;
    for (auto _ : state) {
        // Engine and list are new in each pass, so the error count checked below belongs to that
        // pass alone; constructing the engine is part of the measured time.
        TCommonPcb3DFormAdV8 engine;
        engine.FOutlineLayer = outlineLayer();
        TBoardOutlineObjectList outline;
        if (!engine.GetBoardOutlineExt(outline) || engine.FErrorReportList->Count() != 0)
            state.SkipWithError("the outline layer did not give the outer loop");
        elements = outline.Count();
    }
    state.counters["primitives"] = static_cast<double>(state.range(0));
    state.counters["outline elements"] = elements;
}

void BM_PcbObjectsOnLayerToList(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const auto b = outlineBoard(static_cast<std::size_t>(state.range(0)));
    client->PcbServer()->SetCurrentBoard(b->board);
    // One engine serves the whole run here; just the list is new per pass.
    TCommonPcb3DFormAdV8 engine;
    double elements = 0;
    for (auto _ : state) {
        TBoardOutlineObjectList list;
        engine.PcbObjectsOnLayerToList(outlineLayer(), "Outline objects", false, false, list);
        elements = list.Count();
    }
    state.counters["elements"] = elements;
}

// A fixed count of three passes per size replaces the library's own choice of iterations.
BENCHMARK(BM_GetBoardOutlineExtFromLayer)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("primitives")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PcbObjectsOnLayerToList)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("primitives")
    ->Unit(benchmark::kMillisecond);

}  // namespace
