#pragma once
// Fixtures of the polygon clipper tests: single-element lists as the board data engine reads them
// from tracks and pads, and measures of result shapes.
#include <cmath>
#include <memory>
#include <string>

#include "geometry/ClipperConnector.h"
#include "geometry/ClipperConnectorTestSupport.h"
#include "geometry/OutlineList.h"

namespace clipper_test {

using clip_test::rectangle;

inline TBoardOutlineObjectListPtr newList(const std::string& aName = "")
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    list->fListName = aName;
    return list;
}

// One track of width aWidth, as a one-element list.
inline TBoardOutlineObjectListPtr track(double x1, double y1, double x2, double y2, double aWidth)
{
    auto list = newList("Track");
    list->AddLine(x1, y1, x2, y2);
    list->GetRecord(0)->fWidthOrHeight = aWidth;
    return list;
}

// One rectangular pad of the given size about (x, y), as a one-element list.
inline TBoardOutlineObjectListPtr pad(double x, double y, double aXSize, double aYSize)
{
    auto list = newList("Pad");
    auto element = std::make_shared<TOutlineObject>(etRectangularPad, 0, 0, 0, 0, x, y, aYSize, 0, 0, false);
    element->fWidthOrHeight = aXSize;
    list->Add(element);
    return list;
}

// The sum of the absolute areas of the lists' polygons.
inline double totalArea(const TOutlineLists& aLists)
{
    double area = 0;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        area += std::fabs(OutlineListArea(*list));
    }
    return area;
}

// The area a clipping result covers: its outer loops and holes run opposite ways, so the signed
// areas add up to it.
inline double netArea(const TOutlineLists& aLists)
{
    double area = 0;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        area += OutlineListArea(*list);
    }
    return std::fabs(area);
}

}  // namespace clipper_test
