#pragma once
// Rounding and tolerant comparison shared by all geometry.
#include <cstdint>

namespace rtl {

// Nearest whole number, halves to the even neighbour (banker's rounding), kept as a double: values
// too large for any integer type, infinities and NaN come back unchanged.
double RoundHalfEven(double value);
// The same as an integer; a value that does not fit the integer type (NaN and the infinities among
// them) raises EMathError naming it.
int64_t Round(double value);
int RoundToInt(double value);

// -1, 0 or 1. a and b are equal when |a - b| <= tol. A tolerance of exactly 0 does not mean exact
// equality: it becomes max(min(|a|, |b|) * 1e-12, 1e-12), so values that differ only by
// representation error still compare equal.
int CompareWithTolerance(double a, double b, double tol);
bool SameValue(double a, double b, double tol = 0.0);

}  // namespace rtl
