// IDF text both ways over boards of growing size: writing a board whose outline, drilled holes and
// placement each hold n records, and parsing an outline section of n point lines (a quarter of them
// arcs) and a drilled-holes section of n lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/Strings.h"

namespace {

// Times IDF work in both directions without touching a disk. For writing, sections of records are
// hung on a TIdfFile through its section list, and the file then turns them into lines in
// FBoardStrings. For parsing, a list of text lines is made once and a TSection is constructed from
// it in each pass. The size n is the number of records per filled section, or of data lines.
TSectionPtr addSection(TIdfFile& f, TSectionType kind)
{
    TSectionPtr s = TSection::CreateNew();
    s->FType = kind;
    s->FUnits = utMETRE;
    f.FSectionList.push_back(s);
    return s;
}

void buildBoard(TIdfFile& f, int n)
{
    // The header section is added without records; the other three receive n each.
    addSection(f, stHEADER);
    const TSectionPtr outline = addSection(f, stBOARD_OUTLINE);
    const TSectionPtr holes = addSection(f, stDRILLED_HOLES);
    const TSectionPtr placement = addSection(f, stPLACEMENT);
    for (int i = 0; i < n; ++i) {
        auto point = std::make_unique<TDataRec>();
        // Every fourth record is an arc. Coordinates are in metres, as the section's units say: i
        // = 10 gives a line point at X 0.010 and Y 0.003, since Y cycles through seven values, and
        // i = 11 gives an arc.
        point->RecType = i % 4 == 3 ? rtARC : rtLINE;
        point->X = 0.001 * i;
        point->Y = 0.001 * (i % 7);
        point->Xorig = point->X - 0.0005;
        point->Direction = 1;
        outline->Add(std::move(point));
        auto hole = std::make_unique<TDataRec>();
        hole->RecType = rtDRILLED_HOLE;
        hole->Radius = 0.0004;
        hole->X = 0.001 * i;
        hole->PlatingStyle = psPTH;
        hole->AssocPart = apDESIGNATOR;
        // Hole i and part i carry the same designator, so hole 12 belongs to part U12.
        hole->Designator = "U" + rtl::IntToStr(i);
        hole->HoleType = htPIN;
        hole->HoleOwner = otECAD;
        // The section takes ownership and the local pointer is empty afterwards, so fields must be
        // set before this call.
        holes->Add(std::move(hole));
        auto part = std::make_unique<TDataRec>();
        part->RecType = rtPLACEMENT;
        part->PackageName = "SOIC 8";
        part->PartNo = "PN-" + rtl::IntToStr(i);
        part->Designator = "U" + rtl::IntToStr(i);
        part->X = 0.001 * i;
        part->Rotation = 90;
        placement->Add(std::move(part));
    }
}

void BM_WriteBoard(benchmark::State& state)
{
    TIdfFile f;
    buildBoard(f, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.WriteBoardFileDataExt(3, 3, utMM);
        benchmark::DoNotOptimize(f.FBoardStrings.Count());
    }
    state.SetComplexityN(state.range(0));
}

TSearchStringList sectionLines(int n, bool holes)
{
    TSearchStringList lines;
    // Entry 0 is a leading line, which leaves the data lines at 1 to n. For i = 3 they read "0.8
    // 3.5 2.25 PTH U3 PIN ECAD" for holes and "0 3 3 45.0" for the outline.
    lines.Add(holes ? ".DRILLED_HOLES" : "1.6");
    for (int i = 0; i < n; ++i) {
        const std::string x = rtl::IntToStr(i);
        if (holes)
            lines.Add("0.8 " + x + ".5 2.25 PTH U" + x + " PIN ECAD");
        else
            lines.Add("0 " + x + " " + rtl::IntToStr(i % 7) + (i % 4 == 3 ? " 45.0" : " 0.0"));
    }
    // Run once over the complete list, so its cost stays out of the timed parse.
    lines.DelimitStrings();
    return lines;
}

template <TSectionType Kind>
void BM_ParseSection(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const TSearchStringList lines = sectionLines(n, Kind == stDRILLED_HOLES);
    for (auto _ : state) {
        state.PauseTiming();
        // The section needs a file to refer to; a new one per pass is made off the clock.
        TIdfFile f;
        state.ResumeTiming();
        // The range 1, n matches the layout from sectionLines, where entry 0 is not a record.
        const TSection s(f, Kind, otECAD, ltTOP, "Board", "", "MM", "1.6", lines, 1, n);
        benchmark::DoNotOptimize(s.Count());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_WriteBoard)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ParseSection<stBOARD_OUTLINE>)
    ->Name("BM_ParseOutline")
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ParseSection<stDRILLED_HOLES>)
    ->Name("BM_ParseDrilledHoles")
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
