#pragma once
// Reading the cells of a stack-up planner row: a cell the row is too short for, or a number cell
// holding no number, raises EStackupPlannerData naming the cell (the caller adds the row).
#include <string>

#include "stack_and_placement/DataHolder.h"
#include "stack_and_placement/MultiLayerObjectList.h"

namespace planner_detail {

inline const std::string& CellOf(const TDataHolderLine& aLine, int aIndex)
{
    if (aIndex < 0 || aIndex >= aLine.Count())
        throw EStackupPlannerData("cell " + std::to_string(aIndex) + " is missing (the row has " +
                                  std::to_string(aLine.Count()) + ")");
    return aLine.Records(aIndex).Val();
}

inline double NumberOf(const TDataHolderLine& aLine, int aIndex)
{
    const std::string& text = CellOf(aLine, aIndex);
    try {
        return NumberFromDataCell(text);
    } catch (const rtl::EConvertError&) {
        throw EStackupPlannerData("cell " + std::to_string(aIndex) + ": \"" + text + "\" is not a number");
    }
}

}  // namespace planner_detail
