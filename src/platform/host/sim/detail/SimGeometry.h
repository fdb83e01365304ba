#pragma once
// Plane geometry of the simulated objects: extents in doubles rounded outwards to whole units, and the
// turns and mirrors a component applies to its members.
#include <utility>
#include <vector>

#include "platform/host/PcbTypes.h"

namespace sim::detail {

// An extent that grows by points and circles; empty until the first one.
class Extent {
public:
    void Add(double x, double y);
    void AddCircle(double x, double y, double radius);
    void Add(const Extent& other);
    void Add(const TCoordRect& rect);
    void Inflate(double by);
    bool Empty() const { return empty_; }
    // Rounded outwards, so the rectangle holds every point; (0, 0, 0, 0) when empty.
    TCoordRect Rect() const;

private:
    bool empty_ = true;
    double left_ = 0, bottom_ = 0, right_ = 0, top_ = 0;
};

struct Point {
    double x = 0;
    double y = 0;
};

// A point turned about a centre by degrees, anticlockwise.
Point Rotated(Point p, Point centre, double degrees);
// A point mirrored across the line through the centre at the axis angle.
Point Reflected(Point p, Point centre, double axisDegrees);
// The point turned by degrees about the origin: a vector in a turned frame.
Point Turned(Point p, double degrees);

// Degrees brought into [0, 360).
double NormalisedAngle(double degrees);
// Anticlockwise sweep from start to end in (0, 360]; equal angles sweep the full circle.
double Sweep(double startDegrees, double endDegrees);
// An arc's angles after its centre line was turned by degrees, or mirrored across an axis (which
// reverses it). A full circle stays 0 to 360; otherwise the start lies in [0, 360) and the end follows
// it by the sweep.
std::pair<double, double> RotatedArc(double start, double end, double degrees);
std::pair<double, double> ReflectedArc(double start, double end, double axisDegrees);

// The points of an arc's centre line that bound it: its ends and the quadrant points it passes.
void AddArc(Extent& extent, Point centre, double radius, double startDegrees, double endDegrees);

TCoord RoundedCoord(double value);
Point PointOf(TCoord x, TCoord y);
// A point in whole units turned or mirrored in place, rounded to whole units.
void RotateCoords(TCoord& x, TCoord& y, Point centre, double degrees);
void ReflectCoords(TCoord& x, TCoord& y, Point centre, double axisDegrees);

// A closed outline of segments (the first `count` entries; the one after closes it).
void AddSegments(Extent& extent, const std::vector<TPolySegment>& segments, int count);
void TranslateSegments(std::vector<TPolySegment>& segments, TCoord dx, TCoord dy);
void RotateSegments(std::vector<TPolySegment>& segments, Point centre, double degrees);
// Mirrored and walked the other way round, so arcs still run anticlockwise.
void ReflectSegments(std::vector<TPolySegment>& segments, int count, Point centre, double axisDegrees);

}  // namespace sim::detail
