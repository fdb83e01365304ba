/*
 * Narrows the tracks that end at a pad's centre and are exactly as wide as the pad. Each pad's
 * bounding rectangle supplies candidate tracks on the same layer, and the width test, using the
 * pad's sizes along the board axes, picks those to change.
 */
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/TempPcbLayerCopy.h"
#include "platform/host/HostProgress.h"

void NarrowTracksOfPadWidth(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TCoord amount)
{
    if (!board)
        return;
    const TV6_LayerSet layers{LayerToV6(layer)};
    TInterfaceList pads;
    CollectBoardPrimitives(board, pads, TObjectSet{ePadObject}, layers);
    HostProgressRun progress(kFindingPadsWithTracksCaption, pads.size());
    for (const auto& item : pads) {
        progress.Step();
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
        if (!pad)
            continue;
        const TCoordRect area = pad->BoundingRectangle();
        TInterfaceList tracks;
        // Only a first choice: a track merely crossing the pad's rectangle is found too and is
        // dropped by the width test.
        CollectPrimitivesInArea(board, tracks, TObjectSet{eTrackObject}, layers, area.left, area.bottom, area.right,
                                area.top);
        for (const auto& candidate : tracks) {
            const auto track = std::dynamic_pointer_cast<IPCB_Track>(candidate);
            if (!track || !TrackHasPadWidth(track, pad, layer))
                continue;
            BeginPrimitiveModify(track);
            // The new width also counts for later pads. A 5000 wide track between two 5000 wide
            // pads, narrowed by 100 at the first, is 4900 wide at the second and no longer
            // matches.
            track->SetState_Width(track->GetState_Width() - amount);
            EndPrimitiveModify(track);
        }
    }
}

bool TrackHasPadWidth(const std::shared_ptr<IPCB_Track>& track, const std::shared_ptr<IPCB_Pad>& pad, TV7_Layer layer)
{
    if (!track || !pad)
        return false;
    const TCoord x = pad->GetState_XLocation();
    const TCoord y = pad->GetState_YLocation();
    const TCoord x1 = track->GetState_X1();
    const TCoord y1 = track->GetState_Y1();
    const TCoord x2 = track->GetState_X2();
    const TCoord y2 = track->GetState_Y2();
    // One end must lie exactly on the pad's location, without tolerance.
    if (!((x1 == x && y1 == y) || (x2 == x && y2 == y)))
        return false;
    TCoord acrossX = 0;
    TCoord acrossY = 0;
    if (!GetPadSizesAlongAxes(pad, layer, acrossX, acrossY))
        return false;
    const TCoord width = track->GetState_Width();
    // A vertical track's width is measured across X. On a pad 300 across X and 600 across Y, a
    // vertical track 300 wide matches, while a horizontal one would need 600 and fails as the pad
    // is not narrower that way.
    if (x1 == x2 && width == acrossX && acrossX < acrossY)
        return true;
    if (y1 == y2 && width == acrossY && acrossY < acrossX)
        return true;
    // With equal sizes the direction does not matter, so slanted tracks match as well.
    return width == acrossX && acrossX == acrossY;
}

bool GetPadSizesAlongAxes(const std::shared_ptr<IPCB_Pad>& pad, TV7_Layer layer, TCoord& sizeAcrossX,
                          TCoord& sizeAcrossY)
{
    if (!pad)
        return false;
    const double rotation = pad->GetState_Rotation();
    const TCoord xSize = pad->GetState_XSizeOnLayer(layer);
    const TCoord ySize = pad->GetState_YSizeOnLayer(layer);
    // Compared exactly. At an angle that is no quarter turn the result is false and the outputs
    // stay unset, so tracks at such pads keep their width.
    if (rotation == 0 || rotation == 180 || rotation == 360) {
        sizeAcrossX = xSize;
        sizeAcrossY = ySize;
        return true;
    }
    if (rotation == 90 || rotation == 270) {
        // A quarter turn swaps the sizes: 300 by 600 at 90 is 600 across X and 300 across Y.
        sizeAcrossX = ySize;
        sizeAcrossY = xSize;
        return true;
    }
    return false;
}
