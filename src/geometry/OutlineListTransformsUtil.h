#pragma once
// Small helpers shared by the list transform and measure sources.
#include <cmath>

#include "geometry/OutlineObject.h"
#include "rtl/Math.h"

namespace outline_transforms {

// Nearest whole number, halves to the even neighbour, kept as a double. Values of 2^52 and more are
// whole already, and infinities and NaN pass through, so no value is ever forced into an integer
// type it does not fit.
inline double RoundHalfEven(double value)
{
    if (!(std::fabs(value) < 4503599627370496.0)) {
        return value;
    }
    return static_cast<double>(rtl::Round(value));
}

// Distance between an element's two points: a line's length, an arc's chord.
inline double ChordLength(const TOutlineObject& e)
{
    return std::hypot(e.FX2 - e.FX1, e.FY2 - e.FY1);
}

}  // namespace outline_transforms
