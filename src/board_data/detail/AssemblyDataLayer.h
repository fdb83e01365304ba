#pragma once
// The layer the assembly-data features are taken from: the component outline layer, when the board has
// it as an enabled mechanical layer.
#include <memory>

#include "platform/host/PcbBoard.h"
#include "platform/host/PcbLayerStack.h"
#include "platform/host/PcbLayers.h"

namespace board_data_detail {

// The layer, or 0 when it is no enabled mechanical layer of the board (or there is no board).
inline TV7_Layer assemblyDataLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    if (!board || !IsMechanicalLayer(layer))
        return 0;
    const auto stack = board->LayerStack();
    const auto mechanical =
        std::dynamic_pointer_cast<IPCB_MechanicalLayer>(stack ? stack->LayerObject_V7(layer) : nullptr);
    return mechanical && mechanical->GetState_MechLayerEnabled() ? layer : 0;
}

}  // namespace board_data_detail
