#pragma once
// The keepouts drawn on the top and bottom signal layers (keepout tracks, arcs, fills and regions) as
// outline lists, one closed shape per list, marked top or bottom; and the count or removal of a layer's
// keepouts before new ones are written.
//
// Coordinates are absolute host internal units; a layer is the V7 value of the top or bottom signal
// layer. Each reader has a selection mode: when any of its keepout candidates on the layer is selected
// itself, only the selected ones are read, otherwise all. Lists made for the bottom layer have fTop
// false. No messages are written.
#include <memory>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"

// --- (KeepoutOutlines.cpp) ---
// Tracks and arcs, fills, then regions of the top and then the bottom layer, appended in that order;
// true when the track-and-arc and region reads of both sides succeeded.
bool GetTopAndBottomKeepoutLists(const std::shared_ptr<IPCB_Board>& board, TOutlineLists& lists, double tolerance);
// The layer's keepout tracks (not those of a dimension) and arcs (a full arc as a circle, radius 0
// ignored) closed into shapes within the close tolerance and appended; true when shapes were built.
// A layer without such keepouts, or whose keepouts do not close, appends nothing and gives false.
bool KeepoutTracksAndArcsToLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists,
                                 double closeTolerance);
// One list per keepout fill of the layer, the fill as four lines.
void KeepoutFillsToLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists);
// One cleaned list per keepout region of the layer; true when there is none, else the cleaning's
// result. Lists that do not clean are not appended.
bool KeepoutRegionsToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool linesToArcs,
                                  TOutlineLists& lists, double tolerance);
// Appends the layer's keepout regions (selection mode).
void CollectKeepoutRegionsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& regions);
// The number of keepout arcs, tracks, fills and regions on the layer; unless `countOnly` they are removed
// together, announced, when there is at least one.
int RemoveKeepoutsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool countOnly);
