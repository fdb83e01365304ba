// IDF text both ways over boards of growing size: writing a board whose outline, drilled holes and
// placement each hold n records, and parsing an outline section of n point lines (a quarter of them
// arcs) and a drilled-holes section of n lines; reading and writing whole synthetic boards of n
// placements, and the largest public pair of tests/data/idf/real.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfSampleBoard.h"
#include "rtl/Strings.h"

namespace {

// Times the IDF code in both directions: models filled record by record are written as text, and
// text made beforehand is parsed into new models. The plain boards and section lines feed one
// writer or one section parser with n records of a kind. The whole boards go through
// SaveIdfToLists once to become text, which the read benchmark then parses on each iteration and
// the write benchmark parses once before its loop. That text is kept per size, so both work from
// the same board.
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
    addSection(f, stHEADER);
    const TSectionPtr outline = addSection(f, stBOARD_OUTLINE);
    const TSectionPtr holes = addSection(f, stDRILLED_HOLES);
    const TSectionPtr placement = addSection(f, stPLACEMENT);
    // One pass fills three sections, so outline, holes and placement each end with n records.
    for (int i = 0; i < n; ++i) {
        auto point = std::make_unique<TDataRec>();
        // Records 3, 7, 11 and so on are arcs, one in four.
        point->RecType = i % 4 == 3 ? rtARC : rtLINE;
        point->X = 0.001 * i;
        point->Y = 0.001 * (i % 7);
        // The origin lies half a step left of the point: for i = 3, X is 0.003 and Xorig 0.0025.
        point->Xorig = point->X - 0.0005;
        point->Direction = 1;
        outline->Add(std::move(point));
        auto hole = std::make_unique<TDataRec>();
        hole->RecType = rtDRILLED_HOLE;
        hole->Radius = 0.0004;
        hole->X = 0.001 * i;
        hole->PlatingStyle = psPTH;
        hole->AssocPart = apDESIGNATOR;
        hole->Designator = "U" + rtl::IntToStr(i);
        hole->HoleType = htPIN;
        hole->HoleOwner = otECAD;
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
    // Index 0 takes a leading line, so the n records sit at indices 1 to n, in step with the 1 and
    // n that BM_ParseSection passes. For i = 3 a hole record reads "0.8 3.5 2.25 PTH U3 PIN ECAD"
    // and an outline record "0 3 3 45.0".
    lines.Add(holes ? ".DRILLED_HOLES" : "1.6");
    for (int i = 0; i < n; ++i) {
        const std::string x = rtl::IntToStr(i);
        if (holes)
            lines.Add("0.8 " + x + ".5 2.25 PTH U" + x + " PIN ECAD");
        else
            lines.Add("0 " + x + " " + rtl::IntToStr(i % 7) + (i % 4 == 3 ? " 45.0" : " 0.0"));
    }
    // Comes after the last Add so that it works on the complete list.
    lines.DelimitStrings();
    return lines;
}

template <TSectionType Kind>
void BM_ParseSection(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const TSearchStringList lines = sectionLines(n, Kind == stDRILLED_HOLES);
    for (auto _ : state) {
        // Only the making of the empty file is off the clock. Parsing happens in the TSection
        // constructor, and the destruction of s and f at the end of the body is timed too.
        state.PauseTiming();
        TIdfFile f;
        state.ResumeTiming();
        const TSection s(f, Kind, otECAD, ltTOP, "Board", "", "MM", "1.6", lines, 1, n);
        benchmark::DoNotOptimize(s.Count());
    }
    state.SetComplexityN(state.range(0));
}

// --- Whole boards ---

// A rectangle with rounded corners, anticlockwise from the middle of its lower side.
void addRoundedRectangle(TSection& s, int loop, double x0, double y0, double x1, double y1, double r)
{
    using idf_sample::AddArc;
    using idf_sample::AddRecord;
    // The last record repeats this first point, which closes the loop. Each straight line ends
    // where the next arc starts, and AddArc gets the arc's end point, then its centre: the first
    // runs from (x1 - r, y0) to (x1, y0 + r). Keep r at or below half the shorter side, or the
    // lines run backwards.
    AddRecord(s, rtLINE, loop, (x0 + x1) / 2, y0);
    AddRecord(s, rtLINE, loop, x1 - r, y0);
    AddArc(s, loop, x1, y0 + r, x1 - r, y0 + r, +1);
    AddRecord(s, rtLINE, loop, x1, y1 - r);
    AddArc(s, loop, x1 - r, y1, x1 - r, y1 - r, +1);
    AddRecord(s, rtLINE, loop, x0 + r, y1);
    AddArc(s, loop, x0, y1 - r, x0 + r, y1 - r, +1);
    AddRecord(s, rtLINE, loop, x0, y0 + r);
    AddArc(s, loop, x0 + r, y0, x0 + r, y0 + r, +1);
    AddRecord(s, rtLINE, loop, (x0 + x1) / 2, y0);
}

// n parts on a 5 mm grid with two drilled holes each; per ten parts a mounting hole, a cut-out of the
// outline (circles and rounded squares) and a library entry; an outline with rounded corners.
void buildSyntheticBoard(TIdfFile& f, int n)
{
    // Rounding the root down and adding one makes perRow squared exceed n, so the rows never
    // outnumber the columns. For n = 500 this gives 23 columns and a size of 0.12, one pitch
    // beyond the last column at 0.115.
    const int perRow = static_cast<int>(std::sqrt(n)) + 1;
    const double pitch = 0.005;
    const double size = pitch * (perRow + 1);
    idf_sample::AddSection(f, stHEADER, "Synthetic", otECAD, ltTOP, 0.0);
    TSection& outline = idf_sample::AddSection(f, stBOARD_OUTLINE, "Synthetic", otMCAD, ltTOP, 0.0016);
    addRoundedRectangle(outline, 0, 0, 0, size, size, 0.003);
    TSection& holes = idf_sample::AddSection(f, stDRILLED_HOLES, "Holes", otECAD, ltTOP, 0.0);
    TSection& placement = idf_sample::AddSection(f, stPLACEMENT, "Placement", otECAD, ltTOP, 0.0);
    // At least one package, since i % packages below would divide by zero for n under 10.
    const int packages = std::max(1, n / 10);
    for (int i = 0; i < n; ++i) {
        const double x = pitch * (1 + i % perRow);
        const double y = pitch * (1 + i / perRow);
        const std::string des = "U" + rtl::IntToStr(i + 1);
        for (const double dx : {-0.001, 0.001})
            idf_sample::AddHole(holes, 0.0008, x + dx, y, psPTH, apDESIGNATOR, des, htPIN, otECAD);
        // Name and part number share one index, so each placement has its library entry among
        // those added below. With n = 500 there are 50 packages, and part 73 uses PKG23 and PN-23.
        TDataRec& part = idf_sample::AddPart(placement, "PKG" + rtl::IntToStr(i % packages),
                                             "PN-" + rtl::IntToStr(i % packages), des, x, y, 90.0 * (i % 4));
        part.Side = i % 3 == 0 ? ltBOTTOM : ltTOP;
        part.Status = otPLACED;
        if (i % 10 != 9)
            continue;
        // Half a pitch right and up puts the cut-out midway between four grid positions; the spare
        // pitch in size keeps it inside the outline even after the last column.
        const double cx = x + pitch / 2;
        const double cy = y + pitch / 2;
        idf_sample::AddHole(holes, 0.0032, cx, cy + 0.0015, psNPTH, apBOARD, "", htMTG, otMCAD);
        // Loop 0 is the board's outer outline, so cut-outs count from 1: i = 9 gives loop 1, a
        // rounded square, and i = 19 gives loop 2, a circle.
        const int loop = i / 10 + 1;
        if (loop % 2 == 0)
            idf_sample::AddCircle(outline, loop, cx, cy, 0.0008);
        else
            addRoundedRectangle(outline, loop, cx - 0.0008, cy - 0.0008, cx + 0.0008, cy + 0.0008, 0.0002);
    }
    for (int p = 0; p < packages; ++p) {
        // Every fifth entry is mechanical, and the last argument cycles through ten values from
        // 0.001 to 0.0019.
        TSection& entry = idf_sample::AddSection(f, p % 5 == 0 ? stMECHANICAL : stELECTRICAL, "PKG" + rtl::IntToStr(p),
                                                 otNONE, ltNONE, 0.001 + 0.0001 * (p % 10));
        entry.FPartNumber = "PN-" + rtl::IntToStr(p);
        addRoundedRectangle(entry, 0, -0.002, -0.001, 0.002, 0.001, 0.0005);
    }
}

struct SyntheticText {
    rtl::TStringList board;
    rtl::TStringList library;
};

const SyntheticText& syntheticText(int n)
{
    static std::map<int, SyntheticText> texts;
    // try_emplace reports whether n is new, so a board is built and written only at its first
    // request. The returned reference stays valid when other sizes are added, because std::map
    // does not move its elements.
    auto [it, added] = texts.try_emplace(n);
    if (added) {
        TIdfFile f;
        buildSyntheticBoard(f, n);
        f.SaveIdfToLists(3, utMM, 6, it->second.board, it->second.library);
    }
    return it->second;
}

void BM_ReadSyntheticBoard(benchmark::State& state)
{
    const SyntheticText& text = syntheticText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new file per iteration keeps earlier sections out of the load; its construction and
        // destruction count in the time.
        TIdfFile f;
        const bool loaded = f.LoadFiles(text.board, text.library);
        benchmark::DoNotOptimize(loaded);
    }
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = text.board.Count() + text.library.Count();
}

void BM_WriteSyntheticBoard(benchmark::State& state)
{
    const SyntheticText& text = syntheticText(static_cast<int>(state.range(0)));
    TIdfFile f;
    // Loading once before the loop leaves only the writing timed, on a model that came from the
    // parser and not straight from buildSyntheticBoard.
    f.LoadFiles(text.board, text.library);
    for (auto _ : state) {
        rtl::TStringList board;
        rtl::TStringList library;
        f.SaveIdfToLists(3, utMM, 6, board, library);
        benchmark::DoNotOptimize(board.Count());
    }
    state.SetComplexityN(state.range(0));
}

// The largest public pair: 174 placements and 62 library entries.
const SyntheticText& realPair()
{
    // The lambda runs at the first call only; later calls return the kept text.
    static const SyntheticText text = [] {
        const std::filesystem::path folder =
            std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "idf" / "real";
        SyntheticText t;
        t.board.LoadFromFile(folder / "ISOL.emn");
        t.library.LoadFromFile(folder / "ISOL.emp");
        return t;
    }();
    return text;
}

void BM_ReadRealPair(benchmark::State& state)
{
    for (auto _ : state) {
        TIdfFile f;
        const bool loaded = f.LoadFiles(realPair().board, realPair().library);
        benchmark::DoNotOptimize(loaded);
    }
}

void BM_WriteRealPair(benchmark::State& state)
{
    TIdfFile f;
    f.LoadFiles(realPair().board, realPair().library);
    for (auto _ : state) {
        rtl::TStringList board;
        rtl::TStringList library;
        // Written in utTHOU, where the synthetic boards use utMM.
        f.SaveIdfToLists(3, utTHOU, 6, board, library);
        benchmark::DoNotOptimize(board.Count());
    }
}

}  // namespace

BENCHMARK(BM_ReadSyntheticBoard)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WriteSyntheticBoard)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
// The real pair has one fixed size and sets no complexity N, so no growth curve is asked for here.
BENCHMARK(BM_ReadRealPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRealPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBoard)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ParseSection<stBOARD_OUTLINE>)
    ->Name("BM_ParseOutline")
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ParseSection<stDRILLED_HOLES>)
    ->Name("BM_ParseDrilledHoles")
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
