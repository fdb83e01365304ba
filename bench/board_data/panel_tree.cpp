// The board tree panel's branches that grow with the board: PopulateTreeViewList for the holes (index 2)
// and the components (index 6) on boards of 1,000, 10,000 and 100,000 components, each with two drilled
// pads, one via in ten components.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/PcbBoardFixture.h"

namespace {

// Two benchmarks time the filling of one tree branch from a board of components laid out on a
// square grid. They share one body and differ in the branch index they pass to it. The body makes
// the board current, lets the engine gather its layer objects once, and then fills a new list on
// each pass. A run whose engine has reported errors is marked as failed.
constexpr TCoord kMil = 10000;
constexpr TCoord kPitch = 100 * kMil;

struct ComponentBoard {
    explicit ComponentBoard(int count)
    {
        const auto side = static_cast<TCoord>(std::ceil(std::sqrt(static_cast<double>(count))));
        // The extra pitch keeps the last column and row inside the outline: 1,000 components give
        // side 32, an outline 3,300 mil wide and a last column at 3,200 mil.
        const TCoord x0 = b.kOriginX, y0 = b.kOriginY, extent = (side + 1) * kPitch;
        b.board->Outline()->SetOutline({b.line(x0, y0), b.line(x0 + extent, y0), b.line(x0 + extent, y0 + extent),
                                        b.line(x0, y0 + extent)});
        for (int i = 0; i < count; ++i) {
            const TCoord x = x0 + (i % side + 1) * kPitch;
            const TCoord y = y0 + (i / side + 1) * kPitch;
            const auto comp = b.AddComponent("U" + std::to_string(i + 1), i % 2 == 0 ? "SOIC8" : "DIP8", x, y);
            // The two pads lie 30 mil apart, well within the 100 mil pitch, and are joined to the
            // component as well as placed on the board.
            for (int pin = 0; pin < 2; ++pin)
                b.AddTo(comp, b.AddPad(x + pin * 30 * kMil, y, 20 * kMil, 20 * kMil, eRounded, 10 * kMil, 0,
                                       eV6_MultiLayer, std::to_string(pin + 1)));
            // With 1,000 components this adds 100 vias to the 2,000 drilled pads, so the board has
            // 2,100 holes.
            if (i % 10 == 0)
                b.AddVia(x, y + 40 * kMil, 20 * kMil, 10 * kMil);
        }
        b.board->Index();
    }
    testsupport::PcbBoardFixture b;
};

void BM_PopulateTreeViewList(benchmark::State& state, int index)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const ComponentBoard board(static_cast<int>(state.range(0)));
    client->PcbServer()->SetCurrentBoard(board.b.board);
    TCommonPcb3DFormAdV8 engine;
    engine.FMountingHolePrefix = "MH";
    // Runs after the board is made current and before the loop, so its cost stays out of the
    // measured time.
    engine.PopulateMultiLayerObjectList();
    double lines = 0;
    for (auto _ : state) {
        rtl::TStringList list;
        engine.PopulateTreeViewList(index, list);
        lines = list.Count();
    }
    // Checked once at the end, since nothing here clears the list: an error from the setup or from
    // any pass is still in it.
    if (!engine.FErrorReportList->Empty())
        state.SkipWithError("the branch reported an error");
    state.counters["components"] = static_cast<double>(state.range(0));
    state.counters["lines"] = lines;
}

void BM_PanelHoles(benchmark::State& state) { BM_PopulateTreeViewList(state, 2); }
void BM_PanelComponents(benchmark::State& state) { BM_PopulateTreeViewList(state, 6); }

}  // namespace

BENCHMARK(BM_PanelHoles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
