// Room-scoped height rules listed as outline lists (HeightRulesToObjectList) on boards of 1,000 and
// 10,000 height rules, each with its own room; the rooms lie on the top, the bottom and a mechanical
// layer in turn, so the top side lists two in three.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/PcbBoardFixture.h"

namespace {

void BM_HeightRulesToObjectList(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    testsupport::PcbBoardFixture board;
    const TV7_Layer layers[] = {TopLayerValue(), BottomLayerValue(), MechanicalLayerValue(1)};
    const auto rules = static_cast<int>(state.range(0));
    for (int i = 0; i < rules; ++i) {
        const std::string name = "Room" + std::to_string(i);
        const TCoord x = board.kOriginX + (i % 100) * 400000, y = board.kOriginY + (i / 100) * 400000;
        board.AddRoom(name, x, y, x + 300000, y + 300000, layers[i % 3]);
        board.AddHeightRule("Height" + std::to_string(i), "WithinRoom('" + name + "')", 100000 + i);
    }
    board.board->Index();
    client->PcbServer()->SetCurrentBoard(board.board);
    TCommonPcb3DFormAdV8 engine;
    int lists = 0;
    for (auto _ : state) {
        TOutlineLists listed;
        engine.HeightRulesToObjectList(true, listed);
        lists = listed.Count();
    }
    state.counters["rules"] = rules;
    state.counters["lists"] = lists;
}

}  // namespace

BENCHMARK(BM_HeightRulesToObjectList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
