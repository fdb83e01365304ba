// Outline list: line intersections, perpendicular bisectors, chord tests and cyclic shifts, the
// building blocks of arc recognition.
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/OutlineList.h"
#include "rtl/Math.h"

namespace {

// Finds where lines or their perpendicular bisectors cross, and uses this to tell whether
// neighbouring lines of a list are chords of one circle. Bisectors of two chords meet in the
// circle's centre, so two pairs of lines with the same crossing point share a centre.
// StartOfArcTest gets that centre from three lines; the caller hands it back to
// NextLineIsPartOfArcTest and LastLineIsPartOfArcTest for the lines that follow. A vertical line
// or bisector has kVerticalGradient as its gradient and its x in place of the intercept. Angle
// tests turn copies, and only the shifts at the end reorder the list.
constexpr double kParallelTolerance = 1e-4;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

bool same(double a, double b, double tol) { return rtl::CompareWithTolerance(a, b, tol) == 0; }

bool isLine(const TBoardOutlineObjectList& list, int index)
{
    return index >= 0 && index < list.Count() && list.Get(index)->FElement == etLine;
}

// Line i's bisector; a vertical bisector (the line is horizontal) carries the midpoint's x as c.
void bisector(const TOutlineObject& line, double& m, double& c)
{
    line.CalcEquationOfBisector(m, c);
    if (m == TBoardOutlineObjectList::kVerticalGradient) {
        double ym = 0;
        line.CalcCenterPointOfLine(c, ym);
    }
}

// The kind, geometry and direction of an element, which are all that turning and measuring it use.
TOutlineObject geometryOf(const TOutlineObject& e)
{
    TOutlineObject copy;
    copy.FElement = e.FElement;
    copy.UpdateFromObject(e);
    copy.FIsCw = e.FIsCw;
    return copy;
}

// Lines first and second turned about first's start so that first points along +X.
void turnPairToXAxis(const TOutlineObject& first, const TOutlineObject& second, double angleTolerance,
                     double rotateTolerance, TOutlineObject& a, TOutlineObject& b)
{
    a = geometryOf(first);
    b = geometryOf(second);
    // Both lines turn by the same angle about the same point, so the angle between them is kept.
    const double direction = first.CalculateAngleOfLineExt(angleTolerance);
    a.RotateObjectWithTolerance(first.FX1, first.FY1, -direction, rotateTolerance);
    b.RotateObjectWithTolerance(first.FX1, first.FY1, -direction, rotateTolerance);
}

}  // namespace

// --- Intersections ---

bool TBoardOutlineObjectList::LocalCalcIntersectionPointOfLines(double m1, double c1, double m2, double c2,
                                                                double& x, double& y)
{
    // Must come first: it also rejects two verticals, so at most one is vertical below, and it
    // keeps m1 - m2 away from zero. x and y stay untouched on false.
    if (same(m1, m2, kParallelTolerance)) {
        return false;
    }
    if (m1 == kVerticalGradient) {
        x = c1;
        y = c2 + m2 * c1;
    } else if (m2 == kVerticalGradient) {
        x = c2;
        y = c1 + m1 * c2;
    } else {
        // For y = x and y = 4 - x: x = (4 - 0) / (1 + 1) = 2, then y = 0 + 1 * 2 = 2.
        x = (c2 - c1) / (m1 - m2);
        y = c1 + m1 * x;
    }
    return true;
}

// Chords (0,0)-(2,0) and (2,0)-(2,2) have the bisectors x = 1 and y = 1, which gives the centre
// (1,1). Collinear chords have parallel bisectors and so return false.
bool TBoardOutlineObjectList::CalcInterSectionOfBiSectors(int index1, int index2, double& x, double& y) const
{
    if (!isLine(*this, index1) || !isLine(*this, index2)) {
        return false;
    }
    double m1 = 0, c1 = 0, m2 = 0, c2 = 0;
    bisector(*Get(index1), m1, c1);
    bisector(*Get(index2), m2, c2);
    return LocalCalcIntersectionPointOfLines(m1, c1, m2, c2, x, y);
}

// The lines count as endless, so the point may lie beyond the ends of either.
bool TBoardOutlineObjectList::CalcInterSectionLinesByIndex(int index1, int index2, double& x, double& y) const
{
    if (!isLine(*this, index1) || !isLine(*this, index2)) {
        return false;
    }
    // A vertical line's equation has no intercept; its x stands in, or it would be taken as x = 0.
    double m1 = 0, c1 = 0, m2 = 0, c2 = 0;
    if (!Get(index1)->CalcEquationOfLine(m1, c1)) {
        c1 = Get(index1)->FX1;
    }
    if (!Get(index2)->CalcEquationOfLine(m2, c2)) {
        c2 = Get(index2)->FX1;
    }
    return LocalCalcIntersectionPointOfLines(m1, c1, m2, c2, x, y);
}

double TBoardOutlineObjectList::CalcAngleBetweenLinesByIndex(int index1, int index2) const
{
    if (!isLine(*this, index1) || !isLine(*this, index2)) {
        return 0;
    }
    const TOutlineObject& first = *Get(index1);
    TOutlineObject a(first);
    TOutlineObject b(*Get(index2));
    // Stands the first line upright, so its bisector is level and the result is the tilt of the
    // second's bisector. With gradients 0 and 1 the turn is 90, the second line ends at 135
    // degrees, its bisector at 45, and the result is 45.
    const double turn = 90 - std::atan(first.CalcGradient()) * kRadToDeg;
    a.RotateObject(first.FX1, first.FY1, turn);
    b.RotateObject(first.FX1, first.FY1, turn);
    double ma = 0, mb = 0, c = 0;
    a.CalcEquationOfBisector(ma, c);
    b.CalcEquationOfBisector(mb, c);
    return std::fabs(std::atan(ma) * kRadToDeg - std::atan(mb) * kRadToDeg);
}

// --- Chord tests ---

bool TBoardOutlineObjectList::LinesEqualLengthTest(int aIndex, double aArcCenterTol) const
{
    if (aIndex < 0 || aIndex + 2 > Count() - 1) {
        return false;
    }
    // The line at aIndex is not measured; StartOfArcTest ties it to the other two through the
    // common centre alone.
    return same(Get(aIndex + 1)->CalcLineLength(), Get(aIndex + 2)->CalcLineLength(), aArcCenterTol);
}

bool TBoardOutlineObjectList::NextTwoLinesArePartOfArcTest(int aIndex, double aArcCenterTol, double& xc,
                                                           double& yc) const
{
    xc = -1.0;
    yc = -1.0;
    if (aIndex < 0 || aIndex + 2 > Count() - 1) {
        return false;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!CalcInterSectionOfBiSectors(aIndex, aIndex + 1, x1, y1) ||
        !CalcInterSectionOfBiSectors(aIndex + 1, aIndex + 2, x2, y2)) {
        return false;
    }
    if (!same(x1, x2, aArcCenterTol) || !same(y1, y2, aArcCenterTol)) {
        return false;
    }
    // The centre is that of the first pair, not a mean of both; on every failure it stays at -1,
    // -1.
    xc = x1;
    yc = y1;
    return true;
}

bool TBoardOutlineObjectList::StartOfArcTest(int aIndex, double aArcCenterTol, double& xc, double& yc) const
{
    xc = -1.0;
    yc = -1.0;
    return LinesEqualLengthTest(aIndex, aArcCenterTol) && NextTwoLinesArePartOfArcTest(aIndex, aArcCenterTol, xc, yc);
}

// Pairs the line at aIndex with the one before it, so index 0 fails. The last index is refused as
// well and belongs to LastLineIsPartOfArcTest: with 8 lines, 1 to 6 can pass here.
bool TBoardOutlineObjectList::NextLineIsPartOfArcTest(int aIndex, double aArcCenterTol, double aXC,
                                                      double aYC) const
{
    if (aIndex >= Count() - 1) {
        return false;
    }
    double x = 0, y = 0;
    return CalcInterSectionOfBiSectors(aIndex - 1, aIndex, x, y) && same(x, aXC, aArcCenterTol) &&
           same(y, aYC, aArcCenterTol);
}

bool TBoardOutlineObjectList::LastLineIsPartOfArcTest(double aArcCenterTol, double aXC, double aYC) const
{
    double x = 0, y = 0;
    return CalcInterSectionOfBiSectors(Count() - 2, Count() - 1, x, y) && same(x, aXC, aArcCenterTol) &&
           same(y, aYC, aArcCenterTol);
}

// True if the path turns by more than 60 degrees between the two lines. A left turn of 90 gives a
// = 90 and a vertex angle of 90, so true; a right turn of 30 gives a = 330 and 150, so false.
bool TBoardOutlineObjectList::NextLineIsAtLessThanMinimumAngle(int aCurrentIndex, double aTolerance) const
{
    if (aCurrentIndex < 0 || aCurrentIndex + 1 > Count() - 1) {
        return false;
    }
    TOutlineObject first, next;
    turnPairToXAxis(*Get(aCurrentIndex), *Get(aCurrentIndex + 1), aTolerance, aTolerance, first, next);
    const double a = next.CalculateAngleOfLineExt(aTolerance);
    const int q = next.GetQuadrantOfLine();
    // 180 for a straight continuation, 0 for a full reversal.
    const double vertexAngle = q <= 2 ? 180 - a : a - 180;
    return vertexAngle < 120;
}

bool TBoardOutlineObjectList::StartArcIsClockWiseUsingLines(int aCurrentLine, double aTolerance) const
{
    if (aCurrentLine < 0 || aCurrentLine + 1 > Count() - 1) {
        return false;
    }
    TOutlineObject first, next;
    turnPairToXAxis(*Get(aCurrentLine), *Get(aCurrentLine + 1), aTolerance / 10, 0, first, next);
    // With the first line along +X, a next line that falls turns right, which is clockwise. One
    // that stays level counts as clockwise too.
    return next.FY1 >= next.FY2;
}

// --- Cyclic shifts ---

void TBoardOutlineObjectList::ShiftUp()
{
    if (Count() > 1) {
        const TOutlineObjectPtr first = Get(0);
        Delete(0);
        Add(first);
    }
}

// The element at aIndex becomes the first and the cyclic order is kept: with 5 elements, 7 acts as
// 2 and gives 2, 3, 4, 0, 1. Zero, negative values and multiples of the count change nothing.
void TBoardOutlineObjectList::ShiftToIndex(int aIndex)
{
    // One rotation by aIndex places in linear time; aIndex single-place shifts would give the same order.
    const int n = Count();
    if (n < 2 || aIndex <= 0 || aIndex % n == 0) {
        return;
    }
    const int k = aIndex % n;
    // The pointers must be saved before Clear empties the list; the same elements go back in, not
    // copies.
    std::vector<TOutlineObjectPtr> items(begin(), end());
    Clear();
    for (int i = 0; i < n; ++i) {
        Add(items[static_cast<std::size_t>((k + i) % n)]);
    }
}
