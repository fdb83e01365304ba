#pragma once
// The simulated board. It owns the objects placed on it in a stable order (the order they joined),
// keeps their unique ids unique, and is the one place where objects join, leave and move, which a
// listener (an index) can follow. It holds the nets, the layer stack and master stack, the board
// outline, the layer colours and display, the view configuration, and records the messages the system
// sends it. Made with make_shared, like every simulated object.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host/PcbBoard.h"
#include "platform/host/sim/SimContour.h"
#include "platform/host/sim/SimLayerStack.h"
#include "platform/host/sim/SimObject.h"
#include "platform/host/sim/detail/SimSlotTable.h"

namespace sim {

class SimBoard;
class SimBoardIndex;
class SimBoardOutline;

// The objects of a board that changed since a document last read or wrote its file, each as it was
// then: its own part of the file, its members by identity (their contents are their own).
class SimChangeTracking {
public:
    // Whether an object changed since is now other than it was; a change set back counts as none.
    // Nothing is written for the objects that did not change.
    bool ObjectsChanged(const SimBoard& board);

private:
    friend class SimBoard;
    struct Before {
        std::shared_ptr<const SimObject> Object;
        std::string Text;
        std::vector<const SimObject*> Members;
    };
    std::filesystem::path folder_;
    std::unordered_map<const SimObject*, Before> changed_;
};

// A board message as the system sent it.
struct SimBoardMessage {
    std::shared_ptr<IPCB_Primitive> Source;
    std::shared_ptr<IPCB_Primitive> Destination;
    int Id = 0;
    std::shared_ptr<IPCB_Primitive> Data;
};

class SimBoard : public IPCB_Board, public std::enable_shared_from_this<SimBoard> {
public:
    explicit SimBoard(std::string fileName, TUnit displayUnit = eImperial);
    ~SimBoard() override;

    std::string GetState_FileName() const override { return fileName_; }
    TCoord GetState_XOrigin() const override { return xOrigin_; }
    TCoord GetState_YOrigin() const override { return yOrigin_; }
    void SetState_XOrigin(TCoord value) override { xOrigin_ = value; }
    void SetState_YOrigin(TCoord value) override { yOrigin_ = value; }
    TUnit GetState_DisplayUnit() const override { return displayUnit_; }
    TV7_Layer GetState_CurrentLayer() const override { return currentLayer_; }
    void SetState_CurrentLayer(TV7_Layer layer) override { currentLayer_ = layer; }
    TCoord GetState_XCursor() const override { return xCursor_; }
    TCoord GetState_YCursor() const override { return yCursor_; }

    rtl::TColor GetState_LayerColor(TV6_Layer layer) const override;
    bool GetState_LayerIsDisplayed(TV7_Layer layer) const override;
    void SetState_LayerIsDisplayed(TV7_Layer layer, bool displayed) override;
    bool GetState_ViewConfigAsString(std::string& name, std::string& text) const override;
    bool GetState_ViewConfigIs3D() const override { return viewIs3D_; }
    void SetState_SnapGridSize(TCoord size) override { snapGridSize_ = size; }

    void AddPCBObject(std::shared_ptr<IPCB_Primitive> object) override;
    void RemovePCBObject(std::shared_ptr<IPCB_Primitive> object) override;
    void DispatchMessage(std::shared_ptr<IPCB_Primitive> source, std::shared_ptr<IPCB_Primitive> destination,
                         int messageId, std::shared_ptr<IPCB_Primitive> data) override;

    std::shared_ptr<IPCB_LayerStack> LayerStack() const override { return stack_; }
    std::shared_ptr<IPCB_LayerStack_V7> LayerStack_V7() const override { return stack_; }
    std::shared_ptr<IPCB_MasterLayerStack> MasterLayerStack() const override { return master_; }
    // In SimMechanicalLayerIterator.cpp.
    std::shared_ptr<IPCB_LayerObjectIterator> MechanicalLayerIterator() const override;
    std::shared_ptr<IPCB_BoardOutline> BoardOutline() const override;
    void UpdateBoardOutline() override { ++outlineUpdates_; }
    void ViewManager_FullUpdate() override { ++fullViewUpdates_; }
    // In SimBoardProcesses.cpp.
    void RebuildBoardOutline(TV6_Layer definingLayer) override;

    // --- Iterators (SimIterators.cpp) ---
    std::shared_ptr<IPCB_BoardIterator> BoardIterator_Create() override;
    void BoardIterator_Destroy(const std::shared_ptr<IPCB_BoardIterator>& iterator) override;
    std::shared_ptr<IPCB_SpatialIterator> SpatialIterator_Create() override;
    void SpatialIterator_Destroy(const std::shared_ptr<IPCB_SpatialIterator>& iterator) override;
    // The index of the board's objects, made when first asked for and kept current from then on.
    SimBoardIndex& Index();

    // --- the simulation's side ---
    void SetOrigin(TCoord x, TCoord y)
    {
        xOrigin_ = x;
        yOrigin_ = y;
    }
    void SetDisplayUnit(TUnit unit) { displayUnit_ = unit; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    void SetCursor(TCoord x, TCoord y)
    {
        xCursor_ = x;
        yCursor_ = y;
    }
    void SetLayerColor(TV6_Layer layer, rtl::TColor color);
    // The active view configuration; without one the board answers that it has none.
    void SetViewConfiguration(std::string name, std::string text)
    {
        viewConfiguration_ = std::make_pair(std::move(name), std::move(text));
    }
    void ClearViewConfiguration() { viewConfiguration_.reset(); }
    // The layers hidden from view, in the order they were hidden.
    const std::vector<TV7_Layer>& HiddenLayers() const { return hiddenLayers_; }
    void SetViewConfigIs3D(bool is3D) { viewIs3D_ = is3D; }
    // The current layer starts on the top layer. The layer tabs run over the copper layers in stack
    // order, Mechanical 1 to 16, the overlays, pastes and solder masks, drill guide, keep-out, drill
    // drawing and multi-layer; "Next" moves to the following shown tab, from the last to the first
    // (SimBoardProcesses.cpp).
    void NextCurrentLayer();
    TCoord SnapGridSize() const { return snapGridSize_; }

    // The board's own stack (every copper layer) and the master stack, whose only substack it is until
    // substacks are set.
    const std::shared_ptr<SimLayerStack>& Stack() const { return stack_; }
    const std::shared_ptr<SimMasterLayerStack>& Master() const { return master_; }
    // The board outline; empty after RemoveOutline (a board without one).
    const std::shared_ptr<SimBoardOutline>& Outline() const { return outline_; }
    void RemoveOutline();

    // A net of the board by name, made when it has none of that name (names compared exactly).
    std::shared_ptr<SimNet> AddNet(const std::string& name);
    std::shared_ptr<SimNet> FindNet(const std::string& name) const;
    const std::vector<std::shared_ptr<SimNet>>& Nets() const { return nets_; }

    // The objects in board order.
    std::vector<std::shared_ptr<SimObject>> Objects() const;
    std::size_t ObjectCount() const { return objects_.size() - vacant_; }
    std::shared_ptr<SimObject> FindByUniqueId(const std::string& id) const;

    // Follows every join, leave and move from now on; empty stops it.
    void SetListener(std::shared_ptr<SimBoardListener> listener) { listener_ = std::move(listener); }
    // From now on RemovePCBObject leaves objects of the kind where they are, as a host that refuses.
    void RefuseRemoval(TObjectId kind) { refusedRemovals_.insert(kind); }
    // The group a free object joins when it is added to this board (a library's current footprint).
    void SetHomeGroup(const std::shared_ptr<SimObject>& group) { homeGroup_ = group; }

    const std::vector<SimBoardMessage>& Messages() const { return messages_; }
    // Objects added to or removed from the board through its interface (and footprints registered with
    // its library) so far: the host marks its document changed by either, even when an object added is
    // removed again.
    std::uint64_t Edits() const { return edits_; }
    // From now on, while the tracking lives, the board records in it each object's own part of the
    // file (model files named from `folder`) as it was before the object's first change.
    std::shared_ptr<SimChangeTracking> TrackChanges(const std::filesystem::path& folder);
    int OutlineUpdates() const { return outlineUpdates_; }
    int FullViewUpdates() const { return fullViewUpdates_; }

private:
    friend class SimObject;
    friend class SimLibrary;

    // The object (with its members) joins the board, leaving any other board; groups are untouched.
    void place(const std::shared_ptr<SimObject>& object);
    // The object (with its members) leaves the board; groups are untouched.
    void unplace(const std::shared_ptr<SimObject>& object);
    void objectMoved(const SimObject& object, const SimPlacement& before);
    void rekey(SimObject& object, std::string id);
    void takeUniqueId(SimObject& object);
    // The object is about to change: it is recorded as it is, unless it was since the mark.
    void objectEditing(const SimObject& object);


    std::string fileName_;
    TUnit displayUnit_;
    TCoord xOrigin_ = 0;
    TCoord yOrigin_ = 0;
    TCoord xCursor_ = 0;
    TCoord yCursor_ = 0;
    std::array<rtl::TColor, eV6_ViaHoleLayer + 1> layerColors_;
    std::vector<TV7_Layer> hiddenLayers_;
    std::optional<std::pair<std::string, std::string>> viewConfiguration_;
    bool viewIs3D_ = false;
    TV7_Layer currentLayer_ = TopLayerValue();
    TCoord snapGridSize_ = 50000;

    std::shared_ptr<SimLayerStack> stack_;
    std::shared_ptr<SimMasterLayerStack> master_;
    std::shared_ptr<SimBoardOutline> outline_;
    std::vector<std::shared_ptr<SimNet>> nets_;

    // The objects in board order; one that leaves keeps its slot, empty, until half the slots are.
    struct Placed {
        std::uint64_t Order = 0;
        std::shared_ptr<SimObject> Object;
    };
    std::vector<Placed> objects_;
    std::size_t vacant_ = 0;
    std::uint64_t nextOrder_ = 1;
    // The objects by unique id, each with its id's hash.
    struct IdSlot {
        std::size_t Hash = 0;
        SimObject* Object = nullptr;
        explicit operator bool() const { return Object != nullptr; }
    };
    detail::SimSlotTable<IdSlot> byId_;
    IdSlot* findId(std::size_t hash, const std::string& id);
    bool eraseId(const std::string& id);
    std::shared_ptr<SimBoardListener> listener_;
    std::unique_ptr<SimBoardIndex> index_;
    std::weak_ptr<SimObject> homeGroup_;
    std::set<TObjectId> refusedRemovals_;

    std::vector<SimBoardMessage> messages_;
    std::uint64_t edits_ = 0;
    std::vector<std::weak_ptr<SimChangeTracking>> trackings_;
    int outlineUpdates_ = 0;
    int fullViewUpdates_ = 0;
};

}  // namespace sim
