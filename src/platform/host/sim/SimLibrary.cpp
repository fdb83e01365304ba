/*
 * Keeps a library's footprints and shows one of them at a time on the library's board. Registering
 * stores a footprint once, links it back to its library and makes the first one current; switching
 * swaps which footprint is placed and makes it the board's home group. A footprint's edits run
 * through Change, which notes them with the document board found through that link.
 */
#include "platform/host/sim/SimLibrary.h"

#include <algorithm>

namespace sim {

void SimLibComponent::SetState_XLocation(TCoord value)
{
    Change([&] { data_.X = value; });
}

void SimLibComponent::SetState_YLocation(TCoord value)
{
    Change([&] { data_.Y = value; });
}

std::shared_ptr<IPCB_Board> SimLibComponent::Board() const
{
    // A footprint in no library falls back to the board it lies on itself, which may be none.
    const auto library = library_.lock();
    return library ? library->Board() : OwnerBoard();
}

std::shared_ptr<SimBoard> SimLibComponent::DocumentBoard() const
{
    const auto library = library_.lock();
    return library ? library->LibraryBoard() : SimObject::DocumentBoard();
}

TCoordRect SimLibComponent::Bounds() const
{
    detail::Extent extent = MembersExtent();
    if (extent.Empty())
        extent.Add(data_.X, data_.Y);
    return extent.Rect();
}

// A footprint is never a member of a group; its primitives follow what is asked of it all the same.
void SimLibComponent::Translate(TCoord dx, TCoord dy)
{
    // Members move inside the footprint's own Change, so they see it as already changing and the
    // footprint is reported once, at the end.
    Change([&] {
        TranslateMembers(dx, dy);
        data_.X += dx;
        data_.Y += dy;
    });
}

void SimLibComponent::Rotate(double cx, double cy, double degrees)
{
    Change([&] {
        RotateMembers(cx, cy, degrees);
        detail::RotateCoords(data_.X, data_.Y, detail::Point{cx, cy}, degrees);
    });
}

void SimLibComponent::Reflect(double cx, double cy, double axisDegrees)
{
    Change([&] {
        ReflectMembers(cx, cy, axisDegrees);
        detail::ReflectCoords(data_.X, data_.Y, detail::Point{cx, cy}, axisDegrees);
    });
}

void SimLibComponent::SetData(const SimLibComponentData& data)
{
    Change([&] { data_ = data; });
}

void SimLibrary::RegisterComponent(std::shared_ptr<IPCB_LibComponent> footprint)
{
    const auto sim = std::dynamic_pointer_cast<SimLibComponent>(footprint);
    if (!sim || std::find(footprints_.begin(), footprints_.end(), sim) != footprints_.end())
        return;
    // The link is weak because the library owns its footprints; a shared one would keep both alive
    // forever.
    sim->library_ = weak_from_this();
    footprints_.push_back(sim);
    // A footprint more is a change of the library's file, as an object more is of a board's.
    ++board_->edits_;
    if (!current_)
        SetCurrentComponent(sim);
}

void SimLibrary::SetCurrentComponent(const std::shared_ptr<SimLibComponent>& footprint)
{
    if (footprint == current_)
        return;
    if (current_)
        board_->unplace(current_);
    current_ = footprint;
    // A null footprint leaves the board without a current one and clears its home group.
    if (current_)
        board_->place(current_);
    board_->SetHomeGroup(current_);
}

}  // namespace sim
