#pragma once
// Assertions on outline elements and lists, with readable failure messages: chains that close, loops
// that are the same from any start and in either direction, and element and list equality.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "geometry/OutlineList.h"

// How an element prints in a failed assertion: its kind, points, centre and radius, angles.
inline void PrintTo(const TOutlineObject& e, std::ostream* out)
{
    *out << e.GetElementName() << " (" << e.FX1 << ", " << e.FY1 << ") -> (" << e.FX2 << ", " << e.FY2 << ")";
    if (e.FElement != etLine) {
        *out << " centre (" << e.FXC << ", " << e.FYC << ") r " << e.FRad << " angles " << e.FStartAngle << " .. "
             << e.FEndAngle << (e.FIsCw ? " cw" : "");
    }
}

inline std::string DescribeElement(const TOutlineObject& e)
{
    std::ostringstream text;
    PrintTo(e, &text);
    return text.str();
}

namespace geometry_assert {

// Each element ends where the next one starts; with `closed`, the last ends where the first starts.
inline ::testing::AssertionResult IsChain(const TBoardOutlineObjectList& list, double tol, bool closed = true)
{
    const int n = list.Count();
    if (n == 0) {
        return ::testing::AssertionFailure() << "the list is empty";
    }
    for (int i = 0; i < n; ++i) {
        if (!closed && i == n - 1) {
            break;
        }
        const TOutlineObject& a = *list.GetRecord(i);
        const TOutlineObject& b = *list.GetRecord((i + 1) % n);
        if (!(std::fabs(a.FX2 - b.FX1) <= tol && std::fabs(a.FY2 - b.FY1) <= tol)) {
            return ::testing::AssertionFailure() << "element " << i << " " << DescribeElement(a)
                                                 << " does not meet element " << (i + 1) % n << " "
                                                 << DescribeElement(b);
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult IsClosedChain(const TBoardOutlineObjectList& list, double tol)
{
    return IsChain(list, tol, true);
}

// The corners of a chain in order: each element's start point.
inline std::vector<std::pair<double, double>> Corners(const TBoardOutlineObjectList& list)
{
    std::vector<std::pair<double, double>> corners;
    for (const TOutlineObjectPtr& e : list) {
        corners.emplace_back(e->FX1, e->FY1);
    }
    return corners;
}

// The same closed loop of corners, whichever corner it starts at and whichever way it runs.
inline ::testing::AssertionResult SameLoop(const TBoardOutlineObjectList& actual,
                                           const TBoardOutlineObjectList& expected, double tol)
{
    const auto a = Corners(actual);
    const auto e = Corners(expected);
    if (a.size() != e.size()) {
        return ::testing::AssertionFailure() << "the loops have " << a.size() << " and " << e.size() << " corners";
    }
    const std::size_t n = a.size();
    auto near = [tol](const std::pair<double, double>& p, const std::pair<double, double>& q) {
        return std::fabs(p.first - q.first) <= tol && std::fabs(p.second - q.second) <= tol;
    };
    for (std::size_t start = 0; start < n; ++start) {
        for (const bool forward : {true, false}) {
            bool all = true;
            for (std::size_t k = 0; k < n && all; ++k) {
                all = near(a[k], e[forward ? (start + k) % n : (start + n - k) % n]);
            }
            if (all) {
                return ::testing::AssertionSuccess();
            }
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the loops differ; actual corners:";
    for (const auto& [x, y] : a) {
        failure << " (" << x << ", " << y << ")";
    }
    failure << "; expected:";
    for (const auto& [x, y] : e) {
        failure << " (" << x << ", " << y << ")";
    }
    return failure;
}

// Same kind, points, centre, radius, angles (each within tol) and direction.
inline ::testing::AssertionResult SameElement(const TOutlineObject& actual, const TOutlineObject& expected,
                                              double tol)
{
    const double a[] = {actual.FX1, actual.FY1, actual.FX2, actual.FY2, actual.FXC, actual.FYC,
                        actual.FRad, actual.FStartAngle, actual.FEndAngle};
    const double e[] = {expected.FX1, expected.FY1, expected.FX2, expected.FY2, expected.FXC, expected.FYC,
                        expected.FRad, expected.FStartAngle, expected.FEndAngle};
    bool same = actual.FElement == expected.FElement && actual.FIsCw == expected.FIsCw;
    for (std::size_t i = 0; i < std::size(a) && same; ++i) {
        same = std::fabs(a[i] - e[i]) <= tol || (std::isnan(a[i]) && std::isnan(e[i]));
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << DescribeElement(actual) << " is not " << DescribeElement(expected);
}

// The same elements in the same order (SameElement each).
inline ::testing::AssertionResult SameElements(const TBoardOutlineObjectList& actual,
                                               const TBoardOutlineObjectList& expected, double tol)
{
    if (actual.Count() != expected.Count()) {
        return ::testing::AssertionFailure() << "the lists hold " << actual.Count() << " and " << expected.Count()
                                             << " elements";
    }
    for (int i = 0; i < actual.Count(); ++i) {
        if (auto same = SameElement(*actual.GetRecord(i), *expected.GetRecord(i), tol); !same) {
            return ::testing::AssertionFailure() << "element " << i << ": " << same.message();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace geometry_assert
