// The grid index behind loop building, and the window match it serves.
#include "geometry/LoopIndex.h"

#include <algorithm>
#include <cmath>

#include "geometry/Notices.h"
#include "rtl/Strings.h"

namespace {

// Cell coordinates stay far inside 64 bits, and the division that finds them keeps its rounding error
// far below one cell.
constexpr double kMaxCellCoordinate = 1099511627776.0;  // 2^40
// The grid is sized so that the largest coordinate is at most this many cells from the origin.
constexpr double kCellsPerRange = 1073741824.0;  // 2^30

bool difference_faults(double a, double b, double difference)
{
    return std::isnan(difference) || (std::isinf(difference) && std::isfinite(a) && std::isfinite(b));
}

double largest_coordinate(const std::vector<TOutlineObjectPtr>& elements)
{
    double largest = 0;
    for (const TOutlineObjectPtr& e : elements) {
        for (const double v : {e->FX1, e->FY1, e->FX2, e->FY2}) {
            if (std::isfinite(v)) {
                largest = std::max(largest, std::fabs(v));
            }
        }
    }
    return largest;
}

}  // namespace

bool PointsMatchWithinWindow(double x1, double y1, double x2, double y2, double tol, TMatchFaults& faults)
{
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    if (difference_faults(x1, x2, dx) || difference_faults(y1, y2, dy)) {
        faults.push_back(rtl::FloatToStr(x1) + " " + rtl::FloatToStr(x2));
        return false;
    }
    return std::fabs(dx) <= tol && std::fabs(dy) <= tol;
}

void ShowMatchFaults(const TMatchFaults& faults)
{
    for (const std::string& text : faults) {
        ShowNotice(text);
    }
}

bool IsStandAloneInLoops(TElementType aKind)
{
    switch (aKind) {
        case etLine:
        case etArc:
        case etText:
        case etRoundedRectangle:
        case etChampheredRectangle:
            return false;
        default:
            return true;
    }
}

bool IsStandAloneInShapes(TElementType aKind) { return aKind >= etCircle && aKind <= etHole; }

// --- TLoopIndex ---

TLoopIndex::TLoopIndex(std::vector<TOutlineObjectPtr> aElements, double aRadius)
    : fElements(std::move(aElements)),
      fWaiting(fElements.size(), true),
      fMovedSince(fElements.size(), false),
      fUnplaced(fElements.size(), false),
      fWaitingCount(Count())
{
    // The window reaches well past the radius, so that rounding in the match test or in finding a
    // cell can never leave a matching end outside it. Cells eight times the window put most ends
    // under one cell (a window crosses a border of its cell in one case of four per axis) and keep
    // the entries of unrelated ends in a cell few; the lower bound keeps cell coordinates small for
    // tiny or zero radii.
    const double radius = std::isfinite(aRadius) ? std::max(aRadius, 0.0) : 0.0;
    const double largest = largest_coordinate(fElements);
    fWindow = 1.5 * radius + largest * 1e-12;
    fCellSize = std::max({8.0 * fWindow, largest / kCellsPerRange, 1e-300});
    Rebuild();
}

bool TLoopIndex::CellOf(double x, double y, Cell& cell) const
{
    const double cx = std::floor(x / fCellSize);
    const double cy = std::floor(y / fCellSize);
    if (!(std::fabs(cx) < kMaxCellCoordinate && std::fabs(cy) < kMaxCellCoordinate)) {
        return false;  // not finite, or beyond the range the grid was sized for
    }
    cell = Cell{static_cast<std::int64_t>(cx), static_cast<std::int64_t>(cy)};
    return true;
}

bool TLoopIndex::FileEnds(int rank, std::vector<Entry>& into) const
{
    const TOutlineObject& e = *Element(rank);
    const std::size_t before = into.size();
    for (const auto& [x, y] : {std::pair{e.FX1, e.FY1}, std::pair{e.FX2, e.FY2}}) {
        Cell low;
        Cell high;
        if (!CellOf(x - fWindow, y - fWindow, low) || !CellOf(x + fWindow, y + fWindow, high)) {
            into.resize(before);
            return false;
        }
        for (std::int64_t cx = low.x; cx <= high.x; ++cx) {
            for (std::int64_t cy = low.y; cy <= high.y; ++cy) {
                into.push_back(Entry{Cell{cx, cy}, rank});
            }
        }
    }
    return true;
}

namespace {

// The two cell numbers mixed so that every bit of both reaches the low bits the table uses.
std::size_t hashOf(std::int64_t x, std::int64_t y)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(y);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

}  // namespace

void TLoopIndex::Rebuild()
{
    fEntries.clear();
    fEntries.reserve(3 * fElements.size());
    fMoved.clear();
    fUnplacedWaiting.clear();
    for (int rank = 0; rank < Count(); ++rank) {
        fMovedSince[static_cast<std::size_t>(rank)] = false;
        if (!IsWaiting(rank)) {
            continue;
        }
        const bool placed = FileEnds(rank, fEntries);
        fUnplaced[static_cast<std::size_t>(rank)] = !placed;
        if (!placed) {
            fUnplacedWaiting.insert(rank);
        }
    }
    std::sort(fEntries.begin(), fEntries.end());
    // Both ends near one cell file the element there twice; once is enough.
    fEntries.erase(std::unique(fEntries.begin(), fEntries.end()), fEntries.end());
    std::size_t cells = 0;
    for (std::size_t i = 0; i < fEntries.size(); ++i) {
        cells += i == 0 || !(fEntries[i].cell == fEntries[i - 1].cell);
    }
    std::size_t size = 16;
    while (size < 2 * cells) {
        size *= 2;
    }
    fSlots.assign(size, Slot{});
    for (std::size_t first = 0; first < fEntries.size();) {
        std::size_t last = first + 1;
        while (last < fEntries.size() && fEntries[last].cell == fEntries[first].cell) {
            ++last;
        }
        Slot& slot = fSlots[SlotOf(fEntries[first].cell)];
        slot = Slot{fEntries[first].cell, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)};
        first = last;
    }
}

std::size_t TLoopIndex::SlotOf(const Cell& cell) const
{
    const std::size_t mask = fSlots.size() - 1;
    std::size_t at = hashOf(cell.x, cell.y) & mask;
    while (fSlots[at].last != 0 && !(fSlots[at].cell == cell)) {
        at = (at + 1) & mask;
    }
    return at;
}

std::pair<const TLoopIndex::Entry*, const TLoopIndex::Entry*> TLoopIndex::Run(const Cell& cell) const
{
    const Slot& slot = fSlots[SlotOf(cell)];
    return {fEntries.data() + slot.first, fEntries.data() + slot.last};
}

int TLoopIndex::FirstWaiting() const
{
    while (fFirstWaiting < Count() && !IsWaiting(fFirstWaiting)) {
        ++fFirstWaiting;
    }
    return fFirstWaiting < Count() ? fFirstWaiting : -1;
}

void TLoopIndex::Remove(int rank)
{
    if (!IsWaiting(rank)) {
        return;
    }
    // Entries are dropped lazily: a taken element's entries simply stop counting.
    fWaiting[static_cast<std::size_t>(rank)] = false;
    fUnplacedWaiting.erase(rank);
    --fWaitingCount;
}

TOutlineObjectPtr TLoopIndex::StartChain(TBoardOutlineObjectList& aChain)
{
    const int first = FirstWaiting();
    TOutlineObjectPtr start = Element(first);
    Remove(first);
    aChain.Add(start);
    return start;
}

void TLoopIndex::Refile(int rank)
{
    if (!IsWaiting(rank)) {
        return;
    }
    const auto at = static_cast<std::size_t>(rank);
    if (fMovedSince[at]) {
        std::erase_if(fMoved, [rank](const Entry& e) { return e.rank == rank; });
    }
    fMovedSince[at] = true;
    fUnplacedWaiting.erase(rank);
    fUnplaced[at] = !FileEnds(rank, fMoved);
    if (fUnplaced[at]) {
        fUnplacedWaiting.insert(rank);
    }
    // Moved entries are searched one by one; when they pile up, they go back into the sorted ones.
    if (fMoved.size() > 64 + fElements.size() / 16) {
        Rebuild();
    }
}

std::vector<TOutlineObjectPtr> TLoopIndex::Waiting() const
{
    std::vector<TOutlineObjectPtr> waiting;
    waiting.reserve(static_cast<std::size_t>(fWaitingCount));
    for (int rank = 0; rank < Count(); ++rank) {
        if (IsWaiting(rank)) {
            waiting.push_back(Element(rank));
        }
    }
    return waiting;
}

void TLoopIndex::Candidates(double x, double y, int after, std::vector<int>& out) const
{
    out.clear();
    Cell cell{};
    if (!CellOf(x, y, cell)) {
        for (int rank = std::max(after + 1, 0); rank < Count(); ++rank) {
            if (IsWaiting(rank)) {
                out.push_back(rank);
            }
        }
        return;
    }
    const auto [first, last] = Run(cell);
    for (const Entry* e = first; e != last; ++e) {
        if (e->rank > after && Live(*e, false)) {
            out.push_back(e->rank);
        }
    }
    for (const Entry& e : fMoved) {
        if (e.cell == cell && e.rank > after && Live(e, true)) {
            out.push_back(e.rank);
        }
    }
    out.insert(out.end(), fUnplacedWaiting.upper_bound(after), fUnplacedWaiting.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

double GapClosingSearchRadius(const std::vector<TOutlineObjectPtr>& aElements, double aTolerance)
{
    if (aTolerance > 0) {
        return 10.0 * aTolerance;  // two arcs whose circles touch are tried again at ten times the tolerance
    }
    // A tolerance of 0 compares relatively (1E-12 of the smaller value, at least 1E-12); ends moved by
    // gap closing may grow a little beyond the largest coordinate seen now.
    return 1e-12 * (2.0 * largest_coordinate(aElements) + 1.0);
}
