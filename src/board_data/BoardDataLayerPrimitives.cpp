// The primitives of one layer and feature into outline lists: which primitives a feature takes (by the
// board's selection, polygons, cut-outs and the stack's flex flag) and how each becomes a list.
#include <algorithm>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/BoardDataSolderMask.h"
#include "board_data/detail/AssemblyDataLayer.h"
#include "pcb/BoardIterators.h"
#include "pcb/LayerPrimitives.h"
#include "pcb/PadReaders.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/PcbShapes.h"

namespace {

constexpr const char* kErrorClass = "Error";
// Both texts end in a separator because reportZeroWidth appends the display name of the
// primitive's own layer to them.
constexpr const char* kZeroWidthArcText = "Zero width Arc ignored on : ";
constexpr const char* kZeroWidthTraceText = "Zero width Trace ignored on : ";
constexpr int kZeroWidthImageIndex = 12;
constexpr int kZeroWidthZoomBorder = 20000;

// This test and the three below take the unsided action and both sided ones as the same kind of
// feature, so the branches that use them need not care which side was asked for.
bool isPadsAction(TOutliningAction a) { return a == olPADS || a == olTOPPADS || a == olBOTTOMPADS; }
bool isViasAction(TOutliningAction a) { return a == olVIAS || a == olTOPVIAS || a == olBOTTOMVIAS; }
bool isTextAction(TOutliningAction a)
{
    return a == olOVERLAYTEXT || a == olTOPOVERLAYTEXT || a == olBOTTOMOVERLAYTEXT;
}
bool isTracksAction(TOutliningAction a) { return a == olTRACKS || a == olTOPTRACKS || a == olBOTTOMTRACKS; }

void append(TInterfaceList& to, const TInterfaceList& from) { to.insert(to.end(), from.begin(), from.end()); }

// A keepout of these kinds is a feature of its own, never copper or silk. Tracks are among them: a
// keepout track outlined here would be extruded twice, once as copper.
bool isSkippedKeepout(const IPCB_Primitive& p)
{
    // Pads, vias and texts fall through to the default and are outlined even when they carry the
    // keepout flag; for the five kinds listed the flag alone decides.
    if (!p.GetState_IsKeepout())
        return false;
    switch (p.GetState_ObjectID()) {
    case eArcObject:
    case eTrackObject:
    case eFillObject:
    case eRegionObject:
    case eTraceObject: return true;
    default: return false;
    }
}

// A selected pad or via with copper on the layer. Vias lie on the multi-layer, so their copper, not
// their layer, tells whether they are on this one.
bool hasSelectedPadOrViaOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    TInterfaceList selected;
    // The multi-layer has to be in the set beside the layer itself, or a selected through-hole pad
    // or via would not be collected and could not count as a selection.
    CollectSelectedPrimitives(board, selected, TObjectSet{ePadObject, eViaObject},
                              TV6_LayerSet{LayerToV6(layer), eV6_MultiLayer});
    return std::any_of(selected.begin(), selected.end(), [layer](const std::shared_ptr<IPCB_Primitive>& p) {
        // A size of zero means no copper here: a selected pad that measures 0 on this layer does
        // not turn the layer into a selection, while one with a width of 1 does.
        if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(p))
            return pad->GetState_XSizeOnLayer(layer) > 0;
        if (const auto via = std::dynamic_pointer_cast<IPCB_Via>(p))
            return via->GetState_SizeOnLayer(layer) > 0;
        return false;
    });
}

}  // namespace

TObjectSet TCommonPcb3DFormAdV8::ObjectSetForAction(TOutliningAction aAction)
{
    // Tracks take text as well, so copper text is outlined with the copper. Overlays and assembly
    // data leave it out, overlay text having actions of its own that return early in
    // GetElementsFromPcb. An action not listed gets an empty set.
    switch (aAction) {
    case olTRACKS: return TObjectSet{eArcObject, eTrackObject, eTextObject, eFillObject, eRegionObject};
    case olOVERLAYS:
    case olASSEMBLYDATA: return TObjectSet{eArcObject, eTrackObject, eFillObject, eRegionObject};
    default: return TObjectSet{};
    }
}

void TCommonPcb3DFormAdV8::RigidFlexTextElementsToLists(TV7_Layer aLayer, TOutlineLists& Lists)
{
    TOutlineLists texts;
    TextElementsToLists(aLayer, texts);
    // Each text is tested by its own list, so one that fails RigidFlexTest is dropped without
    // affecting the others.
    for (const auto& list : texts)
        if (RigidFlexTest(*list, true))
            TBoardOutlineObjectList::AddListToObjectList(*list, Lists);
}

// Works in two stages: the action decides which primitives go into one flat list, then
// ObjectsToObjectLists turns that list into outlines. Text and polygons skip both stages because
// their readers write to Lists directly. Without a board, or for an action that no branch takes,
// Lists is left as it came.
void TCommonPcb3DFormAdV8::GetElementsFromPcb(TOutliningAction aAction, bool aTop, TV7_Layer aLayer,
                                              TOutlineLists& Lists)
{
    if (!FBoard)
        return;
    if (isTextAction(aAction)) {
        if (fIsRigidFlexPcb)
            RigidFlexTextElementsToLists(aLayer, Lists);
        else
            TextElementsToLists(aLayer, Lists);
        return;
    }
    if (aAction == olPOLYGONS) {
        PolygonShapesToLists(aLayer, Lists);
        return;
    }

    TInterfaceList objects;
    if (isPadsAction(aAction)) {
        GetPadsOnLayer(aLayer, objects);
    } else if (isViasAction(aAction)) {
        GetViaElements(aLayer, aTop, objects);
    } else if (aAction == olSOLDERMASK) {
        GetPadsOnLayer(aLayer, objects);
        GetViaElements(aLayer, aTop, objects);
        // Openings drawn by hand lie on the mask layer of the side, whereas the pads and vias
        // above are looked up on aLayer, so the two sources need different layers.
        const TV6_LayerSet mask{aTop ? eV6_TopSolder : eV6_BottomSolder};
        TInterfaceList found;
        // Regions are collected apart from arcs, tracks and fills because only they need the
        // polygon test; a region that belongs to a polygon is left out of the mask.
        CollectBoardPrimitives(FBoard, found, TObjectSet{eRegionObject}, mask);
        for (const auto& item : found) {
            const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
            if (region && !IsPolygonRegion(region))
                objects.push_back(item);
        }
        CollectBoardPrimitives(FBoard, found, TObjectSet{eArcObject, eTrackObject, eFillObject}, mask);
        append(objects, found);
    } else if (aAction == olASSEMBLYDATA) {
        // From here on aLayer is the assembly layer and no longer the caller's, and the call at
        // the end passes it on, so the lists are named after it. Zero means there is no such
        // layer, and nothing is added.
        aLayer = board_data_detail::assemblyDataLayer(FBoard, FCompOutLineLayer);
        if (aLayer == 0)
            return;
        const TV7_Layer side = aTop ? TopLayerValue() : BottomLayerValue();
        TInterfaceList found;
        CollectBoardPrimitives(FBoard, found, ObjectSetForAction(aAction), TV6_LayerSet{LayerToV6(aLayer)});
        for (const auto& item : found) {
            // The side comes from the layer of the owning component, not from that of the
            // primitive, since both sides are read from the same assembly layer. A primitive
            // outside any component has no side and is dropped.
            const auto component = item && item->GetState_InComponent() ? item->Component() : nullptr;
            if (component && component->GetState_V7Layer() == side)
                objects.push_back(item);
        }
    } else if (aAction == olTRACKS || aAction == olOVERLAYS) {
        // This branch is reached by the unsided olTRACKS and olOVERLAYS only; the sided track
        // actions do not enter it.
        const TObjectSet set = ObjectSetForAction(aAction);
        const TV6_LayerSet layers{LayerToV6(aLayer)};
        const bool tracks = aAction == olTRACKS;
        // Free copper regions of a tracks feature pass the region filter below; overlays take theirs as found.
        TInterfaceList regions;
        if (FDoPadsWithTracks) {
            // A selected pad or via counts too, because pads and vias join this feature. With one
            // pad selected and no track, the selected primitives of the set are none, so no track
            // is taken; without the second test the whole layer's tracks would come along.
            const bool selection = BoardHasSelectedPrimitives(FBoard, set, layers) ||
                                   hasSelectedPadOrViaOnLayer(FBoard, aLayer);
            if (selection)
                CollectSelectedPrimitives(FBoard, objects, set, layers);
            else
                CollectBoardPrimitives(FBoard, objects, set, layers);
            // A cut-out is where the copper is not; outlining it would fill the hole with copper.
            std::erase_if(objects, [](const std::shared_ptr<IPCB_Primitive>& p) {
                const auto region = std::dynamic_pointer_cast<IPCB_Region>(p);
                return region && region->GetState_Kind() == eRegionKind_Cutout;
            });
            GetPadsOnLayer(aLayer, objects);
            GetViaElements(aLayer, aTop, objects);
        } else {
            const bool selection = BoardHasSelectedPrimitives(FBoard, set, layers);
            // One walk of the board for both lists: a tracks feature sorts its regions apart; a flex
            // stack takes only selected ones.
            TInterfaceList found;
            if (selection)
                CollectSelectedPrimitives(FBoard, found, set, layers);
            else
                CollectBoardPrimitives(FBoard, found, set, layers);
            const bool flex = fMultiLayerObjectList && fMultiLayerObjectList->fIsFlex;
            for (const auto& item : found) {
                // Regions are set aside for tracks only; an overlay's regions go straight to the
                // objects. A null item also passes here and is skipped later by
                // ObjectsToObjectLists.
                if (!tracks || !item || item->GetState_ObjectID() != eRegionObject)
                    objects.push_back(item);
                else if (selection || !flex)
                    regions.push_back(item);
            }
            // Without a selection, primitives poured as part of a polygon are removed, as polygons
            // are outlined by their own action. Explicitly selected ones stay, except regions of a
            // tracks feature, which the next loop tests again.
            if (!selection)
                std::erase_if(objects,
                              [](const std::shared_ptr<IPCB_Primitive>& p) { return p && p->GetState_InPolygon(); });
        }
        // The list is filled only for tracks when pads are not taken along, so in the other cases
        // this loop does nothing. It rejects polygon pieces and cut-outs even when they were
        // selected.
        for (const auto& item : regions) {
            const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
            if (region && !region->GetState_InPolygon() && region->GetState_Kind() != eRegionKind_Cutout)
                objects.push_back(item);
        }
    } else {
        return;
    }
    ObjectsToObjectLists(aAction, objects, aTop, aLayer, Lists);
}

// Most kinds fill one list per primitive and reach the checks at the end of the loop. Regions and
// non-sketch texts can yield several lists, so they add to made themselves and skip those checks
// with continue.
void TCommonPcb3DFormAdV8::ObjectsToObjectLists(TOutliningAction aAction, const TInterfaceList& aPcbObjectList,
                                                bool aTop, TV7_Layer aLayer, TOutlineLists& Lists)
{
    const std::string layerName = GetCurrentBoardLayerName(aLayer);
    // Gathered apart so that uniting the tear-drops touches none of the lists the caller held before.
    TOutlineLists made;
    const auto reportZeroWidth = [&](const char* text, const std::shared_ptr<IPCB_Primitive>& p) {
        // The message panel is optional; without it a zero-width primitive is still skipped, just
        // silently.
        if (fMessagePanelMgr)
            fMessagePanelMgr->AddWithPcbObjectZoom(kErrorClass, "", text + LayerDisplayName(p->GetState_V7Layer()),
                                                   kZeroWidthImageIndex, p, kZeroWidthZoomBorder);
    };

    for (const auto& item : aPcbObjectList) {
        if (!item || isSkippedKeepout(*item))
            continue;
        const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(item);
        // An arc or track of zero width covers no area, so it is reported and left out before a
        // list is made for it. The loop then goes on with the next primitive.
        if (arc && arc->GetState_LineWidth() == 0) {
            reportZeroWidth(kZeroWidthArcText, item);
            continue;
        }
        const auto track = std::dynamic_pointer_cast<IPCB_Track>(item);
        if (track && track->GetState_Width() == 0) {
            reportZeroWidth(kZeroWidthTraceText, item);
            continue;
        }

        // A new shared list for each primitive keeps its net and outline apart from the others;
        // made and later Lists hold on to it after the loop turn ends.
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        list->fLayerName = layerName;
        // Free primitives may have no net, in which case the list keeps its default net name.
        if (const auto net = item->GetState_Net())
            list->fListNetName = net->GetState_Name();

        if (arc) {
            ArcToOutline(arc, *list);
        } else if (track) {
            TrackToOutline(track, *list);
        } else if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item)) {
            // A mask opening replaces the copper outline here. For copper, a failure is reported
            // only when PadToOutline left a log text; a failure without one passes silently, and
            // the list is then judged by its count like any other.
            if (aAction == olSOLDERMASK)
                AddPadMaskOpening(pad, aLayer, *list);
            else if (!PadToOutline(pad, aTop, aLayer, *list) && !list->fLogstr.empty())
                FErrorReportList->Add(list->fLogstr);
        } else if (const auto via = std::dynamic_pointer_cast<IPCB_Via>(item)) {
            if (aAction == olSOLDERMASK)
                AddViaMaskOpening(via, aLayer, *list);
            else
                ViaToOutline(via, aLayer, *list);
        } else if (const auto text = std::dynamic_pointer_cast<IPCB_Text>(item)) {
            // Sketch text stays one list and goes through the common checks below. Other text uses
            // the list only as a scratch area: it is filled, tested against the rigid-flex area as
            // a whole, then split into shapes that go to made.
            if (fUseSketchText && !IdfCopperTextTest(text)) {
                TextToOutline(text, *list);
            } else {
                const bool trueType = text->GetState_UseTTFonts();
                if (trueType)
                    TrueTypeTextToOutline(text, *list);
                else
                    StrokeTextToOutline(text, *list);
                if (list->Count() > 0 && (!fIsRigidFlexPcb || RigidFlexTest(*list, true))) {
                    if (trueType)
                        TtTextShapesToObjectLists(*list, made);
                    else
                        StrokeTextToObjectLists(*list, made);
                }
                continue;
            }
        } else if (const auto fill = std::dynamic_pointer_cast<IPCB_Fill>(item)) {
            FillToOutline(fill, true, *list);
        } else if (const auto region = std::dynamic_pointer_cast<IPCB_Region>(item)) {
            // A region may come back as several lists, each with its holes. On a rigid-flex board
            // they reach made through TestRegionForRigidFlex, otherwise unchanged.
            TOutlineLists regionLists;
            RegionToOutlineListsWithHoles(region, regionLists);
            if (fIsRigidFlexPcb)
                TestRegionForRigidFlex(regionLists, made);
            else
                for (const auto& regionList : regionLists)
                    made.Add(regionList);
            continue;
        }

        // Nothing was outlined, for example after a failed pad, and an empty list would count as a
        // shape in later reports.
        if (list->Count() == 0)
            continue;
        // Only overlays are tested at this point, and with false as the second argument where the
        // text branches pass true.
        if (aAction == olOVERLAYS && fIsRigidFlexPcb && !RigidFlexTest(*list, false))
            continue;
        made.Add(list);
    }

    // This has to wait until the loop is done, because uniting tear-drops needs the lists of all
    // the primitives together. Only then do the results join the caller's lists.
    if (isTracksAction(aAction) && LayerHasTearDrops(FBoard, aLayer))
        HandleTearDrops(made);
    for (const auto& list : made)
        Lists.Add(list);
}
