// The footprint cross-reference editor on boards of growing size with a file of as many lines: showing
// the board view, and "OK" merging the rows into the file, sorting it and writing it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "footprint_editors/XrefWithConfigs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/sim/InstallSimulations.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"

namespace {

namespace fs = std::filesystem;

// The file holds every other footprint in lower case and as many keys the board lacks.
void writeFile(const fs::path& path, int footprints)
{
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < footprints; ++i)
        out << (i % 2 ? "fp" : "OTHER") << i << "=C:\\Parts\\fp" << i << ".sldprt|Default\r\n";
}

std::unique_ptr<TXrefWithConfigs> editor(TGetInfoFromRegistry& store, int footprints, const fs::path& file)
{
    auto form = std::make_unique<TXrefWithConfigs>();
    form->SetReg(&store);
    form->SetPartExt(".sldprt");
    form->SetAssyExt(".sldasm");
    rtl::TStringList keys;
    for (int i = 0; i < footprints; ++i)
        keys.Add("FP" + std::to_string(i));
    form->SetFootprintHolder(std::move(keys));
    form->SetPartXrefLibFilename(file.string());
    return form;
}

template <bool Ok>
void BM_XrefEditor(benchmark::State& state)
{
    const int footprints = static_cast<int>(state.range(0));
    sim::InstallSimulatedPlatforms();
    const sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
    store.SetKey(kApplicationRegistryKey);
    const sim::ScopedResponder responderScope(std::make_shared<sim::RecordingResponder>());
    const fs::path folder = fs::temp_directory_path() / ("vantrel-bench-xref-" + std::to_string(footprints));
    fs::create_directories(folder);
    const fs::path file = folder / "Board.xrf";
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(file, footprints);
        auto form = editor(store, footprints, file);
        if (Ok)
            form->Show();
        state.ResumeTiming();
        if (Ok)
            form->OKButtonClick();
        else
            form->Show();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    state.SetComplexityN(footprints);
}

BENCHMARK_TEMPLATE(BM_XrefEditor, false)->Name("BM_XrefEditorShow")
    ->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();
BENCHMARK_TEMPLATE(BM_XrefEditor, true)->Name("BM_XrefEditorOkMergeAndSort")
    ->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();

}  // namespace
