// The part cross-reference file: 10,000 key lookups in files of growing length, indexed and as the
// plain scan from the top; and merging the editor's rows into the file's entries, indexed and by scans.
#include <benchmark/benchmark.h>

#include "footprint_data/PartDataList.h"
#include "footprint_data/PartDataMergeReference.h"
#include "footprint_data/PartXrefFile.h"

namespace {

constexpr int kLookups = 10000;

rtl::TStringList XrefLines(int count)
{
    rtl::TStringList lines;
    for (int i = 0; i < count; ++i)
        lines.Add("FP" + std::to_string(i) + "=C:\\Parts\\Footprints\\fp" + std::to_string(i) + ".sldprt|Default");
    return lines;
}

// Keys in lower case, a quarter of them missing from the file.
std::vector<std::string> LookupKeys(int lines)
{
    std::vector<std::string> keys;
    for (int i = 0; i < kLookups; ++i)
        keys.push_back("fp" + std::to_string((i * 7919) % (lines + lines / 3)));
    return keys;
}

void BM_XrefLookup(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const PartXrefFile xref(XrefLines(lines));
    const std::vector<std::string> keys = LookupKeys(lines);
    for (auto _ : state)
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(xref.Lookup(key));
    state.SetComplexityN(lines);
}

void BM_XrefLookupScan(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const rtl::TStringList xref = XrefLines(lines);
    const std::vector<std::string> keys = LookupKeys(lines);
    for (auto _ : state)
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(xref.IndexOfName(key));
    state.SetComplexityN(lines);
}

// The file's entries, and as many editor rows: every other one new, a third of the rest with another part.
part_data::TPartDataList Entries(int count, bool rows)
{
    part_data::TPartDataList list;
    for (int i = 0; i < count; ++i) {
        const int key = rows ? i * 2 : i;
        const bool changed = rows && i % 3 == 0;
        list.Add(part_data::TPartData("FP" + std::to_string(key), "",
                                      "fp" + std::to_string(key) + (changed ? "_new" : "") + ".sldprt"));
    }
    return list;
}

template <bool Indexed>
void BM_UpdateFromListForIdf(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const part_data::TPartDataList rows = Entries(count, true);
    part_data::TPartDataList file;
    for (auto _ : state) {
        state.PauseTiming();
        file = Entries(count, false);
        state.ResumeTiming();
        if (Indexed)
            file.UpdateFromListForIdf(rows);
        else
            part_data_reference::UpdateFromListForIdf(file, rows);
        benchmark::DoNotOptimize(file.Count());
    }
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_XrefLookup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_XrefLookupScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_TEMPLATE(BM_UpdateFromListForIdf, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_TEMPLATE(BM_UpdateFromListForIdf, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
