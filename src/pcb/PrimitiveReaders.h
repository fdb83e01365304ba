#pragma once
// Reading host primitives (tracks, vias, arcs, fills, texts, region contours, polygon regions and
// geometric polygons) into outline elements. Each routine takes one host object and the caller's
// target, appends at the end and keeps no state; what list receives a primitive is the caller's choice.
// Pads are read by PadReaders.h.
//
// Coordinates are the host's internal units (10000 to the mil) as they are; angles the host's degrees.
// Every field an operation does not name keeps the value the element's constructor gives. Where an
// element takes a colour, it is the layer colour of the primitive's own board for the primitive's layer
// (0 for a primitive on no board); where it takes a layer name, it is the name of that layer in the
// current board's stack (GetCurrentBoardLayerName). List marks set here (fAttributeName,
// fIsAltiumTearDropElement, fIsAltiumPolygonHole) are set as each routine says and never cleared.
// Lists the routines create own their elements and pass to the caller's list of lists. Host
// exceptions pass to the caller.
#include <memory>

#include "geometry/OutlineList.h"
#include "pcb/OriginTags.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/host/PcbShapes.h"

// --- Tracks, vias, arcs and fills (PrimitiveReaders.cpp) ---
// Each returns the index of the element it added, -1 when it added none.
// A line with the track's width, comment "Track"; a tear-drop track marks the list.
int TrackToOutline(const std::shared_ptr<IPCB_Track>& track, TBoardOutlineObjectList& list);
// A circle of the via's size on the layer; a via not on the layer (size 0) changes nothing.
int ViaToOutline(const std::shared_ptr<IPCB_Via>& via, TV7_Layer layer, TBoardOutlineObjectList& list);
// An arc, or a circle when its angles are exactly 0 and 360 (a circle takes no layer name and never
// marks the list as a tear-drop).
int ArcToOutline(const std::shared_ptr<IPCB_Arc>& arc, TBoardOutlineObjectList& list);
// One rectangle (corners unturned, the rotation in FStartAngle), or four lines with the corners turned
// about the fill's location; the index of the last element added.
int FillToOutline(const std::shared_ptr<IPCB_Fill>& fill, bool asRectangle, TBoardOutlineObjectList& list);

// --- Texts (PrimitiveReaders.cpp) ---
// A line per stroke, each as wide as the text's strokes; then every element of the list, also those it
// held before, takes the text's layer colour.
void StrokeTextToOutline(const std::shared_ptr<IPCB_Text>& text, TBoardOutlineObjectList& list);
// Each glyph contour as a closed loop of lines 20000 wide.
void TrueTypeTextToOutline(const std::shared_ptr<IPCB_Text>& text, TBoardOutlineObjectList& list);
// One text element carrying the text, its font, size and style ("Arial" for every stroke text).
int TextToOutline(const std::shared_ptr<IPCB_Text>& text, TBoardOutlineObjectList& list);

// --- Contours, regions and polygons (ContourReaders.cpp) ---
// A contour of n points is n lines of zero width, the last joining the last point to the first.
void ContourToOutline(const std::shared_ptr<IPCB_Contour>& contour, TBoardOutlineObjectList& list);
// True when the contour closed into a shape within 0.1 mil and its elements were moved into the list;
// otherwise the list is untouched.
bool ContourToClosedOutline(const std::shared_ptr<IPCB_Contour>& contour, TBoardOutlineObjectList& list);
// Appends the contour as a list named "Region" with its gaps closed; an empty contour adds nothing.
void ContourToRegionList(const std::shared_ptr<IPCB_Contour>& contour, TOutlineLists& lists);
// The main contour and the holes into the one list, made into a shape (its first closed shape); the
// result of the shape making, false when nothing was read.
bool RegionToOutline(const std::shared_ptr<IPCB_Region>& region, TBoardOutlineObjectList& list);
// One "Region" list for the main contour and one per hole; the first is marked "RegionWithHoleId" when
// the region has holes.
void RegionToOutlineListsWithHoles(const std::shared_ptr<IPCB_Region>& region, TOutlineLists& lists);
// The main contour as a closed list, then each hole that closes as a list marked as a polygon hole;
// nothing at all when the main contour does not close.
void PolygonRegionToOutlineLists(const std::shared_ptr<IPCB_Region>& region, TOutlineLists& lists);
// Each contour, in order, through ContourToRegionList.
void GeometricPolygonToOutlineLists(const std::shared_ptr<IPCB_GeometricPolygon>& polygon, TOutlineLists& lists);
// Shows the contour as a listing, moved by the offset and scaled to mils.
void ShowContourData(const std::shared_ptr<IPCB_Contour>& contour, double xOffset, double yOffset);
