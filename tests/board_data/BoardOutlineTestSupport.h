#pragma once
// Shared pieces of the board outline tests: units, the outline layer and squares drawn on it.
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "board_data/BoardDataEngine.h"

namespace testsupport {

inline constexpr TCoord kOutlineMil = 10000;

inline TV7_Layer outlineMech1() { return MechanicalLayerValue(1); }

// A square of four tracks on the layer, absolute; the last track stops `gap` short of the start.
inline void addOutlineSquare(PcbBoardFixture& pcb, TCoord x, TCoord y, TCoord side, TCoord gap = 0,
                             TV7_Layer layer = MechanicalLayerValue(1))
{
    pcb.AddTrack(x, y, x + side, y, 10000, layer);
    pcb.AddTrack(x + side, y, x + side, y + side, 10000, layer);
    pcb.AddTrack(x + side, y + side, x, y + side, 10000, layer);
    pcb.AddTrack(x, y + side, x, y + gap, 10000, layer);
}

}  // namespace testsupport
