// The board outline from an outline layer: GetBoardOutlineExt (check with repair, shape joining, the
// outer loop and arc recognition) on layers of 1,000, 10,000 and 100,000 tracks and arcs drawing one
// outer loop around a grid of closed rounded squares (the cut-outs); and the plain layer reader
// PcbObjectsOnLayerToList on layers of 1,000 to 100,000 primitives.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/PcbBoardFixture.h"

namespace {

// Builds closed outlines on one mechanical layer and times two readers over them: one that must
// find the outer loop without reporting an error, and one that only lists primitives. Both cases
// make a simulated client current, build and index the board, and hand it to the PCB server before
// the engine reads it. That setup lies outside the timed loop. Each pass fills a new list, and the
// count from the last pass becomes a counter.
TV7_Layer outlineLayer() { return MechanicalLayerValue(1); }

// One outer rectangle around a grid of rounded squares (four tracks joined by quarter arcs) on the
// outline layer, `count` primitives in all.
std::unique_ptr<testsupport::PcbBoardFixture> outlineBoard(std::size_t count)
{
    // Squares are 60 mil wide on a 100 mil pitch, so neighbours stay 40 mil apart and no two
    // outlines touch.
    constexpr TCoord kMil = 10000, kPitch = 100 * kMil, kHalf = 30 * kMil, kR = 5 * kMil, kW = 10000;
    auto b = std::make_unique<testsupport::PcbBoardFixture>();
    // Needs a count of at least 4, since the subtraction is unsigned. The division drops the
    // remainder: 1,000 gives 124 cells in up to 12 columns, so 4 + 124 * 8 = 996 primitives.
    const std::size_t cells = (count - 4) / 8;
    const auto side = static_cast<TCoord>(std::ceil(std::sqrt(static_cast<double>(cells))));
    const TCoord x0 = b->kOriginX, y0 = b->kOriginY, x1 = x0 + (side + 1) * kPitch, y1 = y0 + (side + 1) * kPitch;
    const TV7_Layer layer = outlineLayer();
    b->AddTrack(x0, y0, x1, y0, kW, layer);
    b->AddTrack(x1, y0, x1, y1, kW, layer);
    b->AddTrack(x1, y1, x0, y1, kW, layer);
    b->AddTrack(x0, y1, x0, y0, kW, layer);
    for (std::size_t i = 0; i < cells; ++i) {
        const TCoord cx = x0 + (static_cast<TCoord>(i) % side + 1) * kPitch;
        const TCoord cy = y0 + (static_cast<TCoord>(i) / side + 1) * kPitch;
        // Arc centres sit 25 mil from the cell centre on both axes. The first arc starts at (cx +
        // in, cy - kHalf), where the bottom track ends, and stops at (cx + kHalf, cy - in), where
        // the right track begins.
        const TCoord in = kHalf - kR;
        b->AddTrack(cx - in, cy - kHalf, cx + in, cy - kHalf, kW, layer);
        b->AddArc(cx + in, cy - in, kR, 270, 360, kW, layer);
        b->AddTrack(cx + kHalf, cy - in, cx + kHalf, cy + in, kW, layer);
        b->AddArc(cx + in, cy + in, kR, 0, 90, kW, layer);
        b->AddTrack(cx + in, cy + kHalf, cx - in, cy + kHalf, kW, layer);
        b->AddArc(cx - in, cy + in, kR, 90, 180, kW, layer);
        b->AddTrack(cx - kHalf, cy + in, cx - kHalf, cy - in, kW, layer);
        b->AddArc(cx - in, cy - in, kR, 180, 270, kW, layer);
    }
    b->board->Index();
    return b;
}

void BM_GetBoardOutlineExtFromLayer(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const auto b = outlineBoard(static_cast<std::size_t>(state.range(0)));
    client->PcbServer()->SetCurrentBoard(b->board);
    double elements = 0;
    for (auto _ : state) {
        // A new engine each pass keeps an earlier pass's errors out of the check below, so its
        // construction is timed too.
        TCommonPcb3DFormAdV8 engine;
        engine.FOutlineLayer = outlineLayer();
        TBoardOutlineObjectList outline;
        if (!engine.GetBoardOutlineExt(outline) || engine.FErrorReportList->Count() != 0) {
            const std::string why = engine.FErrorReportList->Count() ? (*engine.FErrorReportList)[0] : "";
            state.SkipWithError(("the outline layer did not give the outer loop: " + why).c_str());
        }
        elements = outline.Count();
    }
    state.counters["primitives"] = static_cast<double>(state.range(0));
    state.counters["outline elements"] = elements;
}

void BM_PcbObjectsOnLayerToList(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const auto b = outlineBoard(static_cast<std::size_t>(state.range(0)));
    client->PcbServer()->SetCurrentBoard(b->board);
    // One engine serves all passes here, so its construction is not timed.
    TCommonPcb3DFormAdV8 engine;
    double elements = 0;
    for (auto _ : state) {
        TBoardOutlineObjectList list;
        engine.PcbObjectsOnLayerToList(outlineLayer(), "Outline objects", false, false, list);
        elements = list.Count();
    }
    state.counters["elements"] = elements;
}

BENCHMARK(BM_GetBoardOutlineExtFromLayer)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("primitives")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PcbObjectsOnLayerToList)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("primitives")
    ->Unit(benchmark::kMillisecond);

}  // namespace
