// Lengths the board tests write in the board's internal units.
#pragma once

#include "platform/host/PcbTypes.h"

namespace testsupport {

// One mil.
inline constexpr TCoord kMil = 10000;

}  // namespace testsupport
