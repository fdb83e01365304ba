#pragma once
// The properties of a copper feature of one outer side (pads or via lands): the top one extrudes up
// from the board's top face, the bottom one from the bottom face the reverse way.
#include <string>

#include "geometry/OutlineList.h"
#include "rtl/Colors.h"

namespace board_data_detail {

inline void setSideCopperProperties(TBoardOutlineObjectList& list, const std::string& name, bool top,
                                    double boardThickness, double copperThickness, rtl::TColor copperColour)
{
    list.fListName = name;
    list.fTop = top;
    list.fOffSet = top ? 0.0 : boardThickness;
    list.fReverseExtrudeDir = !top;
    list.fBodyHeight = copperThickness;
    list.fExtrudeSingleDir = false;
    list.fAttributeName = "CopperColour";
    list.fColour = copperColour;
}

}  // namespace board_data_detail
