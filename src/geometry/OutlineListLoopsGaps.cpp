// Outline list: closing the gap between two elements (moving end points, joining arcs at their
// intersection) and growing chains that close their gaps as they go.
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/LoopIndex.h"
#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

// What "close enough" means after a gap was closed, in the list's unit.
constexpr double kClosedGapWindow = 10.0;

double centre_distance(const TOutlineObject& a, const TOutlineObject& b)
{
    return std::hypot(b.FXC - a.FXC, b.FYC - a.FYC);
}

bool both_arcs(const TOutlineObject& a, const TOutlineObject& b)
{
    return a.FElement == etArc && b.FElement == etArc;
}

// Joins the end of arc a to the start of arc b at a common point of their circles: the point of a's
// circle facing b's centre when they touch, else the intersection nearer the two ends (the first one,
// right of the line from a's centre to b's, on a tie). Taking the first intersection regardless would
// move both ends across the circles when they lie at the other one. The angles are left as they were.
bool join_arcs(TOutlineObject& a, TOutlineObject& b, double tol, bool touching)
{
    if (!both_arcs(a, b)) {
        return false;
    }
    const double d = centre_distance(a, b);
    if (d == 0) {
        return false;  // concentric: no join point
    }
    const double theta = TOutlineObject::CalculateAngle(b.FXC, b.FYC, a.FXC, a.FYC, tol) * std::numbers::pi / 180.0;
    // From the frame with a's centre at the origin and b's on the positive X axis back to the list's.
    const auto place = [&](double px, double py) {
        return std::pair{a.FXC + px * std::cos(theta) - py * std::sin(theta),
                         a.FYC + px * std::sin(theta) + py * std::cos(theta)};
    };
    auto [x, y] = place(a.FRad, 0);
    if (!touching) {
        // Circles that miss or nearly touch give the foot point on the line of centres twice.
        double px = 0, py = 0, otherX = 0, otherY = 0;
        CircleIntersection(0, 0, a.FRad, d, 0, b.FRad, px, py, otherX, otherY);
        const auto first = place(px, py);
        const auto other = place(otherX, otherY);
        const auto toEnds = [&](const std::pair<double, double>& p) {
            return std::hypot(p.first - a.FX2, p.second - a.FY2) + std::hypot(p.first - b.FX1, p.second - b.FY1);
        };
        std::tie(x, y) = toEnds(other) < toEnds(first) ? other : first;
    }
    a.FX2 = x;
    a.FY2 = y;
    b.FX1 = x;
    b.FY1 = y;
    return true;
}

// Two arcs whose ends lie within the tolerance: a gap between their circles up to the tolerance is
// taken up by growing a; then they meet where the circles touch or cross.
bool join_arcs_within_tolerance(TOutlineObject& a, TOutlineObject& b, double tol)
{
    // One growth brings the circles into contact up to rounding; a second covers that rounding.
    for (int pass = 0; pass < 2; ++pass) {
        const double gap = centre_distance(a, b) - (a.FRad + b.FRad);
        if (!(gap > 0)) {
            break;
        }
        if (gap > tol) {
            if (pass == 0) {
                a.FComment = "Arcs do not intersect : " + rtl::FloatToStr(a.FXC) + "," + rtl::FloatToStr(a.FYC) +
                             " | " + rtl::FloatToStr(b.FXC) + "," + rtl::FloatToStr(b.FYC);
                return false;
            }
            break;
        }
        a.FRad += gap;
        a.CalculateArcEndPointsUsingAngles();
    }
    if (TBoardOutlineObjectList::PointEqual(centre_distance(a, b), a.FRad + b.FRad, tol)) {
        return join_arcs(a, b, tol, true);
    }
    join_arcs(a, b, tol, false);
    return true;
}

// Closes the gap from the end of a to the start of b.
bool close_pair_recording(TOutlineObject& a, TOutlineObject& b, double tol, TMatchFaults& faults)
{
    if (PointsMatchWithinWindow(a.FX2, a.FY2, b.FX1, b.FY1, 0, faults)) {
        return true;
    }
    bool closed = false;
    if (PointsMatchWithinWindow(a.FX2, a.FY2, b.FX1, b.FY1, tol, faults)) {
        const bool aIsLine = a.FElement == etLine;
        const bool bIsLine = b.FElement == etLine;
        if (bIsLine && (aIsLine || a.FElement == etArc)) {
            b.FX1 = a.FX2;  // the line moves, an arc stays
            b.FY1 = a.FY2;
            closed = true;
        } else if (aIsLine && b.FElement == etArc) {
            a.FX2 = b.FX1;
            a.FY2 = b.FY1;
            closed = true;
        } else if (both_arcs(a, b)) {
            closed = join_arcs_within_tolerance(a, b, tol);
        } else {
            return false;
        }
    } else if (both_arcs(a, b)) {
        closed = join_arcs(a, b, tol, false);
    } else {
        return false;
    }
    return closed && PointsMatchWithinWindow(a.FX2, a.FY2, b.FX1, b.FY1, kClosedGapWindow, faults);
}

bool close_pair(TOutlineObject& a, TOutlineObject& b, double tol)
{
    TMatchFaults faults;
    const bool closed = close_pair_recording(a, b, tol, faults);
    ShowMatchFaults(faults);
    return closed;
}

// next follows rec with tolerance t, reversed when its end met rec's end; the gap is closed.
bool attach(TOutlineObject& next, TOutlineObject& rec, double t)
{
    if (!TBoardOutlineObjectList::PointsEqualExt(next.FX1, next.FY1, rec.FX2, rec.FY2, t)) {
        if (!TBoardOutlineObjectList::PointsEqualExt(next.FX2, next.FY2, rec.FX2, rec.FY2, t)) {
            return false;
        }
        next.SwapPoints();
    }
    if (TBoardOutlineObjectList::PointsEqualExt(next.FX1, next.FY1, rec.FX2, rec.FY2, 0)) {
        return true;
    }
    return TBoardOutlineObjectList::CloseGapBetweenElements(next, rec, t);
}

// The attach, tried again at ten times the tolerance for two arcs whose circles touch.
bool attach_with_arc_retry(TOutlineObject& next, TOutlineObject& rec, double tol)
{
    if (attach(next, rec, tol)) {
        return true;
    }
    return both_arcs(next, rec) &&
           TBoardOutlineObjectList::PointEqual(centre_distance(rec, next), rec.FRad + next.FRad, 10 * tol) &&
           attach(next, rec, 10 * tol);
}

struct EndPoints {
    std::uint64_t bits[4];
    bool operator==(const EndPoints&) const = default;
};

// Bit patterns, so that a point without a value compares equal to itself.
EndPoints end_points(const TOutlineObject& e)
{
    return {{std::bit_cast<std::uint64_t>(e.FX1), std::bit_cast<std::uint64_t>(e.FY1),
             std::bit_cast<std::uint64_t>(e.FX2), std::bit_cast<std::uint64_t>(e.FY2)}};
}

}  // namespace

bool TBoardOutlineObjectList::PointEqual(double p1, double P2, double aTol) { return rtl::SameValue(p1, P2, aTol); }

bool TBoardOutlineObjectList::PointsEqualExt(double X1, double Y1, double X2, double Y2, double aTol)
{
    return PointEqual(X1, X2, aTol) && PointEqual(Y1, Y2, aTol);
}

bool TBoardOutlineObjectList::CloseGapBetweenElements(TOutlineObject& aNextRec, TOutlineObject& aRec,
                                                      double aTolerance)
{
    if (PointsEqualExt(aNextRec.FX1, aNextRec.FY1, aRec.FX2, aRec.FY2, 0)) {
        return true;
    }
    return close_pair(aRec, aNextRec, aTolerance);
}

bool TBoardOutlineObjectList::CloseGapBetweenAdjacentElements(int i1, int i2, double aTolerance,
                                                              TBoardOutlineObjectList& aList)
{
    return close_pair(*aList.Get(i1), *aList.Get(i2), aTolerance);
}

double TBoardOutlineObjectList::CalcCenterToCenterForTwoArcs(int i1, int i2) const
{
    return centre_distance(*Get(i1), *Get(i2));
}

bool TBoardOutlineObjectList::ArcTouchTest(int i1, int i2, double aTolerance) const
{
    return PointEqual(CalcCenterToCenterForTwoArcs(i1, i2), Get(i1)->FRad + Get(i2)->FRad, aTolerance);
}

bool TBoardOutlineObjectList::JoinArcsAtIntersectionPointExt(int aIndex1, int aIndex2, double aTol, bool aTouching)
{
    return join_arcs(*Get(aIndex1), *Get(aIndex2), aTol, aTouching);
}

int TBoardOutlineObjectList::CloseGapsInSingleShapeList(TBoardOutlineObjectList& aList, double aTolerance)
{
    const int count = aList.Count();
    if (count < 2) {
        return 0;
    }
    int apart = 0;
    for (int i = 0; i < count; ++i) {
        if (!CloseGapBetweenAdjacentElements(i, (i + 1) % count, aTolerance, aList)) {
            ++apart;
        }
    }
    return apart;
}

bool TBoardOutlineObjectList::MatchObjectAtEitherEndCloseGapAndCheckIfShapeIsClosedExt(
    TOutlineObject& aNextRec, TOutlineObject& aRec, TOutlineObject& aStartObject, double aTolerance,
    bool& LoopClosed)
{
    LoopClosed = false;
    if (!attach_with_arc_retry(aNextRec, aRec, aTolerance)) {
        return false;
    }
    if (PointsEqualExt(aNextRec.FX2, aNextRec.FY2, aStartObject.FX1, aStartObject.FY1, aTolerance)) {
        // A closing gap that cannot be closed leaves the chain open (and so reported) with aNextRec
        // in it, rather than closed with aNextRec left out.
        LoopClosed = PointsEqualExt(aNextRec.FX2, aNextRec.FY2, aStartObject.FX1, aStartObject.FY1, 0) ||
                     CloseGapBetweenElements(aStartObject, aNextRec, aTolerance);
    }
    return true;
}

bool TBoardOutlineObjectList::MatchObjectAtEitherEndCloseGapAndCheckIfShapeIsClosed(
    TOutlineObject& aNextRec, TOutlineObject& aRec, double aStartX, double aStartY, double aTolerance,
    double aClosetolerance, bool& LoopClosed)
{
    LoopClosed = false;
    if (!attach_with_arc_retry(aNextRec, aRec, aTolerance)) {
        return false;
    }
    if (PointsEqualExt(aNextRec.FX2, aNextRec.FY2, aStartX, aStartY, aClosetolerance)) {
        // As in the step above: an unclosable closing gap keeps the loop open.
        LoopClosed = Count() == 0 || CloseGapBetweenElements(*Get(0), *Get(Count() - 1), aTolerance);
    }
    return true;
}

// Mostly the first candidate follows; the others are asked for only when it does not.
constexpr std::size_t kCandidatesAtOnce = 8;

bool GrowGapClosedChain(TLoopIndex& aIndex, TBoardOutlineObjectList& aChain, TOutlineObjectPtr aCurrent,
                        double aTolerance)
{
    TOutlineObject& start = *aChain.Get(0);
    std::vector<int> candidates;
    int after = -1;
    for (;;) {
        const double endX = aCurrent->FX2;
        const double endY = aCurrent->FY2;
        const EndPoints currentBefore = end_points(*aCurrent);
        const bool allCandidates = aIndex.Candidates(endX, endY, after, candidates, kCandidatesAtOnce);
        bool searchAgain = false;
        for (const int rank : candidates) {
            const TOutlineObjectPtr next = aIndex.Element(rank);
            const EndPoints nextBefore = end_points(*next);
            bool closed = false;
            if (TBoardOutlineObjectList::MatchObjectAtEitherEndCloseGapAndCheckIfShapeIsClosedExt(
                    *next, *aCurrent, start, aTolerance, closed)) {
                aIndex.Remove(rank);
                aChain.Add(next);
                if (closed) {
                    return true;
                }
                aCurrent = next;
                after = -1;  // the search starts again from the first waiting element
                searchAgain = true;
                break;
            }
            // A failed try may still have moved points: of the element tried (filed again) or of
            // the chain's end (the later elements are looked up again around the new end).
            if (!(end_points(*next) == nextBefore)) {
                aIndex.Refile(rank);
            }
            after = rank;
            if (!(end_points(*aCurrent) == currentBefore)) {
                searchAgain = true;
                break;
            }
        }
        // Every candidate failed: the chain stays open unless more wait after the last one tried.
        if (!searchAgain && allCandidates) {
            return false;
        }
    }
}
