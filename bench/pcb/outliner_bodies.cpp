// Reading for the outliner and the body lists, at growing sizes: the component bodies of one layer into
// outline lists (extruded, cylinder and sphere bodies, names generated afresh each round), the polygon
// regions of a layer (100 points each) into polygon outline groups, and the designators and free texts
// of the top overlay of a board with many components.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include "pcb/ComponentBodies.h"
#include "pcb/OutlinerLayers.h"
#include "support/PcbBoardFixture.h"

namespace {

// Coordinates and sizes below are written as a count of mils times this factor.
constexpr TCoord kMil = 10000;

// Builds a board the first time a count is asked for and returns the same board afterwards, so
// repeated runs of a benchmark don't pay for the set-up again. What one round changes on the board
// is still there in the next. The key is the count alone, so each benchmark keeps its own map: all
// three use 1000, with different contents.
template <class Make>
testsupport::PcbBoardFixture& boardOf(std::map<std::int64_t, std::unique_ptr<testsupport::PcbBoardFixture>>& boards,
                                      std::int64_t count, Make make)
{
    auto& board = boards[count];
    if (!board) {
        board = std::make_unique<testsupport::PcbBoardFixture>();
        make(*board, count);
    }
    return *board;
}

std::shared_ptr<sim::SimModel> modelOf(T3DModelType type)
{
    sim::SimModelData data;
    data.Type = type;
    return std::make_shared<sim::SimModel>(data);
}

// Squares of 100 mil on a 200 mil pitch, 100 to a row, so neighbours stay 100 mil apart. Body 250
// starts at x = 10000 mil, y = 400 mil.
void addBodies(testsupport::PcbBoardFixture& f, std::int64_t count)
{
    const T3DModelType kinds[] = {e3DModelType_Extruded, e3DModelType_Cylinder, e3DModelType_Sphere};
    for (std::int64_t i = 0; i < count; ++i) {
        const TCoord x = (i % 100) * 200 * kMil, y = (i / 100) * 200 * kMil;
        auto body = f.AddBody(f.rectangle(x, y, x + 100 * kMil, y + 100 * kMil), 50 * kMil, 5 * kMil);
        // The three kinds take turns: 1000 bodies give 334 extruded, 333 cylinders and 333
        // spheres, each with a model of its own.
        body->SetModel(modelOf(kinds[i % 3]));
    }
}

void BM_BodiesOnLayerToOutlineLists(benchmark::State& state)
{
    static std::map<std::int64_t, std::unique_ptr<testsupport::PcbBoardFixture>> boards;
    auto& f = boardOf(boards, state.range(0), addBodies);
    for (auto _ : state) {
        state.PauseTiming();
        // The board outlives the round, so the identifiers are reset here while the clock is
        // stopped. The cast passes over objects that are not bodies.
        for (const auto& object : f.board->Objects())
            if (const auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(object->Handle()))
                body->SetState_Identifier("");
        state.ResumeTiming();
        // Made inside the timed part, so each round starts with empty lists and their destruction
        // is timed too.
        TOutlineLists lists;
        BodiesOnLayerToOutlineLists(f.board, TopLayerValue(), lists);
        benchmark::DoNotOptimize(lists.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BodiesOnLayerToOutlineLists)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void addPolygons(testsupport::PcbBoardFixture& f, std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i) {
        // Forty polygons to a row, 300 mil apart; each is 200 mil wide, which leaves 100 mil
        // between them.
        const TCoord cx = (i % 40) * 300 * kMil, cy = (i / 40) * 300 * kMil;
        std::vector<sim::SimPoint> ring;
        for (int p = 0; p < 100; ++p) {
            // Steps of 3.6 degrees; point 25 lies 100 mil above the centre. The first point is not
            // repeated at the end.
            const double a = 2 * std::numbers::pi * p / 100;
            ring.push_back({cx + static_cast<TCoord>(100 * kMil * std::cos(a)),
                            cy + static_cast<TCoord>(100 * kMil * std::sin(a))});
        }
        auto polygon = sim::SimPolygon::Create();
        // The square around the ring, touching it at its four extremes.
        polygon->SetOutline({f.line(cx - 100 * kMil, cy - 100 * kMil), f.line(cx + 100 * kMil, cy - 100 * kMil),
                             f.line(cx + 100 * kMil, cy + 100 * kMil), f.line(cx - 100 * kMil, cy + 100 * kMil)});
        polygon->SetState_V7Layer(TopLayerValue());
        f.board->AddPCBObject(polygon->Handle());
        polygon->AddPiece(f.AddRegion(ring));
    }
}

void BM_PolygonRegionsToOutlineLists(benchmark::State& state)
{
    static std::map<std::int64_t, std::unique_ptr<testsupport::PcbBoardFixture>> boards;
    auto& f = boardOf(boards, state.range(0), addPolygons);
    for (auto _ : state) {
        TBoardOutlineObjectList::TGroupSet groups;
        PolygonRegionsToOutlineLists(f.board, TopLayerValue(), groups);
        benchmark::DoNotOptimize(groups.Count());
    }
    // N counts polygons, not points: 1000 polygons carry 100,000 region points.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PolygonRegionsToOutlineLists)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void addComponents(testsupport::PcbBoardFixture& f, std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i) {
        const auto component =
            f.AddComponent("U" + std::to_string(i), "SOIC8", (i % 100) * 300 * kMil, (i / 100) * 300 * kMil);
        // The same layer that the benchmark below collects from.
        component->Name()->SetState_V7Layer(eV6_TopOverlay);
        // Components 0, 10, 20 and so on get a free text 100 mil above their position, so 1000
        // components bring 100 of them.
        if (i % 10 == 0)
            f.AddText((i % 100) * 300 * kMil, (i / 100) * 300 * kMil + 100 * kMil, "T" + std::to_string(i));
    }
}

void BM_CollectTextOnLayer(benchmark::State& state)
{
    static std::map<std::int64_t, std::unique_ptr<testsupport::PcbBoardFixture>> boards;
    auto& f = boardOf(boards, state.range(0), addComponents);
    for (auto _ : state) {
        TInterfaceList texts;
        CollectTextOnLayer(f.board, eV6_TopOverlay, texts);
        benchmark::DoNotOptimize(texts.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CollectTextOnLayer)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
