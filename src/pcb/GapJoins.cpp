#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "pcb/BoardContext.h"
#include "pcb/BoardModify.h"
#include "pcb/DuplicateChecks.h"
#include "pcb/GapClosing.h"
#include "rtl/Math.h"

namespace {

// Ends this close already meet; a gap is never closed between them.
constexpr TCoord kAlreadyJoined = 5;

// The pair made of the two ends the code leaves out.
TEndPairCode otherEnds(TEndPairCode code)
{
    switch (code) {
    case epStartStart: return epEndEnd;
    case epEndEnd: return epStartStart;
    case epStartEnd: return epEndStart;
    case epEndStart: return epStartEnd;
    default: return epNone;
    }
}
// The second try at an intersection of crossing circles (1 mil).
constexpr TCoord kIntersectionRetryTolerance = 10000;
// Centre distances are taken on values divided by this, so that squares of board coordinates stay small.
constexpr double kDistanceScale = 1000.0;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

template <class Primitive, class Change>
void modify(const std::shared_ptr<Primitive>& primitive, Change&& change)
{
    BeginPrimitiveModify(primitive);
    change(*primitive);
    EndPrimitiveModify(primitive);
}

bool pointsMatch(double x1, double y1, double x2, double y2, TCoord tolerance)
{
    return ValuesWithinTolerance(static_cast<TCoord>(rtl::Round(x1)), static_cast<TCoord>(rtl::Round(x2)), tolerance) &&
           ValuesWithinTolerance(static_cast<TCoord>(rtl::Round(y1)), static_cast<TCoord>(rtl::Round(y2)), tolerance);
}

bool hasZeroCoordinate(const Point& p) { return rtl::Round(p.x) == 0 || rtl::Round(p.y) == 0; }

void addError(TInterfaceList& errors, const std::shared_ptr<IPCB_Primitive>& arc)
{
    // Few arcs fail to join, so a look through the list is cheap.
    if (std::find(errors.begin(), errors.end(), arc) == errors.end())
        errors.push_back(arc);
}

void addErrors(TInterfaceList& errors, const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b)
{
    addError(errors, a);
    addError(errors, b);
}

Point centreOf(const IPCB_Arc& arc) { return {double(arc.GetState_CenterX()), double(arc.GetState_CenterY())}; }
Point startOf(const IPCB_Arc& arc) { return {double(arc.GetState_StartX()), double(arc.GetState_StartY())}; }
Point endOf(const IPCB_Arc& arc) { return {double(arc.GetState_EndX()), double(arc.GetState_EndY())}; }

double angleAbout(const Point& centre, const Point& point)
{
    return AngleOfPointAboutCentre(centre.x, centre.y, point.x, point.y);
}

// The end of A to be joined, from its centre, radius and angles.
Point joiningEnd(const std::shared_ptr<IPCB_Arc>& a, bool atStart)
{
    TCoord sx = 0, sy = 0, ex = 0, ey = 0;
    GetArcEndPoints(a, sx, sy, ex, ey);
    return atStart ? Point{double(sx), double(sy)} : Point{double(ex), double(ey)};
}

void setEndAngle(IPCB_Arc& arc, bool atStart, double angle)
{
    if (atStart)
        arc.SetState_StartAngle(angle);
    else
        arc.SetState_EndAngle(angle);
}

// B's start, else its end, when it meets the point, is aimed at the point; false when neither does.
bool aimNearEndOfB(const std::shared_ptr<IPCB_Arc>& b, const Point& point, TCoord tolerance)
{
    const Point s = startOf(*b);
    const Point e = endOf(*b);
    const bool atStart = pointsMatch(s.x, s.y, point.x, point.y, tolerance);
    if (!atStart && !pointsMatch(e.x, e.y, point.x, point.y, tolerance))
        return false;
    setEndAngle(*b, atStart, angleAbout(centreOf(*b), point));
    return true;
}

// Both arcs on one circle: the first of B's ends that meets an end of A is aimed at it.
void joinSameCircleArcs(const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b, TCoord tolerance,
                        TInterfaceList& arcErrors)
{
    const Point aEnds[] = {startOf(*a), endOf(*a)};
    const Point bEnds[] = {startOf(*b), endOf(*b)};
    for (const Point& target : aEnds)
        for (int i = 0; i < 2; ++i) {
            const Point& moving = bEnds[i];
            if (!pointsMatch(moving.x, moving.y, target.x, target.y, tolerance))
                continue;
            if (hasZeroCoordinate(target)) {
                addErrors(arcErrors, a, b);
                return;
            }
            modify(b, [&](IPCB_Arc& arc) { setEndAngle(arc, i == 0, angleAbout(centreOf(arc), target)); });
            return;
        }
    addErrors(arcErrors, a, b);
}

// Circles that touch: A's end goes to the touching point, and B's near end when it meets it.
void joinArcsAtTangentPoint(const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b, TCoord tolerance,
                            bool atStart, TInterfaceList& arcErrors)
{
    const Point ca = centreOf(*a);
    const double theta = angleAbout(ca, centreOf(*b)) * std::numbers::pi / 180.0;
    const double r = a->GetState_Radius();
    const Point touch{double(rtl::Round(ca.x + r * std::cos(theta))), double(rtl::Round(ca.y + r * std::sin(theta)))};
    if (hasZeroCoordinate(touch)) {
        addErrors(arcErrors, a, b);
        return;
    }
    modify(a, [&](IPCB_Arc& arc) { setEndAngle(arc, atStart, angleAbout(ca, touch)); });
    bool joined = false;
    modify(b, [&](IPCB_Arc&) { joined = aimNearEndOfB(b, touch, tolerance); });
    if (!joined)
        addErrors(arcErrors, a, b);
}

// Crossing circles: A's end goes to the intersection point it meets, and B's near end to it too.
// True when B then has an end within 1 unit of A's.
bool joinArcsAtIntersection(const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b,
                            std::int64_t distance, TCoord tolerance, bool atStart)
{
    if (distance == 0)
        return false;
    const double s = kDistanceScale;
    const Point ca{a->GetState_CenterX() / s, a->GetState_CenterY() / s};
    const Point cb{b->GetState_CenterX() / s, b->GetState_CenterY() / s};
    const double ra = a->GetState_Radius() / s;
    const double rb = b->GetState_Radius() / s;
    const double d = static_cast<double>(distance) / s;
    const double along = (ra * ra - rb * rb + d * d) / (2.0 * d);
    // The distance is rounded, so circles that just touch can leave a hair below zero here.
    const double h = std::sqrt(std::max(0.0, ra * ra - along * along));
    const Point m{ca.x + along * (cb.x - ca.x) / d, ca.y + along * (cb.y - ca.y) / d};
    const double ox = h * (cb.y - ca.y) / d;
    const double oy = h * (cb.x - ca.x) / d;
    const Point candidates[] = {{(m.x + ox) * s, (m.y - oy) * s}, {(m.x - ox) * s, (m.y + oy) * s}};
    const Point end = joiningEnd(a, atStart);
    const Point* meeting = nullptr;
    for (const Point& c : candidates)
        if (pointsMatch(end.x, end.y, c.x, c.y, tolerance)) {
            meeting = &c;
            break;
        }
    if (!meeting || hasZeroCoordinate(*meeting))
        return false;
    const Point point = *meeting;
    modify(a, [&](IPCB_Arc& arc) { setEndAngle(arc, atStart, angleAbout(centreOf(arc), point)); });
    modify(b, [&](IPCB_Arc&) { aimNearEndOfB(b, point, tolerance); });
    const Point joined = joiningEnd(a, atStart);
    return pointsMatch(startOf(*b).x, startOf(*b).y, joined.x, joined.y, 1) ||
           pointsMatch(endOf(*b).x, endOf(*b).y, joined.x, joined.y, 1);
}

}  // namespace

void SnapTrackEndToPrimitive(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Track>& q,
                             TEndPairCode code)
{
    if (!p || !q || code == epNone)
        return;
    TCoord sx = 0, sy = 0, ex = 0, ey = 0;
    GetPrimitiveEndPoints(p, sx, sy, ex, ey);
    const bool fromStart = code == epStartStart || code == epStartEnd;
    const TCoord x = fromStart ? sx : ex;
    const TCoord y = fromStart ? sy : ey;
    modify(q, [&](IPCB_Track& track) {
        if (code == epStartStart || code == epEndStart) {
            track.SetState_X1(x);
            track.SetState_Y1(y);
        } else {
            track.SetState_X2(x);
            track.SetState_Y2(y);
        }
    });
}

void CloseArcToArcGap(const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b, TCoord tolerance,
                      bool atStart, TInterfaceList& arcErrors)
{
    if (!a || !b)
        return;
    const std::int64_t ra = a->GetState_Radius();
    const std::int64_t rb = b->GetState_Radius();
    const double dx = (double(b->GetState_CenterX()) - a->GetState_CenterX()) / kDistanceScale;
    const double dy = (double(b->GetState_CenterY()) - a->GetState_CenterY()) / kDistanceScale;
    const std::int64_t d = rtl::Round(std::sqrt(dx * dx + dy * dy) * kDistanceScale);
    const auto setRadiusOfB = [&](std::int64_t radius) {
        modify(b, [&](IPCB_Arc& arc) { arc.SetState_Radius(static_cast<TCoord>(radius)); });
    };

    // Circles apart: B grows until they touch, when they are close enough.
    if (ra + rb < d) {
        if (d > ra + rb + tolerance) {
            addErrors(arcErrors, a, b);
            return;
        }
        setRadiusOfB(d - ra);
        joinArcsAtTangentPoint(a, b, tolerance, atStart, arcErrors);
        return;
    }
    // One circle, drawn with its centre a little off.
    if (ra == rb && ValuesWithinTolerance(a->GetState_CenterX(), b->GetState_CenterX(), tolerance) &&
        ValuesWithinTolerance(a->GetState_CenterY(), b->GetState_CenterY(), tolerance)) {
        modify(b, [&](IPCB_Arc& arc) {
            arc.SetState_CenterX(a->GetState_CenterX());
            arc.SetState_CenterY(a->GetState_CenterY());
        });
        joinSameCircleArcs(a, b, tolerance, arcErrors);
        return;
    }
    // One circle inside the other: B's is made to touch A's; with equal centres it becomes A's.
    if (d < std::abs(ra - rb)) {
        setRadiusOfB(ra > rb ? ra - d : ra + d);
        if (b->GetState_Radius() == ra)
            joinSameCircleArcs(a, b, tolerance, arcErrors);
        return;
    }
    if (d == ra + rb) {
        joinArcsAtTangentPoint(a, b, tolerance, atStart, arcErrors);
        return;
    }
    // Crossing circles (equal circles never get here: they were joined as one above).
    if (!joinArcsAtIntersection(a, b, d, tolerance, atStart))
        joinArcsAtIntersection(a, b, d, kIntersectionRetryTolerance, atStart);
}

void CloseGapBetweenPrimitives(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                               TCoord tolerance)
{
    if (!p || !q)
        return;
    TEndPairCode code = FindFirstTouchingEndPair(p, q, kAlreadyJoined);
    if (code == epNone) {
        code = FindFirstTouchingEndPair(p, q, tolerance);
    } else {
        // Joined at one pair of ends, the two can still leave a gap between the other two (a thin loop
        // of two pieces, once its round ends were cleaned away); that gap is closed, no joined end moves.
        code = otherEnds(code);
        if (EndPairMeets(p, q, code, kAlreadyJoined) || !EndPairMeets(p, q, code, tolerance))
            return;
    }
    if (code == epNone)
        return;
    if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(q)) {
        // The closing passes do not report arcs that could not be joined.
        TInterfaceList dropped;
        CloseArcToArcGap(std::dynamic_pointer_cast<IPCB_Arc>(p), arc, tolerance,
                         code == epStartStart || code == epStartEnd, dropped);
    } else if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(q)) {
        SnapTrackEndToPrimitive(p, track, code);
    }
}
