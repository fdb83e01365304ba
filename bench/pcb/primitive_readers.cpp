// Reading the top copper layer of synthetic boards of 1,000, 10,000 and 100,000 primitives into outline
// lists, as the board data collection does: the tracks and arcs (closed loops, circles, tear-drops) into
// one list that is then closed into shapes with CreateShapesWithErrorList, every via, fill (as lines),
// region (with its holes) and pad (of every shape) into lists of their own. The second case reads the
// same without closing the loops, to tell the readers' share from the shape building's. The third reads
// the layer as one outline list per primitive (PrimitivesOnLayerToOutlineLists), collection included.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>

#include "pcb/BoardIterators.h"
#include "pcb/LayerPrimitives.h"
#include "pcb/PadReaders.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/sim/SimClient.h"
#include "support/SyntheticBoard.h"

namespace {

const TObjectSet kCopperKinds{eTrackObject, eArcObject, eViaObject, eFillObject, eRegionObject, ePadObject};

const testsupport::SyntheticBoard& boardOf(std::int64_t primitives)
{
    static std::map<std::int64_t, std::unique_ptr<testsupport::SyntheticBoard>> boards;
    auto& board = boards[primitives];
    if (!board)
        board = std::make_unique<testsupport::SyntheticBoard>(static_cast<std::size_t>(primitives));
    return *board;
}

struct LayerRead {
    TOutlineLists lists;
    std::shared_ptr<TBoardOutlineObjectList> loops = std::make_shared<TBoardOutlineObjectList>();
    int read = 0;
};

// Reads every primitive; the tracks and arcs are left in out.loops.
void readLayer(const TInterfaceList& primitives, LayerRead& out)
{
    TBoardOutlineObjectList& loops = *out.loops;
    loops.SetOwnsObjects(true);
    for (const auto& primitive : primitives) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(primitive))
            TrackToOutline(track, loops);
        else if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(primitive))
            ArcToOutline(arc, loops);
        else if (const auto via = std::dynamic_pointer_cast<IPCB_Via>(primitive))
            ViaToOutline(via, TopLayerValue(), *list);
        else if (const auto fill = std::dynamic_pointer_cast<IPCB_Fill>(primitive))
            FillToOutline(fill, false, *list);
        else if (const auto region = std::dynamic_pointer_cast<IPCB_Region>(primitive))
            RegionToOutlineListsWithHoles(region, out.lists);
        else if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(primitive))
            PadToOutline(pad, true, TopLayerValue(), *list);
        if (list->Count() > 0)
            out.lists.Add(list);
        ++out.read;
    }
}

// The whole road (with closing) or the reading alone.
void readCopperLayer(benchmark::State& state, bool closeLoops)
{
    const auto& s = boardOf(state.range(0));
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope{client};
    client->PcbServer()->SetCurrentBoard(s.board);
    TInterfaceList primitives;
    CollectBoardPrimitives(s.board, primitives, kCopperKinds, TV6_LayerSet{eV6_TopLayer});
    std::size_t lists = 0, read = 0;
    for (auto _ : state) {
        LayerRead out;
        readLayer(primitives, out);
        if (closeLoops)
            out.loops->CreateShapesWithErrorList(1000, out.lists);
        lists += static_cast<std::size_t>(out.lists.Count());
        read += static_cast<std::size_t>(out.read);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(s.board->ObjectCount());
    state.counters["read"] = static_cast<double>(read) / iterations;
    state.counters["lists"] = static_cast<double>(lists) / iterations;
}

void BM_ReadCopperLayerIntoOutlineLists(benchmark::State& state) { readCopperLayer(state, true); }
void BM_ReadCopperLayerWithoutClosingLoops(benchmark::State& state) { readCopperLayer(state, false); }

void BM_PrimitivesOnLayerToOutlineLists(benchmark::State& state)
{
    const auto& s = boardOf(state.range(0));
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope{client};
    client->PcbServer()->SetCurrentBoard(s.board);
    std::size_t lists = 0;
    for (auto _ : state) {
        TOutlineLists out;
        PrimitivesOnLayerToOutlineLists(s.board, TopLayerValue(), out);
        lists += static_cast<std::size_t>(out.Count());
    }
    state.counters["objects"] = static_cast<double>(s.board->ObjectCount());
    state.counters["lists"] = static_cast<double>(lists) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_ReadCopperLayerIntoOutlineLists)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCopperLayerWithoutClosingLoops)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimitivesOnLayerToOutlineLists)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
