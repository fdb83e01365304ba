// The outline-layer guard before an outline is written back, the gap check of one feature of one stack
// element through a temporary PCB, and the designators of the board per library reference.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/LayerLists.h"
#include "pcb/PadsViasPlanes.h"
#include "platform/host/Client.h"
#include "platform/host/PcbLayers.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell_services/HostDocuments.h"

namespace {

constexpr const char* kUpdatedOutlineLayerName = "Updated3DOutline";
constexpr const char* kBoxLineBreak = "\n\r";

const TObjectSet& outlineShapeObjects()
{
    // These four kinds are the ones the deletion warning lists by name, so the set and that text
    // have to change together.
    static const TObjectSet objects{eArcObject, eTrackObject, eFillObject, eRegionObject};
    return objects;
}

// The outlining action a feature word of the panel stands for; false for any other word.
bool actionOfFeatureWord(const std::string& word, TOutliningAction& action)
{
    // The words must match exactly, including case: "Traces" gives olTRACKS, while "traces" or
    // "Tracks" is not found.
    static const std::map<std::string, TOutliningAction> actions{
        {"Pads", olPADS}, {"Vias", olVIAS}, {"Traces", olTRACKS}, {"Polygons", olPOLYGONS}, {"Planes", olPLANES}};
    const auto found = actions.find(word);
    if (found == actions.end())
        return false;
    action = found->second;
    return true;
}

std::string designatorOf(const IPCB_Component& component)
{
    const auto name = component.Name();
    return name ? name->GetState_Text() : std::string();
}

}  // namespace

// Returns false only when the user chooses to exit. Without an outline layer or a board there is
// nothing to clear and the answer is true. Otherwise the layer is emptied, if need be, and made
// visible before the outline is written.
bool TCommonPcb3DFormAdV8::CheckForObjectsOnOutlineLayer()
{
    if (FOutlineLayer == 0 || !FBoard)
        return true;
    // A mechanical layer with this name takes over as the outline layer. The member itself is
    // changed, so code that runs later uses the new layer as well.
    if (TV6_Layer updated = eV6_NoLayer; FindMechanicalLayerByName(kUpdatedOutlineLayerName, FBoard, updated) &&
                                         updated != eV6_NoLayer)
        FOutlineLayer = LayerFromV6(updated);
    const TV6_Layer layer = LayerToV6(FOutlineLayer);
    const int count = CountShapeObjectsOnLayer(FBoard, layer);
    const std::string layerName = GetLayerNameOfLayer(FBoard, layer);
    if (count != 0) {
        const std::string text = "There are " + std::to_string(count) + " objects on " + layerName + kBoxLineBreak +
                                 "All the Tracks, Arcs, Fills and Regions on this layer will be deleted." +
                                 kBoxLineBreak + "The updated board outline objects will be placed on this layer" +
                                 kBoxLineBreak + "Exit now?";
        // The question is "Exit now?", so Yes stops and leaves the objects in place, while any
        // other result goes on to delete them.
        if (MessageDlg(text, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes) {
            if (const auto client = HostClient(); client && client->GUIManager())
                client->GUIManager()->StatusBar_SetState(eStatusBar_Text2, "");
            return false;
        }
        TInterfaceList objects;
        // The objects are gathered first and removed afterwards, so the board is not changed while
        // it is being walked.
        CollectBoardPrimitives(FBoard, objects, outlineShapeObjects(), TV6_LayerSet{layer});
        RemovePrimitivesFromBoard(FBoard, objects);
    }
    if (!FBoard->GetState_LayerIsDisplayed(FOutlineLayer))
        FBoard->SetState_LayerIsDisplayed(FOutlineLayer, true);
    return true;
}

// Checks one feature on the upper and then the lower side of a stack element. An unknown feature
// word, an element that is not found or a missing board ends the run without a message.
void TCommonPcb3DFormAdV8::RunCheckForGaps(const std::string& aActionStr, const std::string& aUpperLayer)
{
    TOutliningAction action = olALLSELECTED;
    if (!actionOfFeatureWord(aActionStr, action))
        return;
    int index = -1;
    // An empty layer name stands for the whole board: the stack is reduced to its top and bottom,
    // and element 0 is checked.
    if (aUpperLayer.empty() && fMultiLayerObjectList && fMultiLayerObjectList->Count() > 0) {
        fMultiLayerObjectList->SetUpForTopAndBottomMode(FBoardPartFileName);
        index = 0;
    } else if (fMultiLayerObjectList) {
        index = fMultiLayerObjectList->GetIndexFromObjectName(aUpperLayer);
    }
    if (index < 0 || !FBoard)
        return;
    CheckForGaps(action, index, true);
    // The first pass may have written to a temporary PCB, so the board's own document is shown
    // again before the second pass starts.
    ShowDocumentByPath(FBoard->GetState_FileName());
    CheckForGaps(action, index, false);
}

void TCommonPcb3DFormAdV8::CheckForGaps(TOutliningAction aAction, int aMlIndex, bool aUpper)
{
    // Preparation builds the stack model afresh; aMlIndex refers to the model the check was started on
    // (for the whole board, the stack collapsed into one element), so that model is kept.
    const auto startedOn = fMultiLayerObjectList;
    PrepareFor3dExport(false);
    if (startedOn)
        fMultiLayerObjectList = startedOn;
    // This test reads the stack model, so it has to come after the model is put back. It also ends
    // the pass for a side the action does not suit, such as planes on a signal layer.
    if (!InternalPlaneActionTest(aMlIndex, aAction, aUpper))
        return;
    if (fUsePolygonClipping) {
        TOutlineLists lists;
        // The two flags ask for verification and for board coordinates: the first stops the plane
        // routine from writing its own check PCB, the second leaves out the shift to the origin.
        if (GetOutlineListsFromAltium(aMlIndex, aAction, aUpper, true, false, lists) && lists.Count() > 0) {
            const auto& element = fMultiLayerObjectList->GetLayerRecord(aMlIndex);
            WritePolygonClipperOutlinesToTempPcb(aAction, lists, aUpper ? element->fUpperLayer : element->fLowerLayer);
        }
    } else {
        TBoardOutlineObjectList list;
        GetOutlineDataFromPcb(aAction, true, list);
    }
    DisplayReportsInMessagesPanel(FProductName);
}

// Puts all lists of the feature into a single list and writes that to the check PCB, by one of
// three ways: sketch text, polygons or everything else.
void TCommonPcb3DFormAdV8::WritePolygonClipperOutlinesToTempPcb(TOutliningAction aAction, const TOutlineLists& aLists,
                                                                TV7_Layer aLayer)
{
    TBoardOutlineObjectList elements;
    elements.SetOwnsObjects(true);
    if ((aAction == olTOPOVERLAYTEXT || aAction == olBOTTOMOVERLAYTEXT) && fUseSketchText) {
        // For sketch text only the first record of each list is written; empty lists are skipped
        // because they have none.
        for (const auto& list : aLists)
            if (list->Count() > 0)
                elements.AddFromRecord(*list->GetRecord(0));
        WriteListToPcbForOutliningCheck(aAction, aLayer, elements, false);
        return;
    }
    // The lists are in board coordinates, as the check PCB takes them: polygons are not moved.
    if (aAction == olPOLYGONS) {
        // Polygons are extracted with a tolerance of 0, and if that fails nothing is written.
        if (!elements.ExtractObjectsFromObjectLists(aLists, 0))
            return;
    } else {
        for (const auto& list : aLists)
            elements.AddFromList(*list);
    }
    WriteListToPcbForOutliningCheck(aAction, aLayer, elements, true);
}

// Adds the board's designators to lines of the form reference=designators, one line per library
// reference. Lines already in the list are extended, not replaced, so calling this twice on one
// list repeats the designators.
void TCommonPcb3DFormAdV8::GetLibRefVersesDesList(rtl::TStringList& List)
{
    if (!FBoard)
        return;
    // Where each reference's line is, so that a large board is not searched line by line.
    std::unordered_map<std::string, int> lineOf;
    for (int i = 0; i < List.Count(); ++i)
        lineOf.emplace(rtl::UpperCase(List.Names(i)), i);
    TInterfaceList components;
    CollectBoardPrimitives(FBoard, components, TObjectSet{eComponentObject},
                           TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer));
    for (const auto& item : components) {
        const auto component = std::dynamic_pointer_cast<IPCB_Component>(item);
        // The export flag is read as it stands; a caller who wants the current selection must run
        // CheckForSelectedComps first.
        if (!component || (!FExportAllComponents && !IsSelectedPrimitive(component)))
            continue;
        const std::string key = component->GetState_SourceLibReference();
        const std::string designator = designatorOf(*component);
        const auto [found, added] = lineOf.emplace(rtl::UpperCase(key), List.Count());
        if (added)
            List.Add(key + "=" + designator);
        else
            List.Put(found->second, List[found->second] + "," + designator);
    }
}
