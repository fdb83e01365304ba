// Outline list: parabolas to lines, bitmap-graphic rectangles and smoothing, counting, and list
// properties kept in the first element.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/OutlineList.h"
#include "rtl/Math.h"

namespace {

// A run of this many traced elements is the unit of smoothing.
constexpr int kSmoothRunLength = 6;
// A run whose chord-relative height stays below this many pixels is taken for a straight edge.
constexpr double kSmoothPixels = 5.0;

}  // namespace

void TBoardOutlineObjectList::SwParabolaToLines(int aIndex, double aTol)
{
    const TOutlineObjectPtr parabola = GetRecord(aIndex);
    // Bad input loses nothing: without a positive step there is no number of lines to take.
    if (!(aTol > 0) || !std::isfinite(aTol)) {
        return;
    }
    const double apexX = parabola->FXC;
    const double apexY = parabola->FYC;
    // The start- and end-angle fields hold a second point on the axis.
    const double axisAngle =
        TOutlineObject::CalculateAngle(parabola->FStartAngle, parabola->FEndAngle, apexX, apexY, 0);
    const double turn = 90 - axisAngle;

    TOutlineObject curve(*parabola);
    curve.OffsetObject(-apexX, -apexY);
    curve.RotateObject(0, 0, turn);  // the axis now points along +Y

    const double steps = std::fabs(curve.FX2 - curve.FX1) / aTol;
    if (!(steps <= std::numeric_limits<int>::max())) {
        return;  // no representable number of lines (a non-finite curve or a vanishing step)
    }
    const int n = std::max(1, static_cast<int>(rtl::Round(steps)));

    TBoardOutlineObjectList lines;
    lines.SetOwnsObjects(true);
    if (n == 1) {
        lines.AddLine(curve.FX1, curve.FY1, curve.FX2, curve.FY2);
    } else {
        // The coefficient comes from an end that lies off the axis: a curve that starts at its apex
        // (X1 = 0) takes it from its end point instead of dividing by zero. With more than one line the
        // ends lie at least one step apart, so at least one of them is off the axis.
        const double k = curve.FX1 != 0 ? curve.FY1 / (curve.FX1 * curve.FX1) : curve.FY2 / (curve.FX2 * curve.FX2);
        const double step = (curve.FX2 - curve.FX1) / n;
        double x = curve.FX1;
        double y = curve.FY1;
        for (int t = 1; t < n; ++t) {
            const double xt = curve.FX1 + t * step;
            const double yt = k * xt * xt;
            lines.AddLine(x, y, xt, yt);
            x = xt;
            y = yt;
        }
        lines.AddLine(x, y, curve.FX2, curve.FY2);
    }
    // Only the new lines go back to the sketch's frame, and the list keeps its own properties: other
    // elements of the list were never turned, and the list's name and layer belong to the caller.
    lines.RotateAroundPoint(-turn, 0, 0);
    lines.AddOffsetToList(apexX, apexY);
    Delete(aIndex);
    AddDataFromList(lines);
}

void TBoardOutlineObjectList::GraphicRectanglesToLines(double aMinWidth)
{
    std::vector<bool> replaced(static_cast<std::size_t>(Count()), false);
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const TOutlineObject& r = *Get(i);
        const double h = std::fabs(r.FY2 - r.FY1);
        if (r.FElement != etRectangle || !(h > aMinWidth)) {
            continue;
        }
        const int line = AddLine(r.FX1 + h / 2, r.FY1 + h / 2, r.FX2 + h / 2, r.FY1 + h / 2);
        Get(line)->fWidthOrHeight = h;
        replaced[static_cast<std::size_t>(i)] = true;
    }
    outline_detail::RemoveMarked(*this, replaced);
}

bool TBoardOutlineObjectList::SmoothTrellumGraphicShape(double aPixelSize, double /*aTol*/)
{
    TBoardOutlineObjectList result;
    for (int start = 0; start < Count(); start += kSmoothRunLength) {
        const int end = std::min(Count(), start + kSmoothRunLength) - 1;
        const TOutlineObject& first = *Get(start);
        const TOutlineObject& last = *Get(end);
        TBoardOutlineObjectList run;
        run.SetOwnsObjects(true);
        for (int i = start; i <= end; ++i) {
            run.AddFromRecord(*Get(i));
        }
        TOutlineObject chord(etLine, first.FX1, first.FY1, last.FX2, last.FY2, 0, 0, 0, 0, 0, false);
        run.RotateAroundPoint(-chord.CalculateAngleOfLine(), first.FX1, first.FY1);
        double xl = 0, yl = 0, xh = 0, yh = 0;
        run.GetBoundingRectangle(xl, yl, xh, yh);
        if (yh - yl < kSmoothPixels * aPixelSize) {
            result.AddLine(first.FX1, first.FY1, last.FX2, last.FY2);
        } else {
            for (int i = start; i <= end; ++i) {
                result.AddFromRecord(*Get(i));
            }
        }
    }
    Clear();
    MoveObjectsFromList(result);
    return true;
}

bool TBoardOutlineObjectList::SmoothTrellumLists(double aPixelSize, double aTol, const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        list->SmoothTrellumGraphicShape(aPixelSize, aTol);
    }
    return true;
}

int TBoardOutlineObjectList::CountElementsinLists(const TOutlineLists& Lists)
{
    int total = 0;
    for (const TBoardOutlineObjectListPtr& list : Lists) {
        total += list->Count();
    }
    return total;
}

void TBoardOutlineObjectList::SaveListPropertiesInFirstElement()
{
    if (Count() > 0) {
        Get(0)->fWidthOrHeight = fBodyHeight;
        Get(0)->FComment = fListName;
    }
}

void TBoardOutlineObjectList::SavePropertiesOfListsInFirstElement(const TOutlineLists& Lists)
{
    for (const TBoardOutlineObjectListPtr& list : Lists) {
        list->SaveListPropertiesInFirstElement();
    }
}

void TBoardOutlineObjectList::RestoreListPropertiesFromFirstElement()
{
    if (Count() > 0) {
        fListName = Get(0)->FComment;
        fBodyHeight = Get(0)->fWidthOrHeight;
    }
}
