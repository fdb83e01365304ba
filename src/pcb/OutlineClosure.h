#pragma once
// Whether outlines are closed before they are turned into solids: the outline a layer of the board
// carries (its tracks and arcs, optionally repaired through the gap closing first), and the outline of
// each component footprint, drawn on a mechanical layer or an overlay.
//
// A closed element is an arc from exactly 0 to exactly 360, any fill or any region; it closes an
// outline only when it is alone on its layer. Every other element needs a neighbour at each end: ends
// are joined when their X and their Y each match within kOutlineJoinTolerance. Problems are reported
// through selection, result lists and the Boolean results; the only message is the error box of
// CheckOutlineClosed. Lists handed in belong to the caller and are only appended to. Host exceptions
// reach the caller; progress runs and batches are closed on every path.
#include <memory>

#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "platform/host/PcbLibrary.h"

// Ends this close (along each axis, inclusive) are joined for the component checks, and the final
// check of CheckOutlineClosed reports ends further apart than this.
inline constexpr TCoord kOutlineJoinTolerance = 200;
// The repair tolerance of CheckOutlineClosedOnLayer.
inline constexpr TCoord kOutlineRepairTolerance = 5000;

// --- The layer's outline (OutlineClosure.cpp) ---
// With fix, the layer's arcs (when it has any) and then tracks have their open ends repaired up to the
// tolerance; then every track and arc with an end open at kOutlineJoinTolerance is selected and
// appended to errors, and with showMessage the error box names their number and that of the arcs the
// repair could not join. True when such primitives remain.
bool CheckOutlineClosed(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool fix, TInterfaceList& errors,
                        TCoord tolerance, bool showMessage);
// CheckOutlineClosed with kOutlineRepairTolerance and an error list of its own.
bool CheckOutlineClosedOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool fix,
                               bool showMessage);

// --- Closed outlines from a list of primitives (OutlineClosure.cpp) ---
bool IsClosedElement(const std::shared_ptr<IPCB_Primitive>& primitive);
// Each end of P meets an end of another entry of the list on P's layer. One entry may join both ends
// (two half circles, or an arc closed by one track), unless it covers the same path as P: two tracks
// between the same points, or two arcs of one circle running the same way.
bool IsJoinedAtBothEnds(const TInterfaceList& list, const std::shared_ptr<IPCB_Primitive>& p);
// The entries on the layer are exactly one closed element, or open elements only that are all joined
// at both ends. False when none is on the layer.
bool PrimitivesFormClosedOutline(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& list,
                                 TV7_Layer layer);
// The entries whose own V7 layer is the layer.
int CountPrimitivesOnLayer(const TInterfaceList& list, TV7_Layer layer);
// The entries on the layer that keep its outline open: the first closed element when others share the
// layer (the result is then False), else the open elements not joined at both ends (True).
bool FindOpenOutlinePrimitives(const TInterfaceList& list, const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer,
                               TInterfaceList& result);
// Selects every non-empty entry, under the progress caption "Seleting Objects"; nothing for an empty list.
void SelectPrimitivesWithProgress(const TInterfaceList& list);

// --- Component outlines (ComponentOutlineChecks.cpp) ---
// Standard, mechanical and jumper components; the others carry no outline of their own.
bool IsComponentKindPlaceable(const std::shared_ptr<IPCB_Component>& component);
// The component's arcs, tracks, fills and regions on the layer form a closed outline.
bool ComponentOutlineClosedOnLayer(const std::shared_ptr<IPCB_Board>& board,
                                   const std::shared_ptr<IPCB_Component>& component, TV7_Layer layer);
// Clears the board's selections and checks every placeable component: with useLayer on the layer, and
// on the overlay of its side when useLayer is off or the layer failed; the overlay decides. With
// select the failing components are selected.
void CheckComponentOutlines(const std::shared_ptr<IPCB_Board>& board, bool useLayer, TV7_Layer layer, bool select);
// Clears the selections and selects the open primitives of the library's current footprint (found by
// its name without regard to case; the last footprint when none matches) on the layer when useLayer
// and the footprint has arcs, tracks or fills there, else on the top overlay. The layer examined;
// 0 without a library or footprint.
TV7_Layer CheckLibComponentOutline(const std::shared_ptr<IPCB_Library>& library, bool useLayer, TV7_Layer layer);
