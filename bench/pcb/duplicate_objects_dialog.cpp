// The duplicate objects dialog's OK on boards of growing size: free tracks on a grid, a quarter of them
// lying on a track of a component (reported in the component member's place) and a tenth with a free
// copy. Each board is made afresh, with its index, outside the timing; each timed run searches all
// layers for tracks, selects what it found and writes the Messages panel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "pcb/GetDuplicateObjectsForm.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "support/PcbBoardFixture.h"

namespace {

constexpr TCoord kMil = 10000;
constexpr TCoord kCell = 100 * kMil;

std::unique_ptr<testsupport::PcbBoardFixture> boardOf(std::int64_t n)
{
    auto f = std::make_unique<testsupport::PcbBoardFixture>();
    std::int64_t columns = 1;
    while (columns * columns < n)
        ++columns;
    for (std::int64_t i = 0; i < n; ++i) {
        const TCoord x = testsupport::PcbBoardFixture::kOriginX + static_cast<TCoord>(i % columns) * kCell;
        const TCoord y = testsupport::PcbBoardFixture::kOriginY + static_cast<TCoord>(i / columns) * kCell;
        f->AddTrack(x, y, x + 60 * kMil, y + 30 * kMil);
        if (i % 4 == 0) {
            const auto component = f->AddComponent("U" + std::to_string(i), "SO8", x, y);
            f->AddTo(component, f->AddTrack(x, y, x + 60 * kMil, y + 30 * kMil));
        }
        if (i % 10 == 0)
            f->AddTrack(x, y, x + 60 * kMil, y + 30 * kMil);
    }
    f->board->Index();
    return f;
}

void BM_DuplicateObjectsDialogOk(benchmark::State& state)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope(client);
    const sim::ScopedResponder responderScope(std::make_shared<sim::RecordingResponder>());
    double found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = boardOf(state.range(0));
        client->PcbServer()->SetCurrentBoard(f->board);
        client->Workspace()->Messages().ClearMessages();
        auto dialog = std::make_unique<TGetDuplicateObjects>();
        dialog->TrackCB.SetChecked(true);
        dialog->AllLayerCB.SetChecked(true);
        dialog->RadioButton7.SetChecked(true);
        state.ResumeTiming();
        dialog->OkButtonClick();
        state.PauseTiming();
        found += static_cast<double>(client->Workspace()->Messages().Items().size());
        client->PcbServer()->SetCurrentBoard(nullptr);
        dialog.reset();
        f.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.counters["tracks"] = static_cast<double>(state.range(0));
    state.counters["messages"] = found / static_cast<double>(state.iterations());
}

BENCHMARK(BM_DuplicateObjectsDialogOk)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity();

}  // namespace
