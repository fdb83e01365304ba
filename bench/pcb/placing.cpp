// Placing outline lists of 10,000 and 100,000 elements on a board as tracks, arcs and circles (a fifth
// of the arcs clockwise, so reversed in place), with the host progress shown; and a copper region of
// 10,000 and 100,000 points from one list. Each iteration places on a fresh board.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "pcb/PrimitivePlacers.h"
#include "pcb/ShapePlacers.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbBoard.h"

namespace {

constexpr double kMil = 10000;

// Elements in a grid of 100 mil cells: lines, arcs either way and circles in turn.
TBoardOutlineObjectList elementList(std::int64_t count)
{
    TBoardOutlineObjectList list;
    list.SetOwnsObjects(true);
    list.fListName = "Bench";
    for (std::int64_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i % 1000) * 100 * kMil;
        const double y = static_cast<double>(i / 1000) * 100 * kMil;
        switch (i % 5) {
        case 0:
        case 1: list.AddLine(x, y, x + 50 * kMil, y + 20 * kMil); break;
        case 2: list.AddArcExt(0, 0, 0, 0, x, y, 30 * kMil, 10, 200, false); break;
        case 3: list.AddArcExt(0, 0, 0, 0, x, y, 30 * kMil, 200, 10, true); break;
        default: list.AddCircle(x, y, 25 * kMil); break;
        }
    }
    return list;
}

// The points of a circle of the count, as lines from point to point.
TBoardOutlineObjectList regionList(std::int64_t points)
{
    TBoardOutlineObjectList list;
    list.SetOwnsObjects(true);
    const double radius = 100000 * kMil / 100;
    const auto at = [&](std::int64_t i) {
        const double a = 2 * 3.14159265358979 * static_cast<double>(i) / static_cast<double>(points);
        return std::pair{radius * std::cos(a), radius * std::sin(a)};
    };
    for (std::int64_t i = 0; i < points; ++i) {
        const auto [x1, y1] = at(i);
        const auto [x2, y2] = at(i + 1);
        list.AddLine(x1, y1, x2, y2);
    }
    return list;
}

struct Host {
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
};

// Runs the placement on a fresh board each iteration; only the placement is timed. `place` returns
// what it placed, reported as the counter.
template <class Prepare, class Place>
void onFreshBoards(benchmark::State& state, const char* counter, Prepare prepare, Place place)
{
    const Host host;
    std::size_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_shared<sim::SimBoard>("Bench.PcbDoc");
        auto input = prepare();
        state.ResumeTiming();
        placed += place(board, *input);
        state.PauseTiming();
        board.reset();
        input = {};
        state.ResumeTiming();
    }
    state.counters[counter] = static_cast<double>(placed) / static_cast<double>(state.iterations());
}

void BM_PlaceOutlineList(benchmark::State& state)
{
    const TBoardOutlineObjectList source = elementList(state.range(0));
    onFreshBoards(
        state, "placed",
        [&] {
            // Clockwise arcs are reversed in place, so each run places a fresh copy.
            auto list = std::make_unique<TBoardOutlineObjectList>();
            list->AddFromList(source);
            return list;
        },
        [](const std::shared_ptr<sim::SimBoard>& board, TBoardOutlineObjectList& list) {
            PlaceOutlineList(board, list, TopLayerValue(), true, false, true, 10000);
            return board->ObjectCount();
        });
}

void BM_PlaceRegionFromList(benchmark::State& state)
{
    const TBoardOutlineObjectList source = regionList(state.range(0));
    onFreshBoards(
        state, "points", [&] { return &source; },
        [](const std::shared_ptr<sim::SimBoard>& board, const TBoardOutlineObjectList& list) {
            const auto region = CreateRegionFromOutlineList(board, list, TopLayerValue());
            return static_cast<std::size_t>(region->MainContour()->GetState_Count());
        });
}

}  // namespace

BENCHMARK(BM_PlaceOutlineList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceRegionFromList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
