// Arc recognition over stroked outlines of 1,000 to 100,000 chords; the cost should grow linearly.
#include <benchmark/benchmark.h>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListArcsTestSupport.h"

namespace {

// A serpentine outline: teeth with half-circle tops and bottoms (18 chords each) joined by straight
// flanks, closed underneath. About 38 chords per tooth.
arcs_test::StrokedOutline serpentine(int chords)
{
    const double r = 200000;
    const double h = 1000000;
    const int teeth = chords / 38 + 1;
    arcs_test::StrokedOutline o(0, 0);
    double x = 0;
    for (int t = 0; t < teeth; ++t) {
        o.lineTo(x, h).arcAround(x + r, h, -180, 18).lineTo(x + 2 * r, 0);
        o.arcAround(x + 3 * r, 0, 180, 18);
        x += 4 * r;
    }
    o.lineTo(x, h).lineTo(x + r, h).lineTo(x + r, -3 * r).lineTo(-r, -3 * r).lineTo(-r, 0).close();
    return o;
}

void BM_LinesToArcs(benchmark::State& state)
{
    const arcs_test::StrokedOutline outline = serpentine(static_cast<int>(state.range(0)));
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TBoardOutlineObjectListPtr list = outline.chords(30, 1000000, 2000000);
        lines = list->Count();
        state.ResumeTiming();
        const bool closed = list->LinesToArcs(1000, false);
        benchmark::DoNotOptimize(closed);
        state.PauseTiming();
        if (!closed || list->Count() >= lines) {
            state.SkipWithError("the outline was not recognised");
        }
        list.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(lines);
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["chords"] = lines;
}

}  // namespace

BENCHMARK(BM_LinesToArcs)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
