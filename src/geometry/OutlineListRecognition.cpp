// Shape recognition: rectangles, squares, slots, rounded rectangles and circles made of arcs, with the
// parameters that rebuild them.
#include <algorithm>
#include <cmath>

#include "geometry/detail/Recognition.h"
#include "geometry/OutlineList.h"

using recognition::Within;
using recognition::gradientAngle;

namespace {

// Two sides meet at a right angle when neither leans along the other by more than tol.
bool perpendicularWithin(const TOutlineObject& a, const TOutlineObject& b, double tol)
{
    // The lean is the projection of one side on the other, so tol is a length, not an angle. For a
    // = (10, 0) and b = (0.1, 5), dot is 1: b leans 0.1 along a, a leans about 0.2 along b, and
    // both must be within tol.
    const double ax = a.FX2 - a.FX1;
    const double ay = a.FY2 - a.FY1;
    const double bx = b.FX2 - b.FX1;
    const double by = b.FY2 - b.FY1;
    const double la = std::hypot(ax, ay);
    const double lb = std::hypot(bx, by);
    if (la == 0 || lb == 0)
        return false;
    const double dot = ax * bx + ay * by;
    return Within(dot / la, 0, tol) && Within(dot / lb, 0, tol);
}

}  // namespace

void TBoardOutlineObjectList::CountElements()
{
    // Starts from zero so that repeated calls do not add up. The slot and rounded rectangle tests
    // call this before they read the counts.
    FLineCount = 0;
    FArcCount = 0;
    fCircleCount = 0;
    for (const TOutlineObjectPtr& e : *this) {
        switch (e->FElement) {
        case etLine: ++FLineCount; break;
        case etArc: ++FArcCount; break;
        case etCircle: ++fCircleCount; break;
        default: break;
        }
    }
}

bool TBoardOutlineObjectList::ContainsLinesAndArcsOnly() const
{
    return std::all_of(begin(), end(),
                       [](const TOutlineObjectPtr& e) { return e->FElement == etLine || e->FElement == etArc; });
}

// Parallel pairs alone would let a parallelogram through, which the callers then rebuild as a
// rectangle of the same side lengths: a different outline. So the pairs must also meet square.
bool TBoardOutlineObjectList::IsRect(double tol, bool& DoSidesZeroAndTwo) const
{
    if (!recognition::fourLines(*this))
        return false;
    const double g0 = CalcGradientOfLine(0);
    const double g1 = CalcGradientOfLine(1);
    const double g2 = CalcGradientOfLine(2);
    const double g3 = CalcGradientOfLine(3);
    bool zeroAndTwo = false;
    // Sides 0 and 2 are opposite when the lines run round the outline, sides 0 and 1 when the list
    // holds one parallel pair after the other. Here tol bounds a difference of gradients;
    // perpendicularWithin takes the same number as a length.
    if (Within(g2, g0, tol) && Within(g3, g1, tol))
        zeroAndTwo = true;
    else if (!(Within(g1, g0, tol) && Within(g3, g2, tol)))
        return false;

    const int opposite = zeroAndTwo ? 2 : 1;
    // Checks side 0 and its opposite against the two remaining sides, four pairs in all: with
    // opposite = 2 they are 0-1, 0-3, 2-1 and 2-3.
    for (const int a : {0, opposite}) {
        for (int b = 1; b < 4; ++b) {
            if (b != opposite && !perpendicularWithin(*GetRecord(a), *GetRecord(b), tol))
                return false;
        }
    }
    // Written on success alone, so the flag means nothing after a false result.
    DoSidesZeroAndTwo = zeroAndTwo;
    return true;
}

bool TBoardOutlineObjectList::IsRectExt(double aTolerance) const
{
    if (!recognition::fourLines(*this))
        return false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // In a rectangle listed side after side, the bisectors of sides 0 and 1 cross at the centre,
    // and so do those of sides 2 and 3. The two crossings are compared here.
    return CalcInterSectionOfBiSectors(0, 1, x1, y1) && CalcInterSectionOfBiSectors(2, 3, x2, y2) &&
           Within(x1, x2, aTolerance) && Within(y1, y2, aTolerance);
}

void TBoardOutlineObjectList::CalcRectangleDetails(bool DoSidesZeroAndTwo, double& xc, double& yc, double& Length1,
                                                   double& Length2, double& angle) const
{
    // The flag must come from IsRect on the same list. When it is true, side 2 is opposite side 0,
    // so side 1 is taken; otherwise side 2 is. Bisectors of opposite sides are parallel and would
    // give no centre.
    const int adjacent = DoSidesZeroAndTwo ? 1 : 2;
    Length1 = CalcLengthOfLine(0);
    Length2 = CalcLengthOfLine(adjacent);
    angle = gradientAngle(CalcGradientOfLine(0));
    GetIntersectionOfLineBiSectorsByIndex(0, adjacent, xc, yc);
}

bool TBoardOutlineObjectList::RectangleTest(double tol, double& xc, double& yc, double& Length1, double& Length2,
                                            double& angle) const
{
    bool zeroAndTwo = false;
    if (!IsRect(tol, zeroAndTwo))
        return false;
    CalcRectangleDetails(zeroAndTwo, xc, yc, Length1, Length2, angle);
    return true;
}

bool TBoardOutlineObjectList::SquareTest(double tol, double& xc, double& yc, double& Size, double& angle) const
{
    if (!recognition::fourLines(*this))
        return false;
    const double side = CalcLengthOfLine(0);
    // Each side is compared with side 0, not with the others: for a tol of 0.1, sides of 10, 9.92,
    // 10.08 and 10 pass, though two of them differ by 0.16.
    for (int i = 1; i < 4; ++i) {
        if (!Within(CalcLengthOfLine(i), side, tol))
            return false;
    }
    bool zeroAndTwo = false;
    // Equal sides alone would let a rhombus through.
    if (!IsRect(tol, zeroAndTwo))
        return false;
    double length1 = 0;
    double length2 = 0;
    CalcRectangleDetails(zeroAndTwo, xc, yc, length1, length2, angle);
    Size = side;
    return true;
}

bool TBoardOutlineObjectList::SlottedHoleTest(int tol, double& xc, double& yc, double& HoleSize, double& holelength,
                                              double& angle)
{
    CountElements();
    if (FLineCount != 2 || FArcCount != 2)
        return false;
    std::vector<int> lines;
    std::vector<int> arcs;
    for (int i = 0; i < Count(); ++i) {
        if (GetRecord(i)->FElement == etLine)
            lines.push_back(i);
        else if (GetRecord(i)->FElement == etArc)
            arcs.push_back(i);
    }
    const double g1 = CalcGradientOfLine(lines[0]);
    const double L1 = CalcLengthOfLine(lines[0]);
    if (!Within(CalcGradientOfLine(lines[1]), g1, tol) || !Within(CalcLengthOfLine(lines[1]), L1, tol))
        return false;
    const TOutlineObject& c1 = *GetRecord(arcs[0]);
    const TOutlineObject& c2 = *GetRecord(arcs[1]);
    HoleSize = 2 * c1.FRad;
    xc = (c1.FXC + c2.FXC) / 2;
    yc = (c1.FYC + c2.FYC) / 2;
    angle = gradientAngle(g1);
    // L1 is the straight part alone, and the two round ends add one radius each. A straight part
    // of 6 and a radius of 2 give a HoleSize of 4 and a length of 10.
    holelength = L1 + HoleSize;
    return true;
}

bool TBoardOutlineObjectList::RoundedRectangleTest(int tol, double& xc, double& yc, double& Xsize, double& Ysize,
                                                   double& angle, double& CornerRad)
{
    CountElements();
    if (FLineCount != 4 || FArcCount != 4)
        return false;
    std::vector<int> lines;
    for (int i = 0; i < Count(); ++i) {
        if (GetRecord(i)->FElement == etLine)
            lines.push_back(i);
    }
    const auto firstArc = std::find_if(begin(), end(), [](const TOutlineObjectPtr& e) { return e->FElement == etArc; });
    CornerRad = (*firstArc)->FRad;

    double g[4];
    double L[4];
    for (int k = 0; k < 4; ++k) {
        g[k] = CalcGradientOfLine(lines[k]);
        L[k] = CalcLengthOfLine(lines[k]);
    }
    if (!Within(g[0], g[2], tol) || !Within(L[0], L[2], tol) || !Within(g[1], g[3], tol) ||
        !Within(L[1], L[3], tol))
        return false;

    // The side whose gradient is zero or more gives the X size, which keeps the angle of a
    // square-cornered shape from 0 to 90. With g[0] = -1 and g[1] = 1, the X size comes from L[1]
    // and the angle is 45. Each straight length lacks a corner radius at both ends, so 6 with a
    // radius of 1 becomes 8.
    if (g[0] >= 0) {
        Xsize = 2 * CornerRad + L[0];
        Ysize = 2 * CornerRad + L[1];
        angle = gradientAngle(g[0]);
    } else {
        Xsize = 2 * CornerRad + L[1];
        Ysize = 2 * CornerRad + L[0];
        angle = gradientAngle(g[1]);
    }
    double x1 = 0;
    double y1 = 0;
    double x3 = 0;
    double y3 = 0;
    GetRecord(lines[0])->CalcCenterPointOfLine(x1, y1);
    GetRecord(lines[2])->CalcCenterPointOfLine(x3, y3);
    xc = (x1 + x3) / 2;
    yc = (y1 + y3) / 2;
    return true;
}

bool TBoardOutlineObjectList::CircleTest() const
{
    if (Count() == 1)
        return GetRecord(0)->FElement == etCircle;
    return Count() == 4 && ContainsArcsOnly();
}

bool TBoardOutlineObjectList::ConvertMultiArcShapesToCircles()
{
    const int loops = CountLoops();
    TBoardOutlineObjectList collected;
    bool converted = false;
    for (int loop = 0; loop < loops; ++loop) {
        TBoardOutlineObjectList scratch;
        GetLoopByIndex(loop, scratch);
        if (scratch.Count() > 0 && scratch.ContainsArcsOnly()) {
            const TOutlineObject& arc = *scratch.GetRecord(0);
            // The centre and radius of the first arc stand for the whole loop.
            auto circle = std::make_shared<TOutlineObject>(etCircle, 0, 0, 0, 0, arc.FXC, arc.FYC, arc.FRad, 0, 360, false);
            circle->fWidthOrHeight = arc.fWidthOrHeight;
            circle->FKeepoutType = arc.FKeepoutType;
            circle->FLoopLabel = loop;
            circle->FIsMountingHole = false;
            circle->CalculateCircleData();
            collected.Add(circle);
            converted = true;
        } else {
            // The scratch copies are relabelled from 0; they keep their own loop here.
            for (const TOutlineObjectPtr& e : scratch) {
                collected.Get(collected.AddFromRecord(*e))->FLoopLabel = loop;
            }
        }
    }
    // Cleared only now, as the loop above still reads its elements from this list. The list is
    // rebuilt in loop order even when the result is false.
    Clear();
    AddDataFromList(collected);
    return converted;
}

bool TBoardOutlineObjectList::StartAndEndPointsEqualTest(double aTol) const
{
    if (Count() == 0)
        return false;
    const TOutlineObject& first = *GetRecord(0);
    const TOutlineObject& last = *GetRecord(Count() - 1);
    return Within(first.FX1, last.FX1, aTol) && Within(first.FY1, last.FY1, aTol);
}

int TBoardOutlineObjectList::GetIndexOfLongestLine(double aTol) const
{
    int best = -1;
    double bestLength = 0;
    for (int i = 0; i < Count(); ++i) {
        if (!recognition::isLine(*this, i))
            continue;
        const double length = CalcLengthOfLine(i);
        // A later line wins only by more than aTol, so the earliest of nearly equal lines stays.
        // Lengths 5, 5.05 and 5.2 with an aTol of 0.1 give index 2. Lines no longer than aTol are
        // never chosen, which can leave -1.
        if (CompareWithTolerance(length, bestLength, aTol) > 0) {
            bestLength = length;
            best = i;
        }
    }
    return best;
}

int TBoardOutlineObjectList::GetIndexOfFirstLine() const
{
    for (int i = 0; i < Count(); ++i) {
        if (recognition::isLine(*this, i))
            return i;
    }
    return -1;
}
