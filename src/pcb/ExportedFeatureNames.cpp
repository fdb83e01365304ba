/*
 * Builds the names under which the outlining actions of a layer are exported: the file and display
 * name of a temporary PCB, a feature name made from the board's layer name, and a fixed standard
 * name. The first two reduce the action to its family and look up that family's words; the third
 * decides by the layer first and then by the action. An action without a family leaves the
 * temporary PCB names as they were, while the two feature-name functions clear their result before
 * anything else.
 */
#include <optional>

#include "pcb/BoardContext.h"
#include "pcb/LayerChoices.h"
#include "shell_services/Utilities.h"

namespace {

// The kinds that come in threes, each as its generic value with the top and bottom variants after it.
enum FeatureFamily { ffPads, ffVias, ffTracks, ffOverlays, ffOverlayText, ffPolygons, ffAssemblyData, ffPlanes };

// Folds the generic, top and bottom values into one family, so the side is lost here; a caller
// that cares about it must look at the action again.
std::optional<FeatureFamily> familyOf(TOutliningAction kind)
{
    switch (kind) {
    case olPADS: case olTOPPADS: case olBOTTOMPADS: return ffPads;
    case olVIAS: case olTOPVIAS: case olBOTTOMVIAS: return ffVias;
    case olTRACKS: case olTOPTRACKS: case olBOTTOMTRACKS: return ffTracks;
    case olOVERLAYS: case olTOPOVERLAY: case olBOTTOMOVERLAY: return ffOverlays;
    case olOVERLAYTEXT: case olTOPOVERLAYTEXT: case olBOTTOMOVERLAYTEXT: return ffOverlayText;
    case olPOLYGONS: case olTOPPOLYGONS: case olBOTTOMPOLYGONS: return ffPolygons;
    case olASSEMBLYDATA: case olTOPASSEMBLYDATA: case olBOTTOMASSEMBLYDATA: return ffAssemblyData;
    case olPLANES: case olTOPPLANES: case olBOTTOMPLANES: return ffPlanes;
    default: return std::nullopt;
    }
}

// The generic value of a family; its top and bottom variants follow it.
TOutliningAction genericOf(FeatureFamily family)
{
    // Indexed by FeatureFamily, so both must keep the same order: ffOverlays is 3 and finds
    // olOVERLAYS.
    static constexpr TOutliningAction kGeneric[] = {olPADS,     olVIAS,        olTRACKS,         olOVERLAYS,
                                                    olOVERLAYTEXT, olPOLYGONS, olASSEMBLYDATA, olPLANES};
    return kGeneric[family];
}

std::string layerNameOf(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    // An invalid layer is replaced by eV6_NoLayer, so LayerToV6 is called only for valid ones.
    return GetLayerNameOfLayer(board, LayerIsValid(layer) ? LayerToV6(layer) : eV6_NoLayer);
}

struct TempPcbWords {
    const char* FileWord;     // between the layer name and "Outline"
    const char* DisplayWord;  // after the layer name; nullptr: the display name is left unchanged
};

TempPcbWords tempPcbWordsOf(FeatureFamily family)
{
    switch (family) {
    case ffPads: return {"Pads", " Pads"};
    case ffVias: return {"Vias", " Vias"};
    case ffTracks: return {"Tracks", " Tracks"};
    // Empty words are not the same as nullptr: overlays get the bare layer name as display name,
    // whereas planes leave the caller's display name alone.
    case ffOverlays: return {"", ""};
    case ffOverlayText: return {"Text", " Text"};
    case ffPolygons: return {"Polygon", " Polygons"};
    case ffAssemblyData: return {"AssemblyData", " AssemblyData"};
    case ffPlanes: return {"Plane", nullptr};
    }
    return {"", nullptr};
}

const char* featureSuffixOf(FeatureFamily family)
{
    switch (family) {
    case ffPads: return "_Pads";
    case ffVias: return "_Vias";
    case ffTracks: return "_Tracks";
    case ffOverlays: return "_SilkScreen";
    case ffOverlayText: return "_SilkScreenText";
    case ffPolygons: return "_Polygons";
    case ffPlanes: return "_Planes";
    // No suffix means no feature name: GetLayerFeatureName then returns an empty one.
    case ffAssemblyData: return nullptr;
    }
    return nullptr;
}

}  // namespace

void GetOutliningTempPcbNames(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutliningAction kind,
                              std::string& fileName, std::string& displayName)
{
    const auto family = familyOf(kind);
    if (!family)
        return;
    const std::string name = layerNameOf(board, layer);
    const TempPcbWords words = tempPcbWordsOf(*family);
    // The layer's name is the user's text: made safe, it cannot lead the document into another folder.
    fileName = SanitizeFileName(name, true) + words.FileWord + "Outline" + ".PcbDoc";
    if (words.DisplayWord)
        displayName = name + words.DisplayWord;
}

void GetLayerFeatureName(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutliningAction kind,
                         std::string& name, bool top, const std::string& extra)
{
    name.clear();
    const auto family = familyOf(kind);
    const char* suffix = family ? featureSuffixOf(*family) : nullptr;
    if (!suffix)
        return;
    const TOutliningAction generic = genericOf(*family);
    // Relies on the enumerators being consecutive. With top set, olPADS and olPADS + 1 pass, while
    // the bottom variant leaves the name empty.
    const auto sideVariant = static_cast<TOutliningAction>(generic + (top ? 1 : 2));
    if (kind != generic && kind != sideVariant)
        return;
    // The bar is written even when extra is empty, as in "Mid1_Pads|".
    name = layerNameOf(board, layer) + suffix + "|" + extra;
}

void GetStandardFeatureName(TV7_Layer layer, TOutliningAction kind, std::string& name)
{
    name.clear();
    const bool topSignal = layer == TopLayerValue();
    const bool topOverlay = layer == LayerFromV6(eV6_TopOverlay);
    // "Bottom" is also the value for layers on neither side, but side is read only in the signal
    // and overlay branches below.
    const std::string side = topSignal || topOverlay ? "Top" : "Bottom";
    // The generic kind or the variant of the layer's side.
    const auto isKind = [&](TOutliningAction generic) {
        return kind == generic || kind == generic + (side == "Top" ? 1 : 2);
    };
    // On a signal layer whatever is not pads, vias or polygons of that side is named as tracks.
    // For example, olBOTTOMVIAS on the bottom layer equals olVIAS + 2 and gives "BottomVias".
    if (topSignal || layer == BottomLayerValue()) {
        if (isKind(olPADS))
            name = side + "Pads";
        else if (isKind(olVIAS))
            name = side + "Vias";
        else if (isKind(olPOLYGONS))
            name = side + "Polygons";
        else
            name = side + "Tracks";
    } else if (topOverlay || layer == LayerFromV6(eV6_BottomOverlay)) {
        name = side + (isKind(olOVERLAYTEXT) ? "OverlayText" : "Overlay");
    } else if (kind == olTOPASSEMBLYDATA) {
        name = "TopAssembly";
    } else if (kind == olBOTTOMASSEMBLYDATA) {
        name = "BottomAssembly";
    }
}
