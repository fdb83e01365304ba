// Sorting closed outlines into shapes with voids, and taking repeated lines and arcs out of an outline
// list, over growing boards: both used to meet every pair of elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "geometry/ShapeBuilder.h"

namespace {

// Host internal units: 10000 to the mil.
constexpr double Mil = 10000.0;

TBoardOutlineObjectListPtr square(double x, double y, double side)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    list->AddRectangleAsLines(x, y, x + side, y + side, 0.0);
    return list;
}

// Squares of seven sizes on a 100-mil grid, apart from each other; with a board outline around them
// they are its holes.
TOutlineLists squares(int aCount, bool aInBoard)
{
    TOutlineLists lists;
    int columns = 1;
    while (columns * columns < aCount) {
        ++columns;
    }
    if (aInBoard) {
        lists.Add(square(0, 0, (columns + 1) * 100 * Mil));
    }
    for (int i = 0; i < aCount; ++i) {
        lists.Add(square((i % columns) * 100 * Mil + 50 * Mil, (i / columns) * 100 * Mil + 50 * Mil,
                         (20 + i % 7) * Mil));
    }
    return lists;
}

void shapesWithVoids(benchmark::State& state, bool aInBoard)
{
    const TOutlineLists inputs = squares(static_cast<int>(state.range(0)), aInBoard);
    for (auto _ : state) {
        TOutlineLists result;
        benchmark::DoNotOptimize(BuildShapesWithVoids(inputs, result, 1000));
    }
    state.SetComplexityN(state.range(0));
}

void BM_ShapesWithVoidsApart(benchmark::State& state) { shapesWithVoids(state, false); }
void BM_ShapesWithVoidsHolesInBoard(benchmark::State& state) { shapesWithVoids(state, true); }

// Random lines over a 10-inch board, every tenth repeating an earlier one backwards within the
// tolerance.
void BM_RemoveDuplicateLinesAndArcs(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> coordinate(0, 10000 * Mil);
    TBoardOutlineObjectList lines;
    lines.SetOwnsObjects(true);
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 9) {
            const TOutlineObject& earlier = *lines.GetRecord(i / 2);
            lines.AddLine(earlier.FX2, earlier.FY2 + 500, earlier.FX1, earlier.FY1);
        } else {
            lines.AddLine(coordinate(rng), coordinate(rng), coordinate(rng), coordinate(rng));
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        TBoardOutlineObjectList list;
        list.AddDataFromList(lines);
        TBoardOutlineObjectList taken;
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.RemoveDuplicateLinesAndArcs(1000, taken));
    }
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_ShapesWithVoidsApart)->RangeMultiplier(4)->Range(250, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ShapesWithVoidsHolesInBoard)->RangeMultiplier(4)->Range(250, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RemoveDuplicateLinesAndArcs)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
