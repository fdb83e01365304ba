// Outline list: moves between lists, copies into lists of lists, deletions and splitting.
#include <algorithm>
#include <vector>

#include "geometry/OutlineList.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {


// The index list is ascending, so walking it backwards keeps the earlier indexes valid. A bad text
// raises the conversion error and a bad index the list's index error, after the deletions made so far.
template <class List>
void deleteByIndex(const rtl::TStringList& aDeleteList, List& aList)
{
    for (int i = aDeleteList.Count() - 1; i >= 0; --i) {
        aList.Delete(rtl::StrToInt(aDeleteList[i]));
    }
}

std::string numberedName(const std::string& aName, int aNumber)
{
    return aName + "_" + rtl::IntToStr(aNumber);
}

// Deletes every element that matches in one pass, the others keeping their order; returns how many.
// Erasing one element at a time from the middle made long lists quadratic.
template <class Predicate>
int deleteMatching(TBoardOutlineObjectList& aList, Predicate matches)
{
    std::vector<TOutlineObjectPtr> kept;
    kept.reserve(static_cast<std::size_t>(aList.Count()));
    for (const TOutlineObjectPtr& element : aList) {
        if (!matches(*element)) {
            kept.push_back(element);
        }
    }
    const int deleted = aList.Count() - static_cast<int>(kept.size());
    if (deleted > 0) {
        aList.Clear();
        for (TOutlineObjectPtr& element : kept) {
            aList.Add(std::move(element));
        }
    }
    return deleted;
}

}  // namespace

// --- Moves between lists ---

void TBoardOutlineObjectList::MoveObjectsFromList(TBoardOutlineObjectList& aList)
{
    // Moving a list into itself would empty it.
    if (&aList == this) {
        return;
    }
    for (const TOutlineObjectPtr& element : aList) {
        Add(element);
    }
    aList.Clear();
}

void TBoardOutlineObjectList::MoveObjectsFromLists(const TOutlineLists& aLists)
{
    if (aLists.Count() == 0) {
        return;
    }
    AddListProperties(*aLists.Get(0));
    AssignIdfLoopNumberToLists(aLists);
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        MoveObjectsFromList(*list);
    }
    CountLoops();
}

void TBoardOutlineObjectList::MoveObjectsFromListsExt(TOutlineLists& aLists)
{
    MoveObjectsFromLists(aLists);
    aLists.Clear();
}

void TBoardOutlineObjectList::MoveObjectFromList(int aIndex, TBoardOutlineObjectList& aList)
{
    TOutlineObjectPtr element = Get(aIndex);
    aList.Add(element);
    Delete(aIndex);
}

void TBoardOutlineObjectList::MoveObjectsFromListsToLists(TOutlineLists& aFromLists, TOutlineLists& ToLists)
{
    if (&aFromLists == &ToLists) {
        return;
    }
    for (const TBoardOutlineObjectListPtr& list : aFromLists) {
        ToLists.Add(list);
    }
    aFromLists.Clear();
}

void TBoardOutlineObjectList::MoveObjectsToLists(TOutlineLists& aLists) const
{
    for (const TOutlineObjectPtr& element : *this) {
        TBoardOutlineObjectListPtr single = NewOwningList();
        single->AddFromRecord(*element);
        aLists.Add(std::move(single));
    }
}

void TBoardOutlineObjectList::ExtractObjectsFromObjectList(TOutlineLists& aLists)
{
    aLists.Clear();
}

void TBoardOutlineObjectList::SeparateShapesAndPolygonHoles(TOutlineLists& AllLists, TOutlineLists& Shapes,
                                                            TOutlineLists& Holes)
{
    // Emptied before distributing, so that a caller passing AllLists as a target keeps those lists.
    const std::vector<TBoardOutlineObjectListPtr> all(AllLists.begin(), AllLists.end());
    AllLists.Clear();
    for (const TBoardOutlineObjectListPtr& list : all) {
        (list->fIsAltiumPolygonHole ? Holes : Shapes).Add(list);
    }
}

// --- Copies into lists of lists ---

void TBoardOutlineObjectList::CopyListToLists(TOutlineLists& Lists) const
{
    AddListToObjectList(*this, Lists);
}

void TBoardOutlineObjectList::CopyObjectsFromListsToLists(const TOutlineLists& aFromLists, TOutlineLists& ToLists)
{
    AddListsToObjectListFromObjectList(aFromLists, ToLists);
}

void TBoardOutlineObjectList::InsertList(const TBoardOutlineObjectList& aList)
{
    std::vector<TOutlineObjectPtr> copies;
    copies.reserve(static_cast<std::size_t>(aList.Count()));
    for (const TOutlineObjectPtr& element : aList) {
        copies.push_back(std::make_shared<TOutlineObject>(TOutlineObject::CreateFromRecord(*element)));
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        Insert(static_cast<int>(i), copies[i]);
    }
}

// --- Deleting ---
// Elements and lists are shared, so deleting and extracting both drop this list's reference; an
// item nobody else holds is freed with it.

void TBoardOutlineObjectList::DeleteElementsByIndex(const rtl::TStringList& aDeleteList)
{
    deleteByIndex(aDeleteList, *this);
}

void TBoardOutlineObjectList::DeleteElementsByIndexExt(const rtl::TStringList& aDeleteList)
{
    deleteByIndex(aDeleteList, *this);
}

void TBoardOutlineObjectList::DeleteElementsByIndexFromLists(const rtl::TStringList& aDeleteList,
                                                             TOutlineLists& aLists)
{
    deleteByIndex(aDeleteList, aLists);
}

void TBoardOutlineObjectList::DeleteAndFreeElementsByIndexFromLists(const rtl::TStringList& aDeleteList,
                                                                    TOutlineLists& aLists)
{
    deleteByIndex(aDeleteList, aLists);
}

void TBoardOutlineObjectList::DeleteObjectsFromObjectList(TOutlineLists& aLists)
{
    aLists.Clear();
}

int TBoardOutlineObjectList::DeleteZeroLengthLines(double aMaxLength)
{
    return deleteMatching(*this, [aMaxLength](const TOutlineObject& e) { return e.ZeroLengthCheck(aMaxLength); });
}

void TBoardOutlineObjectList::DeleteZeroLengthLinesFromLists(double aMaxLength, const TOutlineLists& Lists)
{
    for (const TBoardOutlineObjectListPtr& list : Lists) {
        list->DeleteZeroLengthLines(aMaxLength);
    }
}

int TBoardOutlineObjectList::DeleteZeroLengthArcs(double aMaxLength)
{
    return deleteMatching(*this, [aMaxLength](const TOutlineObject& e) { return e.ZeroLengthArcCheck(aMaxLength); });
}

int TBoardOutlineObjectList::FindZeroLengthLines(double MaxLength)
{
    int found = 0;
    for (const TOutlineObjectPtr& element : *this) {
        if (element->ZeroLengthCheck(MaxLength)) {
            element->FIsMountingHole = true;
            ++found;
        }
    }
    return found;
}

void TBoardOutlineObjectList::UpdateArcEndPoints()
{
    for (const TOutlineObjectPtr& element : *this) {
        element->CalculateArcEndPointsUsingAngles();
    }
}

// --- Splitting ---

void TBoardOutlineObjectList::ListsToMultipleLists(int aShapesPerList, const TOutlineLists& aLists,
                                                   TOutlineLists& OutputLists)
{
    const int count = aLists.Count();
    if (count == 0) {
        return;
    }
    // Held by reference count, so the group properties survive whatever happens to aLists.
    const TBoardOutlineObjectListPtr first = aLists.Get(0);
    TBoardOutlineObjectList working;
    int inGroup = 0;
    int groupNumber = 0;
    for (int i = 0; i < count; ++i) {
        working.AddDataFromList(*aLists.Get(i));
        ++inGroup;
        // A size of 0 or less never closes a group early: everything goes into one list.
        if ((aShapesPerList > 0 && inGroup == aShapesPerList) || i == count - 1) {
            TBoardOutlineObjectListPtr group = NewOwningList();
            group->MoveObjectsFromList(working);  // the working elements are copies nobody else holds
            group->AddListProperties(*first);
            group->fListName = numberedName(first->fListName, ++groupNumber);
            OutputLists.Add(std::move(group));
            inGroup = 0;
        }
    }
}

void TBoardOutlineObjectList::ListsToMultipleListsAlt(int aShapesPerList, TOutlineLists& Lists)
{
    TOutlineLists grouped;
    ListsToMultipleLists(aShapesPerList, Lists, grouped);
    Lists.Clear();
    MoveObjectsFromListsToLists(grouped, Lists);
}

void TBoardOutlineObjectList::CreateMultipleLists(int NumPerList, TOutlineLists& Lists) const
{
    TBoardOutlineObjectListPtr group;
    int groupNumber = 0;
    for (const TOutlineObjectPtr& element : *this) {
        if (!group) {
            group = NewOwningList();
            group->fListName = numberedName(fListName, ++groupNumber);
        }
        group->AddFromRecord(*element);
        // A size of 0 or less would never fill a group: everything goes into one list.
        if (NumPerList > 0 && group->Count() == NumPerList) {
            Lists.Add(std::move(group));
            group.reset();
        }
    }
    if (group) {
        Lists.Add(std::move(group));
    }
}

bool TBoardOutlineObjectList::CreateMultipleListsExt(int aShapesPerList, double aTol, TOutlineLists& Lists) const
{
    TOutlineLists shapes;
    if (!CreateShapesWithErrorList(aTol, shapes)) {
        return false;
    }
    ListsToMultipleLists(aShapesPerList, shapes, Lists);
    return true;
}

namespace {

bool isClosedSilkScreenKind(TElementType aKind)
{
    switch (aKind) {
    case etCircle: case etRectangle: case etSquare: case etOval: case etSlot:
    case etCircularPad: case etRectangularPad: case etOctagonalPad: case etHole:
        return true;
    default:
        return false;
    }
}

TOutlineObjectPtr takeAt(TBoardOutlineObjectList& aList, int aIndex)
{
    TOutlineObjectPtr element = aList.Get(aIndex);
    aList.Delete(aIndex);
    return element;
}

}  // namespace

void TBoardOutlineObjectList::CreateSilkScreenOutline(TOutlineLists& List, double tolerance) const
{
    TBoardOutlineObjectList working;
    working.AddDataFromList(*this);
    TBoardOutlineObjectListPtr chain;
    auto startChainWith = [&](TOutlineObjectPtr element) -> bool {
        auto single = NewOwningList();
        single->Add(std::move(element));
        if (isClosedSilkScreenKind(single->Get(0)->FElement)) {
            List.Add(std::move(single));
            return false;
        }
        chain = std::move(single);
        return true;
    };
    while (working.Count() > 0) {
        if (!chain) {
            startChainWith(takeAt(working, 0));
            continue;
        }
        const TOutlineObject& start = *chain->Get(0);
        const TOutlineObject& last = *chain->Get(chain->Count() - 1);
        bool closed = false;
        int found = -1;
        for (int i = 0; i < working.Count() && found < 0; ++i) {
            TOutlineObject& candidate = *working.Get(i);
            if (!isClosedSilkScreenKind(candidate.FElement) &&
                MatchObjectAtEitherEnd(candidate, start, last, tolerance, tolerance, closed)) {
                found = i;
            }
        }
        if (found < 0) {
            // No end matches: the chain goes on with the next element as it stands.
            TOutlineObjectPtr next = takeAt(working, 0);
            if (isClosedSilkScreenKind(next->FElement)) {
                startChainWith(std::move(next));
            } else {
                chain->Add(std::move(next));
            }
            continue;
        }
        chain->Add(takeAt(working, found));
        if (closed) {
            List.Add(std::move(chain));
            chain.reset();
        }
    }
}
