#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/OutlineObject.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/TempPcbLayerCopy.h"
#include "rtl/Math.h"

namespace {

// How close a track end must come to an arc end, in x and in y each, and how far off tangent it may run.
constexpr TCoord kMeetTolerance = 1000;
// How far a half circle's sweep may be from 180 degrees.
constexpr double kHalfCircleTolerance = 1.0;
constexpr double kAngleTolerance = 1000;

// Which end of a track met which end of an arc: the first end at the arc's start (0), the second end
// at its start (1), the first end at its end (2), the second end at its end (3); -1 for none.
using TMeeting = int;
constexpr TMeeting kNoMeeting = -1;

bool MeetsStart(TMeeting meeting) { return meeting == 0 || meeting == 1; }
bool MovesFirstEnd(TMeeting meeting) { return meeting == 0 || meeting == 2; }

bool Near(TCoord a, TCoord b) { return std::llabs(static_cast<long long>(a) - b) <= kMeetTolerance; }

// Whether the track, turned about the arc's point by minus the arc's angle there, runs along y within
// the tolerance: it is tangent to the arc at that point.
bool TangentAt(const IPCB_Track& track, double px, double py, double angle)
{
    const double radians = -angle * std::numbers::pi / 180.0;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    TOutlineObject::RotatePoint(track.GetState_X1(), track.GetState_Y1(), px, py, radians, true, x1, y1);
    TOutlineObject::RotatePoint(track.GetState_X2(), track.GetState_Y2(), px, py, radians, true, x2, y2);
    return std::abs(x1 - x2) <= kMeetTolerance;
}

// How the track meets the arc at its start point (atStart) or end point.
TMeeting MeetingAt(const IPCB_Track& track, const IPCB_Arc& arc, bool atStart)
{
    const TCoord px = atStart ? arc.GetState_StartX() : arc.GetState_EndX();
    const TCoord py = atStart ? arc.GetState_StartY() : arc.GetState_EndY();
    const double angle = atStart ? arc.GetState_StartAngle() : arc.GetState_EndAngle();
    const TMeeting first = atStart ? 0 : 2;
    if (Near(track.GetState_X1(), px) && Near(track.GetState_Y1(), py) && TangentAt(track, px, py, angle))
        return first;
    if (Near(track.GetState_X2(), px) && Near(track.GetState_Y2(), py) && TangentAt(track, px, py, angle))
        return first + 1;
    return kNoMeeting;
}

TMeeting Meeting(const IPCB_Track& track, const IPCB_Arc& arc)
{
    const TMeeting atStart = MeetingAt(track, arc, true);
    return atStart != kNoMeeting ? atStart : MeetingAt(track, arc, false);
}

bool IsHalfCircle(const IPCB_Arc& arc)
{
    return std::abs(std::abs(arc.GetState_EndAngle() - arc.GetState_StartAngle()) - 180.0) <= kHalfCircleTolerance;
}

// The arc redrawn on the circle of the radius about its centre, between the lines through its old ends
// at right angles to the chord, on the far side of the centre.
void ResizeArcToRadius(const std::shared_ptr<IPCB_Arc>& arc, TCoord radius)
{
    const double c = arc->GetState_Radius();
    const double xc = arc->GetState_CenterX();
    const double yc = arc->GetState_CenterY();
    const double theta = TOutlineObject::CalculateAngle(arc->GetState_StartX(), arc->GetState_StartY(),
                                                        arc->GetState_EndX(), arc->GetState_EndY(), kAngleTolerance) -
                         90.0;
    const double phi = std::asin(c / radius);
    const double x = xc + static_cast<double>(rtl::Round(radius * std::cos(phi)));
    TOutlineObject element(etArc, x, yc - c, x, yc + c, xc, yc, radius, 0, 0, false);
    element.RotateObject(xc, yc, theta);
    BeginPrimitiveModify(arc);
    arc->SetState_EndAngle(element.FEndAngle);
    arc->SetState_StartAngle(element.FStartAngle);
    arc->SetState_Radius(static_cast<TCoord>(rtl::Round(element.FRad)));
    EndPrimitiveModify(arc);
}

// The end of the track that met the arc moves to the refitted arc's end on the same track line.
void MoveTrackEnd(const std::shared_ptr<IPCB_Track>& track, TMeeting meeting, const IPCB_Arc& arc)
{
    const TCoord x = MeetsStart(meeting) ? arc.GetState_EndX() : arc.GetState_StartX();
    const TCoord y = MeetsStart(meeting) ? arc.GetState_EndY() : arc.GetState_StartY();
    BeginPrimitiveModify(track);
    if (MovesFirstEnd(meeting)) {
        track->SetState_X1(x);
        track->SetState_Y1(y);
    } else {
        track->SetState_X2(x);
        track->SetState_Y2(y);
    }
    EndPrimitiveModify(track);
}

template <class Item>
void RefitAroundHoles(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target,
                      TV7_Layer outlineLayer, TObjectId kind)
{
    if (!source || !target)
        return;
    TInterfaceList items;
    CollectBoardPrimitives(source, items, TObjectSet{kind}, TV6_LayerSet{eV6_MultiLayer});
    PcbBatch batch;
    for (const auto& candidate : items)
        if (const auto item = std::dynamic_pointer_cast<Item>(candidate))
            RefitHalfCircleArcsAroundHole(target, item->GetState_XLocation(), item->GetState_YLocation(),
                                          outlineLayer,
                                          static_cast<TCoord>(rtl::Round(item->GetState_HoleSize() / 2.0)));
}

}  // namespace

void RefitHoleArcsOfPads(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target,
                         TV7_Layer outlineLayer)
{
    RefitAroundHoles<IPCB_Pad>(source, target, outlineLayer, ePadObject);
}

void RefitHoleArcsOfVias(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target,
                         TV7_Layer outlineLayer)
{
    RefitAroundHoles<IPCB_Via>(source, target, outlineLayer, eViaObject);
}

void RefitHalfCircleArcsAroundHole(const std::shared_ptr<IPCB_Board>& target, TCoord x, TCoord y,
                                   TV7_Layer outlineLayer, TCoord radius)
{
    if (!target || radius <= 0)
        return;
    const TV6_LayerSet layers{LayerToV6(outlineLayer)};
    TInterfaceList arcs;
    TInterfaceList trackItems;
    CollectPrimitivesInArea(target, arcs, TObjectSet{eArcObject}, layers, x - radius, y - radius, x + radius,
                            y + radius);
    CollectPrimitivesInArea(target, trackItems, TObjectSet{eTrackObject}, layers, x - radius, y - radius, x + radius,
                            y + radius);
    std::vector<std::shared_ptr<IPCB_Track>> tracks;
    for (const auto& item : trackItems)
        if (auto track = std::dynamic_pointer_cast<IPCB_Track>(item))
            tracks.push_back(std::move(track));
    std::vector<bool> used(tracks.size(), false);

    for (const auto& item : arcs) {
        const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(item);
        // An arc wider than the hole has no place on the hole's circle between its tracks.
        if (!arc || !IsHalfCircle(*arc) || arc->GetState_Radius() > radius)
            continue;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (used[i])
                continue;
            const TMeeting first = Meeting(*tracks[i], *arc);
            if (first == kNoMeeting)
                continue;
            used[i] = true;
            for (std::size_t j = 0; j < tracks.size(); ++j) {
                if (used[j])
                    continue;
                const TMeeting second = MeetingAt(*tracks[j], *arc, !MeetsStart(first));
                if (second == kNoMeeting)
                    continue;
                used[j] = true;
                ResizeArcToRadius(arc, radius);
                MoveTrackEnd(tracks[i], first, *arc);
                MoveTrackEnd(tracks[j], second, *arc);
                break;
            }
        }
    }
}
