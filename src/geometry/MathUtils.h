#pragma once
// Length units and the small plane-geometry routines shared by the outline model, the IDF reader and
// writer and the transform code. Free functions without state; none of them raises on bad geometry.
// Angles are degrees, anticlockwise from the positive X axis, unless a name says radians.
#include <vector>

#include "rtl/Math.h"

// Every comparison "within a tolerance" in the outline model is this one.
using rtl::CompareWithTolerance;

enum TUnitsType : int { utNONE, utMM, utTHOU, utTNM, utINCH, utMETRE, utCM };

struct TDoublePoint {
    double X = 0.0;
    double Y = 0.0;
};

// Converts through metres. utNONE and utTNM have no factor: from them the value becomes one metre,
// into them the result is 1. Callers never convert lists whose unit is one of these.
double ConvertUnits(double value, TUnitsType source, TUnitsType target);

double DegreesToRadians(double degrees);

double DistanceBetweenPoints(const TDoublePoint& a, const TDoublePoint& b);
double DistanceXY(double x1, double y1, double x2, double y2);

// Unit vector from a to b; the zero vector when the points are exactly the same.
void UnitDirection(const TDoublePoint& a, const TDoublePoint& b, TDoublePoint& direction);
double DotProduct(const TDoublePoint& a, const TDoublePoint& b);
double CrossProduct(const TDoublePoint& a, const TDoublePoint& b);

// Cosine of, and angle (0 to 180) between, the directions a->b and c->d.
double CosAngleBetween(const TDoublePoint& a, const TDoublePoint& b, const TDoublePoint& c, const TDoublePoint& d);
double AngleBetweenDegrees(const TDoublePoint& a, const TDoublePoint& b, const TDoublePoint& c,
                           const TDoublePoint& d);

// 1 for zero or more, else -1.
int SignOfValue(double value);

// Centre of the arc from start to end whose included angle (radians, positive anticlockwise) is given;
// a negative angle puts the centre on the other side of the chord.
void ArcCentreFromEndPoints(const TDoublePoint& start, const TDoublePoint& end, TDoublePoint& centre,
                            double includedAngle);
// Signed included angle of the arc from start to end about centre; direction +1 anticlockwise,
// -1 clockwise. The quarter arc (1,0) -> (0,1) about the origin gives 90 or -270.
double ArcIncludedAngle(const TDoublePoint& start, const TDoublePoint& centre, const TDoublePoint& end,
                        int direction);

// The point-angle rule of the outline element. Quadrants are numbered 1 upper right (and the positive
// X axis), 2 lower right, 3 lower left (and the centre itself), 4 upper left.
int PointQuadrant(double x, double y, double centreX, double centreY);
double PointAngleByArcTan(double x, double y, double centreX, double centreY);
// In (-90, 270]: a point right of and below the centre gets a negative angle, the centre gets 180.
double PointAngle(double x, double y, double centreX, double centreY);

void ArcRadiusAndAnglesFromPoints(double& radius, double& startAngle, double& endAngle, double centreX,
                                  double centreY, double x1, double y1, double x2, double y2);

// Writes the two intersection points of the circles; circles that touch or miss give the foot point
// twice; with coincident centres nothing is written.
void CircleIntersection(double x0, double y0, double r0, double x1, double y1, double r1, double& ix1,
                        double& iy1, double& ix2, double& iy2);

// A per-coordinate window, not a distance.
bool PointsCoincide(double x1, double y1, double x2, double y2, double tolerance);

// Afterwards x1 <= x2 and y1 <= y2.
void SortCornerCoordinates(double& x1, double& y1, double& x2, double& y2);

// Writes the row-major rotation Rx(a1) * Ry(-a2) * Rz(a3) into elements 0 to 8 of a transform array;
// the caller fills the rest. A shorter array is first grown to nine elements.
void RotationMatrixFromAngles(std::vector<double>& matrix, double a1, double a2, double a3);
