#pragma once
// Fixtures shared by the grouping, text output and list-of-outlines tests.
#include <string>
#include <vector>

#include "geometry/OutlineList.h"

namespace grouping_test {

// Four lines, anticlockwise, from (x, y) with side `size`, all with loop label `label`.
inline void addSquare(TBoardOutlineObjectList& list, double x, double y, double size, int label = 0)
{
    const int first = list.Count();
    list.AddLine(x, y, x + size, y);
    list.AddLine(x + size, y, x + size, y + size);
    list.AddLine(x + size, y + size, x, y + size);
    list.AddLine(x, y + size, x, y);
    for (int i = first; i < list.Count(); ++i) {
        list.GetRecord(i)->FLoopLabel = label;
    }
}

inline std::vector<std::string> namesOf(const TOutlineLists& lists)
{
    std::vector<std::string> names;
    for (const TBoardOutlineObjectListPtr& list : lists) {
        names.push_back(list->fListName);
    }
    return names;
}

inline std::vector<int> countsOf(const TOutlineLists& lists)
{
    std::vector<int> counts;
    for (const TBoardOutlineObjectListPtr& list : lists) {
        counts.push_back(list->Count());
    }
    return counts;
}

inline std::vector<int> labelsOf(const TBoardOutlineObjectList& list)
{
    std::vector<int> labels;
    for (const TOutlineObjectPtr& e : list) {
        labels.push_back(e->FLoopLabel);
    }
    return labels;
}

}  // namespace grouping_test
