#pragma once
// The turn about the board normal that a transform's rotation rows give, shared by the two decoders of
// component transforms (each with its own answer when no case holds).

// c is entry 0 of the transform, s entry 3 (front orientation) or 6 (top orientation). Quadrants are
// taken when c or s lies within a rounding tolerance of 1 or -1; other angles come from the arcsine of
// |s|. Degrees in [0, 360); False, and angle untouched, when no case holds.
bool AngleFromRotationEntries(double c, double s, bool frontOrientation, double& angle);
