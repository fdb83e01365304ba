#include "rtl/Math.h"

#include <algorithm>
#include <cmath>

namespace rtl {

int64_t Round(double value)
{
    // nearbyint honours the current rounding mode, which is round-to-nearest-even unless changed.
    const double r = std::nearbyint(value);
    if (std::fabs(r - value) == 0.5) {
        // Defensive: guarantee halves to even whatever the process rounding mode is.
        const double fl = std::floor(value);
        return static_cast<int64_t>(std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0);
    }
    return static_cast<int64_t>(r);
}

int RoundToInt(double value)
{
    return static_cast<int>(Round(value));
}

int CompareWithTolerance(double a, double b, double tol)
{
    if (tol == 0.0)
        tol = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    if (std::fabs(a - b) <= tol)
        return 0;
    return a < b ? -1 : 1;
}

bool SameValue(double a, double b, double tol)
{
    return CompareWithTolerance(a, b, tol) == 0;
}

}  // namespace rtl
