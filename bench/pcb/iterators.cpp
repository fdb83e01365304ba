// The board iterators on synthetic boards of 1,000, 10,000 and 100,000 primitives: 10,000 area queries
// (square windows of 0.1% of the board, every kind on every layer) through the spatial index, the same
// windows one by one through a scan of the whole board, one layer's tracks collected (also by a scan), and the index made
// from scratch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "pcb/BoardIterators.h"
#include "platform/host/sim/SimBoardIndex.h"
#include "support/SyntheticBoard.h"

namespace {

constexpr int kQueries = 10000;
constexpr double kWindowShare = 0.001;

const TObjectSet kEveryKind = TObjectSet::Range(eNoObject, eBoardOutlineObject);
const TV6_LayerSet kEveryLayer = TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer);

// Each size is made once and kept for every case, with its index made.
const testsupport::SyntheticBoard& boardOf(std::int64_t primitives)
{
    static std::map<std::int64_t, std::unique_ptr<testsupport::SyntheticBoard>> boards;
    auto& board = boards[primitives];
    if (!board) {
        board = std::make_unique<testsupport::SyntheticBoard>(static_cast<std::size_t>(primitives));
        board->board->Index();
    }
    return *board;
}

std::vector<TCoordRect> windowsOf(const testsupport::SyntheticBoard& s)
{
    std::mt19937 random(2024);
    std::vector<TCoordRect> windows;
    for (int i = 0; i < kQueries; ++i)
        windows.push_back(s.RandomWindow(random, kWindowShare));
    return windows;
}

void setCounters(benchmark::State& state, const testsupport::SyntheticBoard& s, std::size_t found)
{
    state.counters["objects"] = static_cast<double>(s.board->ObjectCount());
    state.counters["found per query"] =
        static_cast<double>(found) / (static_cast<double>(kQueries) * static_cast<double>(state.iterations()));
}

void BM_AreaQueriesThroughTheIndex(benchmark::State& state)
{
    const auto& s = boardOf(state.range(0));
    const auto windows = windowsOf(s);
    TInterfaceList list;
    std::size_t found = 0;
    for (auto _ : state)
        for (const TCoordRect& w : windows) {
            CollectPrimitivesInArea(s.board, list, kEveryKind, kEveryLayer, w.left, w.bottom, w.right, w.top);
            found += list.size();
        }
    setCounters(state, s, found);
}

// One query per iteration over the same windows: a whole batch on the largest board takes minutes.
void BM_AreaQueryThroughAScan(benchmark::State& state)
{
    const auto& s = boardOf(state.range(0));
    const auto windows = windowsOf(s);
    std::size_t found = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const TCoordRect& w = windows[next++ % windows.size()];
        found += testsupport::ScanBoard(*s.board, kEveryKind, kEveryLayer, w).size();
    }
    state.counters["objects"] = static_cast<double>(s.board->ObjectCount());
    state.counters["found per query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_TopLayerTracks(benchmark::State& state)
{
    const auto& s = boardOf(state.range(0));
    TInterfaceList list;
    for (auto _ : state) {
        CollectBoardPrimitives(s.board, list, TObjectSet{eTrackObject}, TV6_LayerSet{eV6_TopLayer});
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["objects"] = static_cast<double>(s.board->ObjectCount());
    state.counters["tracks"] = static_cast<double>(list.size());
}

void BM_TopLayerTracksThroughAScan(benchmark::State& state)
{
    const auto& s = boardOf(state.range(0));
    const TCoordRect everywhere{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    std::size_t found = 0;
    for (auto _ : state)
        found = testsupport::ScanBoard(*s.board, TObjectSet{eTrackObject}, TV6_LayerSet{eV6_TopLayer}, everywhere).size();
    state.counters["objects"] = static_cast<double>(s.board->ObjectCount());
    state.counters["tracks"] = static_cast<double>(found);
}

void BM_IndexMadeFromTheBoard(benchmark::State& state)
{
    const auto& s = boardOf(state.range(0));
    const auto objects = s.board->Objects();
    for (auto _ : state) {
        sim::SimBoardIndex index(objects);
        benchmark::DoNotOptimize(&index);
    }
    state.counters["objects"] = static_cast<double>(objects.size());
}

}  // namespace

BENCHMARK(BM_AreaQueriesThroughTheIndex)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaQueryThroughAScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopLayerTracks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopLayerTracksThroughAScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexMadeFromTheBoard)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
