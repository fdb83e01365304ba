#pragma once
// The natural sort as defined: the list's default sort, then a quadratic exchange pass. The fast sort
// is compared with it on the same lists.
#include "geometry/IdfStrUtils.h"

namespace idf_sort_reference {

inline void ExchangeSort(rtl::TStringList& list)
{
    list.SetSorted(false);
    list.Sort();
    for (int i = 0; i < list.Count(); ++i)
        for (int j = i + 1; j < list.Count(); ++j)
            if (CompareAlphaNumeric(list[i], list[j]) > 0)
                list.Exchange(i, j);
}

}  // namespace idf_sort_reference
