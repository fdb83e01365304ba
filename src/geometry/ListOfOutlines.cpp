// The list of outlines: copying in, moving and scaling every list, the common bounding rectangle.
#include "geometry/ListOfOutlines.h"

#include <algorithm>
#include <memory>

#include "rtl/Strings.h"

void TListOfOutlines::AddSingleList(const TBoardOutlineObjectList& aList)
{
    auto copy = std::make_shared<TBoardOutlineObjectList>();
    copy->SetOwnsObjects(true);
    // The list takes the same shared pointer, so the elements and properties copied in afterwards
    // reach the stored entry too.
    Add(copy);
    copy->AddFromList(aList);
}

void TListOfOutlines::AddFromList(const TListOfOutlines& aList)
{
    // Counted first, so that adding a list of outlines to itself copies each list once.
    const int count = aList.Count();
    for (int i = 0; i < count; ++i) {
        AddSingleList(*aList.GetRecord(i));
    }
}

void TListOfOutlines::ApplyOffset(double aX, double aY)
{
    for (const TBoardOutlineObjectListPtr& list : *this) {
        list->AddOffsetToList(aX, aY);
    }
}

void TListOfOutlines::ApplyScaleFactor(double aFactor)
{
    for (const TBoardOutlineObjectListPtr& list : *this) {
        list->ApplyFactor(aFactor);
    }
}

void TListOfOutlines::GetBoundingRect(double& xl, double& yl, double& xh, double& yh) const
{
    if (Count() == 0) {
        return;
    }
    // The extremes start reversed at the 32-bit integer limits, so the first list with coordinates
    // inside them replaces all four; x ranges 0 to 10 and 5 to 20 then give 0 and 20.
    double minX = 2147483647;
    double minY = 2147483647;
    double maxX = -2147483647;
    double maxY = -2147483647;
    for (const TBoardOutlineObjectListPtr& list : *this) {
        // Fresh zeros for each list, so nothing carries over from the one before.
        double lxl = 0.0;
        double lyl = 0.0;
        double lxh = 0.0;
        double lyh = 0.0;
        list->GetBoundingRectangle(lxl, lyl, lxh, lyh);
        minX = std::min(minX, lxl);
        minY = std::min(minY, lyl);
        maxX = std::max(maxX, lxh);
        maxY = std::max(maxY, lyh);
    }
    xl = minX;
    yl = minY;
    xh = maxX;
    yh = maxY;
}

int TListOfOutlines::GetIndexOfListByName(const std::string& aListName) const
{
    for (int i = 0; i < Count(); ++i) {
        if (rtl::SameText(GetRecord(i)->fListName, aListName)) {
            return i;
        }
    }
    return -1;
}

void TListOfOutlines::MoveLargestShapeToStart()
{
    double bestWidth = 0.0;
    double bestHeight = 0.0;
    int best = -1;
    for (int i = 0; i < Count(); ++i) {
        double xl = 0.0;
        double yl = 0.0;
        double xh = 0.0;
        double yh = 0.0;
        GetRecord(i)->GetBoundingRectangle(xl, yl, xh, yh);
        // Both sides must strictly exceed the current best, so ties keep the earlier list and a
        // list with no width or height is never chosen. With 10 x 5, 20 x 4 and 12 x 6, the second
        // fails on height and the third wins, though narrower than the second.
        if (xh - xl > bestWidth && yh - yl > bestHeight) {
            bestWidth = xh - xl;
            bestHeight = yh - yl;
            best = i;
        }
    }
    // Index 0 is already in front, and -1 means no list qualified; either way the order stays.
    if (best > 0) {
        Move(best, 0);
    }
}
