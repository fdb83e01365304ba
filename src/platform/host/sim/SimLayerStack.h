#pragma once
// The simulated layer stack: copper layers from the top down, each with the dielectric below it, the
// solder masks, the layers that are not copper (shared by a board's stacks), and the master stack of a
// rigid-flex board.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/PcbLayerStack.h"

namespace sim {

struct SimDielectricData {
    std::string Name;
    TDielectricType Type = eNoDielectric;
    std::string Material;
    TCoord Height = 0;
    double Constant = 0;

    bool operator==(const SimDielectricData&) const = default;
};

class SimDielectric : public IPCB_DielectricObject {
public:
    explicit SimDielectric(SimDielectricData data) : data_(std::move(data)) {}
    std::string GetState_LayerName() const override { return data_.Name; }
    TDielectricType GetState_DielectricType() const override { return data_.Type; }
    std::string GetState_DielectricMaterial() const override { return data_.Material; }
    TCoord GetState_DielectricHeight() const override { return data_.Height; }
    double GetState_DielectricConstant() const override { return data_.Constant; }
    void SetState_DielectricType(TDielectricType type) override { data_.Type = type; }
    void SetState_DielectricMaterial(const std::string& material) override { data_.Material = material; }
    void SetState_DielectricHeight(TCoord height) override { data_.Height = height; }
    void SetState_DielectricConstant(double constant) override { data_.Constant = constant; }
    const SimDielectricData& Data() const { return data_; }

private:
    SimDielectricData data_;
};

// A copper layer as a stack holds it.
struct SimCopperLayerData {
    TV7_Layer Layer = 0;
    std::string Name;
    TCoord CopperThickness = 0;
    std::optional<SimDielectricData> DielectricBelow;

    bool operator==(const SimCopperLayerData&) const = default;
};

class SimLayerObject : public IPCB_LayerObject {
public:
    // A layer that is not copper, named with its caption.
    explicit SimLayerObject(TV7_Layer layer);
    explicit SimLayerObject(const SimCopperLayerData& copper);

    std::string GetState_LayerName() const override { return name_; }
    void SetState_LayerName(const std::string& name) override { name_ = name; }
    TV6_Layer V6_LayerID() const override { return LayerToV6(layer_); }
    TV7_Layer V7_LayerID() const override { return layer_; }
    bool IsInLayerStack() const override { return copper_; }
    TCoord GetState_CopperThickness() const override { return thickness_; }
    void SetState_CopperThickness(TCoord thickness) override
    {
        if (copper_)
            thickness_ = thickness;
    }
    std::shared_ptr<IPCB_DielectricObject> Dielectric() const override { return dielectric_; }

    SimCopperLayerData CopperData() const;

private:
    TV7_Layer layer_;
    std::string name_;
    bool copper_ = false;
    TCoord thickness_ = 0;
    std::shared_ptr<SimDielectric> dielectric_;
};

class SimMechanicalLayer : public IPCB_MechanicalLayer {
public:
    explicit SimMechanicalLayer(TV7_Layer layer) : layer_(layer), name_(LayerCaption(layer)) {}
    std::string GetState_LayerName() const override { return name_; }
    void SetState_LayerName(const std::string& name) override { name_ = name; }
    TV6_Layer V6_LayerID() const override { return LayerToV6(layer_); }
    TV7_Layer V7_LayerID() const override { return layer_; }
    bool IsInLayerStack() const override { return false; }
    TCoord GetState_CopperThickness() const override { return 0; }
    void SetState_CopperThickness(TCoord) override {}
    std::shared_ptr<IPCB_DielectricObject> Dielectric() const override { return nullptr; }
    bool GetState_MechLayerEnabled() const override { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    TV7_Layer layer_;
    std::string name_;
    bool enabled_ = false;
};

// The layers of a board that are not copper: one object each, made when first asked for.
class SimLayerTable {
public:
    // Empty for a copper layer or an invalid one.
    std::shared_ptr<IPCB_LayerObject> Layer(TV7_Layer layer);
    std::shared_ptr<SimMechanicalLayer> Mechanical(int number);
    // The mechanical layers asked for or changed so far, by number.
    const std::map<int, std::shared_ptr<SimMechanicalLayer>>& MechanicalLayers() const { return mechanical_; }

private:
    std::map<TV7_Layer, std::shared_ptr<SimLayerObject>> special_;
    std::map<int, std::shared_ptr<SimMechanicalLayer>> mechanical_;
};

// One stack behind both stack interfaces; the walks of both go over the copper layers in their order.
class SimLayerStack : public IPCB_LayerStack, public IPCB_LayerStack_V7 {
public:
    SimLayerStack(std::string name, std::shared_ptr<SimLayerTable> others);

    std::shared_ptr<IPCB_LayerObject> LayerObject(TV6_Layer layer) const override;
    std::shared_ptr<IPCB_LayerObject> LayerObject_V7(TV7_Layer layer) const override;
    std::string GetState_Name() const override { return name_; }
    std::string ID() const override { return id_; }
    bool GetState_IsFlex() const override { return flex_; }
    std::shared_ptr<IPCB_DielectricObject> DielectricTop() const override { return maskTop_; }
    std::shared_ptr<IPCB_DielectricObject> DielectricBottom() const override { return maskBottom_; }
    std::shared_ptr<IPCB_LayerObject> First(TLayerClassID layerClass) const override;
    std::shared_ptr<IPCB_LayerObject> Next(TLayerClassID layerClass,
                                           const std::shared_ptr<IPCB_LayerObject>& layer) const override;
    std::shared_ptr<IPCB_LayerObject> FirstLayer() const override;
    std::shared_ptr<IPCB_LayerObject> NextLayer(const std::shared_ptr<IPCB_LayerObject>& layer) const override;
    TLayerStackStyle GetState_LayerStackStyle() const override { return style_; }

    // --- the simulation's side ---
    // Replaces the copper layers, from the top down; signal layers and internal planes only.
    void SetCopperLayers(const std::vector<SimCopperLayerData>& layers);
    const std::vector<std::shared_ptr<SimLayerObject>>& CopperLayers() const { return copper_; }
    // The copper layer's place from the top (0 for the first); -1 when the stack does not hold it.
    int CopperIndex(TV7_Layer layer) const;
    void SetName(std::string name) { name_ = std::move(name); }
    void SetID(std::string id) { id_ = std::move(id); }
    void SetFlex(bool flex) { flex_ = flex; }
    // Layer pairs unless set.
    void SetLayerStackStyle(TLayerStackStyle style) { style_ = style; }
    void SetSolderMasks(std::optional<SimDielectricData> top, std::optional<SimDielectricData> bottom);
    const std::shared_ptr<SimLayerTable>& Others() const { return others_; }

    // --- Writing the stack (SimLayerStackWrite.cpp) ---
    void SetState_LayerStackStyle(TLayerStackStyle style) override;
    std::shared_ptr<IPCB_LayerObject> InsertInStackBelow(const std::shared_ptr<IPCB_LayerObject>& layer) override;
    void RemoveFromStack(const std::shared_ptr<IPCB_LayerObject>& layer) override;
    bool GetState_ShowTopDielectric() const override { return showTop_; }
    void SetState_ShowTopDielectric(bool show) override;
    bool GetState_ShowBottomDielectric() const override { return showBottom_; }
    void SetState_ShowBottomDielectric(bool show) override;
    // Each change made through the interface, in order ("style insidePairs", "insert Mid-Layer 1 below
    // Top Layer", "remove Mid-Layer 2", "show top dielectric on", ...).
    const std::vector<std::string>& Changes() const { return changes_; }
    // The display of the solder masks as a file gives it, recorded as no change.
    void SetShowDielectrics(bool top, bool bottom)
    {
        showTop_ = top;
        showBottom_ = bottom;
    }

private:
    bool showTop_ = false;
    bool showBottom_ = false;
    std::vector<std::string> changes_;

    std::string name_;
    std::string id_;
    bool flex_ = false;
    TLayerStackStyle style_ = eLayerStack_Pairs;
    std::vector<std::shared_ptr<SimLayerObject>> copper_;
    std::shared_ptr<SimDielectric> maskTop_;
    std::shared_ptr<SimDielectric> maskBottom_;
    std::shared_ptr<SimLayerTable> others_;
};

class SimMasterLayerStack : public IPCB_MasterLayerStack {
public:
    std::string GetState_Name() const override { return name_; }
    int SubstackCount() const override { return static_cast<int>(substacks_.size()); }
    std::shared_ptr<IPCB_LayerStack> Substacks(int index) const override;

    void SetSubstacks(std::vector<std::shared_ptr<SimLayerStack>> substacks) { substacks_ = std::move(substacks); }
    const std::vector<std::shared_ptr<SimLayerStack>>& All() const { return substacks_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_ = "Master Stack";
    std::vector<std::shared_ptr<SimLayerStack>> substacks_;
};

// The stack a new board has: top and bottom layers of 1 oz copper on a core, with solder masks.
std::vector<SimCopperLayerData> DefaultCopperLayers();
SimDielectricData DefaultSolderMask(bool top);

}  // namespace sim
