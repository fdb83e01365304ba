// The outliner on a temporary PCB, border-track method beside the solid method, on a top layer of
// 1,000, 10,000 and 100,000 primitives: clusters of a track meeting another in a T, an arc from the
// T's foot and a round pad on the bar's free end, each cluster apart from the others, so the outline
// has one loop per cluster. Each run copies the layer onto a fresh temporary document and pours; the
// border method then moves the pour's border to the outline layer, cleans it and runs the gap ladder
// over the whole layer, the solid method joins the pour's region lines. Both should grow about
// linearly with the layer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "pcb/TempPcbOutliner.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"

namespace {

constexpr TCoord kMil = 10000;

struct BorderBenchBoard : testsupport::DocumentHost {
    testsupport::PcbBoardFixture f{""};

    explicit BorderBenchBoard(std::int64_t primitives)
    {
        const auto clusters = (primitives + 3) / 4;
        const auto perRow = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(clusters))));
        for (std::int64_t i = 0; i < clusters; ++i) {
            const TCoord x = f.kOriginX + (i % perRow) * 120 * kMil + 60 * kMil;
            const TCoord y = f.kOriginY + (i / perRow) * 120 * kMil + 60 * kMil;
            f.AddTrack(x - 40 * kMil, y, x + 40 * kMil, y, 10 * kMil);
            f.AddTrack(x, y, x, y - 35 * kMil, 8 * kMil);
            f.AddArc(x + 20 * kMil, y - 35 * kMil, 20 * kMil, 180, 360, 6 * kMil);
            f.AddPad(x - 40 * kMil, y, 24 * kMil, 24 * kMil, eRounded, 0, 0, TopLayerValue());
        }
        OpenBoard(f.board, "Bench.PcbDoc");
    }
};

void outline(benchmark::State& state, bool solid)
{
    BorderBenchBoard h(state.range(0));
    std::size_t elements = 0;
    for (auto _ : state) {
        TOutlineLists results;
        rtl::TStringList status;
        TBoardOutlineObjectList read;
        const bool made = OutlineLayerUsingTempPcb(h.f.board, TopLayerValue(), 0, results, "Copper", "Bench.SLDPRT",
                                                   status, read, true, false, false, false, false, solid, true,
                                                   false, true, olTRACKS);
        if (!made)
            state.SkipWithError("the outline was not made");
        elements = static_cast<std::size_t>(read.Count());
    }
    state.counters["outline elements"] = static_cast<double>(elements);
    state.SetComplexityN(state.range(0));
}

void BM_OutlineLayerBorderTracks(benchmark::State& state) { outline(state, false); }
void BM_OutlineLayerSolidPourBeside(benchmark::State& state) { outline(state, true); }

void layerSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();
}
BENCHMARK(BM_OutlineLayerBorderTracks)->Apply(layerSizes);
BENCHMARK(BM_OutlineLayerSolidPourBeside)->Apply(layerSizes);

}  // namespace
