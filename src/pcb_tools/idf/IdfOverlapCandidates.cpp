/*
 * Finds which outlines could overlap by comparing their bounding boxes, a cheap step that narrows
 * down the pairs. LinesBox makes a box, IsFinite tells whether it can be compared, and
 * TouchingBoxPairs sweeps the boxes from left to right.
 */
#include "pcb_tools/idf/detail/OverlapCandidates.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace idf_overlap {

Box LinesBox(const TBoardOutlineObjectList& aLines)
{
    if (aLines.Count() == 0)
        return Box{};
    const TOutlineObject& first = *aLines.Get(0);
    // Starting from a real point keeps the default Box values from stretching the result.
    Box b{first.FX1, first.FY1, first.FX1, first.FY1};
    for (const TOutlineObjectPtr& e : aLines) {
        b.xl = std::min({b.xl, e->FX1, e->FX2});
        b.yl = std::min({b.yl, e->FY1, e->FY2});
        b.xh = std::max({b.xh, e->FX1, e->FX2});
        b.yh = std::max({b.yh, e->FY1, e->FY2});
    }
    return b;
}

bool IsFinite(const Box& aBox)
{
    return std::isfinite(aBox.xl) && std::isfinite(aBox.yl) && std::isfinite(aBox.xh) && std::isfinite(aBox.yh);
}

// The left edges must not be NaN, or the sort has no valid order. Boxes that share just an edge
// count as touching: x ranges 0..2 and 2..5 pass the x test.
std::vector<std::pair<int, int>> TouchingBoxPairs(const std::vector<Box>& aBoxes)
{
    std::vector<int> order(aBoxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return aBoxes[static_cast<size_t>(a)].xl < aBoxes[static_cast<size_t>(b)].xl;
    });
    std::vector<std::pair<int, int>> pairs;
    for (size_t k = 0; k < order.size(); ++k) {
        const Box& a = aBoxes[static_cast<size_t>(order[k])];
        for (size_t m = k + 1; m < order.size(); ++m) {
            const Box& b = aBoxes[static_cast<size_t>(order[m])];
            if (b.xl > a.xh)
                break;  // every later box starts further right still
            if (b.yl <= a.yh && a.yl <= b.yh)
                pairs.emplace_back(std::min(order[k], order[m]), std::max(order[k], order[m]));
        }
    }
    // Sorting makes the result independent of the sweep order.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

}  // namespace idf_overlap
