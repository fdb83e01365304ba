// Part naming over 1,000 and 10,000 placement entries of 100 footprints: the search for part files
// (AssignAutoParts, then AddExistingPartsToPlacementList; half of the footprints have a part file in
// the part folder) and the part names and configurations from schematic parameters (one schematic part
// per entry, every fourth with a part-name parameter).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/host/sim/SimProject.h"
#include "platform/sim/InstallSimulations.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"
#include "support/RunSettingsChange.h"

namespace {

// Two benchmarks name parts for the same kind of placement list, one from files in a folder and
// one from schematic parameters. NamingBench prepares both sources at once: part files on disk,
// and a focused project whose schematic parts carry the designators of the entries. The file
// search marks the entries, so Reset undoes those marks between passes, outside the measured time.
// The simulated platforms are installed before NamingBench is built.
constexpr int kFootprints = 100;

struct NamingBench {
    testsupport::DocumentHost host;
    testsupport::PcbBoardFixture pcb{"C:\\Boards\\Bench.PcbDoc"};
    std::unique_ptr<TCommonPcb3DFormAdV8> engine;

    explicit NamingBench(int count)
    {
        host.client->PcbServer()->SetCurrentBoard(pcb.board);
        const auto parts = host.folder.Path() / "Parts";
        std::filesystem::create_directories(parts);
        // The step of 2 writes FP0, FP2 up to FP98, 50 files in all. Each stream is a temporary
        // that closes at the end of its statement, so the files are complete before a search
        // starts.
        for (int f = 0; f < kFootprints; f += 2)
            std::ofstream(parts / ("FP" + std::to_string(f) + ".sldprt")) << "part";
        engine = std::make_unique<TCommonPcb3DFormAdV8>();
        changeSettings(*engine, [&](TRunSettings& s) {
            s.FLibPartExt = ".sldprt";
            s.FAssemblyExt = ".sldasm";
            s.FRecurseDirs = true;
        });
        engine->FPartLibSearchPathList->Add(parts.string() + "/");
        engine->fAutoPartsFolder = (host.folder.Path() / "Bench.AUTO_PARTS").string() + "/";
        auto project = std::make_shared<sim::SimProject>("P.PrjPcb", host.PathOf("P.PrjPcb"));
        const auto schematic = project->AddSourceDocument(host.PathOf("P.SchDoc"), "SCH");
        for (int i = 0; i < count; ++i) {
            const std::string des = "U" + std::to_string(i);
            // Footprints repeat every 100 entries: U204 has FP4, which has a file, and U205 has
            // FP5, which has none.
            const std::string footprint = "FP" + std::to_string(i % kFootprints);
            auto entry = std::make_shared<TPartPlacementObject>(des, footprint, "", 0, 0, 0, true);
            entry->FPartName = footprint;
            engine->FPartPlacementList->Add(entry);
            // U4 gets a Solid_Model of PartFP4 and a Default of Blue, while U5 gets just a PN of
            // PNFP5. Both branches use the entry's designator, which ties the schematic part to
            // the entry.
            if (i % 4 == 0)
                schematic->AddPart({"ID" + des, des, des, {{"Solid_Model", "Part" + footprint}, {"Default", "Blue"}}});
            else
                schematic->AddPart({"ID" + des, des, des, {{"PN", "PN" + footprint}}});
        }
        // The engine call takes no project argument, so the project is made the focused one, after
        // its document has all its parts.
        host.client->Workspace()->SetFocusedProject(project);
    }

    // Puts the entries back to unassigned, so that a later pass does not start from the results of
    // the one before. The part names stay, as they are input. Clearing the log keeps it from
    // growing with the number of passes.
    void Reset()
    {
        engine->fDebuglog->Clear();
        for (const auto& entry : *engine->FPartPlacementList) {
            entry->FAutoPart = false;
            entry->FActualPart.clear();
        }
    }
};

void BM_AssignAutoPartsAndAddExistingParts(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    NamingBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        bench.engine->AssignAutoParts();
        bench.engine->AddExistingPartsToPlacementList();
    }
    state.SetComplexityN(state.range(0));
}

// Runs without Reset, so passes after the first start from the entries as the previous one left
// them.
void BM_GetPartDataFromSchematicParameters(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    NamingBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bench.engine->GetPartDataFromSchematicParameters(false);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_AssignAutoPartsAndAddExistingParts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_GetPartDataFromSchematicParameters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
