// Older readers of pad and via holes and via lands, kept for callers of the older interface; no
// command of the system reaches them. Coordinates are relative to the board origin.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/HoleGathering.h"
#include "pcb/BoardIterators.h"
#include "pcb/PadReaders.h"
#include "pcb/PadsViasPlanes.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/HostProgress.h"

using board_data_detail::moveToBoardOrigin;

namespace {

// A circle of the hole's size about the object's location, in board coordinates.
template <class Object>
void addHoleCircle(const Object& object, TBoardOutlineObjectList& list)
{
    // AddCircle gets a radius, so the hole size is halved. Dividing by 2.0 keeps the half of an
    // odd size: 25 gives 12.5, not 12.
    list.AddCircle(static_cast<double>(object.GetState_XLocation()), static_cast<double>(object.GetState_YLocation()),
                   object.GetState_HoleSize() / 2.0);
}

}  // namespace

void TCommonPcb3DFormAdV8::AddMultiLayerPadHolesToList(TV7_Layer aLayer, TBoardOutlineObjectList& List)
{
    if (!FBoard)
        return;
    const TV6_Layer layer = LayerToV6(aLayer);
    TInterfaceList pads;
    // Takes the pads on the layer itself and those on the multi-layer, whose holes pass through
    // this layer too.
    CollectBoardPrimitives(FBoard, pads, TObjectSet{ePadObject}, TV6_LayerSet{layer, eV6_MultiLayer});
    // As soon as one pad on the layer is selected, the selection narrows the result to selected
    // pads; with none selected all pads count.
    const bool selectedOnly = HasSelectedPadsOnLayer(FBoard, layer);
    TBoardOutlineObjectList holes;
    // The circles are gathered in a list of their own because the move to the board origin shifts
    // a whole list. Added straight to List, they would make elements already there shift again.
    holes.SetOwnsObjects(true);
    for (const auto& item : pads) {
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
        if (!pad || pad->GetState_HoleSize() <= 0 || (selectedOnly && !IsSelectedPrimitive(item)))
            continue;
        // A hole that takes all of the land leaves nothing of the pad on this layer to drill through.
        if (IsPadDrilledAway(pad, aLayer) && pad->GetState_V7Layer() != aLayer)
            continue;
        addHoleCircle(*pad, holes);
    }
    moveToBoardOrigin(FBoard, holes);
    List.MoveObjectsFromList(holes);
}

void TCommonPcb3DFormAdV8::AddMultiLayerViaHolesToList(TV7_Layer aLayer, TBoardOutlineObjectList& List)
{
    if (!FBoard)
        return;
    TInterfaceList vias;
    CollectViasSpanningLayer(FBoard, vias, LayerToV6(aLayer));
    // Asked only of the vias that span this layer, so a via selected elsewhere in the stack does
    // not narrow the result.
    const bool selectedOnly = ViaMultiLayerSelectionCheck(aLayer, vias);
    TBoardOutlineObjectList holes;
    holes.SetOwnsObjects(true);
    for (const auto& item : vias)
        if (const auto via = std::dynamic_pointer_cast<IPCB_Via>(item);
            via && via->GetState_HoleSize() > 0 && (!selectedOnly || IsSelectedPrimitive(item)))
            addHoleCircle(*via, holes);
    moveToBoardOrigin(FBoard, holes);
    List.MoveObjectsFromList(holes);
}

void TCommonPcb3DFormAdV8::GetViaPadsFromProtel(TBoardOutlineObjectList& List)
{
    board_data_detail::setHostStatus(eStatusBar_Text1, "Gettings Vias");
    TInterfaceList vias;
    CollectBoardVias(FBoard, vias);
    HostProgressRun progress("Adding Vias to List", vias.size());
    for (const auto& item : vias) {
        progress.Step();
        // Blind and buried vias are skipped here; items that are no via fall out through the cast.
        if (const auto via = std::dynamic_pointer_cast<IPCB_Via>(item); via && board_data_detail::isThroughVia(*via))
            ViaToList(via, List);
    }
    // These properties are set after the loop because ViaToList writes its own attribute name into
    // List for each via; set earlier, "CopperColour" would be replaced by "Via".
    List.fListName = "Vias";
    List.fAttributeName = "CopperColour";
    List.fTop = true;
    List.fBodyHeight = fCopperThickessInPcbUnits;
    List.fColour = fCopperColour;
    board_data_detail::setHostStatus(eStatusBar_Reset);
}

void TCommonPcb3DFormAdV8::ViaToList(const std::shared_ptr<IPCB_Via>& aVia, TBoardOutlineObjectList& List)
{
    if (!aVia)
        return;
    // The outline for the top layer is built in a temporary list, so that only this via is shifted
    // to the board origin. List already holds the vias added before it, which must not move a
    // second time.
    TBoardOutlineObjectList land;
    land.SetOwnsObjects(true);
    ViaToOutline(aVia, TopLayerValue(), land);
    moveToBoardOrigin(FBoard, land);
    List.MoveObjectsFromList(land);
    List.fAttributeName = "Via";
}
