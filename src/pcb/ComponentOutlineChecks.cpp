/*
 * Tests whether the outlines of placed components or of a library footprint are closed, and shows
 * the result as a selection in the host. The board check tries each component of an accepted kind
 * on the chosen layer, if one is asked for, then on the overlay of its own side, and gathers those
 * that close on neither. The library check takes one footprint and selects the open primitives on
 * the first layer that holds outline primitives. Both deselect everything before they start, so an
 * earlier selection does not mix with the result.
 */
#include <string>

#include "pcb/BoardIterators.h"
#include "pcb/OutlineClosure.h"
#include "pcb/ProcessWrappers.h"
#include "platform/host/HostProgress.h"
#include "rtl/Strings.h"

namespace {

// The overlay on the component's own side.
TV7_Layer overlayOf(const std::shared_ptr<IPCB_Component>& component)
{
    // The comparison needs the V6 number, and the chosen overlay is converted back. Any layer
    // other than the bottom one leads to the top overlay.
    return LayerFromV6(LayerToV6(component->GetState_V7Layer()) == eV6_BottomLayer ? eV6_BottomOverlay
                                                                                   : eV6_TopOverlay);
}

// The footprint whose name is the current footprint's, without regard to case; the last one when none is.
std::shared_ptr<IPCB_LibComponent> footprintToCheck(const std::shared_ptr<IPCB_Library>& library)
{
    const auto current = library->CurrentComponent();
    const std::string pattern = current ? current->GetState_Pattern() : std::string();
    TInterfaceList footprints;
    CollectLibraryComponents(library, footprints);
    std::shared_ptr<IPCB_LibComponent> found;
    for (const auto& item : footprints) {
        // Overwritten on each pass, so without a match it keeps the cast of the last item, which
        // is null if that item is no footprint. An empty library leaves it null as well.
        found = std::dynamic_pointer_cast<IPCB_LibComponent>(item);
        if (found && rtl::SameText(found->GetState_Pattern(), pattern))
            break;
    }
    return found;
}

// Selects the footprint's open arcs, tracks and fills on the layer; false when it has none there.
bool selectOpenOnLayer(const std::shared_ptr<IPCB_Library>& library,
                       const std::shared_ptr<IPCB_LibComponent>& footprint, TV7_Layer layer)
{
    TInterfaceList primitives;
    CollectLibComponentPrimitivesOnLayer(primitives, footprint, TObjectSet{eArcObject, eTrackObject, eFillObject},
                                         layer);
    // False means there is nothing to judge here and lets the caller turn to another layer. Once
    // primitives exist the answer is true, even if none of them turns out to be open.
    if (CountPrimitivesOnLayer(primitives, layer) == 0)
        return false;
    TInterfaceList open;
    FindOpenOutlinePrimitives(primitives, library->Board(), layer, open);
    SelectPrimitivesWithProgress(open);
    return true;
}

}  // namespace

bool IsComponentKindPlaceable(const std::shared_ptr<IPCB_Component>& component)
{
    // The board check passes the result of its cast untested, so this also drops items that are no
    // components.
    if (!component)
        return false;
    switch (component->GetState_ComponentKind()) {
    case eComponentKind_Standard:
    case eComponentKind_Mechanical:
    case eComponentKind_Jumper:
        return true;
    default:
        return false;
    }
}

bool ComponentOutlineClosedOnLayer(const std::shared_ptr<IPCB_Board>& board,
                                   const std::shared_ptr<IPCB_Component>& component, TV7_Layer layer)
{
    TInterfaceList primitives;
    // Regions count as part of the outline here, while the library check gathers only arcs, tracks
    // and fills.
    CollectComponentPrimitives(component, primitives, TObjectSet{eArcObject, eTrackObject, eFillObject, eRegionObject},
                               TV6_LayerSet{LayerToV6(layer)});
    return PrimitivesFormClosedOutline(board, primitives, layer);
}

void CheckComponentOutlines(const std::shared_ptr<IPCB_Board>& board, bool useLayer, TV7_Layer layer, bool select)
{
    // Runs ahead of the board test, so a call without a board still clears the selection.
    RunPcbDeselectAll();
    if (!board)
        return;
    TInterfaceList components;
    CollectBoardPrimitives(board, components, TObjectSet{eComponentObject}, BodyLayerSet());
    TInterfaceList failing;
    {
        // The surrounding braces destroy this object before the selection below begins.
        HostProgressRun progress("Checking Component Outlines", components.size());
        for (const auto& item : components) {
            // Steps before the kind test, so skipped components count too and the steps add up to
            // components.size().
            progress.Step();
            const auto component = std::dynamic_pointer_cast<IPCB_Component>(item);
            if (!IsComponentKindPlaceable(component))
                continue;
            // With useLayer false this is false at once and the overlay decides alone. With it
            // true, a closed outline on the chosen layer is enough and the overlay is not tested.
            const bool closedOnLayer = useLayer && ComponentOutlineClosedOnLayer(board, component, layer);
            if (!closedOnLayer && !ComponentOutlineClosedOnLayer(board, component, overlayOf(component)))
                failing.push_back(item);
        }
    }
    if (select)
        SelectPrimitivesWithProgress(failing);
}

TV7_Layer CheckLibComponentOutline(const std::shared_ptr<IPCB_Library>& library, bool useLayer, TV7_Layer layer)
{
    if (!library)
        return 0;
    RunPcbDeselectAll();
    const auto footprint = footprintToCheck(library);
    if (!footprint)
        return 0;
    // The chosen layer is final as soon as it holds outline primitives, closed or not. The return
    // value tells the caller which layer was looked at; 0 means that no library or footprint was
    // available.
    if (useLayer && selectOpenOnLayer(library, footprint, layer))
        return layer;
    const TV7_Layer overlay = LayerFromV6(eV6_TopOverlay);
    // The result is ignored: the top overlay is reported even when the footprint has nothing on
    // it.
    selectOpenOnLayer(library, footprint, overlay);
    return overlay;
}
