/*
 * Reads layer names from the board's layer stack and finds a mechanical layer by name. Signal,
 * plane and special layers go through one template that walks ranges of V6 numbers and applies a
 * test. Mechanical layers take their own path, because being enabled can be asked only of the
 * mechanical layer interface. The combined list is put together from the four single ones.
 */
#include "pcb/LayerLists.h"

#include <initializer_list>

#include "rtl/Strings.h"

namespace {

// Fills the names with the names of the layers from..to whose layer object the stack has and that
// pass the test; nothing without a board or stack.
template <class Test>
void listLayerNames(const std::shared_ptr<IPCB_Board>& board, std::initializer_list<std::pair<int, int>> ranges,
                    rtl::TStringList& names, Test test)
{
    const auto stack = board ? board->LayerStack() : nullptr;
    if (!stack)
        return;
    // Cleared only after the stack is known to exist, so an early return keeps the caller's names.
    names.Clear();
    for (const auto& [from, to] : ranges)
        for (int layer = from; layer <= to; ++layer)
            if (const auto object = stack->LayerObject(static_cast<TV6_Layer>(layer)); object && test(*object))
                names.Add(object->GetState_LayerName());
}

bool inStack(const IPCB_LayerObject& object) { return object.IsInLayerStack(); }
bool anyLayer(const IPCB_LayerObject&) { return true; }

}  // namespace

void CollectEnabledMechanicalLayers(const std::shared_ptr<IPCB_Board>& board, TMechanicalLayerList& layers)
{
    const auto stack = board ? board->LayerStack() : nullptr;
    if (!stack)
        return;
    layers.clear();
    for (int layer = eV6_Mechanical1; layer <= eV6_Mechanical16; ++layer) {
        // The cast gives null both for a missing layer object and for one that is not a mechanical
        // layer, and both are skipped.
        const auto mechanical =
            std::dynamic_pointer_cast<IPCB_MechanicalLayer>(stack->LayerObject(static_cast<TV6_Layer>(layer)));
        if (mechanical && mechanical->GetState_MechLayerEnabled())
            layers.push_back(mechanical);
    }
}

void ListMechanicalLayerNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names)
{
    // The stack is tested here as well, because CollectEnabledMechanicalLayers returns without a
    // sign when there is none and the names would already be cleared.
    if (!board || !board->LayerStack())
        return;
    names.Clear();
    TMechanicalLayerList layers;
    CollectEnabledMechanicalLayers(board, layers);
    for (const auto& layer : layers)
        names.Add(layer->GetState_LayerName());
}

void ListSignalLayerNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names)
{
    listLayerNames(board, {{eV6_TopLayer, eV6_BottomLayer}}, names, inStack);
}

void ListInternalPlaneNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names)
{
    listLayerNames(board, {{eV6_InternalPlane1, eV6_InternalPlane16}}, names, inStack);
}

void ListSpecialLayerNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names)
{
    // These layers are listed whenever the stack has an object for them; whether they are in the
    // layer stack is not asked.
    listLayerNames(board,
                   {{eV6_TopOverlay, eV6_BottomSolder}, {eV6_DrillGuide, eV6_KeepOutLayer},
                    {eV6_DrillDrawing, eV6_MultiLayer}},
                   names, anyLayer);
}

void ListAllLayerNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names)
{
    for (const auto list : {ListSignalLayerNames, ListInternalPlaneNames, ListSpecialLayerNames,
                            ListMechanicalLayerNames}) {
        // Each list routine clears what it is given. Passing the names directly would leave only
        // the last group, so each group is read into its own list and appended.
        rtl::TStringList group;
        list(board, group);
        names.AddStrings(group);
    }
}

bool FindMechanicalLayerByName(const std::string& name, const std::shared_ptr<IPCB_Board>& board, TV6_Layer& layer)
{
    if (!board)
        return false;
    TMechanicalLayerList layers;
    CollectEnabledMechanicalLayers(board, layers);
    const std::string wanted = rtl::UpperCase(name);
    for (const auto& mechanical : layers) {
        if (rtl::UpperCase(mechanical->GetState_LayerName()) != wanted)
            continue;
        const TV7_Layer v7 = mechanical->V7_LayerID();
        // A match that V6 cannot number still returns true, so callers have to check for
        // eV6_NoLayer. When nothing matches, the caller's layer keeps its value.
        layer = LayerIsValid(v7) ? LayerToV6(v7) : eV6_NoLayer;
        board->SetState_LayerIsDisplayed(LayerFromV6(layer), true);
        return true;
    }
    return false;
}
