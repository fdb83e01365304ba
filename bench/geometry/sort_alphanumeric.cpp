// Natural sort of designator lists of growing size (up to 100,000 entries).
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

#include "geometry/IdfStrUtils.h"

namespace {

// Builds seeded lists of prefix-plus-number designators and times SortAlphaNumeric on them. The
// input is made once per size; the sort works in place, so each iteration sorts a new copy, made
// off the clock.
rtl::TStringList designators(int count)
{
    static const std::array<std::string, 8> prefixes = {"R", "C", "U", "L", "D", "TP", "J", "FB"};
    // The fixed seed gives repeated runs of one build the same list for a given size.
    std::mt19937 rng(12345);
    rtl::TStringList list;
    for (int i = 0; i < count; ++i)
        list.Add(prefixes[rng() % prefixes.size()] + std::to_string(rng() % 100000));
    return list;
}

void BM_SortAlphaNumeric(benchmark::State& state)
{
    const rtl::TStringList input = designators(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        rtl::TStringList list = input;
        state.ResumeTiming();
        SortAlphaNumeric(list);
        benchmark::DoNotOptimize(list);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SortAlphaNumeric)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
