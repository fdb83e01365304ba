// The copper of a stack element as features (CreateCopperFeatures): the tracks of both sides gathered,
// united into one conductor group per side and sketched and extruded on the element's plate, on boards
// of 1,000 and 10,000 tracks per side. Each run makes its features on a fresh part.
#include <benchmark/benchmark.h>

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

namespace {

constexpr TCoord kMil = 10000;

// `tracks` tracks on each copper side, in L-shaped pairs (united into one shape each) on a 30 mil grid.
void addTrackPairs(testsupport::PcbBoardFixture& board, int tracks)
{
    constexpr int kPerRow = 100;
    for (const TV7_Layer layer : {TopLayerValue(), BottomLayerValue()}) {
        for (int i = 0; i < tracks / 2; ++i) {
            const TCoord x = testsupport::PcbBoardFixture::kOriginX + (10 + (i % kPerRow) * 30) * kMil;
            const TCoord y = testsupport::PcbBoardFixture::kOriginY + (10 + (i / kPerRow) * 30) * kMil;
            board.AddTrack(x, y, x + 20 * kMil, y, 6 * kMil, layer);
            board.AddTrack(x + 20 * kMil, y, x + 20 * kMil, y + 20 * kMil, 6 * kMil, layer);
        }
    }
}

// A new part holding the element's plate, tagged with the element's parameter value.
std::shared_ptr<IModelDoc2> partWithElementPlate(ISldWorks& app, TToSw& worker, const TMultiLayerObject& element)
{
    auto part = app.INewPart();
    test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
    test_support::DrawRectangle(part, -1, -1, 10, 10);
    auto plate = test_support::Extrude(part, {0.0016, true});
    worker.NameFeatureAndAddAttribute(part, plate, element.fLayerObjectFeatureName + kSwLayerAttributeSuffix,
                                      element.fLayerObjectFeatureName);
    auto entity = std::dynamic_pointer_cast<IEntity>(plate);
    auto tag = entity ? entity->FindAttribute(worker.FAttDef, 0) : nullptr;
    if (auto parameter = tag ? tag->GetParameter(kSwMultiLayerFeatureNameParam) : nullptr)
        parameter->SetStringValue2(element.fLayerObjectParamValue, 2, "");
    return part;
}

void BM_CreateCopperFeatures(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const int tracks = static_cast<int>(state.range(0));
    testsupport::PcbBoardFixture board("C:\\Boards\\Tracks.PcbDoc");
    addTrackPairs(board, tracks);
    board.board->Index();
    client->PcbServer()->SetCurrentBoard(board.board);

    sim::SimSldWorksServer server;
    auto app = server.Start();
    TToSw worker;
    worker.FAttDef = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    changeSettings(worker, [&](TRunSettings& s) {
        s.FDoTracks = true;
        s.fCombineConductorFeatures = true;
    });
    worker.FMultiLayerMode = false;
    worker.PopulateMultiLayerObjectList();
    worker.SetupSwUnitsAndThickness();
    if (!worker.fMultiLayerObjectList || worker.fMultiLayerObjectList->Count() != 1) {
        state.SkipWithError("expected one stack element");
        return;
    }
    const TMultiLayerObject& element = *worker.fMultiLayerObjectList->Get(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto part = partWithElementPlate(*app, worker, element);
        element.fFolderFeatures->clear();
        state.ResumeTiming();
        worker.CreateCopperFeatures(part, 0, nullptr);
        state.PauseTiming();
        if (element.fFolderFeatures->size() != 2)
            state.SkipWithError("expected the conductors of both sides");
        app->CloseDoc(part->GetTitle());
        worker.FStatusReportList->Clear();
        worker.FErrorReportList->Clear();
        state.ResumeTiming();
    }
    state.counters["tracks per side"] = tracks;
    state.SetComplexityN(tracks);
}

BENCHMARK(BM_CreateCopperFeatures)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(3);

}  // namespace
