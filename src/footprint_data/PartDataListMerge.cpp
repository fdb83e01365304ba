#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "footprint_data/PartDataList.h"
#include "rtl/Strings.h"

namespace part_data {

namespace {

// The indices of a list's entries by upper-cased pair of package name and part number, and by the
// key of the list's mode, kept current while a merge appends entries and changes their keys, so that
// each lookup of the merge finds the entry the linear scan from the top (or, for the pair, from the
// bottom) would. Each key's indices stay sorted; appended entries always come last.
class KeyIndex {
public:
    KeyIndex(const TPartDataList& list, int mode, int expected) : mode_(mode)
    {
        pairs_.reserve(static_cast<size_t>(expected));
        if (hasModeKey())
            byMode_.reserve(static_cast<size_t>(expected));
        for (int i = 0; i < list.Count(); ++i)
            if (const TPartData* d = list.GetPartRecord(i))
                insert(i, *d);
    }

    void insert(int i, const TPartData& d)
    {
        add(pairs_[pairKey(d)], i);
        if (hasModeKey())
            add(byMode_[modeKey(d)], i);
    }

    // After entry i changed from `before` to `after`: moves it to its new keys.
    void rekey(int i, const TPartData& before, const TPartData& after)
    {
        moveKey(pairs_, pairKey(before), pairKey(after), i);
        if (hasModeKey())
            moveKey(byMode_, modeKey(before), modeKey(after), i);
    }

    int firstOfPair(const TPartData& d) const { return first(pairs_, pairKey(d)); }
    int lastOfPair(const TPartData& d) const
    {
        const auto it = pairs_.find(pairKey(d));
        return it == pairs_.end() ? -1 : it->second.back();
    }
    // The first entry with the mode's key: the package name in mode 0, the part number in mode 1.
    int firstOfModeKey(const TPartData& d) const
    {
        return hasModeKey() ? first(byMode_, modeKey(d)) : -1;
    }

private:
    using Map = std::unordered_map<std::string, std::vector<int>>;

    bool hasModeKey() const { return mode_ == 0 || mode_ == 1; }
    std::string modeKey(const TPartData& d) const { return rtl::UpperCase(mode_ == 1 ? d.FPartNumber : d.FPackageName); }
    // Upper-casing keeps the length, so the length prefix keeps pairs apart.
    static std::string pairKey(const TPartData& d)
    {
        return std::to_string(d.FPackageName.size()) + ':' + rtl::UpperCase(d.FPackageName) +
               rtl::UpperCase(d.FPartNumber);
    }
    static int first(const Map& map, const std::string& key)
    {
        const auto it = map.find(key);
        return it == map.end() ? -1 : it->second.front();
    }
    static void add(std::vector<int>& indices, int i)
    {
        indices.insert(std::lower_bound(indices.begin(), indices.end(), i), i);
    }
    static void moveKey(Map& map, const std::string& from, const std::string& to, int i)
    {
        if (from == to)
            return;
        const auto it = map.find(from);
        it->second.erase(std::lower_bound(it->second.begin(), it->second.end(), i));
        if (it->second.empty())
            map.erase(it);
        add(map[to], i);
    }

    int mode_;
    Map pairs_;
    Map byMode_;
};

// Case is respected: a part name that differs only in case is a change.
bool partOrConfigDiffers(const TPartData& existing, const TPartData& row, bool useConfigurations)
{
    if (existing.FPartName != row.FPartName)
        return true;
    return useConfigurations && existing.FConfigName != row.FConfigName;
}

}  // namespace

void TPartDataList::UpdateFromListForIdf(const TPartDataList& aList)
{
    KeyIndex index(*this, fPartSelectionIndex, Count() + aList.Count());
    for (int r = aList.Count() - 1; r >= 0; --r) {
        const TPartData* row = aList.GetPartRecord(r);
        if (!row)
            continue;
        if (index.firstOfPair(*row) < 0) {
            TPartData& copy = Add(TPartData::CreateFromObject(*row));
            copy.fChangeData = cdADDED;
            index.insert(Count() - 1, copy);
            continue;
        }
        int found = -1;
        switch (fPartSelectionIndex) {
        case 0:
        case 1: found = index.firstOfModeKey(*row); break;
        case 2: found = index.lastOfPair(*row); break;
        default: break;
        }
        TPartData* existing = found < 0 ? nullptr : GetPartRecord(found);
        if (existing && partOrConfigDiffers(*existing, *row, fUseConfigurations)) {
            const TPartData before = *existing;
            existing->UpdateFromObject(*row);
            existing->fChangeData = cdPARTNAME;
            index.rekey(found, before, *existing);
        }
    }
}

void TPartDataList::UpdateFromList(const TPartDataList& aList)
{
    for (int r = 0; r < aList.Count(); ++r) {
        const TPartData* row = aList.GetPartRecord(r);
        if (!row)
            continue;
        const int found = GetIndexOfObject(*row);
        if (found < 0)
            Add(TPartData::CreateFromObject(*row));
        else
            GetPartRecord(found)->UpdateFromObject(*row);
    }
}

void TPartDataList::UpdatePartDataForPartSelectionSetting(TPartData& aObj) const
{
    switch (fPartSelectionIndex) {
    case 0:
        aObj.FPartName = std::exchange(aObj.FPartNumber, std::string());
        break;
    case 1:
        aObj.FPartName = std::exchange(aObj.FPartNumber, std::exchange(aObj.FPackageName, std::string()));
        break;
    default:
        break;
    }
}

}  // namespace part_data
