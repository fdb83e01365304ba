#include "rtl/Math.h"

#include <algorithm>
#include <cmath>

namespace rtl {

double RoundHalfEven(double value)
{
    // From 2^52 on every double is whole already.
    if (!(std::fabs(value) < 4503599627370496.0))
        return value;
    const double fl = std::floor(value);
    const double diff = value - fl;
    if (diff < 0.5)
        return fl;
    if (diff > 0.5)
        return fl + 1.0;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

int64_t Round(double value)
{
    return static_cast<int64_t>(RoundHalfEven(value));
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
