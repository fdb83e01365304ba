#include <memory>

#include "pcb/ArcCleanupChecks.h"
#include "pcb/BoardIterators.h"
#include "pcb/DuplicateChecks.h"
#include "pcb/GapClosing.h"
#include "pcb/TempPcbOutliner.h"
#include "pcb/TrackCleanupChecks.h"

namespace {

bool isOuterSignalLayer(TV7_Layer layer)
{
    const TV6_Layer v6 = LayerToV6(layer);
    return v6 == eV6_TopLayer || v6 == eV6_BottomLayer;
}

bool isOverlayLayer(TV7_Layer layer)
{
    const TV6_Layer v6 = LayerToV6(layer);
    return v6 == eV6_TopOverlay || v6 == eV6_BottomOverlay;
}

// True when open ends remain after closing the gaps up to the tolerance.
bool gapsRemainAfter(const std::shared_ptr<IPCB_Board>& tempBoard, TV7_Layer outlineLayer, TCoord tolerance,
                     rtl::TStringList& status)
{
    TInterfaceList gaps;
    return FixOutlineGaps(tempBoard, outlineLayer, true, gaps, status, tolerance);
}

}  // namespace

void CleanOutlineLayer(const std::shared_ptr<IPCB_Board>& tempBoard, const std::shared_ptr<IPCB_Board>& sourceBoard,
                       TV7_Layer layer, TV7_Layer outlineLayer, rtl::TStringList& status)
{
    CheckZeroLengthObjectsOnLayer(tempBoard, outlineLayer, true, kBorderZeroLength);
    DeleteDuplicateTracksAndArcs(tempBoard, outlineLayer, status);
    MergeTouchingArcs(tempBoard, outlineLayer, status);
    // Tear-drops leave arcs lying over one another in the pour's border.
    if (isOuterSignalLayer(layer) && BoardHasTearDrops(sourceBoard, TV6_LayerSet{LayerToV6(layer)}))
        MergeOverlappingArcs(tempBoard, outlineLayer, status);
}

bool CloseOutlineLayerGaps(const std::shared_ptr<IPCB_Board>& tempBoard,
                           const std::shared_ptr<IPCB_Board>& sourceBoard, TV7_Layer layer, TV7_Layer outlineLayer,
                           TOutliningAction action, rtl::TStringList& status)
{
    CleanOutlineLayer(tempBoard, sourceBoard, layer, outlineLayer, status);
    bool gapsRemain = gapsRemainAfter(tempBoard, outlineLayer, kSimpleGapTolerance, status) &&
                      gapsRemainAfter(tempBoard, outlineLayer, kSimpleGapToleranceWide, status);
    if (!gapsRemain) {
        status.Add(kGapsClosedSimpleText);
        return false;
    }
    if (isOuterSignalLayer(layer)) {
        gapsRemain = gapsRemainAfter(tempBoard, outlineLayer, kModerateGapTolerance, status);
        if (!gapsRemain) {
            status.Add(kGapsClosedModerateText);
            return false;
        }
    }
    if (isOverlayLayer(layer) && action == olOVERLAYTEXT) {
        // Stroke text leaves tiny arcs at its joints that keep the gaps apart.
        DeleteSmallArcs(tempBoard, outlineLayer, kTextSmallArcChord, status, kTextSmallArcSweep);
        gapsRemain = gapsRemainAfter(tempBoard, outlineLayer, kModerateGapTolerance, status);
        status.Add(gapsRemain ? kGapsNotClosedText : kTextGapsClosedModerateText);
        return gapsRemain;
    }
    status.Add(kGapsNotClosedText);
    return true;
}
