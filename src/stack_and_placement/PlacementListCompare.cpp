// Placement list: comparing two lists, the update actions it decides, and its reports.
#include "stack_and_placement/PlacementList.h"

namespace {

using Record = TIdfPartPlacementObject;

// The position values of a moved component.
void takePosition(Record& aRecord, const Record& aSource)
{
    // FZ is left out here. ComparePlacementLists copies it separately, and
    // ComparePlacementListsForAltium does not copy it at all.
    aRecord.FX = aSource.FX;
    aRecord.FY = aSource.FY;
    aRecord.FHeight = aSource.FHeight;
    aRecord.FIdfOffset = aSource.FIdfOffset;
    aRecord.FRotation = aSource.FRotation;
    aRecord.FTop = aSource.FTop;
}

// The PCB-side record takes over the assembly's position values and outline.
void takePlacement(Record& aRecord, const Record& aSource)
{
    takePosition(aRecord, aSource);
    // A record without an outline list stays without one. Where it has one, the old outlines go
    // even when the source has none, so the result mirrors the source. The two records must not
    // share one list object, as it is emptied before the source is read.
    if (aRecord.FOutlineList) {
        aRecord.FOutlineList->Clear();
        if (aSource.FOutlineList)
            aRecord.FOutlineList->AddFromList(*aSource.FOutlineList);
    }
}

// Records on the other side keep the action they had. On the chosen side, any action set by an
// earlier comparison is overwritten, uaDELETE and uaPLACE included.
void setActions(TIdfPartPlacementObjectList& aList, bool aTop)
{
    for (const TIdfPartPlacementObjectPtr& record : aList)
        if (record->FTop == aTop)
            record->FUpdateAction = Record::uaMOVE;
}

}  // namespace

// Works in two passes. The first gives each PCB record one action by looking its designator up in
// the assembly; the second appends copies of assembly components the PCB lacks. The actions
// describe what to do to the side being updated: the PCB when aUpdatePcbFromAssembly is set,
// otherwise the assembly. This list is therefore changed either way, and may be longer on return.
bool TIdfPartPlacementObjectList::ComparePlacementListsForAltium(const TIdfPartPlacementObjectList& aAssemblyList,
                                                                 double aTolerance, bool aUpdatePcbFromAssembly,
                                                                 bool aHaveSelectedComponents)
{
    bool differs = false;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        Record& record = *Get(i);
        const int other = aAssemblyList.GetIndexOfDes(record.Des());
        if (other < 0) {
            // A PCB component R5 unknown to the assembly is removed when the PCB follows the
            // assembly, and placed into the assembly when the assembly follows the PCB.
            record.FUpdateAction = aUpdatePcbFromAssembly ? Record::uaDELETE : Record::uaPLACE;
            differs = true;
            continue;
        }
        const Record& assembly = *aAssemblyList[other];
        record.FUpdateAction = Record::uaNONE;
        // The tests run from the most to the least far-reaching difference, and the first hit
        // decides. A component with another footprint that has also moved gets uaCHANGEPART alone,
        // and its position values stay as they were. The text comparison is exact, so a difference
        // in case counts.
        if (record.fFootprint != assembly.fFootprint) {
            differs = true;
            record.FUpdateAction = Record::uaCHANGEPART;
            if (aUpdatePcbFromAssembly) {
                record.FPackageName = assembly.FPackageName;
                record.FActualPart = assembly.FActualPart;
            }
        } else if (record.ChangeSideTest(assembly, aTolerance)) {
            record.FUpdateAction = Record::uaCHANGESIDE;
            differs = true;
        } else if (!CompareObjects(i, assembly, aTolerance)) {
            // CompareObjects returning false is what counts as moved. By now the footprint is
            // equal and the side test has found nothing, so taking over the placement cannot hide
            // either of those differences.
            differs = true;
            record.FUpdateAction = Record::uaMOVE;
            if (aUpdatePcbFromAssembly)
                takePlacement(record, assembly);
        }
    }
    // With a selection and the assembly as the target, assembly components absent from this list
    // are not marked for deletion; only the first pass counts.
    if (aHaveSelectedComponents && !aUpdatePcbFromAssembly)
        return differs;
    // The lookup also sees copies appended earlier in this loop. If the assembly holds R7 twice
    // and the PCB not at all, the first R7 is added and the second is skipped.
    for (const TIdfPartPlacementObjectPtr& assembly : aAssemblyList) {
        if (GetIndexOfDes(assembly->Des()) >= 0)
            continue;
        // The copy holds the assembly's position values and outline already.
        Get(AddFromRecord(*assembly))->FUpdateAction = aUpdatePcbFromAssembly ? Record::uaPLACE : Record::uaDELETE;
        differs = true;
    }
    return differs;
}

bool TIdfPartPlacementObjectList::CompareObjects(int aIndex, const TIdfPartPlacementObject& aPlacementObject,
                                                 double aTolerance)
{
    // True means the two agree within the tolerance; both comparison methods treat false as a
    // move.
    return Get(aIndex)->CompareWithObject(aPlacementObject, aTolerance);
}

bool TIdfPartPlacementObjectList::CompareDesAndFootprint(int index, const TIdfPartPlacementObject& PlacementObject) const
{
    // Both texts must match exactly, case included.
    const Record& record = *Get(index);
    return record.Des() == PlacementObject.Des() && record.fFootprint == PlacementObject.fFootprint;
}

bool TIdfPartPlacementObjectList::CompareDesAndPackageName(int index,
                                                           const TIdfPartPlacementObject& PlacementObject) const
{
    // ComparePlacementLists finds its partner by exact designator first, so there a false result
    // comes down to the package name.
    const Record& record = *Get(index);
    return record.Des() == PlacementObject.Des() && record.FPackageName == PlacementObject.FPackageName;
}

void TIdfPartPlacementObjectList::SetBottomPartsToMove()
{
    // FTop false stands for the bottom side.
    setActions(*this, false);
}

void TIdfPartPlacementObjectList::SetTopPartsToMove()
{
    setActions(*this, true);
}

// Takes over position, part and comment data but leaves the record's identity alone: designator,
// package name and footprint are not assigned, nor are FZ and the update action.
void TIdfPartPlacementObjectList::UpdateFromObject(int index, const TIdfPartPlacementObject& PlacementObject)
{
    Record& record = *Get(index);
    const Record& source = PlacementObject;
    record.FX = source.FX;
    record.FY = source.FY;
    record.FRotation = source.FRotation;
    record.FIdfOffset = source.FIdfOffset;
    record.FTop = source.FTop;
    record.FComment = source.FComment;
    record.fCompareNotes = source.fCompareNotes;
    record.FIsElectrical = source.FIsElectrical;
    record.FHeight = source.FHeight;
    record.FAutoPart = source.FAutoPart;
    record.FPartName = source.FPartName;
    record.FPartFolder = source.FPartFolder;
    record.FPartExt = source.FPartExt;
    record.FPartConfig = source.FPartConfig;
    record.FActualPart = source.FActualPart;
    record.FAttributeName = source.FAttributeName;
    record.FPdmKey = source.FPdmKey;
    // The source's outlines replace the old ones instead of adding to them. PlacementObject must
    // not share this outline list, because it is cleared before being read.
    if (record.FOutlineList) {
        record.FOutlineList->Clear();
        if (source.FOutlineList)
            record.FOutlineList->AddDataFromList(*source.FOutlineList);
    }
}

// Marks each record with an update action and a compare status, and at the same time brings
// differing records into line with OtherList. The marks therefore describe the state before the
// call. A second run with the same OtherList finds the records added by the first and no longer
// marks them uaPLACE, so reports must be taken before comparing again.
void TIdfPartPlacementObjectList::ComparePlacementLists(const TIdfPartPlacementObjectList& OtherList,
                                                        double Tolerance)
{
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        Record& record = *Get(i);
        const int other = OtherList.GetIndexOfDes(record.Des());
        if (other < 0) {
            record.FUpdateAction = Record::uaDELETE;
            record.FCompareStatus = csMISSINGFROMOTHERLIST;
            continue;
        }
        const Record& source = *OtherList[other];
        record.FUpdateAction = Record::uaNONE;
        record.FCompareStatus = csNONE;
        // The package name is tested first and ends the chain, so a record with a new package name
        // keeps its old side and position even if those differ too.
        if (!CompareDesAndPackageName(i, source)) {
            record.FUpdateAction = Record::uaCHANGEPART;
            record.FPackageName = source.FPackageName;
            record.FCompareStatus = csCHANGEDINOTHERLIST;
        } else if (record.ChangeSideTest(source, Tolerance)) {
            record.FUpdateAction = Record::uaCHANGESIDE;
            record.FTop = source.FTop;
        } else if (!CompareObjects(i, source, Tolerance)) {
            record.FUpdateAction = Record::uaMOVE;
            // The record moves to the other list's position at once; its outline is not touched,
            // unlike in ComparePlacementListsForAltium.
            takePosition(record, source);
            record.FZ = source.FZ;
            record.FCompareStatus = csMOVEDINOTHERLIST;
        }
    }
    for (const TIdfPartPlacementObjectPtr& source : OtherList) {
        if (GetIndexOfDes(source->Des()) >= 0)
            continue;
        // The index is resolved right after adding, and the copy is marked, never the record in
        // OtherList. A designator occurring twice in OtherList is added once, since the next
        // lookup finds the copy.
        Record& added = *Get(AddFromRecord(*source));
        added.FUpdateAction = Record::uaPLACE;
        added.FCompareStatus = csMISSINGFROMTHISLIST;
    }
}

void TIdfPartPlacementObjectList::GetDifferenceReport(const TIdfPartPlacementObjectList& OtherList, double Tolerance,
                                                      rtl::TStringList& ReportList)
{
    // The comparison must come first because the report only reads the actions it leaves. The
    // report's wording fits a call on the assembly's list with the PCB's list as OtherList. This
    // list is updated as a side effect.
    ComparePlacementLists(OtherList, Tolerance);
    ReportDifferences(ReportList);
}

void TIdfPartPlacementObjectList::ReportDifferences(rtl::TStringList& ReportList) const
{
    // Remembers where this report starts, so that lines the caller already has stay above it and
    // do not count as differences.
    const int first = ReportList.Count();
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        switch (record->FUpdateAction) {
        case Record::uaMOVE: ReportList.Add(record->Des() + " has moved"); break;
        case Record::uaPLACE: ReportList.Add(record->Des() + " is missing from Assembly"); break;
        case Record::uaDELETE: ReportList.Add(record->Des() + " is missing from PCB"); break;
        case Record::uaCHANGEPART: ReportList.Add(record->Des() + " Part has changed"); break;
        default: break;
        }
    }
    if (ReportList.Count() == first) {
        ReportList.Add("No Placement Differences");
        return;
    }
    // Both lines go in at the same index, so the later one ends up on top. With two earlier lines,
    // first is 2: the title lands at 2, the blank line at 3 and the findings from 4.
    ReportList.Insert(first, "");
    ReportList.Insert(first, "Placement Differences Report");
}

void TIdfPartPlacementObjectList::ReportAssemblyIdfCompareResult(rtl::TStringList& List) const
{
    // Reads FCompareStatus, which ComparePlacementLists sets; ComparePlacementListsForAltium
    // assigns only update actions.
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        const std::string& des = record->Des();
        switch (record->FCompareStatus) {
        case csMOVEDINOTHERLIST:
            List.Add(des + " position different in IDF | " + record->FPackageName + record->FComment);
            break;
        case csMISSINGFROMTHISLIST: List.Add(des + " missing from Assembly | " + record->FPackageName); break;
        case csMISSINGFROMOTHERLIST: List.Add(des + " missing from IDF | " + record->FPackageName); break;
        case csCHANGEDINOTHERLIST: List.Add(des + " Package Name changed in IDF | " + record->FPackageName); break;
        case csNONE: break;
        }
    }
    // The count covers the whole list, so pass an empty one. The three inserts at 0 then read from
    // the top as blank line, title, blank line, findings.
    if (List.Count() == 0)
        List.Add("No differences between Assembly and IDF");
    List.Insert(0, "");
    List.Insert(0, "Placement Differences Report");
    List.Insert(0, "");
}

void TIdfPartPlacementObjectList::ReportIdfAssemblyCompareResult(rtl::TStringList& List) const
{
    // Relies on the statuses left by ComparePlacementLists, like the report above, but adds no
    // title lines. Pass an empty list here too, since the closing message depends on its total
    // count.
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        const std::string& des = record->Des();
        switch (record->FCompareStatus) {
        case csMOVEDINOTHERLIST: List.Add(des + " position different in Assembly"); break;
        case csMISSINGFROMTHISLIST: List.Add(des + " missing from Assembly"); break;
        case csMISSINGFROMOTHERLIST: List.Add(des + " missing from IDF"); break;
        case csCHANGEDINOTHERLIST: List.Add(des + " Part Name changed in Assembly"); break;
        case csNONE: break;
        }
    }
    if (List.Count() == 0)
        List.Add("No differences between IDF and Assembly");
}
