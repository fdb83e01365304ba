// Whole-list transforms of TBoardOutlineObjectList: offsets, mirroring, scaling, precision, arc
// direction, rotation about a point and the bottom-side transforms, and their lists-of-lists forms.
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/OutlineList.h"
#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

// A value written with a float pattern and read back; a text that does not read back (a pattern
// with thousands separators) keeps the value. The invariant "." is used both ways, since the text
// never leaves the program.
double withPrecision(double value, const std::string& aFormat)
{
    // Writing and reading must share the same settings, or the decimal separator of one could be
    // rejected by the other. With the pattern "0.00", 1.23456 becomes 1.23.
    const rtl::TFormatSettings& fs = rtl::InvariantFormat();
    double readBack = 0;
    return rtl::TryStrToFloat(rtl::FormatFloat(aFormat, value, fs), readBack, fs) ? readBack : value;
}

}  // namespace

// --- Transforms of all elements ---

void TBoardOutlineObjectList::AddOffsetToList(double x, double y)
{
    for (const TOutlineObjectPtr& e : *this) {
        e->OffsetObject(x, y);
    }
}

void TBoardOutlineObjectList::Mirror(bool AroundX, bool AroundY, bool ReverseArcs)
{
    for (const TOutlineObjectPtr& e : *this) {
        e->MirrorObject(AroundX, AroundY, ReverseArcs);
    }
}

void TBoardOutlineObjectList::MakeAllArcsCcw()
{
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FElement == etArc) {
            e->SetArcObjectToCcw();
        }
    }
}

void TBoardOutlineObjectList::MakeAllAnglesPositive()
{
    for (const TOutlineObjectPtr& e : *this) {
        e->MakeAnglesPositive();
    }
}

// The angles are the source here and the end points the result; CalcArcAnglesUsingEndPoints goes
// the opposite way. Choose by which side was edited last, since the wrong call replaces the edit
// with values from stale data.
void TBoardOutlineObjectList::CalculateArcEndPointsUsingAngles()
{
    for (const TOutlineObjectPtr& e : *this) {
        e->CalculateArcEndPointsUsingAngles();
    }
}

void TBoardOutlineObjectList::CalcArcAnglesUsingEndPoints()
{
    for (const TOutlineObjectPtr& e : *this) {
        e->CalculateArcAnglesUsingEndPoints();
    }
}

void TBoardOutlineObjectList::CalcArcEndPoints(int index)
{
    GetRecord(index)->CalculateArcEndPointsUsingAngles();
}

void TBoardOutlineObjectList::CalcArcAnglesFromEndPoints(int index)
{
    GetRecord(index)->CalculateArcAnglesUsingEndPoints();
}

void TBoardOutlineObjectList::CalcCircleData(int index)
{
    GetRecord(index)->CalculateCircleData();
}

// Besides the elements, the list's own lengths must be scaled, or body height, offset and mask
// expansion would stay in the old unit.
void TBoardOutlineObjectList::ApplyFactor(double aFactor)
{
    for (const TOutlineObjectPtr& e : *this) {
        e->ScaleObject(aFactor);
    }
    fOffSet *= aFactor;
    fBodyHeight *= aFactor;
    fSolderMaskExpansion *= aFactor;
}

// Differs from ApplyFactor in the element call it uses and in leaving fSolderMaskExpansion as it
// is.
void TBoardOutlineObjectList::ApplyFactorExtended(double aFactor)
{
    for (const TOutlineObjectPtr& e : *this) {
        e->ScaleObjectExtended(aFactor);
    }
    fOffSet *= aFactor;
    fBodyHeight *= aFactor;
}

void TBoardOutlineObjectList::ApplyPrecision(const std::string& aFormat)
{
    for (const TOutlineObjectPtr& e : *this) {
        e->ApplyPrecisionToObject(aFormat);
    }
    fOffSet = withPrecision(fOffSet, aFormat);
    fBodyHeight = withPrecision(fBodyHeight, aFormat);
}

// Ties go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
void TBoardOutlineObjectList::ApplyRounding()
{
    for (const TOutlineObjectPtr& e : *this) {
        e->ApplyRoundingToObject();
    }
    fOffSet = rtl::RoundHalfEven(fOffSet);
    fBodyHeight = rtl::RoundHalfEven(fBodyHeight);
}

// Flips only the flag and keeps end points and angles, so the arc goes the other way round between
// the same ends: an anticlockwise quarter of 90 degrees becomes a clockwise sweep of 270. A second
// call restores it.
void TBoardOutlineObjectList::ReverseArcs()
{
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FElement == etArc) {
            e->FIsCw = !e->FIsCw;
        }
    }
}

// Swaps only the two angles of arcs. End points, the direction flag and the order of the list stay
// as they are, unlike the reversal in AppendSortedShapes, which calls SwapPoints and adds the
// elements in reverse.
void TBoardOutlineObjectList::ReverseDirection()
{
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FElement == etArc) {
            std::swap(e->FStartAngle, e->FEndAngle);
        }
    }
}

// The arguments are used as plain multipliers, 1 to keep an axis and -1 to negate it: Xm = -1 with
// Ym = 1 takes (3, 4) to (-3, 4). Other values would scale the coordinates while leaving FRad
// alone. Start and end angles are not updated.
void TBoardOutlineObjectList::MirrorAlt(int Xm, int Ym)
{
    const bool invert = Xm == -1 || Ym == -1;
    for (const TOutlineObjectPtr& e : *this) {
        e->FX1 *= Xm;
        e->FX2 *= Xm;
        e->FXC *= Xm;
        e->FY1 *= Ym;
        e->FY2 *= Ym;
        e->FYC *= Ym;
        if (invert) {
            e->FIsCw = !e->FIsCw;
        }
    }
}

// --- Lists of lists ---

void TBoardOutlineObjectList::AddOffsetToListsInObjectList(double x, double y, const TOutlineLists& aList)
{
    // The const applies to the outer list only; the inner lists are reached through pointers and
    // are changed in place. The other list-of-lists forms below work the same way.
    for (const TBoardOutlineObjectListPtr& list : aList) {
        list->AddOffsetToList(x, y);
    }
}

void TBoardOutlineObjectList::RotateListsInObjectList(double angle, double xo, double yo, const TOutlineLists& aList)
{
    for (const TBoardOutlineObjectListPtr& list : aList) {
        list->RotateAroundPoint(angle, xo, yo);
    }
}

void TBoardOutlineObjectList::MirrorListsInObjectList(bool AroundX, bool AroundY, bool ReverseArcs,
                                                      const TOutlineLists& aList)
{
    for (const TBoardOutlineObjectListPtr& list : aList) {
        list->Mirror(AroundX, AroundY, ReverseArcs);
    }
}

void TBoardOutlineObjectList::ReverseArcsInObjectLists(const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        list->ReverseArcs();
    }
}

void TBoardOutlineObjectList::ApplyFactorToObjectLists(const TOutlineLists& aList, double aFactor)
{
    for (const TBoardOutlineObjectListPtr& list : aList) {
        list->ApplyFactor(aFactor);
    }
}

void TBoardOutlineObjectList::ScaleLists(const TOutlineLists& aLists, double aFactor)
{
    ApplyFactorToObjectLists(aLists, aFactor);
}

// --- Points and angles ---

void TBoardOutlineObjectList::RotatePoint(double xi, double yi, double xo, double yo, double angle, bool offset,
                                          double& x, double& y)
{
    // The angle is in radians here, as the half turn passed in TransformPointFromBottom shows,
    // while RotateAroundPoint and its variants take degrees.
    TOutlineObject::RotatePoint(xi, yi, xo, yo, angle, offset, x, y);
}

// Undoes the rotation about (xo, yo) first and mirrors afterwards; the other order would turn the
// point the wrong way. An intermediate point (3, 4) is passed on as (-3, 4) and ends at (3, -4).
void TBoardOutlineObjectList::TransformPointFromBottom(double xi, double yi, double xo, double yo, double angle,
                                                       double& x, double& y)
{
    double x1 = 0;
    double y1 = 0;
    RotatePoint(xi, yi, xo, yo, -angle, true, x1, y1);
    // Negating x and then turning by a half turn mirrors the point about the X axis.
    RotatePoint(-x1, y1, 0, 0, std::numbers::pi, false, x, y);
}

double TBoardOutlineObjectList::CalculateAngle(double xp, double yp, double xc, double yc, double tol)
{
    return TOutlineObject::CalculateAngle(xp, yp, xc, yc, tol);
}

// About a centre at (0, 0), the points (5, 0) and (0, 5) give 1, while (-5, 0), (0, -5) and the
// centre itself give 3. Quadrants 2 and 4 therefore never include a point on an axis.
int TBoardOutlineObjectList::GetQuadrant(double xp, double yp, double xc, double yc)
{
    // Exact comparisons: a point on an axis through the centre belongs to the quadrant that
    // follows it anticlockwise on the right and upper half, and to quadrant 3 otherwise.
    if ((xp > xc && yp >= yc) || (xp == xc && yp > yc)) {
        return 1;
    }
    if (xp < xc && yp > yc) {
        return 2;
    }
    if (xp <= xc && yp <= yc) {
        return 3;
    }
    if (xp > xc && yp < yc) {
        return 4;
    }
    return 0;  // a coordinate that is not a number
}

// --- Rotation about a point ---

void TBoardOutlineObjectList::RotateAroundPoint(double AngleInDegress, double xo, double yo)
{
    // Passes a tolerance of 0 and the offset flag set, the same flag
    // RotateAroundPointWithTolerance uses.
    RotateAroundPointWithToleranceExt(AngleInDegress, xo, yo, 0, true);
}

void TBoardOutlineObjectList::RotateAroundPointWithTolerance(double aAngleInDegress, double axo, double ayo,
                                                             double aTol)
{
    RotateAroundPointWithToleranceExt(aAngleInDegress, axo, ayo, aTol, true);
}

void TBoardOutlineObjectList::RotateAroundPointWithToleranceExt(double aAngleInDegress, double axo, double ayo,
                                                                double aTol, bool aOffset)
{
    for (const TOutlineObjectPtr& e : *this) {
        // The element's method takes the centre before the angle, the reverse of the order used
        // here. All are doubles, so a mix-up would compile without complaint.
        e->RotateObjectWithToleranceExt(axo, ayo, aAngleInDegress, aTol, aOffset);
    }
}

// --- Bottom-side transforms ---
// Seen from the bottom, a board is mirrored; these bring outlines between the two views. Arcs keep
// their direction flag unless a name says otherwise: callers reverse or re-derive it as they need.

void TBoardOutlineObjectList::TransformFromBottom(double AngleInDegress, double xo, double yo)
{
    // Moving (xo, yo) to the origin first lets the later steps turn and mirror about (0, 0). The
    // shift is not undone, so the result stays relative to that point.
    AddOffsetToList(-xo, -yo);
    RotateAroundPoint(-AngleInDegress, 0, 0);
    Mirror(true, false, false);
    RotateAroundPoint(180, 0, 0);
}

void TBoardOutlineObjectList::TransformToBottom(double AngleInDegress, double /*xo*/, double /*yo*/)
{
    // The rotation has to precede the mirroring: mirroring first would make the same angle turn
    // the outline the opposite way. The origin arguments are unused, so both steps work about (0,
    // 0).
    RotateAroundPoint(AngleInDegress, 0, 0);
    Mirror(true, false, false);
}

void TBoardOutlineObjectList::TransformFromBottomForAltiumAscii(double AngleInDegress, double xo, double yo)
{
    AddOffsetToList(-xo, -yo);
    RotateAroundPoint(-AngleInDegress, 0, 0);
    // Here the mirroring is asked to reverse arcs as well, no half turn follows, and the last step
    // moves the outline back to its place, all in contrast to TransformFromBottom.
    Mirror(true, false, true);
    AddOffsetToList(xo, yo);
}

void TBoardOutlineObjectList::RotateRecord(int index, double xp, double yp, double rotangle)
{
    TOutlineObject& e = *GetRecord(index);
    // Passing a field as both input and output works because RotatePoint takes its inputs by
    // value, so they are copied before the results are written.
    RotatePoint(e.FX1, e.FY1, xp, yp, rotangle, true, e.FX1, e.FY1);
    RotatePoint(e.FX2, e.FY2, xp, yp, rotangle, true, e.FX2, e.FY2);
    RotatePoint(e.FXC, e.FYC, xp, yp, rotangle, true, e.FXC, e.FYC);
    // The stored angles still describe the arc before the turn, so they are derived again, and
    // only once both ends and the centre have moved.
    if (e.FElement == etArc) {
        CalcArcAnglesFromEndPoints(index);
    }
}

// Moves the three points only. Unlike RotateRecord it does not derive the arc's angles again, and
// the direction flag stays too, so a caller that needs either must update it afterwards.
void TBoardOutlineObjectList::TransformRecordFromBottom(int index, double xp, double yp, double AngleInRadians)
{
    TOutlineObject& e = *GetRecord(index);
    TransformPointFromBottom(e.FX1, e.FY1, xp, yp, AngleInRadians, e.FX1, e.FY1);
    TransformPointFromBottom(e.FX2, e.FY2, xp, yp, AngleInRadians, e.FX2, e.FY2);
    TransformPointFromBottom(e.FXC, e.FYC, xp, yp, AngleInRadians, e.FXC, e.FYC);
}
