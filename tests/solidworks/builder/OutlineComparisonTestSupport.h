#pragma once
// Outline lists compared as the read-back sees them: elements matched by their ends (and centre and
// radius) within a few internal units, in any order and either direction, and the area a closed chain
// of lines and arcs encloses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/OutlineList.h"

namespace testsupport {

inline constexpr double kUnits = 10;  // internal units an end point may move on the way

inline bool near(double a, double b) { return std::abs(a - b) <= kUnits; }

inline bool sameEnds(const TOutlineObject& a, const TOutlineObject& b)
{
    return (near(a.FX1, b.FX1) && near(a.FY1, b.FY1) && near(a.FX2, b.FX2) && near(a.FY2, b.FY2)) ||
           (near(a.FX1, b.FX2) && near(a.FY1, b.FY2) && near(a.FX2, b.FX1) && near(a.FY2, b.FY1));
}

// Lines and arcs by their ends (and centre and radius), circles and pads by centre and radius.
inline bool sameElement(const TOutlineObject& a, const TOutlineObject& b)
{
    const bool round = [](TElementType k) { return k == etCircle || k == etCircularPad || k == etHole; }(a.FElement);
    if (round)
        return near(a.FXC, b.FXC) && near(a.FYC, b.FYC) && near(a.FRad, b.FRad);
    if (a.FElement == etArc)
        return b.FElement == etArc && sameEnds(a, b) && near(a.FXC, b.FXC) && near(a.FYC, b.FYC) && near(a.FRad, b.FRad);
    return a.FElement == b.FElement && sameEnds(a, b);
}

inline void expectSameElements(const TBoardOutlineObjectList& expected, const TBoardOutlineObjectList& read)
{
    ASSERT_EQ(read.Count(), expected.Count());
    std::vector<bool> used(static_cast<std::size_t>(read.Count()), false);
    for (const auto& e : expected) {
        bool found = false;
        for (int i = 0; i < read.Count() && !found; ++i)
            if (!used[static_cast<std::size_t>(i)] && sameElement(*e, *read.GetRecord(i)))
                used[static_cast<std::size_t>(i)] = found = true;
        EXPECT_TRUE(found) << e->FElement << " " << e->FX1 << ", " << e->FY1 << " ; " << e->FX2 << ", " << e->FY2;
    }
}

// The points along an element from one end to the other; an arc sampled along its counter-clockwise
// sweep, whichever end it starts from.
inline std::vector<std::pair<double, double>> along(const TOutlineObject& e, bool fromFirst)
{
    std::vector<std::pair<double, double>> points;
    if (e.FElement == etArc) {
        const double sweep = std::fmod(e.FEndAngle - e.FStartAngle + 720.0, 360.0) * M_PI / 180.0;
        const double a1 = std::atan2(e.FY1 - e.FYC, e.FX1 - e.FXC);
        const bool ccwFromFirst =
            std::hypot(e.FXC + e.FRad * std::cos(a1 + sweep) - e.FX2, e.FYC + e.FRad * std::sin(a1 + sweep) - e.FY2) <
            kUnits * 10;
        const double start = ccwFromFirst ? a1 : std::atan2(e.FY2 - e.FYC, e.FX2 - e.FXC);
        for (int i = 0; i <= 64; ++i) {
            const double a = start + sweep * i / 64;
            points.emplace_back(e.FXC + e.FRad * std::cos(a), e.FYC + e.FRad * std::sin(a));
        }
        if (ccwFromFirst != fromFirst)
            std::reverse(points.begin(), points.end());
        return points;
    }
    points = {{e.FX1, e.FY1}, {e.FX2, e.FY2}};
    if (!fromFirst)
        std::reverse(points.begin(), points.end());
    return points;
}

// The area a closed chain of lines and arcs encloses, the elements taken in chain order.
inline double enclosedArea(const TBoardOutlineObjectList& list)
{
    std::vector<bool> used(static_cast<std::size_t>(list.Count()), false);
    std::vector<std::pair<double, double>> ring = along(*list.GetRecord(0), true);
    used[0] = true;
    for (int n = 1; n < list.Count(); ++n) {
        const auto [x, y] = ring.back();
        for (int i = 0; i < list.Count(); ++i) {
            const auto& e = *list.GetRecord(i);
            if (used[static_cast<std::size_t>(i)])
                continue;
            const bool first = std::hypot(e.FX1 - x, e.FY1 - y) <= kUnits * 10;
            if (first || std::hypot(e.FX2 - x, e.FY2 - y) <= kUnits * 10) {
                const auto points = along(e, first);
                ring.insert(ring.end(), points.begin() + 1, points.end());
                used[static_cast<std::size_t>(i)] = true;
                break;
            }
        }
    }
    double area = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const auto& [x1, y1] = ring[i];
        const auto& [x2, y2] = ring[(i + 1) % ring.size()];
        area += x1 * y2 - x2 * y1;
    }
    return std::abs(area) / 2;
}

}  // namespace testsupport
