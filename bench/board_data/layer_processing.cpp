// Layer processing as the board grows: CombinePadViaAndTraceShapes on pad, via and track groups of
// 1,000, 10,000 and 100,000 shapes in all, and the solder mask made from as many openings
// (SynthesiseSolderMask: the profile exclusive-or the openings, arcs recognised).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbServer.h"

namespace {

constexpr double kMil = 10000;
constexpr double kPitch = 50 * kMil;

int sideFor(int64_t count) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))); }

// An engine on an empty board whose stack profile is a square (scale 1) just wider than the grid.
struct ProcessingEngine {
    explicit ProcessingEngine(int64_t count)
    {
        client->PcbServer()->SetCurrentBoard(board);
        engine = std::make_unique<TCommonPcb3DFormAdV8>();
        engine->fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
        const double side = kPitch * (sideFor(count) + 2);
        engine->fMultiLayerObjectList->fPcbProfile.AddRectangleAsLines(0, 0, side, side, 0);
        engine->fTargetAppScaleFactor = 1.0;
    }
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    std::shared_ptr<sim::SimBoard> board = std::make_shared<sim::SimBoard>("C:\\Boards\\Bench.PcbDoc", eImperial);
    std::unique_ptr<TCommonPcb3DFormAdV8> engine;
};

std::shared_ptr<TOutlineLists> newGroup(const char* name)
{
    auto group = std::make_shared<TOutlineLists>();
    auto first = std::make_shared<TBoardOutlineObjectList>();
    first->fListName = name;
    group->Add(first);
    return group;
}

void addTo(TOutlineLists& group, const std::shared_ptr<TBoardOutlineObjectList>& list)
{
    // The first list carries the group's name and takes the group's first shape.
    if (group.Count() == 1 && group.GetRecord(0)->Count() == 0) {
        group.GetRecord(0)->MoveObjectsFromList(*list);
        return;
    }
    group.Add(list);
}

// On a 50 mil grid: a 24 mil square pad, a 16 mil via circle, and a 10 mil track joining each pad to
// its right neighbour, in turn, until count shapes are made; about a third of each kind.
void fillConductors(int64_t count, TBoardOutlineObjectList::TGroupSet& groups)
{
    auto pads = newGroup("TopPads"), vias = newGroup("TopVias"), tracks = newGroup("TopTracks");
    const int side = sideFor(count);
    for (int64_t i = 0; i < count; ++i) {
        const int64_t cell = i / 3;
        const double x = static_cast<double>(cell % side + 1) * kPitch;
        const double y = static_cast<double>(cell / side + 1) * kPitch;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        switch (i % 3) {
        case 0:
            list->AddRectangleAsLines(x - 12 * kMil, y - 12 * kMil, x + 12 * kMil, y + 12 * kMil, 0);
            addTo(*pads, list);
            break;
        case 1:
            list->AddCircle(x + 25 * kMil, y + 20 * kMil, 8 * kMil);
            addTo(*vias, list);
            break;
        default:
            list->AddRectangleAsLines(x, y - 5 * kMil, x + kPitch, y + 5 * kMil, 0);
            addTo(*tracks, list);
            break;
        }
    }
    groups.Add(pads);
    groups.Add(vias);
    groups.Add(tracks);
}

void BM_CombinePadViaAndTraceShapes(benchmark::State& state)
{
    ProcessingEngine run(state.range(0));
    double shapes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TBoardOutlineObjectList::TGroupSet groups;
        fillConductors(state.range(0), groups);
        state.ResumeTiming();
        run.engine->CombinePadViaAndTraceShapes(groups);
        shapes = groups.Count() > 0 ? groups[0]->Count() : 0;
    }
    state.counters["shapes"] = static_cast<double>(state.range(0));
    state.counters["united"] = shapes;
}
BENCHMARK(BM_CombinePadViaAndTraceShapes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Openings on the 50 mil grid: 20 mil squares and 20 mil circles in turn.
void fillOpenings(int64_t count, TOutlineLists& group)
{
    const int side = sideFor(count);
    for (int64_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i % side + 1) * kPitch;
        const double y = static_cast<double>(i / side + 1) * kPitch;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        if (i % 2 == 0)
            list->AddRectangleAsLines(x - 10 * kMil, y - 10 * kMil, x + 10 * kMil, y + 10 * kMil, 0);
        else
            list->AddCircle(x, y, 10 * kMil);
        if (i == 0)
            list->fListName = "TopSolderMask";
        group.Add(list);
    }
}

void BM_SynthesiseSolderMask(benchmark::State& state)
{
    ProcessingEngine run(state.range(0));
    double lists = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TOutlineLists group;
        fillOpenings(state.range(0), group);
        state.ResumeTiming();
        run.engine->SynthesiseSolderMask(true, group);
        lists = group.Count();
    }
    state.counters["openings"] = static_cast<double>(state.range(0));
    state.counters["lists after"] = lists;
}
BENCHMARK(BM_SynthesiseSolderMask)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
