/*
 * Merges the rows of one part list into another with plain lookups and marks each entry it adds or
 * changes. Rows are taken from the last to the first, so new ones end up in reverse order, and a
 * later step can already find an entry that an earlier one added.
 */
#pragma once
// The merge of the file's entries with the editor's rows, step by step as a linear scan, to check
// the indexed merge against.
#include "footprint_data/PartDataList.h"

namespace part_data_reference {

inline void UpdateFromListForIdf(part_data::TPartDataList& self, const part_data::TPartDataList& aList)
{
    using namespace part_data;
    for (int r = aList.Count() - 1; r >= 0; --r) {
        const TPartData* row = aList.GetPartRecord(r);
        if (!row)
            continue;
        if (self.GetIndex(*row) == -1) {
            self.Add(TPartData::CreateFromObject(*row)).fChangeData = cdADDED;
            continue;
        }
        // With a mode other than 0, 1 or 2 this stays at -1 and the row is passed over.
        int found = -1;
        switch (self.fPartSelectionIndex) {
        case 0: found = self.GetIndexOfPackageName(row->FPackageName); break;
        case 1: found = self.GetIndexOfPartNumber(row->FPartNumber); break;
        case 2: found = self.GetIndexForBothOption(row->FPackageName, row->FPartNumber); break;
        default: break;
        }
        if (found < 0)
            continue;
        TPartData& e = *self.GetPartRecord(found);
        // Part names are compared exactly, so a.sldprt and A.SLDPRT count as different although
        // keys match in any case.
        const bool differs = self.fUseConfigurations
                                 ? (e.FPartName != row->FPartName || e.FConfigName != row->FConfigName)
                                 : e.FPartName != row->FPartName;
        if (differs) {
            e.UpdateFromObject(*row);
            e.fChangeData = cdPARTNAME;
        }
    }
}

}  // namespace part_data_reference
