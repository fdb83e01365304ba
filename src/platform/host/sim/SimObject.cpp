/*
 * Carries the shared behaviour of simulated objects: ids, membership in groups, and telling the
 * board about edits and moves. An edit is announced before it happens, through the document board,
 * which is found by climbing from the object to its group; a move is reported afterwards with the
 * placement from before. Groups own their members, while members point back weakly to group and
 * board. The tail supplies the template members that answer which board or kind of group an object
 * belongs to.
 */
#include "platform/host/sim/SimObject.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "platform/host/PcbComponents.h"
#include "platform/host/PcbLibrary.h"
#include "platform/host/PcbRules.h"
#include "platform/host/PcbShapes.h"
#include "platform/host/PrimitiveCasts.h"
#include "platform/host/sim/SimPcbBoard.h"

namespace sim {

TV7_Layer OtherSideLayer(TV7_Layer layer)
{
    if (layer == TopLayerValue())
        return BottomLayerValue();
    if (layer == BottomLayerValue())
        return TopLayerValue();
    switch (layer) {
    case eV6_TopOverlay: return eV6_BottomOverlay;
    case eV6_BottomOverlay: return eV6_TopOverlay;
    case eV6_TopPaste: return eV6_BottomPaste;
    case eV6_BottomPaste: return eV6_TopPaste;
    case eV6_TopSolder: return eV6_BottomSolder;
    case eV6_BottomSolder: return eV6_TopSolder;
    default: return layer;
    }
}

std::string NewUniqueId()
{
    // Atomic, so objects made on several threads still draw different numbers.
    static std::atomic<std::uint64_t> next{0};
    std::uint64_t n = next++;
    std::string id(8, 'A');
    // Writes the number in base 26 from the right, with A as zero: 0 gives AAAAAAAA, and 27 gives
    // B twice (27 % 26 = 1, then 27 / 26 = 1), so AAAAAABB.
    for (auto it = id.rbegin(); it != id.rend() && n != 0; ++it, n /= 26)
        *it = static_cast<char>('A' + n % 26);
    return id;
}

SimObject::SimObject() { state_.UniqueId = NewUniqueId(); }

// The first test keeps a filter on eV6_NoLayer from taking objects whose own layer converts to
// that value.
bool SimObject::IsOnLayer(TV6_Layer layer) const { return layer != eV6_NoLayer && LayerToV6(state_.Layer) == layer; }

void SimObject::SetUniqueId(std::string id)
{
    noteEdit();
    if (const auto board = board_.lock())
        board->rekey(*this, std::move(id));
    else
        state_.UniqueId = std::move(id);
}

std::shared_ptr<SimBoard> SimObject::DocumentBoard() const
{
    // The object's own board wins; otherwise the search climbs through nested groups until one
    // lies on a board.
    if (auto board = board_.lock())
        return board;
    const auto group = group_.lock();
    return group ? group->DocumentBoard() : nullptr;
}

void SimObject::noteEdit()
{
    const auto board = DocumentBoard();
    // Must run before the state changes, so that the board can still see the old state. With no
    // tracking open there is nothing to tell.
    if (board && !board->trackings_.empty())
        board->objectEditing(*this);
}

std::shared_ptr<SimObject> SimObject::Of(const std::shared_ptr<IPCB_Primitive>& handle)
{
    auto* object = RememberedCast<SimObject>(handle.get());
    return object ? object->shared_from_this() : nullptr;
}

void SimObject::Adopt(const std::shared_ptr<SimObject>& member)
{
    if (!member || member.get() == this)
        return;
    const auto previous = member->group_.lock();
    if (previous.get() == this)
        return;
    // Leaving the old group first keeps a member in one group's list at a time; Release also
    // clears its group link, which is set anew below.
    if (previous)
        previous->Release(member);
    Change([&] {
        member->group_ = weak_from_this();
        members_.push_back(member);
    });
    // Only a group that lies on a board places its new member; otherwise the member is just held
    // by the group.
    if (const auto board = board_.lock())
        board->place(member);
}

void SimObject::Release(const std::shared_ptr<SimObject>& member)
{
    // Searched from the end, so that emptying a large group from its last member on stays linear.
    const auto found = std::find(members_.rbegin(), members_.rend(), member);
    if (found == members_.rend())
        return;
    Change([&] {
        member->group_.reset();
        // A reverse iterator's base lies one element further on, so stepping once first gives the
        // element itself: for b in {a, b, c}, next(found) is at a and its base is at b.
        members_.erase(std::next(found).base());
    });
}

void SimObject::TranslateMembers(TCoord dx, TCoord dy)
{
    for (const auto& member : members_)
        member->Translate(dx, dy);
}

void SimObject::RotateMembers(double cx, double cy, double degrees)
{
    for (const auto& member : members_)
        member->Rotate(cx, cy, degrees);
}

void SimObject::ReflectMembers(double cx, double cy, double axisDegrees)
{
    for (const auto& member : members_)
        member->Reflect(cx, cy, axisDegrees);
}

detail::Extent SimObject::MembersExtent() const
{
    detail::Extent extent;
    for (const auto& member : members_)
        extent.Add(member->Bounds());
    return extent;
}

void SimObject::notifyMoved(const SimPlacement& before, const std::shared_ptr<SimObject>& group,
                            const SimPlacement& groupBefore)
{
    const auto board = board_.lock();
    if (!board)
        return;
    board->objectMoved(*this, before);
    // The group arrives empty when it is itself in the middle of a change, since it then reports
    // itself at its end. A group on another board, or on none, is left out.
    if (group && group->board_.lock() == board)
        board->objectMoved(*group, groupBefore);
}

// --- the common part of the host interfaces ---

template <class Interface>
std::shared_ptr<IPCB_Board> SimPrimitiveOf<Interface>::Board() const
{
    return OwnerBoard();
}

template <class Interface>
bool SimPrimitiveOf<Interface>::GetState_InPolygon() const
{
    // Looks at the direct group only; a polygon further up does not count.
    return GroupAs<IPCB_Polygon>() != nullptr;
}

template <class Interface>
std::shared_ptr<IPCB_Component> SimPrimitiveOf<Interface>::Component() const
{
    return GroupAs<IPCB_Component>();
}

template <class Interface>
std::shared_ptr<IPCB_Dimension> SimPrimitiveOf<Interface>::Dimension() const
{
    return GroupAs<IPCB_Dimension>();
}

// These member bodies are visible only in this source file, so each interface used with
// SimPrimitiveOf needs its instantiation here; without it a new kind fails to link.
template class SimPrimitiveOf<IPCB_Track>;
template class SimPrimitiveOf<IPCB_Arc>;
template class SimPrimitiveOf<IPCB_Via>;
template class SimPrimitiveOf<IPCB_Pad2>;
template class SimPrimitiveOf<IPCB_Fill>;
template class SimPrimitiveOf<IPCB_Text>;
template class SimPrimitiveOf<IPCB_Region>;
template class SimPrimitiveOf<IPCB_BoardRegion>;
template class SimPrimitiveOf<IPCB_Polygon>;
template class SimPrimitiveOf<IPCB_SplitPlane>;
template class SimPrimitiveOf<IPCB_BoardOutline>;
template class SimPrimitiveOf<IPCB_Dimension>;
template class SimPrimitiveOf<IPCB_Component>;
template class SimPrimitiveOf<IPCB_LibComponent>;
template class SimPrimitiveOf<IPCB_ComponentBody>;
template class SimPrimitiveOf<IPCB_Rule>;
template class SimPrimitiveOf<IPCB_ConfinementConstraint>;
template class SimPrimitiveOf<IPCB_MaxMinHeightConstraint>;
template class SimPrimitiveOf<IPCB_ClearanceConstraint>;
template class SimPrimitiveOf<IPCB_DifferentialPairsRoutingRule>;

}  // namespace sim
