#pragma once
// Small helpers shared by the arc recognition, joining and clean-up sources.
#include <cstddef>
#include <vector>

#include "geometry/OutlineList.h"
#include "rtl/Math.h"

namespace outline_arcs {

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

inline bool Within(double a, double b, double aTol) { return rtl::CompareWithTolerance(a, b, aTol) == 0; }

}  // namespace outline_arcs
