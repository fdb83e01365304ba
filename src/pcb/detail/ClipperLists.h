#pragma once
// Working lists of the polygon clipper's sources.
#include <memory>

#include "geometry/OutlineList.h"

namespace clipper_detail {

// An owning copy of aList with its arcs stroked.
inline TBoardOutlineObjectListPtr StrokedCopy(const TBoardOutlineObjectList& aList, double aTol, double aSweepAngle)
{
    TBoardOutlineObjectListPtr copy = OwningCopy(aList);
    copy->StrokeArcsWithSweepAngle(aTol, aSweepAngle);
    return copy;
}

}  // namespace clipper_detail
