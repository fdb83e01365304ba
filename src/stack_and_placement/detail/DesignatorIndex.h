#pragma once
// The placement list's index from designator to the first record holding it, so that lookups by
// designator cost O(1) instead of a walk. It gives exactly what the walk gives: appending keeps it
// current, and any other change of the list's order, or of a listed record's designator, makes it
// rebuild itself at the next lookup.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace placement_detail {

// Counts designator changes of records that some placement list holds.
std::uint64_t DesignatorChanges();
void NoteDesignatorChange();

class DesignatorIndex {
public:
    // The first index of des among the designators that designatorAt(0 .. count - 1) gives; -1 when none.
    template <class DesignatorAt>
    int Find(const std::string& des, int count, DesignatorAt designatorAt)
    {
        if (!valid_ || stamp_ != DesignatorChanges()) {
            first_.clear();
            first_.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                first_.try_emplace(designatorAt(i), i);
            valid_ = true;
            stamp_ = DesignatorChanges();
        }
        const auto found = first_.find(des);
        return found == first_.end() ? -1 : found->second;
    }

    // A record with des was appended at index.
    void Appended(const std::string& des, int index)
    {
        if (valid_ && stamp_ == DesignatorChanges())
            first_.try_emplace(des, index);
        else
            valid_ = false;
    }

    void Invalidate() { valid_ = false; }

private:
    std::unordered_map<std::string, int> first_;
    bool valid_ = false;
    std::uint64_t stamp_ = 0;
};

}  // namespace placement_detail
