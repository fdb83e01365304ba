/*
 * Rounds halves to the even neighbour and compares doubles within a tolerance. The integer
 * versions round first and check the range afterwards, so a value is judged by its rounded result.
 */
#include "rtl/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "rtl/Exception.h"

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
    // An exact half goes to whichever neighbour is even: 2.5 gives 2, 3.5 gives 4, and -2.5 has
    // floor -3, which is odd, so it gives -2.
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

namespace {

[[noreturn]] void throwNotRoundable(double value, const char* type)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    throw EMathError(std::string("Cannot round ") + text + " to " + type);
}

}  // namespace

int64_t Round(double value)
{
    // Converting a value outside the target's range (NaN and the infinities among them) would be
    // undefined; [-2^63, 2^63) is exactly what fits.
    const double r = RoundHalfEven(value);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throwNotRoundable(value, "a 64-bit integer");
    return static_cast<int64_t>(r);
}

int RoundToInt(double value)
{
    const double r = RoundHalfEven(value);
    // Both int limits are exact as doubles, so the upper one can be included; NaN fails the test
    // and raises.
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        throwNotRoundable(value, "an integer");
    return static_cast<int>(r);
}

int CompareWithTolerance(double a, double b, double tol)
{
    // The tolerance grows with the smaller magnitude: at 1000000 it is 0.000001, and below 1 the
    // floor of 1e-12 applies.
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
