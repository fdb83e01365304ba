// Rigid-flex boards and teardrops: teardrop lists united into shapes (1,000 to 100,000 lists, in pairs
// around track ends), and region lists tested against a 1,000-segment board profile (1,000 and 10,000
// regions), beside the one-by-one element test over 1,000 regions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "board_data/BoardDataEngine.h"
#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/sim/InstallSimulations.h"

namespace {

constexpr double kMil = 10000;

// An engine on a simulated host without a board.
struct EngineOnHost {
    EngineOnHost() { sim::InstallSimulatedPlatforms(); }
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    TCommonPcb3DFormAdV8 engine;
};

TBoardOutlineObjectListPtr trackList(double x1, double y1, double x2, double y2, bool tearDrop)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->fIsAltiumTearDropElement = tearDrop;
    list->Get(list->AddLine(x1, y1, x2, y2))->fWidthOrHeight = 10 * kMil;
    return list;
}

// aCount teardrop lists, two at each track end on a 100 mil grid, with one plain track per end.
void fillTearDrops(TOutlineLists& aLists, int aCount)
{
    const int ends = aCount / 2;
    const int side = static_cast<int>(std::ceil(std::sqrt(ends)));
    for (int i = 0; i < ends; ++i) {
        const double x = (i % side) * 100 * kMil, y = (i / side) * 100 * kMil;
        aLists.Add(trackList(x - 40 * kMil, y, x, y, false));
        aLists.Add(trackList(x, y, x + 10 * kMil, y + 5 * kMil, true));
        aLists.Add(trackList(x, y, x + 10 * kMil, y - 5 * kMil, true));
    }
}

void BM_HandleTearDrops(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    EngineOnHost host;
    for (auto _ : state) {
        state.PauseTiming();
        TOutlineLists lists;
        fillTearDrops(lists, count);
        state.ResumeTiming();
        benchmark::DoNotOptimize(host.engine.HandleTearDrops(lists));
    }
    state.SetComplexityN(count);
}

// A profile of 1,000 lines round a 1,000 mil circle at the origin, the engine's current board.
void setCurrentProfile(TCommonPcb3DFormAdV8& aEngine)
{
    auto stack = std::make_shared<TMultiLayerObjectList>();
    constexpr int kSegments = 1000;
    const double r = 1000 * kMil;
    for (int i = 0; i < kSegments; ++i) {
        const double a1 = 2 * std::numbers::pi * i / kSegments, a2 = 2 * std::numbers::pi * (i + 1) / kSegments;
        stack->fPcbProfile.AddLine(r * std::cos(a1), r * std::sin(a1), r * std::cos(a2), r * std::sin(a2));
    }
    aEngine.fMultiLayerObjectList = stack;
    aEngine.fTargetAppScaleFactor = 1.0;
    aEngine.FBoard.reset();
}

// Squares of 10 to 100 mil over a 4,000 mil square round the profile: inside, outside and across it.
void fillRegions(TOutlineLists& aLists, int aCount)
{
    std::mt19937 rng(68);
    std::uniform_real_distribution<double> at(-2000 * kMil, 2000 * kMil);
    std::uniform_real_distribution<double> size(10 * kMil, 100 * kMil);
    for (int i = 0; i < aCount; ++i) {
        const double x = at(rng), y = at(rng), s = size(rng);
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->AddLine(x, y, x + s, y);
        list->AddLine(x + s, y, x + s, y + s);
        list->AddLine(x + s, y + s, x, y + s);
        list->AddLine(x, y + s, x, y);
        aLists.Add(list);
    }
}

// The profile as the engine's current board, and aCount regions.
struct ProfileRun : EngineOnHost {
    explicit ProfileRun(int aCount)
    {
        setCurrentProfile(engine);
        fillRegions(regions, aCount);
    }
    TOutlineLists regions;
};

void BM_TestRegionForRigidFlex(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ProfileRun run(count);
    for (auto _ : state) {
        TOutlineLists kept;
        run.engine.TestRegionForRigidFlex(run.regions, kept);
        benchmark::DoNotOptimize(kept.Count());
    }
    state.SetComplexityN(count);
}

// The same answers list by list, each bringing the profile back on its own.
void BM_RigidFlexTestOneByOne(benchmark::State& state)
{
    ProfileRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int kept = 0;
        for (const auto& list : run.regions)
            kept += run.engine.RigidFlexTest(*list, true);
        benchmark::DoNotOptimize(kept);
    }
}

}  // namespace

BENCHMARK(BM_HandleTearDrops)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TestRegionForRigidFlex)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RigidFlexTestOneByOne)->Arg(1000)->Unit(benchmark::kMillisecond);
