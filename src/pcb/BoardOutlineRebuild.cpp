/*
 * Draws the board outline as temporary primitives, lets the host build the board shape from them
 * and removes them again. The drawn primitives have to stay on the board until the host has
 * finished, so removal comes after either way of building. The public entry wraps this work to
 * bring back the 3D view on success and on failure.
 */
#include "pcb/BoardModify.h"
#include "pcb/BoardOutlineWriter.h"
#include "pcb/BoardShape.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/ProcessWrappers.h"

void SelectPrimitives(const TInterfaceList& primitives)
{
    for (const auto& primitive : primitives)
        if (primitive)
            primitive->SetState_Selected(true);
}

void PlaceBoardOutlineFromPrimitives(const TInterfaceList& primitives)
{
    // The process works on the selection, so anything selected earlier would be taken into the
    // outline.
    RunPcbDeselectAll();
    SelectPrimitives(primitives);
    RunPlaceBoardOutlineFromSelection();
    RunPcbDeselectAll();
}

void RefreshBoardView(bool is3D)
{
    RunPcbEditOutlineMode();
    if (is3D)
        RunPcbSwitchTo3D();
    else
        RunPcbSwitchTo2D();
}

namespace {

bool rebuildFromTracks(const std::shared_ptr<IPCB_Board>& board, bool useHostProcess)
{
    if (useHostProcess)
        RunPcbSwitchTo2D();
    TBoardOutlineObjectList shape;
    shape.SetOwnsObjects(true);
    ReadBoardOutline(board, shape);
    TInterfaceList primitives;
    PlaceOutlineElementsCollecting(board, shape, LayerFromV6(kOutlineTrackLayer), primitives, kOutlineTrackWidth);
    if (primitives.empty())
        return false;
    if (useHostProcess)
        PlaceBoardOutlineFromPrimitives(primitives);
    else
        board->RebuildBoardOutline(kOutlineTrackLayer);
    RemovePrimitivesFromBoard(board, primitives);
    // With the host process the view is already 2D here, so the return to 3D is left to the
    // caller.
    RefreshBoardView(board->GetState_ViewConfigIs3D());
    return true;
}

}  // namespace

bool RebuildBoardShapeFromTracks(const std::shared_ptr<IPCB_Board>& board, bool useHostProcess)
{
    // Read before the rebuild, which may switch the view to 2D and so lose the answer.
    const bool was3D = board->GetState_ViewConfigIs3D();
    const auto restoreView = [&] {
        if (useHostProcess && was3D)
            RunPcbSwitchTo3D();
    };
    bool rebuilt = false;
    try {
        rebuilt = rebuildFromTracks(board, useHostProcess);
    } catch (...) {
        restoreView();
        throw;
    }
    restoreView();
    return rebuilt;
}
