// Layer configurations of the board part and of the PCB assembly, the assembly's "PcbOnly"
// configuration, the configurations of a multilayer board built as an assembly of layer parts, and
// deleting a configuration by name.
#include <string>
#include <utility>
#include <vector>

#include "platform/host/HostProgress.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwConfigurations.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwFeatureByName.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// Builds configurations that each show one group of board layers, first in the board part and then
// in the assembly, where the board component is switched to the part configuration of the same
// name. The part step looks up the layer features and stores what it finds in member flags; the
// assembly step reads those flags, so it has to run later. The assembly's layer configurations
// start from "PcbOnly", which must exist by then. A separate routine gives each component of a
// multilayer board a configuration in which the others are suppressed. The methods return to
// "Default" between steps, because a new configuration takes over the state of the active one.
constexpr const char* kDefaultConfiguration = "Default";
constexpr const char* kPcbOnlyConfiguration = "PcbOnly";
constexpr const char* kBoardComponentName = "PCB";
constexpr const char* kTracksConfiguration = "Tracks";
constexpr const char* kOverlaysConfiguration = "Overlays";
constexpr const char* kPolygonsConfiguration = "Polygons";
constexpr const char* kPadsConfiguration = "Pads";
constexpr int kBossTypeIndex = 2;
constexpr int kCutTypeIndex = 3;

// The board component of an assembly: the top-level component whose name without its instance suffix
// is "PCB" (any case); nil when there is none.
std::shared_ptr<IComponent2> boardComponentOf(const std::shared_ptr<IModelDoc2>& assembly)
{
    // Only direct children of the root are examined and the first match wins. An instance called
    // "PCB-1" is compared as "PCB"; null entries are skipped.
    std::vector<std::shared_ptr<IComponent2>> children;
    GetRootChildComponents(assembly, children);
    for (const auto& child : children) {
        if (child && rtl::SameText(ComponentNameWithoutInstanceSuffix(child->Name2()), kBoardComponentName))
            return child;
    }
    return nullptr;
}

}  // namespace

void TToSw::DoConfigurations(bool AssemblyConfigs)
{
    // A failed start returns before the try block, so ReleaseSolidWorks is not called for it.
    if (!InitialiseSettings(true, true))
        return;
    // Released on every path from here: the run switched "Create Sketch On New Part" off and holds the
    // command in progress.
    try {
        ConfigureAssemblyAndBoardPart(AssemblyConfigs);
    } catch (...) {
        // The exception is passed on after the release, so the caller still sees the original
        // failure.
        ReleaseSolidWorks();
        throw;
    }
    ReleaseSolidWorks();
}

void TToSw::ConfigureAssemblyAndBoardPart(bool AssemblyConfigs)
{
    if (!rtl::FileExists(FPcbAssemblyFileName)) {
        MessageDlg(FPcbAssemblyFileName + " does not exist", mtInformation, MsgButtons({mbOK}));
        return;
    }
    const auto assembly = SwOpen(FPcbAssemblyFileName, swDocASSEMBLY);
    if (!assembly)
        return;
    // The board part is looked up through the active assembly, so the assembly has to be opened
    // first. Without a board part only "PcbOnly" is built.
    const auto boardPart = GetBoardPartModelOfActiveAssembly();
    // Both branches do the same three steps and differ in when "PcbOnly" is made. Two orders must
    // hold in either: SetLayerConfigurations before SetAssemblyLayerConfigurations, which needs
    // its flags and its part configurations, and AddPcbOnlyConfiguration before
    // SetAssemblyLayerConfigurations, which activates "PcbOnly".
    if (AssemblyConfigs) {
        AddPcbOnlyConfiguration(assembly);
        if (boardPart) {
            SetLayerConfigurations(boardPart, true);
            SetAssemblyLayerConfigurations(assembly);
        }
        return;
    }
    if (boardPart)
        SetLayerConfigurations(boardPart, true);
    AddPcbOnlyConfiguration(assembly);
    if (boardPart)
        SetAssemblyLayerConfigurations(assembly);
}

void TToSw::SetLayerConfigurations(const std::shared_ptr<IModelDoc2>& aPart, bool aDeleteExisting)
{
    if (!aPart)
        return;
    // Old layer configurations are removed so that the new ones start from the present state of
    // "Default". "Default" is activated first because SolidWorks does not delete the active
    // configuration; if it is not found, nothing is deleted.
    if (aDeleteExisting) {
        const auto configuration = aPart->GetConfigurationByName(kDefaultConfiguration);
        if (configuration && rtl::UpperCase(configuration->GetName()) == "DEFAULT") {
            aPart->ShowConfiguration2(kDefaultConfiguration);
            for (const char* name : {kTracksConfiguration, kOverlaysConfiguration, kPolygonsConfiguration, kPadsConfiguration})
                DeleteConfigurationByName(aPart, name);
        }
    }

    rtl::TStringList bosses;  // looked up without regard to case
    GetFeatureNamesByTypeIndex(aPart, bosses, kBossTypeIndex);
    const auto has = [&](const std::string& name) { return bosses.IndexOf(name) >= 0; };
    const std::string topVias = std::string("Top") + kSwViasFeatureName;
    const std::string bottomVias = std::string("Bottom") + kSwViasFeatureName;
    // These flags are members because SetAssemblyLayerConfigurations reads them after this method
    // has returned. Each is assigned anew on every full pass, so nothing remains from an earlier
    // part.
    FTopPadsExist = has("TopPads");
    FBottomPadsExist = has("BottomPads");
    FTopTracksExist = has("TopTracks");
    FBottomTracksExist = has("BottomTracks");
    FTopOverlayTextExist = has("TopOverLayText");
    FBottomOverlayTextExist = has("BottomOverLayText");
    FTopPolygonsExist = has("TopPolygons");
    FBottomPolygonsExist = has("BottomPolygons");
    FTopOverlaysExist = has(kSwTopSilkScreenFeatureName);
    FBottomOverlaysExist = has(kSwBottomSilkScreenFeatureName);
    // One flag covers both sides, so a part with vias on one side only still counts; the loop
    // below then picks the names that are really present.
    FViasExist = has(topVias) || has(bottomVias);

    rtl::TStringList cuts;
    // Holes are cut features and do not appear among the bosses, hence the second list.
    GetFeatureNamesByTypeIndex(aPart, cuts, kCutTypeIndex);
    const bool platedHoles = cuts.IndexOf("PlatedHoles") >= 0;
    const bool nonPlatedHoles = cuts.IndexOf("NonPlatedHoles") >= 0;
    const bool viaHoles = cuts.IndexOf("ViaHoles") >= 0;

    // A layer feature to suppress: its names (the vias have one per side) and whether it exists.
    struct Layer {
        std::vector<std::string> Names;
        bool Exists;
    };
    const Layer bottomPolygons{{"BottomPolygons"}, FBottomPolygonsExist};
    const Layer topPolygons{{"TopPolygons"}, FTopPolygonsExist};
    const Layer bottomOverlayText{{"BottomOverlayText"}, FBottomOverlayTextExist};
    const Layer topOverlayText{{"TopOverlayText"}, FTopOverlayTextExist};
    const Layer bottomOverlay{{kSwBottomSilkScreenFeatureName}, FBottomOverlaysExist};
    const Layer topOverlay{{kSwTopSilkScreenFeatureName}, FTopOverlaysExist};
    const Layer bottomTracks{{"BottomTracks"}, FBottomTracksExist};
    const Layer topTracks{{"TopTracks"}, FTopTracksExist};
    const Layer bottomPads{{"BottomPads"}, FBottomPadsExist};
    const Layer topPads{{"TopPads"}, FTopPadsExist};
    const Layer vias{{topVias, bottomVias}, FViasExist};
    // One row of the table: the configuration's name, whether the part has anything to show in it,
    // and the layers to hide.
    struct Configuration {
        const char* Name;
        bool Wanted;
        std::vector<Layer> Suppressed;
    };
    // With only "TopTracks" and "TopPads" in the part, two rows are wanted: "Tracks" finds nothing
    // to suppress and "Pads" suppresses "TopTracks". "Overlays" is the one row that also hides
    // holes, pads and vias. Overlay text alone does not make it wanted; a silk screen feature must
    // exist.
    const Configuration configurations[] = {
        {kTracksConfiguration, FTopTracksExist || FBottomTracksExist,
         {bottomPolygons, topPolygons, bottomOverlayText, topOverlayText, bottomOverlay, topOverlay}},
        {kOverlaysConfiguration, FTopOverlaysExist || FBottomOverlaysExist,
         {bottomTracks, topTracks, bottomPolygons, topPolygons, {{"PlatedHoles"}, platedHoles},
          {{"NonPlatedHoles"}, nonPlatedHoles}, {{"ViaHoles"}, viaHoles}, bottomPads, topPads, vias}},
        {kPolygonsConfiguration, FTopPolygonsExist || FBottomPolygonsExist,
         {bottomOverlayText, topOverlayText, bottomOverlay, topOverlay, bottomTracks, topTracks}},
        {kPadsConfiguration, FTopPadsExist || FBottomPadsExist,
         {bottomTracks, topTracks, bottomPolygons, topPolygons, bottomOverlayText, topOverlayText, bottomOverlay,
          topOverlay}},
    };
    for (const Configuration& configuration : configurations) {
        if (!configuration.Wanted)
            continue;
        // Each configuration is added while "Default" is active. Started from the previous one, it
        // would inherit that one's suppressions, and "Polygons" would come out without its
        // polygons after "Overlays".
        aPart->ShowConfiguration2(kDefaultConfiguration);
        aPart->AddConfiguration3(configuration.Name, std::string(configuration.Name) + " Outlines", "", 0);
        // One that was there already is not added anew: its suppressions go into it, not into "Default".
        if (!aPart->GetConfigurationByName(configuration.Name) || !aPart->ShowConfiguration2(configuration.Name))
            continue;
        for (const Layer& layer : configuration.Suppressed) {
            if (!layer.Exists)
                continue;
            for (const std::string& name : layer.Names) {
                // Of the two via bosses only those the part has.
                if (layer.Names.size() == 1 || has(name) || cuts.IndexOf(name) >= 0)
                    SuppressLayerFeature(aPart, name);
            }
        }
    }
    // The part is left in "Default", whichever configurations were built or skipped.
    aPart->ShowConfiguration2(kDefaultConfiguration);
}

void TToSw::SuppressLayerFeature(const std::shared_ptr<IModelDoc2>& aPart, const std::string& aFeatureName)
{
    builder_detail::setHostStatusBar(eStatusBar_Text3, "Suppressing " + aFeatureName);
    SuppressFeatureByName(aPart, aFeatureName, true);
    builder_detail::setHostStatusBar(eStatusBar_Text3, {});
}

void TToSw::SetAssemblyLayerConfigurations(const std::shared_ptr<IModelDoc2>& aAssembly)
{
    if (!aAssembly)
        return;
    // The conditions match those of the part's table, so the assembly only asks for board
    // configurations that SetLayerConfigurations also wanted.
    const std::pair<const char*, bool> groups[] = {
        {kTracksConfiguration, FTopTracksExist || FBottomTracksExist},
        {kOverlaysConfiguration, FTopOverlaysExist || FBottomOverlaysExist},
        {kPolygonsConfiguration, FTopPolygonsExist || FBottomPolygonsExist},
        {kPadsConfiguration, FTopPadsExist || FBottomPadsExist},
    };
    for (const auto& [name, wanted] : groups) {
        if (!wanted)
            continue;
        builder_detail::setHostStatusBar(eStatusBar_Text3, name);
        // Added while "PcbOnly" is active, the new configuration starts with the components
        // suppressed and the board shown.
        aAssembly->ShowConfiguration2(kPcbOnlyConfiguration);
        if (!aAssembly->AddConfiguration2(name, std::string("Assembly with ") + name, name, true, true, true, true, 0))
            continue;
        // A layer configuration whose board cannot be switched would show the wrong layers under
        // that name, so it is taken out again. "PcbOnly" is activated first because the active
        // configuration cannot be deleted.
        if (!SetComponentReferencedConfig(aAssembly, kBoardComponentName, name)) {
            aAssembly->ShowConfiguration2(kPcbOnlyConfiguration);
            aAssembly->DeleteConfiguration2(name);
        }
    }
    // "Default" first: a component's configuration is set in the assembly's active configuration, and
    // the last layer configuration keeps its own.
    aAssembly->ShowConfiguration2(kDefaultConfiguration);
    SetComponentReferencedConfig(aAssembly, kBoardComponentName, kDefaultConfiguration);
    builder_detail::setHostStatusBar(eStatusBar_Reset, {});
}

void TToSw::SetMultiLayerConfigurations(const std::shared_ptr<IModelDoc2>& aAssembly)
{
    if (!aAssembly)
        return;
    SwFeatureList components;
    // "Reference" is the feature type under which SolidWorks lists an assembly's components, so
    // each entry stands for one layer part.
    CollectFeaturesOfType(aAssembly, "Reference", components);
    {
        HostProgressRun progress("Setting Configurations", components.size());
        // With components A, B and C, the pass for A makes "A_Config" and suppresses B and C in
        // it. Each pass returns to "Default" first, otherwise B would already be suppressed when
        // its own configuration is made.
        for (std::size_t i = 0; i < components.size(); ++i) {
            aAssembly->ShowConfiguration2(kDefaultConfiguration);
            const std::string name = components[i]->Name() + "_Config";
            aAssembly->AddConfiguration3(name, name + " parts", "", 0);
            // One that was there already is not added anew: its suppressions go into it, not into "Default".
            if (aAssembly->GetConfigurationByName(name) && aAssembly->ShowConfiguration2(name)) {
                for (std::size_t j = 0; j < components.size(); ++j) {
                    const auto& other = components[j];
                    // Select2 with false replaces the selection, so EditSuppress2 acts on this one
                    // component. Components that are already suppressed need no call.
                    if (j == i || other->IsSuppressed() || !other->Select2(false, 0))
                        continue;
                    if (!aAssembly->EditSuppress2())
                        FErrorReportList->Add("Ml Configs - Suppress failed for : " + other->Name());
                }
            }
            // The step is counted even if the configuration could not be shown, which keeps the
            // progress in line with the component count.
            progress.Step();
        }
    }
    aAssembly->ShowConfiguration2(kDefaultConfiguration);
}

bool TToSw::DeleteConfigurationByName(const std::shared_ptr<IModelDoc2>& aDocument, const std::string& aName)
{
    // The document is moved to "Default" first, since the active configuration cannot be deleted.
    // It stays there afterwards, also when the named configuration turns out not to exist.
    std::string active;
    GetActiveConfigurationName(aDocument, active);
    if (active != kDefaultConfiguration && !aDocument->ShowConfiguration2(kDefaultConfiguration)) {
        FErrorReportList->Add(std::string("Failed to set the Active configuration to : ") + kDefaultConfiguration);
        return false;
    }
    // A configuration that is not there counts as deleted, so callers can use this to clear a name
    // without checking it first.
    if (!ConfigurationExists(aDocument, aName))
        return true;
    builder_detail::setHostStatusBar(eStatusBar_Text1, "Deleting configuration : " + aName);
    if (aDocument->DeleteConfiguration2(aName))
        return true;
    FErrorReportList->Add("Failed to delete configuration : " + aName);
    return false;
}

void TToSw::AddPcbOnlyConfiguration(const std::shared_ptr<IModelDoc2>& aAssembly)
{
    if (!aAssembly)
        return;
    aAssembly->ShowConfiguration2(kDefaultConfiguration);
    builder_detail::setHostStatusBar(eStatusBar_Text1, "Assembly Configurations");
    builder_detail::setHostStatusBar(eStatusBar_Text3, "Suppressing Components");
    // An existing "PcbOnly" is replaced rather than reused, because components are suppressed by
    // the option given when the configuration is added.
    DeleteConfigurationByName(aAssembly, kPcbOnlyConfiguration);
    if (aAssembly->AddConfiguration2(kPcbOnlyConfiguration, "PCB Only", "View of Pcb Without Components", false, false,
                                     false, false, kSwConfigOptionSuppressComponents)) {
        // Every component was suppressed with the configuration: the board is shown again.
        if (const auto board = boardComponentOf(aAssembly))
            board->SetSuppression2(kSwComponentFullyResolved);
        // The reference is set before the return to "Default", so it belongs to "PcbOnly": the
        // board there shows its full "Default" state and not a single layer group.
        SetComponentReferencedConfig(aAssembly, kBoardComponentName, kDefaultConfiguration);
    }
    aAssembly->ShowConfiguration2(kDefaultConfiguration);
    builder_detail::setHostStatusBar(eStatusBar_Reset, {});
}
