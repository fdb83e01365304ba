#pragma once
// Hand-made stack-up planner tables: a header with the kind in column 1 (its "Description" column),
// the stack rows, the unit row, differential-pair rows, via rows and "*".
#include <initializer_list>
#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "stack_and_placement/DataHolder.h"

namespace plannertables {

inline constexpr const char* kHeader =
    "Layer,Description,Layer Name,Material,Dielectric Constant,Dielectric Thickness,Copper Thickness,"
    "Trace Clearance,Trace Width,Current,Zo,Zdiff,Zdbs,Note";

// Six copper layers in internal layer pairs, in mil: a padding prepreg under the first prepreg, a
// padding core between two prepregs in the middle, an internal plane, three differential pairs and
// two vias.
inline std::vector<std::string> InternalPairsMil()
{
    return {kHeader,
            "1,SolderMask,Top Solder,Resist,3.5,0.4,,,,,,,,",
            "2,Signal,Top Layer,Copper,,,1.4,5,6,,,,,",
            "3,Prepreg,PP1,FR-4 2116,4.2,5,,,,,,,,first",
            "4,Prepreg,PP1b,FR-4 106,4.2,2,,,,,,,,",
            "5,Signal,Signal 1,Copper,,,1.4,5,6,,,,,",
            "6,Core,C1,FR-4,4.6,40,,,,,,,,",
            "7,Plane,GND,Copper,,,1.4,,,,,,,",
            "8,Prepreg,PP2,FR-4,4.2,5,,,,,,,,",
            "9,Core,Pad core,FR-4,4.6,3,,,,,,,,",
            "10,Prepreg,PP3,FR-4,4.2,5,,,,,,,,",
            "11,Signal,Signal 3,Copper,,,1.4,5,6,,,,,",
            "12,Core,C2,FR-4,4.6,40,,,,,,,,",
            "13,Signal,Signal 4,Copper,,,1.4,4,7,,,,,",
            "14,Prepreg,PP4,FR-4,4.2,5,,,,,,,,",
            "15,Signal,Bottom Layer,Copper,,,1.4,5,6,,,,,",
            "16,SolderMask,Bottom Solder,Resist,3.5,0.4,,,,,,,,",
            "mil",
            "DP1,5,6,0.5,50,100",
            "DP2,4,7,0.25,45,90",
            "DP3,3,8,0,55,110",
            "Via1,Top Layer,Bottom Layer",
            "Via2,Top Layer,Signal 1",
            "*"};
}

// Four copper layers in layer pairs, in micrometres, with one via row and no differential pairs.
inline std::vector<std::string> LayerPairsUm()
{
    return {kHeader,
            "1,SolderMask,Top Solder,Resist,3.5,10.16,,,,,,,,",
            "2,Signal,Top Layer,Copper,,,35.56,127,152.4,,,,,",
            "3,Core,C1,FR-4,4.6,1016,,,,,,,,",
            "4,Signal,Signal 1,Copper,,,35.56,127,152.4,,,,,",
            "5,Prepreg,PP,FR-4,4.2,127,,,,,,,,",
            "6,Signal,Signal 2,Copper,,,35.56,127,152.4,,,,,",
            "7,Core,C2,FR-4,4.6,1016,,,,,,,,",
            "8,Signal,Bottom Layer,Copper,,,35.56,127,152.4,,,,,",
            "9,SolderMask,Bottom Solder,Resist,3.5,10.16,,,,,,,,",
            "um",
            "Via1,Top Layer,Bottom Layer",
            "*"};
}

inline void Load(TDataHolderList& aData, const std::vector<std::string>& aRows)
{
    rtl::TStringList list;
    for (const std::string& row : aRows)
        list.Add(row);
    aData.LoadFromStringList(',', list);
}

}  // namespace plannertables
