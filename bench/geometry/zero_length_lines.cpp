// Deleting the zero-length lines of an outline list of 1,000, 10,000 and 100,000 elements, a third of
// them zero-length lines spread through the list (as a pour's border conversion leaves them). Each run
// deletes from a fresh copy of the list; only the deletion is timed. Should grow about linearly.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "geometry/OutlineList.h"

namespace {

void fill(TBoardOutlineObjectList& list, std::int64_t elements)
{
    for (std::int64_t i = 0; i < elements; ++i) {
        const double x = static_cast<double>(i) * 10.0;
        if (i % 3 == 0)
            list.AddLine(x, 0, x, 0);
        else if (i % 3 == 1)
            list.AddLine(x, 0, x + 5.0, 0);
        else
            list.AddArc(x + 5.0, 0, x, 5.0, x, 0, 5.0, 0, 90);
    }
}

void BM_DeleteZeroLengthLines(benchmark::State& state)
{
    TBoardOutlineObjectList source;
    fill(source, state.range(0));
    int deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TBoardOutlineObjectList list;
        for (const TOutlineObjectPtr& element : source)
            list.Add(element);
        state.ResumeTiming();
        deleted = list.DeleteZeroLengthLines(0.5);
        benchmark::DoNotOptimize(deleted);
        state.PauseTiming();
        list.Clear();
        state.ResumeTiming();
    }
    state.counters["deleted"] = deleted;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeleteZeroLengthLines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.2)
    ->Complexity();

}  // namespace
