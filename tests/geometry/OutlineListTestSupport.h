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

// The element objects a list holds, to tell shared elements from copies.
inline std::vector<const TOutlineObject*> identities(const TBoardOutlineObjectList& list)
{
    std::vector<const TOutlineObject*> result;
    for (const TOutlineObjectPtr& element : list) {
        result.push_back(element.get());
    }
    return result;
}

}  // namespace outline_test
