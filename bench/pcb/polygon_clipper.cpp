// The polygon clipper on layers of growing size: single-element lists of tracks and pads united
// into shapes (by groups and batches; the layer of nets also in one single run over the same
// polygons, the union that the groups replace), and pictures turned into rectangles with and
// without the vertical merge.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <utility>

#include "geometry/ClipperConnector.h"
#include "geometry/ShapeBuilder.h"
#include "pcb/PolygonClipper.h"
#include "platform/vcl/Bitmap.h"
#include "rtl/StringList.h"

namespace {

// Host internal units: 10000 to the mil.
constexpr double Mil = 10000.0;

TBoardOutlineObjectListPtr singleElement(std::shared_ptr<TOutlineObject> aElement)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    list->Add(std::move(aElement));
    return list;
}

std::shared_ptr<TOutlineObject> padAt(int aIndex, double x, double y)
{
    if (aIndex % 2 == 0) {
        auto pad = std::make_shared<TOutlineObject>(etRectangularPad, 0, 0, 0, 0, x, y, 20 * Mil, 0, 0, false);
        pad->fWidthOrHeight = 30 * Mil;
        return pad;
    }
    return std::make_shared<TOutlineObject>(etCircularPad, 0, 0, 0, 0, x, y, 12 * Mil, 0, 360, false);
}

std::shared_ptr<TOutlineObject> trackFrom(double x1, double y1, double x2, double y2)
{
    auto track = std::make_shared<TOutlineObject>(etLine, x1, y1, x2, y2, 0, 0, 0, 0, 0, false);
    track->fWidthOrHeight = 8 * Mil;
    return track;
}

// A routed copper layer as the board data engine reads it, one list per primitive: pads on a 50 mil
// grid, rectangular and round in turn, two lists per pad. With aConnected every pad has a track
// towards a neighbour, so the copper grows into a few large areas; otherwise the pads of a row form
// nets of one to six pads joined by tracks along the row, and nets keep their clearance.
TOutlineLists copperLayer(int aLists, bool aConnected)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> jitter(-5 * Mil, 5 * Mil);
    const int pads = aLists / 2;
    const int columns = static_cast<int>(std::sqrt(static_cast<double>(pads))) + 1;
    const double pitch = 50 * Mil;
    TOutlineLists layer;
    int netLeft = 0;
    for (int i = 0; i < pads; ++i) {
        const double x = (i % columns) * pitch;
        const double y = (i / columns) * pitch;
        layer.Add(singleElement(padAt(i, x, y)));
        if (aConnected) {
            const bool across = (rng() % 2) == 0;
            layer.Add(singleElement(
                trackFrom(x, y, x + (across ? pitch : 0) + jitter(rng), y + (across ? 0 : pitch) + jitter(rng))));
            continue;
        }
        if (netLeft == 0) {
            netLeft = 1 + static_cast<int>(rng() % 6);
        }
        --netLeft;
        // The last pad of a net (or of a row) ends in a short stub instead of joining the next pad.
        const bool joins = netLeft > 0 && (i % columns) != columns - 1;
        layer.Add(singleElement(trackFrom(x, y, x + (joins ? pitch : 10 * Mil), y)));
        if ((i % columns) == columns - 1) {
            netLeft = 0;
        }
    }
    return layer;
}

void elementsToShapesExt(benchmark::State& state, bool aConnected)
{
    TOutlineLists layer = copperLayer(static_cast<int>(state.range(0)), aConnected);
    TAltiumPolygonClipper clipper;
    rtl::TStringList errors;
    TOutlineLists shapes;
    for (auto _ : state) {
        state.PauseTiming();
        shapes.Clear();
        state.ResumeTiming();
        if (!clipper.ElementsToShapesExt(layer, shapes, errors)) {
            state.SkipWithError("no shapes");
        }
        benchmark::DoNotOptimize(shapes.Count());
    }
    state.counters["shapes"] = shapes.Count();
}

void BM_ElementsToShapesExt(benchmark::State& state)
{
    elementsToShapesExt(state, false);
}

void BM_ElementsToShapesExtConnected(benchmark::State& state)
{
    elementsToShapesExt(state, true);
}

// One run of the library over the polygons of a union, the first the clip and the others oriented
// subjects: what the union by groups replaces.
bool unionInOneRun(TOutlineLists& Lists)
{
    TPolygonSet subject = OutlineListsToPolygons(Lists);
    const TPolygonSet clip{subject.front()};
    subject.erase(subject.begin());
    OrientPolygons(subject);
    TPolygonSet solution;
    TOutlineLists result;
    if (!ClipPolygonSets(subject, clip, coUnion, solution) || !PolygonsToOutlineLists(solution, result)) {
        return false;
    }
    Lists = std::move(result);
    return true;
}

// The polygons of the layer of nets united by groups and batches, and in one single run.
void layerUnion(benchmark::State& state, bool aGrouped)
{
    const TOutlineLists layer = copperLayer(static_cast<int>(state.range(0)), false);
    TOutlineLists polygons;
    for (const TBoardOutlineObjectListPtr& list : layer) {
        list->ElementsToPolygons(1000, polygons);
    }
    TOutlineLists work;
    for (auto _ : state) {
        state.PauseTiming();
        work.Clear();
        TBoardOutlineObjectList::AddListsToObjectListFromObjectList(polygons, work);
        state.ResumeTiming();
        if (!(aGrouped ? ShapesUnion(work) : unionInOneRun(work))) {
            state.SkipWithError("union failed");
        }
        benchmark::DoNotOptimize(work.Count());
    }
    state.counters["shapes"] = work.Count();
}

void BM_LayerUnionGrouped(benchmark::State& state)
{
    layerUnion(state, true);
}

void BM_LayerUnionSingleRun(benchmark::State& state)
{
    layerUnion(state, false);
}

// A square picture, each pixel black with probability one half.
TBitmap halfInk(int aSide)
{
    std::mt19937 rng(42);
    TBitmap bitmap(aSide, aSide);
    for (int y = 0; y < aSide; ++y) {
        for (int x = 0; x < aSide; ++x) {
            if (rng() % 2 == 0) {
                bitmap.SetPixel(x, y, rtl::clBlack);
            }
        }
    }
    return bitmap;
}

void bitmapToList(benchmark::State& state, bool aOptimise)
{
    TBitmap bitmap = halfInk(static_cast<int>(state.range(0)));
    TAltiumPolygonClipper clipper;
    int rectangles = 0;
    for (auto _ : state) {
        TBoardOutlineObjectList list;
        clipper.BitMapToList(bitmap, false, aOptimise, list);
        rectangles = list.Count();
        benchmark::DoNotOptimize(rectangles);
    }
    state.counters["rectangles"] = rectangles;
}

void BM_BitMapToList(benchmark::State& state)
{
    bitmapToList(state, false);
}

void BM_BitMapToListMergedVertically(benchmark::State& state)
{
    bitmapToList(state, true);
}

}  // namespace

BENCHMARK(BM_ElementsToShapesExt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementsToShapesExtConnected)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerUnionGrouped)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerUnionSingleRun)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitMapToList)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitMapToListMergedVertically)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);
