// Shapes against the board profile and plating inserts: ExcludeShapeElementsOutsideBoardOutline on a
// group of 1,000, 10,000 and 100,000 shapes (a column crossing the profile, overlapping pairs, one in
// fifty a region with holes), and GetPlatingInsertGeometry over 1,000 and 10,000 through holes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"

namespace {

constexpr double kMil = 10000;
constexpr double kPitch = 50 * kMil;

// The engine of a run without a board: a stack whose profile is a square in internal units (scale 1).
struct RefinementEngine {
    explicit RefinementEngine(double side)
    {
        engine.fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
        engine.fMultiLayerObjectList->fPcbProfile.AddRectangleAsLines(0, 0, side, side, 0);
        engine.fTargetAppScaleFactor = 1.0;
        engine.fCopperThickessInPcbUnits = 14000;
    }
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    TCommonPcb3DFormAdV8 engine;
};

int sideFor(int64_t count) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))); }

// A grid of 20 mil squares on a 50 mil pitch in a profile one pitch wider than the grid; every square
// of the last column sticks out of the profile by 40 mil, and every fifth square is overlapped by a
// 10 mil square at its corner (merged with it by the trim).
void fillGroup(int64_t count, TOutlineLists& group)
{
    const int side = sideFor(count);
    int64_t added = 0;
    for (int64_t i = 0; added < count; ++i) {
        const double x = static_cast<double>(i % side + 1) * kPitch;
        const double y = static_cast<double>(i / side + 1) * kPitch;
        const double grow = i % side == side - 1 ? 60 * kMil : 0;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->AddRectangleAsLines(x, y, x + 20 * kMil + grow, y + 20 * kMil, 0);
        if (i % 50 == 7)
            list->fAttributeName = "RegionWithHoleId";
        group.Add(list);
        ++added;
        if (i % 5 == 0 && added < count) {
            auto corner = std::make_shared<TBoardOutlineObjectList>();
            corner->AddRectangleAsLines(x + 15 * kMil, y + 15 * kMil, x + 25 * kMil, y + 25 * kMil, 0);
            group.Add(corner);
            ++added;
        }
    }
}

void BM_ExcludeShapeElementsOutsideBoardOutline(benchmark::State& state)
{
    const int side = sideFor(state.range(0));
    RefinementEngine run(kPitch * (side + 1));
    double lists = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TOutlineLists group;
        fillGroup(state.range(0), group);
        state.ResumeTiming();
        run.engine.ExcludeShapeElementsOutsideBoardOutline(group);
        lists = group.Count();
    }
    state.counters["shapes"] = static_cast<double>(state.range(0));
    state.counters["lists after"] = lists;
}
BENCHMARK(BM_ExcludeShapeElementsOutsideBoardOutline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GetPlatingInsertGeometry(benchmark::State& state)
{
    RefinementEngine run(1e9);
    const int side = sideFor(state.range(0));
    auto& stack = *run.engine.fMultiLayerObjectList;
    for (int k = 0; k < 5; ++k) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        stack.fThroughHoles.Add(list);
    }
    for (int64_t i = 0; i < state.range(0); ++i) {
        const double x = static_cast<double>(i % side + 1) * kPitch;
        const double y = static_cast<double>(i / side + 1) * kPitch;
        stack.fThroughHoles.GetRecord(static_cast<int>(i % 5))->AddHole(x, y, 10 * kMil, i % 5 % 2 == 0, htIdfPin);
    }
    double inserts = 0;
    for (auto _ : state) {
        TOutlineLists lists;
        run.engine.GetPlatingInsertGeometry(0, 1000, lists);
        inserts = lists.Count();
    }
    state.counters["holes"] = static_cast<double>(state.range(0));
    state.counters["inserts"] = inserts;
}
BENCHMARK(BM_GetPlatingInsertGeometry)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
