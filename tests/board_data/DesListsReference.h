#pragma once
// Designator lists by part number computed as the operation was first described, step by step, for
// comparison with the list's own operation: the first entry of a value is looked up through the list
// for every entry, and later entries are found by walking the rest of the list.
#include "board_data/PartPlacement.h"
#include "rtl/StringList.h"

namespace board_data_reference {

// Later entries are found by comparing the values exactly; handled values are kept in a list that
// ignores case.
inline void PopulateDesListsByParameter(TPartPlacementObjectList& list)
{
    for (const TIdfPartPlacementObjectPtr& record : list)
        record->fDesListByParameter->Clear();
    for (int i = 0; i < list.Count(); ++i) {
        const std::string value = list[i]->GetParamValue("PN");
        if (value.empty())
            continue;
        const int first = list.GetIndexOfPartBySchParameterNameAndValue("PN", value);
        list[first]->fDesListByParameter->Add(list[i]->Des());
    }
    rtl::TStringList handled;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string value = list[i]->GetParamValue("PN");
        if (value.empty() || handled.IndexOf(value) >= 0)
            continue;
        for (int j = i + 1; j < list.Count(); ++j)
            if (list[j]->GetParamValue("PN") == value)
                list[j]->fDesListByParameter->AddStrings(*list[i]->fDesListByParameter);
        handled.Add(value);
    }
}

}  // namespace board_data_reference
