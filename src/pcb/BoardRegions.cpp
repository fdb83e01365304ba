/*
 * Filters a board's regions by kind and picks out the cut-outs that have a layer stack. The second
 * filter builds on the first and decides by trying the call, not by the region's name.
 */
#include "pcb/BoardRegions.h"

#include <array>

#include "pcb/BoardIterators.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

bool IsRigidFlexRegionName(const std::string& name)
{
    static constexpr std::array<const char*, 4> kMarks = {"DEFAULT", "STACK", "RIGID", "FLEX"};
    const std::string upper = rtl::UpperCase(name);
    // A mark counts anywhere in the name, so "Reflex_1" matches through "FLEX".
    for (const char* mark : kMarks)
        if (upper.find(mark) != std::string::npos)
            return true;
    return false;
}

void CollectRegionsOfKind(const std::shared_ptr<IPCB_Board>& board, TRegionKind kind, TInterfaceList& regions)
{
    TInterfaceList found;
    CollectBoardPrimitives(board, found, TObjectSet{eRegionObject}, BodyLayerSet());
    for (const auto& item : found) {
        const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
        if (region && region->GetState_Kind() == kind)
            regions.push_back(item);
    }
}

void CollectRigidFlexBoardRegions(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& regions)
{
    TInterfaceList cutOuts;
    CollectRegionsOfKind(board, eRegionKind_BoardCutout, cutOuts);
    for (const auto& item : cutOuts) {
        try {
            // The returned stack is not used; the call is only a test. An ordinary cut-out raises
            // the cast error and is passed over before the append below.
            AsBoardRegion(std::dynamic_pointer_cast<IPCB_Region>(item))->LayerStack();
        } catch (const rtl::EIntfCastError&) {
            continue;
        }
        regions.push_back(item);
    }
}
