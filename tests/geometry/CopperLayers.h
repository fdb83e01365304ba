#pragma once
// Synthetic copper layers (pads and tracks already turned into closed shapes of lines), shared by the
// union tests and the clipping benchmark.
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "geometry/OutlineList.h"

namespace copper_layers {

// Host internal units: 10000 to the mil.
constexpr double Mil = 10000.0;

// A closed polygon through the given corners, as lines, in a new owning list.
inline TBoardOutlineObjectListPtr Polygon(const std::vector<std::pair<double, double>>& aCorners)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    for (std::size_t i = 0; i < aCorners.size(); ++i) {
        const auto& [x1, y1] = aCorners[i];
        const auto& [x2, y2] = aCorners[(i + 1) % aCorners.size()];
        list->AddLine(x1, y1, x2, y2);
    }
    return list;
}

// A track of the given width from (x1, y1) to (x2, y2) with round ends of eight chords each.
inline TBoardOutlineObjectListPtr Track(double x1, double y1, double x2, double y2, double aWidth)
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
    return Polygon(corners);
}

enum Kind : int { lyTracks, lyTracksWithHoles };

// Pads on a grid, each with a track to a neighbour across or down, so shapes overlap as on a routed
// layer. With holes every second pad has a track the other way too, so the copper closes around
// holes and most of it is one piece. About aShapes shapes.
inline TOutlineLists CopperLayer(int aShapes, Kind aKind)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> jitter(-5 * Mil, 5 * Mil);
    const int pads = aKind == lyTracks ? aShapes / 2 : aShapes * 2 / 5;
    const int columns = static_cast<int>(std::sqrt(static_cast<double>(pads))) + 1;
    const double pitch = 50 * Mil;
    const double h = 15 * Mil;
    TOutlineLists lists;
    for (int i = 0; i < pads; ++i) {
        const double x = (i % columns) * pitch;
        const double y = (i / columns) * pitch;
        lists.Add(Polygon({{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}}));
        const bool across = (rng() % 2) == 0;
        lists.Add(Track(x, y, x + (across ? pitch : 0) + jitter(rng), y + (across ? 0 : pitch) + jitter(rng), 8 * Mil));
        if (aKind == lyTracksWithHoles && i % 2 == 0) {
            lists.Add(Track(x, y, x + (across ? 0 : pitch) + jitter(rng), y + (across ? pitch : 0) + jitter(rng),
                            8 * Mil));
        }
    }
    return lists;
}

}  // namespace copper_layers
