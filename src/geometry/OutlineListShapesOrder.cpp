// Outline list: the outer loop, loop directions, sorting shapes into a labelled list, and the
// operations on single loops of a labelled list.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "geometry/OutlineList.h"

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// Angle from a to b about the circle, running the arc's way, in (0, 2 pi]; equal ends make a full turn.
double turn_between(double from, double to)
{
    double turn = std::fmod(to - from, kFullTurn);
    if (turn <= 0) {
        turn += kFullTurn;
    }
    return turn;
}

// Signed sweep of an arc from its first point to its second (anticlockwise positive), in radians.
double arc_sweep(const TOutlineObject& arc)
{
    const double a1 = std::atan2(arc.FY1 - arc.FYC, arc.FX1 - arc.FXC);
    const double a2 = std::atan2(arc.FY2 - arc.FYC, arc.FX2 - arc.FXC);
    return arc.FIsCw ? -turn_between(a2, a1) : turn_between(a1, a2);
}

// Whether the arc passes the direction `angle` (radians) about its centre.
bool arc_passes(const TOutlineObject& arc, double angle)
{
    const double a1 = std::atan2(arc.FY1 - arc.FYC, arc.FX1 - arc.FXC);
    const double sweep = arc_sweep(arc);
    const double along = sweep >= 0 ? std::fmod(angle - a1 + 2 * kFullTurn, kFullTurn)
                                    : std::fmod(a1 - angle + 2 * kFullTurn, kFullTurn);
    return along <= std::fabs(sweep);
}

// How far right and how far up the element reaches.
void element_reach(const TOutlineObject& e, double& x, double& y)
{
    if (e.FElement == etCircle) {
        x = e.FXC + e.FRad;
        y = e.FYC + e.FRad;
        return;
    }
    x = std::max(e.FX1, e.FX2);
    y = std::max(e.FY1, e.FY2);
    if (e.FElement == etArc) {
        if (arc_passes(e, 0)) {
            x = std::max(x, e.FXC + e.FRad);
        }
        if (arc_passes(e, std::numbers::pi / 2)) {
            y = std::max(y, e.FYC + e.FRad);
        }
    }
}

void loop_reach(const TBoardOutlineObjectList& loop, double& x, double& y)
{
    x = -std::numeric_limits<double>::infinity();
    y = x;
    for (const TOutlineObjectPtr& e : loop) {
        double ex = 0;
        double ey = 0;
        element_reach(*e, ex, ey);
        x = std::max(x, ex);
        y = std::max(y, ey);
    }
}

// Area enclosed by the loop's path, positive when it runs anticlockwise: the polygon of its points
// plus, for each arc, the circular segment between its chord and its curve. Taken about the loop's
// first point, so that large coordinates do not swamp small loops.
double signed_area(const TBoardOutlineObjectList& loop)
{
    if (loop.Count() == 0) {
        return 0;
    }
    const TOutlineObject& first = *loop.Get(0);
    const double ox = std::isfinite(first.FX1) ? first.FX1 : 0.0;
    const double oy = std::isfinite(first.FY1) ? first.FY1 : 0.0;
    double twiceArea = 0;
    for (const TOutlineObjectPtr& e : loop) {
        twiceArea += (e->FX1 - ox) * (e->FY2 - oy) - (e->FX2 - ox) * (e->FY1 - oy);
        if (e->FElement == etArc) {
            const double sweep = arc_sweep(*e);
            twiceArea += e->FRad * e->FRad * (sweep - std::sin(sweep));
        }
    }
    return twiceArea / 2;
}

// Line and arc pieces have a direction of their own; a single element of any other kind (circle,
// pad, rectangle, hole) is a loop whose direction no reversal should change.
bool is_path_piece(const TOutlineObject& e) { return e.FElement == etLine || e.FElement == etArc; }

}  // namespace

// --- Outer loop and order ---

int TBoardOutlineObjectList::GetOuterLoopIndex(const TOutlineLists& Loops)
{
    if (Loops.Count() == 0) {
        return -1;
    }
    int candidate = 0;
    double candidateX = 0;
    double candidateY = 0;
    loop_reach(*Loops.Get(0), candidateX, candidateY);
    for (int i = 1; i < Loops.Count(); ++i) {
        double x = 0;
        double y = 0;
        loop_reach(*Loops.Get(i), x, y);
        if (x > candidateX && y > candidateY) {
            candidate = i;
            candidateX = x;
            candidateY = y;
        }
    }
    return candidate;
}

void TBoardOutlineObjectList::MoveLargestShapeToTopOfList(TOutlineLists& aLists)
{
    const int outer = GetOuterLoopIndex(aLists);
    if (outer > 0) {
        aLists.Move(outer, 0);
    }
}

void TBoardOutlineObjectList::OuterShapeToStartOfList(TOutlineLists& aLists) { MoveLargestShapeToTopOfList(aLists); }

int TBoardOutlineObjectList::GetLargestShapeIndexUsingArea(const TOutlineLists& aLists)
{
    if (aLists.Count() == 0) {
        return -1;
    }
    int candidate = 0;
    for (int i = 1; i < aLists.Count(); ++i) {
        if (aLists.Get(i)->fArea > aLists.Get(candidate)->fArea) {
            candidate = i;
        }
    }
    return candidate;
}

void TBoardOutlineObjectList::MoveLargestShapeToTopOfListUsingAreaProperty(TOutlineLists& aLists)
{
    const int largest = GetLargestShapeIndexUsingArea(aLists);
    if (largest > 0) {
        aLists.Move(largest, 0);
    }
}

bool TBoardOutlineObjectList::LoopIsClockwise(const TBoardOutlineObjectList& aLoop, int aLoopNumber)
{
    if (aLoop.Count() == 1 && !is_path_piece(*aLoop.Get(0))) {
        // Reported as the direction its place wants, so that sorting leaves it as it is.
        return aLoopNumber != 0;
    }
    return signed_area(aLoop) < 0;
}

bool TBoardOutlineObjectList::ShapeIsClockwiseTest() const { return Count() > 1 && signed_area(*this) < 0; }

void TBoardOutlineObjectList::SortShapes(TOutlineLists& aShapes)
{
    Clear();
    AppendSortedShapes(aShapes);
}

void TBoardOutlineObjectList::AppendSortedShapes(TOutlineLists& aShapes)
{
    OuterShapeToStartOfList(aShapes);
    for (int i = 0; i < aShapes.Count(); ++i) {
        const TBoardOutlineObjectList& shape = *aShapes.Get(i);
        const std::vector<TOutlineObjectPtr> elements(shape.begin(), shape.end());
        // The outer loop runs anticlockwise, every other loop clockwise.
        const bool clockwise = LoopIsClockwise(shape, i);
        if (i == 0 ? clockwise : !clockwise) {
            for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
                (*e)->SwapPoints();
                (*e)->FLoopLabel = i;
                Add(*e);
            }
        } else {
            for (const TOutlineObjectPtr& e : elements) {
                e->FLoopLabel = i;
                Add(e);
            }
        }
    }
}

// --- Loops of a labelled list ---

int TBoardOutlineObjectList::CountLoops()
{
    int highest = 0;
    for (const TOutlineObjectPtr& e : *this) {
        highest = std::max(highest, e->FLoopLabel);
    }
    fNumLoops = highest + 1;
    return fNumLoops;
}

bool TBoardOutlineObjectList::GetLoopByIndex(int index, TBoardOutlineObjectList& OutList) const
{
    bool found = false;
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FLoopLabel > index) {
            break;  // labels ascend
        }
        if (e->FLoopLabel == index) {
            OutList.Get(OutList.AddFromRecord(*e))->FLoopLabel = 0;
            found = true;
        }
    }
    OutList.fBodyHeight = fBodyHeight;
    OutList.fColour = fColour;
    OutList.fOffSet = fOffSet;
    OutList.fBodyBasePlaneId = fBodyBasePlaneId;
    OutList.fOpacity = fOpacity;
    OutList.fTop = fTop;
    return found;
}

bool TBoardOutlineObjectList::GetLoopZero(TBoardOutlineObjectList& OutList) const { return GetLoopByIndex(0, OutList); }

int TBoardOutlineObjectList::GetStartIndexOfLoop(int LoopNum) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Get(i)->FLoopLabel == LoopNum) {
            return i;
        }
    }
    return -1;
}

int TBoardOutlineObjectList::GetLoopPointCount(int index) const
{
    return static_cast<int>(
        std::count_if(begin(), end(), [index](const TOutlineObjectPtr& e) { return e->FLoopLabel == index; }));
}

bool TBoardOutlineObjectList::IgnoreLoopZero(TBoardOutlineObjectList& OutList) const
{
    bool any = false;
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FLoopLabel > 0) {
            OutList.AddFromRecord(*e);
            any = true;
        }
    }
    return any;
}

void TBoardOutlineObjectList::DeleteLoopByIndex(int index)
{
    TBoardOutlineObjectList kept;
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FLoopLabel != index) {
            kept.AddFromRecord(*e);
        }
    }
    Clear();
    AddFromList(kept);
}

void TBoardOutlineObjectList::DeleteLoopZero()
{
    TBoardOutlineObjectList kept;
    kept.fNumLoops = fNumLoops;
    kept.FLineCount = FLineCount;
    kept.FArcCount = FArcCount;
    kept.fBodyHeight = fBodyHeight;
    kept.fOffSet = fOffSet;
    kept.fListName = fListName;
    kept.fAttributeName = fAttributeName;
    kept.fTop = fTop;
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FLoopLabel != 0) {
            kept.AddFromRecord(*e);
        }
    }
    Clear();
    AddFromList(kept);
}
