#pragma once
// The regions of a board by kind, and its rigid-flex board regions: board cut-outs that carry a layer
// stack of their own. A board cut-out whose name marks it as a rigid-flex region is never a cut-out.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"

namespace rtl {
class TStringList;
}

// True when the name, in any letter case, contains "DEFAULT", "STACK", "RIGID" or "FLEX".
bool IsRigidFlexRegionName(const std::string& name);
// Appends every region of the board (on the layers a body may lie on) of that kind, in board order.
void CollectRegionsOfKind(const std::shared_ptr<IPCB_Board>& board, TRegionKind kind, TInterfaceList& regions);
// Appends the board cut-outs, whatever their names, that are board regions; an ordinary cut-out (the
// host's interface cast error) is skipped, every other exception passes to the caller.
void CollectRigidFlexBoardRegions(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& regions);

// --- Board cut-out regions (BoardCutOutRegions.cpp) ---
// Appends the board cut-outs whose names are no rigid-flex region names, in board order.
void CollectBoardCutOutRegions(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& regions);
// Adds each region name to `names` (without regard to case) in one batch; a region whose name is
// there already loses it, announced as a change, so the first region of a name keeps it.
void ClearDuplicateRegionNames(const TInterfaceList& regions, rtl::TStringList& names);
// Appends one owning list per non-empty region: its outer contour and holes as loops, named after the
// region, with the region's solder-mask expansion.
void RegionsToOutlineLists(const TInterfaceList& regions, TOutlineLists& lists);
// Names the unnamed (or duplicate-named) cut-out regions of the board with the first free "CutOut_"
// names, then appends one cut-out list per cut-out region.
void CollectBoardCutOuts(const std::shared_ptr<IPCB_Board>& board, TOutlineLists& lists);
// Removes every board cut-out region (rigid-flex regions stay), announced, in one batch.
void RemoveBoardCutOutRegions(const std::shared_ptr<IPCB_Board>& board);
