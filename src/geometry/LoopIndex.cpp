// The grid index behind loop building, and the window match it serves.
#include "geometry/LoopIndex.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "geometry/Notices.h"
#include "rtl/Strings.h"

namespace {

// Cell coordinates stay far inside 64 bits, and the division that finds them keeps its rounding error
// far below one cell.
constexpr double kMaxCellCoordinate = 1099511627776.0;  // 2^40
// The grid is sized so that the largest coordinate is at most this many cells from the origin.
constexpr double kCellsPerRange = 1073741824.0;  // 2^30
// Up to this many elements a plain scan of the waiting ones costs less than filing them.
constexpr int kPlainScanUpTo = 32;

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
    if (Count() <= kPlainScanUpTo) {
        fPlainScan = true;
        return;
    }
    const double radius = std::isfinite(aRadius) ? std::max(aRadius, 0.0) : 0.0;
    const double largest = largest_coordinate(fElements);
    fWindow = 1.5 * radius + largest * 1e-12;
    fCellSize = std::max({8.0 * fWindow, largest / kCellsPerRange, 1e-300});
    // Filed when first needed: a list already in chain order never needs it.
}

void TLoopIndex::EnsureFiled()
{
    if (!fPlainScan && !fFiled) {
        Rebuild();
    }
}

bool TLoopIndex::CellOf(double x, double y, Cell& cell) const
{
    if (fPlainScan) {
        return false;  // every waiting element is a candidate
    }
    const double cx = std::floor(x / fCellSize);
    const double cy = std::floor(y / fCellSize);
    if (!(std::fabs(cx) < kMaxCellCoordinate && std::fabs(cy) < kMaxCellCoordinate)) {
        return false;  // not finite, or beyond the range the grid was sized for
    }
    cell = Cell{static_cast<std::int64_t>(cx), static_cast<std::int64_t>(cy)};
    return true;
}

template <class Visit>
bool TLoopIndex::ForEachCell(int rank, Visit visit) const
{
    const TOutlineObject& e = *Element(rank);
    const std::pair<double, double> ends[2] = {{e.FX1, e.FY1}, {e.FX2, e.FY2}};
    Cell low[2];
    Cell high[2];
    for (int i = 0; i < 2; ++i) {
        const auto [x, y] = ends[i];
        if (!CellOf(x - fWindow, y - fWindow, low[i]) || !CellOf(x + fWindow, y + fWindow, high[i])) {
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        for (std::int64_t cx = low[i].x; cx <= high[i].x; ++cx) {
            for (std::int64_t cy = low[i].y; cy <= high[i].y; ++cy) {
                visit(Cell{cx, cy});
            }
        }
    }
    return true;
}

bool TLoopIndex::FileEnds(int rank, std::vector<Entry>& into) const
{
    return ForEachCell(rank, [&](const Cell& cell) { into.push_back(Entry{cell, rank}); });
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
    // Two passes over the elements in list order, the first counting each cell's run and the second
    // filling it, so each run takes its ranks in list order with no sort and no list of every entry.
    fFiled = true;
    fMoved.clear();
    fUnplacedWaiting.clear();
    fSlots.assign(16, Slot{});
    std::size_t used = 0;
    for (int rank = 0; rank < Count(); ++rank) {
        fMovedSince[static_cast<std::size_t>(rank)] = false;
        if (!IsWaiting(rank)) {
            continue;
        }
        // Both ends near one cell file the element there twice, one right after the other; once is
        // enough.
        const bool placed = ForEachCell(rank, [&](const Cell& cell) {
            Slot& slot = TakeSlot(cell, used);
            if (slot.lastRank != rank) {
                slot.lastRank = rank;
                ++slot.count;
            }
        });
        fUnplaced[static_cast<std::size_t>(rank)] = !placed;
        if (!placed) {
            fUnplacedWaiting.insert(rank);
        }
    }
    std::uint32_t offset = 0;
    for (Slot& slot : fSlots) {
        if (slot.count != 0) {
            slot.first = slot.last = offset;
            offset += slot.count;
            slot.lastRank = -1;
        }
    }
    fRuns.assign(offset, 0);
    for (int rank = 0; rank < Count(); ++rank) {
        if (!IsWaiting(rank) || fUnplaced[static_cast<std::size_t>(rank)]) {
            continue;
        }
        ForEachCell(rank, [&](const Cell& cell) {
            Slot& slot = fSlots[SlotOf(cell)];
            if (slot.lastRank != rank) {
                slot.lastRank = rank;
                fRuns[slot.last++] = rank;
            }
        });
    }
}

TLoopIndex::Slot& TLoopIndex::TakeSlot(const Cell& cell, std::size_t& used)
{
    std::size_t at = SlotOf(cell);
    if (fSlots[at].count != 0) {
        return fSlots[at];
    }
    if (2 * (used + 1) > fSlots.size()) {
        std::vector<Slot> old(2 * fSlots.size(), Slot{});
        old.swap(fSlots);
        for (const Slot& slot : old) {
            if (slot.count != 0) {
                fSlots[SlotOf(slot.cell)] = slot;
            }
        }
        at = SlotOf(cell);
    }
    ++used;
    fSlots[at].cell = cell;
    return fSlots[at];
}

std::size_t TLoopIndex::SlotOf(const Cell& cell) const
{
    const std::size_t mask = fSlots.size() - 1;
    std::size_t at = hashOf(cell.x, cell.y) & mask;
    while (fSlots[at].count != 0 && !(fSlots[at].cell == cell)) {
        at = (at + 1) & mask;
    }
    return at;
}

std::pair<const int*, const int*> TLoopIndex::Run(const Cell& cell) const
{
    Slot& slot = fSlots[SlotOf(cell)];
    if (slot.count == 0) {
        return {nullptr, nullptr};
    }
    // An element that stopped counting never counts again until the next rebuild.
    while (slot.first != slot.last && !Live(fRuns[slot.first], false)) {
        ++slot.first;
    }
    return {fRuns.data() + slot.first, fRuns.data() + slot.last};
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
    // Before filing, the element is filed with its points as they are then.
    if (fPlainScan || !fFiled || !IsWaiting(rank)) {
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

bool TLoopIndex::Candidates(double x, double y, int after, std::vector<int>& out, std::size_t limit)
{
    out.clear();
    limit = std::max<std::size_t>(limit, 1);
    if (!fPlainScan && !fFiled) {
        // The first waiting element, near or not, is the first candidate in list order; in a list in
        // chain order it is the one that follows, and the elements are never filed.
        const int first = FirstWaiting();
        if (after < first) {
            out.push_back(first);
            return fWaitingCount == 1;
        }
        Rebuild();
    }
    Cell cell{};
    if (!CellOf(x, y, cell)) {
        for (int rank = std::max(after + 1, 0); rank < Count(); ++rank) {
            if (IsWaiting(rank)) {
                if (out.size() == limit) {
                    return false;
                }
                out.push_back(rank);
            }
        }
        return true;
    }
    // Ranks above `cut` were left out of a source that had more than the limit.
    int cut = std::numeric_limits<int>::max();
    const auto [first, last] = Run(cell);
    for (const int* e = std::upper_bound(first, last, after); e != last; ++e) {
        if (Live(*e, false)) {
            if (out.size() == limit) {
                cut = out.back();
                break;
            }
            out.push_back(*e);
        }
    }
    const std::size_t fromRun = out.size();
    for (const Entry& e : fMoved) {
        if (e.cell == cell && e.rank > after && Live(e, true)) {
            out.push_back(e.rank);
        }
    }
    std::size_t unplaced = 0;
    for (auto it = fUnplacedWaiting.upper_bound(after); it != fUnplacedWaiting.end(); ++it) {
        if (unplaced == limit) {
            cut = std::min(cut, *std::prev(it));
            break;
        }
        out.push_back(*it);
        ++unplaced;
    }
    if (out.size() != fromRun) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    if (cut == std::numeric_limits<int>::max()) {
        return true;
    }
    out.erase(std::upper_bound(out.begin(), out.end(), cut), out.end());
    return false;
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
