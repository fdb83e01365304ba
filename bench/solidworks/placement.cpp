// Placing part files as components of one assembly in the simulated SolidWorks: each placement adds,
// names, configures, transforms and fixes its component and rebuilds the assembly.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "solidworks/SwDocuments.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

// Times filling an empty assembly with `count` components taken in turn from three part files. The
// files are saved once up front, while each pass gets its own assembly, made and closed with the
// clock stopped. Dialog requests are gathered by a local responder and fail the run after the
// loop.
void BM_PlacePartInAssembly(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    test_support::TempFolder folder{"vantrel-bench-placement"};
    sim::RecordingResponder responder;
    ScopedDialogResponder scoped{std::shared_ptr<IDialogResponder>(&responder, [](IDialogResponder*) {})};
    sim::SimSldWorksServer server;
    auto app = server.Start();
    long errors = 0;
    long warnings = 0;
    std::vector<std::string> parts;
    for (const char* name : {"R0603.SLDPRT", "C0402.SLDPRT", "SOIC8.SLDPRT"}) {
        parts.push_back((folder.Path() / name).string());
        app->INewPart()->Extension()->SaveAs(parts.back(), 0, kSwSaveSilent, errors, warnings);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A new assembly per pass keeps the passes equal: in a shared one, later passes would
        // start with the components of earlier ones.
        auto assembly = app->INewAssembly();
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            std::shared_ptr<IComponent2> component;
            // Rows of 200 at 0.001 spacing, with a quarter turn more for each part. For i = 205
            // the angle is 90, the offsets are 0.005 and 0.001, the file is parts[1] and the name
            // is U206.
            const SwRotationsAndOffsets placement{0, 0, 90.0 * (i % 4), 0.001 * (i % 200), 0.001 * (i / 200), 0.0016};
            PlacePartInAssembly(assembly, parts[static_cast<std::size_t>(i % 3)], component, true, true, placement,
                                "U" + std::to_string(i + 1));
            benchmark::DoNotOptimize(component);
        }
        state.PauseTiming();
        app->CloseDoc(assembly->GetTitle());
        state.ResumeTiming();
    }
    if (!responder.Requests().empty())
        state.SkipWithError(responder.Requests().front().Text.c_str());
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_PlacePartInAssembly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
