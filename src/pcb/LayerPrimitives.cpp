/*
 * Looks up a layer's name through the current board, its stack and the layer object, each step
 * guarding the next.
 */
#include "pcb/LayerPrimitives.h"

#include "pcb/BoardContext.h"
#include "platform/host/PcbLayerStack.h"

std::string GetCurrentBoardLayerName(TV7_Layer layer)
{
    const auto board = GetCurrentBoard();
    const auto stack = board ? board->LayerStack() : nullptr;
    const auto object = stack ? stack->LayerObject_V7(layer) : nullptr;
    return object ? object->GetState_LayerName() : std::string();
}
