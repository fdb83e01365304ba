#pragma once
// The layer choices of the preference and panel forms (the board outline's layer, the component
// outlines' mechanical layer), the board's mechanical layers, and the names under which per-layer
// features are exported: temporary outlining PCB documents, feature names and the standard top and
// bottom feature names. A layer's name is the board's own name for it (GetLayerNameOfLayer).
#include <memory>
#include <string>
#include <vector>

#include "pcb/OutliningAction.h"
#include "platform/host/PcbBoard.h"
#include "platform/vcl/ComboBox.h"
#include "rtl/StringList.h"

class TGetInfoFromRegistry;

// The settings the choices read, with their defaults.
inline constexpr const char* kOutlineLayerSetting = "OutlineLayer";
inline constexpr int kOutlineLayerDefault = 0;
inline constexpr const char* kCompOutlineLayerSetting = "CompOutlineLayer";
inline constexpr int kCompOutlineLayerDefault = eV6_Mechanical10;
// The entry that stands for the host's board shape, and the mechanical layer name that overrides the
// stored outline layer.
inline constexpr const char* kBoardShapeEntry = "Board Shape";
inline constexpr const char* k3DOutlineLayerName = "3DOutline";

// --- Layer choices (LayerChoices.cpp) ---
// "Board Shape" and the enabled mechanical layers' names; chosen is a layer named "3DOutline", else the
// stored "OutlineLayer" when its name is among them, else "Board Shape". Nothing without a board;
// settings may be absent.
void FillOutlineLayerCombo(const std::shared_ptr<IPCB_Board>& board, TGetInfoFromRegistry* settings, TComboBox& combo);
// Adds the names of Mechanical 1 to 16 that the items do not hold yet and chooses the stored
// "CompOutlineLayer" (Mechanical 10 by default), or item 0 when its name is not among them.
void FillComponentOutlineLayerCombo(const std::shared_ptr<IPCB_Board>& board, TGetInfoFromRegistry* settings,
                                    TComboBox& combo);
// Appends the layer object of every mechanical layer the board's mechanical layer walk yields.
void CollectMechanicalLayers(const std::shared_ptr<IPCB_Board>& board,
                             std::vector<std::shared_ptr<IPCB_LayerObject>>& layers);
// Appends per mechanical layer its name, or its caption, "=" and its name.
void ListMechanicalLayerCaptions(const std::shared_ptr<IPCB_Board>& board, bool namesOnly, rtl::TStringList& lines);

// --- Exported feature names (ExportedFeatureNames.cpp) ---
// The temporary outlining PCB's file name (layer name, kind word, "Outline", ".PcbDoc"; the layer name
// made safe for a file name) and display name for the kind; both left unchanged for a kind without a
// document, the display name also for the plane kinds.
void GetOutliningTempPcbNames(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutliningAction kind,
                              std::string& fileName, std::string& displayName);
// Layer name, the kind's suffix, "|" and the extra text, for the generic kind and the variant of the
// side (top or bottom); empty for every other kind.
void GetLayerFeatureName(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutliningAction kind,
                         std::string& name, bool top, const std::string& extra);
// The fixed names of the top and bottom layer, overlay and assembly features; empty for the rest.
void GetStandardFeatureName(TV7_Layer layer, TOutliningAction kind, std::string& name);
