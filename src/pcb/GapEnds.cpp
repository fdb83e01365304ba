/*
 * Gives the gap code its geometry: where a track or arc starts and ends, which ends of two
 * primitives lie within a tolerance, and at what angle a point lies about a centre. The end tests
 * read both primitives through endsOf into Ends values and compare them with PointsWithinDistance,
 * so they share one notion of touching. No state is kept between calls, but IsFullCircleArc can
 * change the arc it is asked about.
 */
#include <cmath>
#include <numbers>

#include "geometry/MathUtils.h"
#include "pcb/DuplicateChecks.h"
#include "pcb/GapClosing.h"

namespace {

// In degrees, the most a start or end angle may miss its nominal value and still count as a full
// circle.
constexpr double kFullCircleSlack = 0.1;

struct Ends {
    TCoord sx = 0, sy = 0, ex = 0, ey = 0;
};

Ends endsOf(const std::shared_ptr<IPCB_Primitive>& primitive)
{
    Ends e;
    GetPrimitiveEndPoints(primitive, e.sx, e.sy, e.ex, e.ey);
    return e;
}

}  // namespace

void GetPrimitiveEndPoints(const std::shared_ptr<IPCB_Primitive>& primitive, TCoord& startX, TCoord& startY,
                           TCoord& endX, TCoord& endY)
{
    // Null, or a primitive that is neither track nor arc, keeps these zeros and so seems to have
    // both ends at the origin. Two such primitives would appear to touch, so callers have to sort
    // by kind first.
    startX = startY = endX = endY = 0;
    if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(primitive)) {
        startX = track->GetState_X1();
        startY = track->GetState_Y1();
        endX = track->GetState_X2();
        endY = track->GetState_Y2();
    } else if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(primitive)) {
        startX = arc->GetState_StartX();
        startY = arc->GetState_StartY();
        endX = arc->GetState_EndX();
        endY = arc->GetState_EndY();
    }
}

// The limit is inclusive and radial, not per axis: with a tolerance of 5, offsets of 3 and 4 pass,
// but 5 and 5 (about 7.07) do not.
bool PointsWithinDistance(TCoord x1, TCoord y1, TCoord x2, TCoord y2, TCoord tolerance)
{
    // The length of the line between them, as an outline line measures itself.
    return DistanceXY(x1, y1, x2, y2) <= tolerance;
}

// The first pair within tolerance wins, even if a later pair is closer. In the code, P's end is
// named first and Q's second.
TEndPairCode FindFirstTouchingEndPair(const std::shared_ptr<IPCB_Primitive>& p,
                                      const std::shared_ptr<IPCB_Primitive>& q, TCoord tolerance)
{
    const Ends a = endsOf(p);
    const Ends b = endsOf(q);
    if (PointsWithinDistance(a.sx, a.sy, b.sx, b.sy, tolerance))
        return epStartStart;
    if (PointsWithinDistance(a.ex, a.ey, b.sx, b.sy, tolerance))
        return epEndStart;
    if (PointsWithinDistance(a.sx, a.sy, b.ex, b.ey, tolerance))
        return epStartEnd;
    if (PointsWithinDistance(a.ex, a.ey, b.ex, b.ey, tolerance))
        return epEndEnd;
    return epNone;
}

bool EndPairMeets(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                  TEndPairCode code, TCoord tolerance)
{
    const Ends a = endsOf(p);
    const Ends b = endsOf(q);
    // The code is split into one choice per primitive: epEndStart gives false here and true for Q,
    // so P's end is compared with Q's start.
    const bool pStart = code == epStartStart || code == epStartEnd;
    const bool qStart = code == epStartStart || code == epEndStart;
    return code != epNone && PointsWithinDistance(pStart ? a.sx : a.ex, pStart ? a.sy : a.ey, qStart ? b.sx : b.ex,
                                                  qStart ? b.sy : b.ey, tolerance);
}

// Flags are only set, never cleared, so one value can gather the matches of many neighbours. Each
// end of Q marks at most one end of P, with P's start tried first.
void FindTouchingEnds(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                      TCoord tolerance, TEndConnections& flags)
{
    const Ends a = endsOf(p);
    const Ends b = endsOf(q);
    if (PointsWithinDistance(a.sx, a.sy, b.sx, b.sy, tolerance))
        flags.StartStart = true;
    else if (PointsWithinDistance(a.ex, a.ey, b.sx, b.sy, tolerance))
        flags.EndStart = true;
    if (PointsWithinDistance(a.sx, a.sy, b.ex, b.ey, tolerance))
        flags.StartEnd = true;
    else if (PointsWithinDistance(a.ex, a.ey, b.ex, b.ey, tolerance))
        flags.EndEnd = true;
}

// Degrees counterclockwise from the positive x axis, or -1 when the point is the centre itself and
// has no direction.
double AngleOfPointAboutCentre(double centreX, double centreY, double pointX, double pointY)
{
    const double dx = pointX - centreX;
    const double dy = pointY - centreY;
    if (dx == 0.0 && dy == 0.0)
        return -1.0;
    // Handled apart because a point straight to the right would otherwise reach 360.0 - g and give
    // 360 instead of 0.
    if (dy == 0.0)
        return dx > 0.0 ? 0.0 : 180.0;
    if (dx == 0.0)
        return dy > 0.0 ? 90.0 : 270.0;
    // The angle to the x axis within one quadrant; the signs then place it. For dx = -1, dy = -1,
    // g is 45 and the result 225.
    const double g = std::atan(std::abs(dy) / std::abs(dx)) * 180.0 / std::numbers::pi;
    if (dx > 0.0)
        return dy > 0.0 ? g : 360.0 - g;
    return dy > 0.0 ? 180.0 - g : 180.0 + g;
}

// More than a test: an arc that is nearly a full circle gets its angles set to exact values.
bool IsFullCircleArc(const std::shared_ptr<IPCB_Primitive>& primitive)
{
    const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(primitive);
    if (!arc)
        return false;
    const double start = arc->GetState_StartAngle();
    const double end = arc->GetState_EndAngle();
    if (start == 0.0 && end == 360.0)
        return true;
    // For example, 0.05 to 359.95 is stored as 0 to 360.
    if (AnglesWithinTolerance(kFullCircleSlack, start, 0.0) && AnglesWithinTolerance(kFullCircleSlack, end, 360.0)) {
        arc->SetState_StartAngle(0.0);
        arc->SetState_EndAngle(360.0);
        return true;
    }
    // Only an arc that runs nearly all the way round from 180 back to 180; one from 179.95 to 180.05
    // is a sliver, which a full circle would replace with a shape that was never drawn.
    if (AnglesWithinTolerance(kFullCircleSlack, start, 180.0) && AnglesWithinTolerance(kFullCircleSlack, end, 180.0) &&
        end <= start) {
        // A start of 180.05 and an end of 179.95 come here. Equal angles pass as well, so 180 to
        // 180 counts as a full circle.
        arc->SetState_StartAngle(180.0);
        arc->SetState_EndAngle(180.0);
        return true;
    }
    return false;
}
