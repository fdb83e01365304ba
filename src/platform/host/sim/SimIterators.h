#pragma once
// The simulated host's iterators. A board iterator and a spatial iterator ask the board's index for
// what passes their filters when the walk begins; group and library iterators walk their owner's
// members and footprints. An iterator counts as alive from its creation until its owner destroys it,
// and the simulation can be told to fail a walk as the host might.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/PcbIterators.h"
#include "platform/host/sim/SimBoardIndex.h"

namespace sim {

class SimBoard;
class SimLibrary;
class SimLibComponent;

// The iterators created and not yet handed back to their owners, over all owners.
int LiveIterators();

// For its scope, the nth call of NextPCBObject (of any iterator, counting from 1) raises
// rtl::Exception, as a host failure in the middle of a walk would.
class ScopedNextObjectFailure {
public:
    explicit ScopedNextObjectFailure(int nth);
    ~ScopedNextObjectFailure();
    ScopedNextObjectFailure(const ScopedNextObjectFailure&) = delete;
    ScopedNextObjectFailure& operator=(const ScopedNextObjectFailure&) = delete;
};

// Alive from creation until the owner that made it hands it back; a walk of a handed-back iterator
// raises rtl::Exception.
class SimIteratorLife {
public:
    explicit SimIteratorLife(const void* owner);
    SimIteratorLife(const SimIteratorLife&) = delete;
    SimIteratorLife& operator=(const SimIteratorLife&) = delete;
    virtual ~SimIteratorLife() = default;

    // Ends the iterator's life when the owner is the one that made it; anything else is ignored.
    void HandBack(const void* owner);

protected:
    void checkAlive() const;
    // Counts the call and raises when the simulation was told to fail it.
    void countNext() const;

private:
    const void* owner_;
    bool alive_ = true;
};

// The objects a walk yields, taken when it begins; one that has left its place since (`gone`) is
// skipped when its turn comes.
class SimObjectWalk {
public:
    void Start(std::vector<std::shared_ptr<SimObject>> objects, std::function<bool(const SimObject&)> gone = {});
    std::shared_ptr<IPCB_Primitive> Next();

private:
    std::vector<std::shared_ptr<SimObject>> objects_;
    std::size_t next_ = 0;
    std::function<bool(const SimObject&)> gone_;
};

// What the iterators over primitives share: their filters, and a walk of what start() takes when
// the walk begins.
template <class Interface>
class SimFilteredIteratorOf : public Interface, public SimIteratorLife {
public:
    void AddFilter_ObjectSet(const TObjectSet& objects) override { filter_.Objects = objects; }
    void AddFilter_LayerSet(const TV6_LayerSet& layers) override { filter_.Layers = layers; }
    void AddFilter_AllLayers() override { filter_.Layers.reset(); }
    std::shared_ptr<IPCB_Primitive> FirstPCBObject() override
    {
        checkAlive();
        start();
        return walk_.Next();
    }
    std::shared_ptr<IPCB_Primitive> NextPCBObject() override
    {
        countNext();
        return walk_.Next();
    }

protected:
    explicit SimFilteredIteratorOf(const void* owner) : SimIteratorLife(owner) {}
    virtual void start() = 0;

    SimObjectFilter filter_;
    SimObjectWalk walk_;
};

// Asks the board's index for what passes the filters.
template <class Interface>
class SimBoardIteratorOf : public SimFilteredIteratorOf<Interface> {
public:
    explicit SimBoardIteratorOf(const std::shared_ptr<SimBoard>& board);

protected:
    void start() override;
    std::weak_ptr<SimBoard> board_;
};

class SimBoardIterator : public SimBoardIteratorOf<IPCB_BoardIterator> {
public:
    using SimBoardIteratorOf::SimBoardIteratorOf;
    void AddFilter_Method(TIterationMethod method) override { filter_.FreeOnly = method == eProcessFree; }
};

class SimSpatialIterator : public SimBoardIteratorOf<IPCB_SpatialIterator> {
public:
    using SimBoardIteratorOf::SimBoardIteratorOf;
    void AddFilter_Area(TCoord x1, TCoord y1, TCoord x2, TCoord y2) override;
};

// Over a component's or footprint's members: in board order while the group lies on a board, else in
// the order they joined it.
class SimGroupIterator : public SimFilteredIteratorOf<IPCB_GroupIterator> {
public:
    explicit SimGroupIterator(const std::shared_ptr<SimObject>& group);

private:
    void start() override;
    std::weak_ptr<SimObject> group_;
};

class SimLibraryIterator : public IPCB_LibraryIterator, public SimIteratorLife {
public:
    explicit SimLibraryIterator(const std::shared_ptr<SimLibrary>& library);
    void SetState_FilterAll() override { filterAll_ = true; }
    std::shared_ptr<IPCB_Primitive> FirstPCBObject() override;
    std::shared_ptr<IPCB_Primitive> NextPCBObject() override;

private:
    std::weak_ptr<SimLibrary> library_;
    bool filterAll_ = false;
    SimObjectWalk walk_;
};

}  // namespace sim
