#include "platform/host/sim/SimBoardIndex.h"

#include <algorithm>

#include "platform/host/PcbComponents.h"

namespace sim {

namespace {

std::uint64_t cellKey(std::int64_t ix, std::int64_t iy)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) | static_cast<std::uint32_t>(iy);
}

std::int64_t cellX(std::uint64_t key) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)); }
std::int64_t cellY(std::uint64_t key) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(key)); }

// The cell along one axis that holds a coordinate.
std::int64_t cellOf(TCoord value, int shift) { return static_cast<std::int64_t>(value) >> shift; }

bool inComponent(const SimObject& object)
{
    return dynamic_cast<const IPCB_Component*>(object.Group().get()) != nullptr;
}

}  // namespace

bool Touches(const TCoordRect& a, const TCoordRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool IsOnAnyLayer(const SimObject& object, const TV6_LayerSet& layers)
{
    const TV6_Layer own = LayerToV6(object.State().Layer);
    if (layers.Contains(own) && object.IsOnLayer(own))
        return true;
    for (int v = eV6_TopLayer; v <= eV6_ViaHoleLayer; ++v) {
        const auto layer = static_cast<TV6_Layer>(v);
        if (layer != own && layers.Contains(layer) && object.IsOnLayer(layer))
            return true;
    }
    return false;
}

bool SimObjectFilter::Accepts(const SimObject& object) const
{
    if (Objects && !Objects->Contains(object.Kind()))
        return false;
    if (Area && !Touches(object.Bounds(), *Area))
        return false;
    if (FreeOnly && inComponent(object))
        return false;
    return !Layers || IsOnAnyLayer(object, *Layers);
}

SimBoardIndex::SimBoardIndex(const std::vector<std::shared_ptr<SimObject>>& objects)
{
    for (const auto& object : objects)
        ObjectAdded(*object);
}

int SimBoardIndex::bucketOf(const SimObject& object)
{
    // A via's span follows the board's stack, which can change while the via stays put.
    if (object.Kind() == eViaObject)
        return kSpreadBucket;
    const TV6_Layer own = LayerToV6(object.State().Layer);
    for (int v = eV6_TopLayer; v <= eV6_ViaHoleLayer; ++v)
        if (object.IsOnLayer(static_cast<TV6_Layer>(v)) != (v == own))
            return kSpreadBucket;
    return own;
}

int SimBoardIndex::levelOf(const TCoordRect& bounds)
{
    const std::int64_t extent = std::max(static_cast<std::int64_t>(bounds.right) - bounds.left,
                                         static_cast<std::int64_t>(bounds.top) - bounds.bottom);
    int level = 0;
    while (level + 1 < kLevels && (std::int64_t{1} << (kBaseShift + level)) < extent)
        ++level;
    return level;
}

void SimBoardIndex::ObjectAdded(const SimObject& object)
{
    if (entries_.count(&object) != 0)
        return;
    Entry entry;
    entry.Order = object.BoardOrder();
    entry.Kind = object.Kind();
    entry.Bucket = bucketOf(object);
    entry.Bounds = object.Bounds();
    entry.Level = levelOf(entry.Bounds);
    insert(object, entry);
}

void SimBoardIndex::ObjectRemoved(const SimObject& object)
{
    const auto it = entries_.find(&object);
    if (it == entries_.end())
        return;
    eraseBucket(it->second);
    eraseCells(object, it->second);
    entries_.erase(it);
}

void SimBoardIndex::ObjectMoved(const SimObject& object, const SimPlacement&)
{
    // The entry, not the reported placement, says where the object was indexed.
    const auto it = entries_.find(&object);
    if (it == entries_.end()) {
        ObjectAdded(object);
        return;
    }
    Entry& entry = it->second;
    const int bucket = bucketOf(object);
    if (bucket != entry.Bucket) {
        eraseBucket(entry);
        entry.Bucket = bucket;
        byKind_[static_cast<size_t>(entry.Kind)][bucket].emplace(entry.Order, &object);
    }
    const TCoordRect bounds = object.Bounds();
    if (bounds != entry.Bounds) {
        eraseCells(object, entry);
        entry.Bounds = bounds;
        entry.Level = levelOf(bounds);
        insertCells(object, entry);
    }
}

void SimBoardIndex::insert(const SimObject& object, const Entry& entry)
{
    entries_.emplace(&object, entry);
    byKind_[static_cast<size_t>(entry.Kind)][entry.Bucket].emplace(entry.Order, &object);
    insertCells(object, entry);
}

void SimBoardIndex::eraseBucket(const Entry& entry)
{
    auto& buckets = byKind_[static_cast<size_t>(entry.Kind)];
    const auto it = buckets.find(entry.Bucket);
    if (it == buckets.end())
        return;
    it->second.erase(entry.Order);
    if (it->second.empty())
        buckets.erase(it);
}

// An object lies in every cell of its level that its bounding rectangle touches: two at most along
// each axis, as its level's cells are at least as large as the object.
void SimBoardIndex::insertCells(const SimObject& object, const Entry& entry)
{
    const int shift = kBaseShift + entry.Level;
    Cells& cells = levels_[static_cast<size_t>(entry.Level)];
    const TCoordRect& b = entry.Bounds;
    for (std::int64_t ix = cellOf(b.left, shift); ix <= cellOf(b.right, shift); ++ix)
        for (std::int64_t iy = cellOf(b.bottom, shift); iy <= cellOf(b.top, shift); ++iy)
            cells[cellKey(ix, iy)].push_back(CellItem{b, entry.Order, &object});
}

void SimBoardIndex::eraseCells(const SimObject& object, const Entry& entry)
{
    const int shift = kBaseShift + entry.Level;
    Cells& cells = levels_[static_cast<size_t>(entry.Level)];
    const TCoordRect& b = entry.Bounds;
    for (std::int64_t ix = cellOf(b.left, shift); ix <= cellOf(b.right, shift); ++ix)
        for (std::int64_t iy = cellOf(b.bottom, shift); iy <= cellOf(b.top, shift); ++iy) {
            const auto cell = cells.find(cellKey(ix, iy));
            if (cell == cells.end())
                continue;
            auto& items = cell->second;
            const auto item = std::find_if(items.begin(), items.end(),
                                           [&](const CellItem& i) { return i.Object == &object; });
            if (item != items.end()) {
                *item = items.back();
                items.pop_back();
            }
            if (items.empty())
                cells.erase(cell);
        }
}

void SimBoardIndex::collectByKind(const SimObjectFilter& filter, std::vector<CellItem>& found) const
{
    const auto take = [&](const Bucket& bucket) {
        for (const auto& [order, object] : bucket)
            found.push_back(CellItem{TCoordRect{}, order, object});
    };
    for (int kind = 0; kind < kKinds; ++kind) {
        if (filter.Objects && !filter.Objects->Contains(static_cast<TObjectId>(kind)))
            continue;
        const auto& buckets = byKind_[static_cast<size_t>(kind)];
        if (!filter.Layers) {
            for (const auto& [number, bucket] : buckets)
                take(bucket);
            continue;
        }
        for (const auto& [number, bucket] : buckets)
            if (number == kSpreadBucket || (number != eV6_NoLayer && filter.Layers->Contains(static_cast<TV6_Layer>(number))))
                take(bucket);
    }
}

void SimBoardIndex::collectInArea(const TCoordRect& area, std::vector<CellItem>& found) const
{
    for (int level = 0; level < kLevels; ++level) {
        const Cells& cells = levels_[static_cast<size_t>(level)];
        if (cells.empty())
            continue;
        const int shift = kBaseShift + level;
        const std::int64_t x0 = cellOf(area.left, shift), x1 = cellOf(area.right, shift);
        const std::int64_t y0 = cellOf(area.bottom, shift), y1 = cellOf(area.top, shift);
        // An object in several cells is taken only in the cell that holds the lower left corner of
        // its overlap with the area, so each comes once.
        const auto visit = [&](std::int64_t ix, std::int64_t iy, const std::vector<CellItem>& items) {
            for (const CellItem& item : items) {
                if (!Touches(item.Bounds, area))
                    continue;
                const std::int64_t px = cellOf(std::max(item.Bounds.left, area.left), shift);
                const std::int64_t py = cellOf(std::max(item.Bounds.bottom, area.bottom), shift);
                if (px == ix && py == iy)
                    found.push_back(item);
            }
        };
        const auto spanned = static_cast<std::uint64_t>(x1 - x0 + 1) * static_cast<std::uint64_t>(y1 - y0 + 1);
        if (spanned <= cells.size()) {
            for (std::int64_t ix = x0; ix <= x1; ++ix)
                for (std::int64_t iy = y0; iy <= y1; ++iy)
                    if (const auto cell = cells.find(cellKey(ix, iy)); cell != cells.end())
                        visit(ix, iy, cell->second);
        } else {
            for (const auto& [key, items] : cells) {
                const std::int64_t ix = cellX(key), iy = cellY(key);
                if (ix >= x0 && ix <= x1 && iy >= y0 && iy <= y1)
                    visit(ix, iy, items);
            }
        }
    }
}

std::vector<std::shared_ptr<SimObject>> SimBoardIndex::Find(const SimObjectFilter& filter) const
{
    std::vector<CellItem> found;
    // The grid has tested the area against the indexed rectangles, which are the objects' own.
    SimObjectFilter rest = filter;
    if (filter.Area)
        collectInArea(*filter.Area, found);
    else
        collectByKind(filter, found);
    rest.Area.reset();
    examined_ = found.size();
    std::sort(found.begin(), found.end(), [](const CellItem& a, const CellItem& b) { return a.Order < b.Order; });
    std::vector<std::shared_ptr<SimObject>> objects;
    objects.reserve(found.size());
    for (const CellItem& item : found)
        if (rest.Accepts(*item.Object))
            objects.push_back(std::const_pointer_cast<SimObject>(item.Object->shared_from_this()));
    return objects;
}

}  // namespace sim
