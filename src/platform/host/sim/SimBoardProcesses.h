#pragma once
// What the simulated PCB editor does for the board processes the system runs on its current board:
// "PCB:DeSelect" with Scope=All clears the selection, "PCB:PlaceBoardOutline" with Mode
// "BOARDOUTLINE_FROM_SEL_PRIMS" makes the board shape from the selected tracks and arcs,
// "PCB:SetCurrentLayer" with LayerName=Next moves the current layer to the next shown layer tab, and
// "PCB:SwitchTo2D" / "PCB:SwitchTo3D" set the view's 3D state. Other processes change nothing.
//
// A board shape is made only when the tracks and arcs chain, end to end within 100 units, into one
// closed loop that uses each of them once; otherwise the shape stays as it was.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/PcbTypes.h"
#include "platform/host/sim/SimPcbServer.h"

namespace sim {

class SimObject;

// Nothing without a server or a current simulated board.
void ApplyBoardProcess(const std::shared_ptr<SimPcbServer>& server, const std::string& processName,
                       const std::string& parameters);
// The closed loop the tracks and arcs among the objects make (other objects are ignored), as board
// outline segments starting with the first track or arc; nothing when they make no single closed loop.
std::optional<std::vector<TPolySegment>> ChainIntoOutline(const std::vector<std::shared_ptr<SimObject>>& objects);

}  // namespace sim
