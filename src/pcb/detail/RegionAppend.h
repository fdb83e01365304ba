#pragma once
// A region read into a list that already holds other elements. RegionToOutline makes its target list
// into one shape, which would drop what the list held before; reading into a list of its own and
// moving the result over keeps both.
#include <memory>

#include "geometry/OutlineList.h"
#include "pcb/PrimitiveReaders.h"

namespace pcb_detail {

// Appends the region's shape as RegionToOutline reads it; the result of its shape making.
inline bool AppendRegionToOutline(const std::shared_ptr<IPCB_Region>& region, TBoardOutlineObjectList& list)
{
    TBoardOutlineObjectList shape;
    const bool made = RegionToOutline(region, shape);
    list.MoveObjectsFromList(shape);
    return made;
}

}  // namespace pcb_detail
