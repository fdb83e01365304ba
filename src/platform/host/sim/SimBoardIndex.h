#pragma once
// The index a simulated board keeps of its objects once an iterator has asked for it. By kind and
// layer, so that a filtered walk looks only at objects of the kinds and layers asked for; and by place
// (a grid of several cell sizes, each object in the cells of the size that suits it), so that an area
// query looks only near the area. It follows every join, leave and move of the board, and gives
// exactly what a scan of the board with the same filters gives, in board order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/host/sim/SimObject.h"
#include "platform/host/sim/detail/SimSlotTable.h"

namespace sim {

// What a walk asks for; a filter left unset takes everything.
struct SimObjectFilter {
    std::optional<TObjectSet> Objects;
    std::optional<TV6_LayerSet> Layers;
    // Only objects that belong to no component.
    bool FreeOnly = false;
    // Only objects whose bounding rectangle touches the area (normalised); edges count.
    std::optional<TCoordRect> Area;

    // The whole test, as a scan makes it.
    bool Accepts(const SimObject& object) const;
};

// Whether the object is on one of the layers (SimObject::IsOnLayer).
bool IsOnAnyLayer(const SimObject& object, const TV6_LayerSet& layers);
bool Touches(const TCoordRect& a, const TCoordRect& b);

class SimBoardIndex : public SimBoardListener {
public:
    // Indexes the objects, which lie on one board, in board order.
    explicit SimBoardIndex(const std::vector<std::shared_ptr<SimObject>>& objects);

    void ObjectAdded(const SimObject& object) override;
    void ObjectRemoved(const SimObject& object) override;
    void ObjectMoved(const SimObject& object, const SimPlacement& before) override;

    // The objects that pass the filter, in board order.
    std::vector<std::shared_ptr<SimObject>> Find(const SimObjectFilter& filter) const;
    // How many objects the last Find took from the index before its whole test: the objects of the
    // kinds and layers asked for, or those near the area.
    std::size_t LastExamined() const { return examined_; }

private:
    static constexpr int kKinds = eBoardOutlineObject + 1;
    // Objects on exactly their own V6 layer sit in that layer's bucket (0 for objects on no V6 layer);
    // the others (multi-layer pads, vias, rules) in one more, and pass the layer test one by one.
    static constexpr int kSpreadBucket = eV6_ViaHoleLayer + 1;
    // The smallest cells are 2^20 units (about 105 mil); each level doubles them, up to the whole
    // range of coordinates.
    static constexpr int kBaseShift = 20;
    static constexpr int kLevels = 34 - kBaseShift;

    // Where an object is indexed. Entries sit in one vector (a free list takes back those of objects
    // that left), found through an open-addressing table of their numbers, so an object costs no
    // allocation of its own.
    struct Entry {
        const SimObject* Object = nullptr;
        std::uint64_t Order = 0;
        TObjectId Kind = eNoObject;
        int Bucket = 0;
        int Level = 0;
        std::uint32_t InBucket = 0;  // where in its bucket
        TCoordRect Bounds;
    };
    struct CellItem {
        TCoordRect Bounds;
        std::uint64_t Order = 0;
        const SimObject* Object = nullptr;
    };
    // The numbers of the entries of one kind on one layer (or spread), in the order they came, which
    // is mostly board order (Find sorts what is not). One that leaves keeps its place, as npos, until
    // half the bucket has left.
    struct Bucket {
        std::vector<std::uint32_t> Items;
        std::size_t Left = 0;
    };
    using Cells = std::unordered_map<std::uint64_t, std::vector<CellItem>>;

    static int bucketOf(const SimObject& object);
    static int levelOf(const TCoordRect& bounds);
    // The entry's number for the object; npos when it has none.
    static constexpr std::uint32_t npos = 0xFFFFFFFFu;
    std::uint32_t find(const SimObject& object);
    std::size_t hashOf(std::uint32_t slot) const;
    void insertBucket(std::uint32_t number);
    void eraseBucket(std::uint32_t number);
    void eraseCells(const Entry& entry);
    void insertCells(const Entry& entry);
    // Whether the filter's layers take the objects of a bucket.
    static bool wantedBucket(const SimObjectFilter& filter, int number);
    // The one bucket with objects that the filter's kinds and layers take, when it is in board order.
    const Bucket* soleSortedBucket(const SimObjectFilter& filter) const;
    void collectByKind(const SimObjectFilter& filter, std::vector<CellItem>& found, std::vector<std::size_t>& runs) const;
    void collectInArea(const TCoordRect& area, std::vector<CellItem>& found) const;

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeEntries_;
    // Entry number + 1 (0: free).
    detail::SimSlotTable<std::uint32_t> slots_;
    // Per kind: bucket to its entries.
    std::array<std::map<int, Bucket>, kKinds> byKind_;
    std::array<Cells, kLevels> levels_;
    mutable std::size_t examined_ = 0;
};

}  // namespace sim
