#pragma once
// What the outliner and the temporary PCB share: gathering a layer's texts and polygon regions with
// their selection rules, reading tracks, arcs, texts and contours back into outline lists, placing an
// outline list as tracks and arcs, the extents of a layer set and a few small tests.
//
// Coordinates are internal units (10000 to the mil). Layers are V7 values unless named V6. No routine
// writes a message; empty host handles are skipped and host exceptions pass to the caller, the
// progress ended.
#include <memory>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/host/PcbShapes.h"

inline constexpr const char* kNoNetPrefix = "NoNet_";
inline constexpr const char* kGettingTracksAndArcsCaption = "Getting Tracks and Arcs";
inline constexpr const char* kGettingTempPcbCaption = "Getting Tracks, Arcs and Text from Temp. PCB";
inline constexpr const char* kPlacingTracksAndArcsCaption = "Placing Tracks and Arcs on ";
inline constexpr const char* kCopyingComponentTextCaption = "Copying Component Text";
inline constexpr const char* kCopyingTextCaption = "Copying Text";
inline constexpr const char* kHoleContoursCaption = "Getting hole contour data from Temp Polygon";

// What the extents start from.
inline constexpr TCoord kExtentsStartMin = 999990000;

// --- Gathering texts and polygon regions (OutlinerLayerReaders.cpp) ---
// Appends the shown designators and comments of the components on the overlay's side, then the free
// texts of the layer; with anything selected on the layer, only selected ones.
void CollectTextOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& texts);
bool HasSelectedSolidPolygon(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer);
// One group (outer contour, then holes) per polygon region of the layer, each list carrying the
// polygon's net name, or "NoNet_" and a count from 0 per call for a polygon without a net.
void PolygonRegionsToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer,
                                  TBoardOutlineObjectList::TGroupSet& groups);
// The groups' lists moved into `lists`; true when some were and `lists` held none before.
bool CollectPolygonRegionLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists);
bool GetPolygonOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& target);
// The outer contour of every polygon cut-out region of the layer; true when there was one.
bool GetCutoutRegionContoursOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists);

// --- Reading back (OutlinerLayerReaders.cpp) ---
void TempPcbLayerToOutlineList(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool relative,
                               TBoardOutlineObjectList& list);
// Origin-relative lines, arcs and circles (an arc from 0 to 360).
void TracksAndArcsToOutlineList(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& primitives,
                                TBoardOutlineObjectList& list);
// Absolute, through the primitive readers.
void TracksAndArcsToOutlines(const TInterfaceList& primitives, TBoardOutlineObjectList& list);
// One line per point, the last back to the first.
void ContourToLines(const std::shared_ptr<IPCB_Contour>& contour, TBoardOutlineObjectList& list);
void RegionWithHolesToLines(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Region>& region,
                            bool showProgress, TBoardOutlineObjectList& list);

// --- Placing, extents and tests (OutlinerLayerPlacing.cpp) ---
// Lines, arcs (clockwise ones reversed in place first) and circles as 1-mil tracks and arcs without a
// net; other kinds are skipped.
void PlaceTracksAndArcsOnLayer(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list,
                               TV6_Layer layer);
// The bounding sides of the layer set's objects (the selected ones when any is), components left out;
// an object lying left of and below the origin is ignored.
void GetPrimitiveExtents(const std::shared_ptr<IPCB_Board>& board, const TV6_LayerSet& layers, TCoord& minX,
                         TCoord& minY, TCoord& maxX, TCoord& maxY);
// Only the layer's first polygon counts: solid, or (solid clear) one of the hatched styles.
bool FirstPolygonHasStyle(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer, bool solid);
bool IsSignalV6Layer(TV6_Layer layer);
// The track's slope is `TrackSlope` (TrackCleanupChecks.h).
