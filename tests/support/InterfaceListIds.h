#pragma once
// The unique ids of an interface list's items in order, "(empty)" for an empty item, so that lists
// compare and print readably.
#include <string>
#include <vector>

#include "pcb/InterfaceList.h"

namespace testsupport {

inline std::vector<std::string> IdsOf(const TInterfaceList& list)
{
    std::vector<std::string> ids;
    for (const auto& item : list)
        ids.push_back(item ? item->GetState_UniqueId() : std::string("(empty)"));
    return ids;
}

}  // namespace testsupport
