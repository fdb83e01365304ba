// Reading a sketch back into closed shapes (SketchToOutlineShapes) over sketches of many segments:
// cells of three lines and a half circle each, in a grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "geometry/OutlineList.h"
#include "platform/sldworks/sim/SimSketch.h"
#include "solidworks/SwSketchReading.h"
#include "support/SldWorksTestSupport.h"

namespace {

// Builds a sketch of separate closed cells once per size and times turning it back into shapes.
// GridSketch keeps the server and model alive beside the sketch and remembers how many cells it
// drew. sketchOf caches one grid per segment count, so repeated runs of the benchmark share it,
// and the timed loop checks the number of shapes against the number of cells.
class GridSketch {
public:
    explicit GridSketch(int segments)
    {
        auto app = server_.Start();
        model_ = app->INewPart();
        sketch_ = std::dynamic_pointer_cast<sim::SimSketch>(
            test_support::OpenSketch(model_, test_support::FeatureNamed(model_, "Front Plane")));
        // Four segments make a cell, and the grid is the smallest square that holds them: 1000
        // segments give 250 cells and a side of 16, since the root is about 15.8.
        const int cells = segments / 4;
        const int side = static_cast<int>(std::ceil(std::sqrt(cells)));
        const double w = 0.004, h = 0.003;
        for (int i = 0; i < cells; ++i) {
            // Cells must not touch, or their outlines could join. Each is 0.004 wide and 0.005
            // high with its arc (0.003 plus a radius of 0.002), inside a pitch of 0.01.
            const double x = (i % side) * 0.01, y = (i / side) * 0.01;
            sketch_->AddSegment(sim::SwSegmentData::Line({x, y}, {x + w, y}));
            sketch_->AddSegment(sim::SwSegmentData::Line({x + w, y}, {x + w, y + h}));
            // The arc runs from the right side's top end to the left side's, so the four segments
            // meet end to end.
            sketch_->AddSegment(sim::SwSegmentData::Arc({x + w / 2, y + h}, {x + w, y + h}, {x, y + h}, 1));
            sketch_->AddSegment(sim::SwSegmentData::Line({x, y + h}, {x, y}));
        }
        shapes_ = cells;
    }

    std::shared_ptr<ISketch> Sketch() const { return sketch_; }
    int Shapes() const { return shapes_; }

private:
    sim::SimSldWorksServer server_;
    std::shared_ptr<IModelDoc2> model_;
    std::shared_ptr<sim::SimSketch> sketch_;
    int shapes_ = 0;
};

GridSketch& sketchOf(int segments)
{
    static std::map<int, std::unique_ptr<GridSketch>> made;
    auto& slot = made[segments];
    if (!slot)
        slot = std::make_unique<GridSketch>(segments);
    return *slot;
}

void BM_SketchToOutlineShapes(benchmark::State& state)
{
    GridSketch& grid = sketchOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TOutlineLists shapes;
        if (!SketchToOutlineShapes(grid.Sketch(), true, shapes) || shapes.Count() != grid.Shapes())
            state.SkipWithError("the cells did not come back as closed shapes");
        benchmark::DoNotOptimize(shapes);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SketchToOutlineShapes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
