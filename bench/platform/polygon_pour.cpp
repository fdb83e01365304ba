// The simulated host pouring a polygon over the top layer of synthetic boards of 10,000 and 100,000
// primitives, solid (regions with holes) and without hatching (border tracks and arcs). Each repour
// first removes the pieces of the one before. Should grow about linearly with the board.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

#include "platform/host/sim/SimRules.h"
#include "platform/host/sim/SimShapes.h"
#include "support/SyntheticBoard.h"

namespace {

using testsupport::PcbBoardFixture;
using testsupport::SyntheticBoard;

struct PourBoard {
    SyntheticBoard synthetic;
    std::shared_ptr<sim::SimPolygon> polygon = sim::SimPolygon::Create();

    explicit PourBoard(std::size_t primitives) : synthetic(primitives)
    {
        const auto rule = sim::SimClearanceRule::Create();
        rule->SetState_Scope1Expression("All");
        rule->SetState_Scope2Expression("All");
        rule->SetState_NetScope(eNetScope_DifferentNetsOnly);
        rule->SetState_Gap(100);
        synthetic.board->AddPCBObject(rule->Handle());
        const TCoordRect& a = synthetic.Area();
        polygon->SetOutline({PcbBoardFixture::line(a.left, a.bottom), PcbBoardFixture::line(a.left, a.top),
                             PcbBoardFixture::line(a.right, a.top), PcbBoardFixture::line(a.right, a.bottom)});
        polygon->SetState_TrackSize(1);
        polygon->SetState_IslandAreaThreshold(1000);
        synthetic.board->AddPCBObject(polygon->Handle());
    }
};

// One board per size, shared by both hatch styles.
PourBoard& boardOf(std::size_t primitives)
{
    static std::map<std::size_t, std::unique_ptr<PourBoard>> boards;
    auto& board = boards[primitives];
    if (!board)
        board = std::make_unique<PourBoard>(primitives);
    return *board;
}

void pour(benchmark::State& state, TPolyHatchStyle hatch)
{
    PourBoard& b = boardOf(static_cast<std::size_t>(state.range(0)));
    b.polygon->SetState_PolyHatchStyle(hatch);
    for (auto _ : state) {
        b.synthetic.board->DispatchMessage(b.polygon->Handle(), nullptr, kBoardMessagePolygonChanged, nullptr);
        benchmark::DoNotOptimize(b.polygon->Members().size());
    }
    state.counters["pieces"] = static_cast<double>(b.polygon->Members().size());
}

void BM_PourSolid(benchmark::State& state) { pour(state, ePolySolid); }
void BM_PourBorder(benchmark::State& state) { pour(state, ePolyNoHatch); }

BENCHMARK(BM_PourSolid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PourBorder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
