#pragma once
// The search behind loop building and gap closing. Chaining takes, again and again, the first element
// still waiting in list order whose start or end lies near the end of the chain so far. A plain scan
// of the waiting elements costs n² comparisons for n elements; this index finds the same element by
// looking only at the elements whose ends lie in the grid cells around the chain's end.
//
// The index never decides a match itself: it hands out the waiting elements near a point in list
// order, and the caller applies exactly the test the plain scan would apply, so both pick the same
// element. Elements whose points cannot be placed in a cell (not finite, or far outside the range
// the grid was sized for) are handed out with every query, so that nothing is ever missed.
//
// Each end is filed under every cell that the window around it (the radius, with a margin) reaches,
// so a query looks in one cell only: the cell of its point, found through a hash of the cells.
//
// Filing costs more than it saves for a short list, and for a list whose elements already follow one
// another (a chain's next element is then the first waiting one): a short list is scanned plainly, and
// a longer one is filed only when a chain is first continued by another than the first waiting element.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geometry/OutlineList.h"

// What window tests met that a person is told about: the two X values of each test whose difference
// overflowed or had no value, in the order met. The routine that ran the tests shows them when it is
// done (ShowMatchFaults), so the test itself stays free of dialogs.
using TMatchFaults = std::vector<std::string>;

// Window match: |x1 - x2| <= tol and |y1 - y2| <= tol (exact equality with tol 0). A difference that
// overflows or has no value counts as no match and is recorded in `faults`.
bool PointsMatchWithinWindow(double x1, double y1, double x2, double y2, double tol, TMatchFaults& faults);
// One box per recorded fault, in order.
void ShowMatchFaults(const TMatchFaults& faults);

// Kinds that are a closed loop by themselves in loop building, and in shape building.
bool IsStandAloneInLoops(TElementType aKind);
bool IsStandAloneInShapes(TElementType aKind);

class TLoopIndex {
public:
    // Indexes the elements in their order (their rank); every element starts out waiting. aRadius is
    // the largest distance per coordinate at which queries must find an end.
    TLoopIndex(std::vector<TOutlineObjectPtr> aElements, double aRadius);

    int Count() const { return static_cast<int>(fElements.size()); }
    const TOutlineObjectPtr& Element(int rank) const { return fElements[static_cast<std::size_t>(rank)]; }
    bool IsWaiting(int rank) const { return fWaiting[static_cast<std::size_t>(rank)]; }
    int WaitingCount() const { return fWaitingCount; }
    // The waiting element first in list order; -1 when none waits.
    int FirstWaiting() const;
    // The element leaves the search (it joined a chain).
    void Remove(int rank);
    // The first waiting element leaves the search and starts aChain; it is returned.
    TOutlineObjectPtr StartChain(TBoardOutlineObjectList& aChain);
    // The element's points changed while it kept waiting: it is filed again under its new points.
    void Refile(int rank);
    // The waiting elements, in list order.
    std::vector<TOutlineObjectPtr> Waiting() const;

    // Waiting elements above rank `after` with an end within the index's radius of (x, y), together
    // with every element the grid cannot hold, in list order. May hand out a few more than that. About
    // `limit` at a time, those first in list order: false when more may remain, which the same call
    // with `after` at the last one handed out gives.
    bool Candidates(double x, double y, int after, std::vector<int>& out, std::size_t limit);
    // The first waiting element in list order for which accept(rank) holds, among the candidates
    // near (x, y); -1 when none.
    template <class Accept>
    int FirstAccepted(double x, double y, Accept accept);

private:
    struct Cell {
        std::int64_t x = 0;
        std::int64_t y = 0;
        auto operator<=>(const Cell&) const = default;
    };
    // One element filed under one cell near one of its ends.
    struct Entry {
        Cell cell;
        int rank = 0;
        auto operator<=>(const Entry&) const = default;
    };
    // Where a cell's run of ranks lies (in list order, each once); a slot with no count is free. The
    // run's start moves past the elements that stopped waiting in front of it, as chains mostly take
    // the elements of a cell in list order.
    struct Slot {
        Cell cell;
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::uint32_t count = 0;
        int lastRank = -1;
    };

    bool CellOf(double x, double y, Cell& cell) const;
    // Calls visit(cell) for every cell the windows of the element's ends reach, first end first; false,
    // with no call, when the grid cannot hold them.
    template <class Visit>
    bool ForEachCell(int rank, Visit visit) const;
    // Files the element under the cells its ends' windows reach, into `into`; false when the grid
    // cannot hold them.
    bool FileEnds(int rank, std::vector<Entry>& into) const;
    // Rebuilds the runs and their hash from the elements' current points.
    void Rebuild();
    // Files the waiting elements unless they are, or were filed already.
    void EnsureFiled();
    std::size_t SlotOf(const Cell& cell) const;
    // The slot for the cell, taken when free; the table doubles when half full.
    Slot& TakeSlot(const Cell& cell, std::size_t& used);
    // The run of ranks under one cell, from its first element still waiting.
    std::pair<const int*, const int*> Run(const Cell& cell) const;
    // An entry counts while its element waits and was not filed again since.
    bool Live(int rank, bool fromMoved) const
    {
        return IsWaiting(rank) && fMovedSince[static_cast<std::size_t>(rank)] == fromMoved;
    }
    bool Live(const Entry& e, bool fromMoved) const { return Live(e.rank, fromMoved); }

    std::vector<TOutlineObjectPtr> fElements;
    std::vector<bool> fWaiting;
    std::vector<int> fRuns;  // the ranks of every cell's run, one run after another
    mutable std::vector<Slot> fSlots;  // open addressing, a power of two long
    // Elements filed again after their points moved: their sorted entries are stale, their current
    // ones are in fMoved until the next rebuild.
    std::vector<bool> fMovedSince;
    std::vector<Entry> fMoved;
    std::vector<bool> fUnplaced;
    std::set<int> fUnplacedWaiting;
    // A short list is never filed: every query hands out all waiting elements, as a plain scan does.
    bool fPlainScan = false;
    bool fFiled = false;
    double fCellSize = 1.0;
    double fWindow = 0.0;  // half the side of the window an end is filed under
    int fWaitingCount = 0;
    mutable int fFirstWaiting = 0;
};

template <class Accept>
int TLoopIndex::FirstAccepted(double x, double y, Accept accept)
{
    EnsureFiled();
    Cell cell{};
    if (!CellOf(x, y, cell)) {
        // A point the grid cannot place: every waiting element is a candidate.
        for (int rank = std::max(FirstWaiting(), 0); rank < Count(); ++rank) {
            if (IsWaiting(rank) && accept(rank)) {
                return rank;
            }
        }
        return -1;
    }
    int best = -1;
    // The run is in list order: its first accepted entry is the earliest there.
    const auto [first, last] = Run(cell);
    for (const int* e = first; e != last; ++e) {
        if (Live(*e, false) && accept(*e)) {
            best = *e;
            break;
        }
    }
    for (const Entry& e : fMoved) {
        if (e.cell == cell && (best < 0 || e.rank < best) && Live(e, true) && accept(e.rank)) {
            best = e.rank;
        }
    }
    for (const int rank : fUnplacedWaiting) {
        if (best >= 0 && rank >= best) {
            break;
        }
        if (accept(rank)) {
            best = rank;
            break;
        }
    }
    return best;
}

// Grows a chain by matching only (no point moves): the first waiting element whose start or end lies
// within tolerance of the chain's end follows, reversed when its end matched, until one ends within
// closetolerance of (StartX, StartY). Elements that join are removed from the index and appended to
// aChain. True when the chain closed. Faults of the window tests are added to `faults`.
bool GrowMatchedChain(TLoopIndex& aIndex, TBoardOutlineObjectList& aChain, TOutlineObjectPtr aCurrent,
                      double aStartX, double aStartY, double tolerance, double closetolerance, TMatchFaults& faults);

// The radius a gap-closing index needs for aTolerance (the arc retry looks ten times as far).
double GapClosingSearchRadius(const std::vector<TOutlineObjectPtr>& aElements, double aTolerance);

// The shapes CreateShapesWithErrorList makes, made of aList's own elements rather than of copies: the
// elements leave aList, which is empty afterwards. For a large list not needed again, where the copies
// are the cost.
bool TakeShapesWithErrorList(TBoardOutlineObjectList& aList, double aTolerance, TOutlineLists& Lists);

// Grows aChain (first element: the chain's start; aCurrent: its last) with gap closing, trying the
// waiting elements in list order exactly as the plain search would. True when the chain closed.
bool GrowGapClosedChain(TLoopIndex& aIndex, TBoardOutlineObjectList& aChain, TOutlineObjectPtr aCurrent,
                        double aTolerance);
