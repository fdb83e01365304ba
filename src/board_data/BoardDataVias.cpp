// Vias: their drilled holes (through the board, or through the stack elements a blind or buried via
// spans) and their copper lands on the outer layers.
#include <algorithm>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/HoleGathering.h"
#include "board_data/detail/SideCopperList.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/PadsViasPlanes.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/HostProgress.h"

using board_data_detail::isThroughVia;
using board_data_detail::moveToBoardOrigin;
using board_data_detail::setHostStatus;
using board_data_detail::spanOf;
using board_data_detail::ViaSpan;

namespace {

// Drilled 0.1 mil wider than the via's hole, so that the cut clears the plated barrel.
constexpr double kViaHoleAllowance = 1000;

// Both ends of the span count: a via from layer 1 to 3 spans 1, 2 and 3 but not 4. The test relies
// on Low not being above High.
bool spansLayer(const IPCB_Via& via, TV6_Layer layer)
{
    const ViaSpan span = spanOf(via);
    return span.Low <= layer && layer <= span.High;
}

int addViaHole(const IPCB_Via& via, const std::string& prefix, TBoardOutlineObjectList& list)
{
    // The radius is half of the widened hole: a hole size of 120000 becomes 121000, so 60500 is
    // passed on.
    const int index = list.AddHole(static_cast<double>(via.GetState_XLocation()),
                                   static_cast<double>(via.GetState_YLocation()),
                                   (static_cast<double>(via.GetState_HoleSize()) + kViaHoleAllowance) / 2.0, true,
                                   htIdfVia);
    // The name carries the index within the list the hole is added to, so the first hole of an
    // empty list ends in 0. Numbers are unique within one list, not between lists.
    list.GetRecord(index)->fPadDes = prefix + std::to_string(index);
    return index;
}

// Without a board the result is an empty list, so callers can loop over it without a test of their
// own.
TInterfaceList allVias(const std::shared_ptr<IPCB_Board>& board)
{
    TInterfaceList vias;
    if (board)
        CollectBoardPrimitives(board, vias, TObjectSet{eViaObject}, BodyLayerSet());
    return vias;
}

}  // namespace

// True as soon as one via in the list is selected. Callers then restrict their output to selected
// vias; with none selected they take all of them.
bool TCommonPcb3DFormAdV8::ViaSelectionCheck(const TInterfaceList& aViaList) const
{
    return std::any_of(aViaList.begin(), aViaList.end(), [](const auto& item) {
        return std::dynamic_pointer_cast<IPCB_Via>(item) && IsSelectedPrimitive(item);
    });
}

// Counts a selected via only when its span includes the layer, so selecting a via between other
// layers leaves this layer's output unrestricted.
bool TCommonPcb3DFormAdV8::ViaMultiLayerSelectionCheck(TV7_Layer Layer, const TInterfaceList& ViaList) const
{
    const TV6_Layer layer = LayerToV6(Layer);
    return std::any_of(ViaList.begin(), ViaList.end(), [layer](const auto& item) {
        const auto via = std::dynamic_pointer_cast<IPCB_Via>(item);
        return via && spansLayer(*via, layer) && IsSelectedPrimitive(item);
    });
}

// Adds the holes of vias that go through the whole board. The final shift covers all of HoleList,
// so the list should come in empty or with elements still in absolute coordinates.
void TCommonPcb3DFormAdV8::GetMultiLayerViaHolesFromProtel(TBoardOutlineObjectList& HoleList)
{
    setHostStatus(eStatusBar_Reset);
    const TInterfaceList vias = allVias(FBoard);
    if (!vias.empty()) {
        HostProgressRun progress("Processing Via Holes", vias.size());
        HoleList.fListName = "ViaHoles";
        HoleList.fColour = fCopperColour;
        // Looks at all vias, blind and buried ones included: with just a blind via selected, this
        // is true and no through hole is added.
        const bool selectedOnly = ViaSelectionCheck(vias);
        for (const auto& item : vias) {
            progress.Step();
            const auto via = std::dynamic_pointer_cast<IPCB_Via>(item);
            if (via && via->GetState_HoleSize() > 0 && (!selectedOnly || IsSelectedPrimitive(item)) &&
                isThroughVia(*via))
                addViaHole(*via, "Via_", HoleList);
        }
    }
    // Comes before the spatial filter, which therefore gets holes relative to the board origin.
    moveToBoardOrigin(FBoard, HoleList);
    if (fIsRigidFlexPcb)
        SendHolesToSpatialFilter(HoleList);
    setHostStatus(eStatusBar_Reset);
}

// Adds to HoleList the holes of vias that end inside the board and concern the stack element
// aIndex. An index out of range, a missing element list or a missing board leaves HoleList
// unchanged.
void TCommonPcb3DFormAdV8::GetBlindAndBuriedViaHoles(int aIndex, TBoardOutlineObjectList& HoleList)
{
    setHostStatus(eStatusBar_Reset);
    if (aIndex < 0 || !fMultiLayerObjectList || aIndex >= fMultiLayerObjectList->Count() || !FBoard)
        return;
    const TMultiLayerObject& element = *fMultiLayerObjectList->GetLayerRecord(aIndex);
    // The two layers serve only the list name built at the end; which vias belong to the element
    // is decided by its index.
    TV7_Layer upper = element.fUpperLayer;
    TV7_Layer lower = element.fLowerLayer;
    // A surface element has copper on one face only; its span is that one layer.
    if (upper == TopLayerValue() && lower == 0)
        lower = TopLayerValue();
    if (upper == 0 && lower == BottomLayerValue())
        upper = BottomLayerValue();

    const std::string caption = "Getting Via Holes";
    setHostStatus(eStatusBar_Text2, caption);
    TInterfaceList vias;
    CollectBoardVias(FBoard, vias);
    HostProgressRun progress(caption, vias.size());
    // Gathered apart from HoleList so that the shift to the board origin touches the new holes
    // alone.
    TBoardOutlineObjectList holes;
    holes.SetOwnsObjects(true);
    for (const auto& item : vias) {
        progress.Step();
        const auto via = std::dynamic_pointer_cast<IPCB_Via>(item);
        // Through vias are left to GetMultiLayerViaHolesFromProtel; taken here as well, their
        // holes would be cut twice.
        if (!via || via->GetState_HoleSize() < 1 || isThroughVia(*via))
            continue;
        const ViaSpan span = spanOf(*via);
        if (fMultiLayerObjectList->AddBlindOrBuriedViaHoleTest(span.Low, span.High, aIndex))
            addViaHole(*via, "BlindOrBuried", holes);
    }
    // With no hole found, HoleList keeps the name and content it came with.
    if (holes.Count() == 0)
        return;
    moveToBoardOrigin(FBoard, holes);
    HoleList.AddDataFromList(holes);
    if (fIsRigidFlexPcb)
        SendHolesToSpatialFilter(HoleList);
    HoleList.fListName =
        GetLayerNameOfV7Layer(FBoard, upper) + "_" + GetLayerNameOfV7Layer(FBoard, lower) + "_ViaHoles";
}

// Rebuilds the blind and buried via holes of each stack element in turn: gather, widen by the
// copper thickness, replace the element's list, scale. An element without such holes ends up with
// an empty list.
void TCommonPcb3DFormAdV8::AddBlindAndBuriedViaHolesToMultiLayerObjectList(double aScaleFactor)
{
    if (!fMultiLayerObjectList)
        return;
    for (int i = 0; i < fMultiLayerObjectList->Count(); ++i) {
        TBoardOutlineObjectList holes;
        holes.SetOwnsObjects(true);
        GetBlindAndBuriedViaHoles(i, holes);
        // Must come before the scaling below: the copper thickness is in PCB units, as the holes
        // still are at this point.
        holes.ExpandHolesByCopperThickness(fCopperThickessInPcbUnits);
        // Refilled, not added to: holes of an earlier run would be cut twice and scaled again.
        TBoardOutlineObjectList& target = fMultiLayerObjectList->GetLayerRecord(i)->fBlindOrBuriedViaHoles;
        target.Clear();
        target.MoveObjectsFromList(holes);
        // Moving the elements does not bring the list's own properties along, such as the name set
        // while gathering, so they are copied separately.
        target.AddListProperties(holes);
        target.ApplyFactor(aScaleFactor);
    }
    // Runs once after the loop, when the hole lists of all elements have been refilled.
    fMultiLayerObjectList->AssignBlindOrBuriedViaHoleAttribueNames();
}

// Collects the vias that have a land on the layer, without building any outline. Vias is added to,
// not cleared.
void TCommonPcb3DFormAdV8::GetViaElements(TV7_Layer aLayer, bool /*aTop*/, TInterfaceList& Vias)
{
    const TInterfaceList vias = allVias(FBoard);
    const bool selectedOnly = ViaMultiLayerSelectionCheck(aLayer, vias);
    const TV6_Layer layer = LayerToV6(aLayer);
    HostProgressRun progress("Gettings Vias", vias.size());
    for (const auto& item : vias) {
        progress.Step();
        const auto via = std::dynamic_pointer_cast<IPCB_Via>(item);
        if (!via || (selectedOnly && !IsSelectedPrimitive(item)))
            continue;
        // A size of zero means the via has no land on this layer; a land the drill takes away
        // entirely is left out as well.
        if (via->GetState_SizeOnLayer(aLayer) != 0 && !IsViaDrilledAway(via, layer))
            Vias.push_back(item);
    }
}

// Turns the vias into outlines on the layer, still in absolute coordinates. The drilled-away test
// is repeated, so a list that did not come from GetViaElements is filtered too.
void TCommonPcb3DFormAdV8::ViaElementsToList(const TInterfaceList& aVias, bool /*aTop*/, TV7_Layer aLayer,
                                             TBoardOutlineObjectList& List)
{
    const TV6_Layer layer = LayerToV6(aLayer);
    HostProgressRun progress("Vias", aVias.size());
    for (const auto& item : aVias) {
        progress.Step();
        const auto via = std::dynamic_pointer_cast<IPCB_Via>(item);
        if (via && !IsViaDrilledAway(via, layer))
            ViaToOutline(via, aLayer, List);
    }
}

void TCommonPcb3DFormAdV8::ViaPadsForMultiLayerToList(bool aTop, TV7_Layer aLayer, TBoardOutlineObjectList& List)
{
    setHostStatus(eStatusBar_Reset);
    setHostStatus(eStatusBar_Text1, "Getting Vias (Multi-Layer]");
    TInterfaceList vias;
    GetViaElements(aLayer, aTop, vias);
    ViaElementsToList(vias, aTop, aLayer, List);
    if (List.Count() > 0) {
        // Shifts all of List, so elements already relative to the board origin must not be in it
        // when the method is called. An empty List is given neither name nor copper properties.
        moveToBoardOrigin(FBoard, List);
        board_data_detail::setSideCopperProperties(List, aTop ? "TopVias" : "BottomVias", aTop,
                                                   fBoardThicknessInPcbUnits, fCopperThickessInPcbUnits, fCopperColour);
    }
    setHostStatus(eStatusBar_Reset);
}

void TCommonPcb3DFormAdV8::GetMultiLayerAction(TOutliningAction Action, bool& Pads, bool& Vias, bool& Tracks,
                                               bool& Polygons, bool& SilkScreen, bool& SilkScreenText,
                                               bool& SolderMask, std::string& FeatureNameStr)
{
    // The flags are cleared first, so at most one is true on return. FeatureNameStr is not
    // cleared: an action without a case of its own leaves the caller's text in place.
    Pads = Vias = Tracks = Polygons = SilkScreen = SilkScreenText = SolderMask = false;
    switch (Action) {
    case olPADS: Pads = true; FeatureNameStr = "Pads"; break;
    case olVIAS: Vias = true; FeatureNameStr = "Vias"; break;
    case olTRACKS: Tracks = true; FeatureNameStr = "Tracks"; break;
    case olOVERLAYS: SilkScreen = true; FeatureNameStr = "SilkScreen"; break;
    case olOVERLAYTEXT: SilkScreenText = true; FeatureNameStr = "SilkScreenText"; break;
    case olPOLYGONS: Polygons = true; FeatureNameStr = "Polygons"; break;
    // Planes have no flag of their own; a caller can tell them by the name alone.
    case olPLANES: FeatureNameStr = "Plane"; break;
    case olSOLDERMASK: SolderMask = true; FeatureNameStr = "SolderMask"; break;
    // Sets the same flag as olSOLDERMASK, so the feature name is what tells the two actions apart.
    case olSOLDERMASKPOLYGONS: SolderMask = true; FeatureNameStr = "SolderMaskPolygon"; break;
    default: break;
    }
}
