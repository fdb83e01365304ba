// Loop building over scrambled heaps of lines and arcs: the indexed search, and the plain search
// (restarting from the first waiting element after every match) up to 10,000 elements.
#include <benchmark/benchmark.h>

#include "../tests/geometry/OutlineListLoopsReference.h"
#include "geometry/OutlineList.h"

namespace {

// About five elements per loop; loops spread over a field that grows with their number.
loops_reference::HeapOptions OptionsFor(int elements)
{
    loops_reference::HeapOptions o;
    o.loops = elements / 5;
    o.gridSize = 20 * elements;
    o.smallGapShare = 0.3;
    o.tolerance = 0.1;
    return o;
}

template <bool Indexed>
void BM_CreateLoops(benchmark::State& state)
{
    const loops_reference::HeapOptions options = OptionsFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TBoardOutlineObjectList heap = loops_reference::RandomHeap(7, options);
        TOutlineLists loops;
        state.ResumeTiming();
        const double tol = options.tolerance;
        benchmark::DoNotOptimize(Indexed ? heap.CreateLoops(heap, tol, tol, loops)
                                         : loops_reference::CreateLoops(heap, heap, tol, tol, loops));
    }
    state.SetComplexityN(state.range(0));
}

void BM_CreateShapesWithErrorList(benchmark::State& state)
{
    loops_reference::HeapOptions options = OptionsFor(static_cast<int>(state.range(0)));
    options.arcShare = 0.3;
    const TBoardOutlineObjectList heap = loops_reference::RandomHeap(7, options);
    for (auto _ : state) {
        TOutlineLists shapes;
        benchmark::DoNotOptimize(heap.CreateShapesWithErrorList(options.tolerance, shapes));
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CreateLoops<true>)->Name("BM_CreateLoopsIndexed")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateLoops<false>)->Name("BM_CreateLoopsPlain")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateShapesWithErrorList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
