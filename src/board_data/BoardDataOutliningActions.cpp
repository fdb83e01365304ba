// What each side form of an outlining action gathers, teardrops united into shapes, the layer stack
// reports and the chosen schematic document parameters.
#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "pcb/LayerPrimitives.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/PcbLayers.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/HostSchematic.h"

namespace {

// Resolves a side-specific outlining action into the layer, name, thickness, offset and colour its
// feature is built with, and edits or reports the outline data around it. The choices sit in a
// constant table that names where each value comes from, and GetDataFromOutliningAction reads the
// engine's own members when it is called. Teardrop lists are taken out of a set, united and put
// back behind the others. The report methods write layer stack lines into FStatusReportList, and
// showing them is a separate step. The remaining methods append to a caller's list, either the
// chosen schematic parameters or the polygon regions of one layer.
enum class LayerOf { Top, Bottom, TopOverlay, BottomOverlay, Unchanged };
enum class ThicknessOf { Copper, TopMask, BottomMask, CopperAndAssembly };
enum class ColourOf { Copper, SilkScreen, SolderMask };

// Thicknesses and colours are engine members known only at run time, so a row holds a selector for
// them and the table can stay constexpr. For example, the olBOTTOMTRACKS row yields the bottom
// layer, "BottomTracks", Top false, Dir true, the copper thickness, the board thickness as offset,
// and olTRACKS as the action to go on with.
struct ActionRow {
    TOutliningAction action;
    LayerOf layer;
    const char* featureName;
    bool top;
    bool dir;
    ThicknessOf thickness;
    bool offsetIsBoardThickness;
    ColourOf colour;
    // The side-free action that replaces the caller's one. olVIAS maps to itself, so its row is
    // found again if the result is looked up a second time.
    TOutliningAction generic;
};

// Assembly data stands 0.2 mil proud of the copper.
constexpr double kAssemblyDataExtra = 2000.0;

// The bottom solder mask keeps offset 0 where every other bottom feature takes the board thickness:
// the model builder places it by that value.
constexpr std::array<ActionRow, 17> kActionRows{{
    {olTOPPADS, LayerOf::Top, "TopPads", true, false, ThicknessOf::Copper, false, ColourOf::Copper, olPADS},
    {olBOTTOMPADS, LayerOf::Bottom, "BottomPads", false, true, ThicknessOf::Copper, true, ColourOf::Copper, olPADS},
    {olVIAS, LayerOf::Top, "ViaPads", true, true, ThicknessOf::Copper, false, ColourOf::Copper, olVIAS},
    {olTOPVIAS, LayerOf::Top, "TopViaPads", true, false, ThicknessOf::Copper, false, ColourOf::Copper, olVIAS},
    {olBOTTOMVIAS, LayerOf::Bottom, "BottomViaPads", false, true, ThicknessOf::Copper, true, ColourOf::Copper, olVIAS},
    {olTOPTRACKS, LayerOf::Top, "TopTracks", true, false, ThicknessOf::Copper, false, ColourOf::Copper, olTRACKS},
    {olBOTTOMTRACKS, LayerOf::Bottom, "BottomTracks", false, true, ThicknessOf::Copper, true, ColourOf::Copper,
     olTRACKS},
    {olTOPOVERLAY, LayerOf::TopOverlay, "TopOverlay", true, false, ThicknessOf::TopMask, false, ColourOf::SilkScreen,
     olOVERLAYS},
    {olBOTTOMOVERLAY, LayerOf::BottomOverlay, "BottomOverlay", false, true, ThicknessOf::BottomMask, true,
     ColourOf::SilkScreen, olOVERLAYS},
    {olTOPOVERLAYTEXT, LayerOf::TopOverlay, "TopOverlayText", true, false, ThicknessOf::TopMask, false,
     ColourOf::SilkScreen, olOVERLAYTEXT},
    {olBOTTOMOVERLAYTEXT, LayerOf::BottomOverlay, "BottomOverlayText", false, true, ThicknessOf::BottomMask, true,
     ColourOf::SilkScreen, olOVERLAYTEXT},
    {olTOPPOLYGONS, LayerOf::Top, "TopPolygons", true, false, ThicknessOf::Copper, false, ColourOf::Copper,
     olPOLYGONS},
    {olBOTTOMPOLYGONS, LayerOf::Bottom, "BottomPolygons", false, true, ThicknessOf::Copper, true, ColourOf::Copper,
     olPOLYGONS},
    {olTOPASSEMBLYDATA, LayerOf::Unchanged, "TopAssemblyData", true, false, ThicknessOf::CopperAndAssembly, false,
     ColourOf::SilkScreen, olASSEMBLYDATA},
    {olBOTTOMASSEMBLYDATA, LayerOf::Unchanged, "BottomAssemblyData", false, true, ThicknessOf::CopperAndAssembly,
     true, ColourOf::SilkScreen, olASSEMBLYDATA},
    {olTOPSOLDERMASK, LayerOf::Top, "TopSolderMask", true, false, ThicknessOf::TopMask, false, ColourOf::SolderMask,
     olSOLDERMASK},
    {olBOTTOMSOLDERMASK, LayerOf::Bottom, "BottomSolderMask", false, true, ThicknessOf::BottomMask, false,
     ColourOf::SolderMask, olSOLDERMASK},
}};

// Polygons of the teardrop elements are built and stroked within 0.1 mil.
constexpr double kTearDropTolerance = 1000.0;

// Keeps empty pieces, so "A||B" gives "A", "" and "B", and an empty text gives one empty piece.
// Callers have to skip the empty ones themselves.
std::vector<std::string> splitOnBar(const std::string& aText)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto bar = aText.find('|', start);
        parts.push_back(aText.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

}  // namespace

// Action is both input and output. An action without a row leaves every argument as it came, so
// the caller must set defaults first; GetOutlineDataFromPcb starts with layer 0 and stops if it is
// still 0 afterwards.
void TCommonPcb3DFormAdV8::GetDataFromOutliningAction(TOutliningAction& Action, bool& Top, bool& Dir,
                                                      TV7_Layer& Layer, std::string& FeatureName, std::string& MpId,
                                                      double& Thickness, double& Offset, rtl::TColor& aColour) const
{
    const auto row = std::find_if(kActionRows.begin(), kActionRows.end(),
                                  [Action](const ActionRow& r) { return r.action == Action; });
    if (row == kActionRows.end())
        return;
    switch (row->layer) {
    case LayerOf::Top: Layer = TopLayerValue(); break;
    case LayerOf::Bottom: Layer = BottomLayerValue(); break;
    case LayerOf::TopOverlay: Layer = LayerFromV6(eV6_TopOverlay); break;
    case LayerOf::BottomOverlay: Layer = LayerFromV6(eV6_BottomOverlay); break;
    // Assembly data has no fixed layer here. GetOutlineDataFromPcb picks it after this call, when
    // it sees that the action has become olASSEMBLYDATA.
    case LayerOf::Unchanged: break;
    }
    FeatureName = row->featureName;
    Top = row->top;
    Dir = row->dir;
    switch (row->thickness) {
    case ThicknessOf::Copper: Thickness = fCopperThickessInPcbUnits; break;
    case ThicknessOf::TopMask: Thickness = fTopSolderMaskThicknessInPcbUnits; break;
    case ThicknessOf::BottomMask: Thickness = fBottomSolderMaskThicknessInPcbUnits; break;
    case ThicknessOf::CopperAndAssembly: Thickness = fCopperThickessInPcbUnits + kAssemblyDataExtra; break;
    }
    // Bottom features start at the far face of the board and top features at 0, with the bottom
    // solder mask as the exception noted at the table.
    Offset = row->offsetIsBoardThickness ? fBoardThicknessInPcbUnits : 0.0;
    switch (row->colour) {
    case ColourOf::Copper:
        MpId = "CopperColour";
        aColour = fCopperColour;
        break;
    case ColourOf::SilkScreen:
        MpId = "SilkScreenColour";
        aColour = fOverlayColour;
        break;
    case ColourOf::SolderMask:
        MpId = "SolderMaskColour";
        aColour = fSolderMaskColour;
        break;
    }
    // From here on the side survives only in Top, Dir, the name and the values set above:
    // olBOTTOMPADS and olTOPPADS both leave as olPADS.
    Action = row->generic;
}

// Without a clipper the lists stay untouched and the result is false. Otherwise the result is that
// of the union, and aLists ends with the other lists in their old order, followed by the united
// shapes.
bool TCommonPcb3DFormAdV8::HandleTearDrops(TOutlineLists& aLists)
{
    if (!fClipper)
        return false;
    // One pass instead of deleting from the middle: the kept lists stay in order, and the teardrops are
    // taken as the last-to-first walk takes them.
    TOutlineLists kept;
    std::vector<TBoardOutlineObjectListPtr> tearDrops;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        if (list->fIsAltiumTearDropElement)
            tearDrops.push_back(list);
        else
            kept.Add(list);
    }
    // Safe to empty only now, because kept and tearDrops already hold every list that was in
    // aLists.
    aLists.Clear();
    for (const TBoardOutlineObjectListPtr& list : kept)
        aLists.Add(list);

    TOutlineLists polygons;
    for (auto it = tearDrops.rbegin(); it != tearDrops.rend(); ++it)
        (*it)->ElementsToPolygons(kTearDropTolerance, polygons);
    // The arcs are stroked before the union, so it works on shapes already reduced to the
    // tolerance they were built with.
    for (const TBoardOutlineObjectListPtr& polygon : polygons)
        polygon->StrokeArcs(kTearDropTolerance);
    // The union works on polygons in place. Whatever it leaves there goes back into aLists even
    // when it reports failure, since the original teardrops have already been taken out.
    const bool united = fClipper->ClipWithUnion(polygons);
    for (const TBoardOutlineObjectListPtr& shape : polygons) {
        // The mark lets a later call gather these shapes as teardrops again; unmarked, they would
        // be sorted among the kept lists.
        shape->fIsAltiumTearDropElement = true;
        aLists.Add(shape);
    }
    return united;
}

// A rigid-flex board reports each of its stacks, any other board the one multi-layer list. A
// rigid-flex flag without a board also falls through to the multi-layer list.
void TCommonPcb3DFormAdV8::LayerStackToMessagesPanel()
{
    if (fIsRigidFlexPcb && FBoard) {
        for (const auto& stack : fRigidFlexBoardStacks) {
            // Each stack gets the current board before it reports, so none reports against a board
            // set earlier.
            stack->fBoard = FBoard;
            stack->ReportObjectListWithScaling(*FStatusReportList);
        }
    } else if (fMultiLayerObjectList) {
        fMultiLayerObjectList->ReportObjectListWithScaling(*FStatusReportList);
    }
}

// Appends the whole parameter lines in the order of the stored names, not in document order. With
// "Rev||Title" stored and the document holding Title=Main and Rev=2, List gains "Rev=2" and then
// "Title=Main". A name stored twice is added twice.
void TCommonPcb3DFormAdV8::GetSelectedDocParameterValues(rtl::TStringList& List)
{
    if (!FReg)
        return;
    const std::string chosen = FReg->GetStringFromRegistry("SelectedDocParameters");
    if (chosen.empty())
        return;
    rtl::TStringList parameters;
    CollectSchematicDocumentParameters(true, parameters);
    for (const std::string& name : splitOnBar(chosen)) {
        if (name.empty())
            continue;
        const int index = parameters.IndexOfName(name);
        // A stored name that this document does not have is passed over silently.
        if (index >= 0)
            List.Add(parameters[index]);
    }
}

void TCommonPcb3DFormAdV8::GetRegionsFromSolidPolygons(TV7_Layer Layer, TBoardOutlineObjectList& List)
{
    TInterfaceList regions;
    CollectBoardPrimitives(FBoard, regions, TObjectSet{eRegionObject}, TV6_LayerSet{LayerToV6(Layer)});
    for (const auto& item : regions) {
        const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
        // Regions placed on their own are left out; only those that belong to a polygon count. The
        // cast is tested first because the call needs a valid region.
        if (!region || !region->GetState_InPolygon())
            continue;
        // Read into a list of its own: the shape making would otherwise take what List holds already.
        TBoardOutlineObjectList shape;
        RegionToOutline(region, shape);
        List.MoveObjectsFromList(shape);
    }
}

void TCommonPcb3DFormAdV8::LayerObjectListToMessagePanel()
{
    if (fMultiLayerObjectList)
        fMultiLayerObjectList->CreateLayerReport(*FStatusReportList);
}

void TCommonPcb3DFormAdV8::ReportLayerObjectListToMessagePanel()
{
    // The report has to be filled before it is displayed. Without a multi-layer list nothing is
    // added, yet the display call still runs.
    LayerObjectListToMessagePanel();
    DisplayReportsInMessagesPanel(FProductName);
}
