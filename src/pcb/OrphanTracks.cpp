/*
 * Appends to the result each track of one layer for which FindEndConnections reports no connection
 * flag at all, looking for tracks and arcs at its ends within kOrphanTolerance.
 */
#include "pcb/BoardIterators.h"
#include "pcb/GapClosing.h"
#include "pcb/TrackCleanupChecks.h"
#include "platform/host/HostProgress.h"

void FindOrphanTracks(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& result)
{
    if (!board)
        return;
    TInterfaceList tracks;
    CollectBoardPrimitives(board, tracks, TObjectSet{eTrackObject}, TV6_LayerSet{LayerToV6(layer)});
    HostProgressRun progress("Finding Orphan Objects", tracks.size());
    const TObjectSet neighbours{eTrackObject, eArcObject};
    TInterfaceList candidates;
    for (const auto& track : tracks) {
        progress.Step();
        // Emptied per track so that finds don't pile up over the run; only the returned flags
        // decide.
        candidates.clear();
        // Dimension members come back with every flag set.
        if (FindEndConnections(board, track, neighbours, layer, kOrphanTolerance, candidates) == TEndConnections{})
            result.push_back(track);
    }
}
