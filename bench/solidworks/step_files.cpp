// STEP models through the simulated SolidWorks: loading STEP text of many vertices (the reader and the
// block it makes), and one whole conversion of the sample's model into a part.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "solidworks/SwStepUtils.h"
#include "stack_and_placement/PlacementRecord.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A STEP file of one product with `count` vertices spread over a 10 x 5 x 3 mm block.
std::string stepOfVertices(int count)
{
    std::string text = "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n";
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(2 * i + 1);
        text += "#" + id + "=CARTESIAN_POINT('',(" + std::to_string(i % 11) + "," + std::to_string(i % 6) + "," +
                std::to_string(i % 4) + "));\n#" + std::to_string(2 * i + 2) + "=VERTEX_POINT('',#" + id + ");\n";
    }
    return text + "#" + std::to_string(2 * count + 1) + "=PRODUCT('BLOCK','BLOCK','',());\nENDSEC;\nEND-ISO-10303-21;\n";
}

void BM_LoadStepFile(benchmark::State& state)
{
    test_support::TempFolder folder;
    const std::string file = (folder.Path() / "Block.step").string();
    test_support::WriteBytes(file, stepOfVertices(static_cast<int>(state.range(0))));
    test_support::SimSolidWorks sw;
    for (auto _ : state) {
        long errors = 0;
        auto model = sw.App()->LoadFile4(file, "r", nullptr, errors);
        benchmark::DoNotOptimize(model);
        sw.App()->CloseDoc(model->GetTitle());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadStepFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SaveStepFileAsSwPart(benchmark::State& state)
{
    test_support::TempFolder folder;
    // The sample, from the current folder or one above it (the source tree or its build folder).
    fs::path sample;
    for (fs::path at = fs::current_path(); sample.empty() && !at.empty(); at = at.parent_path()) {
        if (fs::exists(at / "examples" / "Demo" / "Models" / "SOIC8.step"))
            sample = at / "examples" / "Demo" / "Models" / "SOIC8.step";
        if (at == at.root_path())
            break;
    }
    const std::string text = test_support::ReadBytes(sample);
    if (text.empty())
        state.SkipWithError("the sample's SOIC8.step is not above the current folder");
    setenv("XDG_DATA_HOME", (folder.Path() / "data").c_str(), 1);
    ScopedOsServices osScope{std::make_shared<sim::LinuxOs>()};
    test_support::SimSolidWorks sw;
    fs::create_directories(folder.Path() / "parts");
    for (auto _ : state) {
        TStepUtils utils;
        utils.fSldWorks = sw.App();
        TIdfPartPlacementObject record;
        record.FPackageName = "SOIC8";
        std::string stepFile;
        std::string assembly;
        utils.GetStepModelConversionFilenames(record, (folder.Path() / "parts").string(), "Bench", stepFile, assembly);
        test_support::WriteBytes(stepFile, text);
        auto part = utils.SaveStepFileAsSwPart(stepFile, assembly, record.FActualPart);
        if (!part)
            state.SkipWithError("the conversion failed");
        else
            sw.App()->CloseDoc(part->GetPathName());
    }
}
BENCHMARK(BM_SaveStepFileAsSwPart)->Unit(benchmark::kMillisecond);

}  // namespace
