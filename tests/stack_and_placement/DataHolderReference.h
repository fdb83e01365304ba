#pragma once
// The plain walk of the data holder's key lookup, against which its index is tested and measured.
#include <string_view>

#include "rtl/Strings.h"
#include "stack_and_placement/DataHolder.h"

namespace dataholder_reference {

// From the first line, the first whose cell at aCellIndex has the value ignoring case; -1 when none.
// A line before the match that lacks the cell raises its index error.
inline int IndexOfLineByCellIndexAndName(const TDataHolderList& aHolder, int aCellIndex, std::string_view aCellName)
{
    for (int i = 0; i < aHolder.Count(); ++i)
        if (rtl::SameText(aHolder.Records(i).Records(aCellIndex).Val(), aCellName))
            return i;
    return -1;
}

}  // namespace dataholder_reference
