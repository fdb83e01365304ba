#pragma once
// Small fixtures shared by the outline list tests.
#include <memory>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"

namespace outline_test {

// A list of `count` unit lines along Y = y, the i-th starting at x = i.
inline TBoardOutlineObjectListPtr lineList(int count, const std::string& name = "", double y = 0.0)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->fListName = name;
    for (int i = 0; i < count; ++i) {
        list->AddLine(i, y, i + 1.0, y);
    }
    return list;
}

// The elements a list holds, to tell the same elements from copies. They are held, so none of them is
// freed (and its address taken by a new element) while a test compares.
inline std::vector<TOutlineObjectPtr> identities(const TBoardOutlineObjectList& list)
{
    return {list.begin(), list.end()};
}

}  // namespace outline_test
