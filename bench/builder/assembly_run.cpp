// The whole assembly run (CreateSwAssembly) in the simulated SolidWorks on synthetic boards of 100, 190,
// 1,000 and 5,000 components of four footprints among the tracks, pads, vias and polygons such a board holds,
// with the sample's preset settings: placement list, auto parts, board part, assembly and reports. The
// model folder is emptied before each run, so every part is made again. Each "Time for" step of the
// run is a counter (seconds per run).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/host/sim/SimWorkspace.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/sim/InstallSimulations.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"
#include "rtl/DateTime.h"
#include "shell/CommonSettings.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "solidworks/builder/ToSw.h"
#include "support/FileBytes.h"
#include "support/SyntheticBoard.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTimePrefix = "Time for : ";
// Other primitives per component on the board, about as a real board has them.
constexpr std::size_t kPrimitivesPerComponent = 16;

// The sample's preset settings, from the current folder or one above it (the source tree or its build folder).
fs::path presetFile()
{
    const fs::path relative = fs::path("examples") / "Demo" / "Demo.registry.json";
    for (fs::path at = fs::current_path(); !at.empty(); at = at.parent_path()) {
        if (fs::exists(at / relative))
            return at / relative;
        if (at == at.root_path())
            break;
    }
    return {};
}

// The seconds of a "Time for : <step> h:m:s:ms" line; false for any other line.
bool stepTime(const std::string& line, std::string& step, double& seconds)
{
    if (line.rfind(kTimePrefix, 0) != 0)
        return false;
    const std::size_t space = line.rfind(' ');
    int h = 0, m = 0, s = 0, ms = 0;
    if (space == std::string::npos || std::sscanf(line.c_str() + space + 1, "%d:%d:%d:%d", &h, &m, &s, &ms) != 4)
        return false;
    step = line.substr(std::char_traits<char>::length(kTimePrefix), space - std::char_traits<char>::length(kTimePrefix));
    seconds = h * 3600.0 + m * 60.0 + s + ms / 1000.0;
    return true;
}

void BM_CreateSwAssembly(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const auto components = static_cast<std::size_t>(state.range(0));
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope(client);
    testsupport::SyntheticBoard board(components * kPrimitivesPerComponent);
    board.AddComponentsUpTo(components);
    board.board->Index();
    client->PcbServer()->SetCurrentBoard(board.board);
    // The board lives in the temporary folder, and its model beside it.
    const test_support::TempFolder folder{"vantrel-bench-assembly-run"};
    board.board->SetFileName((folder.Path() / "Synthetic.PcbDoc").string());
    const fs::path modelFolder = folder.Path() / "Synthetic.SOLIDWORKS_MODEL";
    const fs::path preset = presetFile();
    if (preset.empty()) {
        state.SkipWithError("the sample's Demo.registry.json is not above the current folder");
        return;
    }
    // Conversion files go to the temporary folder, never the user's.
    setenv("XDG_DATA_HOME", (folder.Path() / "data").c_str(), 1);
    sim::ScopedRegistry registry;
    registry.Store().LoadJsonText(test_support::ReadFileBytes(preset));
    InitializeSettingsStore();

    const auto server = std::make_shared<sim::SimSldWorksServer>();
    const ScopedSldWorksServer serverScope(server);

    std::map<std::string, double> steps;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* made : {".SOLIDWORKS_MODEL", ".AUTO_PARTS", ".STEP_PARTS"})
            fs::remove_all(folder.Path() / (std::string("Synthetic") + made));
        fs::create_directories(modelFolder);
        client->Workspace()->Messages().ClearMessages();
        // The worker as a command makes it.
        auto worker = std::make_unique<TToSw>();
        AssignCommonSettings(worker.get());
        state.ResumeTiming();

        worker->CreateSwAssembly();

        state.PauseTiming();
        for (const auto& item : client->Workspace()->Messages().Items()) {
            std::string step;
            double seconds = 0;
            if (stepTime(item.Text, step, seconds))
                steps[step] += seconds;
            if (item.MsgClass.find("Error Log") != std::string::npos) {
                state.SkipWithError(("the run reported: " + item.Text).c_str());
                break;
            }
        }
        worker.reset();
        state.ResumeTiming();
    }
    FinalizeSettingsStore();
    for (const auto& [step, seconds] : steps)
        state.counters[step] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
    state.counters["components"] = static_cast<double>(board.Components().size());
    // The board's objects, to read a step's growth against its input.
    state.counters["objects"] = static_cast<double>(board.board->ObjectCount());
    state.SetComplexityN(static_cast<std::int64_t>(components));
}

BENCHMARK(BM_CreateSwAssembly)->Arg(100)->Arg(190)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
