#pragma once
// Layer-level PCB access that the primitive readers and the board data engine share: the primitives
// of one layer as outline lists, layer names and tear-drops, polygon regions, and the replacement of a
// rigid-flex board region's shape.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbLayers.h"

// The comments that name the primitive kind an element was read from.
inline constexpr const char* kArcsComment = "Arcs";
inline constexpr const char* kCirclesComment = "Circles";
inline constexpr const char* kPadsComment = "Pads";
inline constexpr const char* kTracksComment = "Tracks";
inline constexpr const char* kFillsComment = "Fills";
inline constexpr const char* kRegionsComment = "Regions";

// --- Layer names (LayerPrimitives.cpp) ---
// The layer's name in the current board's layer stack; empty when there is no PCB server, no current
// board, no layer stack or no layer object for the layer.
std::string GetCurrentBoardLayerName(TV7_Layer layer);

// --- Primitives of a layer as outline lists (LayerPrimitiveLists.cpp) ---
// Appends one owning list per arc, pad, track, fill or region on the layer that gave elements, in board
// order; true when the lists hold at least one list afterwards (lists held before count too).
bool PrimitivesOnLayerToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists);
// Appends the primitive's elements, each carrying the primitive's unique id, keepout flag and a comment naming its
// kind: an arc of radius above 0 (a circle at exactly 0 to 360), a pad on its own layer (its name on the
// first element), a track that is no part of a dimension, a fill as one rectangle, a region's outline.
// Other kinds add nothing. True when the list then holds at least one element.
bool PrimitiveToOutlineList(const std::shared_ptr<IPCB_Primitive>& primitive, TBoardOutlineObjectList& list);
bool LayerHasTearDrops(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer);
// A region that lies in a polygon or is a cut-out in the copper.
bool IsPolygonRegion(const std::shared_ptr<IPCB_Region>& region);

// --- Region operations (RigidFlexRegionUpdate.cpp) ---
// Gives the first rigid-flex board region of that name (without regard to case) the outline as its main
// contour, between its modify messages. The outline is taken as a copy, its arcs stroked into lines and
// closed into one shape within 1000 units; an outline that does not close, or a name that matches no
// region, changes nothing and sends no messages.
void UpdateRigidFlexRegionShape(const std::shared_ptr<IPCB_Board>& board, const std::string& regionName,
                                const TBoardOutlineObjectList& outline);
