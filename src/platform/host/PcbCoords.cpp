#include "platform/host/PcbCoords.h"

#include "rtl/Math.h"

namespace {

double roundTo(double value, double scale)
{
    // Through an integer, so a value that rounds to zero is never a negative zero ("-0" in a text).
    return static_cast<double>(rtl::Round(value * scale)) / scale;
}

}  // namespace

double CoordToMils(double coord) { return roundTo(coord / 10000.0, 1e3); }

double CoordToMMs(double coord) { return roundTo(coord / 10000.0 * 0.0254, 1e5); }

double CoordToMMsTo3Decimals(double coord) { return roundTo(coord / 10000.0 * 0.0254, 1e3); }

double CoordToDisplayUnit(double coord, TUnit unit) { return unit == eMetric ? CoordToMMs(coord) : CoordToMils(coord); }

double CoordToMilsTo5Decimals(double coord) { return roundTo(coord / 10000.0, 1e5); }
