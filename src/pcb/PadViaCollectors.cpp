/*
 * Gathers, counts and removes pads and vias by layer, name prefix and plating. The collectors
 * share one selection rule: they first build the candidates, then pass on only the selected ones
 * if any candidate is selected, and otherwise all of them. Results are appended to the caller's
 * list. The questions about selected objects on a layer can also be asked alone, without
 * collecting anything for the caller.
 */
#include <algorithm>

#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/PadsViasPlanes.h"

namespace {

// Relies on the V6 signal layers being numbered without a gap from top to bottom; the multi-layer
// value must be handled apart.
bool isSignalV6Layer(TV6_Layer layer) { return layer >= eV6_TopLayer && layer <= eV6_BottomLayer; }

TInterfaceList boardPads(const std::shared_ptr<IPCB_Board>& board, const TV6_LayerSet& layers = BodyLayerSet())
{
    TInterfaceList pads;
    CollectBoardPrimitives(board, pads, TObjectSet{ePadObject}, layers);
    return pads;
}

bool hasPrefix(const std::shared_ptr<IPCB_Pad>& pad, const std::string& prefix)
{
    // Prefix tests for listing, removing, selecting and collecting all come through here, so a
    // change in matching reaches them together.
    return PadNamePrefix(pad, prefix) == prefix;
}

// Free means belonging to no component; this keeps component pads out of the listing and the
// removal.
bool isFreePad(const IPCB_Pad& pad) { return pad.Component() == nullptr; }

bool anySelected(const TInterfaceList& list)
{
    // False for an empty list, which leaves the collectors in the mode that takes everything.
    return std::any_of(list.begin(), list.end(), [](const auto& item) { return IsSelectedPrimitive(item); });
}

// The candidates, or only those that count as selected when `selectedOnly`.
void appendInMode(const TInterfaceList& candidates, bool selectedOnly, TInterfaceList& result)
{
    // Keeps the candidates' order and adds after whatever the result already holds.
    for (const auto& item : candidates)
        if (!selectedOnly || IsSelectedPrimitive(item))
            result.push_back(item);
}

}  // namespace

int CountShapeObjectsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer)
{
    TInterfaceList shapes;
    CollectBoardPrimitives(board, shapes, TObjectSet{eArcObject, eTrackObject, eFillObject, eRegionObject},
                           TV6_LayerSet{layer});
    return static_cast<int>(shapes.size());
}

void ListFreePadNamesWithPrefix(const std::shared_ptr<IPCB_Board>& board, const std::string& prefix,
                                rtl::TStringList& names)
{
    // Looks at the multi-layer set only, whereas the removal below searches the whole body layer
    // set.
    for (const auto& item : boardPads(board, TV6_LayerSet{eV6_MultiLayer}))
        if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item); pad && isFreePad(*pad) && hasPrefix(pad, prefix))
            names.Add(pad->GetState_Name());
}

int RemoveFreePadsWithPrefix(const std::string& prefix, bool remove, const std::shared_ptr<IPCB_Board>& board)
{
    TInterfaceList found;
    for (const auto& item : boardPads(board))
        if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item); pad && isFreePad(*pad) && hasPrefix(pad, prefix))
            found.push_back(item);
    // Removed in one call after the search, so the board does not change while pads are being
    // examined. With `remove` false the function only counts, and the count is the same either
    // way.
    if (remove && !found.empty())
        RemovePrimitivesFromBoard(board, found);
    return static_cast<int>(found.size());
}

bool HasSelectedPadsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer)
{
    const TV7_Layer v7 = LayerFromV6(layer);
    for (const auto& item : boardPads(board)) {
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
        if (!pad)
            continue;
        const TV7_Layer padLayer = pad->GetState_V7Layer();
        // Asking for the multi-layer considers every pad, and a multi-layer pad is considered
        // whatever the layer. A pad on the top layer alone is considered for the top layer but not
        // for the bottom one.
        const bool considered = layer == eV6_MultiLayer || padLayer == eV6_MultiLayer ||
                                (isSignalV6Layer(layer) && padLayer == v7);
        if (considered && IsSelectedPrimitive(pad))
            return true;
    }
    return false;
}

bool HasSelectedViasSpanningLayer(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer)
{
    TInterfaceList vias;
    CollectViasSpanningLayer(board, vias, layer);
    return anySelected(vias);
}

bool HasSelectedPadsByPrefix(const std::string& prefix, TV6_Layer layer, const TInterfaceList& pads,
                             bool prefixMustMatch)
{
    for (const auto& item : pads) {
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
        if (!pad)
            continue;
        // The prefix matters only for the multi-layer; on another layer one selected pad in the
        // list is enough. With `prefixMustMatch` false the test is turned round and pads carrying
        // the prefix are passed over.
        if (layer == eV6_MultiLayer && hasPrefix(pad, prefix) != prefixMustMatch)
            continue;
        if (IsSelectedPrimitive(pad))
            return true;
    }
    return false;
}

void CollectPadsWithoutPrefix(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& result, bool plated,
                              const std::string& prefix)
{
    TInterfaceList candidates;
    // Plating and prefix are checked before the selection, so a selected pad of the other kind
    // does not narrow this result.
    for (const auto& item : boardPads(board))
        if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
            pad && !hasPrefix(pad, prefix) && pad->GetState_Plated() == plated)
            candidates.push_back(item);
    // The candidates all lack the prefix, so false is needed here: true would pass over each of
    // them, and a selection would never take effect.
    appendInMode(candidates, HasSelectedPadsByPrefix(prefix, eV6_MultiLayer, candidates, false), result);
}

void CollectMountingHolePads(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& result,
                             const std::string& prefix, bool plated)
{
    TInterfaceList candidates;
    // A pad with the prefix but no hole is left out, and a selection on it does not count either.
    for (const auto& item : boardPads(board))
        if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item); pad && pad->GetState_Plated() == plated &&
                                                                          hasPrefix(pad, prefix) &&
                                                                          pad->GetState_HoleSize() > 0)
            candidates.push_back(item);
    // Here the candidates all carry the prefix, hence true. With four candidates and one selected,
    // one is added; with none selected, all four are.
    appendInMode(candidates, HasSelectedPadsByPrefix(prefix, eV6_MultiLayer, candidates, true), result);
}

void CollectBoardVias(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& result)
{
    // A null board leaves the result as it was.
    if (!board)
        return;
    TInterfaceList vias;
    CollectBoardPrimitives(board, vias, TObjectSet{eViaObject}, BodyLayerSet());
    // The selection is judged over all the vias first, since one selected via changes what happens
    // to those before it in the list.
    appendInMode(vias, anySelected(vias), result);
}

bool IsViaDrilledAway(const std::shared_ptr<IPCB_Via>& via, TV6_Layer layer)
{
    // Equality counts as drilled away, because no ring is left on that layer; the size is read per
    // layer, so a via may be drilled away on one and not on another.
    return via && via->GetState_HoleSize() >= via->GetState_SizeOnLayer(LayerFromV6(layer));
}

bool IsInternalPlaneV6Layer(TV6_Layer layer) { return layer >= eV6_InternalPlane1 && layer <= eV6_InternalPlane16; }
