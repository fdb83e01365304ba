// The outliner on a temporary PCB, solid method, on a top layer of 1,000, 10,000 and 100,000
// primitives: clusters of two crossing tracks, an arc running into them and a pad, each cluster apart
// from the others, so the outline has one loop per cluster. Each run copies the layer onto a fresh
// temporary document, pours, turns the pour's regions into outline tracks, reads them back and closes
// the document. Should grow about linearly with the layer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "pcb/TempPcbOutliner.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"

namespace {

constexpr TCoord kMil = 10000;

struct OutlinerBench : testsupport::DocumentHost {
    testsupport::PcbBoardFixture f{""};

    explicit OutlinerBench(std::int64_t primitives)
    {
        const auto clusters = (primitives + 3) / 4;
        const auto perRow = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(clusters))));
        for (std::int64_t i = 0; i < clusters; ++i) {
            const TCoord x = f.kOriginX + (i % perRow) * 100 * kMil + 50 * kMil;
            const TCoord y = f.kOriginY + (i / perRow) * 100 * kMil + 50 * kMil;
            f.AddTrack(x - 30 * kMil, y, x + 30 * kMil, y, 8 * kMil);
            f.AddTrack(x, y - 30 * kMil, x, y + 30 * kMil, 6 * kMil);
            f.AddArc(x + 30 * kMil, y + 15 * kMil, 15 * kMil, 90, 270, 5 * kMil);
            if (i % 2)
                f.AddPad(x - 30 * kMil, y, 20 * kMil, 20 * kMil, eRounded, 0, 0, TopLayerValue());
            else
                f.AddPad(x, y + 30 * kMil, 16 * kMil, 24 * kMil, eRectangular, 0, 0, TopLayerValue());
        }
        OpenBoard(f.board, "Bench.PcbDoc");
    }
};

void BM_OutlineLayerSolidPour(benchmark::State& state)
{
    OutlinerBench h(state.range(0));
    std::size_t elements = 0;
    for (auto _ : state) {
        TOutlineLists results;
        rtl::TStringList status;
        TBoardOutlineObjectList outline;
        const bool made = OutlineLayerUsingTempPcb(h.f.board, TopLayerValue(), 0, results, "Copper", "Bench.SLDPRT",
                                                   status, outline, true, false, false, false, false, true, true,
                                                   false, true, olTRACKS);
        if (!made)
            state.SkipWithError("the outline was not made");
        elements = static_cast<std::size_t>(outline.Count());
    }
    state.counters["outline elements"] = static_cast<double>(elements);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OutlineLayerSolidPour)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    // One iteration a repetition: the median of three keeps a cold first run from standing for it.
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Complexity();

}  // namespace
