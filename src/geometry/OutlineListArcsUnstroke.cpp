// Outline list: the second family of arc recognisers: interpolated lines, un-stroking shape by shape,
// corrections next to recognised arcs, ovals from their parallel sides and the stroked-oval test.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/OutlineList.h"

namespace {

using outline_detail::RemoveMarked;
using outline_detail::PointsWithin;
using outline_detail::Within;

// Turns runs of short lines in an outline list back into arcs, rewriting the list in place. Chords
// are taken for one arc when their bisectors meet at a common centre: the first chord becomes the
// arc, later ones are marked, and RemoveMarked drops them after the scan so that indices hold
// while it runs. Ovals are handled separately, either rebuilt from two side lines or folded from a
// many-sided outline into two lines and two arcs. The scans take neighbours in the list to be
// neighbours along the outline, so element order matters.
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

bool isLine(const TBoardOutlineObjectList& list, int index)
{
    return index >= 0 && index < list.Count() && list.GetRecord(index)->FElement == etLine;
}

// Where the line through (x1, y1) and (x2, y2) crosses the line through element e's two points; false
// for parallel or degenerate lines. Vertical lines need no special case in this form.
bool crossing(double x1, double y1, double x2, double y2, const TOutlineObject& e, double& x, double& y)
{
    const double ux = x2 - x1, uy = y2 - y1;
    const double vx = e.FX2 - e.FX1, vy = e.FY2 - e.FY1;
    const double det = ux * vy - uy * vx;
    if (det == 0) {
        return false;
    }
    // t is the position along the first line and is not limited to 0..1, so the crossing may lie
    // outside both segments. For (0,0)-(2,0) and an element (1,1)-(1,3), det is 4 and t is 2/4,
    // which gives (1,0).
    const double t = ((e.FX1 - x1) * vy - (e.FY1 - y1) * vx) / det;
    x = x1 + t * ux;
    y = y1 + t * uy;
    return true;
}

// The arc takes `from`'s start point when the radius through its end point crosses `from`'s line
// within aTol of the centre.
void startAtNeighbour(TOutlineObject& arc, const TOutlineObject& from, double aTol)
{
    double x = 0, y = 0;
    if (crossing(arc.FX2, arc.FY2, arc.FXC, arc.FYC, from, x, y) && PointsWithin(x, y, arc.FXC, arc.FYC, aTol)) {
        arc.FX1 = from.FX1;
        arc.FY1 = from.FY1;
    }
}

// The element keeps its own start point. Centre and end point must be set before the calls below,
// which derive radius, angles and direction from them.
void makeArc(TOutlineObject& e, double xc, double yc, double x2, double y2)
{
    e.FElement = etArc;
    e.FXC = xc;
    e.FYC = yc;
    e.FX2 = x2;
    e.FY2 = y2;
    e.CalcRadius();
    e.CalculateArcAnglesUsingEndPoints();
    e.SetArcDirection();
}

}  // namespace

bool TBoardOutlineObjectList::InterpolatedLinesToArcs(double aTolerance)
{
    if (Count() == 1) {
        return true;
    }
    DeleteZeroLengthLines(aTolerance);
    ReCalculateEndPoints(aTolerance);
    // The rectangle test has to come before the circle test, because a rectangle's four corners
    // are equally far from its centre.
    if (IsRectExt(aTolerance)) {
        return true;
    }
    if (IsCircleTestUsingAverageCenterPoint(aTolerance)) {
        LinesToCircle();
        return true;
    }
    // Sized only after the clean-up above, which can change the number of elements.
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    int i = 0;
    while (i < Count()) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Perpendicular bisectors of chords of one circle meet at its centre, so element i must
        // give the same point with both of its followers. The index limit means that lists of
        // fewer than four elements yield no arc here.
        if (!(i + 2 < Count() - 1 && CalcInterSectionOfBiSectors(i, i + 1, x1, y1) &&
              CalcInterSectionOfBiSectors(i, i + 2, x2, y2) && PointsWithin(x1, y1, x2, y2, aTolerance))) {
            ++i;
            continue;
        }
        TOutlineObject& arc = *Get(i);
        arc.FElement = etArc;
        arc.FXC = x1;
        arc.FYC = y1;
        arc.CalcRadius();
        arc.CalculateArcAnglesUsingEndPointsWithTolerance(aTolerance);
        arc.SetArcDirection();  // from one chord, which never spans half a circle
        int next = i + 1;
        double x = 0, y = 0;
        // Every further pair is compared with the first centre, not the previous one, so small
        // deviations cannot add up along the run.
        while (next + 1 < Count() && CalcInterSectionOfBiSectors(next, next + 1, x, y) &&
               PointsWithin(x, y, x1, y1, aTolerance)) {
            arc.FX2 = Get(next)->FX2;
            arc.FY2 = Get(next)->FY2;
            marked[static_cast<std::size_t>(next)] = true;
            ++next;
        }
        // The angles follow the arc's final end point.
        arc.CalculateArcAnglesUsingEndPointsWithTolerance(aTolerance);
        i = next;
    }
    RemoveMarked(*this, marked);
    return MakeShape(aTolerance);
}

// Each shape is converted on its own, so lines of different outlines are not fitted to one arc.
// The list is refilled shape by shape, which can change the element order, and the result is true
// on both paths.
bool TBoardOutlineObjectList::UnStrokeArcs(double aTol, bool aForTraces)
{
    TOutlineLists shapes;
    if (!CreateShapes(aTol, aTol, shapes)) {
        return true;
    }
    for (const TBoardOutlineObjectListPtr& shape : shapes) {
        shape->LinesToArcs(aTol, aForTraces);
    }
    ClearList();
    for (const TBoardOutlineObjectListPtr& shape : shapes) {
        AddDataFromList(*shape);
    }
    return true;
}

// A failing list does not stop the others from being converted. An empty set of lists gives true.
bool TBoardOutlineObjectList::UnStrokeArcsInLists(const TOutlineLists& List, double aTol)
{
    bool all = true;
    for (const TBoardOutlineObjectListPtr& list : List) {
        if (!list->InterpolatedLinesToArcs(aTol)) {
            all = false;
        }
    }
    return all;
}

bool TBoardOutlineObjectList::LinesToArcsPreviousLineCheck(double aTol)
{
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        TOutlineObject& arc = *Get(i);
        if (arc.FElement != etArc) {
            continue;
        }
        // The neighbours wrap around the ends of the list: with n = 5, element 0 has element 4
        // before it. Adding n keeps the left operand of % from going negative.
        startAtNeighbour(arc, *Get((i + n - 1) % n), aTol);
        startAtNeighbour(arc, *Get((i + 1) % n), aTol);
    }
    return false;
}

void TBoardOutlineObjectList::FixAltiumLineNextToArcProblem()
{
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    // Stopping at Count() - 3 keeps i + 2 inside the list; fewer than four elements means no pass
    // at all.
    for (int i = 1; i <= Count() - 3; ++i) {
        TOutlineObject& arc = *Get(i);
        if (arc.FElement != etArc || !isLine(*this, i + 1) || !isLine(*this, i + 2)) {
            continue;
        }
        const TOutlineObject& line = *Get(i + 1);
        if (line.CalcLineLength() > 0.2 * arc.FRad) {
            continue;
        }
        // Turning a copy by the arc's end angle brings that end to angle 0, where the tangent
        // heads at 90 degrees. A chord continuing the arc leans inward by half the angle it spans:
        // one of 11 degrees heads at 95.5 and is accepted.
        TOutlineObject turned(line);
        turned.RotateObject(arc.FXC, arc.FYC, -arc.FEndAngle);
        const double direction = turned.CalculateAngleOfLine();
        if (direction <= 95 || direction >= 105) {
            continue;
        }
        arc.FEndAngle = TOutlineObject::CalculateAngle(line.FX2, line.FY2, arc.FXC, arc.FYC, 0);
        // The end point is recomputed from the new angle, so it lies on the arc's own radius and
        // need not coincide with the absorbed line's end.
        arc.CalculateArcEndPointsUsingAngles();
        marked[static_cast<std::size_t>(i + 1)] = true;
    }
    RemoveMarked(*this, marked);
}

// Replaces the whole list with an oval built around the two given lines. All work is done on
// separate lists, so a refusal leaves this one as it was.
bool TBoardOutlineObjectList::OvalShapeLinesToArcs(int aLineIndex1, int aLineIndex2, double aTolerance)
{
    if (!fTop || !isLine(*this, aLineIndex1) || !isLine(*this, aLineIndex2)) {
        return false;
    }
    TBoardOutlineObjectList sides;
    sides.SetOwnsObjects(true);
    sides.AddFromRecord(*Get(aLineIndex1));
    sides.AddFromRecord(*Get(aLineIndex2));
    double cx = 0, cy = 0;
    sides.GetCentroid(cx, cy);
    const double gradient = sides.GetRecord(0)->CalcGradient();
    // A vertical side has no finite gradient and is given 90 degrees directly; a gradient of 1
    // gives 45. Turning by the negative angle lays the sides level.
    const double angle = gradient == kVerticalGradient ? 90 : std::atan(gradient) * kRadToDeg;
    sides.RotateAroundPoint(-angle, cx, cy);

    const TOutlineObject& a = *sides.GetRecord(0);
    const TOutlineObject& b = *sides.GetRecord(1);
    const double ya = (a.FY1 + a.FY2) / 2;
    const double yb = (b.FY1 + b.FY2) / 2;
    const double top = std::max(ya, yb);
    const double bottom = std::min(ya, yb);
    // The outermost ends of both sides count, so a shorter side is stretched. Sides at y = 0 from
    // x = 0 to 10 and y = 4 from x = 1 to 9 give r = 2 and arc centres (0,2) and (10,2).
    const double xl = std::min({a.FX1, a.FX2, b.FX1, b.FX2});
    const double xh = std::max({a.FX1, a.FX2, b.FX1, b.FX2});
    const double r = (top - bottom) / 2;
    if (!(r > 0)) {
        return false;  // the sides lie on one line: no oval
    }
    const double ym = (top + bottom) / 2;

    TBoardOutlineObjectList oval;
    oval.SetOwnsObjects(true);
    oval.fListName = fListName;
    // Each element starts where the one before it ends, running counter-clockwise from the top
    // right.
    oval.AddLine(xh, top, xl, top);
    oval.AddArcExt(xl, top, xl, bottom, xl, ym, r, 90, 270, false);
    oval.AddLine(xl, bottom, xh, bottom);
    oval.AddArcExt(xh, bottom, xh, top, xh, ym, r, 270, 90, false);
    oval.RotateAroundPoint(angle, cx, cy);

    TBoardOutlineObjectList closed;
    closed.SetOwnsObjects(true);
    if (!closed.MakeListWithTolerance(oval, aTolerance, aTolerance)) {
        return false;
    }
    Clear();
    MoveObjectsFromList(closed);
    return true;
}

bool TBoardOutlineObjectList::ShiftFirstLineToStartOfList()
{
    const int index = GetIndexOfFirstLine();
    if (index == -1) {
        return false;
    }
    ShiftToIndex(index);
    return Get(0)->FElement == etLine;
}

// On success the list is reduced to side, arc, side, arc. The shift comes before the later checks,
// so even a false result can leave the elements in a different order.
bool TBoardOutlineObjectList::IsOvalShapeTestExt(double aTol)
{
    if (Count() < 8) {
        return false;
    }
    ShiftLongestLineToStartOfList(aTol);
    // Opposite sides are half the list apart when both ends have equally many segments: with 8
    // elements the sides are 0 and 4, and the curves are 1 to 3 and 5 to 7.
    const int k = Count() / 2;
    // The two sides of an oval are parallel.
    if (!Within(CalcGradientOfLine(0), CalcGradientOfLine(k), 0.001)) {
        return false;
    }
    double xc1 = 0, yc1 = 0, xc2 = 0, yc2 = 0;
    if (!StartOfArcTest(1, aTol, xc1, yc1) || !StartOfArcTest(k + 1, aTol, xc2, yc2)) {
        return false;
    }
    // Each arc runs to the start of the following side, which closes the outline without the
    // segments between.
    makeArc(*Get(1), xc1, yc1, Get(k)->FX1, Get(k)->FY1);
    makeArc(*Get(k + 1), xc2, yc2, Get(0)->FX1, Get(0)->FY1);
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    for (int i = 0; i < Count(); ++i) {
        // Keeps 0, 1, k and k + 1; with 8 elements, 2, 3, 6 and 7 go.
        marked[static_cast<std::size_t>(i)] = (i > 1 && i < k) || i > k + 1;
    }
    RemoveMarked(*this, marked);
    return true;
}
