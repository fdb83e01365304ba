/*
 * Fills the layer combo boxes of the forms and lists the board's mechanical layers. Both combos
 * find the stored layer by its name among the entries, not by its number, and fall back to item 0.
 * The caption list is built on the layer objects that CollectMechanicalLayers gathers.
 */
#include "pcb/LayerChoices.h"

#include "pcb/BoardContext.h"
#include "pcb/LayerLists.h"
#include "shell_services/GetRegInfoExt.h"

void FillOutlineLayerCombo(const std::shared_ptr<IPCB_Board>& board, TGetInfoFromRegistry* settings, TComboBox& combo)
{
    if (!board)
        return;
    rtl::TStringList entries;
    ListMechanicalLayerNames(board, entries);
    // Put in after the listing, because ListMechanicalLayerNames clears the list. It makes index 0
    // the board shape, which the fallback below relies on.
    entries.Insert(0, kBoardShapeEntry);
    int chosen = entries.IndexOf(k3DOutlineLayerName);
    if (chosen < 0) {
        chosen = 0;
        if (settings) {
            const auto stored = static_cast<TV6_Layer>(
                settings->GetIntegerFromRegistryExt(kOutlineLayerSetting, kOutlineLayerDefault));
            // Layer 0, and a layer whose name is not an enabled mechanical layer's, mean the board shape.
            const std::string name = GetLayerNameOfLayer(board, stored);
            if (const int index = name.empty() ? -1 : entries.IndexOf(name); index > 0)
                chosen = index;
        }
    }
    // The entries are appended, while the chosen index counts from the first of them, so the combo
    // has to be empty beforehand.
    combo.Items().AddStrings(entries);
    combo.SetItemIndex(chosen);
}

void FillComponentOutlineLayerCombo(const std::shared_ptr<IPCB_Board>& board, TGetInfoFromRegistry* settings,
                                    TComboBox& combo)
{
    for (int layer = eV6_Mechanical1; layer <= eV6_Mechanical16; ++layer) {
        const std::string name = GetLayerNameOfLayer(board, static_cast<TV6_Layer>(layer));
        // Filling the combo again adds nothing, and layers that share a name share one item.
        if (combo.Items().IndexOf(name) < 0)
            combo.Items().Add(name);
    }
    const int stored = settings ? settings->GetIntegerFromRegistryExt(kCompOutlineLayerSetting, kCompOutlineLayerDefault)
                                : kCompOutlineLayerDefault;
    const int index = combo.Items().IndexOf(GetLayerNameOfLayer(board, static_cast<TV6_Layer>(stored)));
    combo.SetItemIndex(index < 0 ? 0 : index);
}

void CollectMechanicalLayers(const std::shared_ptr<IPCB_Board>& board,
                             std::vector<std::shared_ptr<IPCB_LayerObject>>& layers)
{
    const auto iterator = board ? board->MechanicalLayerIterator() : nullptr;
    if (!iterator)
        return;
    while (iterator->Next()) {
        const TV7_Layer layer = iterator->Layer();
        // A layer passes by the mechanical layer test or by a value within the V6 range of
        // Mechanical 1 to 16.
        if (IsMechanicalLayer(layer) || (layer >= eV6_Mechanical1 && layer <= eV6_Mechanical16))
            layers.push_back(iterator->LayerObject());
    }
}

void ListMechanicalLayerCaptions(const std::shared_ptr<IPCB_Board>& board, bool namesOnly, rtl::TStringList& lines)
{
    std::vector<std::shared_ptr<IPCB_LayerObject>> layers;
    CollectMechanicalLayers(board, layers);
    for (const auto& layer : layers) {
        // The collector stores what the iterator returns without testing it, so an empty object is
        // skipped here.
        if (!layer)
            continue;
        if (namesOnly)
            lines.Add(layer->GetState_LayerName());
        else
            lines.Add(LayerCaption(layer->V7_LayerID()) + "=" + layer->GetState_LayerName());
    }
}
