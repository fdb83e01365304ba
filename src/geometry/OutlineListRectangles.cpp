// Rectangle adders of TBoardOutlineObjectList.
#include <memory>

#include "geometry/OutlineList.h"

// Built in a scratch list and turned there, so that the rotation never touches elements already in
// this list; copies are appended.
void TBoardOutlineObjectList::AddRectangleAsLines(double xl, double yl, double xh, double yh, double RotInDegrees)
{
    TBoardOutlineObjectList rectangle;
    rectangle.AddLine(xl, yl, xh, yl);
    rectangle.AddLine(xh, yl, xh, yh);
    rectangle.AddLine(xh, yh, xl, yh);
    rectangle.AddLine(xl, yh, xl, yl);
    double xc = 0;
    double yc = 0;
    rectangle.GetCentroid(xc, yc);
    rectangle.RotateAroundPoint(RotInDegrees, xc, yc);
    AddDataFromList(rectangle);
}

int TBoardOutlineObjectList::AddBoundingRectangle(double xl, double yl, double xh, double yh)
{
    return Add(std::make_shared<TOutlineObject>(etRectangle, xl, yl, xh, yh, 0, 0, 0, 0, 0, false));
}
