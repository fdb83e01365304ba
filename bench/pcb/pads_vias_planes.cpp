// Pads, vias and plane layers on boards of 10,000 and 100,000 pads and vias (every twentieth pad a
// mounting hole, every tenth pad or via on the plane not connected, the others by four-spoke reliefs):
// the pads without the prefix, the mounting holes and the vias collected, and every plane connection
// built; and the extent rectangles of 1,000 and 10,000 components of four pads, an overlay outline
// and their designator, a quarter of them on the bottom and a third turned.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pcb/ComponentOutlines.h"
#include "pcb/PadsViasPlanes.h"
#include "platform/host/sim/SimClient.h"
#include "support/PcbBoardFixture.h"

namespace {

constexpr TCoord kMil = 10000;

// The i-th place of a grid filled row by row from the board's origin.
std::pair<TCoord, TCoord> gridPlace(std::int64_t i, std::int64_t perRow, TCoord pitch)
{
    return {testsupport::PcbBoardFixture::kOriginX + static_cast<TCoord>(i % perRow) * pitch,
            testsupport::PcbBoardFixture::kOriginY + static_cast<TCoord>(i / perRow) * pitch};
}

// Pads and vias alternate on a grid 100 mil apart.
class PadViaBoard : public testsupport::PcbBoardFixture {
public:
    explicit PadViaBoard(std::int64_t count)
    {
        for (int i = 0; i < count; ++i) {
            const auto [x, y] = gridPlace(i, 1000, 100 * kMil);
            sim::SimPlaneConnection connection;
            if (i % 10 == 0)
                connection.Style = ePlaneNoConnect;
            if (i % 2 == 0) {
                const std::string name = (i % 40 == 0 ? "MH" : "") + std::to_string(i);
                auto pad = AddPad(x, y, 60 * kMil, 60 * kMil, eRounded, 30 * kMil, 0, eV6_MultiLayer, name);
                pad->SetPlaneConnection(connection);
                pads.push_back(pad);
            } else {
                auto via = AddVia(x, y, 24 * kMil, 12 * kMil);
                via->SetPlaneConnection(connection);
                vias.push_back(via);
            }
        }
    }
    std::vector<std::shared_ptr<sim::SimPad>> pads;
    std::vector<std::shared_ptr<sim::SimVia>> vias;
};

class ComponentBoard : public testsupport::PcbBoardFixture {
public:
    explicit ComponentBoard(std::int64_t count)
    {
        for (int i = 0; i < count; ++i) {
            const auto [x, y] = gridPlace(i, 100, 400 * kMil);
            auto c = AddComponent("U" + std::to_string(i + 1), "SOIC4", x, y);
            for (const int sx : {-1, 1})
                for (const int sy : {-1, 1})
                    AddTo(c, AddPad(x + sx * 100 * kMil, y + sy * 50 * kMil, 40 * kMil, 20 * kMil, eRectangular, 0, 0,
                                    TopLayerValue()));
            const TCoord hx = 150 * kMil, hy = 90 * kMil;
            AddTo(c, AddTrack(x - hx, y - hy, x + hx, y - hy, 5 * kMil, eV6_TopOverlay));
            AddTo(c, AddTrack(x + hx, y - hy, x + hx, y + hy, 5 * kMil, eV6_TopOverlay));
            AddTo(c, AddTrack(x + hx, y + hy, x - hx, y + hy, 5 * kMil, eV6_TopOverlay));
            AddTo(c, AddTrack(x - hx, y + hy, x - hx, y - hy, 5 * kMil, eV6_TopOverlay));
            if (i % 3 == 0)
                c->SetState_Rotation(90);
            if (i % 4 == 0)
                c->SetState_V7Layer(BottomLayerValue());
            components.push_back(c);
        }
    }
    std::vector<std::shared_ptr<sim::SimComponent>> components;
};

template <class Board>
const Board& boardOf(std::int64_t count)
{
    static std::map<std::int64_t, std::unique_ptr<Board>> boards;
    auto& board = boards[count];
    if (!board)
        board = std::make_unique<Board>(count);
    return *board;
}

void BM_CollectPadsViasAndMountingHoles(benchmark::State& state)
{
    const auto& b = boardOf<PadViaBoard>(state.range(0));
    std::size_t found = 0;
    for (auto _ : state) {
        TInterfaceList pads, holes, vias;
        CollectPadsWithoutPrefix(b.board, pads, true, "MH");
        CollectMountingHolePads(b.board, holes, "MH", true);
        CollectBoardVias(b.board, vias);
        found = pads.size() + holes.size() + vias.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_CollectPadsViasAndMountingHoles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlaneConnections(benchmark::State& state)
{
    const auto& b = boardOf<PadViaBoard>(state.range(0));
    int shapes = 0;
    for (auto _ : state) {
        TOutlineLists lists;
        for (const auto& pad : b.pads)
            PadPlaneConnectionToOutline(pad, eV6_InternalPlane1, lists);
        for (const auto& via : b.vias)
            ViaPlaneConnectionToOutline(via, eV6_InternalPlane1, lists);
        shapes = lists.Count();
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = shapes;
}
BENCHMARK(BM_PlaneConnections)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ComponentExtentRectangles(benchmark::State& state)
{
    const auto& b = boardOf<ComponentBoard>(state.range(0));
    // Drawn primitives take their layer names from the current board.
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope{client};
    client->PcbServer()->SetCurrentBoard(b.board);
    for (auto _ : state) {
        TBoardOutlineObjectList rectangles;
        for (const auto& c : b.components)
            GetComponentExtentRectangle(c, rectangles);
        benchmark::DoNotOptimize(rectangles.Count());
    }
    state.counters["components"] = static_cast<double>(b.components.size());
}
BENCHMARK(BM_ComponentExtentRectangles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ComponentPadExtents(benchmark::State& state)
{
    const auto& b = boardOf<ComponentBoard>(state.range(0));
    for (auto _ : state) {
        TBoardOutlineObjectList rectangles;
        for (const auto& c : b.components)
            ComponentPadExtentsToOutline(c, rectangles);
        benchmark::DoNotOptimize(rectangles.Count());
    }
}
BENCHMARK(BM_ComponentPadExtents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
