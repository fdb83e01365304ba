#pragma once
// Walks over records grouped by a text key compared ignoring case, in one pass instead of a lookup
// per record.
#include <string>
#include <unordered_map>
#include <vector>

#include "rtl/Strings.h"

namespace placement_detail {

// For each record of the list in order: the index of the first record whose key equals its key
// ignoring case (its own index when it is the first).
template <class List, class Key>
std::vector<int> FirstOfFoldedKey(const List& aList, Key aKey)
{
    std::unordered_map<std::string, int> first;
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(aList.Count()));
    for (int i = 0; i < aList.Count(); ++i)
        result.push_back(first.try_emplace(rtl::UpperCase(aKey(*aList[i])), i).first->second);
    return result;
}

// Calls aVisit(index) for the first record, in list order, of every key ignoring case.
template <class List, class Key, class Visit>
void ForFirstOfEachFoldedKey(const List& aList, Key aKey, Visit aVisit)
{
    const std::vector<int> first = FirstOfFoldedKey(aList, aKey);
    for (int i = 0; i < aList.Count(); ++i)
        if (first[static_cast<std::size_t>(i)] == i)
            aVisit(i);
}

}  // namespace placement_detail
