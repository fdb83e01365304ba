// Data holder tables of 10,000 and 100,000 key=value,value lines: loading them, and looking up 1,000
// keys spread over the table by cell 0, through the holder's key index and through the plain walk.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "stack_and_placement/DataHolder.h"
#include "stack_and_placement/DataHolderReference.h"

namespace {

rtl::TStringList keyValueTexts(int aCount)
{
    rtl::TStringList texts;
    for (int i = 0; i < aCount; ++i)
        texts.Add("Key" + std::to_string(i) + "=" + std::to_string(i % 7) + ",1.5,Top Layer");
    return texts;
}

// 1,000 keys in a different case, evenly over the table, and one that no line has.
std::vector<std::string> lookupKeys(int aCount)
{
    std::vector<std::string> keys;
    for (int k = 0; k < 999; ++k)
        keys.push_back("KEY" + std::to_string(static_cast<long long>(k) * aCount / 999));
    keys.push_back("missing");
    return keys;
}

template <bool Reference>
long long lookUpAll(const TDataHolderList& aHolder, const std::vector<std::string>& aKeys)
{
    long long sum = 0;
    for (const std::string& key : aKeys) {
        if constexpr (Reference)
            sum += dataholder_reference::IndexOfLineByCellIndexAndName(aHolder, 0, key);
        else
            sum += aHolder.GetIndexOfLineByCellIndexAndName(0, key);
    }
    return sum;
}

void BM_LoadNameEqualsValueList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const rtl::TStringList texts = keyValueTexts(count);
    for (auto _ : state) {
        TDataHolderList holder;
        holder.LoadFromNameEqualsValueList(texts, '=', ',');
        benchmark::DoNotOptimize(holder.Count());
    }
    state.SetComplexityN(count);
}

// Load and look up: the first lookup builds the index, so its cost is in every iteration.
template <bool Reference>
void BM_LoadAndLookUpKeys(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const rtl::TStringList texts = keyValueTexts(count);
    const std::vector<std::string> keys = lookupKeys(count);
    for (auto _ : state) {
        TDataHolderList holder;
        holder.LoadFromNameEqualsValueList(texts, '=', ',');
        benchmark::DoNotOptimize(lookUpAll<Reference>(holder, keys));
    }
    state.SetComplexityN(count);
}

// Lookups alone on a loaded table whose index is built.
template <bool Reference>
void BM_LookUpKeys(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TDataHolderList holder;
    holder.LoadFromNameEqualsValueList(keyValueTexts(count), '=', ',');
    const std::vector<std::string> keys = lookupKeys(count);
    holder.GetIndexOfLineByCellIndexAndName(0, keys.front());
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookUpAll<Reference>(holder, keys));
    }
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_LoadNameEqualsValueList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndLookUpKeys<false>)->Name("BM_LoadAndLookUpKeys")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndLookUpKeys<true>)->Name("BM_LoadAndLookUpKeys_PlainWalk")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpKeys<false>)->Name("BM_LookUpKeys")->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUpKeys<true>)->Name("BM_LookUpKeys_PlainWalk")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
