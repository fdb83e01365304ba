/*
 * Converts layer identifiers between the V6 and V7 numberings, checks them and names them.
 * Everything rests on two inverse helpers, one building a partition value from a base and a
 * number, the other recovering the number. Both use 0 for "outside", so a failed lookup falls
 * through to the next partition and finally to the layers that share one number in both schemes.
 * No state is kept, so calls may come in any order.
 */
#include "platform/host/PcbLayers.h"

namespace {

// These limits must match the enum's runs. With a mid limit of 31, mid layer 31 would come out as
// 32, which is eV6_BottomLayer.
constexpr int kMidLayersInV6 = 30;
constexpr int kPlanesInV6 = 16;
constexpr int kMechanicalLayersInV6 = 16;

// The layer's number within a partition, or 0 when it lies outside it.
int numberIn(TV7_Layer layer, TV7_Layer base)
{
    // Subtracting in 64 bits keeps a very negative layer value from overflowing. The base itself
    // gives 0 and so belongs to no partition.
    const long long n = static_cast<long long>(layer) - base;
    return n >= 1 && n < kLayerNumberLimit ? static_cast<int>(n) : 0;
}

TV7_Layer valueIn(TV7_Layer base, int n) { return n >= 1 && n < kLayerNumberLimit ? base + n : 0; }

// Layers outside the partitions keep their V6 number.
bool keepsV6Number(int layer)
{
    // The gaps are deliberate: 1 to 32, 39 to 54 and 57 to 72 are copper and mechanical layers,
    // whose V7 values lie in the partitions.
    return (layer >= eV6_TopOverlay && layer <= eV6_BottomSolder) || layer == eV6_DrillGuide ||
           layer == eV6_KeepOutLayer || (layer >= eV6_DrillDrawing && layer <= eV6_ViaHoleLayer);
}

}  // namespace

TV7_Layer SignalLayerValue(int n) { return valueIn(kSignalLayerBase, n); }

TV7_Layer TopLayerValue() { return SignalLayerValue(1); }

TV7_Layer BottomLayerValue() { return SignalLayerValue(kBottomSignalLayer); }

TV7_Layer MidLayerValue(int n) { return n >= 1 && n + 1 < kBottomSignalLayer ? SignalLayerValue(n + 1) : 0; }

TV7_Layer PlaneLayerValue(int n) { return valueIn(kPlaneLayerBase, n); }

TV7_Layer MechanicalLayerValue(int n) { return valueIn(kMechanicalLayerBase, n); }

bool IsSignalLayer(TV7_Layer layer) { return numberIn(layer, kSignalLayerBase) != 0; }

bool IsPlaneLayer(TV7_Layer layer) { return numberIn(layer, kPlaneLayerBase) != 0; }

bool IsMechanicalLayer(TV7_Layer layer) { return numberIn(layer, kMechanicalLayerBase) != 0; }

bool LayerIsValid(TV7_Layer layer)
{
    return IsSignalLayer(layer) || IsPlaneLayer(layer) || IsMechanicalLayer(layer) || keepsV6Number(layer);
}

TV6_Layer LayerToV6(TV7_Layer layer)
{
    if (const int n = numberIn(layer, kSignalLayerBase)) {
        if (n == 1)
            return eV6_TopLayer;
        if (n == kBottomSignalLayer)
            return eV6_BottomLayer;
        // Signal number 4 is mid layer 3 and gives 2 + 4 - 2 = 4, eV6_MidLayer3.
        return n - 1 <= kMidLayersInV6 ? static_cast<TV6_Layer>(eV6_MidLayer1 + n - 2) : eV6_NoLayer;
    }
    if (const int n = numberIn(layer, kPlaneLayerBase))
        return n <= kPlanesInV6 ? static_cast<TV6_Layer>(eV6_InternalPlane1 + n - 1) : eV6_NoLayer;
    if (const int n = numberIn(layer, kMechanicalLayerBase))
        return n <= kMechanicalLayersInV6 ? static_cast<TV6_Layer>(eV6_Mechanical1 + n - 1) : eV6_NoLayer;
    // A bare V6 copper number such as 1 is not a V7 value, so it ends here as eV6_NoLayer.
    return keepsV6Number(layer) ? static_cast<TV6_Layer>(layer) : eV6_NoLayer;
}

TV7_Layer LayerFromV6(TV6_Layer layer)
{
    if (layer == eV6_TopLayer)
        return TopLayerValue();
    // Bottom needs its own case: V6 puts it right after mid layer 30, V7 at the far end of the
    // signal partition.
    if (layer == eV6_BottomLayer)
        return BottomLayerValue();
    if (layer >= eV6_MidLayer1 && layer <= eV6_MidLayer30)
        return MidLayerValue(layer - eV6_MidLayer1 + 1);
    if (layer >= eV6_InternalPlane1 && layer <= eV6_InternalPlane16)
        return PlaneLayerValue(layer - eV6_InternalPlane1 + 1);
    if (layer >= eV6_Mechanical1 && layer <= eV6_Mechanical16)
        return MechanicalLayerValue(layer - eV6_Mechanical1 + 1);
    return keepsV6Number(layer) ? layer : 0;
}

std::string LayerCaption(TV7_Layer layer)
{
    if (const int n = numberIn(layer, kSignalLayerBase)) {
        if (n == 1)
            return "Top Layer";
        if (n == kBottomSignalLayer)
            return "Bottom Layer";
        return "Mid-Layer " + std::to_string(n - 1);
    }
    if (const int n = numberIn(layer, kPlaneLayerBase))
        return "Internal Plane " + std::to_string(n);
    if (const int n = numberIn(layer, kMechanicalLayerBase))
        return "Mechanical " + std::to_string(n);
    // The cases cover exactly the numbers keepsV6Number accepts, so a layer added there needs a
    // caption here too.
    switch (layer) {
    case eV6_TopOverlay: return "Top Overlay";
    case eV6_BottomOverlay: return "Bottom Overlay";
    case eV6_TopPaste: return "Top Paste";
    case eV6_BottomPaste: return "Bottom Paste";
    case eV6_TopSolder: return "Top Solder";
    case eV6_BottomSolder: return "Bottom Solder";
    case eV6_DrillGuide: return "Drill Guide";
    case eV6_KeepOutLayer: return "Keep-Out Layer";
    case eV6_DrillDrawing: return "Drill Drawing";
    case eV6_MultiLayer: return "Multi-Layer";
    case eV6_ConnectLayer: return "Connections";
    case eV6_BackgroundLayer: return "Background";
    case eV6_DRCErrorLayer: return "DRC Error Markers";
    case eV6_HighlightLayer: return "Selections";
    case eV6_GridColor1: return "Visible Grid 1";
    case eV6_GridColor10: return "Visible Grid 2";
    case eV6_PadHoleLayer: return "Pad Holes";
    case eV6_ViaHoleLayer: return "Via Holes";
    default: return std::string();
    }
}
