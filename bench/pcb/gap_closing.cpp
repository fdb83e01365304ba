// Gap finding and closing on one layer of outlines of 1,000 to 100,000 tracks and arcs: many small
// closed shapes (rounded rectangles and triangles), one in twenty with a gap, half of those within the
// closing tolerance (0.3 mil) and half beyond it (0.8 mil), on a synthetic board holding as many other
// primitives on its other layers. Each layer is made afresh, with the board's index, outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "pcb/GapClosing.h"
#include "platform/host/sim/SimClient.h"
#include "support/SyntheticBoard.h"

namespace {

constexpr TCoord kTolerance = 5000;

TV7_Layer outlineLayer() { return MechanicalLayerValue(2); }

std::unique_ptr<testsupport::SyntheticBoard> outlineBoard(std::int64_t n)
{
    const auto count = static_cast<std::size_t>(n);
    auto b = std::make_unique<testsupport::SyntheticBoard>(count);
    b->AddOutlineShapes(count / 2, outlineLayer(), 20, 3000);
    b->AddOutlineShapes(count - count / 2, outlineLayer(), 20, 8000);
    b->board->Index();
    return b;
}

void finish(benchmark::State& state, double gaps)
{
    state.counters["primitives"] = static_cast<double>(state.range(0));
    state.counters["gaps"] = gaps / static_cast<double>(state.iterations());
}

void BM_FixOutlineGaps(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    double gaps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = outlineBoard(state.range(0));
        TInterfaceList found;
        rtl::TStringList log;
        state.ResumeTiming();
        FixOutlineGaps(b->board, outlineLayer(), true, found, log, kTolerance);
        state.PauseTiming();
        gaps += static_cast<double>(found.size());
        b.reset();
        state.ResumeTiming();
    }
    finish(state, gaps);
}

void BM_FindOutlineGaps(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const auto b = outlineBoard(state.range(0));
    double gaps = 0;
    for (auto _ : state) {
        TInterfaceList found;
        rtl::TStringList log;
        FindOutlineGaps(b->board, outlineLayer(), found, log);
        gaps += static_cast<double>(found.size());
    }
    finish(state, gaps);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t n : {1000, 10000, 100000})
        b->Arg(n);
    b->ArgName("primitives")->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_FixOutlineGaps)->Apply(sizes);
BENCHMARK(BM_FindOutlineGaps)->Apply(sizes);

}  // namespace
