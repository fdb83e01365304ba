#pragma once
// The bounding rectangle of outline lists, and a check of it, for tests that look at where shapes lie.
#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/OutlineList.h"

namespace testsupport {

struct Rect {
    double xl = 0, yl = 0, xh = 0, yh = 0;
};

inline Rect boundsOf(const TBoardOutlineObjectList& list)
{
    Rect r;
    list.GetBoundingRectangle(r.xl, r.yl, r.xh, r.yh);
    return r;
}

inline Rect boundsOf(const TOutlineLists& lists)
{
    Rect all{1e18, 1e18, -1e18, -1e18};
    for (const auto& list : lists) {
        const Rect r = boundsOf(*list);
        all = {std::min(all.xl, r.xl), std::min(all.yl, r.yl), std::max(all.xh, r.xh), std::max(all.yh, r.yh)};
    }
    return all;
}

inline void expectBounds(const TBoardOutlineObjectList& list, Rect expected, double tol)
{
    const Rect r = boundsOf(list);
    EXPECT_NEAR(r.xl, expected.xl, tol);
    EXPECT_NEAR(r.yl, expected.yl, tol);
    EXPECT_NEAR(r.xh, expected.xh, tol);
    EXPECT_NEAR(r.yh, expected.yh, tol);
}

}  // namespace testsupport
