// Pads per copper layer ("TopPads", "BottomPads" and the pads of inner layers) and the shapes that
// pads and vias cut out of an internal plane (clearances and thermal reliefs).
#include <algorithm>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/HoleGathering.h"
#include "board_data/detail/SideCopperList.h"
#include "pcb/BoardIterators.h"
#include "pcb/PadReaders.h"
#include "pcb/PadsViasPlanes.h"
#include "platform/host/HostProgress.h"

using board_data_detail::moveToBoardOrigin;

namespace {

// Gathers pads and vias from the board and turns them into outlines, either as copper on one layer
// or as the shapes they cut from an internal plane. PadsOnLayerToList runs the copper path:
// collect, convert, set the side's properties, then move to the board origin. The plane methods
// filter the board's pads or vias and append the connection shapes to the caller's lists. Both
// paths narrow to the selected primitives when a selection is in force, which DoPadsCheck decides
// for pads and ViaSelectionCheck for vias.
TInterfaceList allOfKind(const std::shared_ptr<IPCB_Board>& board, TObjectId kind)
{
    TInterfaceList found;
    // With no board the result is an empty list, so loops over it do nothing.
    if (board)
        CollectBoardPrimitives(board, found, TObjectSet{kind}, BodyLayerSet());
    return found;
}

// The pads of the list whose own layer is the layer.
TInterfaceList padsOnLayer(const TInterfaceList& pads, TV7_Layer layer)
{
    TInterfaceList on;
    std::copy_if(pads.begin(), pads.end(), std::back_inserter(on), [layer](const auto& item) {
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
        return pad && pad->GetState_V7Layer() == layer;
    });
    return on;
}

// Only pads on the multi-layer pass through an internal plane, and only vias whose span reaches it:
// anything else would cut a clearance or relief into copper it never touches.
bool piercesPlane(const IPCB_Pad& pad) { return pad.GetState_V7Layer() == eV6_MultiLayer; }
bool piercesPlane(const IPCB_Via& via, TV7_Layer plane) { return via.GetState_SizeOnLayer(plane) != 0; }

}  // namespace

// Gives two separate answers. The return value says whether the layer or the multi-layer holds
// pads at all, while ExportAllPads turns false once a counted pad is selected on either.
// ExportAllPads is set even when the result is false.
bool TCommonPcb3DFormAdV8::DoPadsCheck(TV7_Layer Layer, bool& ExportAllPads, const TInterfaceList& aPadsList)
{
    ExportAllPads = true;
    // The layer's own pads and the multi-layer pads are looked at apart: a selected mounting hole does
    // not switch selection on.
    const TV6_Layer layer = LayerToV6(Layer);
    if (HasSelectedPadsByPrefix(FMountingHolePrefix, layer, padsOnLayer(aPadsList, Layer), false) ||
        HasSelectedPadsByPrefix(FMountingHolePrefix, eV6_MultiLayer, padsOnLayer(aPadsList, eV6_MultiLayer), false))
        ExportAllPads = false;
    const TObjectSet pads{ePadObject};
    return BoardHasObjectsOnLayer(FBoard, pads, layer) || BoardHasObjectsOnLayer(FBoard, pads, eV6_MultiLayer);
}

void TCommonPcb3DFormAdV8::GetPadsOnLayer(TV7_Layer aLayer, TInterfaceList& Pads)
{
    const TInterfaceList pads = allOfKind(FBoard, ePadObject);
    bool exportAll = true;
    if (!DoPadsCheck(aLayer, exportAll, pads))
        return;
    HostProgressRun progress("Getting Pads", pads.size());
    for (const auto& item : pads) {
        progress.Step();
        // The layer decides only whether anything is gathered, not which pads: those of other
        // layers are appended too, and aLayer goes on to PadsToOutlineLists with them.
        if (exportAll || IsSelectedPrimitive(item))
            Pads.push_back(item);
    }
}

void TCommonPcb3DFormAdV8::PadElementsToList(const TInterfaceList& aPads, bool aTop, TV7_Layer aLayer,
                                             TBoardOutlineObjectList& List)
{
    TOutlineLists padLists;
    PadsToOutlineLists(aPads, aTop, aLayer, padLists);
    HostProgressRun progress("Pads to List", padLists.Count());
    for (const auto& padList : padLists) {
        progress.Step();
        // The elements move into one flat list, so the grouping by pad ends here.
        List.MoveObjectsFromList(*padList);
    }
}

// Pass an empty List: the properties and the move to the origin apply to the whole list, so
// elements already in it would be shifted as well. The name follows aTop rather than the layer, so
// an inner layer read with aTop false is called "BottomPads".
void TCommonPcb3DFormAdV8::PadsOnLayerToList(TV7_Layer aLayer, bool aTop, TBoardOutlineObjectList& List)
{
    TInterfaceList pads;
    GetPadsOnLayer(aLayer, pads);
    PadElementsToList(pads, aTop, aLayer, List);
    // With no pads the list stays unnamed and without side properties.
    if (List.Count() == 0)
        return;
    board_data_detail::setSideCopperProperties(List, aTop ? "TopPads" : "BottomPads", aTop, fBoardThicknessInPcbUnits,
                                               fCopperThickessInPcbUnits, fCopperColour);
    moveToBoardOrigin(FBoard, List);
}

void TCommonPcb3DFormAdV8::GetInternalPlaneDataForPadsToLists(TV7_Layer aLayer, TOutlineLists& Lists)
{
    const TInterfaceList pads = allOfKind(FBoard, ePadObject);
    bool exportAll = true;
    if (!DoPadsCheck(aLayer, exportAll, pads))
        return;
    for (const auto& item : pads) {
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
        // The null test must come first, since piercesPlane dereferences the pad. Unlike
        // PadsOnLayerToList, this method does not move its shapes to the board origin.
        if (pad && (exportAll || IsSelectedPrimitive(item)) && piercesPlane(*pad))
            PadPlaneConnectionToOutline(pad, LayerToV6(aLayer), Lists);
    }
}

void TCommonPcb3DFormAdV8::GetInternalPlaneDataForViasToLists(TV7_Layer aLayer, TOutlineLists& Lists)
{
    const TInterfaceList vias = allOfKind(FBoard, eViaObject);
    // This flag has the opposite sense to exportAll in the pad methods: true restricts the run to
    // selected vias.
    const bool selectedOnly = ViaSelectionCheck(vias);
    for (const auto& item : vias) {
        const auto via = std::dynamic_pointer_cast<IPCB_Via>(item);
        if (via && (!selectedOnly || IsSelectedPrimitive(item)) && piercesPlane(*via, aLayer))
            ViaPlaneConnectionToOutline(via, LayerToV6(aLayer), Lists);
    }
}

void TCommonPcb3DFormAdV8::LogFirstPad(const TInterfaceList& aPads)
{
    // Only the front item is looked at, so a list that starts with something other than a pad logs
    // "No first Pad" even if pads follow.
    const auto pad = aPads.empty() ? nullptr : std::dynamic_pointer_cast<IPCB_Pad>(aPads.front());
    if (!pad) {
        FErrorReportList->Add("No first Pad");
        return;
    }
    // The sizes are read on the pad's own layer. The logged line is descriptor, x, y, x size and y
    // size, parted by bars.
    const TV7_Layer layer = pad->GetState_V7Layer();
    const std::string bar = " | ";
    FErrorReportList->Add(pad->GetState_DescriptorString() + bar + std::to_string(pad->GetState_XLocation()) + bar +
                          std::to_string(pad->GetState_YLocation()) + bar +
                          std::to_string(pad->GetState_XSizeOnLayer(layer)) + bar +
                          std::to_string(pad->GetState_YSizeOnLayer(layer)));
}

void TCommonPcb3DFormAdV8::GetInternalPlaneDataForPads(TOutlineLists& Lists)
{
    TOutlineLists scratch;
    for (const auto& list : Lists)
        scratch.Add(list);
    Lists.Clear();
}

void TCommonPcb3DFormAdV8::GetInternalPlaneDataForVias()
{
    static_cast<void>(ViaSelectionCheck(allOfKind(FBoard, eViaObject)));
}
