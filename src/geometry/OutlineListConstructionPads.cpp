// Shape construction for pad outlines: PADS pads, ovals and thermal reliefs, and slots.
#include <cmath>
#include <numbers>

#include "geometry/Notices.h"
#include "geometry/OutlineList.h"

namespace {

double degreesOf(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

void TBoardOutlineObjectList::AddPadsPadShape(double aX, double aY, double aWidth, double aLength,
                                              double aCornerRadius)
{
    if (aCornerRadius == 0)
        return;
    const double w = aWidth / 2;
    const double l = aLength / 2;
    const double r = std::fabs(aCornerRadius);
    const bool rounded = aCornerRadius > 0;
    // Corner k runs from angle 90 (k + 1) to 90 (k + 2) about its inner point.
    const auto corner = [&](double fx, double fy, double tx, double ty, double cx, double cy, double a1, double a2) {
        if (rounded)
            AddArc(fx, fy, tx, ty, cx, cy, r, a1, a2);
        else
            AddLine(fx, fy, tx, ty);
    };
    AddLine(aX + l - r, aY + w, aX - l + r, aY + w);
    corner(aX - l + r, aY + w, aX - l, aY + w - r, aX - l + r, aY + w - r, 90, 180);
    AddLine(aX - l, aY + w - r, aX - l, aY - w + r);
    corner(aX - l, aY - w + r, aX - l + r, aY - w, aX - l + r, aY - w + r, 180, 270);
    AddLine(aX - l + r, aY - w, aX + l - r, aY - w);
    corner(aX + l - r, aY - w, aX + l, aY - w + r, aX + l - r, aY - w + r, 270, 0);
    AddLine(aX + l, aY - w + r, aX + l, aY + w - r);
    corner(aX + l, aY + w - r, aX + l - r, aY + w, aX + l - r, aY + w - r, 0, 90);
}

// The width is taken as the pad's full width, so the ends are half circles of half the width and the
// overall length is aLength.
void TBoardOutlineObjectList::AddPadsOvalShape(double aX, double aY, double aWidth, double aLength)
{
    const double c = aLength / 2 - aWidth / 2;
    const double r = aWidth / 2;
    AddLine(aX + c, aY + r, aX - c, aY + r);
    AddArc(aX - c, aY + r, aX - c, aY - r, aX - c, aY, r, 90, 270);
    AddLine(aX - c, aY - r, aX + c, aY - r);
    AddArc(aX + c, aY - r, aX + c, aY + r, aX + c, aY, r, 270, 90);
}

void TBoardOutlineObjectList::AddPadsRoundThermalShape(double aXC, double aYC, double aSpokeOri, double aPadSize,
                                                       double aOutsize, double aSpokeWidth, int aSpokeNum)
{
    if (aSpokeNum != 2 && aSpokeNum != 4) {
        ShowWarningNotice("Thermal Pad configuration not supported");
        return;
    }
    const double s = aSpokeWidth / 2;
    // A ring cut by spokes needs spokes narrower than the inner circle and an outer circle beyond it.
    if (!(s >= 0 && s < aPadSize && aPadSize < aOutsize))
        return;
    const double gap = 360.0 / aSpokeNum;
    const double innerCut = degreesOf(std::asin(s / aPadSize));
    const double outerCut = degreesOf(std::asin(s / aOutsize));

    // One sector between the spoke along +X and the next: spoke edge, outer arc, spoke edge, inner arc.
    TBoardOutlineObjectList sector;
    const auto at = [](double radius, double degrees, double& x, double& y) {
        x = radius * std::cos(degrees * std::numbers::pi / 180);
        y = radius * std::sin(degrees * std::numbers::pi / 180);
    };
    double ix1, iy1, ix2, iy2, ox1, oy1, ox2, oy2;
    at(aPadSize, innerCut, ix1, iy1);
    at(aPadSize, gap - innerCut, ix2, iy2);
    at(aOutsize, outerCut, ox1, oy1);
    at(aOutsize, gap - outerCut, ox2, oy2);
    sector.AddLine(ix1, iy1, ox1, oy1);
    sector.AddArc(ox1, oy1, ox2, oy2, 0, 0, aOutsize, outerCut, gap - outerCut);
    sector.AddLine(ox2, oy2, ix2, iy2);
    sector.AddArc(ix1, iy1, ix2, iy2, 0, 0, aPadSize, innerCut, gap - innerCut);

    TBoardOutlineObjectList thermal;
    for (int k = 0; k < aSpokeNum; ++k) {
        TBoardOutlineObjectList copy;
        copy.AddDataFromList(sector);
        copy.RotateAroundPoint(gap * k, 0, 0);
        thermal.AddDataFromList(copy);
    }
    thermal.RotateAroundPoint(-aSpokeOri, 0, 0);
    thermal.AddOffsetToList(aXC, aYC);
    AddDataFromList(thermal);
}

void TBoardOutlineObjectList::AddSlotsFromListAsShapes(const TBoardOutlineObjectList& List)
{
    for (const TOutlineObjectPtr& slot : List) {
        if (slot->FElement != etSlot)
            continue;
        const double xc = slot->FXC;
        const double yc = slot->FYC;
        const double r = slot->FRad;
        const double a = slot->fWidthOrHeight - 2 * r;
        TBoardOutlineObjectList shape;
        shape.AddLine(xc + a / 2, yc + r, xc - a / 2, yc + r);
        shape.AddArc(xc - a / 2, yc + r, xc - a / 2, yc - r, xc - a / 2, yc, r, 90, 270);
        shape.AddLine(xc - a / 2, yc - r, xc + a / 2, yc - r);
        shape.AddArc(xc + a / 2, yc - r, xc + a / 2, yc + r, xc + a / 2, yc, r, 270, 90);
        if (slot->FStartAngle != 0)
            shape.RotateAroundPoint(slot->FStartAngle, xc, yc);
        AddDataFromList(shape);
    }
}
