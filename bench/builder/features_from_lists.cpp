// A group of shape lists into layer features on a plate: the gap removal over every list (one open
// shape among them) and the one merged feature of all closed shapes, each run on a fresh part.
#include <benchmark/benchmark.h>

#include <memory>

#include "geometry/OutlineList.h"
#include "platform/sim/InstallSimulations.h"
#include "solidworks/builder/ToSw.h"
#include "support/SldWorksTestSupport.h"

namespace {

constexpr double kMil = 10000;  // PCB internal units

// count squares of 10 mil on a 20 mil grid (PCB units), the middle one left open.
void shapeLists(int count, TOutlineLists& lists)
{
    for (int i = 0; i < count; ++i) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        list->fListName = i == 0 ? "TopTracks" : "Shape";
        list->fBodyHeight = 1.4 * kMil;
        const double x = (i % 300) * 20 * kMil;
        const double y = (i / 300) * 20 * kMil;
        const double s = 10 * kMil;
        list->AddLine(x, y, x + s, y);
        list->AddLine(x + s, y, x + s, y + s);
        list->AddLine(x + s, y + s, x, y + s);
        if (i != count / 2)
            list->AddLine(x, y + s, x, y);
        lists.Add(list);
    }
}

std::shared_ptr<IModelDoc2> partWithPlate(std::shared_ptr<IFeature>& plate)
{
    auto part = sim::MakeSimDocument(swDocPART, std::make_shared<sim::SwRuntime>());
    part->AddDefaultFeatures();
    test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
    test_support::DrawRectangle(part, -1, -1, 10, 10);
    plate = test_support::Extrude(part);
    return part;
}

void BM_CreateFeaturesFromLists(benchmark::State& state)
{
    sim::InstallSimulatedPlatforms();
    const int count = static_cast<int>(state.range(0));
    TToSw worker;
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<IFeature> plate;
        auto part = partWithPlate(plate);
        TOutlineLists lists;
        shapeLists(count, lists);
        TSwFeatureList features;
        state.ResumeTiming();
        worker.CreateFeaturesFromLists(lists, part, plate, features);
        benchmark::DoNotOptimize(features.data());
        state.PauseTiming();
        if (features.size() != 2)
            state.SkipWithError("expected the merged feature and the gap sketch");
        part.reset();
        worker.FStatusReportList->Clear();
        worker.FErrorReportList->Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

BENCHMARK(BM_CreateFeaturesFromLists)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
