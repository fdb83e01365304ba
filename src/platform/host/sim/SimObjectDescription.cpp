/*
 * Turns an object kind into the text that SimPrimitiveOf returns as its object id string.
 */
#include <array>
#include <string>

#include "platform/host/sim/SimObject.h"

namespace sim {

std::string ObjectIdDescription(TObjectId kind)
{
    static const std::array<const char*, 27> names = {
        "No Object",  "Arc",        "Pad",        "Via",           "Track",         "Text",
        "Fill",       "Connection", "Net",        "Component",     "Polygon",       "Region",
        "Component Body", "Dimension", "Coordinate", "Class",      "Rule",          "From To",
        "Differential Pair", "Violation", "Embedded", "Embedded Board", "Split Plane", "Trace",
        "Spare Via",  "Board",      "Board Outline"};
    const int index = static_cast<int>(kind);
    // The kind's value is the index, so the table's order must follow the enumeration: 1 gives
    // "Arc", 26 "Board Outline", while -1 and 27 give "Object".
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : "Object";
}

}  // namespace sim
