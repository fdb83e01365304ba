#pragma once
// The board's outline side as outline lists: the board shape held by the board outline object, the
// board cut-outs (one list per cut-out region, rigid-flex regions left out) and both together.
//
// Coordinates are host internal units. Routines marked "origin-relative" move their result by minus the
// board origin; all others give absolute board coordinates. None writes a message: shape building that
// fails is reported only through the results.
#include <memory>

#include "geometry/OutlineList.h"
#include "platform/host/PcbBoard.h"

inline constexpr const char* kBoardOutlineListName = "BoardOutline";

// --- The board shape (BoardShapeReaders.cpp) ---
// False, with the list untouched, for a board without an outline object. Otherwise the outline is
// refreshed, its segments appended to the list (which takes its solder-mask expansion) and the result
// is that of closing them into one shape within 1000 units.
bool ReadBoardOutline(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list);
// One element per segment, element i for segment i (the list is expected empty): a line to the next
// segment's vertex, or an anticlockwise arc by its angles (a start angle of exactly 360 read as 0).
void BoardOutlineSegmentsToList(const std::shared_ptr<IPCB_BoardOutline>& outline, TBoardOutlineObjectList& list);
// ReadBoardOutline, with a loop of arcs that forms a circle given as one circle.
void GetBoardShape(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list);
// GetBoardShape cleaned with the max length, origin-relative; true when it closes within the max length.
bool GetBoardShapeOutline(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list, double maxLength);
// The board shape and every cut-out in the one list, origin-relative.
void GetBoardShapeWithCutOuts(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list);

// --- Cut-out lists (BoardCutOutLists.cpp) ---
// Every cut-out list's elements and properties copied into the one list (absolute).
void AddBoardCutOutsToList(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list);
// Per list: zero-length lines dropped and end points recalculated with the tolerance, then, when asked
// and the recalculation succeeded, lines made into arcs. The last list's result; false for no lists.
bool CleanOutlineLists(bool linesToArcs, const TOutlineLists& lists, double tolerance);
// Appends the cleaned cut-out lists; true when there are none, else the cleaning's result. With
// `nameAndMove`, and only on success, an unnamed list is named "CutOuts_" and its position from 1 and
// every list is made origin-relative.
bool GetBoardCutOutLists(const std::shared_ptr<IPCB_Board>& board, bool linesToArcs, bool nameAndMove,
                         double tolerance, TOutlineLists& lists);
// Appends every cut-out list closed into a shape within the max length (or made into arcs), absolute;
// true when every list closed. The lists are appended in either case.
bool GetBoardCutOutShapes(const std::shared_ptr<IPCB_Board>& board, bool linesToArcs, double maxLength,
                          TOutlineLists& targetLists);
// GetBoardCutOutShapes into the one list, one loop per cut-out; the list is made origin-relative in
// every case. True when the shapes were built.
bool GetBoardCutOutsInOneList(const std::shared_ptr<IPCB_Board>& board, bool linesToArcs, double maxLength,
                              TBoardOutlineObjectList& list);
// The board shape (origin-relative, closed within 4000) as a list named "BoardOutline", appended even
// when it does not close (result false, nothing more). Then the cut-out lists, cleaned within 1000,
// named and origin-relative; false when they do not clean.
bool GetBoardShapeAndCutOutLists(const std::shared_ptr<IPCB_Board>& board, bool linesToArcs, TOutlineLists& lists);
