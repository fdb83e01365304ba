// The layer features of the board part: PadsOnLayerToList on boards of 1,000, 10,000 and 100,000 pads
// (a third on the top, a third on the bottom, a third through, one in fifty selected in the selected
// runs); the solder-mask openings of 100,000 pads and vias (every pad shape, one via in ten tented);
// and TextElementsToLists on 1,000 and 10,000 texts, stroke and TrueType.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/BoardDataSolderMask.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/PcbBoardFixture.h"

namespace {

// Three benchmarks build a synthetic board once, outside the timed loop, and then time one kind of
// read over it, starting each pass with empty result lists. Grid turns a running index into a
// place, and PadBoard uses it to fill the board for the pad and mask runs. The pad and text runs
// hand the engine no board, so they first make it the current one on the host client's server. The
// mask run needs neither host nor engine, because it passes handles straight to free functions.
// The element count of the last pass is reported beside the time, so a change in results shows up
// as well as a change in speed.
constexpr TCoord kMil = 10000;
constexpr TCoord kPitch = 100 * kMil;

// The i-th place of a square grid of `count` places.
struct Grid {
    // Rounding the root up gives at least `count` places: 1,000 gives 31.6, so side is 32, and
    // index 999 lands in column 7 of row 31. X and Y divide by side, so they need a count of at
    // least 1.
    explicit Grid(std::int64_t count) : side(static_cast<TCoord>(std::ceil(std::sqrt(static_cast<double>(count))))) {}
    TCoord X(std::int64_t i) const { return testsupport::PcbBoardFixture::kOriginX + (i % side + 1) * kPitch; }
    TCoord Y(std::int64_t i) const { return testsupport::PcbBoardFixture::kOriginY + (i / side + 1) * kPitch; }
    TCoord side;
};

// Every property comes from a remainder of the index, so a given count yields the same board each
// time. Index 7 is a bottom pad, rounded rectangular, 60 by 40 mil, turned 90 degrees and without
// a hole. Shape and rotation share the remainder by 4, so a shape keeps one angle, while the
// remainder by 8 gives it both heights.
struct PadBoard {
    PadBoard(std::int64_t count, bool select)
    {
        const Grid grid(count);
        const TV7_Layer layers[] = {TopLayerValue(), BottomLayerValue(), eV6_MultiLayer};
        const TShape shapes[] = {eRounded, eRectangular, eOctagonal, eRoundedRectangular};
        for (std::int64_t i = 0; i < count; ++i) {
            const TV7_Layer layer = layers[i % 3];
            auto pad = b.AddPad(grid.X(i), grid.Y(i), 60 * kMil, i % 8 < 4 ? 60 * kMil : 40 * kMil, shapes[i % 4],
                                layer == eV6_MultiLayer ? 30 * kMil : 0, static_cast<double>(i % 4) * 30, layer,
                                std::to_string(i % 40 + 1));
            // This is a local copy, so the edits reach the pad only through SetData below.
            sim::SimPadData data = pad->Data();
            data.SolderMaskExpansion = 4 * kMil;
            data.Top.CornerRadius = 10 * kMil;
            pad->SetData(data);
            // Picks indexes 0, 50, 100 and so on, which is 2,000 of 100,000 pads.
            if (select && i % 50 == 0)
                pad->SetState_Selected(true);
        }
        b.board->Index();
    }
    testsupport::PcbBoardFixture b;
};

void BM_PadsOnLayerToList(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    // Declared before the board and the engine, so it is destroyed after them and the client stays
    // registered while they exist.
    const ScopedHostClient scope(client);
    const PadBoard board(state.range(0), state.range(1) != 0);
    client->PcbServer()->SetCurrentBoard(board.b.board);
    TCommonPcb3DFormAdV8 engine;
    engine.FMountingHolePrefix = "MH";
    int elements = 0;
    for (auto _ : state) {
        // A fresh list per pass keeps the count to one call's output instead of a running total.
        TBoardOutlineObjectList list;
        engine.PadsOnLayerToList(TopLayerValue(), true, list);
        elements = list.Count();
    }
    state.counters["pads"] = static_cast<double>(state.range(0));
    state.counters["elements"] = elements;
}

void BM_MaskOpenings(benchmark::State& state)
{
    // The argument is the total of both kinds: 100,000 becomes 50,000 pads here and 50,000 vias
    // below.
    const PadBoard board(state.range(0) / 2, false);
    const Grid grid(state.range(0) / 2);
    TInterfaceList pads, vias;
    board.b.board->Index();
    for (std::int64_t i = 0; i < state.range(0) / 2; ++i) {
        auto via = sim::SimVia::Create();
        // Each via sits half a pitch, 50 mil, to the right of the pad with the same index. The
        // vias are not added to the board; they reach the timed loop through their own list.
        via->SetData(sim::SimViaData{grid.X(i) + kPitch / 2, grid.Y(i), 24 * kMil, 12 * kMil, TopLayerValue(),
                                     BottomLayerValue(), 2 * kMil, i % 10 == 0, false});
        vias.push_back(via->Handle());
    }
    // Sorting out the pads here keeps the filter out of the timing. It also makes the unchecked
    // cast to IPCB_Pad in the loop valid.
    for (const auto& object : board.b.board->Objects())
        if (object->Kind() == ePadObject)
            pads.push_back(object->Handle());
    int openings = 0;
    for (auto _ : state) {
        // Both lists outlive the loop over the sides, so the total covers top and bottom together.
        TBoardOutlineObjectList padOpenings, viaOpenings;
        for (const TV7_Layer side : {TopLayerValue(), BottomLayerValue()}) {
            for (const auto& pad : pads)
                AddPadMaskOpening(std::static_pointer_cast<IPCB_Pad>(pad), side, padOpenings);
            for (const auto& via : vias)
                AddViaMaskOpening(std::static_pointer_cast<IPCB_Via>(via), side, viaOpenings);
        }
        openings = padOpenings.Count() + viaOpenings.Count();
    }
    state.counters["pads and vias"] = static_cast<double>(state.range(0));
    state.counters["elements"] = openings;
}

void BM_TextElementsToLists(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    testsupport::PcbBoardFixture b;
    const Grid grid(state.range(0));
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        auto text = b.AddText(grid.X(i), grid.Y(i), "R" + std::to_string(i % 100), 50 * kMil,
                              static_cast<double>(i % 4) * 90);
        // Odd indexes become TrueType. As the rotation follows the remainder by 4, TrueType texts
        // stand at 90 or 270 degrees and stroke texts at 0 or 180.
        if (i % 2 == 1) {
            sim::SimTextData data = text->Data();
            data.UseTTFonts = true;
            text->SetData(data);
        }
    }
    b.board->Index();
    client->PcbServer()->SetCurrentBoard(b.board);
    TCommonPcb3DFormAdV8 engine;
    int shapes = 0;
    for (auto _ : state) {
        TOutlineLists lists;
        engine.TextElementsToLists(eV6_TopOverlay, lists);
        shapes = lists.Count();
    }
    state.counters["texts"] = static_cast<double>(state.range(0));
    state.counters["shapes"] = shapes;
}

}  // namespace

// The second argument is the selection flag. The largest size runs with and without it, so those
// two results show what selection costs.
BENCHMARK(BM_PadsOnLayerToList)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskOpenings)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextElementsToLists)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
