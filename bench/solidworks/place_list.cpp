// Reading the placement list back from a PCB assembly in the simulated SolidWorks: one record per
// placed-part attribute, with the component's transform decoded and its box read.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwPlacedParts.h"
#include "support/PlacedAssembly.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

// Times reading one prepared assembly back into a fresh placement list on each pass. The server,
// the definition and the tagged components are built once, before the loop, so their cost stays
// out of the result. Dialogs go to a local responder, and a single recorded request, looked at
// after the loop, turns the run into an error.
void BM_LoadPlaceListFromPartAttributes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    test_support::TempFolder folder{"vantrel-bench-place-list"};
    sim::RecordingResponder responder;
    // The responder is a local object, so the shared_ptr gets a deleter that does nothing; the
    // default one would call delete on stack memory.
    ScopedDialogResponder scoped{std::shared_ptr<IDialogResponder>(&responder, [](IDialogResponder*) {})};
    sim::SimSldWorksServer server;
    auto app = server.Start();
    auto definition = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    auto assembly = bench_support::PlacedAssembly(state, app, definition, folder.Path(), count);
    // PlacedAssembly has already called SkipWithError when it returns null, so leaving before the
    // loop is enough.
    if (!assembly)
        return;
    for (auto _ : state) {
        TSwPartPlacementObjectList list;
        LoadPlaceListFromPartAttributes(assembly, definition, true, 0.0016, list);
        if (list.Count() != count)
            state.SkipWithError("records missing");
        benchmark::DoNotOptimize(list);
    }
    if (!responder.Requests().empty())
        state.SkipWithError(responder.Requests().front().Text.c_str());
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadPlaceListFromPartAttributes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
