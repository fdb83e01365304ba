// The engine's outline checks: the outline layer checked with repair on layers of 1,000, 10,000 and
// 100,000 tracks and arcs (closed shapes, one in twenty with a 0.3-mil gap that the repair closes, one
// in fifty with a 0.6-mil gap that stays and is reported), and the component outline check with its
// report on boards of 1,000 and 10,000 components, one in ten left open. Boards a run changes are made
// afresh outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/RunSettingsChange.h"
#include "support/SyntheticBoard.h"

namespace {

TV7_Layer outlineLayer() { return MechanicalLayerValue(1); }

void BM_CheckLayerForErrorsWithRepair(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    double reported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto count = static_cast<std::size_t>(state.range(0));
        auto b = std::make_unique<testsupport::SyntheticBoard>(count);
        b->AddOutlineShapes(count * 4 / 5, outlineLayer(), 20, 3000);
        b->AddOutlineShapes(count / 5, outlineLayer(), 10, 6000);
        b->board->Index();
        client->PcbServer()->SetCurrentBoard(b->board);
        auto engine = std::make_unique<TCommonPcb3DFormAdV8>();
        state.ResumeTiming();
        engine->CheckLayerForErrors(outlineLayer(), true);
        state.PauseTiming();
        reported += engine->fMessagePanelMgr->Count();
        engine.reset();
        client->PcbServer()->SetCurrentBoard(nullptr);
        b.reset();
        state.ResumeTiming();
    }
    state.counters["primitives"] = static_cast<double>(state.range(0));
    state.counters["reported"] = reported / static_cast<double>(state.iterations());
}

void BM_CheckCompOutlines(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    testsupport::PcbBoardFixture f;
    testsupport::AddBoxComponents(f, state.range(0), 10);
    client->PcbServer()->SetCurrentBoard(f.board);
    TCommonPcb3DFormAdV8 engine;
    changeSettings(engine, [&](TRunSettings& s) {
        s.FCompOutLineLayer = MechanicalLayerValue(10);
        s.FDoCompOutlines = true;
    });
    for (auto _ : state) {
        engine.CheckCompOutlines();
        state.PauseTiming();
        engine.fMessagePanelMgr->FreeListObjects();
        engine.FStatusReportList->Clear();
        state.ResumeTiming();
    }
    state.counters["components"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_CheckLayerForErrorsWithRepair)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("primitives")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_CheckCompOutlines)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("components")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
