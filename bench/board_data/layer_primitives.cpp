// The tracks feature of the top layer gathered into outline lists (GetElementsFromPcb) on synthetic
// boards of 1,000, 10,000 and 100,000 primitives: with nothing selected (polygon members and cut-outs
// filtered out, tear-drops united), and with one primitive in twenty selected.
#include <benchmark/benchmark.h>

#include <memory>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/SyntheticBoard.h"

namespace {

void BM_GetElementsFromPcbTracks(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    testsupport::SyntheticBoard board(static_cast<std::size_t>(state.range(0)));
    if (state.range(1) != 0) {
        std::size_t i = 0;
        for (const auto& object : board.board->Objects())
            if (i++ % 20 == 0)
                object->Handle()->SetState_Selected(true);
    }
    board.board->Index();
    client->PcbServer()->SetCurrentBoard(board.board);
    TCommonPcb3DFormAdV8 engine;
    engine.PopulateMultiLayerObjectList();
    int lists = 0;
    for (auto _ : state) {
        TOutlineLists gathered;
        engine.GetElementsFromPcb(olTRACKS, true, TopLayerValue(), gathered);
        lists = gathered.Count();
    }
    state.counters["primitives"] = static_cast<double>(state.range(0));
    state.counters["lists"] = lists;
}

}  // namespace

BENCHMARK(BM_GetElementsFromPcbTracks)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);
