// Pad and hole expansion: closed pad, slot and hole outlines grown or shrunk while keeping their
// kind of shape. Each works in a local frame where the shape's reference direction lies along X.
#include <cmath>

#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"

namespace {

// Direction of a line: its start point seen from its end point, 0 up to 360 degrees.
double directionAngle(const TOutlineObject& aLine)
{
    return TBoardOutlineObjectList::CalculateAngle(aLine.FX1, aLine.FY1, aLine.FX2, aLine.FY2, 0.0);
}

// Direction of the list's first line; 0 without a line.
double firstLineDirection(const TBoardOutlineObjectList& aList)
{
    const int index = aList.GetIndexOfFirstElementByType(etLine);
    return index < 0 ? 0.0 : directionAngle(*aList.GetRecord(index));
}

using Box = outline_detail::TBounds;
using outline_detail::BoundsOf;

Box grownBy(Box b, double aExpansion)
{
    return {b.xl - aExpansion, b.yl - aExpansion, b.xh + aExpansion, b.yh + aExpansion};
}

// Turns the list by -angle about (xc, yc) and, with aToOrigin, moves (xc, yc) to the origin; puts
// everything back when it goes out of scope, also when an exception passes.
class LocalFrame {
public:
    LocalFrame(TBoardOutlineObjectList& aList, double aAngle, double aXc, double aYc, bool aToOrigin)
        : fList(aList), fAngle(aAngle), fXc(aXc), fYc(aYc), fToOrigin(aToOrigin)
    {
        fList.RotateAroundPointWithTolerance(-fAngle, fXc, fYc, 0.0);
        if (fToOrigin) {
            fList.AddOffsetToList(-fXc, -fYc);
        }
    }
    ~LocalFrame()
    {
        if (fToOrigin) {
            fList.AddOffsetToList(fXc, fYc);
        }
        fList.RotateAroundPointWithTolerance(fAngle, fXc, fYc, 0.0);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    TBoardOutlineObjectList& fList;
    double fAngle;
    double fXc;
    double fYc;
    bool fToOrigin;
};

}  // namespace

int TBoardOutlineObjectList::GetIndexOfFirstElementByType(TElementType aElementType) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetRecord(i)->FElement == aElementType) {
            return i;
        }
    }
    return -1;
}

void TBoardOutlineObjectList::ExpandRectangularShape(double aExpansion)
{
    if (Count() == 0) {
        return;
    }
    // The pad readers leave the pad's rotation in the first element's start angle.
    const double angle = GetRecord(0)->FStartAngle;
    double xc = 0.0;
    double yc = 0.0;
    GetCentroid(xc, yc);
    LocalFrame frame(*this, angle, xc, yc, false);
    const auto [xl, yl, xh, yh] = grownBy(BoundsOf(*this), aExpansion);
    Clear();
    AddRectangleAsLines(xl, yl, xh, yh, 0.0);
}

void TBoardOutlineObjectList::ExpandEightSidedShape(double aExpansion)
{
    const int longest = GetIndexOfLongestLine(0.0);
    if (longest < 0) {
        return;
    }
    const TOutlineObject& reference = *GetRecord(longest);
    const double angle = directionAngle(reference);
    const double c = reference.CalcLineLength();
    double xc = 0.0;
    double yc = 0.0;
    GetCentroid(xc, yc);
    LocalFrame frame(*this, angle, xc, yc, false);
    const auto [xl, yl, xh, yh] = grownBy(BoundsOf(*this), aExpansion);
    Clear();
    // The top side grows by the offset of a 45-degree chamfer on each end.
    const double w = (c + 2.0 * aExpansion / std::sqrt(2.0)) / 2.0;
    const double q = std::fabs(yh - yl) / 4.0;
    AddLine(xc + w, yh, xc - w, yh);
    AddLine(xc - w, yh, xl, yc + q);
    AddLine(xl, yc + q, xl, yc - q);
    AddLine(xl, yc - q, xc - w, yl);
    AddLine(xc - w, yl, xc + w, yl);
    AddLine(xc + w, yl, xh, yc - q);
    AddLine(xh, yc - q, xh, yc + q);
    AddLine(xh, yc + q, xc + w, yh);
}

void TBoardOutlineObjectList::ExpandOvalShape(double aExpansion)
{
    const double angle = firstLineDirection(*this);
    double xc = 0.0;
    double yc = 0.0;
    GetCentroid(xc, yc);
    const int arcIndex = GetIndexOfFirstElementByType(etArc);
    const double radius = arcIndex < 0 ? 0.0 : GetRecord(arcIndex)->FRad;
    LocalFrame frame(*this, angle, xc, yc, true);
    // The straight sides now lie along X: each moves away from the axis, each end arc grows.
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FElement == etLine) {
            const double dy = e->FY1 >= 0.0 ? aExpansion : -aExpansion;
            e->FY1 += dy;
            e->FY2 += dy;
        } else if (e->FElement == etArc) {
            e->FRad = radius + aExpansion;
            const double dy = e->FY1 >= 0.0 ? aExpansion : -aExpansion;
            e->FY1 += dy;
            e->FY2 -= dy;
        }
    }
}

void TBoardOutlineObjectList::ExpandRoundedRectangleShape(double aExpansion)
{
    const double angle = firstLineDirection(*this);
    double xc = 0.0;
    double yc = 0.0;
    GetCentroid(xc, yc);
    const int arcIndex = GetIndexOfFirstElementByType(etArc);
    if (arcIndex < 0) {
        return;
    }
    const double r = GetRecord(arcIndex)->FRad;
    LocalFrame frame(*this, angle, xc, yc, false);
    const Box before = BoundsOf(*this);
    // Half the straight lengths come from the rectangle before it grows.
    const double hw = (std::fabs(before.xh - before.xl) - 2.0 * r) / 2.0;
    const double hh = (std::fabs(before.yh - before.yl) - 2.0 * r) / 2.0;
    const double R = r + aExpansion;
    const auto [xl, yl, xh, yh] = grownBy(before, aExpansion);
    Clear();
    AddLine(xc + hw, yh, xc - hw, yh);
    AddArc(0.0, 0.0, 0.0, 0.0, xc - hw, yc + hh, R, 90.0, 180.0);
    AddLine(xl, yc + hh, xl, yc - hh);
    AddArc(0.0, 0.0, 0.0, 0.0, xc - hw, yc - hh, R, 180.0, 270.0);
    AddLine(xc - hw, yl, xc + hw, yl);
    AddArc(0.0, 0.0, 0.0, 0.0, xc + hw, yc - hh, R, 270.0, 0.0);
    AddLine(xh, yc - hh, xh, yc + hh);
    AddArc(0.0, 0.0, 0.0, 0.0, xc + hw, yc + hh, R, 0.0, 90.0);
}

void TBoardOutlineObjectList::ExpandCastellatedRoundHole(double aExpansion)
{
    const int lineIndex = GetIndexOfFirstElementByType(etLine);
    if (lineIndex < 0) {
        return;
    }
    Delete(lineIndex);
    if (Count() != 1 || GetRecord(0)->FElement != etArc) {
        return;
    }
    const TOutlineObjectPtr arc = GetRecord(0);
    const double angle = TBoardOutlineObjectList::CalculateAngle(arc->FX1, arc->FY1, arc->FX2, arc->FY2, 0.0);
    LocalFrame frame(*this, angle, arc->FXC, arc->FYC, true);
    // The chord is now horizontal with the start point to the right of the end point.
    const double x1 = arc->FX1;
    const double y1 = arc->FY1;
    const double x2 = arc->FX2;
    const double y2 = arc->FY2;
    AddLine(x2, y2, x2 - aExpansion, y2);
    auto grown = std::make_shared<TOutlineObject>(*arc);
    grown->FRad = arc->FRad + aExpansion;
    grown->FX1 = x2 - aExpansion;
    grown->FX2 = x1 + aExpansion;
    grown->FIsCw = !arc->FIsCw;
    Add(grown);
    AddLine(x1 + aExpansion, y1, x1, y1);
}

void TBoardOutlineObjectList::ExpandCastellatedSlot(double aExpansion, double aTol)
{
    // Without an arc this raises the list's index error.
    const TOutlineObjectPtr arc = GetRecord(GetIndexOfFirstElementByType(etArc));
    const double angle = TBoardOutlineObjectList::CalculateAngle(arc->FX1, arc->FY1, arc->FX2, arc->FY2, 0.0);
    LocalFrame frame(*this, angle, arc->FXC, arc->FYC, true);
    int closing = -1;
    for (int i = 0; i < Count() && closing < 0; ++i) {
        const TOutlineObject& e = *GetRecord(i);
        if (e.FElement == etLine && CompareWithTolerance(e.FY1, e.FY2, aTol) == 0) {
            closing = i;
        }
    }
    if (closing < 0) {
        return;
    }
    Delete(closing);
    TOutlineObjectPtr left;
    TOutlineObjectPtr right;
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FElement != etLine || e->FY1 == e->FY2) {
            continue;
        }
        if (!left && e->FX1 < 0.0) {
            left = e;
        } else if (!right && e->FX1 > 0.0) {
            right = e;
        }
    }
    if (!left || !right) {
        return;
    }
    const TOutlineObject L = *left;
    const TOutlineObject R = *right;
    AddLine(L.FX1, L.FY2, L.FX1 - aExpansion, L.FY2);
    AddLine(L.FX1 - aExpansion, L.FY2, L.FX1 - aExpansion, L.FY1);
    auto grown = std::make_shared<TOutlineObject>(*arc);
    grown->FRad = arc->FRad + aExpansion;
    grown->FX1 = L.FX1 - aExpansion;
    grown->FX2 = R.FX2 + aExpansion;
    grown->FIsCw = !arc->FIsCw;
    Add(grown);
    AddLine(R.FX1 + aExpansion, R.FY2, R.FX1 + aExpansion, R.FY1);
    AddLine(R.FX1 + aExpansion, R.FY1, R.FX1, R.FY1);
}
