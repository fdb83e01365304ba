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

    struct Entry {
        std::uint64_t Order = 0;
        TObjectId Kind = eNoObject;
        int Bucket = 0;
        int Level = 0;
        TCoordRect Bounds;
    };
    struct CellItem {
        TCoordRect Bounds;
        std::uint64_t Order = 0;
        const SimObject* Object = nullptr;
    };
    using Bucket = std::map<std::uint64_t, const SimObject*>;
    using Cells = std::unordered_map<std::uint64_t, std::vector<CellItem>>;

    static int bucketOf(const SimObject& object);
    static int levelOf(const TCoordRect& bounds);
    void insert(const SimObject& object, const Entry& entry);
    void eraseBucket(const Entry& entry);
    void eraseCells(const SimObject& object, const Entry& entry);
    void insertCells(const SimObject& object, const Entry& entry);
    void collectByKind(const SimObjectFilter& filter, std::vector<CellItem>& found) const;
    void collectInArea(const TCoordRect& area, std::vector<CellItem>& found) const;

    std::unordered_map<const SimObject*, Entry> entries_;
    // Per kind: bucket to board order to object.
    std::array<std::map<int, Bucket>, kKinds> byKind_;
    std::array<Cells, kLevels> levels_;
    mutable std::size_t examined_ = 0;
};

}  // namespace sim
