#pragma once
// Structural equality of simulated boards and libraries, independent of the board file: every value
// the object model holds is compared through the objects themselves, so a value a file loses shows.
#include <string>

namespace sim {

class SimBoard;
class SimLibrary;

// The first difference between the two, at its place as a board file names it ("components[3].pads[1]:
// its own values differ"); empty when they hold the same. Objects are compared list by list (tracks,
// arcs, ...), each list in board order, groups with their members.
std::string BoardDifference(const SimBoard& a, const SimBoard& b);
// The same for libraries: their boards' settings and free objects, then the footprints in order.
std::string LibraryDifference(const SimLibrary& a, const SimLibrary& b);

}  // namespace sim
