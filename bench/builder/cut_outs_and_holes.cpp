// Openings cut into a board part as the board grows: CreateThroughHoleCuts with 1,000 and 10,000 holes
// in each of the five through-hole lists, on a fresh plate each run; and UpdateCutOuts replacing 100 and
// 1,000 cut-outs of a saved board part with the PCB's (as many cut-out regions), the part reopened
// before each run because the update saves and closes it.
//
// The update regenerates the part once per cut-out it cuts (each cut asks for the element's top face),
// and the simulated regeneration rebuilds every cut, each through-all cut measuring the body over all
// caps made before it: that, not the worker, makes the update grow faster than the cut-out count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/sim/InstallSimulations.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/builder/ToSw.h"
#include "support/PcbBoardFixture.h"
#include "support/RunSettingsChange.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

constexpr TCoord kMil = 10000;
constexpr TCoord kPitch = 60 * kMil, kSide = 30 * kMil;
constexpr double kPlate = 2.0;  // metres: room for every opening

// A plate from the front plane down, its top face on the plane, tagged as the board part's core.
std::shared_ptr<IFeature> boardPlate(const std::shared_ptr<IModelDoc2>& part, TToSw& worker)
{
    test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
    test_support::DrawRectangle(part, -0.01, -0.01, kPlate, kPlate);
    auto plate = test_support::Extrude(part, {0.0016, true});
    if (!plate || !worker.NameFeatureAndAddAttribute(part, plate, "BoardOutlineAttribute", "BoardOutline"))
        return nullptr;
    auto attribute = std::dynamic_pointer_cast<IEntity>(plate)->FindAttribute(worker.FAttDef, 0);
    auto parameter = attribute ? attribute->GetParameter(kSwMultiLayerFeatureTypeParam) : nullptr;
    return parameter && parameter->SetStringValue2(kSwMultiLayerTypeCore, 2, "") ? plate : nullptr;
}

void connect(TToSw& worker, const std::shared_ptr<ISldWorks>& app)
{
    // A worker made without a board in focus says so; the runs below count only their own lines.
    worker.FErrorReportList->Clear();
    worker.FSwApp = app;
    worker.FAttDef = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    changeSettings(worker, [&](TRunSettings& s) { s.FOrientationIsFront = true; });
    worker.fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    worker.fMultiLayerObjectList->Add(std::make_shared<TMultiLayerObject>());
}

void BM_CreateThroughHoleCuts(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    sim::SimSldWorksServer server;
    auto app = server.Start();
    TToSw worker;
    connect(worker, app);
    changeSettings(worker, [&](TRunSettings& s) {
        s.FDoAllPadHoles = true;
        s.FDoAllViaHoles = true;
    });
    const char* names[] = {"PlatedPinHoles", "NonPlatedPinHoles", "PlatedMountingHoles", "NonPlatedMountingHoles",
                           "ViaHoles"};
    const int columns = static_cast<int>(std::ceil(std::sqrt(5.0 * count)));
    for (int k = 0; k < 5; ++k) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        list->fListName = names[k];
        for (int i = 0; i < count; ++i) {
            const int n = k * count + i;
            list->AddCircle(0.002 * (n % columns) + 0.001, 0.002 * (n / columns) + 0.001, 0.0004);
        }
        worker.fMultiLayerObjectList->fThroughHoles.Add(list);
    }
    auto& cuts = worker.fMultiLayerObjectList->GetLayerRecord(0)->fHoleFeaturesFolder;
    for (auto _ : state) {
        state.PauseTiming();
        auto part = app->INewPart();
        auto plate = boardPlate(part, worker);
        cuts.clear();
        state.ResumeTiming();
        worker.CreateThroughHoleCuts(part, 0, plate);
        state.PauseTiming();
        if (cuts.size() != 5 || worker.FErrorReportList->Count() != 0) {
            state.SkipWithError(("expected five tagged cuts: " + std::to_string(cuts.size()) + " " +
                                 (worker.FErrorReportList->Count() ? *worker.FErrorReportList->begin() : std::string()))
                                    .c_str());
            break;
        }
        cuts.clear();
        app->CloseDoc(part->GetTitle());
        worker.FStatusReportList->Clear();
        state.ResumeTiming();
    }
    state.counters["holes"] = 5.0 * count;
}

void BM_UpdateCutOuts(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const auto count = static_cast<std::size_t>(state.range(0));
    testsupport::PcbBoardFixture b;
    const auto columns = static_cast<TCoord>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (std::size_t i = 0; i < count; ++i) {
        const TCoord x = b.kOriginX + (static_cast<TCoord>(i) % columns) * kPitch + 10 * kMil;
        const TCoord y = b.kOriginY + (static_cast<TCoord>(i) / columns) * kPitch + 10 * kMil;
        b.AddRegion(testsupport::PcbBoardFixture::rectangle(x, y, x + kSide, y + kSide), {}, eV6_MultiLayer,
                    eRegionKind_BoardCutout)
            ->SetState_Name("CutOut_" + std::to_string(i + 1));
    }
    b.board->Index();
    client->PcbServer()->SetCurrentBoard(b.board);

    test_support::TempFolder folder{"vantrel-bench-cut-outs"};
    const std::string file = (folder.Path() / "Board.SLDPRT").string();
    sim::SimSldWorksServer server;
    auto app = server.Start();
    TToSw worker;
    connect(worker, app);
    worker.fMultiLayerObjectList->GetLayerRecord(0)->fLayerPartName = file;
    auto part = app->INewPart();
    long errors = 0, warnings = 0;
    if (!boardPlate(part, worker) || !part->Extension()->SaveAs(file, 0, kSwSaveSilent, errors, warnings)) {
        state.SkipWithError("no board part");
        return;
    }
    // The part holds the board's cut-outs before the first measured replacement.
    worker.UpdateCutOuts();
    for (auto _ : state) {
        state.PauseTiming();
        part = app->OpenDoc6(file, swDocPART, kSwOpenSilent, "", errors, warnings);
        state.ResumeTiming();
        worker.UpdateCutOuts();
        state.PauseTiming();
        if (!part || worker.FErrorReportList->Count() != 0 ||
            worker.fMultiLayerObjectList->fPcbCutOuts.Count() != static_cast<int>(count)) {
            state.SkipWithError("cut-outs not replaced");
            break;
        }
        worker.FStatusReportList->Clear();
        state.ResumeTiming();
    }
    state.counters["cut-outs"] = static_cast<double>(count);
}

BENCHMARK(BM_CreateThroughHoleCuts)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("holes per list")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_UpdateCutOuts)->Arg(100)->Arg(1000)->ArgName("cut-outs")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
