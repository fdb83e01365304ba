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
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "geometry/OutlineList.h"

// Window match: |x1 - x2| <= tol and |y1 - y2| <= tol (exact equality with tol 0). A difference that
// overflows or has no value is shown in a message box with the two X values and counts as no match.
bool PointsMatchWithinWindow(double x1, double y1, double x2, double y2, double tol);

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
    // The element's points changed while it kept waiting: it is filed again under its new points.
    void Refile(int rank);
    // The waiting elements, in list order.
    std::vector<TOutlineObjectPtr> Waiting() const;

    // Waiting elements above rank `after` with an end within the index's radius of (x, y), together
    // with every element the grid cannot hold, in list order. May hand out a few more than that.
    void Candidates(double x, double y, int after, std::vector<int>& out) const;
    // The first waiting element in list order for which accept(rank) holds, among the candidates
    // near (x, y); -1 when none.
    template <class Accept>
    int FirstAccepted(double x, double y, Accept accept) const;

private:
    struct Cell {
        std::int64_t x;
        std::int64_t y;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        std::size_t operator()(const Cell& c) const noexcept
        {
            return static_cast<std::size_t>(c.x * 0x9E3779B97F4A7C15ULL ^ (c.y + 0x632BE59BD9B4E019ULL));
        }
    };
    // Ranks filed under each cell, ascending.
    using Bucket = std::vector<int>;

    bool CellOf(double x, double y, Cell& cell) const;
    void File(int rank);
    void Unfile(int rank);
    bool QueryCells(double x, double y, Cell& centre) const;

    std::vector<TOutlineObjectPtr> fElements;
    std::vector<bool> fWaiting;
    // The cells each element is filed under (start, end); the first is unused for unfiled elements.
    std::vector<std::pair<Cell, Cell>> fFiledAt;
    std::vector<bool> fUnplaced;
    std::unordered_map<Cell, Bucket, CellHash> fGrid;
    std::set<int> fUnplacedWaiting;
    double fCellSize = 1.0;
    int fWaitingCount = 0;
    mutable int fFirstWaiting = 0;
};

template <class Accept>
int TLoopIndex::FirstAccepted(double x, double y, Accept accept) const
{
    int best = -1;
    Cell centre{};
    if (QueryCells(x, y, centre)) {
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = fGrid.find(Cell{centre.x + dx, centre.y + dy});
                if (found == fGrid.end()) {
                    continue;
                }
                for (const int rank : found->second) {
                    if (best >= 0 && rank >= best) {
                        break;
                    }
                    if (accept(rank)) {
                        best = rank;
                        break;
                    }
                }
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
    // A point the grid cannot place: every waiting element is a candidate.
    for (int rank = FirstWaiting(); rank >= 0 && rank < Count(); ++rank) {
        if (IsWaiting(rank) && accept(rank)) {
            return rank;
        }
    }
    return -1;
}

// Grows a chain by matching only (no point moves): the first waiting element whose start or end lies
// within tolerance of the chain's end follows, reversed when its end matched, until one ends within
// closetolerance of (StartX, StartY). Elements that join are removed from the index and appended to
// aChain. True when the chain closed.
bool GrowMatchedChain(TLoopIndex& aIndex, TBoardOutlineObjectList& aChain, TOutlineObjectPtr aCurrent,
                      double aStartX, double aStartY, double tolerance, double closetolerance);

// The radius a gap-closing index needs for aTolerance (the arc retry looks ten times as far).
double GapClosingSearchRadius(const std::vector<TOutlineObjectPtr>& aElements, double aTolerance);

// Grows aChain (first element: the chain's start; aCurrent: its last) with gap closing, trying the
// waiting elements in list order exactly as the plain search would. True when the chain closed.
bool GrowGapClosedChain(TLoopIndex& aIndex, TBoardOutlineObjectList& aChain, TOutlineObjectPtr aCurrent,
                        double aTolerance);
