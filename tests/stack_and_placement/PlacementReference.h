#pragma once
// The placement list's designator walks done the plain way, one linear lookup at a time, as the
// reference that the indexed and one-pass forms must match exactly.
#include <string>

#include "geometry/IdfStrUtils.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "stack_and_placement/PlacementList.h"

namespace placement_reference {

using Record = TIdfPartPlacementObject;

// The first record with exactly this designator.
inline int IndexOfDes(const TIdfPartPlacementObjectList& aList, const std::string& aDes)
{
    for (int i = 0; i < aList.Count(); ++i)
        if (aList[i]->Des() == aDes)
            return i;
    return -1;
}

// The designators sorted alphanumerically; for each position, the first record holding the designator
// there is moved to it.
inline void SortBydesignatorComplex(TIdfPartPlacementObjectList& aList)
{
    rtl::TStringList sorted;
    for (const TIdfPartPlacementObjectPtr& record : aList)
        sorted.Add(record->Des());
    SortAlphaNumeric(sorted);
    for (int p = 0; p < sorted.Count(); ++p)
        aList.Move(IndexOfDes(aList, sorted[p]), p);
}

// Pass one with a list of seen texts, pass two appending the first record's list to later records of
// exactly its text.
template <class Text, class DesList>
void PopulateDesLists(TIdfPartPlacementObjectList& aList, Text aText, DesList aDesList)
{
    rtl::TStringList seen;
    for (int i = 0; i < aList.Count(); ++i) {
        Record& record = *aList[i];
        if (aText(record).empty())
            continue;
        if (seen.IndexOf(aText(record)) < 0) {
            aDesList(record).Add(record.Des());
            seen.Add(aText(record));
        } else {
            for (int j = 0; j < aList.Count(); ++j)
                if (rtl::SameText(aText(*aList[j]), aText(record))) {
                    aDesList(*aList[j]).Add(record.Des());
                    break;
                }
        }
    }
    seen.Clear();
    for (int i = 0; i < aList.Count(); ++i) {
        Record& first = *aList[i];
        if (aText(first).empty() || seen.IndexOf(aText(first)) >= 0)
            continue;
        for (int j = i + 1; j < aList.Count(); ++j)
            if (aText(*aList[j]) == aText(first))
                aDesList(*aList[j]).AddStrings(aDesList(first));
        seen.Add(aText(first));
    }
}

// The comparison walk with a linear designator lookup in both lists.
inline bool ComparePlacementListsForAltium(TIdfPartPlacementObjectList& aPcb,
                                           const TIdfPartPlacementObjectList& aAssembly, double aTolerance,
                                           bool aUpdatePcbFromAssembly, bool aHaveSelectedComponents)
{
    bool differs = false;
    const int count = aPcb.Count();
    for (int i = 0; i < count; ++i) {
        Record& p = *aPcb[i];
        const int a = IndexOfDes(aAssembly, p.Des());
        if (a < 0) {
            p.FUpdateAction = aUpdatePcbFromAssembly ? Record::uaDELETE : Record::uaPLACE;
            differs = true;
            continue;
        }
        const Record& assembly = *aAssembly[a];
        p.FUpdateAction = Record::uaNONE;
        if (p.fFootprint != assembly.fFootprint) {
            differs = true;
            p.FUpdateAction = Record::uaCHANGEPART;
            if (aUpdatePcbFromAssembly) {
                p.FPackageName = assembly.FPackageName;
                p.FActualPart = assembly.FActualPart;
            }
            continue;
        }
        if (p.ChangeSideTest(assembly, aTolerance)) {
            p.FUpdateAction = Record::uaCHANGESIDE;
            differs = true;
        } else if (!p.CompareWithObject(assembly, aTolerance)) {
            differs = true;
            p.FUpdateAction = Record::uaMOVE;
            if (aUpdatePcbFromAssembly) {
                p.FX = assembly.FX;
                p.FY = assembly.FY;
                p.FHeight = assembly.FHeight;
                p.FIdfOffset = assembly.FIdfOffset;
                p.FRotation = assembly.FRotation;
                p.FTop = assembly.FTop;
                p.FOutlineList->Clear();
                p.FOutlineList->AddFromList(*assembly.FOutlineList);
            }
        }
    }
    if (aHaveSelectedComponents && !aUpdatePcbFromAssembly)
        return differs;
    for (const TIdfPartPlacementObjectPtr& assembly : aAssembly) {
        if (IndexOfDes(aPcb, assembly->Des()) >= 0)
            continue;
        const int added = aPcb.AddFromRecord(*assembly);
        aPcb[added]->FUpdateAction = aUpdatePcbFromAssembly ? Record::uaPLACE : Record::uaDELETE;
        differs = true;
    }
    return differs;
}

}  // namespace placement_reference
