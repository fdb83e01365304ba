#pragma once
// The list in which the PCB routines hand host objects to each other: the objects in the order the
// host gave them, neither sorted nor made unique. Items are taken back as their kind with
// std::dynamic_pointer_cast (footprints, bodies and regions are primitives too); empty items may occur.
#include <memory>
#include <vector>

#include "platform/host/PcbPrimitives.h"

using TInterfaceList = std::vector<std::shared_ptr<IPCB_Primitive>>;
