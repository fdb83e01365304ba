#pragma once
// Board layers in the host's two numberings. V6 numbers (1 to 82) name every layer an older board
// could hold; iterators filter by sets of them. V7 values are what most getters and setters of the
// object model take: signal layers, internal planes and mechanical layers lie in partitions with room
// for more layers than V6 can number, every other layer keeps its V6 number. 0 is no layer.
#include <cstdint>
#include <string>

#include "platform/host/PcbTypes.h"

enum TV6_Layer : int {
    eV6_NoLayer = 0,
    eV6_TopLayer = 1,
    eV6_MidLayer1 = 2,
    eV6_MidLayer2 = 3,
    eV6_MidLayer3 = 4,
    eV6_MidLayer4 = 5,
    eV6_MidLayer5 = 6,
    eV6_MidLayer6 = 7,
    eV6_MidLayer7 = 8,
    eV6_MidLayer8 = 9,
    eV6_MidLayer9 = 10,
    eV6_MidLayer10 = 11,
    eV6_MidLayer11 = 12,
    eV6_MidLayer12 = 13,
    eV6_MidLayer13 = 14,
    eV6_MidLayer14 = 15,
    eV6_MidLayer15 = 16,
    eV6_MidLayer16 = 17,
    eV6_MidLayer17 = 18,
    eV6_MidLayer18 = 19,
    eV6_MidLayer19 = 20,
    eV6_MidLayer20 = 21,
    eV6_MidLayer21 = 22,
    eV6_MidLayer22 = 23,
    eV6_MidLayer23 = 24,
    eV6_MidLayer24 = 25,
    eV6_MidLayer25 = 26,
    eV6_MidLayer26 = 27,
    eV6_MidLayer27 = 28,
    eV6_MidLayer28 = 29,
    eV6_MidLayer29 = 30,
    eV6_MidLayer30 = 31,
    eV6_BottomLayer = 32,
    eV6_TopOverlay = 33,
    eV6_BottomOverlay = 34,
    eV6_TopPaste = 35,
    eV6_BottomPaste = 36,
    eV6_TopSolder = 37,
    eV6_BottomSolder = 38,
    eV6_InternalPlane1 = 39,
    eV6_InternalPlane2 = 40,
    eV6_InternalPlane3 = 41,
    eV6_InternalPlane4 = 42,
    eV6_InternalPlane5 = 43,
    eV6_InternalPlane6 = 44,
    eV6_InternalPlane7 = 45,
    eV6_InternalPlane8 = 46,
    eV6_InternalPlane9 = 47,
    eV6_InternalPlane10 = 48,
    eV6_InternalPlane11 = 49,
    eV6_InternalPlane12 = 50,
    eV6_InternalPlane13 = 51,
    eV6_InternalPlane14 = 52,
    eV6_InternalPlane15 = 53,
    eV6_InternalPlane16 = 54,
    eV6_DrillGuide = 55,
    eV6_KeepOutLayer = 56,
    eV6_Mechanical1 = 57,
    eV6_Mechanical2 = 58,
    eV6_Mechanical3 = 59,
    eV6_Mechanical4 = 60,
    eV6_Mechanical5 = 61,
    eV6_Mechanical6 = 62,
    eV6_Mechanical7 = 63,
    eV6_Mechanical8 = 64,
    eV6_Mechanical9 = 65,
    eV6_Mechanical10 = 66,
    eV6_Mechanical11 = 67,
    eV6_Mechanical12 = 68,
    eV6_Mechanical13 = 69,
    eV6_Mechanical14 = 70,
    eV6_Mechanical15 = 71,
    eV6_Mechanical16 = 72,
    eV6_DrillDrawing = 73,
    eV6_MultiLayer = 74,
    eV6_ConnectLayer = 75,
    eV6_BackgroundLayer = 76,
    eV6_DRCErrorLayer = 77,
    eV6_HighlightLayer = 78,
    eV6_GridColor1 = 79,
    eV6_GridColor10 = 80,
    eV6_PadHoleLayer = 81,
    eV6_ViaHoleLayer = 82,
};

using TV6_LayerSet = TEnumSet<TV6_Layer, eV6_ViaHoleLayer>;

using TV7_Layer = std::int32_t;

// The V7 partitions. A layer's number within its partition runs from 1 to kLayerNumberLimit - 1;
// in the signal partition the number kBottomSignalLayer is the bottom layer, 1 the top layer and the
// numbers between are the mid layers from the top down.
inline constexpr TV7_Layer kSignalLayerBase = 0x01000000;
inline constexpr TV7_Layer kPlaneLayerBase = 0x01010000;
inline constexpr TV7_Layer kMechanicalLayerBase = 0x01020000;
inline constexpr int kLayerNumberLimit = 0x10000;
inline constexpr int kBottomSignalLayer = kLayerNumberLimit - 1;

// Signal layer n (1 the top layer, kBottomSignalLayer the bottom layer, others mid layer n - 1);
// 0 for a number outside the partition.
TV7_Layer SignalLayerValue(int n);
TV7_Layer TopLayerValue();
TV7_Layer BottomLayerValue();
// Mid layer n from the top (1 to kBottomSignalLayer - 2), internal plane n, mechanical layer n
// (1 to kLayerNumberLimit - 1); 0 outside those ranges.
TV7_Layer MidLayerValue(int n);
TV7_Layer PlaneLayerValue(int n);
TV7_Layer MechanicalLayerValue(int n);

bool IsSignalLayer(TV7_Layer layer);
bool IsPlaneLayer(TV7_Layer layer);
bool IsMechanicalLayer(TV7_Layer layer);

// A value the host knows as a layer: one of the partitions' layers or a V6 number kept as it is.
bool LayerIsValid(TV7_Layer layer);
// The V6 number of a V7 layer; eV6_NoLayer for an invalid layer and for the layers V6 cannot number
// (mid layers beyond 30, planes and mechanical layers beyond 16).
TV6_Layer LayerToV6(TV7_Layer layer);
// The V7 value of a V6 layer; 0 for a number outside 1 to 82.
TV7_Layer LayerFromV6(TV6_Layer layer);

// The host's caption of a layer ("Top Layer", "Mid-Layer 3", "Mechanical 13"); empty when invalid.
std::string LayerCaption(TV7_Layer layer);
