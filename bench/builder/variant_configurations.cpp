// The variant configurations of a PCB assembly of 1,000 and 5,000 components: the run's two placement
// lists built, then three variants, each with a tenth of the components not fitted, made anew with
// those suppressed, and the assembly saved.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/host/sim/SimPcbServer.h"
#include "platform/host/sim/SimProject.h"
#include "platform/sim/InstallSimulations.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwPlacedParts.h"
#include "solidworks/builder/ToSw.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"
#include "support/RunSettingsChange.h"
#include "support/SldWorksTestSupport.h"

namespace {

// Times AddVariantConfigurationsForAssembly on one assembly that all passes of a run share. The
// setup uses the same designator for a component on the board, its tagged part in the assembly and
// any not-fitted variation in the project, so the three can be matched. After the loop V1 is shown
// and its suppressed components are counted, which checks the result outside the timing.
constexpr int kVariants = 3;

void BM_AddVariantConfigurationsForAssembly(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    testsupport::DocumentHost host;
    testsupport::PcbBoardFixture pcb{(host.folder.Path() / "Bench.PcbDoc").string()};
    host.client->PcbServer()->SetCurrentBoard(pcb.board);
    auto project = std::make_shared<sim::SimProject>("Bench.PrjPcb", (host.folder.Path() / "Bench.PrjPcb").string());
    // Neither the board nor the project is handed to the worker directly; both are set as current
    // on the host client before the worker is made.
    host.client->Workspace()->SetFocusedProject(project);
    std::shared_ptr<sim::SimProjectVariant> variants[kVariants];
    for (int v = 0; v < kVariants; ++v)
        variants[v] = project->AddVariant("V" + std::to_string(v + 1));

    sim::SimSldWorksServer server;
    auto app = server.Start();
    long errors = 0, warnings = 0;
    const std::string partFile = (host.folder.Path() / "R0603.SLDPRT").string();
    // All components are placed from this one part file, so a larger count adds components but no
    // files.
    app->INewPart()->Extension()->SaveAs(partFile, 0, kSwSaveSilent, errors, warnings);
    const std::string boardFile = (host.folder.Path() / "BenchOutLine.SLDPRT").string();
    app->INewPart()->Extension()->SaveAs(boardFile, 0, kSwSaveSilent, errors, warnings);

    TToSw worker;
    worker.FSwApp = app;
    worker.FAttDef = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    changeSettings(worker, [&](TRunSettings& s) {
        s.FLibPartExt = ".sldprt";
        s.FAssemblyExt = ".sldasm";
    });
    worker.fAutoPartsFolder = (host.folder.Path() / "Bench.AUTO_PARTS").string() + "/";
    auto assembly = app->INewAssembly();
    auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    if (!AssignBoardOutlinePartAttribute(assembly, worker.FAttDef, asAssembly->AddComponent4(boardFile, "", 0, 0, 0))) {
        state.SkipWithError("board part not tagged");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const std::string des = "R" + std::to_string(i + 1);
        // Rows of 100 components: i = 250 goes to x = 2000000 + 50 * 300000 = 17000000 and y =
        // 2000000 + 2 * 200000 = 2400000.
        pcb.AddComponent(des, "R0603", 2000000 + (i % 100) * 300000, 2000000 + (i / 100) * 200000);
        TSwPartPlacementObject placement(des, "R0603", "10k", 0, 0, 0, true);
        placement.fSwComp = asAssembly->AddComponent4(partFile, "", 0, 0, 0);
        if (!AddPartAttributeToComponent(assembly, worker.FAttDef, placement)) {
            state.SkipWithError(placement.fBoardRegion.c_str());
            return;
        }
        // Each variant leaves out a different tenth.
        for (int v = 0; v < kVariants; ++v) {
            // R1, R11, R21 are left out of V1, R2, R12, R22 of V2 and R3, R13, R23 of V3. The
            // other seven in each ten are fitted in all three variants, and no component is
            // missing from two.
            if (i % 10 == v)
                variants[v]->AddVariation(des, eVariation_NotFitted);
        }
    }
    assembly->Extension()->SaveAs((host.folder.Path() / "Bench.SLDASM").string(), 0, kSwSaveSilent, errors, warnings);
    for (auto _ : state) {
        state.PauseTiming();
        // The assembly is not rebuilt between passes, so from the second pass on the worker meets
        // the configurations made before. The messages and errors of the last pass are dropped
        // here with the clock stopped.
        worker.fMessagePanelMgr->FreeListObjects();
        worker.FErrorReportList->Clear();
        state.ResumeTiming();
        worker.AddVariantConfigurationsForAssembly(assembly);
    }
    // The count below reads the active configuration, so V1 has to be shown first. V2 and V3 are
    // not counted.
    assembly->ShowConfiguration2("V1");
    int suppressed = 0;
    for (const auto& child : assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren())
        suppressed += child->GetSuppression2() == kSwComponentSuppressed ? 1 : 0;
    // 1,000 components give 100. The count has to be a multiple of ten: with 1,001, R1001 would
    // also be left out of V1, making 101 against an expected 100.
    if (suppressed != count / 10)
        state.SkipWithError("not a tenth suppressed");
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_AddVariantConfigurationsForAssembly)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
