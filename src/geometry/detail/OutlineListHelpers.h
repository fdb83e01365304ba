#pragma once
// Private helpers of the outline-list sources: a list's bounds, tolerant comparisons of values and
// points, and removal of marked elements. Owning lists and copies are NewOwningList and OwningCopy
// (geometry/OutlineList.h).
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/OutlineList.h"
#include "rtl/Math.h"

namespace outline_detail {

// A list's bounding rectangle as GetBoundingRectangle gives it.
struct TBounds {
    double xl = 0, yl = 0, xh = 0, yh = 0;
};

inline TBounds BoundsOf(const TBoardOutlineObjectList& aList)
{
    TBounds b;
    aList.GetBoundingRectangle(b.xl, b.yl, b.xh, b.yh);
    return b;
}

inline bool Within(double a, double b, double aTol) { return rtl::CompareWithTolerance(a, b, aTol) == 0; }

inline bool PointsWithin(double x1, double y1, double x2, double y2, double aTol)
{
    return Within(x1, x2, aTol) && Within(y1, y2, aTol);
}

// Distance between an element's two points: a line's length, an arc's chord.
inline double ChordLength(const TOutlineObject& e) { return std::hypot(e.FX2 - e.FX1, e.FY2 - e.FY1); }

// Removes the elements whose mark is set, keeping the order of the rest, in one pass.
inline void RemoveMarked(TBoardOutlineObjectList& aList, const std::vector<bool>& aMarks)
{
    std::vector<TOutlineObjectPtr> kept;
    kept.reserve(static_cast<std::size_t>(aList.Count()));
    for (int i = 0; i < aList.Count(); ++i) {
        if (static_cast<std::size_t>(i) >= aMarks.size() || !aMarks[static_cast<std::size_t>(i)]) {
            kept.push_back(aList.Get(i));
        }
    }
    aList.Clear();
    for (TOutlineObjectPtr& element : kept) {
        aList.Add(std::move(element));
    }
}

// Takes the marked elements out of aList and appends them to aTarget, highest index first.
inline void ExtractMarkedDescending(TBoardOutlineObjectList& aList, const std::vector<bool>& aMarks,
                                    TBoardOutlineObjectList& aTarget)
{
    for (int i = aList.Count() - 1; i >= 0; --i) {
        if (static_cast<std::size_t>(i) < aMarks.size() && aMarks[static_cast<std::size_t>(i)]) {
            aTarget.Add(aList.Get(i));
        }
    }
    RemoveMarked(aList, aMarks);
}

}  // namespace outline_detail
