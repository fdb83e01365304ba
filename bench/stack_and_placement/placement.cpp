// Placement lists of 1,000 to 100,000 components: comparing the PCB's list with the assembly's, the
// designator order of the assembly, and designator lists by comment. Each against the plain walk with
// a linear designator lookup (up to 10,000 records), which grows with the square of the list.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

#include "stack_and_placement/PlacementList.h"
#include "stack_and_placement/PlacementReference.h"

namespace {

// A board's worth of components: designators with a prefix and a number (a few repeated), comments
// from a small set of values, a tenth of the parts placed elsewhere in the assembly.
void fillBoard(TIdfPartPlacementObjectList& aList, int aCount, bool aAssembly)
{
    static const std::array<std::string, 6> prefixes = {"R", "C", "U", "L", "D", "TP"};
    static const std::array<std::string, 8> values = {"10k", "1k", "100n", "10u", "BC847", "MCU", "4k7", "22p"};
    std::mt19937 rng(4242);
    for (int i = 0; i < aCount; ++i) {
        const std::string des = prefixes[rng() % prefixes.size()] + std::to_string(rng() % (aCount * 2));
        const bool moved = rng() % 10 == 0 && aAssembly;
        auto record = std::make_shared<TIdfPartPlacementObject>(des, "FP" + std::to_string(rng() % 50),
                                                                values[rng() % values.size()], i + (moved ? 5 : 0),
                                                                i % 100, 90.0 * (rng() % 4), rng() % 3 != 0);
        aList.Add(std::move(record));
    }
}

template <bool Reference>
void BM_Compare(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TIdfPartPlacementObjectList assembly;
    fillBoard(assembly, count, true);
    for (auto _ : state) {
        state.PauseTiming();
        TIdfPartPlacementObjectList pcb;
        fillBoard(pcb, count, false);
        state.ResumeTiming();
        bool differs = false;
        if constexpr (Reference)
            differs = placement_reference::ComparePlacementListsForAltium(pcb, assembly, 0.000001, false, false);
        else
            differs = pcb.ComparePlacementListsForAltium(assembly, 0.000001, false, false);
        benchmark::DoNotOptimize(differs);
        state.PauseTiming();
        pcb.FreeObjectsInList();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

template <bool Reference>
void BM_SortBydesignatorComplex(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TIdfPartPlacementObjectList list;
        fillBoard(list, count, false);
        state.ResumeTiming();
        if constexpr (Reference)
            placement_reference::SortBydesignatorComplex(list);
        else
            list.SortBydesignatorComplex();
        state.PauseTiming();
        list.FreeObjectsInList();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

template <bool Reference>
void BM_PopulateDesListsByComment(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TIdfPartPlacementObjectList list;
        fillBoard(list, count, false);
        // Comments shared by about ten records each, so the lists themselves stay small.
        for (int i = 0; i < count; ++i)
            list[i]->FComment = "V" + std::to_string(i / 10);
        state.ResumeTiming();
        if constexpr (Reference)
            placement_reference::PopulateDesLists(
                list, [](const TIdfPartPlacementObject& r) { return r.FComment; },
                [](TIdfPartPlacementObject& r) -> rtl::TStringList& { return *r.fDesListByComment; });
        else
            list.PopulateDesListsByComment();
        state.PauseTiming();
        list.FreeObjectsInList();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_Compare<false>)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Compare<true>)->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SortBydesignatorComplex<false>)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_SortBydesignatorComplex<true>)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_PopulateDesListsByComment<false>)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_PopulateDesListsByComment<true>)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
