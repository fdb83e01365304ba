/*
 * Keeps a stack's copper layers in an ordered list of its own and takes other layers from a table
 * that several stacks can share. A lookup by layer value first decides which of the two places to
 * ask. The walks keep no cursor: they find their place again from the layer the caller passes in,
 * so several can run at once. Table objects are made on first request and then reused, so a
 * changed name is seen by every stack that shares the table.
 */
#include "platform/host/sim/SimLayerStack.h"

#include "platform/host/sim/SimObject.h"

namespace sim {

namespace {

bool isCopper(TV7_Layer layer) { return IsSignalLayer(layer) || IsPlaneLayer(layer); }

// A class outside the three cases matches no layer, which makes First and Next return empty for
// it.
bool inClass(TLayerClassID layerClass, TV7_Layer layer)
{
    switch (layerClass) {
    case eLayerClass_Electrical: return isCopper(layer);
    case eLayerClass_Signal: return IsSignalLayer(layer);
    case eLayerClass_InternalPlane: return IsPlaneLayer(layer);
    }
    return false;
}

}  // namespace

SimLayerObject::SimLayerObject(TV7_Layer layer) : layer_(layer), name_(LayerCaption(layer)) {}

SimLayerObject::SimLayerObject(const SimCopperLayerData& copper)
    : layer_(copper.Layer),
      name_(copper.Name.empty() ? LayerCaption(copper.Layer) : copper.Name),
      copper_(true),
      thickness_(copper.CopperThickness)
{
    // The data is copied into an object of the layer's own, so later edits to the dielectric do
    // not reach the caller's struct.
    if (copper.DielectricBelow)
        dielectric_ = std::make_shared<SimDielectric>(*copper.DielectricBelow);
}

// Reads the dielectric object as it is now, so changes made through its setters are included. The
// result can be given to SetCopperLayers to build an equal layer.
SimCopperLayerData SimLayerObject::CopperData() const
{
    SimCopperLayerData data{layer_, name_, thickness_, std::nullopt};
    if (dielectric_)
        data.DielectricBelow = dielectric_->Data();
    return data;
}

// --- layers that are not copper ---

std::shared_ptr<IPCB_LayerObject> SimLayerTable::Layer(TV7_Layer layer)
{
    // Mechanical layers have their own map, keyed by number: kMechanicalLayerBase + 3 is looked up
    // as 3.
    if (IsMechanicalLayer(layer))
        return Mechanical(layer - kMechanicalLayerBase);
    if (!LayerIsValid(layer) || isCopper(layer))
        return nullptr;
    // The reference is to the map's slot, so the object made here is stored and returned again
    // next time. Copper and invalid layers have already left, so no empty slots are added for
    // them.
    auto& object = special_[layer];
    if (!object)
        object = std::make_shared<SimLayerObject>(layer);
    return object;
}

std::shared_ptr<SimMechanicalLayer> SimLayerTable::Mechanical(int number)
{
    // Zero means there is no such mechanical layer. Returning before the map is touched keeps
    // empty pointers out of MechanicalLayers().
    const TV7_Layer layer = MechanicalLayerValue(number);
    if (layer == 0)
        return nullptr;
    auto& object = mechanical_[number];
    if (!object)
        object = std::make_shared<SimMechanicalLayer>(layer);
    return object;
}

// --- stack ---

SimLayerStack::SimLayerStack(std::string name, std::shared_ptr<SimLayerTable> others)
    : name_(std::move(name)), id_(NewUniqueId()), others_(std::move(others))
{
}

std::shared_ptr<IPCB_LayerObject> SimLayerStack::LayerObject(TV6_Layer layer) const
{
    return LayerObject_V7(LayerFromV6(layer));
}

std::shared_ptr<IPCB_LayerObject> SimLayerStack::LayerObject_V7(TV7_Layer layer) const
{
    // A copper layer this stack does not hold gives an empty result and is not sought in the
    // shared table.
    if (isCopper(layer)) {
        const int index = CopperIndex(layer);
        return index < 0 ? nullptr : copper_[static_cast<size_t>(index)];
    }
    return others_ ? others_->Layer(layer) : nullptr;
}

void SimLayerStack::SetCopperLayers(const std::vector<SimCopperLayerData>& layers)
{
    copper_.clear();
    // The input order becomes the stack order. Layers that are not copper are dropped, and the
    // first of a duplicate wins: top, bottom, top leaves top and bottom, with the first top's
    // thickness.
    for (const SimCopperLayerData& layer : layers)
        if (isCopper(layer.Layer) && CopperIndex(layer.Layer) < 0)
            copper_.push_back(std::make_shared<SimLayerObject>(layer));
}

int SimLayerStack::CopperIndex(TV7_Layer layer) const
{
    for (size_t i = 0; i < copper_.size(); ++i)
        if (copper_[i]->V7_LayerID() == layer)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<IPCB_LayerObject> SimLayerStack::First(TLayerClassID layerClass) const
{
    for (const auto& layer : copper_)
        if (inClass(layerClass, layer->V7_LayerID()))
            return layer;
    return nullptr;
}

std::shared_ptr<IPCB_LayerObject> SimLayerStack::Next(TLayerClassID layerClass,
                                                      const std::shared_ptr<IPCB_LayerObject>& layer) const
{
    // An empty layer, or one not in this stack, ends the walk instead of restarting it. The match
    // is by layer value, so an object obtained before SetCopperLayers still marks a place if its
    // layer is present.
    const int index = layer ? CopperIndex(layer->V7_LayerID()) : -1;
    if (index < 0)
        return nullptr;
    // The starting layer need not belong to the class. In a stack of signal, plane, signal, asking
    // for the next signal layer after index 0 skips 1 and returns 2.
    for (size_t i = static_cast<size_t>(index) + 1; i < copper_.size(); ++i)
        if (inClass(layerClass, copper_[i]->V7_LayerID()))
            return copper_[i];
    return nullptr;
}

std::shared_ptr<IPCB_LayerObject> SimLayerStack::FirstLayer() const { return First(eLayerClass_Electrical); }

std::shared_ptr<IPCB_LayerObject> SimLayerStack::NextLayer(const std::shared_ptr<IPCB_LayerObject>& layer) const
{
    return Next(eLayerClass_Electrical, layer);
}

void SimLayerStack::SetSolderMasks(std::optional<SimDielectricData> top, std::optional<SimDielectricData> bottom)
{
    // An absent value removes the mask on that side, so a caller changing one side must pass the
    // other again.
    maskTop_ = top ? std::make_shared<SimDielectric>(*top) : nullptr;
    maskBottom_ = bottom ? std::make_shared<SimDielectric>(*bottom) : nullptr;
}

std::shared_ptr<IPCB_LayerStack> SimMasterLayerStack::Substacks(int index) const
{
    if (index < 0 || index >= SubstackCount())
        return nullptr;
    return substacks_[static_cast<size_t>(index)];
}

// --- defaults ---

std::vector<SimCopperLayerData> DefaultCopperLayers()
{
    // This makes 10000 units a mil, so the core height of 600000 below is 60 mil. The bottom layer
    // carries no dielectric because nothing lies beneath it but the solder mask, which the stack
    // holds separately.
    constexpr TCoord oneOunce = 14000;  // 1.4 mil
    return {
        SimCopperLayerData{TopLayerValue(), "Top Layer", oneOunce,
                           SimDielectricData{"Dielectric 1", eCore, "FR-4", 600000, 4.8}},
        SimCopperLayerData{BottomLayerValue(), "Bottom Layer", oneOunce, std::nullopt},
    };
}

// The height of 4000 is 0.4 mil, and both sides differ in name alone.
SimDielectricData DefaultSolderMask(bool top)
{
    return SimDielectricData{top ? "Top Solder" : "Bottom Solder", eSurfaceMaterial, "Solder Resist", 4000, 3.5};
}

}  // namespace sim
