#pragma once
// The regions of a board by kind, and its rigid-flex board regions: board cut-outs that carry a layer
// stack of their own. A board cut-out whose name marks it as a rigid-flex region is never a cut-out.
#include <memory>
#include <string>

#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"

// True when the name, in any letter case, contains "DEFAULT", "STACK", "RIGID" or "FLEX".
bool IsRigidFlexRegionName(const std::string& name);
// Appends every region of the board (on the layers a body may lie on) of that kind, in board order.
void CollectRegionsOfKind(const std::shared_ptr<IPCB_Board>& board, TRegionKind kind, TInterfaceList& regions);
// Appends the board cut-outs, whatever their names, that are board regions; an ordinary cut-out (the
// host's interface cast error) is skipped, every other exception passes to the caller.
void CollectRigidFlexBoardRegions(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& regions);
