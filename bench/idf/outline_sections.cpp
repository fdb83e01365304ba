// Outline lists into IDF sections: n elements in n / 10 loops, the loops' elements interleaved so
// that every loop is spread over the whole list.
#include <benchmark/benchmark.h>

#include <memory>

#include "pcb_tools/idf/IdfFile.h"

namespace {

void BM_OutlineObjectListToSection(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int loops = n / 10;
    TBoardOutlineObjectList list;
    for (int i = 0; i < n; ++i) {
        const double x = 0.001 * i;
        const int index = i % 5 == 4 ? list.AddArc(x, 0.0, x + 0.001, 0.0, x + 0.0005, 0.0, 0.0005, 180.0, 0.0)
                                     : list.AddLine(x, 0.0, x + 0.001, 0.001);
        list.Get(index)->FLoopLabel = i % loops;
    }
    for (auto _ : state) {
        TSection section;
        section.FType = stBOARD_OUTLINE;
        TIdfFile::OutlineObjectListToSection(section, list);
        benchmark::DoNotOptimize(section.Count());
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_OutlineObjectListToSection)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
