#pragma once
// What the readers take from a primitive's layer: its V6 number and its colour on its own board.
#include <memory>

#include "platform/host/PcbBoard.h"
#include "platform/host/PcbPrimitives.h"

namespace pcb_detail {

// The V6 number of a V7 layer; eV6_NoLayer for one the host reports invalid.
inline TV6_Layer V6LayerOf(TV7_Layer layer) { return LayerIsValid(layer) ? LayerToV6(layer) : eV6_NoLayer; }

// The colour of the primitive's layer on its own board; 0 for a primitive on no board.
inline rtl::TColor LayerColourOf(const IPCB_Primitive& primitive)
{
    const auto board = primitive.Board();
    return board ? board->GetState_LayerColor(V6LayerOf(primitive.GetState_V7Layer())) : 0;
}

}  // namespace pcb_detail
