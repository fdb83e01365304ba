// Outline list: loop building by matching ends, loop labels, and the gap-closing operations built
// on the chains.
#include <cmath>
#include <vector>

#include "geometry/LoopIndex.h"
#include "geometry/OutlineList.h"

namespace {

// Copies the pointers, not the elements: changes made through the result show in the list as well.
std::vector<TOutlineObjectPtr> elements_of(const TBoardOutlineObjectList& aList)
{
    return {aList.begin(), aList.end()};
}

void replace_elements(TBoardOutlineObjectList& aList, const std::vector<TOutlineObjectPtr>& aElements)
{
    // The list is emptied before it is refilled, so aElements has to be a separate vector that
    // holds the elements meanwhile.
    aList.Clear();
    for (const TOutlineObjectPtr& e : aElements) {
        aList.Add(e);
    }
}

// NextRec's start (or, turned round, its end) meets Rec's end; then whether NextRec's end closes the
// loop at the start point.
bool matchAtEitherEnd(TOutlineObject& NextRec, const TOutlineObject& Rec, double StartX, double StartY,
                      double tolerance, double closetolerance, bool& LoopClosed, TMatchFaults& faults)
{
    // The start is tried before the end. If Rec ends at (10,0) and NextRec runs from (10,5) to
    // (10,0), the second test matches and the swap makes it run from (10,0) to (10,5), so the
    // chain keeps one direction.
    if (!PointsMatchWithinWindow(NextRec.FX1, NextRec.FY1, Rec.FX2, Rec.FY2, tolerance, faults)) {
        if (!PointsMatchWithinWindow(NextRec.FX2, NextRec.FY2, Rec.FX2, Rec.FY2, tolerance, faults)) {
            return false;
        }
        NextRec.SwapPoints();
    }
    // Tested after a possible swap, so FX2 and FY2 are the free end. On a failed match LoopClosed
    // is not written, which is why callers set it to false beforehand.
    LoopClosed = PointsMatchWithinWindow(NextRec.FX2, NextRec.FY2, StartX, StartY, closetolerance, faults);
    return true;
}

}  // namespace

// --- Matching without moving points ---

bool TBoardOutlineObjectList::MatchObjectAtEitherEndAndClose(TOutlineObject& NextRec, const TOutlineObject& Rec,
                                                             double StartX, double StartY, double tolerance,
                                                             double closetolerance, bool& LoopClosed)
{
    LoopClosed = false;
    TMatchFaults faults;
    const bool matched = matchAtEitherEnd(NextRec, Rec, StartX, StartY, tolerance, closetolerance, LoopClosed, faults);
    // Faults are collected during the match and shown once afterwards, whether or not it
    // succeeded.
    ShowMatchFaults(faults);
    return matched;
}

bool TBoardOutlineObjectList::MatchObjectAtEitherEnd(TOutlineObject& NextRec, const TOutlineObject& StartRec,
                                                     const TOutlineObject& Rec, double tolerance,
                                                     double closetolerance, bool& LoopClosed)
{
    return MatchObjectAtEitherEndAndClose(NextRec, Rec, StartRec.FX1, StartRec.FY1, tolerance, closetolerance,
                                          LoopClosed);
}

bool GrowMatchedChain(TLoopIndex& aIndex, TBoardOutlineObjectList& aChain, TOutlineObjectPtr aCurrent,
                      double aStartX, double aStartY, double tolerance, double closetolerance, TMatchFaults& faults)
{
    // aCurrent must already be in aChain and out of the index, as StartChain leaves it. Every
    // round takes one element out of the index, so the loop ends at the latest when none is
    // waiting.
    for (;;) {
        const double endX = aCurrent->FX2;
        const double endY = aCurrent->FY2;
        if (!std::isfinite(endX) || !std::isfinite(endY)) {
            // Nothing can match an end without a value; the plain search would say so for every
            // element it tried, once is enough.
            const int first = aIndex.FirstWaiting();
            if (first >= 0) {
                const TOutlineObject& e = *aIndex.Element(first);
                // The result is ignored on purpose; the call is made for what it records in
                // faults.
                PointsMatchWithinWindow(e.FX1, e.FY1, endX, endY, tolerance, faults);
            }
            return false;
        }
        // The window test of the matching step, start before end, without reversing anything yet.
        const int found = aIndex.FirstAccepted(endX, endY, [&](int rank) {
            const TOutlineObject& e = *aIndex.Element(rank);
            return PointsMatchWithinWindow(e.FX1, e.FY1, endX, endY, tolerance, faults) ||
                   PointsMatchWithinWindow(e.FX2, e.FY2, endX, endY, tolerance, faults);
        });
        if (found < 0) {
            return false;
        }
        const TOutlineObjectPtr next = aIndex.Element(found);
        bool closed = false;
        // The search has just accepted this element with the same window, so the return value is
        // not needed. This call does the reversal and finds out whether the loop is closed.
        matchAtEitherEnd(*next, *aCurrent, aStartX, aStartY, tolerance, closetolerance, closed, faults);
        aIndex.Remove(found);
        aChain.Add(next);
        // The chain stops at the first closure, even if another waiting element would also meet
        // this end.
        if (closed) {
            return true;
        }
        aCurrent = next;
    }
}

bool TBoardOutlineObjectList::CreateLoops(TBoardOutlineObjectList& theList, double tolerance,
                                          double closetolerance, TOutlineLists& Temp_List)
{
    TLoopIndex index(elements_of(theList), tolerance);
    std::vector<TBoardOutlineObjectListPtr> loops;
    TBoardOutlineObjectListPtr failedChain;
    TMatchFaults faults;
    while (index.WaitingCount() > 0) {
        auto loop = std::make_shared<TBoardOutlineObjectList>();
        const TOutlineObjectPtr start = index.StartChain(*loop);
        // Elements that stand alone in loops count as closed without any search, since the growing
        // step is skipped for them.
        const bool closed = IsStandAloneInLoops(start->FElement) ||
                            GrowMatchedChain(index, *loop, start, start->FX1, start->FY1, tolerance, closetolerance, faults);
        if (!closed) {
            // One open chain ends the whole call; elements not yet taken remain in the index and
            // go back to theList below.
            failedChain = loop;
            break;
        }
        Temp_List.Add(loop);
        loops.push_back(loop);
    }
    ShowMatchFaults(faults);
    // theList keeps what was not taken, in its order.
    replace_elements(theList, index.Waiting());
    if (!failedChain) {
        // Loops that were in Temp_List before the call count as well, so true does not prove that
        // this call added one.
        return Temp_List.Count() > 0;
    }
    // The elements taken go back to the front of this list: the loops' in loop order, then the failed
    // chain's. Only the loops this call made give theirs back; they stay in Temp_List, empty.
    std::vector<TOutlineObjectPtr> restored;
    for (const TBoardOutlineObjectListPtr& loop : loops) {
        restored.insert(restored.end(), loop->begin(), loop->end());
        loop->Clear();
    }
    restored.insert(restored.end(), failedChain->begin(), failedChain->end());
    // With loops A and B, failed chain C and present content X, this list becomes A, B, C, X. If
    // theList is this list, X is the untaken rest put back above. Elements reversed during
    // matching keep their new direction.
    restored.insert(restored.end(), begin(), end());
    replace_elements(*this, restored);
    return false;
}

int TBoardOutlineObjectList::AddThenRemoveObject(const TOutlineObjectPtr& aObj, TBoardOutlineObjectList& ToList,
                                                 TBoardOutlineObjectList& FromList)
{
    const TOutlineObjectPtr held = aObj;  // aObj may be a reference into FromList
    const int index = ToList.Add(held);
    // Extracting from the same list would take out the element that has just been added.
    if (&FromList != &ToList) {
        FromList.Extract(held);
    }
    return index;
}

// --- Chains with gap closing ---

bool TBoardOutlineObjectList::FindEndMatchedElements(const TOutlineObjectPtr& aCurrentObject, double aTolerance,
                                                     TBoardOutlineObjectList& tmpList,
                                                     TBoardOutlineObjectList& ThisShape)
{
    if (ThisShape.Count() == 0) {
        return false;  // a chain needs its start
    }
    std::vector<TOutlineObjectPtr> heap = elements_of(tmpList);
    // Arcs are retried at ten times the tolerance while the chain grows, so the search radius
    // comes from GapClosingSearchRadius and not straight from aTolerance.
    TLoopIndex index(heap, GapClosingSearchRadius(heap, aTolerance));
    // The first element of ThisShape is the start the chain has to return to, while aCurrentObject
    // is the end being extended.
    const bool closed = GrowGapClosedChain(index, ThisShape, aCurrentObject, aTolerance);
    replace_elements(tmpList, index.Waiting());
    return closed;
}

bool TBoardOutlineObjectList::CreateListsOfEndMatchingElements(double aTolerance, TOutlineLists& Lists) const
{
    TBoardOutlineObjectList working;
    working.AddFromList(*this);
    std::vector<TOutlineObjectPtr> heap = elements_of(working);
    TLoopIndex index(heap, GapClosingSearchRadius(heap, aTolerance));
    while (index.WaitingCount() > 0) {
        TBoardOutlineObjectListPtr chain = NewOwningList();
        chain->AddListProperties(*this);
        const TOutlineObjectPtr start = index.StartChain(*chain);
        // Whether the chain closed is not looked at: open chains are added too, unlike in
        // CreateLoops, where one ends the call.
        if (!IsStandAloneInShapes(start->FElement)) {
            GrowGapClosedChain(index, *chain, start, aTolerance);
        }
        Lists.Add(chain);
    }
    return Lists.Count() > 0;
}

bool TBoardOutlineObjectList::CloseGapsIgnoreShapes(double aTolerance)
{
    TOutlineLists chains;
    // The list is cleared only once chains exist to refill it. True says that the elements were
    // regrouped, not that every chain is closed.
    if (!CreateListsOfEndMatchingElements(aTolerance, chains)) {
        return false;
    }
    Clear();
    MoveObjectsFromLists(chains);
    return true;
}

void TBoardOutlineObjectList::CloseGapsForShape()
{
    const int count = Count();
    if (count < 2) {
        return;
    }
    // Each start is put on the end of the element before it, however wide the gap: after an end at
    // (10,0), a start at (10,2) becomes (10,0). The elements must therefore already be in chain
    // order. For arcs only the start point is written, not centre, radius or angles.
    for (int i = 1; i < count; ++i) {
        Get(i)->FX1 = Get(i - 1)->FX2;
        Get(i)->FY1 = Get(i - 1)->FY2;
    }
    // The first start goes on the last end, which makes the shape closed.
    Get(0)->FX1 = Get(count - 1)->FX2;
    Get(0)->FY1 = Get(count - 1)->FY2;
}

bool TBoardOutlineObjectList::CloseGapsSimple(double aTolerance)
{
    // A list led by a text element is left as it is and reported as done.
    if (Count() > 0 && Get(0)->FElement == etText) {
        return true;
    }
    TOutlineLists shapes;
    // CreateShapes provides the chain order that CloseGapsForShape depends on. If it fails, the
    // method returns before this list is cleared.
    if (!CreateShapes(aTolerance, aTolerance, shapes)) {
        return false;
    }
    for (const TBoardOutlineObjectListPtr& shape : shapes) {
        shape->CloseGapsForShape();
    }
    Clear();
    for (const TBoardOutlineObjectListPtr& shape : shapes) {
        AddDataFromList(*shape);
    }
    return MakeListWithTolerance(*this, aTolerance, aTolerance);
}

// --- Loop labels ---

void TBoardOutlineObjectList::AssignLoopLabelsExt(const TOutlineLists& aLists)
{
    // The label is the position in aLists, from 0. Unlike AssignLoopLabels, nothing is added to
    // this list.
    for (int i = 0; i < aLists.Count(); ++i) {
        aLists.Get(i)->AssignLoopLabelForList(i);
    }
}

void TBoardOutlineObjectList::AssignLoopLabels(const TOutlineLists& Loops)
{
    for (int i = 0; i < Loops.Count(); ++i) {
        // Copied first: Loops may hold this list itself.
        const std::vector<TOutlineObjectPtr> loop = elements_of(*Loops.Get(i));
        for (const TOutlineObjectPtr& e : loop) {
            // The elements are shared, so the label also shows in the source loop, and an element
            // found in two loops keeps the later number.
            e->FLoopLabel = i;
            Add(e);
        }
    }
}
