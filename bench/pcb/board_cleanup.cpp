// The clean-up of one layer's tracks and arcs, on layers of 10,000 and 100,000 of them of which 1% or
// 30% are duplicates: half of the duplicates are copies (exact or within the tolerance) and, for arcs,
// half are pieces that continue their arc on the same circle. Every layer is made afresh, with the
// board's index, outside the timing; each timed run deletes the duplicate tracks and arcs, or merges
// the touching arcs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "pcb/ArcCleanupChecks.h"
#include "pcb/DuplicateChecks.h"
#include "platform/host/sim/SimClient.h"
#include "support/PcbBoardFixture.h"

namespace {

constexpr TCoord kMil = 10000;
constexpr TCoord kCell = 100 * kMil;

// n tracks and arcs on the top layer, one original per cell of a square grid, in random order of
// kinds; share of them duplicates of an earlier one.
std::unique_ptr<testsupport::PcbBoardFixture> layerOf(std::int64_t n, double share)
{
    auto f = std::make_unique<testsupport::PcbBoardFixture>();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto columns = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    std::int64_t cell = 0;
    std::shared_ptr<sim::SimTrack> lastTrack;
    std::shared_ptr<sim::SimArc> lastArc;
    for (std::int64_t i = 0; i < n; ++i) {
        const bool duplicate = (lastTrack || lastArc) && unit(random) < share;
        const bool copy = unit(random) < 0.5;
        const TCoord jitter = copy ? 0 : 500;
        if (duplicate && lastArc && (!lastTrack || unit(random) < 0.5)) {
            const auto& a = lastArc->Data();
            if (copy)
                f->AddArc(a.CenterX, a.CenterY + jitter, a.Radius, a.StartAngle, a.EndAngle);
            else
                f->AddArc(a.CenterX, a.CenterY, a.Radius, a.EndAngle, a.EndAngle + 60);
            continue;
        }
        if (duplicate) {
            const auto& t = lastTrack->Data();
            f->AddTrack(t.X1 + jitter, t.Y1, t.X2 + jitter, t.Y2);
            continue;
        }
        const TCoord x = testsupport::PcbBoardFixture::kOriginX + static_cast<TCoord>(cell % columns) * kCell;
        const TCoord y = testsupport::PcbBoardFixture::kOriginY + static_cast<TCoord>(cell / columns) * kCell;
        ++cell;
        if (unit(random) < 0.5)
            lastTrack = f->AddTrack(x, y, x + 60 * kMil, y + 30 * kMil);
        else
            lastArc = f->AddArc(x + 50 * kMil, y + 50 * kMil, 30 * kMil, 0, 120);
    }
    f->board->Index();
    return f;
}

template <class Run>
void cleanUp(benchmark::State& state, Run&& run)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const double share = static_cast<double>(state.range(1)) / 100.0;
    double deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = layerOf(state.range(0), share);
        const auto before = f->board->ObjectCount();
        state.ResumeTiming();
        rtl::TStringList log;
        run(f->board, log);
        state.PauseTiming();
        deleted += static_cast<double>(before - f->board->ObjectCount());
        f.reset();
        state.ResumeTiming();
    }
    state.counters["primitives"] = static_cast<double>(state.range(0));
    state.counters["deleted"] = deleted / static_cast<double>(state.iterations());
}

void BM_DeleteDuplicateTracksAndArcs(benchmark::State& state)
{
    cleanUp(state, [](const auto& board, rtl::TStringList& log) {
        DeleteDuplicateTracksAndArcs(board, TopLayerValue(), log);
    });
}

void BM_MergeTouchingArcs(benchmark::State& state)
{
    cleanUp(state, [](const auto& board, rtl::TStringList& log) { MergeTouchingArcs(board, TopLayerValue(), log); });
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t n : {10000, 100000})
        for (const std::int64_t share : {1, 30})
            b->Args({n, share});
    b->ArgNames({"primitives", "duplicate%"})->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_DeleteDuplicateTracksAndArcs)->Apply(sizes);
BENCHMARK(BM_MergeTouchingArcs)->Apply(sizes);

}  // namespace
