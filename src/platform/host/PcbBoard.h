#pragma once
// A PCB document's board: its file, origin and display unit, how it shows its layers, the objects on
// it, its layer stack and its outline.
#include <memory>
#include <string>

#include "platform/host/PcbIterators.h"
#include "platform/host/PcbLayerStack.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/host/PcbShapes.h"
#include "platform/host/PcbTypes.h"
#include "rtl/Colors.h"

// Ids of the board messages by which the system announces its changes.
inline constexpr int kBoardMessageBeginModify = 1;
inline constexpr int kBoardMessageRegister = 2;
inline constexpr int kBoardMessageEndModify = 3;
inline constexpr int kBoardMessagePolygonChanged = 10;

class IPCB_Board {
public:
    virtual ~IPCB_Board() = default;
    virtual std::string GetState_FileName() const = 0;
    // The user's origin, in internal units from the board's absolute origin.
    virtual TCoord GetState_XOrigin() const = 0;
    virtual TCoord GetState_YOrigin() const = 0;
    virtual void SetState_XOrigin(TCoord value) = 0;
    virtual void SetState_YOrigin(TCoord value) = 0;
    virtual TUnit GetState_DisplayUnit() const = 0;
    // The cursor's last position on the board.
    virtual TCoord GetState_XCursor() const = 0;
    virtual TCoord GetState_YCursor() const = 0;
    // The layer the user works on (V7); the host process "PCB:SetCurrentLayer" moves it.
    virtual TV7_Layer GetState_CurrentLayer() const = 0;
    virtual void SetState_CurrentLayer(TV7_Layer layer) = 0;

    virtual rtl::TColor GetState_LayerColor(TV6_Layer layer) const = 0;
    virtual bool GetState_LayerIsDisplayed(TV7_Layer layer) const = 0;
    virtual void SetState_LayerIsDisplayed(TV7_Layer layer, bool displayed) = 0;
    // The active view configuration: its name and its text of "|"-separated entries; false when the
    // board has none.
    virtual bool GetState_ViewConfigAsString(std::string& name, std::string& text) const = 0;
    virtual bool GetState_ViewConfigIs3D() const = 0;
    virtual void SetState_SnapGridSize(TCoord size) = 0;

    // The board takes the object (and the members of a group); an object on another board leaves it.
    virtual void AddPCBObject(std::shared_ptr<IPCB_Primitive> object) = 0;
    // The object (with the members of a group) leaves the board and the group it was a member of; the
    // handle stays valid, with no board.
    virtual void RemovePCBObject(std::shared_ptr<IPCB_Primitive> object) = 0;
    // Tells the host about a change (the kBoardMessage ids); changes nothing the system reads back.
    virtual void DispatchMessage(std::shared_ptr<IPCB_Primitive> source, std::shared_ptr<IPCB_Primitive> destination,
                                 int messageId, std::shared_ptr<IPCB_Primitive> data) = 0;

    // Empty for a board without one.
    virtual std::shared_ptr<IPCB_LayerStack> LayerStack() const = 0;
    // The same stack through its newer interface.
    virtual std::shared_ptr<IPCB_LayerStack_V7> LayerStack_V7() const = 0;
    virtual std::shared_ptr<IPCB_MasterLayerStack> MasterLayerStack() const = 0;
    // A fresh walk over the enabled mechanical layers.
    virtual std::shared_ptr<IPCB_LayerObjectIterator> MechanicalLayerIterator() const = 0;
    virtual std::shared_ptr<IPCB_BoardOutline> BoardOutline() const = 0;
    // Has the host redraw the board shape after its segments changed; changes nothing read back.
    virtual void UpdateBoardOutline() = 0;
    // The board shape made afresh from the tracks and arcs on the defining layer when they chain into one
    // closed loop; otherwise the shape stays as it was.
    virtual void RebuildBoardOutline(TV6_Layer definingLayer) = 0;
    // Has the host redraw the whole board view; changes nothing read back.
    virtual void ViewManager_FullUpdate() = 0;

    // Iterators over the board's objects, each handed back here when the walk ends.
    virtual std::shared_ptr<IPCB_BoardIterator> BoardIterator_Create() = 0;
    virtual void BoardIterator_Destroy(const std::shared_ptr<IPCB_BoardIterator>& iterator) = 0;
    virtual std::shared_ptr<IPCB_SpatialIterator> SpatialIterator_Create() = 0;
    virtual void SpatialIterator_Destroy(const std::shared_ptr<IPCB_SpatialIterator>& iterator) = 0;
};
