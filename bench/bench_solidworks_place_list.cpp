// Reading the placement list back from a PCB assembly in the simulated SolidWorks: one record per
// placed-part attribute, with the component's transform decoded and its box read.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/SldWorksTestSupport.h"
#include "../tests/support/TempFolder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwPlacedParts.h"

namespace {

// Builds an assembly in the simulated SolidWorks and times reading its placement list back. One
// small part is drawn, extruded and saved, then inserted count times; each component gets a
// transform and an attribute holding its placement record. The timed loop passes the assembly and
// the same attribute definition to the loader, which must return as many records as were placed.
void BM_LoadPlaceListFromPartAttributes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    test_support::TempFolder folder{"vantrel-bench-place-list"};
    sim::RecordingResponder responder;
    // The responder lives on the stack, so the shared pointer gets a deleter that does nothing;
    // the default one would delete an object it does not own.
    ScopedDialogResponder scoped{std::shared_ptr<IDialogResponder>(&responder, [](IDialogResponder*) {})};
    sim::SimSldWorksServer server;
    auto app = server.Start();
    auto definition = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    long errors = 0;
    long warnings = 0;
    const std::string partFile = (folder.Path() / "R0603.SLDPRT").string();
    auto part = app->INewPart();
    test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
    // SolidWorks lengths are in metres: a 1.6 by 0.8 mm rectangle, extruded by 0.5 mm.
    test_support::DrawRectangle(part, -0.0008, -0.0004, 0.0008, 0.0004);
    test_support::Extrude(part, {0.0005});
    // The part must be on disk first, because the components are inserted by file path.
    part->Extension()->SaveAs(partFile, 0, kSwSaveSilent, errors, warnings);

    auto assembly = app->INewAssembly();
    auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    for (int i = 0; i < count; ++i) {
        TSwPartPlacementObject placement("R" + std::to_string(i + 1), "0603", "RC0603", 0, 0, 0, i % 2 == 0);
        placement.fSwComp = asAssembly->AddComponent4(partFile, "", 0, 0, 0);
        std::vector<double> transform;
        // Rows hold 200 parts at 1 mm steps, and the angle runs through 24 steps of 15 degrees.
        // Part i = 425 lands at X 0.025, Y 0.002, turned by 255. The 0.0016 must agree with the
        // value given to the loader below.
        BuildComponentTransform(app, placement.FTop, true, 0.001 * (i % 200), 0.001 * (i / 200), 0, 15.0 * (i % 24),
                                0.0016, transform);
        placement.fSwComp->SetTransform2(app->GetMathUtility()->CreateTransform(transform));
        if (!AddPartAttributeToComponent(assembly, definition, placement)) {
            // On failure the message is taken from the record's fBoardRegion, and the run ends
            // before timing starts.
            state.SkipWithError(placement.fBoardRegion.c_str());
            return;
        }
    }
    for (auto _ : state) {
        TSwPartPlacementObjectList list;
        LoadPlaceListFromPartAttributes(assembly, definition, true, 0.0016, list);
        if (list.Count() != count)
            state.SkipWithError("records missing");
        benchmark::DoNotOptimize(list);
    }
    // Dialogs are recorded instead of shown, so one raised in setup or loading turns the run into
    // an error carrying its text.
    if (!responder.Requests().empty())
        state.SkipWithError(responder.Requests().front().Text.c_str());
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadPlaceListFromPartAttributes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
