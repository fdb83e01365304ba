// Outline list: re-closing shapes so that neighbours meet, and merging collinear neighbouring lines.
#include <vector>

#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/OutlineList.h"
#include "rtl/Math.h"

namespace {

constexpr double kGradientTolerance = 0.01;

}  // namespace

bool TBoardOutlineObjectList::ReCalculateEndPoints(double aTolerance)
{
    TOutlineLists shapes;
    if (!CreateShapes(aTolerance, aTolerance, shapes)) {
        return false;
    }
    int apart = 0;
    for (const TBoardOutlineObjectListPtr& shape : shapes) {
        apart += CloseGapsInSingleShapeList(*shape, aTolerance);
    }
    if (apart > 0) {
        return false;
    }
    Clear();
    for (const TBoardOutlineObjectListPtr& shape : shapes) {
        AddDataFromList(*shape);
    }
    return true;
}

int TBoardOutlineObjectList::JoinAdjacentLinesWithSameGradient()
{
    if (!ContainsLinesOnly()) {
        return 0;
    }
    // Disjoint pairs: after a merge the next pair is skipped, so a run of four collinear lines becomes
    // two lines here and one on a repeated pass, and no merged line ever covers a line still present.
    std::vector<bool> merged(static_cast<std::size_t>(Count()), false);
    int removed = 0;
    for (int i = 0; i + 1 < Count(); ++i) {
        TOutlineObject& first = *Get(i);
        const TOutlineObject& second = *Get(i + 1);
        if (rtl::CompareWithTolerance(first.CalcGradient(), second.CalcGradient(), kGradientTolerance) != 0) {
            continue;
        }
        first.FX2 = second.FX2;
        first.FY2 = second.FY2;
        merged[static_cast<std::size_t>(i + 1)] = true;
        ++removed;
        ++i;
    }
    outline_detail::RemoveMarked(*this, merged);
    return removed;
}

void TBoardOutlineObjectList::JoinAdjacentLinesWithSameGradientForLists(const TOutlineLists& Lists)
{
    for (const TBoardOutlineObjectListPtr& list : Lists) {
        list->JoinAdjacentLinesWithSameGradient();
    }
}
