// Copying a layer onto the outliner's temporary board, at growing sizes: the top layer of a synthetic
// board with its pads and vias (tracks as wide as their pad narrowed, tear-drops copied again), and the
// hole refit of the outline arcs around every multi-layer pad and via of the board.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "pcb/TempPcbLayerCopy.h"
#include "platform/host/sim/SimClient.h"
#include "support/SyntheticBoard.h"

namespace {

const testsupport::SyntheticBoard& boardOf(std::int64_t primitives)
{
    return testsupport::CachedSyntheticBoard(static_cast<std::size_t>(primitives));
}

void BM_CopyTopLayerWithPads(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    const auto& source = boardOf(state.range(0));
    std::size_t copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_shared<sim::SimBoard>("C:\\Boards\\Top LayerTracksOutline.PcbDoc");
        TInterfaceList texts;
        state.ResumeTiming();
        CopyLayerObjectsToTempPcb(source.board, target, TopLayerValue(), texts, false, true, olTRACKS,
                                  TopLayerValue());
        copies = target->ObjectCount();
        state.PauseTiming();
        target.reset();  // freeing the copies is not part of the copy
        state.ResumeTiming();
    }
    state.counters["copies"] = static_cast<double>(copies);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopyTopLayerWithPads)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The refit on a temporary board holding the copy of the top layer: every hole's square is searched.
void BM_RefitHoleArcs(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    const auto& source = boardOf(state.range(0));
    const auto target = std::make_shared<sim::SimBoard>("C:\\Boards\\Top LayerTracksOutline.PcbDoc");
    TInterfaceList texts;
    CopyLayerObjectsToTempPcb(source.board, target, TopLayerValue(), texts, false, false, olTRACKS,
                              MechanicalLayerValue(1));
    for (auto _ : state) {
        RefitHoleArcsOfPads(source.board, target, MechanicalLayerValue(1));
        RefitHoleArcsOfVias(source.board, target, MechanicalLayerValue(1));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RefitHoleArcs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
