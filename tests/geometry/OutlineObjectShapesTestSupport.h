#pragma once
// Checks shared by the closed-shape and stroking tests.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"
#include "support/GeometryAssertions.h"

namespace shape_test {

using geometry_assert::IsChain;

inline bool AllLines(const TBoardOutlineObjectList& list)
{
    for (const TOutlineObjectPtr& e : list) {
        if (e->FElement != etLine) {
            return false;
        }
    }
    return true;
}

// Start points of a chain of lines, in order.
inline std::vector<TDoublePoint> Vertices(const TBoardOutlineObjectList& list)
{
    std::vector<TDoublePoint> points;
    for (const TOutlineObjectPtr& e : list) {
        points.push_back({e->FX1, e->FY1});
    }
    return points;
}

// Unsigned area enclosed by a closed chain of lines.
inline double Area(const TBoardOutlineObjectList& list)
{
    double twice = 0;
    for (const TOutlineObjectPtr& e : list) {
        twice += e->FX1 * e->FY2 - e->FX2 * e->FY1;
    }
    return std::fabs(twice) / 2;
}

// Sweep in degrees, 0 to 360, from angle a anticlockwise to angle b (both about the same centre).
inline double SweepBetween(double a, double b)
{
    double s = std::fmod(b - a, 360.0);
    return s < 0 ? s + 360 : s;
}

inline double PointAngleDegrees(double x, double y, double xc, double yc)
{
    return std::atan2(y - yc, x - xc) * 180.0 / 3.14159265358979323846;
}

}  // namespace shape_test
