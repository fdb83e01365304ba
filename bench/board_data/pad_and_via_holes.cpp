// The board part's through holes: GetPadAndViaThroughHolesAndScale (pin, mounting and via holes read,
// trimmed to the board outline and scaled) on boards of 1,000, 10,000 and 100,000 pads and vias; and
// AddBlindAndBuriedViaHolesToMultiLayerObjectList on a six-layer stack with 10,000 and 100,000 vias,
// most of them blind or buried.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/PcbBoardFixture.h"

namespace {

// Builds a square grid of pads and vias and times how the engine turns their drills into hole
// lists. The first case mixes vias and pads on the fixture's own stack; the second has only vias,
// on six copper layers. In both, the board is made current before the engine fills its stack list,
// and that list must exist before the timed call, since the holes are read back from it. One
// engine serves all passes of a run.
constexpr TCoord kMil = 10000;
constexpr TCoord kPitch = 50 * kMil;

// A square grid of `count` objects on a board just large enough; every `viaEvery`-th object a via, the
// others pads (one in fifty a mounting hole). Vias cycle through the spans of `spans`.
struct HoleBoard {
    explicit HoleBoard(std::size_t count, int viaEvery, bool sixLayers)
    {
        const auto side = static_cast<TCoord>(std::ceil(std::sqrt(static_cast<double>(count))));
        // One pitch more than the grid spans, so the outermost centres lie 50 mil inside the
        // outline. 1,000 objects give 32 columns and a side of 1,650 mil.
        const TCoord x0 = b.kOriginX, y0 = b.kOriginY, extent = (side + 1) * kPitch;
        b.board->Outline()->SetOutline({b.line(x0, y0), b.line(x0 + extent, y0), b.line(x0 + extent, y0 + extent),
                                        b.line(x0, y0 + extent)});
        if (sixLayers) {
            const auto dielectric = [](const char* name) {
                return sim::SimDielectricData{name, eCore, "FR-4", 100000, 4.5};
            };
            // Listed from top to bottom. Each entry carries the dielectric beneath its copper, so
            // the bottom layer has none.
            b.board->Stack()->SetCopperLayers({
                {TopLayerValue(), "Top Layer", 14000, dielectric("D1")},
                {MidLayerValue(1), "Mid-Layer 1", 7000, dielectric("D2")},
                {MidLayerValue(2), "Mid-Layer 2", 7000, dielectric("D3")},
                {MidLayerValue(3), "Mid-Layer 3", 7000, dielectric("D4")},
                {MidLayerValue(4), "Mid-Layer 4", 7000, dielectric("D5")},
                {BottomLayerValue(), "Bottom Layer", 14000, std::nullopt},
            });
        }
        // Only the first pair runs through the whole board. The other four have an inner layer at
        // one end or both, so four in five vias are blind or buried when all spans are used.
        const TV7_Layer spans[][2] = {{TopLayerValue(), BottomLayerValue()}, {TopLayerValue(), MidLayerValue(1)},
                                      {MidLayerValue(1), MidLayerValue(3)},  {MidLayerValue(2), MidLayerValue(4)},
                                      {MidLayerValue(4), BottomLayerValue()}};
        for (std::size_t i = 0; i < count; ++i) {
            const TCoord x = x0 + (static_cast<TCoord>(i) % side + 1) * kPitch;
            const TCoord y = y0 + (static_cast<TCoord>(i) / side + 1) * kPitch;
            // Zero is tested first because a remainder by zero is undefined; it gives a board of
            // pads alone. With 2, the even indices are vias.
            if (viaEvery > 0 && i % static_cast<std::size_t>(viaEvery) == 0) {
                // Without the six-layer stack only the top-to-bottom span is used. With it and
                // viaEvery 1, object 7 takes span 2, Mid-Layer 1 to Mid-Layer 3.
                const auto& span = spans[sixLayers ? (i / static_cast<std::size_t>(viaEvery)) % 5 : 0];
                b.AddVia(x, y, 20 * kMil, 10 * kMil, span[0], span[1]);
            } else {
                // Object 51 becomes MH51 and object 53 becomes 14. Indices with remainder 1 are
                // odd, so they are still pads when viaEvery is 2.
                const std::string name = i % 50 == 1 ? "MH" + std::to_string(i) : std::to_string(i % 40 + 1);
                b.AddPad(x, y, 30 * kMil, 30 * kMil, eRounded, 15 * kMil, 0, eV6_MultiLayer, name);
            }
        }
        b.board->Index();
    }
    testsupport::PcbBoardFixture b;
};

void BM_GetPadAndViaThroughHolesAndScale(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const HoleBoard board(static_cast<std::size_t>(state.range(0)), 2, false);
    client->PcbServer()->SetCurrentBoard(board.b.board);
    TCommonPcb3DFormAdV8 engine;
    engine.PopulateMultiLayerObjectList();
    // The prefix HoleBoard gives its mounting pads; the two must agree.
    engine.FMountingHolePrefix = "MH";
    double holes = 0;
    for (auto _ : state) {
        if (!engine.GetPadAndViaThroughHolesAndScale(2.54e-8, false, true, -1))
            state.SkipWithError("the through holes were not made");
        // Starts again on each pass, so the counter shows one pass and not the sum.
        holes = 0;
        for (const auto& list : engine.fMultiLayerObjectList->fThroughHoles)
            holes += list->Count();
    }
    state.counters["pads and vias"] = static_cast<double>(state.range(0));
    state.counters["hole elements"] = holes;
}

void BM_AddBlindAndBuriedViaHoles(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const HoleBoard board(static_cast<std::size_t>(state.range(0)), 1, true);
    client->PcbServer()->SetCurrentBoard(board.b.board);
    TCommonPcb3DFormAdV8 engine;
    engine.PopulateMultiLayerObjectList();
    engine.fCopperThickessInPcbUnits = 14000;
    double holes = 0;
    for (auto _ : state) {
        engine.AddBlindAndBuriedViaHolesToMultiLayerObjectList(2.54e-8);
        holes = 0;
        // A hole held by several stack elements counts once for each, so the total can exceed the
        // number of vias.
        for (const auto& element : *engine.fMultiLayerObjectList)
            holes += element->fBlindOrBuriedViaHoles.Count();
    }
    state.counters["vias"] = static_cast<double>(state.range(0));
    state.counters["stack elements"] = engine.fMultiLayerObjectList->Count();
    state.counters["holes placed"] = holes;
}

}  // namespace

BENCHMARK(BM_GetPadAndViaThroughHolesAndScale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddBlindAndBuriedViaHoles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
