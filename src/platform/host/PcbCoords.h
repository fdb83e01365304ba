#pragma once
// The host's conversions of internal units (10000 to the mil) into the units shown to the user.
#include "platform/host/PcbTypes.h"

// Mils, rounded to 3 decimals.
double CoordToMils(double coord);
// Millimetres (1 mil = 0.0254 mm), rounded to 5 decimals.
double CoordToMMs(double coord);
// Millimetres rounded to 3 decimals: the conversion the layer stack's reports state.
double CoordToMMsTo3Decimals(double coord);
// Mils on an imperial board, millimetres on a metric one.
double CoordToDisplayUnit(double coord, TUnit unit);
// Mils rounded to 5 decimals: the conversion the height editor states.
double CoordToMilsTo5Decimals(double coord);
