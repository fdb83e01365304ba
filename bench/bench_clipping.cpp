// Uniting the copper of a synthetic layer (tracks and pads already turned into closed shapes)
// through the clipper connector, against the clipping library alone on the same polygons, so that
// the connector's own cost (list to polygon, orientation, polygon back to closed lists) shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

#include <polyclipping/clipper.hpp>

#include "geometry/ClipperConnector.h"

namespace {

// Host internal units: 10000 to the mil.
constexpr double Mil = 10000.0;

// A closed polygon through the given corners, as lines.
void addPolygon(TBoardOutlineObjectList& aList, const std::vector<std::pair<double, double>>& aCorners)
{
    for (std::size_t i = 0; i < aCorners.size(); ++i) {
        const auto& [x1, y1] = aCorners[i];
        const auto& [x2, y2] = aCorners[(i + 1) % aCorners.size()];
        aList.AddLine(x1, y1, x2, y2);
    }
}

// A track of the given width from (x1, y1) to (x2, y2) with round ends of eight chords each.
void addTrack(TBoardOutlineObjectList& aList, double x1, double y1, double x2, double y2, double aWidth)
{
    const double angle = std::atan2(y2 - y1, x2 - x1);
    const double r = aWidth / 2;
    std::vector<std::pair<double, double>> corners;
    for (int i = 0; i <= 8; ++i) {
        const double a = angle - std::numbers::pi / 2 + std::numbers::pi * i / 8;
        corners.emplace_back(x2 + r * std::cos(a), y2 + r * std::sin(a));
    }
    for (int i = 0; i <= 8; ++i) {
        const double a = angle + std::numbers::pi / 2 + std::numbers::pi * i / 8;
        corners.emplace_back(x1 + r * std::cos(a), y1 + r * std::sin(a));
    }
    addPolygon(aList, corners);
}

// Pads on a grid, each with a track to a neighbour, so shapes overlap as on a routed layer: two
// shapes per pad.
TOutlineLists copperLayer(int aShapes)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> jitter(-5 * Mil, 5 * Mil);
    const int pads = aShapes / 2;
    const int columns = static_cast<int>(std::sqrt(static_cast<double>(pads))) + 1;
    const double pitch = 50 * Mil;
    TOutlineLists lists;
    for (int i = 0; i < pads; ++i) {
        const double x = (i % columns) * pitch;
        const double y = (i / columns) * pitch;
        auto pad = std::make_shared<TBoardOutlineObjectList>();
        pad->SetOwnsObjects(true);
        const double h = 15 * Mil;
        addPolygon(*pad, {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}});
        lists.Add(pad);
        auto track = std::make_shared<TBoardOutlineObjectList>();
        track->SetOwnsObjects(true);
        const bool across = (rng() % 2) == 0;
        addTrack(*track, x, y, x + (across ? pitch : 0) + jitter(rng), y + (across ? 0 : pitch) + jitter(rng),
                 8 * Mil);
        lists.Add(track);
    }
    return lists;
}

void copyLists(const TOutlineLists& aFrom, TOutlineLists& aTo)
{
    aTo.Clear();
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aFrom, aTo);
}

void BM_ConnectorUnion(benchmark::State& state)
{
    const TOutlineLists layer = copperLayer(static_cast<int>(state.range(0)));
    TOutlineLists work;
    for (auto _ : state) {
        state.PauseTiming();
        copyLists(layer, work);
        state.ResumeTiming();
        if (!ClipByFirstUnion(work)) {
            state.SkipWithError("union failed");
        }
        benchmark::DoNotOptimize(work.Count());
    }
    state.counters["result lists"] = work.Count();
}

// The same union with the polygons made beforehand and no conversion back: the library's share.
void BM_ClipperAloneUnion(benchmark::State& state)
{
    const TOutlineLists layer = copperLayer(static_cast<int>(state.range(0)));
    ClipperLib::Paths clip;
    ClipperLib::Paths subject;
    for (int i = 0; i < layer.Count(); ++i) {
        ClipperLib::Path path;
        for (const TOutlineObjectPtr& e : *layer[i]) {
            path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(e->FX1)),
                              static_cast<ClipperLib::cInt>(std::llround(e->FY1)));
        }
        if (i == 0) {
            clip.push_back(path);
        } else {
            if (ClipperLib::Orientation(path)) {
                ClipperLib::ReversePath(path);
            }
            subject.push_back(path);
        }
    }
    std::size_t count = 0;
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clip, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        count = solution.size();
        benchmark::DoNotOptimize(solution.data());
    }
    state.counters["result lists"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK(BM_ConnectorUnion)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperAloneUnion)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
