/*
 * Computes bounds and applies turns and mirrorings to points, arcs and polygon segments. Angles
 * are in degrees, counter-clockwise with y upwards, and an arc runs from its start angle to its
 * end angle in that direction. The work is done in double: Extent rounds outwards only when Rect
 * is asked for, and moved coordinates are rounded as they are written back. The segment functions
 * build on the point and arc functions, so vertices, centres and angles follow the same
 * transformation.
 */
#include "platform/host/sim/detail/SimGeometry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "rtl/Math.h"

namespace sim::detail {

namespace {

constexpr double kPi = 3.1415926535897932385;
// Rounding noise of a turned coordinate; a side closer than this to a whole unit is taken as on it.
constexpr double kNoise = 1e-6;

double radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

void Extent::Add(double x, double y)
{
    // The first point sets all four sides, so the initial values never count as part of the
    // bounds.
    if (empty_) {
        left_ = right_ = x;
        bottom_ = top_ = y;
        empty_ = false;
        return;
    }
    left_ = std::min(left_, x);
    right_ = std::max(right_, x);
    bottom_ = std::min(bottom_, y);
    top_ = std::max(top_, y);
}

void Extent::AddCircle(double x, double y, double radius)
{
    Add(x - radius, y - radius);
    Add(x + radius, y + radius);
}

void Extent::Add(const Extent& other)
{
    // An empty extent has no sides to merge; adding its stored values would stretch this one to a
    // place nothing occupies.
    if (other.empty_)
        return;
    Add(other.left_, other.bottom_);
    Add(other.right_, other.top_);
}

void Extent::Add(const TCoordRect& rect)
{
    Add(rect.left, rect.bottom);
    Add(rect.right, rect.top);
}

void Extent::Inflate(double by)
{
    // Growing nothing must stay nothing, or a margin would turn an empty extent into a real
    // rectangle.
    if (empty_)
        return;
    left_ -= by;
    bottom_ -= by;
    right_ += by;
    top_ += by;
}

TCoordRect Extent::Rect() const
{
    if (empty_)
        return TCoordRect{};
    // Rounds outwards so the rectangle covers the shape, after taking off the noise: a right side
    // of 10.0000004 stays 10, while 10.2 becomes 11.
    return TCoordRect{static_cast<TCoord>(std::floor(left_ + kNoise)), static_cast<TCoord>(std::floor(bottom_ + kNoise)),
                      static_cast<TCoord>(std::ceil(right_ - kNoise)), static_cast<TCoord>(std::ceil(top_ - kNoise))};
}

// Turns about the origin, counter-clockwise: (10, 0) by 90 degrees becomes (0, 10), apart from
// rounding noise.
Point Turned(Point p, double degrees)
{
    const double c = std::cos(radians(degrees));
    const double s = std::sin(radians(degrees));
    return Point{p.x * c - p.y * s, p.x * s + p.y * c};
}

Point Rotated(Point p, Point centre, double degrees)
{
    const Point v = Turned(Point{p.x - centre.x, p.y - centre.y}, degrees);
    return Point{centre.x + v.x, centre.y + v.y};
}

// Mirrors across the line through the centre at the axis angle, using twice that angle. A 90
// degree axis through the origin takes (3, 4) to (-3, 4).
Point Reflected(Point p, Point centre, double axisDegrees)
{
    const double c = std::cos(radians(2 * axisDegrees));
    const double s = std::sin(radians(2 * axisDegrees));
    const double x = p.x - centre.x;
    const double y = p.y - centre.y;
    return Point{centre.x + x * c + y * s, centre.y + x * s - y * c};
}

double NormalisedAngle(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    // fmod keeps the sign, so -90 has become 270 above. A tiny negative angle plus 360 can round
    // to exactly 360, which has to wrap to 0 to stay in range.
    return a >= 360.0 ? 0.0 : a;
}

double Sweep(double startDegrees, double endDegrees)
{
    const double sweep = NormalisedAngle(endDegrees - startDegrees);
    // Equal angles mean a full circle, so the sweep is never 0. From 350 to 10 the difference -340
    // becomes a sweep of 20.
    return sweep == 0.0 ? 360.0 : sweep;
}

namespace {

std::pair<double, double> arcFrom(double start, double sweep)
{
    if (sweep >= 360.0)
        return {0.0, 360.0};
    const double s = NormalisedAngle(start);
    // The end may pass 360 so that it stays above the start: start 350 with sweep 20 gives 350 and
    // 370. Full circles always come out as 0 and 360.
    return {s, s + sweep};
}

}  // namespace

std::pair<double, double> RotatedArc(double start, double end, double degrees)
{
    return arcFrom(start + degrees, Sweep(start, end));
}

std::pair<double, double> ReflectedArc(double start, double end, double axisDegrees)
{
    // Mirroring reverses the direction, so the old end becomes the new start. An arc from 0 to 90
    // on a 90 degree axis starts at 180 - 90 = 90 and ends at 180.
    return arcFrom(2 * axisDegrees - end, Sweep(start, end));
}

void AddArc(Extent& extent, Point centre, double radius, double startDegrees, double endDegrees)
{
    const double sweep = Sweep(startDegrees, endDegrees);
    const auto addAt = [&](double degrees) {
        extent.Add(centre.x + radius * std::cos(radians(degrees)), centre.y + radius * std::sin(radians(degrees)));
    };
    addAt(startDegrees);
    addAt(startDegrees + sweep);
    // The quadrant points exactly, without the noise of cos and sin.
    const Point quadrantPoints[] = {{centre.x + radius, centre.y},
                                    {centre.x, centre.y + radius},
                                    {centre.x - radius, centre.y},
                                    {centre.x, centre.y - radius}};
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        // An arc reaches furthest at its ends or at the quadrant points it sweeps over. From 45 to
        // 135 the sweep is 90: the top lies 45 past the start and is added, the right side lies
        // 315 past it and is not.
        if (NormalisedAngle(90.0 * quadrant - startDegrees) <= sweep)
            extent.Add(quadrantPoints[quadrant].x, quadrantPoints[quadrant].y);
    }
}

TCoord RoundedCoord(double value) { return static_cast<TCoord>(rtl::Round(value)); }

Point PointOf(TCoord x, TCoord y) { return Point{static_cast<double>(x), static_cast<double>(y)}; }

namespace {

void setPoint(TCoord& x, TCoord& y, Point p)
{
    x = RoundedCoord(p.x);
    y = RoundedCoord(p.y);
}

}  // namespace

void RotateCoords(TCoord& x, TCoord& y, Point centre, double degrees)
{
    // PointOf copies both coordinates before either is written, so the new y is not computed from
    // the new x.
    setPoint(x, y, Rotated(PointOf(x, y), centre, degrees));
}

void ReflectCoords(TCoord& x, TCoord& y, Point centre, double axisDegrees)
{
    setPoint(x, y, Reflected(PointOf(x, y), centre, axisDegrees));
}

void AddSegments(Extent& extent, const std::vector<TPolySegment>& segments, int count)
{
    // Entries past count are ignored, and a count above the vector's size is cut to it.
    for (int i = 0; i < count && i < static_cast<int>(segments.size()); ++i) {
        const TPolySegment& s = segments[static_cast<size_t>(i)];
        extent.Add(s.vx, s.vy);
        if (s.Kind == ePolySegmentArc)
            AddArc(extent, Point{static_cast<double>(s.cx), static_cast<double>(s.cy)}, s.Radius, s.Angle1, s.Angle2);
    }
}

void TranslateSegments(std::vector<TPolySegment>& segments, TCoord dx, TCoord dy)
{
    for (TPolySegment& s : segments) {
        s.vx += dx;
        s.vy += dy;
        s.cx += dx;
        s.cy += dy;
    }
}

void RotateSegments(std::vector<TPolySegment>& segments, Point centre, double degrees)
{
    // Runs over the whole vector, including entries beyond the polygon's count, so a closing copy
    // of the first vertex moves along.
    for (TPolySegment& s : segments) {
        RotateCoords(s.vx, s.vy, centre, degrees);
        RotateCoords(s.cx, s.cy, centre, degrees);
        if (s.Kind == ePolySegmentArc)
            std::tie(s.Angle1, s.Angle2) = RotatedArc(s.Angle1, s.Angle2, degrees);
    }
}

void ReflectSegments(std::vector<TPolySegment>& segments, int count, Point centre, double axisDegrees)
{
    // A count that does not fit the vector leaves the segments unchanged.
    if (count <= 0 || static_cast<int>(segments.size()) < count)
        return;
    std::vector<TPolySegment> reflected(segments.size());
    for (int j = 0; j < count; ++j) {
        // Mirroring reverses the direction of travel, so the segments are taken backwards. Each
        // runs from its vertex to the next, so the reversed one starts at the old end: with 4
        // segments, new 0 is old 3 starting at old vertex 0, and new 1 is old 2 starting at old
        // vertex 3.
        const int i = count - 1 - j;
        const TPolySegment& old = segments[static_cast<size_t>(i)];
        TPolySegment& s = reflected[static_cast<size_t>(j)];
        s.Kind = old.Kind;
        s.Radius = old.Radius;
        const TPolySegment& next = segments[static_cast<size_t>((i + 1) % count)];
        s.vx = next.vx;
        s.vy = next.vy;
        ReflectCoords(s.vx, s.vy, centre, axisDegrees);
        s.cx = old.cx;
        s.cy = old.cy;
        ReflectCoords(s.cx, s.cy, centre, axisDegrees);
        if (old.Kind == ePolySegmentArc)
            std::tie(s.Angle1, s.Angle2) = ReflectedArc(old.Angle1, old.Angle2, axisDegrees);
    }
    // Entries past count become copies of the new first vertex, which keeps a closing vertex in
    // step with the changed start.
    for (size_t k = static_cast<size_t>(count); k < reflected.size(); ++k) {
        reflected[k] = TPolySegment{};
        reflected[k].vx = reflected[0].vx;
        reflected[k].vy = reflected[0].vy;
    }
    segments = std::move(reflected);
}

}  // namespace sim::detail
