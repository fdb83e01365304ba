// The whole board part of a plain board (BuildBoardOutlinePart): the outline gathered and extruded, the
// pads and tracks of both sides as features, the pad holes cut, the folders made and the part saved, on
// boards of 1,000 and 10,000 primitives (half tracks, a quarter surface pads, a quarter pads with
// holes). Each run builds a fresh part over the same file.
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
#include "support/TempFolder.h"

namespace {

constexpr TCoord kMil = 10000;
constexpr int kPerRow = 100;
constexpr int kPitch = 40;  // mil between cells

// `primitives` objects in cells of a 40 mil grid, alternating over the copper sides: a track, a surface
// pad, a track, a pad with a hole. The outline grows to hold them.
void addPrimitives(testsupport::PcbBoardFixture& board, int primitives)
{
    using Fixture = testsupport::PcbBoardFixture;
    const int rows = (primitives + kPerRow - 1) / kPerRow;
    const TCoord right = Fixture::kOriginX + (kPerRow * kPitch + 40) * kMil;
    const TCoord top = Fixture::kOriginY + (rows * kPitch + 40) * kMil;
    board.board->Outline()->SetOutline({Fixture::line(Fixture::kOriginX, Fixture::kOriginY),
                                        Fixture::line(right, Fixture::kOriginY), Fixture::line(right, top),
                                        Fixture::line(Fixture::kOriginX, top)});
    for (int i = 0; i < primitives; ++i) {
        const TCoord x = Fixture::kOriginX + (20 + (i % kPerRow) * kPitch) * kMil;
        const TCoord y = Fixture::kOriginY + (20 + (i / kPerRow) * kPitch) * kMil;
        const TV7_Layer side = (i / 4) % 2 == 0 ? TopLayerValue() : BottomLayerValue();
        switch (i % 4) {
        case 0:
        case 2:
            board.AddTrack(x, y, x + 20 * kMil, y, 8 * kMil, side);
            break;
        case 1:
            board.AddPad(x, y, 20 * kMil, 12 * kMil, eRectangular, 0, 0, side);
            break;
        default:
            board.AddPad(x, y, 24 * kMil, 24 * kMil, eRounded, 12 * kMil)->SetState_Plated(true);
            break;
        }
    }
    board.board->Index();
}

void BM_BuildBoardOutlinePart(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient scope(client);
    const test_support::TempFolder folder{"vantrel-bench-board-part"};
    const int primitives = static_cast<int>(state.range(0));
    testsupport::PcbBoardFixture board((folder.Path() / "Bench.PcbDoc").string());
    addPrimitives(board, primitives);
    client->PcbServer()->SetCurrentBoard(board.board);

    sim::SimSldWorksServer server;
    auto app = server.Start();
    TToSw worker;
    changeSettings(worker, [&](TRunSettings& s) {
        s.FLibPartExt = ".sldprt";
        s.FAssemblyExt = ".sldasm";
    });
    worker.FSwApp = app;
    worker.FAttDef = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    worker.FMultiLayerMode = false;
    changeSettings(worker, [&](TRunSettings& s) {
        s.FDoPads = true;
        s.FDoTracks = true;
        s.FDoAllPadHoles = true;
    });
    if (!worker.PrepareFor3dExport(false)) {
        state.SkipWithError("the board could not be prepared");
        return;
    }
    // A plain board: the stack collapses to its one element.
    worker.SetupSwUnitsAndThickness();
    if (worker.fMultiLayerObjectList->Count() != 1) {
        state.SkipWithError("expected one stack element");
        return;
    }
    for (auto _ : state) {
        worker.BuildBoardOutlinePart(false);
        state.PauseTiming();
        if (worker.FErrorReportList->Count() != 0)
            state.SkipWithError(("the build reported: " + (*worker.FErrorReportList)[0]).c_str());
        app->CloseDoc(worker.FBoardPartFileName);
        worker.fMultiLayerObjectList->Get(0)->fFolderFeatures->clear();
        worker.fMultiLayerObjectList->Get(0)->fHoleFeaturesFolder.clear();
        worker.FStatusReportList->Clear();
        worker.FErrorReportList->Clear();
        state.ResumeTiming();
    }
    state.counters["primitives"] = primitives;
    state.SetComplexityN(primitives);
}

BENCHMARK(BM_BuildBoardOutlinePart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(2);

}  // namespace
