#pragma once
// What the placers share: fresh primitives of a kind from the PCB server's factory, adding to a board,
// element doubles rounded to host coordinates, and element arcs as the host's anticlockwise arcs.
#include <memory>

#include "geometry/OutlineObject.h"
#include "platform/host/PcbServer.h"
#include "platform/host/PrimitiveCasts.h"
#include "rtl/Math.h"

namespace pcb_detail {

// A fresh primitive of the kind as its interface; empty without a PCB server or when the factory gives
// none.
template <class Interface>
std::shared_ptr<Interface> NewPrimitive(TObjectId kind)
{
    const auto server = GetPcbServerInterface();
    if (!server)
        return nullptr;
    return RememberedPointerCast<Interface>(server->PCBObjectFactory(kind, eNoDimension, eCreate_Default));
}

// The board takes the primitive; without a board it stays made but not added, and the caller gets
// nothing.
template <class T>
std::shared_ptr<T> AddToBoard(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<T>& primitive)
{
    if (!primitive || !board)
        return nullptr;
    board->AddPCBObject(primitive);
    return primitive;
}

// The nearest host coordinate, halves to even.
inline TCoord Coord(double value) { return rtl::RoundToInt(value); }

// Host arcs run anticlockwise from their start to their end angle, so a clockwise element's arc runs
// from its end angle to its start angle.
inline double AnticlockwiseStartAngle(const TOutlineObject& arc) { return arc.FIsCw ? arc.FEndAngle : arc.FStartAngle; }
inline double AnticlockwiseEndAngle(const TOutlineObject& arc) { return arc.FIsCw ? arc.FStartAngle : arc.FEndAngle; }

}  // namespace pcb_detail
