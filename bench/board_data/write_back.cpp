// Writing model geometry back into the PCB: UpdateCutOutsInAltium replacing 1,000 and 10,000 cut-outs
// by as many new ones, and UpdateMountingHolesInAltium placing 1,000 and 10,000 holes on a board that
// holds as many free mounting-hole pads already (every new hole looks for a free number).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/sim/InstallSimulations.h"
#include "support/PcbBoardFixture.h"

namespace {

constexpr TCoord kMil = 10000;
constexpr TCoord kPitch = 50 * kMil;

// Position i of a square grid of `count` places inside a board just large enough.
struct Grid {
    explicit Grid(std::size_t count) : side(static_cast<TCoord>(std::ceil(std::sqrt(static_cast<double>(count))))) {}
    TCoord X(std::size_t i) const { return (static_cast<TCoord>(i) % side + 1) * kPitch; }
    TCoord Y(std::size_t i) const { return (static_cast<TCoord>(i) / side + 1) * kPitch; }
    TCoord Extent() const { return (side + 1) * kPitch; }
    TCoord side;
};

std::shared_ptr<sim::SimBoard> boardOf(testsupport::PcbBoardFixture& b, const Grid& grid)
{
    const TCoord x0 = b.kOriginX, y0 = b.kOriginY, extent = grid.Extent();
    b.board->Outline()->SetOutline({b.line(x0, y0), b.line(x0 + extent, y0), b.line(x0 + extent, y0 + extent),
                                    b.line(x0, y0 + extent)});
    return b.board;
}

void BM_UpdateCutOutsInAltium(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const Grid grid(count);
    testsupport::PcbBoardFixture b;
    boardOf(b, grid);
    for (std::size_t i = 0; i < count; ++i) {
        const TCoord x = b.kOriginX + grid.X(i), y = b.kOriginY + grid.Y(i);
        b.AddRegion(b.rectangle(x, y, x + 10 * kMil, y + 10 * kMil), {}, eV6_MultiLayer, eRegionKind_BoardCutout);
    }
    client->PcbServer()->SetCurrentBoard(b.board);
    TCommonPcb3DFormAdV8 engine;
    for (auto _ : state) {
        state.PauseTiming();
        TOutlineLists lists;
        for (std::size_t i = 0; i < count; ++i) {
            auto list = std::make_shared<TBoardOutlineObjectList>();
            const double x = static_cast<double>(grid.X(i)), y = static_cast<double>(grid.Y(i)), s = 20 * kMil;
            list->AddLine(x, y, x + s, y);
            list->AddLine(x + s, y, x + s, y + s);
            list->AddLine(x + s, y + s, x, y + s);
            list->AddLine(x, y + s, x, y);
            lists.Add(list);
        }
        state.ResumeTiming();
        engine.UpdateCutOutsInAltium(lists);
    }
    state.SetComplexityN(static_cast<int64_t>(count));
    state.counters["cut-outs"] = static_cast<double>(count);
}

void BM_UpdateMountingHolesInAltium(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const Grid grid(2 * count);
    TBoardOutlineObjectList holes;
    for (std::size_t i = count; i < 2 * count; ++i)
        holes.AddCircle(static_cast<double>(grid.X(i)), static_cast<double>(grid.Y(i)), 15 * kMil);
    // Made and freed outside the timed part: freeing a board of 20,000 objects costs more than the run.
    std::optional<testsupport::PcbBoardFixture> b;
    std::optional<TCommonPcb3DFormAdV8> engine;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh board each time: the holes of the last run would hold the numbers.
        engine.reset();
        client->PcbServer()->SetCurrentBoard(nullptr);
        b.emplace();
        boardOf(*b, grid);
        for (std::size_t i = 0; i < count; ++i)
            b->AddPad(b->kOriginX + grid.X(i), b->kOriginY + grid.Y(i), 30 * kMil, 30 * kMil, eRounded, 30 * kMil, 0,
                      eV6_MultiLayer, "MH" + std::to_string(i + 1));
        client->PcbServer()->SetCurrentBoard(b->board);
        engine.emplace();
        engine->FMountingHolePrefix = "MH";
        state.ResumeTiming();
        engine->UpdateMountingHolesInAltium(holes, true);
    }
    engine.reset();
    client->PcbServer()->SetCurrentBoard(nullptr);
    b.reset();
    state.SetComplexityN(static_cast<int64_t>(count));
    state.counters["holes"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK(BM_UpdateCutOutsInAltium)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateMountingHolesInAltium)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
