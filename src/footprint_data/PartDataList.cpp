/*
 * Keeps part entries in a vector of owning pointers and finds them by linear scans that answer
 * with a position or -1. Extract does the removing for Delete, which DeleteEntry reaches after a
 * lookup through GetIndex, so a position found earlier is stale once an entry before it goes.
 * GetIndexOfObject picks one of the scans by fPartSelectionIndex, and UpdateFromList relies on
 * that choice to decide between appending and overwriting.
 */
#include "footprint_data/PartDataList.h"

#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"

namespace part_data {

TPartData* TPartDataList::GetPartRecord(int Index) const
{
    if (Index < 0 || Index >= Count())
        rtl::ThrowListIndexError(Index);
    return items_[static_cast<size_t>(Index)].get();
}

TPartData& TPartDataList::Add(TPartData aObj)
{
    items_.push_back(std::make_unique<TPartData>(std::move(aObj)));
    // The reference is to the heap object, not to the vector's slot, so it stays valid while later
    // additions make items_ grow, until the entry is removed.
    return *items_.back();
}

void TPartDataList::AddSlot(std::unique_ptr<TPartData> aObj)
{
    items_.push_back(std::move(aObj));
}

std::unique_ptr<TPartData> TPartDataList::Extract(int Index)
{
    // Called only for its range check; without it a bad index would reach the vector unchecked.
    GetPartRecord(Index);
    // The move leaves a null in the slot, so the erase frees nothing and the entries behind it
    // move down by one.
    std::unique_ptr<TPartData> taken = std::move(items_[static_cast<size_t>(Index)]);
    items_.erase(items_.begin() + Index);
    return taken;
}

void TPartDataList::Delete(int Index)
{
    // The returned pointer is dropped here, which destroys the entry.
    Extract(Index);
}

int TPartDataList::GetIndex(const TPartData& aObj) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TPartData* d = items_[static_cast<size_t>(i)].get(); d && d->Compare(aObj))
            return i;
    return -1;
}

int TPartDataList::GetIndexOfPackageName(std::string_view aPackageName) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TPartData* d = items_[static_cast<size_t>(i)].get(); d && rtl::SameText(d->FPackageName, aPackageName))
            return i;
    return -1;
}

int TPartDataList::GetIndexOfPartNumber(std::string_view aPartNumber) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TPartData* d = items_[static_cast<size_t>(i)].get(); d && rtl::SameText(d->FPartNumber, aPartNumber))
            return i;
    return -1;
}

int TPartDataList::GetIndexForBothOption(std::string_view aPackageName, std::string_view aPartNumber) const
{
    // With the same pair at 1 and 4 this gives 4; KeyIndex::lastOfPair follows the same order.
    for (int i = Count() - 1; i >= 0; --i) {
        const TPartData* d = items_[static_cast<size_t>(i)].get();
        if (d && rtl::SameText(d->FPackageName, aPackageName) && rtl::SameText(d->FPartNumber, aPartNumber))
            return i;
    }
    return -1;
}

int TPartDataList::GetIndexOfObject(const TPartData& aObj) const
{
    switch (fPartSelectionIndex) {
    case 1:
        return GetIndexOfPartNumber(aObj.FPartNumber);
    case 2:
        return GetIndex(aObj);
    default:
        return GetIndexOfPackageName(aObj.FPackageName);
    }
}

std::string TPartDataList::GetPartName(std::string_view aPackageName, std::string_view aPartNumber) const
{
    const int i = GetIndex(TPartData(std::string(aPackageName), std::string(aPartNumber), {}));
    // GetIndex passes over empty slots, so a position it found can be dereferenced without a null
    // test.
    return i < 0 ? std::string() : items_[static_cast<size_t>(i)]->FPartName;
}

bool TPartDataList::DeleteEntry(std::string_view aPackageName, std::string_view aPartNumber)
{
    const int i = GetIndex(TPartData(std::string(aPackageName), std::string(aPartNumber), {}));
    if (i < 0)
        return false;
    Delete(i);
    return true;
}

bool TPartDataList::ValidListForBothOption() const
{
    for (const auto& d : items_)
        if (d && !d->ValidateForBothOption())
            return false;
    return true;
}

void TPartDataList::AddDataToList(rtl::TStringList& List) const
{
    for (const auto& d : items_)
        if (d)
            d->GetObjectData(List);
}

void TPartDataList::ShowAll() const
{
    rtl::TStringList lines;
    AddDataToList(lines);
    ShowLinesOfferClipboard(lines);
}

}  // namespace part_data
