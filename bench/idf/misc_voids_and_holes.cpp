// Misc outlines with openings as IDF sections, and drilled holes into hole lists: keepouts spread over
// a board (every other one with an opening), and plated pins on a grid with or without a tenth of
// them overlapping a neighbour (which merges the list into outlines).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "pcb_tools/idf/IdfFile.h"

namespace {

constexpr double mm = 0.001;

void BM_MiscOutlineSectionsToIdfWithVoidHandling(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int perRow = static_cast<int>(std::ceil(std::sqrt(n)));
    TOutlineLists lists;
    for (int i = 0; i < n; ++i) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        list->fListName = "PlaceKeepout_" + std::to_string(i);
        list->fOutlineType = otPlaceKeepout;
        list->fLayerName = "Top";
        const double x = (i % perRow) * 12 * mm;
        const double y = (i / perRow) * 12 * mm;
        list->AddRectangleAsLines(x, y, x + 10 * mm, y + 10 * mm, 0.0);
        if (i % 2 == 1)
            list->AddCircle(x + 5 * mm, y + 5 * mm, 2 * mm);
        lists.Add(list);
    }
    for (auto _ : state) {
        TIdfFile f;
        f.MiscOutlineSectionsToIdfWithVoidHandling(lists, 3);
        benchmark::DoNotOptimize(f.FSectionList.size());
    }
    state.SetComplexityN(n);
}

void BM_DrilledHolesToLists(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool overlapping = state.range(1) != 0;
    const int perRow = static_cast<int>(std::ceil(std::sqrt(n)));
    TIdfFile f;
    TSectionPtr section = TSection::CreateNew();
    section->FType = stDRILLED_HOLES;
    section->FUnits = utMETRE;
    for (int i = 0; i < n; ++i) {
        auto r = std::make_unique<TDataRec>();
        r->RecType = rtDRILLED_HOLE;
        r->X = (i % perRow) * 2.54 * mm;
        r->Y = (i / perRow) * 2.54 * mm;
        // A tenth of the holes sit 0.6 mm from the hole before them, overlapping it.
        if (overlapping && i % 10 == 9) {
            r->X -= 1.94 * mm;
        }
        r->Radius = 0.5 * mm;
        r->PlatingStyle = psPTH;
        r->HoleType = htPIN;
        section->Add(std::move(r));
    }
    f.FSectionList.push_back(section);
    for (auto _ : state) {
        TOutlineLists lists;
        f.DrilledHolesToLists(lists);
        f.FWarningLog.Clear();
        benchmark::DoNotOptimize(lists.Count());
    }
}

}  // namespace

BENCHMARK(BM_MiscOutlineSectionsToIdfWithVoidHandling)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_DrilledHolesToLists)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
