/*
 * Ends the outline of one layer: with gaps left it marks the open ends and reports the problem,
 * otherwise it adds the texts, refits arcs around holes where asked and reads the layer back into
 * the caller's list.
 */
#include <memory>

#include "pcb/OutlineClosure.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/ShapePlacers.h"
#include "pcb/TempPcbLayerCopy.h"
#include "pcb/TempPcbOutliner.h"
#include "pcb/TrackCleanupChecks.h"
#include "pcb/detail/TempPcbOutlining.h"

bool pcb_detail::FinishOutlineLayer(TTempPcbOutlining& run, bool gapsRemain)
{
    if (gapsRemain) {
        run.Status.Add(kOutliningProblemsText + run.Title);
        // Selects the objects with open ends, for the error report and the user.
        const bool errorsFound = CheckOutlineClosedOnLayer(run.Temp, run.OutlineLayer, false, false);
        run.Status.Add(kRunCheckOutlineText);
        // A sketch may stay open, so this mode succeeds and hands over the elements even with
        // gaps.
        if (run.SketchOnly) {
            TempPcbLayerToOutlineList(run.Temp, run.OutlineLayer, true, run.OutlineList);
            return true;
        }
        return !errorsFound;
    }
    CopyTextObjectsToBoard(run.Temp, run.Texts, run.OutlineLayer);
    const TV6_Layer v6 = LayerToV6(run.Layer);
    // An inner layer keeps its outline as it is, even with the option on.
    if (run.RetractTracesFromHoles && (v6 == eV6_TopLayer || v6 == eV6_BottomLayer)) {
        MergeCollinearTracks(run.Temp, run.OutlineLayer);
        RefitHoleArcsOfPads(run.Source, run.Temp, run.OutlineLayer);
        RefitHoleArcsOfVias(run.Source, run.Temp, run.OutlineLayer);
    }
    run.Status.Add(kNoOutliningErrorsText + run.Title);
    // A verify run wants only the verdict, so here OutlineList stays untouched.
    if (!run.Verify)
        TempPcbLayerToOutlineList(run.Temp, run.OutlineLayer, true, run.OutlineList);
    return true;
}
