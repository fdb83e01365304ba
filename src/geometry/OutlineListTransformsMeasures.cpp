// Measures of TBoardOutlineObjectList: bounding rectangle and centre, line lengths, gaps and
// gradients, intersections of lines, and the tests of which kinds of element a list holds.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/OutlineList.h"
#include "rtl/Math.h"

using outline_detail::BoundsOf;
using outline_detail::ChordLength;
using outline_detail::TBounds;

namespace {

constexpr double kSteepGradient = 1E8;      // the gradient these list measures give a vertical line
constexpr double kVerticalGradient = 999999;  // the element's marker for a vertical line
constexpr double kGradientSnap = 1E-6;
constexpr double kNoLength = 2147483647;

// dy / dx with each difference snapped to 0 within 1E-6; 1E8 when the line is vertical.
double snappedGradient(double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1;
    double dy = y2 - y1;
    if (std::fabs(dx) <= kGradientSnap) {
        dx = 0;
    }
    if (std::fabs(dy) <= kGradientSnap) {
        dy = 0;
    }
    return dx == 0 ? kSteepGradient : dy / dx;
}

bool anyOfKind(const TBoardOutlineObjectList& list, TElementType kind)
{
    return std::any_of(list.begin(), list.end(), [kind](const TOutlineObjectPtr& e) { return e->FElement == kind; });
}

}  // namespace

// --- Bounding rectangle and centre ---

// The minima come from the start points and the maxima from the end points, not from both points of
// every element. A closed loop passes through each of its corners once as a start and once as an
// end point, so for the closed outlines this serves it gives their true extent; centroids, spanning
// rectangles and body extents are all built on exactly these values, so it must stay this way even
// where it looks odd (a single line from (10, 0) to (0, 5) gives xl = 10 and xh = 0). Arcs bulging
// beyond their end points are not covered; GetBoundingRectangleComplex covers element sizes.
void TBoardOutlineObjectList::GetBoundingRectangle(double& xl, double& yl, double& xh, double& yh) const
{
    if (Count() == 0) {
        xl = yl = xh = yh = 0;
        return;
    }
    // Infinite starting values: the same result as any large sentinel for board coordinates, and
    // never a sentinel taken for a coordinate.
    xl = yl = std::numeric_limits<double>::infinity();
    xh = yh = -std::numeric_limits<double>::infinity();
    for (const TOutlineObjectPtr& e : *this) {
        xl = std::min(xl, e->FX1);
        yl = std::min(yl, e->FY1);
        xh = std::max(xh, e->FX2);
        yh = std::max(yh, e->FY2);
    }
}

void TBoardOutlineObjectList::GetBoundingRectangleComplex(double& xl, double& yl, double& xh, double& yh) const
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    xl = yl = inf;
    xh = yh = -inf;
    bool any = false;
    for (const TOutlineObjectPtr& e : *this) {
        // Kinds without a bounding rectangle of their own (arcs, texts, pads) leave these untouched
        // and so add nothing.
        double exl = inf;
        double eyl = inf;
        double exh = -inf;
        double eyh = -inf;
        e->GetElementBoundingRectangle(exl, eyl, exh, eyh);
        if (exl == inf && eyl == inf && exh == -inf && eyh == -inf) {
            continue;
        }
        any = true;
        xl = std::min(xl, exl);
        yl = std::min(yl, eyl);
        xh = std::max(xh, exh);
        yh = std::max(yh, eyh);
    }
    if (!any) {
        xl = yl = xh = yh = 0;
    }
}

void TBoardOutlineObjectList::GetCentroid(double& xc, double& yc) const
{
    if (Count() == 0) {
        xc = yc = 0;
        return;
    }
    if (Count() == 1 && GetRecord(0)->FElement == etCircle) {
        xc = GetRecord(0)->FXC;
        yc = GetRecord(0)->FYC;
        return;
    }
    const TBounds b = BoundsOf(*this);
    xc = (b.xl + b.xh) / 2;
    yc = (b.yl + b.yh) / 2;
}

void TBoardOutlineObjectList::GetCentroidLocal(double& xc, double& yc) const
{
    const TBounds b = BoundsOf(*this);
    GetCentroid(xc, yc);
    xc -= b.xl;
    yc -= b.yl;
}

void TBoardOutlineObjectList::GetOffsetFromCentroid(double x, double y, double& xo, double& yo) const
{
    double xc = 0;
    double yc = 0;
    GetCentroid(xc, yc);
    xo = xc - x;
    yo = yc - y;
}

void TBoardOutlineObjectList::GetOffsetFromBottomLeft(double x, double y, double& xo, double& yo) const
{
    const TBounds b = BoundsOf(*this);
    xo = x - b.xl;
    yo = y - b.yl;
}

// An empty list has no bounding rectangle, so it stays empty rather than gaining a degenerate
// rectangle at the origin.
void TBoardOutlineObjectList::ListToBoundingRectangle()
{
    if (Count() == 0) {
        return;
    }
    const TBounds b = BoundsOf(*this);
    Clear();
    AddRectangleAsLines(b.xl, b.yl, b.xh, b.yh, 0);
}

void TBoardOutlineObjectList::MakeBoundingRectangle()
{
    if (Count() == 0) {
        return;
    }
    const TBounds b = BoundsOf(*this);
    Clear();
    AddBoundingRectangle(b.xl, b.yl, b.xh, b.yh);
}

void TBoardOutlineObjectList::AddFromBoundingRectangle(const TBoardOutlineObjectList& aList)
{
    const TBounds b = BoundsOf(aList);
    AddBoundingRectangle(b.xl, b.yl, b.xh, b.yh);
    AddListProperties(aList);
}

double TBoardOutlineObjectList::HeightFromLists(const TOutlineLists& aLists)
{
    double height = 0;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        height = std::max(height, list->fBodyHeight);
    }
    return height;
}

void TBoardOutlineObjectList::OutlineFromLists(const TOutlineLists& aLists)
{
    if (aLists.Count() == 0) {
        return;
    }
    constexpr double inf = std::numeric_limits<double>::infinity();
    double sxl = inf;
    double syl = inf;
    double sxh = -inf;
    double syh = -inf;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        const TBounds b = BoundsOf(*list);  // an empty list gives the point (0, 0)
        sxl = std::min(sxl, b.xl);
        syl = std::min(syl, b.yl);
        sxh = std::max(sxh, b.xh);
        syh = std::max(syh, b.yh);
    }
    AddRectangleAsLines(sxl, syl, sxh, syh, 0);
}

// --- Measures of lines ---

double TBoardOutlineObjectList::CalcGradientOfLine(int index) const
{
    const TOutlineObject& e = *GetRecord(index);
    if (e.FElement != etLine) {
        return kSteepGradient;
    }
    return snappedGradient(e.FX1, e.FY1, e.FX2, e.FY2);
}

double TBoardOutlineObjectList::CalcLengthOfLine(int index) const
{
    const TOutlineObject& e = *GetRecord(index);
    return e.FElement == etLine ? ChordLength(e) : 0;
}

void TBoardOutlineObjectList::GetMinLengthLine(double& length, int& index) const
{
    length = kNoLength;
    for (int i = 0; i < Count(); ++i) {
        const TOutlineObject& e = *GetRecord(i);
        if (e.FElement != etLine && e.FElement != etArc) {
            continue;
        }
        const double measure = ChordLength(e);
        if (measure < length) {
            length = measure;
            index = i;
        }
    }
}

void TBoardOutlineObjectList::GetMaxGap(double& Gap, int& index) const
{
    Gap = 0;
    const bool linesAndArcsOnly = std::all_of(begin(), end(), [](const TOutlineObjectPtr& e) {
        return e->FElement == etLine || e->FElement == etArc;
    });
    if (!linesAndArcsOnly) {
        return;
    }
    for (int i = 0; i + 1 < Count(); ++i) {
        const TOutlineObject& a = *GetRecord(i);
        const TOutlineObject& b = *GetRecord(i + 1);
        const double gap = std::hypot(b.FX1 - a.FX2, b.FY1 - a.FY2);
        if (gap > Gap) {
            Gap = gap;
            index = i;
        }
    }
}

double TBoardOutlineObjectList::GetAverageLength() const
{
    if (Count() == 0) {
        return 0;
    }
    double sum = 0;
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FElement == etLine || e->FElement == etArc) {
            sum += ChordLength(*e);
        }
    }
    return sum / Count();
}

// --- Intersections ---

void TBoardOutlineObjectList::CalcIntersectionOfTwoLines(double m1, double c1, double xval1, double m2, double c2,
                                                         double xval2, double& xi, double& yi)
{
    if (m1 != kVerticalGradient) {
        xi = m2 == kVerticalGradient ? xval2 : (c2 - c1) / (m1 - m2);
        yi = c1 + m1 * xi;
    } else {
        xi = xval1;
        yi = c2 + m2 * xi;
    }
}

bool TBoardOutlineObjectList::GetIntersectionOfLinesByIndex(int i1, int i2, double& xi, double& yi) const
{
    const TOutlineObject& a = *GetRecord(i1);
    const TOutlineObject& b = *GetRecord(i2);
    double m1 = 0;
    double c1 = 0;
    double m2 = 0;
    double c2 = 0;
    a.CalcEquationOfLine(m1, c1);
    b.CalcEquationOfLine(m2, c2);
    if (m1 == m2) {
        return false;
    }
    CalcIntersectionOfTwoLines(m1, c1, a.FX1, m2, c2, b.FX1, xi, yi);
    return true;
}

void TBoardOutlineObjectList::GetIntersectionOfLineBiSectorsByIndex(int i1, int i2, double& xi, double& yi) const
{
    constexpr double quarterTurn = 1.5707963267948966;
    // The perpendicular bisector of a line: its points turned by a quarter turn about its midpoint.
    const auto bisector = [](const TOutlineObject& e, double& m, double& c) {
        const double mx = (e.FX1 + e.FX2) / 2;
        const double my = (e.FY1 + e.FY2) / 2;
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        RotatePoint(e.FX1, e.FY1, mx, my, quarterTurn, true, x1, y1);
        RotatePoint(e.FX2, e.FY2, mx, my, quarterTurn, true, x2, y2);
        m = snappedGradient(x1, y1, x2, y2);
        c = y2 - m * x2;
    };
    double m1 = 0;
    double c1 = 0;
    double m2 = 0;
    double c2 = 0;
    bisector(*GetRecord(i1), m1, c1);
    bisector(*GetRecord(i2), m2, c2);
    if (m1 == m2) {
        return;
    }
    xi = (c2 - c1) / (m1 - m2);
    yi = c1 + m1 * xi;
}

bool TBoardOutlineObjectList::ExtendTwoLinesToIntersectionPoint()
{
    if (Count() != 2 || GetRecord(0)->FElement != etLine || GetRecord(1)->FElement != etLine) {
        return false;
    }
    double m0 = 0;
    double c0 = 0;
    double m1 = 0;
    double c1 = 0;
    GetRecord(0)->CalcEquationOfLine(m0, c0);
    GetRecord(1)->CalcEquationOfLine(m1, c1);
    if (m0 == m1) {
        return false;
    }
    // Worked on copies, so that lines too close to parallel for a finite crossing leave the list
    // as it was instead of half extended.
    TBoardOutlineObjectList work;
    work.AddDataFromList(*this);
    for (int k = 0; k < 2; ++k) {
        TOutlineObject& line = *work.GetRecord(k);
        const TOutlineObject& other = *work.GetRecord(1 - k);
        const double px = line.FX1;
        const double py = line.FY1;
        const double angle = line.CalculateAngleOfLine();
        work.RotateAroundPoint(-angle, px, py);  // line k now runs along the X axis
        double m = 0;
        double c = 0;
        const double newX = other.CalcEquationOfLine(m, c) ? (line.FY1 - c) / m : other.FX1;
        if (!std::isfinite(newX)) {
            return false;
        }
        if (newX < line.FX1) {
            line.FX1 = newX;
        } else if (newX > line.FX2) {
            line.FX2 = newX;
        } else if (newX < (line.FX1 + line.FX2) / 2) {
            line.FX1 = newX;
        } else {
            line.FX2 = newX;
        }
        work.RotateAroundPoint(angle, px, py);
    }
    GetRecord(0)->UpdateFromObject(*work.GetRecord(0));
    GetRecord(1)->UpdateFromObject(*work.GetRecord(1));
    return true;
}

void TBoardOutlineObjectList::GetClosestEndPointsByIndex(int i1, int i2, bool& Ele1IsEnd2, bool& Ele2IsEnd2) const
{
    const TOutlineObject& a = *GetRecord(i1);
    const TOutlineObject& b = *GetRecord(i2);
    const std::array<double, 4> d{std::hypot(a.FX1 - b.FX1, a.FY1 - b.FY1), std::hypot(a.FX1 - b.FX2, a.FY1 - b.FY2),
                                  std::hypot(a.FX2 - b.FX1, a.FY2 - b.FY1), std::hypot(a.FX2 - b.FX2, a.FY2 - b.FY2)};
    const double smallest = *std::min_element(d.begin(), d.end());
    int pick = 0;
    while (pick < 3 && rtl::CompareWithTolerance(d[static_cast<std::size_t>(pick)], smallest, 0.01) != 0) {
        ++pick;
    }
    // The pairs in order: start-start, start-end, end-start, end-end.
    Ele1IsEnd2 = pick >= 2;
    Ele2IsEnd2 = pick == 1 || pick == 3;
}

// --- Kind tests ---

bool TBoardOutlineObjectList::ContainsArcs() const
{
    return anyOfKind(*this, etArc);
}

bool TBoardOutlineObjectList::ContainsCircles() const
{
    return std::any_of(begin(), end(), [](const TOutlineObjectPtr& e) { return e->IsCircleTest(); });
}

bool TBoardOutlineObjectList::ContainsRectangles() const
{
    return anyOfKind(*this, etRectangle);
}

bool TBoardOutlineObjectList::ContainsRoundedRectangles() const
{
    return anyOfKind(*this, etRoundedRectangle);
}

bool TBoardOutlineObjectList::ContainsChampheredRectangles() const
{
    return anyOfKind(*this, etChampheredRectangle);
}

bool TBoardOutlineObjectList::ContainsDrilledHolesOnly() const
{
    return std::all_of(begin(), end(), [](const TOutlineObjectPtr& e) {
        return e->FElement == etHole || e->FElement == etCircle;
    });
}

bool TBoardOutlineObjectList::ContainsElementOnlyTest(TElementType aElement) const
{
    return Count() > 0 &&
           std::all_of(begin(), end(), [aElement](const TOutlineObjectPtr& e) { return e->FElement == aElement; });
}

bool TBoardOutlineObjectList::ContainsRectanglesOnly() const
{
    return ContainsElementOnlyTest(etRectangle);
}

bool TBoardOutlineObjectList::ContainsArcsOnly() const
{
    return ContainsElementOnlyTest(etArc);
}

bool TBoardOutlineObjectList::ContainsLinesOnly() const
{
    return ContainsElementOnlyTest(etLine);
}

bool TBoardOutlineObjectList::FirstArcIsClockwise() const
{
    const auto arc = std::find_if(begin(), end(), [](const TOutlineObjectPtr& e) { return e->FElement == etArc; });
    return arc != end() && (*arc)->FIsCw;
}
