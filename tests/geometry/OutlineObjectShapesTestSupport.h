#pragma once
// Checks shared by the closed-shape and stroking tests.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"

namespace shape_test {

// Each element starts where the previous one ends; with closed, the last ends where the first starts.
inline ::testing::AssertionResult IsChain(const TBoardOutlineObjectList& list, double tol, bool closed = true)
{
    if (list.Count() == 0) {
        return ::testing::AssertionFailure() << "the list is empty";
    }
    for (int i = 0; i < list.Count(); ++i) {
        if (!closed && i == list.Count() - 1) {
            break;
        }
        const TOutlineObject& a = *list.GetRecord(i);
        const TOutlineObject& b = *list.GetRecord((i + 1) % list.Count());
        if (DistanceXY(a.FX2, a.FY2, b.FX1, b.FY1) > tol) {
            return ::testing::AssertionFailure() << "element " << i << " ends at (" << a.FX2 << ", " << a.FY2
                                                 << ") but element " << (i + 1) % list.Count() << " starts at ("
                                                 << b.FX1 << ", " << b.FY1 << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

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
