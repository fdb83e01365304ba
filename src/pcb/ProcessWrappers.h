#pragma once
// Wrappers around the host's PCB processes: each runs one named process with its parameter text on
// the host's current view, as the host's own menu entry would. None reports a result; what the host
// does with a process is the host's.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/PcbBoard.h"

inline constexpr const char* kProblemWithJumpCoordinate = "Problem with Jump Coordinate";
inline constexpr const char* kBoardOutlineFromSelectedPrimitives = "BOARDOUTLINE_FROM_SEL_PRIMS";

// Name and value pairs in the order they are set.
using TProcessParameters = std::vector<std::pair<std::string, std::string>>;

// The parameter text of a process, built as the host's parameter list builds it: a name set twice
// keeps its first place and takes its last value, values are trimmed, an empty value is written as
// one blank. A value that holds "|" would start a parameter of its own, so it raises rtl::Exception
// naming the parameter rather than being passed on.
std::string BuildProcessParameters(const TProcessParameters& parameters);

// Runs a process ("PCB:Zoom") with its parameter text on the host's current view; nothing without a
// host client.
void RunHostProcess(const std::string& processName, const std::string& parameters);

void RunPcbRedraw();
void RunPcbDeselectAll();
void RunPcbZoomBoard();
void RunPlaceBoardOutlineFromSelection();
// Moves the view to a point given as decimal texts in the board's display unit, from the board origin.
void RunPcbJump(const std::string& xText, const std::string& yText);
// Moves the view to a point in internal units; nothing for an empty board.
void JumpToBoardLocation(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y);
void RunPcbNextLayer();
// Replaces the current query result by the expression's objects and applies it at once.
void RunPcbQuery(const std::string& expression, bool mask, bool select, bool zoom);
void RunPcbEditOutlineMode();
void RunPcbSwitchTo2D();
void RunPcbSwitchTo3D();
