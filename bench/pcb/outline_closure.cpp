// Outline closure and track clean-up on one layer of 10,000 and 100,000 tracks and arcs (closed
// rounded rectangles and triangles, one in twenty with a gap of 0.3 mil, within the repair tolerance),
// and the component outline check on boards of 1,000 and 10,000 components, each drawn with four
// overlay tracks, one in ten left open. Boards that a run changes are made afresh outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "pcb/OutlineClosure.h"
#include "pcb/TrackCleanupChecks.h"
#include "platform/host/sim/SimClient.h"
#include "support/SyntheticBoard.h"

namespace {

TV7_Layer outlineLayer() { return MechanicalLayerValue(2); }

std::unique_ptr<testsupport::SyntheticBoard> outlineBoard(std::int64_t n)
{
    const auto count = static_cast<std::size_t>(n);
    auto b = std::make_unique<testsupport::SyntheticBoard>(count);
    b->AddOutlineShapes(count, outlineLayer(), 20, 3000);
    b->board->Index();
    return b;
}

// Runs the operation on a fresh board per iteration; only the operation is timed.
template <class Operation>
void onFreshBoards(benchmark::State& state, Operation&& operation)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    double found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = outlineBoard(state.range(0));
        state.ResumeTiming();
        found += operation(*b);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["primitives"] = static_cast<double>(state.range(0));
    state.counters["found"] = found / static_cast<double>(state.iterations());
}

void BM_CheckOutlineClosedOnLayerWithRepair(benchmark::State& state)
{
    onFreshBoards(state, [](testsupport::SyntheticBoard& b) {
        return CheckOutlineClosedOnLayer(b.board, outlineLayer(), true, false) ? 1.0 : 0.0;
    });
}

void BM_MergeCollinearTracks(benchmark::State& state)
{
    onFreshBoards(state, [](testsupport::SyntheticBoard& b) {
        MergeCollinearTracks(b.board, outlineLayer());
        return 0.0;
    });
}

void BM_FindOrphanTracks(benchmark::State& state)
{
    onFreshBoards(state, [](testsupport::SyntheticBoard& b) {
        TInterfaceList orphans;
        FindOrphanTracks(b.board, outlineLayer(), orphans);
        return static_cast<double>(orphans.size());
    });
}

void BM_CheckComponentOutlines(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const auto count = state.range(0);
    testsupport::PcbBoardFixture f;
    testsupport::AddBoxComponents(f, count, 10);
    for (auto _ : state)
        CheckComponentOutlines(f.board, true, MechanicalLayerValue(1), true);
    state.counters["components"] = static_cast<double>(count);
}

void trackSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000)->ArgName("primitives")->Unit(benchmark::kMillisecond)->Iterations(3);
}

void componentSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->ArgName("components")->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_CheckOutlineClosedOnLayerWithRepair)->Apply(trackSizes);
BENCHMARK(BM_MergeCollinearTracks)->Apply(trackSizes);
BENCHMARK(BM_FindOrphanTracks)->Apply(trackSizes);
BENCHMARK(BM_CheckComponentOutlines)->Apply(componentSizes);

}  // namespace
