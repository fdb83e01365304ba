// The STEP bundle: writing and checking a bundle of 100, 1,000 and 10,000 entries of 20 KB each
// (CreateZipFromStringLists, then ValidateZipAgainstList); and the 3D model fields of 10,000 board
// components from cross-reference files of 1,000 and 10,000 lines (Load3DModelFieldFromXrefFile), whose
// footprint names are looked up through one index rather than a scan of the lines per component; and
// the STEP models of 1,000 and 10,000 board components listed (StepModelsToMessagePanel), whose file
// names are handed on to the later entries of a footprint in one pass.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/StepZipUtils.h"
#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/sim/InstallSimulations.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"
#include "support/RunSettingsChange.h"
#include "support/TempFolder.h"

namespace {

// A model of about 20 KB: 400 lines of 50 characters.
std::shared_ptr<rtl::TStringList> stepText(int model)
{
    auto text = std::make_shared<rtl::TStringList>();
    for (int line = 0; line < 400; ++line)
        text->Add("#" + std::to_string(line) + "=CARTESIAN_POINT('',(" + std::to_string(model) + ".0,1.0,2.0));  ");
    return text;
}

void BM_WriteAndValidateBundle(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    test_support::TempFolder folder("vantrel-bench-bundle");
    rtl::TStringList items;
    auto lines = std::make_shared<rtl::TStringList>();
    for (int i = 0; i < count; ++i) {
        items.AddObject("PKG" + std::to_string(i) + ".step", stepText(i));
        lines->Add("PKG" + std::to_string(i) + " | 0 | 0 | 0");
    }
    items.AddObject("Bench.PCO", lines);
    const std::string bundle = (folder.Path() / "Bench.EMZ").string();
    for (auto _ : state) {
        if (!CreateZipFromStringLists(bundle, items) || !ValidateZipAgainstList(bundle, ".step", ".PCO"))
            state.SkipWithError("the bundle was not written whole");
    }
    state.SetComplexityN(count);
}

void BM_Load3DModelFieldFromXrefFile(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    constexpr int kComponents = 10000;
    const int lines = static_cast<int>(state.range(0));
    testsupport::DocumentHost host;
    testsupport::PcbBoardFixture pcb{"C:\\Boards\\Bench.PcbDoc"};
    host.client->PcbServer()->SetCurrentBoard(pcb.board);
    for (int i = 0; i < kComponents; ++i)
        pcb.AddComponent("U" + std::to_string(i), "FP" + std::to_string(i % 10000), 100000 * (i % 100),
                         100000 * (i / 100));
    const std::string xref = host.PathOf("Bench.xrf");
    {
        std::ofstream out(xref);
        for (int i = 0; i < lines; ++i)
            out << "fp" << i << "=C:\\Parts\\fp" << i << ".sldprt|Default\n";
    }
    TCommonPcb3DFormAdV8 engine;
    changeSettings(engine, [&](TRunSettings& s) { s.FPartXrefFilename = xref; });
    for (auto _ : state)
        engine.Load3DModelFieldFromXrefFile();
    state.SetComplexityN(lines);
}

void BM_StepModelsToMessagePanel(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int components = static_cast<int>(state.range(0));
    testsupport::DocumentHost host;
    testsupport::PcbBoardFixture pcb{host.PathOf("Bench.PcbDoc")};
    host.client->PcbServer()->SetCurrentBoard(pcb.board);
    for (int i = 0; i < components; ++i) {
        const TCoord x = 100000 * (i % 100), y = 100000 * (i / 100);
        // Two components to a footprint; the first carries the model, the second is handed its name.
        const std::string footprint = "FP" + std::to_string((i / 2) % 100);
        const auto comp = pcb.AddComponent("U" + std::to_string(i), footprint, x, y);
        if (i % 2 == 0) {
            auto body = pcb.AddBody(testsupport::PcbBoardFixture::rectangle(x, y, x + 50000, y + 50000), 100000);
            sim::SimModelData model;
            model.Type = e3DModelType_Generic;
            model.FileName = footprint + ".step";
            body->SetModel(std::make_shared<sim::SimModel>(model));
            pcb.AddTo(comp, body);
        }
    }
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
    store.SetKey(kApplicationRegistryKey);
    TCommonPcb3DFormAdV8 engine;
    changeSettings(engine, [&](TRunSettings& s) {
        s.FReg = &store;
        s.FLibPartExt = ".sldprt";
        s.FAssemblyExt = ".sldasm";
    });
    engine.GetRegSettings();
    for (auto _ : state) {
        engine.StepModelsToMessagePanel();
        if (engine.fMessagePanelMgr->Count() != components + 1)
            state.SkipWithError("not every STEP model was listed");
        engine.fMessagePanelMgr->FreeListObjects();
        engine.FStatusReportList->Clear();
        engine.FErrorReportList->Clear();
    }
    state.SetComplexityN(components);
}

}  // namespace

BENCHMARK(BM_WriteAndValidateBundle)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Load3DModelFieldFromXrefFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_StepModelsToMessagePanel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
