/*
 * Compares numbers through CompareWithTolerance, turns a gradient into degrees between -90 and 90,
 * and tests a list for a line at a given index or for exactly four elements, all of them lines.
 */
#pragma once
// Small helpers shared by the shape recognition sources.
#include <cmath>
#include <numbers>

#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"

namespace recognition {

inline bool equalWithin(double a, double b, double tol)
{
    return CompareWithTolerance(a, b, tol) == 0;
}

inline double gradientAngle(double gradient)
{
    return std::atan(gradient) * 180.0 / std::numbers::pi;
}

inline bool isLine(const TBoardOutlineObjectList& list, int index)
{
    return list.GetRecord(index)->FElement == etLine;
}

inline bool fourLines(const TBoardOutlineObjectList& list)
{
    return list.Count() == 4 && list.ContainsLinesOnly();
}

}  // namespace recognition
