// Placement list: sorting, the designator order of the assembly, designator lists by comment and
// footprint, and sub-assemblies.
#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "geometry/IdfStrUtils.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "stack_and_placement/PlacementList.h"

namespace {

using Record = TIdfPartPlacementObject;

std::string sortKey(const Record& aRecord, TSortMethod aSortMethod)
{
    switch (aSortMethod) {
    case smDESIGNATOR: return aRecord.Des();
    case smIDFPACKAGENAME: return aRecord.FPackageName;
    case smPARTNAME: return rtl::ExtractFileName(aRecord.FActualPart);
    case smFOOTPRINT: return aRecord.fFootprint;
    case smNONE:
    case smIDFPARTNUMBER: break;
    }
    return {};
}

// Where each step of the designator walk leaves the records. The walk takes the designators sorted
// alphanumerically and, for each position p, moves the first record holding the designator at p to
// p. Positions before p are the placed prefix, the rest the unplaced suffix in list order. When the
// designator's first record is in the suffix, it joins the prefix at its end. When it is already in
// the prefix (a repeated designator), moving it to p shifts the suffix's first record into the
// prefix ahead of it. Each record gets a new stamp whenever it lands at the prefix's end, so the
// final order is by last stamp. Per designator, its unplaced records and its records in the prefix
// are kept as linked queues over the record indexes, so each step costs O(1).
class DesignatorWalk {
public:
    explicit DesignatorWalk(const std::vector<std::string>& aDesignators)
        : key_(aDesignators.size()), nextUnplaced_(aDesignators.size(), -1), nextInPrefix_(aDesignators.size(), -1),
          placed_(aDesignators.size(), false), stamp_(aDesignators.size(), 0)
    {
        ids_.reserve(aDesignators.size());
        for (std::size_t i = 0; i < aDesignators.size(); ++i) {
            const auto [found, added] = ids_.try_emplace(aDesignators[i], static_cast<int>(keys_.size()));
            if (added)
                keys_.emplace_back();
            key_[i] = found->second;
        }
        for (std::size_t i = aDesignators.size(); i-- > 0;) {
            Key& key = keys_[static_cast<std::size_t>(key_[i])];
            nextUnplaced_[i] = key.unplaced;
            key.unplaced = static_cast<int>(i);
        }
    }

    void Step(const std::string& aDesignator)
    {
        Key& key = keys_[static_cast<std::size_t>(ids_.at(aDesignator))];
        if (key.prefixHead < 0) {
            const int record = key.unplaced;
            key.unplaced = nextUnplaced_[static_cast<std::size_t>(record)];
            placed_[static_cast<std::size_t>(record)] = true;
            land(key, record);
            return;
        }
        while (placed_[suffixFront_])
            ++suffixFront_;
        const int front = static_cast<int>(suffixFront_);
        Key& frontKey = keys_[static_cast<std::size_t>(key_[suffixFront_])];
        frontKey.unplaced = nextUnplaced_[suffixFront_];  // the suffix's first record heads its own queue
        placed_[suffixFront_] = true;
        land(frontKey, front);
        const int moved = key.prefixHead;
        key.prefixHead = nextInPrefix_[static_cast<std::size_t>(moved)];
        land(key, moved);
    }

    // The records by their last stamp.
    std::vector<int> Order() const
    {
        std::vector<int> byStamp(nextStamp_, -1);
        for (std::size_t i = 0; i < stamp_.size(); ++i)
            byStamp[stamp_[i]] = static_cast<int>(i);
        std::vector<int> order;
        order.reserve(stamp_.size());
        for (const int record : byStamp)
            if (record >= 0)
                order.push_back(record);
        return order;
    }

private:
    struct Key {
        int unplaced = -1;  // its first unplaced record
        int prefixHead = -1;  // its records in the prefix, in prefix order
        int prefixTail = -1;
    };

    void land(Key& aKey, int aRecord)
    {
        const auto record = static_cast<std::size_t>(aRecord);
        nextInPrefix_[record] = -1;
        if (aKey.prefixHead < 0)
            aKey.prefixHead = aRecord;
        else
            nextInPrefix_[static_cast<std::size_t>(aKey.prefixTail)] = aRecord;
        aKey.prefixTail = aRecord;
        stamp_[record] = nextStamp_++;
    }

    std::unordered_map<std::string_view, int> ids_;
    std::vector<Key> keys_;
    std::vector<int> key_;
    std::vector<int> nextUnplaced_;
    std::vector<int> nextInPrefix_;
    std::vector<bool> placed_;
    std::vector<std::size_t> stamp_;
    std::size_t suffixFront_ = 0;
    std::size_t nextStamp_ = 0;
};

// Designator lists of one kind. Pass one: a record whose text has not been seen (ignoring case) adds
// its designator to its own list, any other adds it to the list of the first record with that text
// ignoring case. Pass two: every later record whose text equals exactly that of the first record of
// its group gets that record's list appended.
template <class Text>
void populateDesLists(const TIdfPartPlacementObjectList& aList, Text aText,
                      std::shared_ptr<rtl::TStringList> Record::*aDesList)
{
    std::unordered_map<std::string, int> first;
    std::vector<int> groupFirst(static_cast<std::size_t>(aList.Count()), -1);
    for (int i = 0; i < aList.Count(); ++i) {
        const Record& record = *aList[i];
        if (aText(record).empty())
            continue;
        const int owner = first.try_emplace(rtl::UpperCase(aText(record)), i).first->second;
        groupFirst[static_cast<std::size_t>(i)] = owner;
        if (const auto& list = (*aList[owner]).*aDesList)
            list->Add(record.Des());
    }
    for (int i = 0; i < aList.Count(); ++i) {
        const int owner = groupFirst[static_cast<std::size_t>(i)];
        if (owner < 0 || owner == i)
            continue;
        const Record& source = *aList[owner];
        Record& record = *aList[i];
        if (aText(record) == aText(source) && record.*aDesList && source.*aDesList)
            (record.*aDesList)->AddStrings(*(source.*aDesList));
    }
}

}  // namespace

bool TIdfPartPlacementObjectList::SortListAlphaNumeric(TSortMethod aSortMethod)
{
    if (aSortMethod == smNONE || aSortMethod == smIDFPARTNUMBER)
        return true;
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(Count()));
    for (const TIdfPartPlacementObjectPtr& record : *this)
        keys.push_back(sortKey(*record, aSortMethod));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CompareAlphaNumeric(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]) < 0;
    });
    Reorder(order);
    return true;
}

bool TIdfPartPlacementObjectList::SortByDesignator()
{
    return SortListAlphaNumeric(smDESIGNATOR);
}

bool TIdfPartPlacementObjectList::SortByPackageName()
{
    return SortListAlphaNumeric(smIDFPACKAGENAME);
}

bool TIdfPartPlacementObjectList::SortByIdfPartNumber()
{
    return SortListAlphaNumeric(smIDFPARTNUMBER);
}

bool TIdfPartPlacementObjectList::SortByPartName()
{
    return SortListAlphaNumeric(smPARTNAME);
}

bool TIdfPartPlacementObjectList::SortByFootprint()
{
    return SortListAlphaNumeric(smFOOTPRINT);
}

bool TIdfPartPlacementObjectList::SortBydesignatorComplex()
{
    std::vector<std::string> designators;
    rtl::TStringList sorted;
    designators.reserve(static_cast<std::size_t>(Count()));
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        designators.push_back(record->Des());
        sorted.Add(record->Des());
    }
    SortAlphaNumeric(sorted);
    DesignatorWalk walk(designators);
    for (const std::string& designator : sorted)
        walk.Step(designator);
    Reorder(walk.Order());
    return true;
}

void TIdfPartPlacementObjectList::PopulateDesListsByComment()
{
    populateDesLists(*this, [](const Record& r) -> const std::string& { return r.FComment; },
                     &Record::fDesListByComment);
}

void TIdfPartPlacementObjectList::PopulateDesListsByFootprint()
{
    populateDesLists(*this, [](const Record& r) -> const std::string& { return r.fFootprint; },
                     &Record::fDesListByFootprint);
}

void TIdfPartPlacementObjectList::AssignObjectsToSubAssemblies()
{
    int number = 0;
    int inCurrent = 0;
    std::string letter;
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        const std::string first = rtl::UpperCase(record->Des().substr(0, 1));
        const bool full = fPartsPerSubAssembly != 0 && inCurrent >= fPartsPerSubAssembly;
        if (number == 0 || full || first != letter) {
            ++number;
            inCurrent = 0;
            letter = first;
            fSubAssemblyNameList.Add(letter + "_SubAssy_" + rtl::IntToStr(number));
        }
        record->fSubAssyIndex = number;
        ++inCurrent;
    }
}

void TIdfPartPlacementObjectList::GetPartsForSubAssy(int aSubAssyindex)
{
    fSubAssemblyPartIndexList.Clear();
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->fSubAssyIndex == aSubAssyindex)
            fSubAssemblyPartIndexList.Add(rtl::IntToStr(i));
}
