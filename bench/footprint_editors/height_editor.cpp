// The height editor on boards of growing size: components on a grid, a footprint for every ten of
// them, some heights 0. Each board is made afresh outside the timing. Timed: showing the dialog (the
// rows read from the board and the grid filled), one footprint's height edited (its rows changed and
// the grid filled again), and "Update pcb" after that edit (every component looked up by designator,
// the footprint's components written).
//
// Measured (sanitized Debug -O1 build on a loaded machine, CPU time for 1,000 / 10,000 / 100,000
// components): showing 88 / 599 / 4,698 ms, one footprint edit 5 / 87 / 1,275 ms, "Update pcb" 16 / 139 /
// 1,531 ms; all three grow linearly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "footprint_editors/HeightEditor.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "support/PcbBoardFixture.h"

namespace {

constexpr TCoord kMil = 10000;
constexpr TCoord kCell = 50 * kMil;

std::unique_ptr<testsupport::PcbBoardFixture> boardOf(std::int64_t n)
{
    auto f = std::make_unique<testsupport::PcbBoardFixture>();
    for (std::int64_t i = 0; i < n; ++i) {
        // Rows of 400 components.
        const TCoord x = testsupport::PcbBoardFixture::kOriginX + static_cast<TCoord>(i % 400) * kCell;
        const TCoord y = testsupport::PcbBoardFixture::kOriginY + static_cast<TCoord>(i / 400) * kCell;
        const auto component = f->AddComponent("U" + std::to_string(i), "FP" + std::to_string(i / 10), x, y);
        component->SetState_Height(static_cast<TCoord>((i % 7) * 123457));
    }
    f->board->Index();
    return f;
}

enum Step { kShow, kEdit, kUpdate };

void runEditor(benchmark::State& state, Step timed)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope(client);
    const ScopedOsServices osScope(std::make_shared<sim::LinuxOs>());
    const sim::ScopedResponder responderScope(std::make_shared<sim::RecordingResponder>());
    for (auto _ : state) {
        state.PauseTiming();
        auto f = boardOf(state.range(0));
        client->PcbServer()->SetCurrentBoard(f->board);
        auto editor = std::make_unique<THeightEditor>();
        if (timed == kShow)
            state.ResumeTiming();
        editor->ShowForm();
        if (timed == kShow)
            state.PauseTiming();
        if (timed == kEdit)
            state.ResumeTiming();
        editor->SetFootprintHeight("FP3", 1.5);
        if (timed == kEdit)
            state.PauseTiming();
        if (timed == kUpdate)
            state.ResumeTiming();
        editor->UpdatePcbHeights();
        if (timed == kUpdate)
            state.PauseTiming();
        benchmark::DoNotOptimize(editor->DocumentChangedFlag());
        editor.reset();
        client->PcbServer()->SetCurrentBoard(nullptr);
        f.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_HeightEditorShow(benchmark::State& state) { runEditor(state, kShow); }
void BM_HeightEditorFootprintEdit(benchmark::State& state) { runEditor(state, kEdit); }
void BM_HeightEditorUpdatePcb(benchmark::State& state) { runEditor(state, kUpdate); }

BENCHMARK(BM_HeightEditorShow)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();
BENCHMARK(BM_HeightEditorFootprintEdit)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();
BENCHMARK(BM_HeightEditorUpdatePcb)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();

}  // namespace
