#pragma once
// Writing outline lists back into the open PCB as its board shape and board cut-outs, by two means side
// by side: the board outline object is given new segments directly, or the shape is drawn as temporary
// tracks from which the host's own "PCB:PlaceBoardOutline" process builds it.
//
// Coordinates are host internal units; element coordinates are rounded to the nearest unit, halves to
// even. No messages are written: callers report on the results.
#include <memory>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"

// The layer (the top solder mask, V6 numbering) and width of the temporary outline tracks.
inline constexpr TV6_Layer kOutlineTrackLayer = eV6_TopSolder;
inline constexpr TCoord kOutlineTrackWidth = 5000;

// --- Setting the board shape (BoardOutlineWrite.cpp) ---
// The origin-relative list is made absolute in place and split into closed shapes within 1000; the
// outer one, the loop of largest extent, becomes the board shape (true). With cut-outs every further
// closed shape becomes a board cut-out region; then the result is false when one was not placed, or
// when part of the list did not close (the board shape stays set). What does not close never becomes
// the shape or a cut-out. False, with the board untouched, when the list holds no closed shape or when
// its loop of largest extent does not close.
bool WriteBoardOutline(const std::shared_ptr<IPCB_Board>& board, bool withCutOuts, TBoardOutlineObjectList& list);
// The board outline's segments from a list holding one closed loop, in one batch, then a redraw; nothing
// for an empty list or without a PCB server.
void SetBoardShapeFromList(const std::shared_ptr<IPCB_Board>& board, const TBoardOutlineObjectList& list);
// One segment per line, arc or circle of loop 0 (other elements are left out), then the closing entry
// repeating the first vertex; each written in its own modify bracket.
void SetBoardOutlineSegments(const std::shared_ptr<IPCB_BoardOutline>& outline, const TBoardOutlineObjectList& list);
// The list's first element, a circle, as four quarter arcs starting at the bottom of the circle.
void SetBoardShapeToCircle(const std::shared_ptr<IPCB_BoardOutline>& outline, const TBoardOutlineObjectList& list);
// Each list, its arcs stroked, becomes a board cut-out region when it closes within 1000; then the
// board shape is rebuilt through the host process (also when a step raised). False when a list was not
// placed.
bool PlaceCutOutRegionsFromLists(const std::shared_ptr<IPCB_Board>& board, TOutlineLists& lists);
// The current board's shape rewritten from its shape and cut-out reading when it does not close within
// 1000; nothing without a current board.
void RepairBoardShape();
// The source's origin and board shape (closed within 4000) written into the target, then the view
// zoomed to the board in every case; true when the shape was read and written.
bool CopyBoardShapeToBoard(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target,
                           bool withCutOuts);

// --- Rebuilding from tracks (BoardOutlineRebuild.cpp) ---
// Draws the current board shape as temporary tracks and arcs, has the host build the shape from them
// (its process, or its rebuild from the tracks' layer) and removes them again; true when tracks were
// placed. With the host process the view is in 2D meanwhile and returns to 3D when it was.
bool RebuildBoardShapeFromTracks(const std::shared_ptr<IPCB_Board>& board, bool useHostProcess);
// Deselects all, selects the primitives, runs "PCB:PlaceBoardOutline" from the selection, deselects all.
void PlaceBoardOutlineFromPrimitives(const TInterfaceList& primitives);
void SelectPrimitives(const TInterfaceList& primitives);
// The outline edit mode, then the 3D or 2D view.
void RefreshBoardView(bool is3D);
