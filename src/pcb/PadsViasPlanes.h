#pragma once
// The PCB side of holes, mounting holes and internal planes: collecting the pads and vias that become
// holes, the mounting holes (pads whose name starts with the mounting-hole prefix), counting shape
// objects per layer, the split-plane regions of a plane layer, and the clearance and thermal-relief
// shapes around the pads and vias that pierce a plane.
//
// Layers are V6 numbers unless a name says V7. Pads and vias are looked for over the body layer set.
// Prefix tests compare PadNamePrefix (BoardContext.h) with the prefix, never the whole name.
//
// Selection mode: where a collector says so, it first asks whether any candidate counts as selected
// (IsSelectedPrimitive); if one does, only the candidates that count as selected are returned, else
// all of them. Interface lists are the caller's and are appended to. Empty host handles are skipped;
// nothing here writes a message.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbPrimitives.h"
#include "rtl/StringList.h"

// --- Collecting and counting (PadViaCollectors.cpp) ---
// Arcs, tracks, fills and regions on the layer.
int CountShapeObjectsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer);
// Appends the names of the free pads (of no component) on the multi-layer whose name prefix is the prefix.
void ListFreePadNamesWithPrefix(const std::shared_ptr<IPCB_Board>& board, const std::string& prefix,
                                rtl::TStringList& names);
// The number of free pads on any layer whose name prefix is the prefix; with `remove` they leave the
// board, announced.
int RemoveFreePadsWithPrefix(const std::string& prefix, bool remove, const std::shared_ptr<IPCB_Board>& board);
// Whether a pad on the layer counts as selected: on the multi-layer any pad; on a signal layer the pads
// of that layer and the multi-layer pads; on any other layer the multi-layer pads.
bool HasSelectedPadsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer);
// Whether a via whose span reaches the layer counts as selected.
bool HasSelectedViasSpanningLayer(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer);
// Whether a pad of the list counts as selected. On the multi-layer only the pads whose name prefix is
// the prefix (prefixMustMatch) or is not (otherwise) are looked at.
bool HasSelectedPadsByPrefix(const std::string& prefix, TV6_Layer layer, const TInterfaceList& pads,
                             bool prefixMustMatch);
// The pads whose name prefix is not the prefix and whose plating is `plated`, in selection mode.
void CollectPadsWithoutPrefix(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& result, bool plated,
                              const std::string& prefix);
// The mounting holes: pads whose plating is `plated`, whose name prefix is the prefix and that have a
// hole, in selection mode.
void CollectMountingHolePads(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& result,
                             const std::string& prefix, bool plated);
// The board's vias, in selection mode over all vias.
void CollectBoardVias(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& result);

// --- Tests (PadViaCollectors.cpp) ---
// The via's hole is at least its size on the layer: no copper ring is left there.
bool IsViaDrilledAway(const std::shared_ptr<IPCB_Via>& via, TV6_Layer layer);
// Internal planes 1 to 16.
bool IsInternalPlaneV6Layer(TV6_Layer layer);

// --- Plane layers (PlaneConnections.cpp) ---
// Angles are degrees; lengths internal units. Shapes are made closed within 1000 (0.1 mil).
// One closed owning list per split-plane region of the layer. The layer's regions are read once,
// however many split planes lie on it.
void SplitPlanesToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer, TOutlineLists& lists);
// The layer's split-plane regions, each once, as loops of the one list.
void SplitPlanesToOutlineList(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer,
                              TBoardOutlineObjectList& list);
// The shapes the object cuts out of the plane on the layer: not connected, one list with the clearance
// circle (radius hole / 2 + clearance); relief, the air gaps between the relief's spokes; direct, none.
void PadPlaneConnectionToOutline(const std::shared_ptr<IPCB_Pad>& pad, TV6_Layer layer, TOutlineLists& lists);
void ViaPlaneConnectionToOutline(const std::shared_ptr<IPCB_Via>& via, TV6_Layer layer, TOutlineLists& lists);
// The air gaps of a thermal relief about (x, y) as closed ring sectors between radii hole / 2 +
// expansion and that plus the air gap: with 2 entries the spokes run along X, with 4 along the
// diagonals (gaps centred on 90, 180, 270 and 0 degrees, in this order); other entry counts give none.
void ThermalReliefToOutlines(int x, int y, int holeSize, int reliefExpansion, int airGap, int conductorWidth,
                             int entries, TOutlineLists& lists);
// 0 when a is 0, else arcsin(a / r) in degrees: the half-angle a spoke of half-width a takes at radius r.
double ArcSinDegrees(double r, double a);
