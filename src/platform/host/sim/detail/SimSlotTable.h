#pragma once
// An open-addressing table (linear probing, a power of two long, at most half full) of small items for
// the board's per-object look-ups: no allocation per item, and a look-up mostly touches one slot. An
// item converts to false when its slot is free. Removal moves the later items of the probe run back,
// so no markers of removed items pile up.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sim::detail {

// A hash for keys that mostly come in runs (ids counted up, objects made one after another): keys in
// one aligned block of `Block` stay neighbours, in the block's order, and the blocks are scattered. A
// run of new items then fills the table's memory a block at a time rather than at random. A block that
// lands on another one probes past it, so a block is about a cache line of slots and no more.
template <std::uint64_t Block>
std::size_t BlockHash(std::uint64_t key)
{
    std::uint64_t block = key / Block;
    block = (block ^ (block >> 31)) * 0x9E3779B97F4A7C15ull;
    block ^= block >> 29;
    return static_cast<std::size_t>(block * Block + key % Block);
}

template <class Item>
class SimSlotTable {
public:
    // The item with the hash for which match(item) holds; empty when none.
    template <class Match>
    Item* Find(std::size_t hash, Match match)
    {
        if (slots_.empty())
            return nullptr;
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            if (!slots_[at])
                return nullptr;
            if (match(slots_[at]))
                return &slots_[at];
        }
    }

    // Adds an item the table does not hold; hashOf(item) gives the hash of any item held.
    template <class HashOf>
    void Insert(std::size_t hash, Item item, HashOf hashOf)
    {
        if (2 * (used_ + 1) > slots_.size()) {
            std::vector<Item> old(slots_.empty() ? 16 : 2 * slots_.size(), Item{});
            old.swap(slots_);
            for (Item& held : old)
                if (held)
                    place(hashOf(held), std::move(held));
        }
        place(hash, std::move(item));
        ++used_;
    }

    // Removes the item with the hash for which match(item) holds; false when none.
    template <class Match, class HashOf>
    bool Erase(std::size_t hash, Match match, HashOf hashOf)
    {
        Item* found = Find(hash, match);
        if (!found)
            return false;
        auto hole = static_cast<std::size_t>(found - slots_.data());
        for (std::size_t next = (hole + 1) & mask(); slots_[next]; next = (next + 1) & mask()) {
            const std::size_t want = hashOf(slots_[next]) & mask();
            // The item moves back unless its home lies after the hole, cyclically, up to its slot.
            const bool homeAfterHole = hole <= next ? (want > hole && want <= next) : (want > hole || want <= next);
            if (!homeAfterHole) {
                slots_[hole] = std::move(slots_[next]);
                hole = next;
            }
        }
        slots_[hole] = Item{};
        --used_;
        return true;
    }

    std::size_t Size() const { return used_; }

private:
    std::size_t mask() const { return slots_.size() - 1; }
    void place(std::size_t hash, Item item)
    {
        std::size_t at = hash & mask();
        while (slots_[at])
            at = (at + 1) & mask();
        slots_[at] = std::move(item);
    }

    std::vector<Item> slots_;
    std::size_t used_ = 0;
};

}  // namespace sim::detail
