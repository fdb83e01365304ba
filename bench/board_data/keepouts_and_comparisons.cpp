// Keepouts and the cut-out comparison as the board grows: KeepoutsToList on 10,000 and 100,000 keepout
// primitives (squares of four keepout tracks on the top layer), and CompareCutOutShapes with 1,000 and
// 10,000 cut-out regions on the board against as many model cut-outs of the same names, the model's in
// reverse order so that no name is found by position.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/PcbBoardFixture.h"

namespace {

// Times two engine calls on grids of squares: collecting keepout tracks into closed loops, and
// comparing board cut-outs with those of a model. Both grids share one pitch and side, which
// leaves 60 mil between squares so that they stay separate shapes. Each case indexes its board and
// makes it current before the loop, and a call that returns false marks the run as failed.
constexpr TCoord kMil = 10000, kPitch = 100 * kMil, kSide = 40 * kMil;

std::unique_ptr<testsupport::PcbBoardFixture> keepoutBoard(std::size_t primitives)
{
    auto b = std::make_unique<testsupport::PcbBoardFixture>();
    // Four tracks make a square: 10,000 primitives give 2,500 squares in 50 columns.
    const std::size_t squares = primitives / 4;
    const auto columns = static_cast<TCoord>(std::ceil(std::sqrt(static_cast<double>(squares))));
    for (std::size_t i = 0; i < squares; ++i) {
        const TCoord x = b->kOriginX + (static_cast<TCoord>(i) % columns) * kPitch;
        const TCoord y = b->kOriginY + (static_cast<TCoord>(i) / columns) * kPitch;
        // The fifth corner repeats the first, so side k runs from corner k to k + 1 and the last
        // side, from (x, y + kSide) to (x, y), closes the square.
        const TCoord xs[] = {x, x + kSide, x + kSide, x, x};
        const TCoord ys[] = {y, y, y + kSide, y + kSide, y};
        for (int k = 0; k < 4; ++k)
            b->AddTrack(xs[k], ys[k], xs[k + 1], ys[k + 1], 10000, TopLayerValue())->SetState_IsKeepout(true);
    }
    b->board->Index();
    return b;
}

void BM_KeepoutsToList(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const auto b = keepoutBoard(static_cast<std::size_t>(state.range(0)));
    client->PcbServer()->SetCurrentBoard(b->board);
    TCommonPcb3DFormAdV8 engine;
    double loops = 0;
    for (auto _ : state) {
        TBoardOutlineObjectList list;
        if (!engine.KeepoutsToList(true, list))
            state.SkipWithError("no keepout shape");
        loops = list.fNumLoops;
    }
    state.counters["shapes"] = loops;
}

// Names a board region and its model list alike, so that the two can be paired. Numbering starts
// at 1.
std::string cutOutName(std::size_t i) { return "CutOut_" + std::to_string(i + 1); }

void BM_CompareCutOutShapes(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const auto count = static_cast<std::size_t>(state.range(0));
    testsupport::PcbBoardFixture b;
    const auto columns = static_cast<TCoord>(std::ceil(std::sqrt(static_cast<double>(count))));
    TOutlineLists model;
    for (std::size_t i = 0; i < count; ++i) {
        // Relative to the board origin: the model lists use x and y as they are, while the regions
        // add kOriginX and kOriginY. The first square starts at 100,000 on both axes in the model.
        const TCoord x = (static_cast<TCoord>(i) % columns) * kPitch + 10 * kMil;
        const TCoord y = (static_cast<TCoord>(i) / columns) * kPitch + 10 * kMil;
        b.AddRegion(testsupport::PcbBoardFixture::rectangle(b.kOriginX + x, b.kOriginY + y, b.kOriginX + x + kSide,
                                                            b.kOriginY + y + kSide),
                    {}, eV6_MultiLayer, eRegionKind_BoardCutout)
            ->SetState_Name(cutOutName(i));
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->fListName = cutOutName(i);
        list->AddLine(x, y, x + kSide, y);
        list->AddLine(x + kSide, y, x + kSide, y + kSide);
        list->AddLine(x + kSide, y + kSide, x, y + kSide);
        list->AddLine(x, y + kSide, x, y);
        // For 1,000 cut-outs this leaves CutOut_1000 at index 0, while the board got CutOut_1
        // first. The count must be even, since with an odd one the middle name would keep its
        // position.
        model.Insert(0, list);
    }
    b.board->Index();
    client->PcbServer()->SetCurrentBoard(b.board);
    for (auto _ : state) {
        // The engine is new on each pass, but the model is built once and shared by the passes.
        TCommonPcb3DFormAdV8 engine;
        if (!engine.CompareCutOutShapes(model))
            state.SkipWithError("not compared");
    }
    state.counters["cut-outs"] = static_cast<double>(count);
}

BENCHMARK(BM_KeepoutsToList)->Arg(10000)->Arg(100000)->ArgName("primitives")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareCutOutShapes)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("cut-outs")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
