#pragma once
// What every simulated board object has: its common state as plain data, its place on a board and in
// a group, and the changes a group applies to its members. SimPrimitiveOf<I> implements the common
// part of the host's interfaces on top of it, so each kind implements only its own.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/PcbBoard.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/host/sim/detail/SimGeometry.h"

namespace sim {

class SimBoard;
class SimObject;

// Where an object lies as a board's filters see it.
struct SimPlacement {
    TCoordRect Bounds;
    TV7_Layer Layer = 0;
};

// Told of every object that joins a board, leaves it, or changes where it lies, as it happens. Moving a
// group reports each member and the group.
class SimBoardListener {
public:
    virtual ~SimBoardListener() = default;
    virtual void ObjectAdded(const SimObject& object) = 0;
    virtual void ObjectRemoved(const SimObject& object) = 0;
    virtual void ObjectMoved(const SimObject& object, const SimPlacement& before) = 0;
};

// The state every object has.
struct SimObjectState {
    std::string UniqueId;
    TV7_Layer Layer = 0;
    bool Selected = false;
    bool Keepout = false;
    bool Moveable = true;
    std::shared_ptr<IPCB_Net> Net;
};

// The layer of the other side that pairs with this one (top and bottom signal layers, overlays, pastes
// and solder masks); every other layer is its own pair.
TV7_Layer OtherSideLayer(TV7_Layer layer);

// A fresh unique id: eight capital letters, different for every object made in this process.
std::string NewUniqueId();

class SimObject : public std::enable_shared_from_this<SimObject> {
public:
    SimObject();
    virtual ~SimObject() = default;
    SimObject(const SimObject&) = delete;
    SimObject& operator=(const SimObject&) = delete;

    virtual TObjectId Kind() const = 0;
    // Normalised.
    virtual TCoordRect Bounds() const = 0;
    // The object as the host hands it out.
    virtual std::shared_ptr<IPCB_Primitive> Handle() = 0;
    // Whether a filter on this V6 layer takes the object; by default its own layer.
    virtual bool IsOnLayer(TV6_Layer layer) const;
    // Whether IsOnLayer may take a layer other than the object's own; a kind that overrides IsOnLayer
    // says so here, so that the board's index can skip asking every layer of the others.
    virtual bool SpansLayers() const { return false; }
    virtual bool TearDrop() const { return false; }

    // A group's move, turn and change of side, applied to its members: a turn is anticlockwise about
    // the centre; a reflection mirrors across the line through the centre at the axis angle and puts
    // the object on the paired layer of the other side.
    virtual void Translate(TCoord dx, TCoord dy) = 0;
    virtual void Rotate(double cx, double cy, double degrees) = 0;
    virtual void Reflect(double cx, double cy, double axisDegrees) = 0;

    const SimObjectState& State() const { return state_; }
    SimPlacement Placement() const { return SimPlacement{Bounds(), state_.Layer}; }
    std::shared_ptr<SimBoard> OwnerBoard() const { return board_.lock(); }
    // The group the object is a member of; empty for a free object.
    std::shared_ptr<SimObject> Group() const { return group_.lock(); }
    // A group's members in the order they joined.
    const std::vector<std::shared_ptr<SimObject>>& Members() const { return members_; }
    // Where the object lies in its board's order: larger for later joins; 0 while on no board.
    std::uint64_t BoardOrder() const { return board_.expired() ? 0 : boardOrder_; }

    // Takes another id (an id read from a file); the board keeps ids unique when the object joins it.
    void SetUniqueId(std::string id);

    // The simulated object behind a handle; empty for a foreign object or an empty handle.
    static std::shared_ptr<SimObject> Of(const std::shared_ptr<IPCB_Primitive>& handle);

    // A change of where the object lies made from outside (its contour was edited).
    void ApplyChange(const std::function<void()>& change) { Change(change); }
    // A change of the object's own state made from outside (its model was set).
    void ApplyEdit(const std::function<void()>& change) { Edit(change); }
    // The board whose document holds the object: the board it lies on, or its group's (a library's
    // footprints lie off its board while another is current); empty for an object of no board.
    virtual std::shared_ptr<SimBoard> DocumentBoard() const;

    // Where the object lies (its geometry and layer), as a group keeps it to put the member back
    // exactly; empty for kinds that keep none. IsInGeometryState: the object still lies so.
    virtual std::any GeometryState() const { return {}; }
    virtual bool IsInGeometryState(const std::any& /*state*/) const { return false; }
    virtual void RestoreGeometryState(const std::any& /*state*/) {}

protected:
    // The geometry state of a kind whose plain data holds all of where it lies.
    template <class Data>
    std::any StateWithLayer(const Data& data) const
    {
        return std::pair<Data, TV7_Layer>{data, state_.Layer};
    }
    template <class Data>
    bool IsStateWithLayer(const Data& data, const std::any& state) const
    {
        const auto* s = std::any_cast<std::pair<Data, TV7_Layer>>(&state);
        return s && s->first == data && s->second == state_.Layer;
    }
    template <class Data>
    void RestoreStateWithLayer(Data& data, const std::any& state)
    {
        if (const auto* s = std::any_cast<std::pair<Data, TV7_Layer>>(&state))
            Change([&] {
                data = s->first;
                state_.Layer = s->second;
            });
    }

    // Runs a change of where the object lies and tells its board, for it and for its group.
    template <class F>
    void Change(F&& change);
    // Runs a change of the object's own state that leaves where it lies (a name, a flag, a rule's value).
    // Every change of what the board's file holds goes through Change or Edit, so that the board can
    // tell its document whether anything changed.
    template <class F>
    void Edit(F&& change)
    {
        noteEdit();
        change();
    }
    // The group takes the object as a member: it leaves any other group, and joins the group's board.
    void Adopt(const std::shared_ptr<SimObject>& member);
    // The member leaves the group and stays where it lies.
    void Release(const std::shared_ptr<SimObject>& member);
    // The member's layer after its group changed side.
    void MoveToOtherSide() { state_.Layer = OtherSideLayer(state_.Layer); }
    // A group passes its own move, turn or change of side on to its members.
    void TranslateMembers(TCoord dx, TCoord dy);
    void RotateMembers(double cx, double cy, double degrees);
    void ReflectMembers(double cx, double cy, double axisDegrees);
    // The union of the members' bounds; empty when there are none.
    detail::Extent MembersExtent() const;

    SimObjectState state_;

private:
    friend class SimBoard;
    // Tells the board that keeps track of changes that the object is about to change.
    void noteEdit();
    void notifyMoved(const SimPlacement& before, const std::shared_ptr<SimObject>& group,
                     const SimPlacement& groupBefore);

    struct ChangeDepth {
        explicit ChangeDepth(int& depth) : depth_(depth) { ++depth_; }
        ~ChangeDepth() { --depth_; }
        int& depth_;
    };

    std::weak_ptr<SimBoard> board_;
    std::uint64_t boardOrder_ = 0;
    int changing_ = 0;
    std::weak_ptr<SimObject> group_;
    std::vector<std::shared_ptr<SimObject>> members_;
};

template <class F>
void SimObject::Change(F&& change)
{
    // Only the outermost change of an object reports it, and a group changing its members reports
    // itself once at its end, so the board's listener sees each placement follow the one before.
    if (changing_ == 0)
        noteEdit();
    const bool outermost = changing_ == 0 && !board_.expired();
    SimPlacement before;
    SimPlacement groupBefore;
    std::shared_ptr<SimObject> group;
    if (outermost) {
        before = Placement();
        group = group_.lock();
        if (group && group->changing_ == 0)
            groupBefore = group->Placement();
        else
            group.reset();
    }
    {
        const ChangeDepth depth(changing_);
        change();
    }
    if (outermost)
        notifyMoved(before, group, groupBefore);
}

// The host's description of a kind of object; "Object" for a value it does not know.
std::string ObjectIdDescription(TObjectId kind);

// The common part of every object's host interface.
template <class Interface>
class SimPrimitiveOf : public Interface, public SimObject {
public:
    std::shared_ptr<IPCB_Primitive> Handle() override
    {
        return std::shared_ptr<IPCB_Primitive>(shared_from_this(), static_cast<Interface*>(this));
    }

    TObjectId GetState_ObjectID() const override { return Kind(); }
    std::string GetState_ObjectIDString() const override { return ObjectIdDescription(Kind()); }
    std::string GetState_UniqueId() const override { return state_.UniqueId; }
    TCoordRect BoundingRectangle() const override { return Bounds(); }
    std::shared_ptr<IPCB_Board> Board() const override;

    TV7_Layer GetState_V7Layer() const override { return state_.Layer; }
    void SetState_V7Layer(TV7_Layer layer) override
    {
        Change([&] { state_.Layer = layer; });
    }
    TV6_Layer GetState_Layer() const override { return LayerToV6(GetState_V7Layer()); }
    void SetState_Layer(TV6_Layer layer) override { SetState_V7Layer(LayerFromV6(layer)); }

    bool GetState_Selected() const override { return state_.Selected; }
    void SetState_Selected(bool selected) override
    {
        Edit([&] { state_.Selected = selected; });
    }
    bool GetState_IsKeepout() const override { return state_.Keepout; }
    void SetState_IsKeepout(bool keepout) override
    {
        Edit([&] { state_.Keepout = keepout; });
    }
    bool GetState_Moveable() const override { return state_.Moveable; }
    void SetState_Moveable(bool moveable) override
    {
        Edit([&] { state_.Moveable = moveable; });
    }
    std::shared_ptr<IPCB_Net> GetState_Net() const override { return state_.Net; }
    void SetState_Net(std::shared_ptr<IPCB_Net> net) override
    {
        Edit([&] { state_.Net = std::move(net); });
    }
    bool GetState_TearDrop() const override { return TearDrop(); }

    bool GetState_InComponent() const override { return Component() != nullptr; }
    bool GetState_InPolygon() const override;
    std::shared_ptr<IPCB_Component> Component() const override;
    std::shared_ptr<IPCB_Dimension> Dimension() const override;

protected:
    SimPrimitiveOf() = default;

    // The group the object is a member of, as a kind of group; empty when it is another kind.
    template <class Kind>
    std::shared_ptr<Kind> GroupAs() const
    {
        const auto group = Group();
        return group ? std::dynamic_pointer_cast<Kind>(group->Handle()) : nullptr;
    }
};

}  // namespace sim
