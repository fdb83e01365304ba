// Placement list: the records, lookups, adding records, whole-list changes and propagation.
#include "stack_and_placement/PlacementList.h"

#include <utility>

#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "stack_and_placement/detail/FoldedKeys.h"

namespace placement_detail {

namespace {
// One counter for the whole program, not one for each list. It is a plain integer without locking,
// so changes must not come from several threads at once.
std::uint64_t designatorChanges = 0;
}

std::uint64_t DesignatorChanges()
{
    return designatorChanges;
}

// The counter only grows, so a caller that kept an earlier value can tell from a difference that
// some designator has changed since, though not which one.
void NoteDesignatorChange()
{
    ++designatorChanges;
}

}  // namespace placement_detail

namespace {

using Record = TIdfPartPlacementObject;

// The first index whose record's text field equals aText ignoring case; -1 when none.
template <class List, class Field>
int firstFolded(const List& aList, const std::string& aText, Field aField)
{
    // The wanted text is folded once, before the loop. An empty text is searched like any other
    // and finds the first record whose field is empty.
    const std::string wanted = rtl::UpperCase(aText);
    for (int i = 0; i < aList.Count(); ++i)
        if (rtl::UpperCase(aField(*aList[i])) == wanted)
            return i;
    return -1;
}

}  // namespace

// --- The list of records ---

TIdfPartPlacementObjectList::TIdfPartPlacementObjectList() : Base(true)
{
    // Duplicates are ignored only in a sorted list, as in the VCL string list, so both settings
    // are needed to log each entry once.
    fAutoPartLog.SetSorted(true);
    fAutoPartLog.SetDuplicates(rtl::dupIgnore);
}

// Records are shared pointers and can outlive the list, so each must be told that this list no
// longer holds it.
TIdfPartPlacementObjectList::~TIdfPartPlacementObjectList()
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        --record->fListCount;
}

// The record must not be null. Each way in or out of the list keeps two things in step:
// fListCount, the number of list places that hold the record, and the designator index.
int TIdfPartPlacementObjectList::Add(TIdfPartPlacementObjectPtr aRecord)
{
    const int index = Base::Add(std::move(aRecord));
    // aRecord has been moved from by now, so the record is fetched again from the list.
    Record& record = *Get(index);
    ++record.fListCount;
    // Appending leaves earlier positions unchanged, so the index can take the new entry without a
    // rebuild. The designator should be set before the record is added.
    fDesIndex.Appended(record.FDes, index);
    return index;
}

void TIdfPartPlacementObjectList::Insert(int index, TIdfPartPlacementObjectPtr aRecord)
{
    Base::Insert(index, std::move(aRecord));
    ++Get(index)->fListCount;
    // Every record from this place on has moved up by one, so the stored positions no longer hold.
    fDesIndex.Invalidate();
}

void TIdfPartPlacementObjectList::Delete(int index)
{
    // This copy of the pointer keeps the record alive until its count has been lowered, even if
    // the list was its last owner. A reference into the list would dangle after the deletion.
    const TIdfPartPlacementObjectPtr record = Get(index);
    Base::Delete(index);
    --record->fListCount;
    fDesIndex.Invalidate();
}

// The record stays in the list, so its count doesn't change; only the index is dropped.
void TIdfPartPlacementObjectList::Move(int aCurIndex, int aNewIndex)
{
    Base::Move(aCurIndex, aNewIndex);
    fDesIndex.Invalidate();
}

void TIdfPartPlacementObjectList::FreeObjectsInList()
{
    // The counts are lowered before clearing, because clearing may destroy the records.
    for (const TIdfPartPlacementObjectPtr& record : *this)
        --record->fListCount;
    Base::Clear();
    fDesIndex.Invalidate();
}

// Each entry of order is the old index of the record that goes to that place: {2, 0, 1} turns A,
// B, C into C, A, B. It must name every index exactly once, since the list counts aren't adjusted
// for records dropped or repeated.
void TIdfPartPlacementObjectList::Reorder(const std::vector<int>& order)
{
    // The pointers are collected first, so the records survive while the list is empty.
    std::vector<TIdfPartPlacementObjectPtr> records;
    records.reserve(order.size());
    for (const int from : order)
        records.push_back(Get(from));
    Base::Clear();
    for (TIdfPartPlacementObjectPtr& record : records)
        Base::Add(std::move(record));
    fDesIndex.Invalidate();
}

// All designator lookups end here. The callback returns a reference, so reading a designator for
// the index copies no text. A negative result means that no record was found.
int TIdfPartPlacementObjectList::FindDes(const std::string& des) const
{
    return fDesIndex.Find(des, Count(), [this](int i) -> const std::string& { return Get(i)->FDes; });
}

// --- Lookups ---

int TIdfPartPlacementObjectList::GetIndexOfDes(const std::string& Designator) const
{
    return FindDes(Designator);
}

int TIdfPartPlacementObjectList::GetIndexOfFootprint(const std::string& aFootprint) const
{
    return firstFolded(*this, aFootprint, [](const Record& r) { return r.fFootprint; });
}

int TIdfPartPlacementObjectList::GetIndexOfDisplayName(const std::string& aDisplayName) const
{
    return firstFolded(*this, aDisplayName, [](const Record& r) { return r.FDisplayName; });
}

int TIdfPartPlacementObjectList::GetIndexOfComment(const std::string& aComment) const
{
    return firstFolded(*this, aComment, [](const Record& r) { return r.FComment; });
}

int TIdfPartPlacementObjectList::GetIndexOfPackageName(const std::string& aPackageName) const
{
    return firstFolded(*this, aPackageName, [](const Record& r) { return r.FPackageName; });
}

int TIdfPartPlacementObjectList::GetIndexOfPartName(const std::string& aPartName) const
{
    return firstFolded(*this, aPartName, [](const Record& r) { return r.FPartName; });
}

int TIdfPartPlacementObjectList::GetIndexOfUniqueId(const std::string& aUniqueId) const
{
    return firstFolded(*this, aUniqueId, [](const Record& r) { return r.fUniqueId; });
}

int TIdfPartPlacementObjectList::GetIndexOfActualPart(const std::string& aActualPartName) const
{
    return firstFolded(*this, aActualPartName, [](const Record& r) { return r.FActualPart; });
}

// The extension is stripped from the stored name only, so the argument must come without one:
// "body" finds a stored "BODY.SLDPRT", but "body.sldprt" doesn't.
int TIdfPartPlacementObjectList::GetIndexOfActualPartNoExt(const std::string& aActualPartNameNoExt) const
{
    return firstFolded(*this, aActualPartNameNoExt, [](const Record& r) { return RemoveFileExtension(r.FActualPart); });
}

// The comparison rule belongs to the record; the list only returns the first one that agrees to
// both values.
int TIdfPartPlacementObjectList::GetIndexOfPackageNameAndPartNumber(const std::string& aPackageName,
                                                                    const std::string& aPartNumber) const
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->MatchByPackageNameAndPartNumber(aPackageName, aPartNumber))
            return i;
    return -1;
}

int TIdfPartPlacementObjectList::GetIndexOfPartBySchParameterNameAndValue(const std::string& aParameterName,
                                                                          const std::string& aParameterValue) const
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->CheckForParameter(aParameterName, aParameterValue))
            return i;
    return -1;
}

int TIdfPartPlacementObjectList::GetIndexOfFirstBottomPart() const
{
    for (int i = 0; i < Count(); ++i)
        if (!Get(i)->FTop)
            return i;
    return -1;
}

// Gives -1 when there is no bottom part. FZ is a plain number, so GetIndexOfFirstBottomPart is the
// way to tell a missing part from a height of -1.
double TIdfPartPlacementObjectList::GetZValForFirstBottomPart() const
{
    const int index = GetIndexOfFirstBottomPart();
    return index < 0 ? -1 : Get(index)->FZ;
}

// The assembly asks for designators the board may lack: those give an empty text.
std::string TIdfPartPlacementObjectList::GetConfigForDes(const std::string& Des) const
{
    const int index = FindDes(Des);
    return index < 0 ? std::string() : Get(index)->FPartConfig;
}

std::string TIdfPartPlacementObjectList::GetFootprintForDes(const std::string& aDes) const
{
    const int index = FindDes(aDes);
    return index < 0 ? std::string() : Get(index)->fFootprint;
}

std::string TIdfPartPlacementObjectList::GetCommentForDes(const std::string& aDes) const
{
    const int index = FindDes(aDes);
    return index < 0 ? std::string() : Get(index)->FComment;
}

std::string TIdfPartPlacementObjectList::GetPackageNameForDes(const std::string& Des) const
{
    const int index = FindDes(Des);
    return index < 0 ? std::string() : Get(index)->FPackageName;
}

// Searches from the end, so the last match wins, while the GetIndexOf methods return the first. If
// R1 and R7 share a part name, this gives R7 and GetIndexOfPartName the index of R1.
std::string TIdfPartPlacementObjectList::GetDesForPartName(const std::string& PartName) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (rtl::SameText(Get(i)->FPartName, PartName))
            return Get(i)->FDes;
    return {};
}

// The last match wins here as well. An empty result can mean no match or a record without a
// designator.
std::string TIdfPartPlacementObjectList::GetDesForFootprint(const std::string& aFootprint) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (rtl::SameText(Get(i)->fFootprint, aFootprint))
            return Get(i)->FDes;
    return {};
}

// Compares in exact case, unlike the lookups by index.
bool TIdfPartPlacementObjectList::AttributeNameExists(const std::string& TestAttributeName) const
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        if (record->FAttributeName == TestAttributeName)
            return true;
    return false;
}

bool TIdfPartPlacementObjectList::DesPrefixInUse(char Prefix) const
{
    // The empty test must come first, since front() on an empty string is undefined. The case of
    // the prefix counts: 'r' doesn't find R1.
    for (const TIdfPartPlacementObjectPtr& record : *this)
        if (!record->FDes.empty() && record->FDes.front() == Prefix)
            return true;
    return false;
}

// --- Adding records ---

int TIdfPartPlacementObjectList::AddFromRecord(const TIdfPartPlacementObject& Rec)
{
    // Creates a separate record instead of sharing Rec. The designator goes into the constructor
    // so that it is in place when Add indexes it; UpdateFromObject then brings over further data.
    const int index = Add(std::make_shared<Record>(Rec.FDes, Rec.FPackageName, Rec.FComment, Rec.FX, Rec.FY,
                                                   Rec.FRotation, Rec.FTop));
    Get(index)->UpdateFromObject(Rec);
    return index;
}

void TIdfPartPlacementObjectList::AddFromList(const TIdfPartPlacementObjectList& List)
{
    // Counted first, so that a list added to itself gains exactly one copy of each record.
    const int count = List.Count();
    for (int i = 0; i < count; ++i)
        AddFromRecord(*List[i]);
}

// The record is otherwise as its default constructor leaves it, and duplicates aren't checked, so
// a repeated call adds a second record.
int TIdfPartPlacementObjectList::AddPartbyPackageName(const std::string& aPackageName)
{
    auto record = std::make_shared<Record>();
    record->FPackageName = aPackageName;
    return Add(std::move(record));
}

int TIdfPartPlacementObjectList::AddPartbyDes(const std::string& aDes)
{
    auto record = std::make_shared<Record>();
    // Set before Add, which enters the designator in the index.
    record->FDes = aDes;
    return Add(std::move(record));
}

// --- Whole-list changes ---

void TIdfPartPlacementObjectList::ApplyFactor(double aFactor)
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        record->ApplyScaleFactor(aFactor);
}

// Wraps a failure so that the message names the designator. The loop stops there: records before
// the failing one stay scaled and later ones are untouched, so simply repeating the call would
// scale the first ones twice.
void TIdfPartPlacementObjectList::ApplyScaleFactorToOutlines(double aFactor)
{
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        try {
            record->ApplyScaleFactorToOutline(aFactor);
        } catch (const std::exception& e) {
            throw rtl::Exception("Scaling the outlines of " + record->FDes + " : " + e.what());
        }
    }
}

// Scales placements first and outlines second. A failure in the outlines therefore leaves all
// placements already scaled.
void TIdfPartPlacementObjectList::ApplyFactorToObjects(double aFactor)
{
    ApplyFactor(aFactor);
    ApplyScaleFactorToOutlines(aFactor);
}

void TIdfPartPlacementObjectList::ApplyScaleFactorToStepModelOffsetsForList(double aScaleFactor)
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        record->ApplyScaleFactorToStepModelOffsets(aScaleFactor);
}

// Scales the bodies of the first record of each package name only, ignoring case. With R1 and R2
// both in package 0603, the call is made for R1 alone. Code that reads bodies from a later record
// must allow for this.
void TIdfPartPlacementObjectList::ApplyScaleFactorToPartBodies(double aFactor)
{
    placement_detail::ForFirstOfEachFoldedKey(*this, [](const Record& r) { return r.FPackageName; },
                                              [&](int i) { Get(i)->ApplyScaleFactorToBodies(aFactor); });
}

// Moves the placements; the outlines have their own method, so a full shift needs both calls with
// the same offsets.
void TIdfPartPlacementObjectList::ApplyOffset(double aXOffset, double aYOffset)
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        record->OffsetToObject(aXOffset, aYOffset);
}

void TIdfPartPlacementObjectList::ApplyOffsetToOutlines(double aXOffset, double aYOffset)
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        record->OffsetToObjectOutlines(aXOffset, aYOffset);
}

void TIdfPartPlacementObjectList::NormaliseRotations()
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        record->NormaliseRotation();
}

void TIdfPartPlacementObjectList::AssignAllAsAutoParts()
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        record->FAutoPart = true;
}

// Only records on the bottom side are touched, so FTop must be final before the call.
void TIdfPartPlacementObjectList::UpdateForAltiumBottomPlacement()
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        if (!record->FTop)
            record->UpdateRotationForAltiumBottomPlacement();
}

void TIdfPartPlacementObjectList::AssignZValForUpdatePlacement(double aConductorThickness)
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        record->AssignZVal(aConductorThickness);
}

void TIdfPartPlacementObjectList::ExchangePackageNameAndPartNumbers()
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        record->ExchangePackageNameAndPartNumber();
}

// Affects every record of the package, not just the first, and ignores case. It only clears the
// flag; records of other packages keep theirs.
void TIdfPartPlacementObjectList::SetAsMechPart(const std::string& PackageName)
{
    for (const TIdfPartPlacementObjectPtr& record : *this)
        if (rtl::SameText(record->FPackageName, PackageName))
            record->FIsElectrical = false;
}

void TIdfPartPlacementObjectList::CheckPackagesNamesForCommentCharAndFix(rtl::TStringList& Log)
{
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        // The empty test protects front(). Only a leading '#' matters, so "A#1" stays as it is.
        if (record->FPackageName.empty() || record->FPackageName.front() != '#')
            continue;
        // Replaces the character in place: "#0603" becomes "_0603". The log line below is built
        // afterwards and so shows the new name.
        record->FPackageName.front() = '_';
        Log.Add("Re-named package name for " + record->FDes + " to : " + record->FPackageName +
                " | Starts with IDF comment Character - #");
    }
}

// Numbers the records of each package from 0 in list order. SOT23, sot23 and R0603 become SOT23_0,
// sot23_1 and R0603_0. Reordering the list and calling again can give a record another number.
void TIdfPartPlacementObjectList::AssignUniquePackageNames()
{
    std::unordered_map<std::string, int> used;
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        // The case is folded for counting only, so names that differ just in case share one
        // sequence. A new key starts at 0, and the increment takes effect after the number is
        // read.
        const int number = used[rtl::UpperCase(record->FPackageName)]++;
        record->fUniquePackageName = record->FPackageName + "_" + rtl::IntToStr(number);
    }
}

// --- Propagation to later records ---

namespace {

// Calls aUpdate(record) for every record after aIndex whose field equals the one of the record at
// aIndex exactly.
template <class List, class Field, class Update>
void updateLaterEqual(const List& aList, int aIndex, Field aField, Update aUpdate)
{
    // The loop starts after aIndex, so earlier records are never changed. With packages A, A, B, A
    // and index 1, only record 3 is updated. An empty field equals other empty fields, so a blank
    // source passes its value to later blank records.
    const Record& source = *aList[aIndex];
    for (int i = aIndex + 1; i < aList.Count(); ++i)
        if (aField(*aList[i]) == aField(source))
            aUpdate(*aList[i], source);
}

}  // namespace

// The footprint must match in exact case, although GetIndexOfFootprint ignores it. An existing
// part name in a later record is overwritten.
void TIdfPartPlacementObjectList::UpdateOtherFootprintsWithActualPart(int aIndex)
{
    updateLaterEqual(*this, aIndex, [](const Record& r) -> const std::string& { return r.fFootprint; },
                     [](Record& r, const Record& source) { r.FActualPart = source.FActualPart; });
}

void TIdfPartPlacementObjectList::UpdateOtherPackageNamesWithHeight(int index)
{
    updateLaterEqual(*this, index, [](const Record& r) -> const std::string& { return r.FPackageName; },
                     [](Record& r, const Record& source) { r.FHeight = source.FHeight; });
}

// Uses the comment as the key instead of the package name. If both height updates run, the later
// call decides for records that match in both.
void TIdfPartPlacementObjectList::UpdateOtherCommentsWithHeight(int index)
{
    updateLaterEqual(*this, index, [](const Record& r) -> const std::string& { return r.FComment; },
                     [](Record& r, const Record& source) { r.FHeight = source.FHeight; });
}

void TIdfPartPlacementObjectList::UpdateOtherPackageNamesWithStepData(int aIndex)
{
    updateLaterEqual(*this, aIndex, [](const Record& r) -> const std::string& { return r.FPackageName; },
                     [](Record& r, const Record& source) { r.UpdateStepDataFromObject(source); });
}

// The key is the actual part, so that name must be assigned before this runs; records using the
// same model then get the same correction.
void TIdfPartPlacementObjectList::UpdateOtherPartsWithOriginAdjustment(int aIndex)
{
    updateLaterEqual(*this, aIndex, [](const Record& r) -> const std::string& { return r.FActualPart; },
                     [](Record& r, const Record& source) { r.UpdateRotationsAndOffsetsFromObject(source); });
}

// Copies outlines and bodies from the first record of each part name to the later ones. The data
// is appended to what they hold, so a second call would add it again.
void TIdfPartPlacementObjectList::UpdateOtherEntriesWithOutlinesByPartName()
{
    const std::vector<int> first =
        placement_detail::FirstOfFoldedKey(*this, [](const Record& r) { return r.FPartName; });
    for (int i = 0; i < Count(); ++i) {
        const Record& source = *Get(first[static_cast<std::size_t>(i)]);
        Record& record = *Get(i);
        // FirstOfFoldedKey groups names without regard to case, but copying needs an exact match:
        // with ABC first, a later abc is skipped. The first record is its own source and is
        // skipped too, or it would be appended to itself.
        if (&record == &source || record.FPartName != source.FPartName)
            continue;
        // Both records need a list, since none is created here, and an empty source has nothing to
        // give.
        if (record.FOutlineList && source.FOutlineList && source.FOutlineList->Count() > 0)
            record.FOutlineList->AddDataFromList(*source.FOutlineList);
        if (record.fBodies && source.fBodies)
            for (const TBoardOutlineObjectListPtr& body : *source.fBodies)
                TBoardOutlineObjectList::AddListToObjectList(*body, *record.fBodies);
    }
}

// Stores the name first, because the propagation reads it from this record. Later records with the
// same footprint then get it, while earlier ones keep theirs.
void TIdfPartPlacementObjectList::PostStepModelSaveActions(int aPlaceIndex, const std::string& aActualPartName)
{
    Get(aPlaceIndex)->FActualPart = aActualPartName;
    UpdateOtherFootprintsWithActualPart(aPlaceIndex);
}

namespace {

// Shared by the top and bottom variants, with a pointer to member choosing the list to fill. An
// unknown package changes nothing.
void addSilkScreen(const TIdfPartPlacementObjectList& aList, const std::string& aPackageName,
                   const TBoardOutlineObjectList& aElements, TBoardOutlineObjectListPtr Record::*aSilkScreen)
{
    const int first = aList.GetIndexOfPackageName(aPackageName);
    if (first < 0)
        return;
    // The lookup ignores case, but from here on the spelling of the first hit counts. A search for
    // "sot23" that finds SOT23 updates the SOT23 records and skips one spelled Sot23. The
    // reference stays valid because the loop doesn't change the package names.
    const std::string& packageName = aList[first]->FPackageName;
    for (int i = first; i < aList.Count(); ++i) {
        Record& record = *aList[i];
        const TBoardOutlineObjectListPtr& silkScreen = record.*aSilkScreen;
        if (record.FPackageName != packageName || !silkScreen)
            continue;
        // Elements are added to those already there, so calling again with the same list adds them
        // twice. Records without a silk screen list were skipped above.
        silkScreen->AddDataFromList(aElements);
        silkScreen->fAttributeName = record.FPackageName;
    }
}

}  // namespace

void TIdfPartPlacementObjectList::AddSilkScreenByPackageName(const std::string& aPackageName,
                                                             const TBoardOutlineObjectList& aList)
{
    addSilkScreen(*this, aPackageName, aList, &Record::fSilkScreen);
}

void TIdfPartPlacementObjectList::AddBottomSilkScreenByPackageName(const std::string& aPackageName,
                                                                   const TBoardOutlineObjectList& aList)
{
    addSilkScreen(*this, aPackageName, aList, &Record::fSilkScreenBottom);
}

// The point xo, yo is the centre of the rotation, and the angle is negated: a record at 90 degrees
// passes -90. A record without an outline is left alone.
void TIdfPartPlacementObjectList::XformOutline(int index, double xo, double yo)
{
    Record& record = *Get(index);
    if (!record.FOutlineList)
        return;
    // The condition covers only the next statement. A bottom record is transformed first and then
    // also rotated, while a top record is only rotated.
    if (!record.FTop)
        record.FOutlineList->TransformFromBottom(-record.FRotation, xo, yo);
    record.FOutlineList->RotateAroundPoint(-record.FRotation, xo, yo);
}

// Runs for the first record of each package name only, ignoring case, just as
// ApplyScaleFactorToPartBodies does. Later records of the package keep their outlines as they are.
void TIdfPartPlacementObjectList::PopulateOutlinesFromBodies()
{
    placement_detail::ForFirstOfEachFoldedKey(*this, [](const Record& r) { return r.FPackageName; },
                                              [&](int i) { Get(i)->PopulateOutlineFromBodies(); });
}
