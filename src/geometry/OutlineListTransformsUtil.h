#pragma once
// Small helpers shared by the list transform and measure sources.
#include <cmath>

#include "geometry/OutlineObject.h"

namespace outline_transforms {

// Distance between an element's two points: a line's length, an arc's chord.
inline double ChordLength(const TOutlineObject& e)
{
    return std::hypot(e.FX2 - e.FX1, e.FY2 - e.FY1);
}

}  // namespace outline_transforms
