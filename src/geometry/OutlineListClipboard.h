#pragma once
// Outline lists on the clipboard: the diagnostic listing (ShowOutlineObjectsToList), each line ended
// by CR LF, put there without asking. The InputIn forms list a copy scaled from that unit to host
// internal units (10000 to the mil); the Lists forms list one unnamed list of copies of every list's
// elements. The lists given never change.
#include "geometry/OutlineList.h"

void CopyToClipboard(const TBoardOutlineObjectList& aList);
void CopyToClipboardInputInThou(const TBoardOutlineObjectList& aList);
void CopyToClipboardInputInMillimeters(const TBoardOutlineObjectList& aList);
void CopyToClipboardInputInCm(const TBoardOutlineObjectList& aList);
void CopyToClipboardInputInMeters(const TBoardOutlineObjectList& aList);
void CopyListsToClipboard(const TOutlineLists& aLists);
void CopyListsToClipboardInputInThou(const TOutlineLists& aLists);
void CopyListsToClipboardInputInMillimeters(const TOutlineLists& aLists);
void CopyListsToClipboardInputInMeters(const TOutlineLists& aLists);
