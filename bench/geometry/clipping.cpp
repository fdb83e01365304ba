// Uniting the copper of a synthetic layer (tracks and pads already turned into closed shapes): one run
// of the clipping library over every shape, the same union by groups on the library's polygons, and
// through the clipper connector (list to polygon, orientation, polygon back to closed lists), so that
// the gain of grouping and the connector's own cost both show. Two layers: tracks from pad to pad, and
// a layer where half the pads carry a second track, so the copper closes around holes and most of it
// is one piece.
//
// Every result is checked against the single run (numbers of outer outlines, holes and vertices, and
// the area); a result that differs stops the benchmark with an error. Inputs are made and results
// freed while the clock is stopped.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <utility>

#include "geometry/ClipperConnector.h"
#include "geometry/CopperLayers.h"
#include "geometry/detail/ClipperPaths.h"

namespace {

using copper_layers::CopperLayer;
using Layer = copper_layers::Kind;
using copper_layers::lyTracks;
using copper_layers::lyTracksWithHoles;

// The connector's polygons: the first list is the clip, the others are oriented subjects.
void layerPaths(const TOutlineLists& aLayer, ClipperLib::Paths& aSubject, ClipperLib::Paths& aClip)
{
    aClip = {clipper_paths::ListToPath(*aLayer[0])};
    aSubject = clipper_paths::ListsToPaths(aLayer, 1, true);
}

struct UnionSummary {
    long outers = 0;
    long holes = 0;
    long vertices = 0;
    double area = 0;
};

void addPolygon(UnionSummary& aSummary, double aArea, long aVertices)
{
    ++(aArea > 0 ? aSummary.outers : aSummary.holes);
    aSummary.vertices += aVertices;
    aSummary.area += aArea;
}

UnionSummary summarise(const ClipperLib::Paths& aSolution)
{
    UnionSummary s;
    for (const ClipperLib::Path& path : aSolution) {
        addPolygon(s, ClipperLib::Area(path), static_cast<long>(path.size()));
    }
    return s;
}

UnionSummary summarise(const TOutlineLists& aLists)
{
    UnionSummary s;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        addPolygon(s, OutlineListArea(*list), list->Count());
    }
    return s;
}

// The single run's summary per layer and size, made once.
std::map<std::pair<int, int>, UnionSummary>& references()
{
    static std::map<std::pair<int, int>, UnionSummary> made;
    return made;
}

const UnionSummary& reference(Layer aLayer, int aShapes)
{
    auto& made = references();
    const auto key = std::make_pair(static_cast<int>(aLayer), aShapes);
    if (made.find(key) == made.end()) {
        ClipperLib::Paths subject, clip, solution;
        layerPaths(CopperLayer(aShapes, aLayer), subject, clip);
        clipper_paths::ClipPaths(subject, clip, coUnion, solution);
        made[key] = summarise(solution);
    }
    return made[key];
}

void check(benchmark::State& state, const UnionSummary& aResult)
{
    const auto layer = static_cast<Layer>(state.range(1));
    const UnionSummary& expected = reference(layer, static_cast<int>(state.range(0)));
    state.counters["outers"] = static_cast<double>(aResult.outers);
    state.counters["holes"] = static_cast<double>(aResult.holes);
    state.counters["vertices"] = static_cast<double>(aResult.vertices);
    if (aResult.outers != expected.outers || aResult.holes != expected.holes ||
        aResult.vertices != expected.vertices || std::fabs(aResult.area - expected.area) > 1e-8 * expected.area) {
        state.SkipWithError("the union differs from the single run");
    }
}

void BM_SingleRunUnion(benchmark::State& state)
{
    const auto layer = static_cast<Layer>(state.range(1));
    ClipperLib::Paths subject, clip, solution;
    layerPaths(CopperLayer(static_cast<int>(state.range(0)), layer), subject, clip);
    for (auto _ : state) {
        state.PauseTiming();
        solution = {};
        state.ResumeTiming();
        clipper_paths::ClipPaths(subject, clip, coUnion, solution);
    }
    references()[{static_cast<int>(layer), static_cast<int>(state.range(0))}] = summarise(solution);
    check(state, summarise(solution));
}

// The library's share of the grouped union: the polygons made beforehand, nothing converted back.
void BM_ClipperAloneUnion(benchmark::State& state)
{
    ClipperLib::Paths subject, clip, solution;
    layerPaths(CopperLayer(static_cast<int>(state.range(0)), static_cast<Layer>(state.range(1))), subject, clip);
    for (auto _ : state) {
        state.PauseTiming();
        solution = {};
        state.ResumeTiming();
        if (!clipper_paths::UnitePaths(subject, clip, solution)) {
            state.SkipWithError("union failed");
        }
    }
    check(state, summarise(solution));
}

void BM_ConnectorUnion(benchmark::State& state)
{
    // The union replaces the lists it is given and leaves them as they were: the layer keeps holding
    // them, so the union lets go of them without freeing anything.
    const TOutlineLists layer = CopperLayer(static_cast<int>(state.range(0)), static_cast<Layer>(state.range(1)));
    TOutlineLists work;
    for (auto _ : state) {
        state.PauseTiming();
        work.Clear();
        for (const TBoardOutlineObjectListPtr& list : layer) {
            work.Add(list);
        }
        state.ResumeTiming();
        if (!ClipByFirstUnion(work)) {
            state.SkipWithError("union failed");
        }
    }
    check(state, summarise(work));
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (const int layer : {lyTracks, lyTracksWithHoles}) {
        for (const int shapes : {10000, 30000, 100000}) {
            b->Args({shapes, layer});
        }
    }
    b->ArgNames({"shapes", "holes"})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SingleRunUnion)->Apply(sizes);
BENCHMARK(BM_ClipperAloneUnion)->Apply(sizes);
BENCHMARK(BM_ConnectorUnion)->Apply(sizes);
