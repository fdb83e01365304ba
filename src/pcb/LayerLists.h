#pragma once
// The open board's layer names for layer choices, finding an enabled mechanical layer by its name,
// renumbering selected free pads with a prefix, which components count for placement, and the distinct
// footprint names or comments of the board's components. Free routines without state.
//
// Without a board (or, where a stack is read, without a layer stack) the list routines leave the
// caller's list as it was, clearing included.
#include <memory>
#include <string>
#include <vector>

#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "rtl/StringList.h"

using TMechanicalLayerList = std::vector<std::shared_ptr<IPCB_MechanicalLayer>>;

// Texts the pad renumbering shows.
inline constexpr const char* kNoPadsSelectedText = "No Pads Selected";
inline constexpr const char* kPadsUpdatedText = " pads updated";
inline constexpr const char* kPlaceCheckExceptionText = "Exception on place check : ";

// --- Layer lists (LayerLists.cpp) ---
// Cleared, then the enabled mechanical layers 1 to 16 in layer order.
void CollectEnabledMechanicalLayers(const std::shared_ptr<IPCB_Board>& board, TMechanicalLayerList& layers);
// Each cleared, then filled in layer order: the enabled mechanical layers; the signal layers in the
// stack; the internal planes in the stack; the overlays, pastes, solder masks, drill guide, keep-out,
// drill drawing and multi-layer.
void ListMechanicalLayerNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names);
void ListSignalLayerNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names);
void ListInternalPlaneNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names);
void ListSpecialLayerNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names);
// Appends, after what the names held: signal layers, internal planes, special layers, mechanical layers.
void ListAllLayerNames(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names);
// The first enabled mechanical layer of that name (without regard to case) as a V6 layer (0 when V6
// cannot number it), made visible on the board; false when none has the name or there is no board.
bool FindMechanicalLayerByName(const std::string& name, const std::shared_ptr<IPCB_Board>& board, TV6_Layer& layer);

// --- Pads and components (BoardPadsAndFootprints.cpp) ---
// Names the selected through-hole pads that belong to no component prefix + n, n the lowest numbers
// that no unselected through-hole pad named prefix + number holds, in one batch of changes. Shows
// "No Pads Selected" when no pad was renamed, else the count of renamed pads in the status bar.
void RenumberSelectedPads(const std::shared_ptr<IPCB_Board>& board, const std::string& prefix);
// Standard, mechanical and jumper components; a kind that cannot be read is shown and counts as placeable.
bool IsPlaceableComponent(const std::shared_ptr<IPCB_Component>& component);
// Appends the current board's placeable components' footprint names (mode 0) or comments (mode 1) that
// the names do not hold yet (compared without regard to case); empty texts are left out.
void ListBoardFootprintsOrComments(int mode, rtl::TStringList& names);
void ListBoardFootprints(rtl::TStringList& names);
