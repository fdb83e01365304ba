// Placements of an IDF board over boards of growing size (500, 5,000 and 50,000 parts, a package per
// ten parts, each package with a library outline): reading the pair, the placement list read from
// it, the outlines added to it by package name, library entries made from it, and the contents
// lists. Every lookup by package name is hashed, so each grows linearly with the board.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/Strings.h"
#include "stack_and_placement/PlacementList.h"

namespace {

// The section goes into the file's list before the caller fills it. Because f keeps its own
// pointer, a reference taken from the returned temporary, as pairText does, stays valid while f
// holds the section. Sections stand in the list in the order of these calls.
TSectionPtr newSection(TIdfFile& f, TSectionType kind, const std::string& name, double thickness)
{
    TSectionPtr s = TSection::CreateNew();
    s->FType = kind;
    s->FName = name;
    s->FUnits = utMETRE;
    s->FThickness = thickness;
    f.FSectionList.push_back(s);
    return s;
}

// Coordinates are in metres, matching the unit newSection sets. The record is handed over to the
// section, so it can't be used here after Add.
void addPoint(TSection& s, double x, double y)
{
    auto r = std::make_unique<TDataRec>();
    r->RecType = rtLINE;
    r->X = x;
    r->Y = y;
    s.Add(std::move(r));
}

// Five points make four sides: the first corner is repeated at the end to close the loop. With x0
// < x1 and y0 < y1 the box runs counter-clockwise.
void addBox(TSection& s, double x0, double y0, double x1, double y1)
{
    addPoint(s, x0, y0);
    addPoint(s, x1, y0);
    addPoint(s, x1, y1);
    addPoint(s, x0, y1);
    addPoint(s, x0, y0);
}

struct PairText {
    rtl::TStringList board;
    rtl::TStringList library;
};

// n parts on a 4 mm grid, half of them on the bottom; package k of n / 10 has a box of its own size.
const PairText& pairText(int n)
{
    // Texts are kept per n for the whole run, so the benchmarks share one pair for each size. A
    // std::map doesn't move its entries when others are added, so references returned earlier stay
    // valid.
    static std::map<int, PairText> texts;
    auto [it, added] = texts.try_emplace(n);
    if (!added)
        return it->second;
    TIdfFile f;
    newSection(f, stHEADER, "Placements", 0.0)->FOwner = otECAD;
    const int perRow = 250;
    // The board leaves room beyond the outermost parts: the last column is at 0.004 * 250 = 1.0 m
    // on a board 1.004 m wide. For n = 500 the last row is at 8 mm and the board is 16 mm high.
    addBox(*newSection(f, stBOARD_OUTLINE, "Board", 0.0016), 0, 0, 0.004 * (perRow + 1), 0.004 * (n / perRow + 2));
    TSection& placement = *newSection(f, stPLACEMENT, "Placement", 0.0);
    // n must be at least 10, or the modulo below would divide by zero.
    const int packages = n / 10;
    for (int i = 0; i < n; ++i) {
        auto r = std::make_unique<TDataRec>();
        r->RecType = rtPLACEMENT;
        r->Designator = "U" + rtl::IntToStr(i + 1);
        // The name and part number use the same index as the library entries made below, so both
        // match. With n = 500 there are 50 packages, and parts 0, 50, 100 and so on share PKG_0,
        // ten parts in all.
        r->PackageName = "PKG_" + rtl::IntToStr(i % packages);
        r->PartNo = "PN_" + rtl::IntToStr(i % packages);
        r->X = 0.004 * (1 + i % perRow);
        r->Y = 0.004 * (1 + i / perRow);
        // Rotation and side both follow i, so top parts get 0 or 180 degrees and bottom parts 90
        // or 270.
        r->Rotation = 90.0 * (i % 4);
        r->Side = i % 2 == 0 ? ltTOP : ltBOTTOM;
        r->Status = otPLACED;
        placement.Add(std::move(r));
    }
    for (int p = 0; p < packages; ++p) {
        // Half widths go from 0.5 mm in steps of 1 µm up to 1.499 mm, so the widest box, 2.998 mm,
        // stays within the 4 mm pitch. Sizes repeat after 1000 packages: p = 1000 has the box of p
        // = 0.
        const double half = 0.0005 + 0.000001 * (p % 1000);
        TSection& entry = *newSection(f, stELECTRICAL, "PKG_" + rtl::IntToStr(p), 0.001);
        entry.FPartNumber = "PN_" + rtl::IntToStr(p);
        addBox(entry, -half, -half, half, half);
    }
    f.SaveIdfToLists(3, utMM, 4, it->second.board, it->second.library);
    return it->second;
}

struct Loaded {
    TIdfFile file;
    // Making and parsing the text happens in the constructor, so a benchmark that creates this
    // before its loop times neither.
    explicit Loaded(int n) { file.LoadFiles(pairText(n).board, pairText(n).library); }
};

void BM_IdfPlacementsLoadFiles(benchmark::State& state)
{
    const PairText& text = pairText(static_cast<int>(state.range(0)));
    // A new file object per iteration means that the parse starts from an empty section list.
    for (auto _ : state) {
        TIdfFile f;
        benchmark::DoNotOptimize(f.LoadFiles(text.board, text.library));
    }
    state.SetComplexityN(state.range(0));
}

void BM_IdfLoadPlacementList(benchmark::State& state)
{
    Loaded loaded(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TIdfPartPlacementObjectList parts;
        loaded.file.LoadPlacementList(parts);
        benchmark::DoNotOptimize(parts.Count());
    }
    state.SetComplexityN(state.range(0));
}

// Adding outlines changes the parts, so an iteration can't reuse the list of the one before.
// Building the list and freeing it both happen while the timer is paused, which leaves just the
// outline lookup and its additions in the measurement.
void BM_IdfAddOutlinesToPlacementList(benchmark::State& state)
{
    Loaded loaded(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto parts = std::make_unique<TIdfPartPlacementObjectList>();
        loaded.file.LoadPlacementList(*parts);
        state.ResumeTiming();
        loaded.file.AddOutlinesToPlacementList(*parts);
        benchmark::DoNotOptimize((*parts)[0]->FHeight);
        state.PauseTiming();
        parts.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// The part list is prepared once, outlines included, and serves all iterations, since the output
// goes into a new file object.
void BM_IdfCreateLibraryFileData(benchmark::State& state)
{
    Loaded loaded(static_cast<int>(state.range(0)));
    TIdfPartPlacementObjectList parts;
    loaded.file.LoadPlacementList(parts);
    loaded.file.AddOutlinesToPlacementList(parts);
    for (auto _ : state) {
        TIdfFile f;
        f.CreateLibraryFileDataFromPartPlacementList(parts, utMETRE);
        benchmark::DoNotOptimize(f.FSectionList.size());
    }
    state.SetComplexityN(state.range(0));
}

void BM_IdfPopulateTreeViewLists(benchmark::State& state)
{
    Loaded loaded(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rtl::TStringList lists;
        loaded.file.PopulateTreeViewLists(lists);
        benchmark::DoNotOptimize(lists.Count());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_IdfPlacementsLoadFiles)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_IdfLoadPlacementList)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_IdfAddOutlinesToPlacementList)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_IdfCreateLibraryFileData)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_IdfPopulateTreeViewLists)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
