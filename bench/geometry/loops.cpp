// Loop building over scrambled heaps of lines and arcs: the indexed search, and the plain search
// (restarting from the first waiting element after every match) up to 10,000 elements; shape building
// with gap closing. At 10,000 elements the indexed results are checked against the plain search's; a
// difference stops the benchmark with an error. Heaps are made and results freed while the clock is
// stopped.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListLoopsReference.h"

namespace {

constexpr int kCheckedSize = 10000;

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

// The plain search's loops and what it leaves of the heap, as text.
std::string PlainLoops(const loops_reference::HeapOptions& options)
{
    TBoardOutlineObjectList heap = loops_reference::RandomHeap(7, options);
    TOutlineLists loops;
    loops_reference::CreateLoops(heap, heap, options.tolerance, options.tolerance, loops);
    return loops_reference::Describe(loops) + loops_reference::Describe(heap);
}

template <bool Indexed>
void BM_CreateLoops(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const loops_reference::HeapOptions options = OptionsFor(size);
    const double tol = options.tolerance;
    TBoardOutlineObjectList heap;
    TOutlineLists loops;
    for (auto _ : state) {
        state.PauseTiming();
        loops.Clear();
        heap = loops_reference::RandomHeap(7, options);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Indexed ? heap.CreateLoops(heap, tol, tol, loops)
                                         : loops_reference::CreateLoops(heap, heap, tol, tol, loops));
    }
    if (Indexed && size == kCheckedSize &&
        loops_reference::Describe(loops) + loops_reference::Describe(heap) != PlainLoops(options)) {
        state.SkipWithError("the indexed search picked other elements than the plain search");
    }
    state.counters["loops"] = loops.Count();
    state.SetComplexityN(state.range(0));
}

void BM_CreateShapesWithErrorList(benchmark::State& state)
{
    loops_reference::HeapOptions options = OptionsFor(static_cast<int>(state.range(0)));
    options.arcShare = 0.3;
    const TBoardOutlineObjectList heap = loops_reference::RandomHeap(7, options);
    TOutlineLists shapes;
    for (auto _ : state) {
        state.PauseTiming();
        shapes.Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(heap.CreateShapesWithErrorList(options.tolerance, shapes));
    }
    if (state.range(0) == kCheckedSize) {
        TOutlineLists plain;
        loops_reference::CreateShapesWithErrorList(heap, options.tolerance, plain);
        if (loops_reference::Describe(shapes) != loops_reference::Describe(plain)) {
            state.SkipWithError("the indexed search built other shapes than the plain search");
        }
    }
    state.counters["shapes"] = shapes.Count();
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CreateLoops<true>)->Name("BM_CreateLoopsIndexed")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateLoops<false>)->Name("BM_CreateLoopsPlain")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateShapesWithErrorList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
