// Placing outline lists into a sketch with both placers: lists of lines, arcs, circles and rectangles
// in equal shares, each run into a fresh sketch of a fresh part.
#include <benchmark/benchmark.h>

#include <memory>

#include "geometry/OutlineList.h"
#include "platform/sim/InstallSimulations.h"
#include "solidworks/builder/ToSw.h"
#include "support/SldWorksTestSupport.h"

namespace {

// Times PlaceSketchElements and PlaceSketchElementsExt on equal mixed lists, so their results can
// be compared size by size. The list is built once before the loop and reused by the passes, while
// each pass gets its own part with an open sketch. Making and releasing that part happen with the
// clock stopped; the template flag picks the placer at compile time.
TBoardOutlineObjectList mixedList(int count)
{
    TBoardOutlineObjectList list;
    list.fListName = "Bench";
    for (int i = 0; i < count; ++i) {
        // A grid of 100 columns: i = 250 lands at x = 0.50, y = 0.02. The shapes reach at most
        // 0.004 from their point along either axis, so they stay clear of their neighbours on the
        // 0.01 pitch.
        const double x = (i % 100) * 0.01;
        const double y = (i / 100) * 0.01;
        switch (i % 4) {
            case 0: list.AddLine(x, y, x + 0.004, y + 0.002); break;
            // Here i % 8 is either 1 or 5, so the last argument is true for every other arc: for i
            // = 1, 9, 17 but not for 5, 13.
            case 1: list.AddArcExt(x + 0.002, y, x, y + 0.002, x, y, 0.002, 0, 90, i % 8 == 1); break;
            case 2: list.AddCircle(x, y, 0.001); break;
            default: {
                TOutlineObject rectangle;
                rectangle.FElement = etRectangle;
                rectangle.FX1 = x, rectangle.FY1 = y, rectangle.FX2 = x + 0.003, rectangle.FY2 = y + 0.002;
                list.AddFromRecord(rectangle);
            }
        }
    }
    return list;
}

// A new part with a sketch open on its Front plane.
std::shared_ptr<IModelDoc2> partWithOpenSketch()
{
    // Each part gets a runtime of its own, so passes do not share one.
    auto part = sim::MakeSimDocument(swDocPART, std::make_shared<sim::SwRuntime>());
    part->AddDefaultFeatures();
    test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
    return part;
}

template <bool Extended>
void BM_PlaceSketchElements(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    auto list = mixedList(count);
    TToSw worker;
    for (auto _ : state) {
        state.PauseTiming();
        auto part = partWithOpenSketch();
        state.ResumeTiming();
        if constexpr (Extended)
            worker.PlaceSketchElementsExt(true, "", list, part, 1, -1);
        else
            worker.PlaceSketchElements(part, list, false);
        benchmark::DoNotOptimize(part->GetActiveSketch2());
        state.PauseTiming();
        part.reset();
        worker.FStatusReportList->Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

BENCHMARK(BM_PlaceSketchElements<false>)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PlaceSketchElements<true>)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
