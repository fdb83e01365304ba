// Reading and writing a board shape of 1,000 to 10,000 segments with one cut-out per ten segments, and
// reading the top and bottom keepouts of boards of 10,000 to 100,000 primitives. Each should grow
// about linearly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "pcb/BoardOutlineWriter.h"
#include "pcb/BoardRegions.h"
#include "pcb/BoardShape.h"
#include "pcb/KeepoutOutlines.h"
#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimShapes.h"

namespace {

constexpr TCoord kRadius = 500000000;
constexpr TCoord kCutOut = 100000;
// The pitch is three times the cut-out's side, which leaves a gap of 200,000 between neighbours.
constexpr TCoord kPitch = 300000;

// Member order matters: the client must exist before the scope that installs it, and destruction
// runs in reverse, so the board goes first and the client's scope ends before this pointer to the
// client is released.
struct Host {
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    std::shared_ptr<sim::SimBoard> board = std::make_shared<sim::SimBoard>("C:\\Boards\\Bench.PcbDoc");
    Host() { client->PcbServer()->SetCurrentBoard(board); }

    // A star of `segments` line segments about the origin, and a grid of square cut-outs in its middle.
    void shapeWithCutOuts(int segments, int cutOuts)
    {
        std::vector<TPolySegment> outline;
        for (int i = 0; i < segments; ++i) {
            const double angle = 2 * std::numbers::pi * i / segments;
            // Vertices alternate between radius 500,000,000 and 495,000,000, so neighbouring
            // segments never continue in a straight line. An even number of segments keeps the
            // alternation intact where the star closes.
            const double r = i % 2 == 0 ? kRadius : kRadius * 0.99;
            TPolySegment s;
            s.vx = static_cast<TCoord>(std::lround(r * std::cos(angle)));
            s.vy = static_cast<TCoord>(std::lround(r * std::sin(angle)));
            outline.push_back(s);
        }
        board->Outline()->SetOutline(outline);
        // The side is the smallest square grid that holds all cut-outs: 300 of them give 18
        // columns, and number 18 starts the second row. Even 1,000 cut-outs, 32 columns, reach
        // less than 10,000,000 from the origin, far inside the star.
        const int side = static_cast<int>(std::ceil(std::sqrt(cutOuts)));
        for (int i = 0; i < cutOuts; ++i) {
            const TCoord x = (i % side) * kPitch;
            const TCoord y = (i / side) * kPitch;
            auto region = sim::SimRegion::Create();
            // Four corners without repeating the first; the reader is expected to return four
            // elements per cut-out, which the count in BM_ReadShapeWithCutOuts relies on.
            region->SetShape({{x, y}, {x + kCutOut, y}, {x + kCutOut, y + kCutOut}, {x, y + kCutOut}}, {});
            region->SetState_Kind(eRegionKind_BoardCutout);
            region->SetState_V7Layer(LayerFromV6(eV6_MultiLayer));
            region->SetState_Name("Hole " + std::to_string(i));
            board->AddPCBObject(region);
        }
    }
};

void BM_ReadShapeWithCutOuts(benchmark::State& state)
{
    const int segments = static_cast<int>(state.range(0));
    Host host;
    host.shapeWithCutOuts(segments, segments / 10);
    for (auto _ : state) {
        TBoardOutlineObjectList list;
        GetBoardShapeWithCutOuts(host.board, list);
        // For 1,000 segments the list must hold 1,000 outline elements and 4 * 100 from the
        // cut-outs, 1,400 in all. A different count reports an error in place of a timing.
        if (list.Count() != segments + 4 * (segments / 10))
            state.SkipWithError("the shape was not read whole");
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetComplexityN(segments);
}

// Writing changes the board, so an iteration gets a new host and board, prepared while the timer
// is paused.
void BM_WriteShapeWithCutOuts(benchmark::State& state)
{
    const int segments = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Host host;
        host.shapeWithCutOuts(segments, segments / 10);
        TBoardOutlineObjectList list;
        GetBoardShapeWithCutOuts(host.board, list);
        // The list already holds the cut-outs, so their regions are taken off the board first and
        // the write starts without them.
        RemoveBoardCutOutRegions(host.board);
        state.ResumeTiming();
        const bool written = WriteBoardOutline(host.board, true, list);
        state.PauseTiming();
        // Checks the return value and the number of outline points; the cut-out regions aren't
        // counted here.
        if (!written || host.board->Outline()->GetState_PointCount() != segments)
            state.SkipWithError("the shape was not written back");
        state.ResumeTiming();
    }
    state.SetComplexityN(segments);
}

void BM_ReadKeepouts(benchmark::State& state)
{
    const int primitives = static_cast<int>(state.range(0));
    Host host;
    // One in ten primitives a keepout: squares of four tracks on either side; the rest ordinary tracks.
    for (int i = 0; i < primitives; ++i) {
        // Four consecutive tracks share one x and form one square. Squares 0, 10, 20 and so on are
        // keepouts, and the layer changes every 40 tracks, so a block of ten squares has one
        // keepout and successive keepouts alternate between top and bottom.
        const TCoord x = (i / 4) * kPitch;
        const bool keepout = (i / 4) % 10 == 0;
        const TV7_Layer layer = (i / 40) % 2 == 0 ? TopLayerValue() : BottomLayerValue();
        // The fifth corner repeats the first, so the track with k = 3 runs from corner 3 back to
        // the start and closes the square.
        const TCoord corners[5][2] = {{x, 0}, {x + kCutOut, 0}, {x + kCutOut, kCutOut}, {x, kCutOut}, {x, 0}};
        const int k = i % 4;
        auto track = sim::SimTrack::Create();
        track->SetData(sim::SimTrackData{corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1], 10000, false});
        track->SetState_V7Layer(layer);
        track->SetState_IsKeepout(keepout);
        host.board->AddPCBObject(track);
    }
    for (auto _ : state) {
        TOutlineLists lists;
        // One list is expected per keepout square: 10,000 primitives give 250. The sizes
        // registered below are multiples of 40, so the division leaves no partial block.
        if (!GetTopAndBottomKeepoutLists(host.board, lists, 1000) || lists.Count() != primitives / 40)
            state.SkipWithError("the keepouts were not read");
        benchmark::DoNotOptimize(lists.Count());
    }
    state.SetComplexityN(primitives);
}

}  // namespace

BENCHMARK(BM_ReadShapeWithCutOuts)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WriteShapeWithCutOuts)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadKeepouts)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
