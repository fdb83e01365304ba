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

// The unique ids of the objects, in the order given, to compare with IdsOf.
template <class... Objects>
std::vector<std::string> Ids(const Objects&... objects)
{
    return {objects->GetState_UniqueId()...};
}

}  // namespace testsupport
