// Compressing a designator list: the exchange sort compares every pair, so the time grows with the
// square of the list. The list is shuffled anew for each iteration (outside the timing) since the
// compression sorts it in place.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "solidworks/SwDesignatorLists.h"

namespace {

void BM_CompressDesignatorList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> designators;
    const char* prefixes[] = {"R", "C", "U", "L", "D"};
    for (int i = 0; i < count; ++i)
        designators.push_back(prefixes[i % 5] + std::to_string(i / 5 + 1 + (i % 7 == 0 ? 1 : 0)));
    std::mt19937 random(88);
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(designators.begin(), designators.end(), random);
        rtl::TStringList list;
        for (const std::string& designator : designators)
            list.Add(designator);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CompressDesignatorList(list, " "));
    }
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_CompressDesignatorList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
