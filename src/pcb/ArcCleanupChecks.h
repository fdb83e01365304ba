#pragma once
// Cleaning a layer's arcs before its loops are traced: a loop needs exactly one element between two
// ends, so arcs split into pieces are joined, arcs lying on one another are merged, and arcs that are
// hardly more than a point are deleted.
//
// Arcs run anticlockwise from their start to their end angle (degrees); 0 to 360 is a full circle, and
// an angle of exactly 360 counts as 0 when angles are compared. Each merge scan takes the layer's arcs
// in board order; each arc not yet marked for deletion is the reference A, and the arcs over its
// bounding rectangle (spatial query) are offered to the pair test one by one. An arc merged into A is
// marked for deletion: it is never offered again and is removed once, after the scan. The scan runs
// inside the PCB server's pre- and post-process calls and a progress run, both closed on every path;
// host exceptions reach the caller.
#include <memory>

#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "rtl/StringList.h"

// --- Pair tests: true when B goes into A, which is changed between its modify messages ---
// Same circle (centres and radii within 100 units). An end of one on the start of the other (0.2
// degrees) continues A over B; equal starts or equal ends give A the union of both spans.
bool MergeTouchingArc(const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b);
// Exactly the same centre and radius, and B starting after A's start and no further than A's end,
// with another end than A's: A takes the union of both spans (A's own span when B lies inside it).
bool MergeSameOriginArc(const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b);

// --- Scans of one layer; a count line goes to the log when arcs were deleted ---
// "Deleted <n> same orgin, same radius touching arcs"
void MergeTouchingArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, rtl::TStringList& log);
void MergeOverlappingArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, rtl::TStringList& log);

// --- Small arcs ---
// The layer's arcs whose plain angle difference abs(end - start) is below maxSweep and whose chord
// (the rounded distance between their ends) is below maxChord, appended to result.
void FindSmallArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TCoord maxChord, TInterfaceList& result,
                   double maxSweep);
// Removes them, with the line "Deleted <n> small arcs".
void DeleteSmallArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TCoord maxChord, rtl::TStringList& log,
                     double maxSweep);
