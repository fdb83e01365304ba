#pragma once
// Hands out names made of a prefix and a number ("CutOut_3") that clash with no name in use, filling
// gaps in the numbering before extending it. The list's items are the names in use, every name handed
// out included, so successive requests on one generator give new names.
#include <string>

#include "rtl/StringList.h"

class TRestoreFeatureName : public rtl::TStringList {
public:
    TRestoreFeatureName();
    ~TRestoreFeatureName() override;

    // Adds every name of the list that contains the prefix anywhere (case-sensitive). With no prefix set
    // it adds nothing and warns that renaming may fail.
    void PopulatePreExistingNamesList(const rtl::TStringList& aAllNames);
    // Build, then AddNext; the new name, or empty when none could be added.
    std::string GetNextRestoredFeatureName();
    // Collects the number texts that follow the prefix, as written ("007" stays "007").
    void Build();
    // Adds the next name and gives its position in the list (-1 when none could be added).
    int AddNext();
    // Adds the smallest positive number whose plain decimal text is not collected yet; gives its position.
    int GetNextIndex();

    const rtl::TStringList& Indexes() const { return fIndexes; }

    // Set directly by the caller; "Feature_" when still empty at the time of building.
    std::string fPrefix;

private:
    rtl::TStringList fIndexes;
    rtl::TStringList fPreExistingNames;
};
