// Auto parts of the placement list: bodies and footprint outlines (AddOutlinesToAutoParts) and STEP
// data (AddStepModelsToPlaceList) over 1,000, 10,000 and 100,000 components of 20 footprints, a
// quarter of them on the bottom, turned by multiples of 30 degrees; every fifth footprint has a STEP
// model.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/sim/InstallSimulations.h"
#include "support/PcbBoardFixture.h"
#include "support/RunSettingsChange.h"

namespace {

// Times single steps of the engine's auto part handling over a simulated board. The board is built
// once per run, and its components are shared by the passes. Before each pass, with the clock
// stopped, a new engine is made and its placement list refilled from the board; then one engine
// method, chosen at compile time, runs on the clock. Results of one pass therefore never sit in
// the list of the next.
constexpr int kFootprints = 20;

// Member order matters: the client must exist before the scope that takes it, and the engine,
// declared last, is destroyed first, while board and client still live.
struct AutoPartBoard {
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    testsupport::PcbBoardFixture pcb{"C:\\Boards\\Bench.PcbDoc"};
    std::unique_ptr<TCommonPcb3DFormAdV8> engine;

    explicit AutoPartBoard(int count)
    {
        client->PcbServer()->SetCurrentBoard(pcb.board);
        const TV7_Layer overlay = LayerFromV6(eV6_TopOverlay);
        for (int i = 0; i < count; ++i) {
            const int footprint = i % kFootprints;
            // Rows hold 300 components: i = 301 sits at x 2120000, y 2080000. The remainder
            // applies to the whole product, and with 100,000 components the last row's offset is
            // 26640000, just below the wrap.
            const TCoord x = 2000000 + (i % 300) * 120000;
            const TCoord y = 2000000 + (i / 300) * 80000 % 27000000;
            auto comp = pcb.AddComponent("U" + std::to_string(i), "FP" + std::to_string(footprint), x, y);
            const TCoord xs[] = {x - 40000, x + 40000, x + 40000, x - 40000};
            const TCoord ys[] = {y - 20000, y - 20000, y + 20000, y + 20000};
            // The remainder joins the fourth corner back to the first, so the overlay outline is
            // closed.
            for (int k = 0; k < 4; ++k)
                pcb.AddTo(comp, pcb.AddTrack(xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4], 5000, overlay));
            auto body = pcb.AddBody(testsupport::PcbBoardFixture::rectangle(x - 30000, y - 15000, x + 30000, y + 15000),
                                    200000);
            // Footprints 0, 5, 10 and 15 get a model. Its origin is shifted in x from the
            // component's, so the two positions differ.
            if (footprint % 5 == 0) {
                sim::SimModelData model;
                model.Type = e3DModelType_Generic;
                model.FileName = "FP" + std::to_string(footprint) + ".step";
                model.OriginX = x + 10000;
                model.OriginY = y;
                body->SetModel(std::make_shared<sim::SimModel>(model));
            }
            pcb.AddTo(comp, body);
            // The outline and body above were drawn unturned, so rotation and side come after they
            // have joined the component. For i = 7 that means 210 degrees on the bottom.
            comp->SetState_Rotation(30.0 * (i % 12));
            if (i % 4 == 3)
                comp->SetState_V7Layer(BottomLayerValue());
        }
    }

    // A fresh engine whose list holds every component as an auto part.
    void Fill()
    {
        // Replacing the engine also destroys the previous pass's engine.
        engine = std::make_unique<TCommonPcb3DFormAdV8>();
        changeSettings(*engine, [&](TRunSettings& s) { s.fUseBodiesForAutoParts = true; });
        engine->fStepFileFolder = "STEP_PARTS/";
        for (const auto& member : pcb.board->Objects()) {
            // The board also holds tracks and bodies; the cast yields null for those and they are
            // skipped.
            const auto comp = std::dynamic_pointer_cast<IPCB_Component>(member->Handle());
            if (!comp)
                continue;
            auto entry = std::make_shared<TPartPlacementObject>(comp->Name()->GetState_Text(), comp->GetState_Pattern(),
                                                                "", comp->GetState_XLocation(),
                                                                comp->GetState_YLocation(), comp->GetState_Rotation(),
                                                                comp->GetState_V7Layer() == TopLayerValue());
            entry->fFootprint = comp->GetState_Pattern();
            entry->fComp = comp;
            entry->FAutoPart = true;
            // The part name follows the footprint, so the list refers to at most 20 different part
            // files however long it is.
            entry->FActualPart = "C:\\Parts\\" + entry->fFootprint + ".SLDPRT";
            engine->FPartPlacementList->Add(std::move(entry));
        }
    }
};

template <void (TCommonPcb3DFormAdV8::*Step)()>
void BM_AutoPartStep(benchmark::State& state)
{
    // The simulated platforms are installed before the board and its engines are created.
    sim::InstallSimulatedPlatforms();
    AutoPartBoard board(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Filling grows with the component count too, so it must stay off the clock to leave the
        // step's own time.
        state.PauseTiming();
        board.Fill();
        state.ResumeTiming();
        ((*board.engine).*Step)();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_AutoPartStep<&TCommonPcb3DFormAdV8::AddOutlinesToAutoParts>)
    ->Name("BM_AddOutlinesToAutoParts")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoPartStep<&TCommonPcb3DFormAdV8::AddStepModelsToPlaceList>)
    ->Name("BM_AddStepModelsToPlaceList")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
