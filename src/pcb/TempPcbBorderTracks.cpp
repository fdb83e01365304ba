#include <memory>

#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/ProcessWrappers.h"
#include "pcb/TempPcbOutliner.h"
#include "pcb/detail/TempPcbOutlining.h"

namespace {

TV6_LayerSet topLayerOnly() { return TV6_LayerSet{eV6_TopLayer}; }

bool layerHasTrueTypeText(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    TInterfaceList texts;
    CollectBoardPrimitives(board, texts, TObjectSet{eTextObject}, TV6_LayerSet{LayerToV6(layer)});
    for (const auto& item : texts)
        if (const auto text = std::dynamic_pointer_cast<IPCB_Text>(item); text && text->GetState_UseTTFonts())
            return true;
    return false;
}

}  // namespace

bool MovePolygonBorderToOutlineLayer(const std::shared_ptr<IPCB_Board>& tempBoard,
                                     const std::shared_ptr<IPCB_Board>& sourceBoard, TV7_Layer layer,
                                     TV7_Layer outlineLayer)
{
    if (!tempBoard)
        return false;
    TInterfaceList border;
    CollectBoardPrimitives(tempBoard, border, TObjectSet{eTrackObject, eArcObject}, topLayerOnly());
    TBoardOutlineObjectList elements;
    elements.SetOwnsObjects(true);
    // Read without an origin: the elements go back onto the same board where they lay.
    TracksAndArcsToOutlineList(nullptr, border, elements);
    if (elements.Count() == 0 && !layerHasTrueTypeText(sourceBoard, layer))
        return false;
    TInterfaceList polygons;
    CollectBoardPrimitives(tempBoard, polygons, TObjectSet{ePolyObject}, topLayerOnly());
    RemovePrimitivesWithoutNotify(tempBoard, polygons);
    const PcbBatch batch;
    PlaceTracksAndArcsOnLayer(tempBoard, elements, LayerToV6(outlineLayer));
    return true;
}

bool pcb_detail::OutlineFromBorderTracks(TTempPcbOutlining& run)
{
    RemoveFreeObjectsFromTempPcb(run.Temp);
    bool gapsRemain = false;
    TInterfaceList polygons;
    CollectBoardPrimitives(run.Temp, polygons, TObjectSet{ePolyObject}, topLayerOnly());
    if (!polygons.empty() && polygons.front()) {
        const TCoordRect rectangle = polygons.front()->BoundingRectangle();
        if (MovePolygonBorderToOutlineLayer(run.Temp, run.Source, run.Layer, run.OutlineLayer)) {
            DeletePolygonBorderTracks(run.Temp, run.OutlineLayer, rectangle);
            RunPcbRedraw();
            gapsRemain = CloseOutlineLayerGaps(run.Temp, run.Source, run.Layer, run.OutlineLayer, run.Action,
                                               run.Status);
        }
    }
    return FinishOutlineLayer(run, gapsRemain);
}
