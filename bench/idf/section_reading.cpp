// IDF sections into outline lists and back: a section of n records in n / 10 loops of lines and arcs.
#include <benchmark/benchmark.h>

#include <memory>

#include "pcb_tools/idf/IdfFile.h"

namespace {

// Records i / 10 share a loop, and loops lie 10 mm apart in y. Within a loop x advances by 1 mm
// and y zigzags by 1 mm. Record 25, for example, is in loop 2 at (5 mm, 21 mm) and is that loop's
// arc, with its origin at (4.5 mm, 20 mm).
void BM_SectionToOutlineListAndBack(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TSection section;
    section.FType = stOTHER_OUTLINE;
    for (int i = 0; i < n; ++i) {
        auto r = std::make_unique<TDataRec>();
        r->Loop = i / 10;
        r->X = 0.001 * (i % 10);
        r->Y = 0.01 * r->Loop + (i % 2 == 0 ? 0.0 : 0.001);
        r->RecType = i % 10 == 5 ? rtARC : rtLINE;
        if (r->RecType == rtARC) {
            r->Direction = -1;
            r->Xorig = 0.0045;
            r->Yorig = 0.01 * r->Loop;
        }
        section.Add(std::move(r));
    }
    // Both directions are timed together, from a source section built once. The list owns its
    // elements, so they are released with it at the end of the iteration.
    for (auto _ : state) {
        TBoardOutlineObjectList list;
        list.SetOwnsObjects(true);
        TIdfFile::SectionToOutlineList(section, list, 1.0);
        TSection back;
        back.FType = stOTHER_OUTLINE;
        TIdfFile::OutlineObjectListToSection(back, list);
        benchmark::DoNotOptimize(back.Count());
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_SectionToOutlineListAndBack)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
