// The board data engine: designator lists by part number over 1,000 and 10,000 entries (100 part
// numbers), against the step-by-step reading at 1,000; and one display of 10,000 and 100,000 status
// lines in the Messages panel.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/DesListsReference.h"
#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/sim/InstallSimulations.h"

namespace {

// Times two bulk steps on generated input: building designator lists from a parameter, and sending
// status lines to the Messages panel. The first fills one list before the loop and runs either the
// member function or the reference function on it, as the template argument says. The second
// refills the engine's report list on each pass with the timer stopped, so that only the display
// is measured.
constexpr int kPartNumbers = 100;

void fillEntries(TPartPlacementObjectList& aList, int aCount)
{
    // The fixed seed gives the same part numbers on every run, so both variants work on equal
    // lists. At 1,000 entries each of P0 to P99 gets about ten.
    std::mt19937 rng(49);
    for (int i = 0; i < aCount; ++i) {
        auto entry = std::make_shared<TPartPlacementObject>("U" + std::to_string(i), "SOIC8", "MCU", i, 0, 0, true);
        entry->fSchParams = entry->Des() + "|Value=MCU|PN=P" + std::to_string(rng() % kPartNumbers);
        aList.Add(std::move(entry));
    }
}

template <bool Reference>
void BM_PopulateDesListsByParameter(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TPartPlacementObjectList list;
    fillEntries(list, count);
    for (auto _ : state) {
        if constexpr (Reference)
            board_data_reference::PopulateDesListsByParameter(list);
        else
            list.PopulateDesListsByParameter();
        // Makes the compiler treat memory as read here, so that the call's writes to the list
        // cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(count);
}

void BM_DisplayStatusLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    sim::InstallSimulatedPlatforms();
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope{client};
    TCommonPcb3DFormAdV8 engine;
    for (auto _ : state) {
        state.PauseTiming();
        // Each display starts from a panel without the last pass's lines.
        client->Workspace()->Messages().ClearMessages();
        for (int i = 0; i < count; ++i)
            engine.FStatusReportList->Add("Status line " + std::to_string(i));
        state.ResumeTiming();
        engine.DisplayReportsInMessagesPanel("Vantrel");
    }
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_PopulateDesListsByParameter<false>)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulateDesListsByParameter<true>)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayStatusLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
