#include "pcb/TempPcbLayerCopy.h"

#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/PadsViasPlanes.h"
#include "platform/host/HostProgress.h"

namespace {

TObjectSet EveryObjectKind() { return TObjectSet::Range(eArcObject, eBoardOutlineObject); }

bool IsOverlayV6Layer(TV6_Layer layer) { return layer == eV6_TopOverlay || layer == eV6_BottomOverlay; }

bool IsCopperRegionKind(TRegionKind kind) { return kind == eRegionKind_Copper || kind == eRegionKind_NamedRegion; }

// One copy of a layer: the boards, the layers and whether only selected objects are copied.
class LayerCopy {
public:
    LayerCopy(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target, TV7_Layer layer,
              TV7_Layer targetLayer, TInterfaceList& textList, bool doPadsWithTracks, TOutliningAction action)
        : source_(source), target_(target), layer_(layer), v6Layer_(LayerToV6(layer)), targetLayer_(targetLayer),
          texts_(textList), doPadsWithTracks_(doPadsWithTracks)
    {
        selectionMode_ = BoardHasSelectedPrimitives(source_, EveryObjectKind(), TV6_LayerSet{v6Layer_});
        if (!selectionMode_ && IsSignalV6Layer(v6Layer_) &&
            (doPadsWithTracks_ || action == olPADS || action == olVIAS))
            selectionMode_ = HasSelectedPadsOnLayer(source_, v6Layer_) ||
                             HasSelectedViasSpanningLayer(source_, v6Layer_);
    }

    void Texts()
    {
        TInterfaceList texts;
        CollectTextOnLayer(source_, layer_, texts);
        for (const auto& item : texts)
            if (Takes(item))
                AddTextForOutlining(std::dynamic_pointer_cast<IPCB_Text>(item), texts_);
    }

    void Pads()
    {
        TInterfaceList pads;
        CollectBoardPrimitives(source_, pads, TObjectSet{ePadObject}, TV6_LayerSet{v6Layer_, eV6_MultiLayer});
        CopyEach<IPCB_Pad>(pads, kCopyingPadsCaption,
                           [&](const auto& pad) { CopyPadToBoard(target_, pad, layer_, targetLayer_); });
    }

    void Vias()
    {
        TInterfaceList vias;
        CollectViasSpanningLayer(source_, vias, v6Layer_);
        CopyEach<IPCB_Via>(vias, kCopyingViasCaption,
                           [&](const auto& via) { CopyViaAsPad(target_, via, layer_, targetLayer_); });
    }

    void Objects()
    {
        TInterfaceList objects;
        CollectBoardPrimitives(source_, objects, EveryObjectKind(), TV6_LayerSet{v6Layer_});
        {
            HostProgressRun progress(kCopyingObjectsCaption, objects.size());
            for (const auto& item : objects) {
                progress.Step();
                if (item && Takes(item))
                    CopyObject(item);
            }
        }
        if (CopiesMultiLayer()) {
            TInterfaceList multiLayer;
            CollectBoardPrimitives(source_, multiLayer, TObjectSet{ePadObject, eViaObject},
                                   TV6_LayerSet{eV6_MultiLayer});
            {
                HostProgressRun progress(kCopyingMultilayerCaption, multiLayer.size());
                for (const auto& item : multiLayer) {
                    progress.Step();
                    if (!Takes(item))
                        continue;
                    if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item))
                        CopyPadToBoard(target_, pad, layer_, targetLayer_);
                    else if (const auto via = std::dynamic_pointer_cast<IPCB_Via>(item))
                        CopyViaAsPad(target_, via, layer_, targetLayer_);
                }
            }
            NarrowTracksOfPadWidth(target_, targetLayer_, kPadWidthTrackNarrowing);
        }
    }

    void TearDrops()
    {
        if (!IsSignalV6Layer(v6Layer_))
            return;
        TInterfaceList objects;
        CollectBoardPrimitives(source_, objects, TearDropObjectSet(), TV6_LayerSet{v6Layer_});
        HostProgressRun progress(kTeardropObjectsCaption, objects.size());
        for (const auto& item : objects) {
            progress.Step();
            if (item && !item->GetState_InComponent() && item->GetState_TearDrop() && Takes(item))
                CopyTearDropNarrowed(target_, item, targetLayer_);
        }
    }

private:
    // Each item of the kind that is taken goes through the copy, one progress step per item.
    template <class Item, class Copy>
    void CopyEach(const TInterfaceList& items, const char* caption, Copy copy) const
    {
        HostProgressRun progress(caption, items.size());
        for (const auto& item : items) {
            progress.Step();
            if (const auto typed = std::dynamic_pointer_cast<Item>(item); typed && Takes(item))
                copy(typed);
        }
    }

    bool CopiesMultiLayer() const { return doPadsWithTracks_ && IsSignalV6Layer(v6Layer_); }

    bool Takes(const std::shared_ptr<IPCB_Primitive>& item) const
    {
        return item && (!selectionMode_ || IsSelectedPrimitive(item));
    }

    void CopyObject(const std::shared_ptr<IPCB_Primitive>& item)
    {
        switch (item->GetState_ObjectID()) {
        case eArcObject:
        case eTrackObject:
            if (!item->GetState_InPolygon() && !item->GetState_IsKeepout())
                CopyPrimitiveToBoard(target_, item, targetLayer_);
            break;
        case ePadObject:
            // The layer's walk also meets the multi-layer pads, which the multi-layer step copies once.
            if (doPadsWithTracks_ && !(CopiesMultiLayer() && item->GetState_Layer() == eV6_MultiLayer))
                CopyPadToBoard(target_, std::dynamic_pointer_cast<IPCB_Pad>(item), layer_, targetLayer_);
            break;
        case eTextObject:
            if (!IsOverlayV6Layer(v6Layer_))
                AddTextForOutlining(std::dynamic_pointer_cast<IPCB_Text>(item), texts_);
            break;
        case eFillObject:
            if (!item->GetState_IsKeepout())
                CopyPrimitiveToBoard(target_, item, targetLayer_);
            break;
        case eRegionObject:
            if (const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
                region && !region->GetState_InPolygon() && !region->GetState_IsKeepout() &&
                IsCopperRegionKind(region->GetState_Kind()))
                CopyRegionToBoard(target_, region, targetLayer_);
            break;
        default:
            break;
        }
    }

    std::shared_ptr<IPCB_Board> source_;
    std::shared_ptr<IPCB_Board> target_;
    TV7_Layer layer_;
    TV6_Layer v6Layer_;
    TV7_Layer targetLayer_;
    TInterfaceList& texts_;
    bool doPadsWithTracks_;
    bool selectionMode_ = false;
};

}  // namespace

void CopyLayerObjectsToTempPcb(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target,
                               TV7_Layer layer, TInterfaceList& textList, bool useSketchText, bool doPadsWithTracks,
                               TOutliningAction action, TV7_Layer targetLayer)
{
    static_cast<void>(useSketchText);  // sketch text or not, the same objects are copied and collected
    if (!source || !target)
        return;
    PcbBatch batch;
    LayerCopy copy(source, target, layer, targetLayer, textList, doPadsWithTracks, action);
    switch (action) {
    case olOVERLAYTEXT:
        copy.Texts();
        break;
    case olPADS:
        copy.Pads();
        break;
    case olVIAS:
        copy.Vias();
        break;
    default:
        copy.Objects();
        break;
    }
    copy.TearDrops();
}
