/*
 * Small tests for line elements in an outline list, and the conversion of a slope into degrees.
 */
#pragma once
// Private helpers of the shape recognition sources.
#include <cmath>
#include <numbers>

#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"

namespace recognition {

using outline_detail::Within;

// A slope of 1 gives 45 and -1 gives -45; opposite directions along a line share one angle.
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
