// The grid index behind loop building, and the window match it serves.
#include "geometry/LoopIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/vcl/Dialogs.h"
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

bool PointsMatchWithinWindow(double x1, double y1, double x2, double y2, double tol)
{
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    if (difference_faults(x1, x2, dx) || difference_faults(y1, y2, dy)) {
        ShowMessage(rtl::FloatToStr(x1) + " " + rtl::FloatToStr(x2));
        return false;
    }
    return std::fabs(dx) <= tol && std::fabs(dy) <= tol;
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
      fFiledAt(fElements.size()),
      fUnplaced(fElements.size(), false),
      fWaitingCount(Count())
{
    // Twice the radius (with a margin for rounding) keeps every end within reach in the 3 x 3 cells
    // around a query point; the lower bound keeps cell coordinates small for tiny or zero radii.
    const double radius = std::isfinite(aRadius) ? std::max(aRadius, 0.0) : 0.0;
    fCellSize = std::max({2.0 * radius * (1.0 + 1e-9), largest_coordinate(fElements) / kCellsPerRange, 1e-300});
    fGrid.reserve(fElements.size());
    for (int rank = 0; rank < Count(); ++rank) {
        File(rank);
    }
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

bool TLoopIndex::QueryCells(double x, double y, Cell& centre) const { return CellOf(x, y, centre); }

void TLoopIndex::File(int rank)
{
    const TOutlineObject& e = *Element(rank);
    auto& [startCell, endCell] = fFiledAt[static_cast<std::size_t>(rank)];
    if (!CellOf(e.FX1, e.FY1, startCell) || !CellOf(e.FX2, e.FY2, endCell)) {
        fUnplaced[static_cast<std::size_t>(rank)] = true;
        fUnplacedWaiting.insert(rank);
        return;
    }
    fUnplaced[static_cast<std::size_t>(rank)] = false;
    for (const Cell& cell : {startCell, endCell}) {
        Bucket& bucket = fGrid[cell];
        const auto at = std::lower_bound(bucket.begin(), bucket.end(), rank);
        if (at == bucket.end() || *at != rank) {
            bucket.insert(at, rank);
        }
    }
}

void TLoopIndex::Unfile(int rank)
{
    if (fUnplaced[static_cast<std::size_t>(rank)]) {
        fUnplacedWaiting.erase(rank);
        return;
    }
    const auto& [startCell, endCell] = fFiledAt[static_cast<std::size_t>(rank)];
    for (const Cell& cell : {startCell, endCell}) {
        const auto found = fGrid.find(cell);
        if (found == fGrid.end()) {
            continue;  // both ends in one cell: already taken out
        }
        Bucket& bucket = found->second;
        const auto at = std::lower_bound(bucket.begin(), bucket.end(), rank);
        if (at != bucket.end() && *at == rank) {
            bucket.erase(at);
        }
        if (bucket.empty()) {
            fGrid.erase(found);
        }
    }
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
    Unfile(rank);
    fWaiting[static_cast<std::size_t>(rank)] = false;
    --fWaitingCount;
}

void TLoopIndex::Refile(int rank)
{
    if (!IsWaiting(rank)) {
        return;
    }
    Unfile(rank);
    File(rank);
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
    Cell centre{};
    if (!QueryCells(x, y, centre)) {
        for (int rank = std::max(after + 1, 0); rank < Count(); ++rank) {
            if (IsWaiting(rank)) {
                out.push_back(rank);
            }
        }
        return;
    }
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto found = fGrid.find(Cell{centre.x + dx, centre.y + dy});
            if (found == fGrid.end()) {
                continue;
            }
            const Bucket& bucket = found->second;
            out.insert(out.end(), std::upper_bound(bucket.begin(), bucket.end(), after), bucket.end());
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
