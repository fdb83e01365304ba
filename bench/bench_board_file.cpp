// Board files both ways over boards of growing size: saving a board of n primitives to its text, and
// reading that text back into a board. Half the primitives belong to components (two pads, a body and
// two overlay lines each, with the designator and comment), the rest are free tracks, arcs and vias.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/host/sim/SimPcbFile.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

constexpr TCoord kPitch = 2000000;  // 200 mil between neighbours
constexpr int kRow = 400;           // places in a row

std::pair<TCoord, TCoord> place(int i)
{
    return {PcbBoardFixture::kOriginX + (i % kRow) * kPitch, PcbBoardFixture::kOriginY + (i / kRow) * kPitch};
}

void buildBoard(PcbBoardFixture& f, int primitives)
{
    f.board->AddNet("GND");
    int made = 0;
    for (int i = 0; made < primitives / 2; ++i) {
        const auto [x, y] = place(i);
        const auto c = f.AddComponent("R" + std::to_string(i), "R0603", x, y, i % 3 == 0 ? BottomLayerValue() : TopLayerValue());
        f.AddTo(c, f.AddPad(x - 300000, y, 350000, 400000, eRectangular, 0, 0, c->GetState_V7Layer(), "1"));
        f.AddTo(c, f.AddPad(x + 300000, y, 350000, 400000, eRectangular, 0, 0, c->GetState_V7Layer(), "2"));
        f.AddTo(c, f.AddBody(PcbBoardFixture::rectangle(x - 320000, y - 160000, x + 320000, y + 160000), 200000));
        f.AddTo(c, f.AddTrack(x - 120000, y + 280000, x + 120000, y + 280000, 80000, eV6_TopOverlay));
        f.AddTo(c, f.AddTrack(x - 120000, y - 280000, x + 120000, y - 280000, 80000, eV6_TopOverlay));
        made += 7;
    }
    for (int i = 0; made < primitives; ++i, ++made) {
        const auto [x, y] = place(i);
        if (i % 3 == 0)
            f.AddTrack(x, y + 1000000, x + kPitch, y + 1000000, 100000)->SetState_Net(f.board->FindNet("GND"));
        else if (i % 3 == 1)
            f.AddArc(x, y + 1000000, 500000, 0, 90);
        else
            f.AddVia(x + 1000000, y + 1000000, 240000, 120000);
    }
}

void BM_SaveBoard(benchmark::State& state)
{
    PcbBoardFixture f;
    buildBoard(f, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string text = sim::BoardFileText(*f.board, "/boards");
        benchmark::DoNotOptimize(text.size());
    }
    state.SetComplexityN(state.range(0));
}

void BM_LoadBoard(benchmark::State& state)
{
    PcbBoardFixture f;
    buildBoard(f, static_cast<int>(state.range(0)));
    const std::string text = sim::BoardFileText(*f.board, "/boards");
    for (auto _ : state) {
        const auto board = sim::BoardFromText(text, "/boards/Bench.PcbDoc");
        benchmark::DoNotOptimize(board->ObjectCount());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SaveBoard)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadBoard)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
