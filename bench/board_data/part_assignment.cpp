// Components assigned to the pieces of a rigid-flex board: 1,000 and 10,000 components, each a footprint
// fill, spread over three pieces side by side (0..2000, 2000..3000 and 3000..4000 by 0..1000 mil), some
// across a border. Each record's outline is read again from its component on every run.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/sim/InstallSimulations.h"

namespace {

// Times how the engine assigns placement records to three rectangular board pieces. AssignmentRun
// sets up the host, the pieces and the engine, then makes for each record a component with one
// fill and links the two. The benchmark repeats the assignment on that same set of records,
// without resetting them between passes.
constexpr double kMil = 10000;

// The cast cuts towards zero, so 1.5 units become 1 and -1.5 become -1; fills near the left or
// lower edge can have negative corners.
TCoord units(double aMil) { return static_cast<TCoord>(aMil * kMil); }

std::shared_ptr<TMultiLayerObjectList> piece(const std::string& aName, double x1, double x2)
{
    auto stack = std::make_shared<TMultiLayerObjectList>();
    stack->fName = aName;
    TBoardOutlineObjectList& profile = stack->fPcbProfile;
    profile.fListName = aName;
    // The corners are scaled by kMil like the component positions, so both use the same units:
    // Flex1 runs from 20,000,000 to 30,000,000 in x.
    profile.AddRectangleAsLines(x1 * kMil, 0, x2 * kMil, 1000 * kMil, 0);
    return stack;
}

struct AssignmentRun {
    explicit AssignmentRun(int aCount)
    {
        sim::InstallSimulatedPlatforms();
        engine = std::make_unique<TCommonPcb3DFormAdV8>();
        engine->FBoard.reset();  // origin-relative is board-relative here
        engine->fRigidFlexBoardStacks = {piece("Rigid1", 0, 2000), piece("Flex1", 2000, 3000),
                                         piece("Rigid2", 3000, 4000)};
        // The fixed seed makes runs comparable. Four numbers are drawn per component in a fixed
        // order, so the smaller run uses the first 1,000 components of the larger one.
        std::mt19937 rng(96);
        std::uniform_real_distribution<double> xAt(0, 4000);
        std::uniform_real_distribution<double> yAt(0, 1000);
        std::uniform_real_distribution<double> size(20, 200);
        for (int i = 0; i < aCount; ++i) {
            const double x = xAt(rng), y = yAt(rng), w = size(rng), h = size(rng);
            auto comp = sim::SimComponent::Create();
            comp->SetData(sim::SimComponentData{units(x), units(y), 0, "FP", "", eComponentKind_Standard, true, false});
            board->AddPCBObject(comp->Handle());
            comp->SetState_V7Layer(TopLayerValue());
            auto fill = sim::SimFill::Create();
            // The fill is centred on the component, so a position near a border can reach over it:
            // x = 1990 with w = 100 spans 1940 to 2040 and crosses the border at 2000.
            fill->SetData(sim::SimFillData{units(x - w / 2), units(y - h / 2), units(x + w / 2), units(y + h / 2), 0});
            fill->SetState_V7Layer(TopLayerValue());
            board->AddPCBObject(fill->Handle());
            // The fill belongs to the component as well as to the board; without this the
            // component would hold no shape to take an outline from.
            comp->AddPCBObject(fill->Handle());
            auto entry = std::make_shared<TPartPlacementObject>("U" + std::to_string(i + 1), "FP", "", units(x),
                                                                units(y), 0, true);
            entry->fComp = comp;
            engine->FPartPlacementList->Add(entry);
        }
    }

    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::SimBoard> board = std::make_shared<sim::SimBoard>("C:\\Bench\\Assign.PcbDoc", eImperial);
    // Held by pointer so that it can be created in the constructor body, after the simulated
    // platforms are installed. Being the last member, it is destroyed before the board and the
    // host scope.
    std::unique_ptr<TCommonPcb3DFormAdV8> engine;
};

void BM_AssignComponentsToRigidFlexBoards(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    AssignmentRun run(count);
    for (auto _ : state) {
        run.engine->AssignComponentsToRigidFlexBoards(1.0);
        // Reads a result of the assignment so that it counts as used. It needs at least one record
        // in the list.
        benchmark::DoNotOptimize(run.engine->FPartPlacementList->GetPartObject(0)->fBoardRegion);
    }
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_AssignComponentsToRigidFlexBoards)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
