// Outline list: shape sets (one closed shape per list), the gap-error list, and the operations that
// turn a list into labelled loops or a single shape.
#include <any>
#include <vector>

#include "geometry/LoopIndex.h"
#include "geometry/OutlineList.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

bool is_gap_error_list(const TBoardOutlineObjectList& aList)
{
    return rtl::SameText(aList.fListName, TBoardOutlineObjectList::GapErrorListName);
}

bool same_point(double x1, double y1, double x2, double y2) { return x1 == x2 && y1 == y2; }

// Where the list is made of closed loops one after the other, each element ending exactly where the
// next begins and each loop's last element exactly at its first's start, the chain search takes the
// elements in list order, moves no point and closes each loop at its last element: the loops are
// found here without it. Returns the first element of each loop (and the count at the end), or
// nothing when the list is not of that kind, and the search decides.
std::vector<int> loops_in_list_order(const TBoardOutlineObjectList& aList, double aTolerance)
{
    const auto elements = aList.begin();
    const int count = aList.Count();
    std::vector<int> starts;
    int first = 0;
    for (int i = 0; i < count; ++i) {
        const TOutlineObject& e = *elements[i];
        if (e.FElement != etLine && e.FElement != etArc) {
            return {};
        }
        if (i == first) {
            starts.push_back(first);
            continue;
        }
        const TOutlineObject& previous = *elements[i - 1];
        if (!same_point(previous.FX2, previous.FY2, e.FX1, e.FY1)) {
            return {};
        }
        // The search closes the loop at the first element ending near the start, exact or not.
        const TOutlineObject& start = *elements[first];
        if (TBoardOutlineObjectList::PointsEqualExt(e.FX2, e.FY2, start.FX1, start.FY1, aTolerance)) {
            if (!same_point(e.FX2, e.FY2, start.FX1, start.FY1)) {
                return {};
            }
            first = i + 1;
        }
    }
    if (first != count) {
        return {};  // the last loop stays open
    }
    starts.push_back(count);
    return starts;
}

// The shapes with gap closing, made of the list's own elements, which leave it.
bool shapes_of_elements(TBoardOutlineObjectList& aList, double aTolerance, TOutlineLists& Lists)
{
    if (aList.Count() == 0) {
        return false;
    }
    if (const std::vector<int> starts = loops_in_list_order(aList, aTolerance); !starts.empty()) {
        for (std::size_t loop = 0; loop + 1 < starts.size(); ++loop) {
            TBoardOutlineObjectListPtr shape = NewOwningList();
            shape->AddListProperties(aList);
            for (int i = starts[loop]; i < starts[loop + 1]; ++i) {
                shape->Add(aList.Get(i));
            }
            shape->fClosed = true;
            Lists.Add(shape);
        }
        aList.Clear();
        return true;
    }
    std::vector<TOutlineObjectPtr> heap(aList.begin(), aList.end());
    TLoopIndex index(heap, GapClosingSearchRadius(heap, aTolerance));
    const int listsBefore = Lists.Count();
    int closedShapes = 0;
    // Every chain that does not close is kept here, in the order found, so that no element is lost.
    TBoardOutlineObjectListPtr gapErrors = NewOwningList();
    gapErrors->AddListProperties(aList);
    while (index.WaitingCount() > 0) {
        TBoardOutlineObjectListPtr shape = NewOwningList();
        shape->AddListProperties(aList);
        const TOutlineObjectPtr start = index.StartChain(*shape);
        const bool closed =
            IsStandAloneInShapes(start->FElement) || GrowGapClosedChain(index, *shape, start, aTolerance);
        if (closed) {
            shape->fClosed = true;
            Lists.Add(shape);
            ++closedShapes;
        } else {
            gapErrors->MoveObjectsFromList(*shape);
        }
    }
    if (gapErrors->Count() > 0) {
        gapErrors->AssignAsGapErrorList();
        Lists.Add(gapErrors);
    }
    aList.Clear();  // every element is in a shape or in the gap errors now
    return listsBefore + closedShapes > 0;
}

}  // namespace

bool TBoardOutlineObjectList::CreateShapes(double aTolerance, double aClosetolerance, TOutlineLists& Lists) const
{
    TBoardOutlineObjectList working;
    working.SetOwnsObjects(true);
    working.AddFromList(*this);
    TLoopIndex index({working.begin(), working.end()}, aTolerance);
    TMatchFaults faults;
    while (index.WaitingCount() > 0) {
        TBoardOutlineObjectListPtr shape = NewOwningList();
        shape->AddListProperties(*this);
        const TOutlineObjectPtr start = index.StartChain(*shape);
        const bool closed = IsStandAloneInShapes(start->FElement) ||
                            GrowMatchedChain(index, *shape, start, start->FX1, start->FY1, aTolerance,
                                             aClosetolerance, faults);
        if (!closed) {
            ShowMatchFaults(faults);
            return false;  // the open chain and the copies still waiting go with the working list
        }
        Lists.Add(shape);
    }
    ShowMatchFaults(faults);
    return Lists.Count() > 0;
}

bool TBoardOutlineObjectList::CreateShapesWithErrorList(double aTolerance, TOutlineLists& Lists) const
{
    TBoardOutlineObjectList working;
    working.SetOwnsObjects(true);
    working.AddFromList(*this);
    return shapes_of_elements(working, aTolerance, Lists);
}

bool TakeShapesWithErrorList(TBoardOutlineObjectList& aList, double aTolerance, TOutlineLists& Lists)
{
    // Each element becomes what its copy would be (a copy completes an arc's or a circle's data, and
    // is the element itself for every other kind), so the shapes are those the copies would make.
    for (const TOutlineObjectPtr& e : aList) {
        if (e->FElement == etArc || e->FElement == etCircle) {
            *e = TOutlineObject::CreateFromRecord(*e);
        }
    }
    return shapes_of_elements(aList, aTolerance, Lists);
}

void TBoardOutlineObjectList::AssignAsGapErrorList() { fListName = GapErrorListName; }

bool TBoardOutlineObjectList::GetGapElements(TOutlineLists& aLists)
{
    if (aLists.Count() == 0) {
        return false;
    }
    const TBoardOutlineObjectListPtr first = aLists.Get(0);
    AddListProperties(*first);
    fListName = GapErrorListName + "_" + first->fListName;
    const int last = aLists.Count() - 1;
    const TBoardOutlineObjectListPtr gaps = aLists.Get(last);
    if (!is_gap_error_list(*gaps)) {
        return false;
    }
    MoveObjectsFromList(*gaps);
    aLists.Delete(last);
    return true;
}

// --- Labelled lists and single shapes ---

bool TBoardOutlineObjectList::MakeListWithTolerance(TBoardOutlineObjectList& theList, double tolerance,
                                                    double closetolerance)
{
    TOutlineLists loops;
    fListName = theList.fListName;
    if (!CreateLoops(theList, tolerance, closetolerance, loops)) {
        return false;
    }
    AppendSortedShapes(loops);
    CountLoops();
    return true;
}

bool TBoardOutlineObjectList::MakeIdfShapes(double aTol)
{
    TOutlineLists shapes;
    if (!CreateShapesWithErrorList(aTol, shapes)) {
        return false;
    }
    Clear();
    MoveObjectsFromLists(shapes);
    return true;
}

bool TBoardOutlineObjectList::MakeIdfShapesFromStringList(const rtl::TStringList& aLists, double aTol)
{
    bool all = true;
    for (int i = 0; i < aLists.Count(); ++i) {
        // An object of another kind is an invalid cast, as for any list of lists.
        const auto list = std::any_cast<TBoardOutlineObjectListPtr>(aLists.Objects(i));
        if (!list || !list->MakeIdfShapes(aTol)) {
            all = false;
        }
    }
    return all;
}

bool TBoardOutlineObjectList::MakeShapeExt(double aTol)
{
    TOutlineLists shapes;
    if (!CreateShapesWithErrorList(aTol, shapes)) {
        return false;
    }
    const TBoardOutlineObjectListPtr first = shapes.Get(0);
    Clear();
    MoveObjectsFromList(*first);
    AddListProperties(*first);
    AssignLoopLabelForList(0);
    return true;
}

bool TBoardOutlineObjectList::MakeShape(double aTol)
{
    TOutlineLists shapes;
    if (!CreateShapesWithErrorList(aTol, shapes) || shapes.Count() != 1) {
        return false;
    }
    Clear();
    MoveObjectsFromList(*shapes.Get(0));
    return true;
}

bool TBoardOutlineObjectList::MakeShapeForLists(double aTol, const TOutlineLists& aLists)
{
    bool all = true;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        if (!list->MakeShape(aTol)) {
            all = false;
        }
    }
    return all;
}

bool TBoardOutlineObjectList::MakeListExt(double aTolerance)
{
    TOutlineLists shapes;
    if (!CreateShapesWithErrorList(aTolerance, shapes)) {
        return false;
    }
    Clear();
    AddListProperties(*shapes.Get(0));
    for (int i = 0; i < shapes.Count(); ++i) {
        TBoardOutlineObjectList& shape = *shapes.Get(i);
        if (!is_gap_error_list(shape)) {
            shape.AssignLoopLabelForList(i);
            AddDataFromList(shape);
        }
    }
    return true;
}

bool TBoardOutlineObjectList::MakeLargestShapeLoopZero(double aTol)
{
    TOutlineLists shapes;
    if (!CreateShapesWithErrorList(aTol, shapes)) {
        return false;
    }
    MoveLargestShapeToTopOfList(shapes);
    Clear();
    MoveObjectsFromLists(shapes);
    return true;
}
