#pragma once
// Working lists of the polygon clipper's sources.
#include <memory>

#include "geometry/OutlineList.h"

namespace clipper_detail {

inline TBoardOutlineObjectListPtr NewOwningList()
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    return list;
}

// A copy of aList's elements and properties that no one else sees.
inline TBoardOutlineObjectListPtr OwningCopy(const TBoardOutlineObjectList& aList)
{
    TBoardOutlineObjectListPtr copy = NewOwningList();
    copy->AddFromList(aList);
    return copy;
}

inline TBoardOutlineObjectListPtr StrokedCopy(const TBoardOutlineObjectList& aList, double aTol, double aSweepAngle)
{
    TBoardOutlineObjectListPtr copy = OwningCopy(aList);
    copy->StrokeArcsWithSweepAngle(aTol, aSweepAngle);
    return copy;
}

}  // namespace clipper_detail
