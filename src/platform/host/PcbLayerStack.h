#pragma once
// The board's layer stack: the copper layers from the top down with the dielectric below each, the
// layers that are not copper (overlays, masks, mechanical layers, ...), and for a rigid-flex board the
// master stack whose substacks its board regions are made of.
#include <memory>
#include <string>

#include "platform/host/PcbLayers.h"
#include "platform/host/PcbTypes.h"

enum TDielectricType { eNoDielectric, eCore, ePrePreg, eSurfaceMaterial, eFilm };
// How the stack pairs its copper: cores carry the pairs, prepregs outside with cores inside, build-up,
// or as the user laid it out.
enum TLayerStackStyle { eLayerStack_Pairs, eLayerStacks_InsidePairs, eLayerStackBuildup, eLayerStackCustom };
// The classes of layers a stack walk can keep to: electrical layers are the signal layers and the
// internal planes.
enum TLayerClassID { eLayerClass_Electrical, eLayerClass_Signal, eLayerClass_InternalPlane };

class IPCB_DielectricObject {
public:
    virtual ~IPCB_DielectricObject() = default;
    virtual std::string GetState_LayerName() const = 0;
    virtual TDielectricType GetState_DielectricType() const = 0;
    virtual std::string GetState_DielectricMaterial() const = 0;
    // Thickness in internal units.
    virtual TCoord GetState_DielectricHeight() const = 0;
    virtual double GetState_DielectricConstant() const = 0;

    // --- Writing the dielectric back ---
    virtual void SetState_DielectricType(TDielectricType type) = 0;
    virtual void SetState_DielectricMaterial(const std::string& material) = 0;
    virtual void SetState_DielectricHeight(TCoord height) = 0;
    virtual void SetState_DielectricConstant(double constant) = 0;
};

// One layer as the board knows it, with the name the user gave it.
class IPCB_LayerObject {
public:
    virtual ~IPCB_LayerObject() = default;
    virtual std::string GetState_LayerName() const = 0;
    virtual void SetState_LayerName(const std::string& name) = 0;
    virtual TV6_Layer V6_LayerID() const = 0;
    virtual TV7_Layer V7_LayerID() const = 0;
    // True for the copper layers (signal layers and internal planes) of the stack.
    virtual bool IsInLayerStack() const = 0;
    // Copper thickness in internal units; 0 for a layer that is not copper.
    virtual TCoord GetState_CopperThickness() const = 0;
    // Changes nothing on a layer that is not copper.
    virtual void SetState_CopperThickness(TCoord thickness) = 0;
    // The dielectric below a copper layer; empty when there is none (below the bottom layer, and for
    // layers that are not copper).
    virtual std::shared_ptr<IPCB_DielectricObject> Dielectric() const = 0;
};

class IPCB_MechanicalLayer : public IPCB_LayerObject {
public:
    virtual bool GetState_MechLayerEnabled() const = 0;
};

// A walk over a board's enabled mechanical layers in layer order. Next moves to the first layer, then
// to each following one, and is false past the last; Layer and LayerObject give the layer reached
// (0 and the empty handle before the first Next and past the last).
class IPCB_LayerObjectIterator {
public:
    virtual ~IPCB_LayerObjectIterator() = default;
    virtual bool Next() = 0;
    virtual TV7_Layer Layer() const = 0;
    virtual std::shared_ptr<IPCB_LayerObject> LayerObject() const = 0;
};

// Signal layers and internal planes have a layer object only when the stack holds them; every other
// layer always has one (mechanical layers as IPCB_MechanicalLayer).
class IPCB_LayerStack {
public:
    virtual ~IPCB_LayerStack() = default;
    virtual std::shared_ptr<IPCB_LayerObject> LayerObject(TV6_Layer layer) const = 0;
    virtual std::shared_ptr<IPCB_LayerObject> LayerObject_V7(TV7_Layer layer) const = 0;
    virtual std::string GetState_Name() const = 0;
    virtual std::string ID() const = 0;
    virtual bool GetState_IsFlex() const = 0;
    // The solder masks; empty when the board has none on that side.
    virtual std::shared_ptr<IPCB_DielectricObject> DielectricTop() const = 0;
    virtual std::shared_ptr<IPCB_DielectricObject> DielectricBottom() const = 0;
    // The walk over the layers of a class from the top down: the first one, and the one below the
    // given layer; empty past the last one and for a layer the stack does not hold.
    virtual std::shared_ptr<IPCB_LayerObject> First(TLayerClassID layerClass) const = 0;
    virtual std::shared_ptr<IPCB_LayerObject> Next(TLayerClassID layerClass,
                                                   const std::shared_ptr<IPCB_LayerObject>& layer) const = 0;
};

// The newer form of the same stack: the copper layers (signal layers and internal planes) walked from
// the top layer down to the bottom layer, the stack-up style and the solder masks.
class IPCB_LayerStack_V7 {
public:
    virtual ~IPCB_LayerStack_V7() = default;
    // Empty for a stack without copper layers.
    virtual std::shared_ptr<IPCB_LayerObject> FirstLayer() const = 0;
    // Empty below the last layer and for a layer the stack does not hold.
    virtual std::shared_ptr<IPCB_LayerObject> NextLayer(const std::shared_ptr<IPCB_LayerObject>& layer) const = 0;
    virtual TLayerStackStyle GetState_LayerStackStyle() const = 0;
    // The solder masks; empty when the board has none on that side.
    virtual std::shared_ptr<IPCB_DielectricObject> DielectricTop() const = 0;
    virtual std::shared_ptr<IPCB_DielectricObject> DielectricBottom() const = 0;

    // --- Writing the stack ---
    virtual void SetState_LayerStackStyle(TLayerStackStyle style) = 0;
    // A signal layer the stack does not hold yet (the lowest-numbered free mid layer), inserted below
    // the given copper layer with a dielectric of its own below it. Empty when no signal layer is free,
    // or when the given layer is not the stack's or is its last.
    virtual std::shared_ptr<IPCB_LayerObject> InsertInStackBelow(const std::shared_ptr<IPCB_LayerObject>& layer) = 0;
    // Takes a copper layer and the dielectric below it out of the stack; the top and bottom signal
    // layers always stay.
    virtual void RemoveFromStack(const std::shared_ptr<IPCB_LayerObject>& layer) = 0;
    // Whether the solder masks are shown as part of the stack.
    virtual bool GetState_ShowTopDielectric() const = 0;
    virtual void SetState_ShowTopDielectric(bool show) = 0;
    virtual bool GetState_ShowBottomDielectric() const = 0;
    virtual void SetState_ShowBottomDielectric(bool show) = 0;
};

// The stacks of a rigid-flex board: one substack per kind of board part. A rigid board's master stack
// has its one stack as its only substack.
class IPCB_MasterLayerStack {
public:
    virtual ~IPCB_MasterLayerStack() = default;
    virtual std::string GetState_Name() const = 0;
    virtual int SubstackCount() const = 0;
    // Empty outside 0 .. SubstackCount() - 1.
    virtual std::shared_ptr<IPCB_LayerStack> Substacks(int index) const = 0;
};
