// The lists behind the library panel's tree (a footprint layer's primitives and bodies, grouped by
// kind) and the choice of a layer's primitives for a footprint transfer by per-layer switches.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "pcb/ComponentBodies.h"
#include "pcb/LayerPrimitives.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

using TStringListPtr = std::shared_ptr<rtl::TStringList>;

constexpr const char* kBodiesGroup = "Bodies";
constexpr const char* kStepModelsGroup = "StepModels";
// A body whose first record carries this comment is listed under the STEP models, any other under
// the bodies.
constexpr const char* kGenericBodyComment = "Generic";
// The layer name is appended directly to these folder names, so the closing delimiter has to stay.
constexpr const char* kUpdateSettingsFolder = "UpdatePcbLibTo3dSettings\\";
constexpr const char* kExportSettingsFolder = "ExportPcbLibTo3dSettings\\";

// A primitive kind: its comment, its group, the prefix of its entries, and its update and export
// switches (no update switch for pads).
struct PrimitiveKind {
    const char* comment;
    // Must be one of the texts in kGroupOrder. Entries of a group missing there would use up a
    // number but appear nowhere.
    const char* group;
    const char* prefix;
    const char* updateSwitch;
    const char* exportSwitch;
};

// In the order the switches are read; circles list in the arcs group.
constexpr std::array<PrimitiveKind, 6> kKinds{{
    {kTracksComment, kTracksComment, "Track_", "UpdatePcbLibTracksTo3D", "ExportPcbLibTracksTo3D"},
    {kArcsComment, kArcsComment, "Arc_", "UpdatePcbLibArcsTo3D", "ExportPcbLibArcsTo3D"},
    {kCirclesComment, kArcsComment, "Circle_", "UpdatePcbLibCirclesTo3D", "ExportPcbLibCirclesTo3D"},
    {kFillsComment, kFillsComment, "Fill_", "UpdatePcbLibFillsTo3D", "ExportPcbLibFillsTo3D"},
    {kRegionsComment, kRegionsComment, "Region_", "UpdatePcbLibRegionsTo3D", "ExportPcbLibRegionsTo3D"},
    {kPadsComment, kPadsComment, "Region_", nullptr, "ExportPcbLibPadsTo3D"},
}};

// The order the groups are listed in.
constexpr std::array<const char*, 5> kGroupOrder{kTracksComment, kArcsComment, kFillsComment, kRegionsComment,
                                                  kPadsComment};

// Compares the text, not the address. The result points into the constant table, so it stays
// valid; null means a comment that is not in the table.
const PrimitiveKind* kindOf(const std::string& comment)
{
    for (const PrimitiveKind& kind : kKinds)
        if (comment == kind.comment)
            return &kind;
    return nullptr;
}

// Adds the group when it holds lines.
void addGroup(const char* name, const TStringListPtr& lines, rtl::TStringList& List)
{
    if (!lines->Empty())
        List.AddObject(name, lines);
}

}  // namespace

// Appends groups of "entry=unique id" lines to List without clearing it, so a caller who wants
// this layer alone has to pass an empty list.
void TCommonPcb3DFormAdV8::PopulatePcbLibTreeViewLists(const std::string& aLayerName, rtl::TStringList& List)
{
    // Changed even when the layer is not found and nothing is listed.
    fIsRigidFlexPcb = false;
    const TV6_Layer v6 = FindLayerByName(FBoard, aLayerName);
    if (v6 == 0)
        return;
    const TV7_Layer layer = LayerFromV6(v6);

    TOutlineLists primitives;
    PrimitivesOnLayerToOutlineLists(FBoard, layer, primitives);
    std::array<TStringListPtr, kGroupOrder.size()> groups;
    // Each slot starts as a null pointer and needs a list of its own before lines can be added.
    // Slot g belongs to the group name at g in kGroupOrder.
    for (auto& group : groups)
        group = std::make_shared<rtl::TStringList>();
    // One counter runs through all kinds, and skipped lists take no number: a track, an arc and
    // another track become Track_0, Arc_1 and Track_2.
    int n = 0;
    for (const auto& list : primitives) {
        if (list->Count() == 0)
            continue;
        const TOutlineObject& first = *list->GetRecord(0);
        const PrimitiveKind* kind = kindOf(first.FComment);
        if (!kind)
            continue;
        std::string entry = kind->prefix + std::to_string(n);
        // The string view makes this a comparison of text; two plain character pointers would be
        // compared by address. A pad with the designator 3 is listed as "3" but still uses up a
        // number.
        if (std::string_view(kind->comment) == kPadsComment && !first.fPadDes.empty())
            entry = first.fPadDes;
        // The group decides the place and the kind only the prefix, so a circle appears as
        // "Circle_" and its number among the arcs.
        for (std::size_t g = 0; g < kGroupOrder.size(); ++g)
            if (std::string_view(kGroupOrder[g]) == kind->group)
                groups[g]->Add(entry + "=" + first.fUniqueId);
        ++n;
    }
    for (std::size_t g = 0; g < kGroupOrder.size(); ++g)
        addGroup(kGroupOrder[g], groups[g], List);

    TOutlineLists bodies;
    BodiesOnLayerToOutlineLists(FBoard, layer, bodies);
    const auto bodyLines = std::make_shared<rtl::TStringList>();
    const auto stepLines = std::make_shared<rtl::TStringList>();
    for (const auto& list : bodies) {
        const TOutlineObject& first = *list->GetRecord(0);
        (first.FComment == kGenericBodyComment ? stepLines : bodyLines)->Add(list->fListName + "=" + first.fUniqueId);
    }
    addGroup(kBodiesGroup, bodyLines, List);
    addGroup(kStepModelsGroup, stepLines, List);
}

// Appends to PcbLibElements the layer's primitives whose kind is switched on for an update or an
// export. Without FReg there are no switches to read and nothing is added.
void TCommonPcb3DFormAdV8::GetDataFromPcbLib(bool aUpdate, TV7_Layer aLayer, TBoardOutlineObjectList& PcbLibElements)
{
    TOutlineLists primitives;
    PrimitivesOnLayerToOutlineLists(FBoard, aLayer, primitives);
    if (!FReg)
        return;
    // For an update of a layer named "Top Overlay" this gives "UpdatePcbLibTo3dSettings\Top
    // Overlay", so each layer has its own set of switches.
    const std::string folder =
        (aUpdate ? kUpdateSettingsFolder : kExportSettingsFolder) + GetLayerNameOfV7Layer(FBoard, aLayer);
    for (const PrimitiveKind& kind : kKinds) {
        const char* name = aUpdate ? kind.updateSwitch : kind.exportSwitch;
        // A switch that is not stored reads as false, so a kind is left out until it is switched
        // on.
        if (!name || !FReg->GetBooleanInFolder(folder, name, false))
            continue;
        // Matches the kind and not the group, so the arcs switch does not bring in circles.
        // Elements arrive kind by kind in table order, whatever their order on the layer.
        for (const auto& list : primitives)
            if (list->Count() > 0 && list->GetRecord(0)->FComment == kind.comment)
                PcbLibElements.AddDataFromList(*list);
    }
}
