/*
 * Finds board objects by kind, layer and area without walking the whole board. Each object has one
 * entry, reached through a hash of its address and listed both in a bucket by kind and layer and
 * in the grid cells its bounds touch. ObjectAdded, ObjectMoved and ObjectRemoved keep these in
 * step. Find gathers candidates from the grid when the filter has an area and from the buckets
 * otherwise, checks them with Accepts and returns them in board order. Entries hold plain
 * pointers, so an object must be reported removed before it is destroyed.
 */
#include "platform/host/sim/SimBoardIndex.h"

#include <algorithm>

#include "platform/host/PcbComponents.h"

namespace sim {

namespace {

// Each cell number keeps its low 32 bits, x in the upper half: (-1, 2) gives 0xFFFFFFFF00000002.
// Without the cast to 32 bits a negative y would spread its sign bits over x.
std::uint64_t cellKey(std::int64_t ix, std::int64_t iy)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) | static_cast<std::uint32_t>(iy);
}

// The step through int32_t restores the sign: an upper half of 0xFFFFFFFF reads as -1 again, not
// as 4294967295.
std::int64_t cellX(std::uint64_t key) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)); }
std::int64_t cellY(std::uint64_t key) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(key)); }

// The cell along one axis that holds a coordinate.
std::int64_t cellOf(TCoord value, int shift) { return static_cast<std::int64_t>(value) >> shift; }

bool inComponent(const SimObject& object)
{
    return dynamic_cast<const IPCB_Component*>(object.Group().get()) != nullptr;
}

}  // namespace

// Edges belong to the rectangles: one ending at x = 100 touches one starting at x = 100.
bool Touches(const TCoordRect& a, const TCoordRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool IsOnAnyLayer(const SimObject& object, const TV6_LayerSet& layers)
{
    const TV6_Layer own = LayerToV6(object.State().Layer);
    // Without a span the object's own layer decides alone, and eV6_NoLayer matches no set, even
    // one that contains it.
    if (!object.SpansLayers())
        return own != eV6_NoLayer && layers.Contains(own);
    if (layers.Contains(own) && object.IsOnLayer(own))
        return true;
    for (int v = eV6_TopLayer; v <= eV6_ViaHoleLayer; ++v) {
        const auto layer = static_cast<TV6_Layer>(v);
        if (layer != own && layers.Contains(layer) && object.IsOnLayer(layer))
            return true;
    }
    return false;
}

// A criterion left unset lets every object pass; those given must all hold. The layer test comes
// last because it may walk the whole layer range.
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
    entries_.reserve(objects.size());
    for (const auto& object : objects)
        ObjectAdded(*object);
}

int SimBoardIndex::bucketOf(const SimObject& object)
{
    // A via's span follows the board's stack, which can change while the via stays put.
    if (object.Kind() == eViaObject)
        return kSpreadBucket;
    const TV6_Layer own = LayerToV6(object.State().Layer);
    if (!object.SpansLayers())
        return own;
    // The object stays in its own layer's bucket only if IsOnLayer holds for that layer and for no
    // other in the range. The first mismatch sends it to the spread bucket, which layer filters
    // never skip.
    for (int v = eV6_TopLayer; v <= eV6_ViaHoleLayer; ++v)
        if (object.IsOnLayer(static_cast<TV6_Layer>(v)) != (v == own))
            return kSpreadBucket;
    return own;
}

// Picks the smallest level whose cell side, 2^(kBaseShift + level), is at least the longer side of
// the bounds. An extent of exactly 2^kBaseShift stays on level 0 and one unit more goes to level
// 1. Whatever is too large for the last level is put there too and may cover more cells.
int SimBoardIndex::levelOf(const TCoordRect& bounds)
{
    const std::int64_t extent = std::max(static_cast<std::int64_t>(bounds.right) - bounds.left,
                                         static_cast<std::int64_t>(bounds.top) - bounds.bottom);
    int level = 0;
    while (level + 1 < kLevels && (std::int64_t{1} << (kBaseShift + level)) < extent)
        ++level;
    return level;
}

namespace {

// Objects made one after another mostly lie close together, a few hundred bytes apart: read in steps
// of 256 bytes, their addresses hash to neighbouring slots.
std::size_t pointerHash(const SimObject* object)
{
    return detail::BlockHash<8>(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object)) >> 8);
}

}  // namespace

// The hash table stores entry numbers raised by one: slot value 1 means entries_[0]. find takes
// the one off again.
std::size_t SimBoardIndex::hashOf(std::uint32_t slot) const { return pointerHash(entries_[slot - 1].Object); }

std::uint32_t SimBoardIndex::find(const SimObject& object)
{
    const std::uint32_t* slot =
        slots_.Find(pointerHash(&object), [&](std::uint32_t s) { return entries_[s - 1].Object == &object; });
    return slot ? *slot - 1 : npos;
}

void SimBoardIndex::ObjectAdded(const SimObject& object)
{
    // A second report of the same object is ignored, so no object gets two entries.
    if (find(object) != npos)
        return;
    Entry entry;
    entry.Object = &object;
    // Order and kind are read only here; ObjectMoved renews just the bucket, bounds and level.
    entry.Order = object.BoardOrder();
    entry.Kind = object.Kind();
    entry.Bucket = bucketOf(object);
    entry.Bounds = object.Bounds();
    entry.Level = levelOf(entry.Bounds);
    std::uint32_t number = 0;
    if (freeEntries_.empty()) {
        number = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back(entry);
    } else {
        number = freeEntries_.back();
        freeEntries_.pop_back();
        entries_[number] = entry;
    }
    // The entry must be filled in before this call, since the callback hashes stored numbers by
    // reading entries_.
    slots_.Insert(pointerHash(&object), number + 1, [this](std::uint32_t s) { return hashOf(s); });
    insertBucket(number);
    insertCells(entries_[number]);
}

void SimBoardIndex::ObjectRemoved(const SimObject& object)
{
    const std::uint32_t number = find(object);
    if (number == npos)
        return;
    // Buckets, cells and hash table are all cleared through what the entry recorded, so the entry
    // may be blanked only after the three are done. Its number then goes to the next object added.
    eraseBucket(number);
    eraseCells(entries_[number]);
    slots_.Erase(
        pointerHash(&object), [&](std::uint32_t s) { return s == number + 1; },
        [this](std::uint32_t s) { return hashOf(s); });
    entries_[number] = Entry{};
    freeEntries_.push_back(number);
}

void SimBoardIndex::ObjectMoved(const SimObject& object, const SimPlacement&)
{
    // The entry, not the reported placement, says where the object was indexed.
    const std::uint32_t number = find(object);
    if (number == npos) {
        ObjectAdded(object);
        return;
    }
    const int bucket = bucketOf(object);
    if (bucket != entries_[number].Bucket) {
        // eraseBucket finds the old bucket through the entry, so the new number may be stored only
        // afterwards.
        eraseBucket(number);
        entries_[number].Bucket = bucket;
        insertBucket(number);
    }
    Entry& entry = entries_[number];
    const TCoordRect bounds = object.Bounds();
    if (bounds != entry.Bounds) {
        // The old bounds and level lead to the cells to clear; overwriting them first would leave
        // stale items behind in the grid.
        eraseCells(entry);
        entry.Bounds = bounds;
        entry.Level = levelOf(bounds);
        insertCells(entry);
    }
}

// Appends, so a bucket stays in board order while objects arrive in that order. One that changes
// layer later joins at the end and may break it, which Find checks for.
void SimBoardIndex::insertBucket(std::uint32_t number)
{
    Entry& entry = entries_[number];
    Bucket& bucket = byKind_[static_cast<size_t>(entry.Kind)][entry.Bucket];
    entry.InBucket = static_cast<std::uint32_t>(bucket.Items.size());
    bucket.Items.push_back(number);
}

void SimBoardIndex::eraseBucket(std::uint32_t number)
{
    const Entry& entry = entries_[number];
    auto& buckets = byKind_[static_cast<size_t>(entry.Kind)];
    const auto it = buckets.find(entry.Bucket);
    if (it == buckets.end())
        return;
    Bucket& bucket = it->second;
    // The place is only marked empty, so the positions the other entries keep in InBucket stay
    // valid.
    bucket.Items[entry.InBucket] = npos;
    if (++bucket.Left == bucket.Items.size()) {
        buckets.erase(it);
        return;
    }
    // Compacts once more than half the places are empty. With 5 places, the second removal leaves
    // them alone (4 <= 5) and the third compacts to 2 (6 > 5), so the cost is spread over many
    // removals.
    if (2 * bucket.Left <= bucket.Items.size())
        return;
    std::erase(bucket.Items, npos);
    bucket.Left = 0;
    // std::erase kept the order but shifted the survivors, so each entry must learn its new
    // position.
    for (std::uint32_t i = 0; i < bucket.Items.size(); ++i)
        entries_[bucket.Items[i]].InBucket = i;
}

// An object lies in every cell of its level that its bounding rectangle touches: two at most along
// each axis, as its level's cells are at least as large as the object.
void SimBoardIndex::insertCells(const Entry& entry)
{
    const int shift = kBaseShift + entry.Level;
    Cells& cells = levels_[static_cast<size_t>(entry.Level)];
    const TCoordRect& b = entry.Bounds;
    for (std::int64_t ix = cellOf(b.left, shift); ix <= cellOf(b.right, shift); ++ix)
        for (std::int64_t iy = cellOf(b.bottom, shift); iy <= cellOf(b.top, shift); ++iy)
            cells[cellKey(ix, iy)].push_back(CellItem{b, entry.Order, entry.Object});
}

// Walks the same cells as insertCells, which works only while the entry's bounds and level are
// those it was inserted with.
void SimBoardIndex::eraseCells(const Entry& entry)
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
                                           [&](const CellItem& i) { return i.Object == entry.Object; });
            // The last item fills the gap. Order within a cell does not matter, because Find sorts
            // whatever the grid delivers.
            if (item != items.end()) {
                *item = items.back();
                items.pop_back();
            }
            // Dropping empty cells keeps cells.size() equal to the occupied cells, the figure
            // collectInArea weighs its two ways of searching by.
            if (items.empty())
                cells.erase(cell);
        }
}

// A coarse test that may let too much through: the spread bucket always qualifies, and Accepts
// later checks the layers of each object in it.
bool SimBoardIndex::wantedBucket(const SimObjectFilter& filter, int number)
{
    return !filter.Layers || number == kSpreadBucket ||
           (number != eV6_NoLayer && filter.Layers->Contains(static_cast<TV6_Layer>(number)));
}

// Fills `found` bucket by bucket and notes in `runs` where each begins, so that Find can merge
// them. The bounds stay blank, as only the area search reads them.
void SimBoardIndex::collectByKind(const SimObjectFilter& filter, std::vector<CellItem>& found,
                                  std::vector<std::size_t>& runs) const
{
    const auto take = [&](const Bucket& bucket) {
        runs.push_back(found.size());
        for (const std::uint32_t number : bucket.Items) {
            if (number == npos)
                continue;
            const Entry& entry = entries_[number];
            found.push_back(CellItem{TCoordRect{}, entry.Order, entry.Object});
        }
    };
    // Two passes: the first counts, so that a walk over millions of objects fills `found` once.
    for (const bool counting : {true, false}) {
        std::size_t count = 0;
        for (int kind = 0; kind < kKinds; ++kind) {
            if (filter.Objects && !filter.Objects->Contains(static_cast<TObjectId>(kind)))
                continue;
            for (const auto& [number, bucket] : byKind_[static_cast<size_t>(kind)])
                if (wantedBucket(filter, number)) {
                    if (counting)
                        count += bucket.Items.size() - bucket.Left;
                    else
                        take(bucket);
                }
        }
        if (counting)
            found.reserve(count);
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
                // If an object covers cells 3 and 4 along x and the area begins in cell 4, the
                // larger left edge lies in cell 4, so the visit to cell 4 takes it.
                const std::int64_t px = cellOf(std::max(item.Bounds.left, area.left), shift);
                const std::int64_t py = cellOf(std::max(item.Bounds.bottom, area.bottom), shift);
                if (px == ix && py == iy)
                    found.push_back(item);
            }
        };
        // Takes the cheaper way: an area of 3 by 2 cells costs 6 lookups, so with only 5 occupied
        // cells on the level it is quicker to walk those.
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

// Null does not mean that nothing matches, only that the short way is closed: no bucket qualifies,
// more than one does, or the only one is out of board order. Find then takes the general way.
const SimBoardIndex::Bucket* SimBoardIndex::soleSortedBucket(const SimObjectFilter& filter) const
{
    const Bucket* sole = nullptr;
    for (int kind = 0; kind < kKinds; ++kind) {
        if (filter.Objects && !filter.Objects->Contains(static_cast<TObjectId>(kind)))
            continue;
        for (const auto& [number, bucket] : byKind_[static_cast<size_t>(kind)])
            if (wantedBucket(filter, number) && bucket.Items.size() > bucket.Left) {
                if (sole)
                    return nullptr;
                sole = &bucket;
            }
    }
    if (!sole)
        return nullptr;
    std::uint64_t last = 0;
    for (const std::uint32_t number : sole->Items)
        if (number != npos) {
            if (entries_[number].Order < last)
                return nullptr;
            last = entries_[number].Order;
        }
    return sole;
}

std::vector<std::shared_ptr<SimObject>> SimBoardIndex::Find(const SimObjectFilter& filter) const
{
    SimObjectFilter rest = filter;
    rest.Area.reset();
    // A walk of one kind on one layer mostly finds one bucket in board order: taken as it is, with no
    // copy of its entries to merge.
    if (const Bucket* sole = filter.Area ? nullptr : soleSortedBucket(filter)) {
        // Counts the candidates looked at, before Accepts turns any down.
        examined_ = sole->Items.size() - sole->Left;
        std::vector<std::shared_ptr<SimObject>> objects;
        objects.reserve(examined_);
        for (const std::uint32_t number : sole->Items)
            if (number != npos) {
                const SimObject& object = *entries_[number].Object;
                if (rest.Accepts(object))
                    objects.push_back(std::const_pointer_cast<SimObject>(object.shared_from_this()));
            }
        return objects;
    }
    std::vector<CellItem> found;
    // Where each bucket's objects start in `found`.
    std::vector<std::size_t> runs;
    // The grid has tested the area against the indexed rectangles, which are the objects' own.
    if (filter.Area)
        collectInArea(*filter.Area, found);
    else
        collectByKind(filter, found, runs);
    examined_ = found.size();
    const auto byOrder = [](const CellItem& a, const CellItem& b) { return a.Order < b.Order; };
    // Closes the last run, so that run i reaches from runs[i] to runs[i + 1]. Buckets of 3 and 2
    // objects give 0, 3, 5, and a single merge joins [0, 3) with [3, 5).
    runs.push_back(found.size());
    // Objects mostly join and stay, so each bucket is mostly in board order already: sorted buckets are
    // merged, and only otherwise is everything sorted.
    const auto at = [&](std::size_t i) { return found.begin() + static_cast<std::ptrdiff_t>(runs[i]); };
    // Results from the grid come in cell order with no runs noted, so they always go to the full
    // sort.
    bool runsSorted = !filter.Area;
    for (std::size_t i = 0; runsSorted && i + 1 < runs.size(); ++i)
        runsSorted = std::is_sorted(at(i), at(i + 1), byOrder);
    if (runsSorted)
        for (std::size_t i = 1; i + 1 < runs.size(); ++i)
            std::inplace_merge(found.begin(), at(i), at(i + 1), byOrder);
    else
        std::sort(found.begin(), found.end(), byOrder);
    // Accepts only drops objects, so the board order reached above carries over to the result.
    std::vector<std::shared_ptr<SimObject>> objects;
    objects.reserve(found.size());
    for (const CellItem& item : found)
        if (rest.Accepts(*item.Object))
            objects.push_back(std::const_pointer_cast<SimObject>(item.Object->shared_from_this()));
    return objects;
}

}  // namespace sim
