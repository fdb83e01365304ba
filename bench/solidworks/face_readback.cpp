// Reading a board's shape from its top face (GetBoardShapeListsFromPart) on parts whose holes are
// spread over five tagged hole cuts through a board with two cut-outs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "geometry/OutlineList.h"
#include "platform/sim/InstallSimulations.h"
#include "platform/sldworks/sim/SimSketch.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwFaceReadBack.h"
#include "support/SldWorksTestSupport.h"

namespace {

constexpr int kHoleCuts = 5;

class HoledBoard {
public:
    // Builds the board feature by feature: open a sketch, draw in it, extrude or cut, then tag the
    // result. cut() is given no sketch, so it has to follow the one it is meant for.
    explicit HoledBoard(int holes)
    {
        sim::InstallSimulatedPlatforms();
        auto app = server_.Start();
        definition_ = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
        model_ = app->INewPart();
        // The smallest square grid that takes all the holes: 1,000 holes need 32 a side, making
        // size 33 * 0.002 = 0.066, with hole centres from 0.002 to 0.064.
        const int side = static_cast<int>(std::ceil(std::sqrt(holes)));
        const double pitch = 0.002;
        const double size = (side + 1) * pitch;
        sketch();
        // The extra 0.01 in height is a strip free of holes, where the two cut-outs go.
        test_support::DrawRectangle(model_, 0, 0, size, size + 0.01);
        tag(test_support::Extrude(model_, {0.0016}), kSwBoardOutlineExtrudeAttribute, "PcbOutlineFeature");
        for (int c = 0; c < 2; ++c) {
            auto open = sketch();
            // For 1,000 holes the cut-outs begin at x = 0.001 and 0.034. Each is 0.004 square, and
            // its four lines run head to tail so that the loop closes.
            const double x = c * size / 2 + 0.001;
            for (const auto& line : {sim::SwSegmentData::Line({x, size + 0.002}, {x + 0.004, size + 0.002}),
                                     sim::SwSegmentData::Line({x + 0.004, size + 0.002}, {x + 0.004, size + 0.006}),
                                     sim::SwSegmentData::Line({x + 0.004, size + 0.006}, {x, size + 0.006}),
                                     sim::SwSegmentData::Line({x, size + 0.006}, {x, size + 0.002})})
                open->AddSegment(line);
            tag(cut(), "SwBoardOutline_CutOuts_" + std::to_string(c + 1), kSwCutOutCutElement);
        }
        for (int k = 0; k < kHoleCuts; ++k) {
            auto open = sketch();
            // Deals the holes out in turn: cut 0 takes holes 0, 5, 10 and so on, so 1,000 holes
            // make 200 per cut and none falls in two.
            for (int i = k; i < holes; i += kHoleCuts) {
                const double x = (i % side + 1) * pitch;
                const double y = (i / side + 1) * pitch;
                // Start and end are the same point, which makes the arc a full circle, of radius
                // 0.0004; with centres 0.002 apart, neighbours do not touch.
                open->AddSegment(sim::SwSegmentData::Arc({x, y}, {x + 0.0004, y}, {x + 0.0004, y}, 1));
            }
            tag(cut(), "BoardOutline_SwPthMhCutAttribute_" + std::to_string(k), kSwAdHoleCutElement);
        }
    }

    const std::shared_ptr<IModelDoc2>& Model() const { return model_; }
    const std::shared_ptr<IAttributeDef>& Definition() const { return definition_; }

private:
    // Every sketch goes on the front plane. The cast is to the simulation's own type, whose
    // AddSegment takes ready segment data.
    std::shared_ptr<sim::SimSketch> sketch()
    {
        return std::dynamic_pointer_cast<sim::SimSketch>(
            test_support::OpenSketch(model_, test_support::FeatureNamed(model_, "Front Plane")));
    }
    std::shared_ptr<IFeature> cut()
    {
        return model_->FeatureManager()->FeatureCut(false, false, kSwEndThroughAll, kSwEndThroughAll, 0, 0);
    }
    void tag(const std::shared_ptr<IFeature>& feature, const std::string& name, const std::string& element)
    {
        auto attribute = definition_->CreateInstance5(model_, feature, name, kSwAttributeInstanceOptions, 2);
        attribute->GetParameter(kSwElementNameParam)->SetStringValue2(element, 2, "");
    }

    sim::SimSldWorksServer server_;
    std::shared_ptr<IAttributeDef> definition_;
    std::shared_ptr<IModelDoc2> model_;
};

HoledBoard& boardWith(int holes)
{
    static std::map<int, std::unique_ptr<HoledBoard>> made;
    auto& slot = made[holes];
    if (!slot)
        slot = std::make_unique<HoledBoard>(holes);
    return *slot;
}

void BM_GetBoardShapeListsFromPart(benchmark::State& state)
{
    const int holes = static_cast<int>(state.range(0));
    HoledBoard& board = boardWith(holes);
    for (auto _ : state) {
        TOutlineLists lists;
        // Expects 4 + 5 = 9 lists at either size: the number follows the hole cuts, not the holes.
        // A change to the features built in the constructor may need the 4 changed too.
        if (!GetBoardShapeListsFromPart(board.Model(), board.Definition(), false, lists) || lists.Count() != 4 + kHoleCuts)
            state.SkipWithError("the board's shape was not read");
        benchmark::DoNotOptimize(lists);
    }
    state.SetComplexityN(holes);
}

}  // namespace

BENCHMARK(BM_GetBoardShapeListsFromPart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
