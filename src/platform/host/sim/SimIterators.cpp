/*
 * Walks the objects of boards, groups and libraries in two steps: FirstPCBObject takes a snapshot
 * of what matches, and NextPCBObject moves through it. Board and group walks also leave out
 * objects that have left their owner since the snapshot. Iterators hold their owner weakly, so an
 * open iterator does not keep a board, group or library in existence. The count of live iterators
 * and the failure setting are unsynchronised globals shared by all iterators.
 */
#include "platform/host/sim/SimIterators.h"

#include <algorithm>
#include <utility>

#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "rtl/Exception.h"

namespace sim {

namespace {

// Lowered by HandBack and not by the destructor, so an iterator that is dropped without being
// handed back stays in the count.
int liveIterators = 0;
// The NextPCBObject call that raises (0: none), and the calls made since it was set.
int failingNext = 0;
int nextCalls = 0;

}  // namespace

int LiveIterators() { return liveIterators; }

// Restarting the count makes nth relative to this scope. Use one scope at a time, since the end of
// an inner one also switches off the outer one's failure.
ScopedNextObjectFailure::ScopedNextObjectFailure(int nth)
{
    failingNext = nth;
    nextCalls = 0;
}

ScopedNextObjectFailure::~ScopedNextObjectFailure() { failingNext = 0; }

// --- life ---

SimIteratorLife::SimIteratorLife(const void* owner) : owner_(owner) { ++liveIterators; }

// A second hand-back changes nothing, so an iterator lowers the count once at most. Owners are
// compared as untyped addresses: pass the same pointer type as at construction, because a base
// class pointer may hold another address.
void SimIteratorLife::HandBack(const void* owner)
{
    if (!alive_ || owner != owner_)
        return;
    alive_ = false;
    --liveIterators;
}

void SimIteratorLife::checkAlive() const
{
    if (!alive_)
        throw rtl::Exception("The iterator was walked after it was handed back to its owner");
}

void SimIteratorLife::countNext() const
{
    checkAlive();
    // Calls are counted only while a failure is set. With nth 2 the first call makes nextCalls 1
    // and passes, the second raises, and the third passes again.
    if (failingNext > 0 && ++nextCalls == failingNext)
        throw rtl::Exception("The host failed in NextPCBObject");
}

// --- walks ---

void SimObjectWalk::Start(std::vector<std::shared_ptr<SimObject>> objects, std::function<bool(const SimObject&)> gone)
{
    objects_ = std::move(objects);
    next_ = 0;
    gone_ = std::move(gone);
}

std::shared_ptr<IPCB_Primitive> SimObjectWalk::Next()
{
    while (next_ < objects_.size()) {
        // The position moves on before the test, so a skipped object is not met again. Without a
        // gone_ test everything is yielded; calling an empty std::function would throw.
        const auto& object = objects_[next_++];
        if (!gone_ || !gone_(*object))
            return object->Handle();
    }
    return nullptr;
}

// --- board and spatial iterators ---

template <class Interface>
SimBoardIteratorOf<Interface>::SimBoardIteratorOf(const std::shared_ptr<SimBoard>& board)
    : SimFilteredIteratorOf<Interface>(board.get()), board_(board)
{
}

template <class Interface>
void SimBoardIteratorOf<Interface>::start()
{
    const auto board = board_.lock();
    if (!board) {
        // Replaces whatever an earlier walk left, so that NextPCBObject finds nothing once the
        // board no longer exists.
        this->walk_.Start({});
        return;
    }
    // A raw pointer, because a captured shared_ptr would let the iterator keep its board in
    // existence. It is compared and never dereferenced.
    const SimBoard* owner = board.get();
    this->walk_.Start(board->Index().Find(this->filter_),
                      [owner](const SimObject& object) { return object.OwnerBoard().get() != owner; });
}

// The member definitions are in a source file, so the two instantiations used by the derived
// iterators must be named here for other units to link.
template class SimBoardIteratorOf<IPCB_BoardIterator>;
template class SimBoardIteratorOf<IPCB_SpatialIterator>;

void SimSpatialIterator::AddFilter_Area(TCoord x1, TCoord y1, TCoord x2, TCoord y2)
{
    // The corners may come in any order: (30, 5, 10, 20) becomes the rectangle 10, 5, 30, 20.
    filter_.Area = TCoordRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

SimBoardIndex& SimBoard::Index()
{
    if (!index_)
        index_ = std::make_unique<SimBoardIndex>(Objects());
    return *index_;
}

std::shared_ptr<IPCB_BoardIterator> SimBoard::BoardIterator_Create()
{
    return std::make_shared<SimBoardIterator>(shared_from_this());
}

void SimBoard::BoardIterator_Destroy(const std::shared_ptr<IPCB_BoardIterator>& iterator)
{
    // The cast gives null for an empty pointer or another kind of iterator, and both are then
    // ignored.
    if (auto* walk = dynamic_cast<SimBoardIterator*>(iterator.get()))
        walk->HandBack(this);
}

std::shared_ptr<IPCB_SpatialIterator> SimBoard::SpatialIterator_Create()
{
    return std::make_shared<SimSpatialIterator>(shared_from_this());
}

void SimBoard::SpatialIterator_Destroy(const std::shared_ptr<IPCB_SpatialIterator>& iterator)
{
    if (auto* walk = dynamic_cast<SimSpatialIterator*>(iterator.get()))
        walk->HandBack(this);
}

// --- group iterators ---

SimGroupIterator::SimGroupIterator(const std::shared_ptr<SimObject>& group)
    : SimFilteredIteratorOf(group.get()), group_(group)
{
}

void SimGroupIterator::start()
{
    const auto group = group_.lock();
    std::vector<std::shared_ptr<SimObject>> members;
    if (group)
        for (const auto& member : group->Members())
            if (filter_.Accepts(*member))
                members.push_back(member);
    // Members without a board stay in joining order. The stable sort also keeps that order between
    // members of equal board order.
    if (group && group->OwnerBoard())
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a->BoardOrder() < b->BoardOrder(); });
    const SimObject* owner = group.get();
    walk_.Start(std::move(members), [owner](const SimObject& member) { return member.Group().get() != owner; });
}

// --- library iterators ---

SimLibraryIterator::SimLibraryIterator(const std::shared_ptr<SimLibrary>& library)
    : SimIteratorLife(library.get()), library_(library)
{
}

std::shared_ptr<IPCB_Primitive> SimLibraryIterator::FirstPCBObject()
{
    checkAlive();
    const auto library = library_.lock();
    if (!library || !filterAll_)
        return nullptr;
    // A copy of the footprint list, so changes to the library do not disturb the walk. No gone
    // test is given: a footprint removed meanwhile is still yielded.
    walk_.Start({library->Footprints().begin(), library->Footprints().end()});
    return walk_.Next();
}

std::shared_ptr<IPCB_Primitive> SimLibraryIterator::NextPCBObject()
{
    countNext();
    return walk_.Next();
}

std::shared_ptr<IPCB_LibraryIterator> SimLibrary::LibraryIterator_Create()
{
    return std::make_shared<SimLibraryIterator>(shared_from_this());
}

void SimLibrary::LibraryIterator_Destroy(const std::shared_ptr<IPCB_LibraryIterator>& iterator)
{
    if (auto* walk = dynamic_cast<SimLibraryIterator*>(iterator.get()))
        walk->HandBack(this);
}

}  // namespace sim
