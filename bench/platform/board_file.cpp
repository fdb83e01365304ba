// Board files both ways over synthetic boards of 1,000, 10,000 and 100,000 primitives (tracks, arcs,
// vias, fills, regions, polygons with their pour, pads and components with their members): saving a
// board to its text, reading that text back into a board, and opening the board's file as a document
// and asking whether it was modified.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/host/sim/SimPcbDocument.h"
#include "platform/host/sim/SimPcbFile.h"
#include "support/SyntheticBoard.h"
#include "support/TempFolder.h"

namespace {

// Each size is made once and kept for every case.
const testsupport::SyntheticBoard& boardOf(std::int64_t primitives)
{
    static std::map<std::int64_t, std::unique_ptr<testsupport::SyntheticBoard>> boards;
    auto& board = boards[primitives];
    if (!board)
        board = std::make_unique<testsupport::SyntheticBoard>(static_cast<std::size_t>(primitives));
    return *board;
}

void BM_SaveBoard(benchmark::State& state)
{
    const auto& s = boardOf(state.range(0));
    for (auto _ : state) {
        const std::string text = sim::BoardFileText(*s.board, "/boards");
        benchmark::DoNotOptimize(text.size());
    }
    state.SetComplexityN(state.range(0));
}

void BM_LoadBoard(benchmark::State& state)
{
    const std::string text = sim::BoardFileText(*boardOf(state.range(0)).board, "/boards");
    for (auto _ : state) {
        const auto board = sim::BoardFromText(text, "/boards/Bench.PcbDoc");
        benchmark::DoNotOptimize(board->ObjectCount());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetComplexityN(state.range(0));
}

void BM_OpenBoardDocument(benchmark::State& state)
{
    const test_support::TempFolder folder("vantrel-bench");
    const auto file = folder.Path() / "Bench.PcbDoc";
    sim::WriteBoardFile(*boardOf(state.range(0)).board, file);
    for (auto _ : state) {
        const auto document = sim::SimPcbDocument::OpenBoard(file);
        if (document->Modified())
            state.SkipWithError("a board just read counts as modified");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SaveBoard)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadBoard)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OpenBoardDocument)->Arg(1000)->Arg(10000)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
