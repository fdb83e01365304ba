// Designator lists by part number. Each entry's part number is read once and groups are found through
// a map keyed by the upper-cased value, so the work grows with the entries and the lists' lengths
// rather than with the square of the entries.
#include <string>
#include <unordered_map>
#include <vector>

#include "board_data/PartPlacement.h"
#include "rtl/Strings.h"

void TPartPlacementObjectList::PopulateDesListsByParameter()
{
    const auto count = static_cast<std::size_t>(Count());
    for (const TIdfPartPlacementObjectPtr& record : *this)
        if (record->fDesListByParameter)
            record->fDesListByParameter->Clear();

    // Pass one: every designator goes to the list of the first entry whose value equals its own
    // ignoring case.
    std::vector<std::string> values(count);
    std::vector<int> groupFirst(count, -1);
    std::unordered_map<std::string, int> firstOfValue;
    for (std::size_t i = 0; i < count; ++i) {
        const TIdfPartPlacementObject& record = *GetPartRecord(static_cast<int>(i));
        values[i] = record.GetParamValue(kDesListParameterName);
        if (values[i].empty())
            continue;
        const int first = firstOfValue.try_emplace(rtl::UpperCase(values[i]), static_cast<int>(i)).first->second;
        groupFirst[i] = first;
        if (const auto& list = GetPartRecord(first)->fDesListByParameter)
            list->Add(record.Des());
    }
    // Pass two: each later entry whose value equals its group's first value exactly gets that entry's
    // whole list.
    for (std::size_t i = 0; i < count; ++i) {
        const int first = groupFirst[i];
        if (first < 0 || static_cast<std::size_t>(first) == i || values[i] != values[static_cast<std::size_t>(first)])
            continue;
        const auto& source = GetPartRecord(first)->fDesListByParameter;
        const auto& target = GetPartRecord(static_cast<int>(i))->fDesListByParameter;
        if (source && target)
            target->AddStrings(*source);
    }
}
