#pragma once
// Outline fixtures for the recognition and construction tests.
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "geometry/OutlineList.h"

namespace recognition_test {

using Points = std::vector<std::pair<double, double>>;

// A closed outline of lines through the points, in order.
inline void addPolygon(TBoardOutlineObjectList& list, const Points& p)
{
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        list.AddLine(a.first, a.second, b.first, b.second);
    }
}

// The corners of a w x h rectangle centred on (xc, yc), turned by `degrees`, from the lower left.
inline Points rectangleCorners(double xc, double yc, double w, double h, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    Points corners;
    for (const auto& [dx, dy] : Points{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}) {
        corners.emplace_back(xc + dx * std::cos(a) - dy * std::sin(a), yc + dx * std::sin(a) + dy * std::cos(a));
    }
    return corners;
}

// A regular polygon of n sides about (xc, yc), the first vertex at angle 0.
inline Points regularPolygon(double xc, double yc, double r, int n)
{
    Points p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        p.emplace_back(xc + r * std::cos(a), yc + r * std::sin(a));
    }
    return p;
}

// An arc about (xc, yc) from angle a1 to a2, anticlockwise, with its end points.
inline int addArc(TBoardOutlineObjectList& list, double xc, double yc, double r, double a1, double a2)
{
    return list.AddArc(0, 0, 0, 0, xc, yc, r, a1, a2);
}

}  // namespace recognition_test
