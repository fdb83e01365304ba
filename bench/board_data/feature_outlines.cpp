// The top tracks feature of a stack element as closed shapes (GetOutlineListsFromAltium) on synthetic
// boards of 1,000, 10,000 and 100,000 primitives: gathering, the clipper's union, closing and arcs.
#include <benchmark/benchmark.h>

#include <memory>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/SyntheticBoard.h"

namespace {

// Times how the tracks of the top copper element become closed shapes. The board is indexed and
// made current first, then the engine fills its stack list. Only the outline call, with a new
// result list on each pass, is timed.
void BM_GetOutlineListsFromAltiumTracks(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    testsupport::SyntheticBoard board(static_cast<std::size_t>(state.range(0)));
    board.board->Index();
    client->PcbServer()->SetCurrentBoard(board.board);
    TCommonPcb3DFormAdV8 engine;
    engine.PopulateMultiLayerObjectList();
    // The outline call takes an index into the stack list, not a layer, so the first element whose
    // upper layer is the top layer is looked up. Zero stays if none matches.
    int element = 0;
    for (int i = 0; i < engine.fMultiLayerObjectList->Count(); ++i)
        if (engine.fMultiLayerObjectList->Get(i)->fUpperLayer == TopLayerValue()) {
            element = i;
            break;
        }
    int shapes = 0;
    for (auto _ : state) {
        TOutlineLists lists;
        engine.GetOutlineListsFromAltium(element, olTRACKS, true, false, true, lists);
        shapes = lists.Count();
    }
    state.counters["primitives"] = static_cast<double>(state.range(0));
    state.counters["shapes"] = shapes;
}

}  // namespace

BENCHMARK(BM_GetOutlineListsFromAltiumTracks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
