#pragma once
// Solder-mask openings: every pad and via that the mask does not cover on a side leaves an opening
// there, grown (or shrunk) by the primitive's solder-mask expansion. The gathering of the solder-mask
// feature calls these once per pad and via with the side's signal layer; the openings are later cut
// out of the mask shape.
//
// Lengths are host internal units, in board coordinates. A side is the top or the bottom signal layer
// (V7 values); any other layer adds nothing. Each routine appends to the caller's list.
#include <memory>

#include "geometry/OutlineList.h"
#include "platform/host/PcbPrimitives.h"

// The attribute of a list that holds via openings.
inline constexpr const char* kViaMaskOpeningAttributeName = "Via";

// The pad's opening on the side: round pads as a circle of the larger of the pad and the hole, other
// shapes grown by the expansion and turned with the pad. Nothing for a pad tented on that side, a
// single-layer pad of the other side, or a shape without an opening form.
void AddPadMaskOpening(const std::shared_ptr<IPCB_Pad>& aPad, TV7_Layer aLayer, TBoardOutlineObjectList& aList);
// The via's opening on the side: a circle of half the via's size there plus the expansion, and the
// list's attribute becomes "Via". Nothing for a via tented on that side or an expansion that leaves
// no radius.
void AddViaMaskOpening(const std::shared_ptr<IPCB_Via>& aVia, TV7_Layer aLayer, TBoardOutlineObjectList& aList);
