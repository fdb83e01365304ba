// Outline list: the older and special-purpose joining and correcting operations: the older arc join,
// merging arcs and repeated line merging, end-point and centre corrections, gap checks, arc
// consolidation and tangent arcs for 45-degree traces.
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/MathUtils.h"
#include "geometry/Notices.h"
#include "geometry/OutlineList.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

using outline_detail::RemoveMarked;
using outline_detail::Within;

constexpr double kDegToRad = std::numbers::pi / 180.0;

bool bothArcs(const TOutlineObject& a, const TOutlineObject& b) { return a.FElement == etArc && b.FElement == etArc; }

bool meet(double x1, double y1, double x2, double y2, double tol) { return PointsCoincide(x1, y1, x2, y2, tol); }

// The end of a meets the start of b within tol.
bool endMeetsStart(const TOutlineObject& a, const TOutlineObject& b, double tol)
{
    return TBoardOutlineObjectList::PointsEqualExt(a.FX2, a.FY2, b.FX1, b.FY1, tol);
}

// A frame with its origin at (ox, oy) and its X axis along `angle` degrees.
struct Frame {
    double ox, oy, c, s;
    Frame(double x, double y, double angle) : ox(x), oy(y), c(std::cos(angle * kDegToRad)), s(std::sin(angle * kDegToRad)) {}
    void toLocal(double x, double y, double& lx, double& ly) const
    {
        lx = (x - ox) * c + (y - oy) * s;
        ly = -(x - ox) * s + (y - oy) * c;
    }
    void toWorld(double lx, double ly, double& x, double& y) const
    {
        x = ox + lx * c - ly * s;
        y = oy + lx * s + ly * c;
    }
};

// Pairs i and i + 1 of the whole list, the last with the first.
template <class F>
int countGaps(const TBoardOutlineObjectList& list, double tol, F onGap)
{
    const int n = list.Count();
    if (n < 2) {
        return 0;
    }
    int gaps = 0;
    for (int i = 0; i < n; ++i) {
        const TOutlineObject& a = *list.GetRecord(i);
        const TOutlineObject& b = *list.GetRecord((i + 1) % n);
        if (!endMeetsStart(a, b, tol)) {
            ++gaps;
            onGap(i, a, b);
        }
    }
    return gaps;
}

// Makes the end of a and the start of b, which meet within tol, the same point.
void correctPair(TOutlineObject& a, TOutlineObject& b, double tol)
{
    if (b.FElement == etLine && (a.FElement == etLine || a.FElement == etArc)) {
        b.FX1 = a.FX2;
        b.FY1 = a.FY2;
        return;
    }
    if (a.FElement == etLine && b.FElement == etArc) {
        a.FX2 = b.FX1;
        a.FY2 = b.FY1;
        return;
    }
    if (!bothArcs(a, b)) {
        return;
    }
    const double d = std::hypot(b.FXC - a.FXC, b.FYC - a.FYC);
    if (a.FRad + b.FRad < d) {
        a.FComment += "Arcs do not intersect : " + rtl::FloatToStr(a.FXC) + "," + rtl::FloatToStr(a.FYC) + " | " +
                      rtl::FloatToStr(b.FXC) + "," + rtl::FloatToStr(b.FYC);
        return;
    }
    if (d == 0) {
        return;  // concentric: no meeting point
    }
    double px = 0;
    double py = 0;
    bool found = false;
    if (Within(a.FRad + b.FRad, d, tol)) {
        // Touching: the point of b's circle facing a's centre, on whole units (any size of value).
        px = rtl::RoundHalfEven(b.FXC + b.FRad * (a.FXC - b.FXC) / d);
        py = rtl::RoundHalfEven(b.FYC + b.FRad * (a.FYC - b.FYC) / d);
        found = meet(px, py, a.FX2, a.FY2, tol);
    } else {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        CircleIntersection(a.FXC, a.FYC, a.FRad, b.FXC, b.FYC, b.FRad, x1, y1, x2, y2);
        // Both intersections are tested against the point where the two ends nearly meet.
        if (meet(x1, y1, a.FX2, a.FY2, tol)) {
            px = x1;
            py = y1;
            found = true;
        } else if (meet(x2, y2, a.FX2, a.FY2, tol)) {
            px = x2;
            py = y2;
            found = true;
        }
    }
    if (found) {
        a.FX2 = px;
        a.FY2 = py;
        b.FX1 = px;
        b.FY1 = py;
    }
}

}  // namespace

bool TBoardOutlineObjectList::JointArcsAtIntersectionPoint(int aIndex1, int aIndex2)
{
    TOutlineObject& a = *Get(aIndex1);
    TOutlineObject& b = *Get(aIndex2);
    if (!bothArcs(a, b)) {
        return false;
    }
    const double d = std::hypot(b.FXC - a.FXC, b.FYC - a.FYC);
    if (d == 0) {
        return false;  // concentric: no intersection to join at
    }
    // The frame with a's centre at the origin and b's on the positive X axis.
    const Frame f(a.FXC, a.FYC, TOutlineObject::CalculateAngle(b.FXC, b.FYC, a.FXC, a.FYC, 0));
    double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
    f.toLocal(a.FX1, a.FY1, ax1, ay1);
    f.toLocal(a.FX2, a.FY2, ax2, ay2);
    f.toLocal(b.FX1, b.FY1, bx1, by1);
    f.toLocal(b.FX2, b.FY2, bx2, by2);
    double lowX = 0, lowY = 0, highX = 0, highY = 0;
    CircleIntersection(0, 0, a.FRad, d, 0, b.FRad, lowX, lowY, highX, highY);
    const bool above = (ay1 + ay2 + by1 + by2) / 4 > 0;
    double px = 0, py = 0;
    f.toWorld(above ? highX : lowX, above ? highY : lowY, px, py);
    if (ax2 >= ax1) {
        a.FX2 = px;
        a.FY2 = py;
    } else {
        a.FX1 = px;
        a.FY1 = py;
    }
    if (bx2 > bx1) {
        b.FX1 = px;
        b.FY1 = py;
    } else {
        b.FX2 = px;
        b.FY2 = py;
    }
    return true;
}

int TBoardOutlineObjectList::JoinAdjacentArcsWithSameRadius(double aTol)
{
    std::vector<bool> merged(static_cast<std::size_t>(Count()), false);
    int removed = 0;
    for (int i = 0; i + 1 < Count(); ++i) {
        TOutlineObject& first = *Get(i);
        const TOutlineObject& second = *Get(i + 1);
        if (!bothArcs(first, second) || !Within(first.FRad, second.FRad, aTol)) {
            continue;
        }
        first.FX2 = second.FX2;
        first.FY2 = second.FY2;
        first.FEndAngle = second.FEndAngle;
        merged[static_cast<std::size_t>(i + 1)] = true;
        ++removed;
        ++i;  // the following pair is not compared
    }
    RemoveMarked(*this, merged);
    return removed;
}

int TBoardOutlineObjectList::JoinLinesWithSameGradient()
{
    int removed = 0;
    for (int pass = 0; pass < 4; ++pass) {
        const int merged = JoinAdjacentLinesWithSameGradient();
        if (merged == 0) {
            break;
        }
        removed += merged;
    }
    return removed;
}

int TBoardOutlineObjectList::FixSingleShape(double /*aTol*/)
{
    TBoardOutlineObjectList copy;
    copy.SetOwnsObjects(true);
    copy.AddDataFromList(*this);
    const int apart = CloseGapsInSingleShapeList(copy, 0);
    // The closed pairs are kept whether or not others stay apart.
    Clear();
    MoveObjectsFromList(copy);
    return apart;
}

bool TBoardOutlineObjectList::CorrectEndPoints(double tolerance)
{
    TBoardOutlineObjectList corrected;
    corrected.SetOwnsObjects(true);
    corrected.fListName = fListName;
    const int loops = CountLoops();
    for (int label = 0; label < loops; ++label) {
        TBoardOutlineObjectList loop;
        GetLoopByIndex(label, loop);
        const int n = loop.Count();
        for (int i = 0; n > 1 && i < n; ++i) {
            TOutlineObject& a = *loop.Get(i);
            TOutlineObject& b = *loop.Get((i + 1) % n);
            if (endMeetsStart(a, b, tolerance)) {
                correctPair(a, b, tolerance);
            }
        }
        for (const TOutlineObjectPtr& e : loop) {
            e->FLoopLabel = label;
            corrected.Add(e);
        }
    }
    const std::vector<TOutlineObjectPtr> inOrder(corrected.begin(), corrected.end());
    Clear();
    if (MakeListWithTolerance(corrected, 0, 0)) {
        return true;
    }
    // Nothing is lost when the loops do not close: the corrected elements stay, in loop order.
    Clear();
    for (const TOutlineObjectPtr& e : inOrder) {
        Add(e);
    }
    return false;
}

void TBoardOutlineObjectList::CorrectSeUsbCutOutArcs(double aTol)
{
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    for (int i = 0; i + 1 < Count(); ++i) {
        TOutlineObject& arc = *Get(i);
        const TOutlineObject& next = *Get(i + 1);
        const double sweep = std::fabs(arc.FEndAngle - arc.FStartAngle);
        if (arc.FElement != etArc || !Within(sweep, 180, 2) || Within(sweep, 180, 0.1) || next.FElement != etLine) {
            continue;
        }
        // Seen with the arc's start angle along +X; the turn is rigid, so the line's end point itself
        // is what the arc takes.
        TOutlineObject turned(next);
        turned.RotateObjectWithTolerance(arc.FXC, arc.FYC, -arc.FStartAngle, aTol);
        if (Within(turned.FX1, turned.FX2, aTol)) {
            arc.FX2 = next.FX2;
            arc.FY2 = next.FY2;
            marked[static_cast<std::size_t>(i + 1)] = true;
        }
    }
    RemoveMarked(*this, marked);
}

int TBoardOutlineObjectList::CheckForGapsSimple(double aTol)
{
    return countGaps(*this, aTol, [this](int i, const TOutlineObject&, const TOutlineObject&) { Get(i)->FIsVia = true; });
}

int TBoardOutlineObjectList::CheckForGapsExtended(double aTolerance) const
{
    return countGaps(*this, aTolerance, [](int, const TOutlineObject& a, const TOutlineObject& b) {
        ShowNotice(rtl::FloatToStr(std::fabs(a.FX2 - b.FX1)) + " ; " + rtl::FloatToStr(std::fabs(a.FY2 - b.FY1)));
    });
}

bool TBoardOutlineObjectList::CorrectArcCentrePoint(int index, double tol)
{
    TOutlineObject& arc = *Get(index);
    if (arc.FElement != etArc) {
        return false;
    }
    int next = index + 1;
    if (index == Count() - 1 || Get(next)->FLoopLabel > arc.FLoopLabel) {
        next = GetStartIndexOfLoop(arc.FLoopLabel);
    }
    const TOutlineObject& successor = *Get(next);
    if (arc.FX1 == successor.FX1 && arc.FY1 == successor.FY1) {
        return false;  // one point gives no pair of circles to intersect
    }
    double x[2] = {0, 0};
    double y[2] = {0, 0};
    CircleIntersection(arc.FX1, arc.FY1, arc.FRad, successor.FX1, successor.FY1, arc.FRad, x[0], y[0], x[1], y[1]);
    for (int k = 0; k < 2; ++k) {
        if (meet(x[k], y[k], arc.FXC, arc.FYC, tol)) {
            arc.FXC = x[k];
            arc.FYC = y[k];
            return true;
        }
    }
    return false;
}

void TBoardOutlineObjectList::CorrectArcCentrePoints(double tol)
{
    for (int i = 0; i < Count(); ++i) {
        if (Get(i)->FElement == etArc) {
            CorrectArcCentrePoint(i, tol);
        }
    }
}

bool TBoardOutlineObjectList::ConsolidateArcsAndReCalcCenterPoints(double aTolerance)
{
    TBoardOutlineObjectList result;
    result.SetOwnsObjects(true);
    result.AddListProperties(*this);
    for (int i = 0; i < Count(); ++i) {
        const TOutlineObject& e = *Get(i);
        if (e.FElement == etArc && i > 0 && Get(i - 1)->FElement == etArc) {
            continue;  // a run of arcs keeps its first
        }
        result.AddFromRecord(e);
    }
    const int n = result.Count();
    for (int i = 0; i < n; ++i) {
        TOutlineObject& arc = *result.Get(i);
        if (arc.FElement != etArc) {
            continue;
        }
        const TOutlineObject& before = *result.Get((i + n - 1) % n);
        const TOutlineObject& after = *result.Get((i + 1) % n);
        arc.FX1 = before.FX2;
        arc.FY1 = before.FY2;
        arc.FX2 = after.FX1;
        arc.FY2 = after.FY1;
        arc.CalculateArcAnglesUsingEndPointsWithTolerance(aTolerance);
    }
    TOutlineLists shapes;
    if (!result.CreateShapes(aTolerance, aTolerance, shapes)) {
        return false;
    }
    Clear();
    for (const TBoardOutlineObjectListPtr& shape : shapes) {
        AddDataFromList(*shape);
    }
    return true;
}

bool TBoardOutlineObjectList::AddTangentArcsFor45DegreeTraces(double aTol)
{
    constexpr double kMinLength = 500000;
    const int n = Count();
    if (n <= 7) {
        return false;
    }
    // A line whose ends are no numbers has no direction, so it lies on no grid.
    auto onGrid = [](double direction) { return std::isfinite(direction) && rtl::Round(direction) % 45 == 0; };
    std::vector<bool> marked(static_cast<std::size_t>(n), false);
    for (int i = 0; i <= n - 7; ++i) {
        const int p = (i + 7) % n;
        const TOutlineObject& in = *Get(i);
        const TOutlineObject& out = *Get(p);
        if (in.FElement != etLine || out.FElement != etLine || in.CalcLineLength() < kMinLength ||
            out.CalcLineLength() < kMinLength) {
            continue;
        }
        const double dirIn = in.CalculateAngleOfLine();
        const double dirOut = out.CalculateAngleOfLine();
        const double turn = std::fabs(dirIn - dirOut);
        if (!onGrid(dirIn) || !onGrid(dirOut) || !(Within(turn, 45, 0.1) || Within(turn, 315, 0.1))) {
            continue;
        }
        // The perpendiculars at the end of the incoming line and the start of the outgoing one meet in
        // the centre: (in.end + s * nIn) = (out.start + t * nOut).
        const double nIx = -std::sin(dirIn * kDegToRad), nIy = std::cos(dirIn * kDegToRad);
        const double nOx = -std::sin(dirOut * kDegToRad), nOy = std::cos(dirOut * kDegToRad);
        const double det = nIx * (-nOy) - nIy * (-nOx);
        if (det == 0) {
            continue;
        }
        const double dx = out.FX1 - in.FX2;
        const double dy = out.FY1 - in.FY2;
        const double s = (dx * (-nOy) - dy * (-nOx)) / det;
        const double xc = in.FX2 + s * nIx;
        const double yc = in.FY2 + s * nIy;
        const double radius = std::hypot(in.FX2 - xc, in.FY2 - yc);
        const TOutlineObject& second = *Get(i + 2);
        const TOutlineObject& fourth = *Get(i + 4);
        if (!Within(std::hypot(second.FX2 - xc, second.FY2 - yc), radius, aTol) ||
            !Within(std::hypot(fourth.FX2 - xc, fourth.FY2 - yc), radius, aTol)) {
            continue;
        }
        TOutlineObject& arc = *Get(i + 1);
        arc.FElement = etArc;
        arc.FX2 = out.FX1;
        arc.FY2 = out.FY1;
        arc.FXC = xc;
        arc.FYC = yc;
        arc.FRad = radius;
        arc.CalculateArcAnglesUsingEndPointsWithTolerance(aTol);
        arc.SetArcDirection();
        for (int k = i + 2; k <= i + 6; ++k) {
            marked[static_cast<std::size_t>(k)] = true;
        }
        i += 6;  // the scan goes on at the outgoing line
    }
    RemoveMarked(*this, marked);
    return MakeShape(aTol);
}
