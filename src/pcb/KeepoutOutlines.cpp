/*
 * Turns the keepouts of one signal layer into outline lists, and counts or removes them. Each
 * reader collects candidates by kind and layer, settles selection mode from those candidates
 * alone, and converts the ones that pass. A selected keepout track therefore narrows the tracks
 * and arcs but not the fills or regions. Tracks, arcs and regions are built in local lists and
 * moved to the caller's lists only once closing or cleaning has succeeded.
 */
#include "pcb/KeepoutOutlines.h"

#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/BoardRegions.h"
#include "pcb/BoardShape.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/Client.h"

namespace {

TV6_LayerSet layerFilter(TV7_Layer layer) { return TV6_LayerSet{LayerToV6(layer)}; }

void markSide(TV7_Layer layer, TBoardOutlineObjectList& list)
{
    // Any layer but the bottom one leaves fTop as the list was created.
    if (layer == BottomLayerValue())
        list.fTop = false;
}

void progressStep(const std::shared_ptr<IClient>& client)
{
    if (client)
        client->HostProgressStep();
}

// Selection mode is on when a keepout among the candidates is itself selected. A keepout never counts
// under the general selection rule, so that rule cannot decide it.
bool anyKeepoutSelected(const TInterfaceList& candidates)
{
    for (const auto& item : candidates)
        if (item && item->GetState_IsKeepout() && item->GetState_Selected())
            return true;
    return false;
}

// The mode must come from anyKeepoutSelected over the same candidates. Outside selection mode
// every keepout passes; empty items never do.
bool readsKeepout(const std::shared_ptr<IPCB_Primitive>& item, bool selectionMode)
{
    return item && item->GetState_IsKeepout() && (!selectionMode || item->GetState_Selected());
}

void addKeepoutArc(const IPCB_Arc& arc, TBoardOutlineObjectList& list)
{
    if (arc.GetState_Radius() <= 0)
        return;
    const double start = arc.GetState_StartAngle();
    const double end = arc.GetState_EndAngle();
    // Only exactly 0 to 360 becomes a circle. A full turn given as 90 to 450 stays an arc with its
    // own start and end points.
    if (start != 0.0 || end != 360.0)
        list.AddArc(arc.GetState_StartX(), arc.GetState_StartY(), arc.GetState_EndX(), arc.GetState_EndY(),
                    arc.GetState_CenterX(), arc.GetState_CenterY(), arc.GetState_Radius(), start, end);
    else
        list.AddCircle(arc.GetState_CenterX(), arc.GetState_CenterY(), arc.GetState_Radius());
}

}  // namespace

bool KeepoutTracksAndArcsToLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists,
                                 double closeTolerance)
{
    TInterfaceList primitives;
    // Tracks and arcs are fetched together because one outline may mix them and CreateShapes joins
    // only what lies in the same list. They also share selection mode, so one selected track
    // leaves out every unselected arc.
    CollectBoardPrimitives(board, primitives, TObjectSet{eArcObject, eTrackObject}, layerFilter(layer));
    const bool selectionMode = anyKeepoutSelected(primitives);
    const auto client = HostClient();
    TBoardOutlineObjectList elements;
    for (const auto& item : primitives) {
        // Stepped before the filter, so skipped candidates advance the progress too.
        progressStep(client);
        if (!readsKeepout(item, selectionMode))
            continue;
        if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(item)) {
            addKeepoutArc(*arc, elements);
        } else if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(item)) {
            if (!track->Dimension())
                elements.AddLine(track->GetState_X1(), track->GetState_Y1(), track->GetState_X2(), track->GetState_Y2());
        }
    }
    if (elements.Count() == 0)
        return false;
    // A separate list keeps the caller's lists untouched when the elements do not close.
    TOutlineLists shapes;
    if (!elements.CreateShapes(closeTolerance, closeTolerance, shapes))
        return false;
    // The side is marked before the move, while these shapes are still apart. Afterwards they
    // would be mixed with lists the caller already held, such as those of the top layer.
    for (const auto& shape : shapes)
        markSide(layer, *shape);
    TBoardOutlineObjectList::MoveObjectsFromListsToLists(shapes, lists);
    return true;
}

void KeepoutFillsToLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists)
{
    TInterfaceList fills;
    CollectBoardPrimitives(board, fills, TObjectSet{eFillObject}, layerFilter(layer));
    const bool selectionMode = anyKeepoutSelected(fills);
    const auto client = HostClient();
    for (const auto& item : fills) {
        progressStep(client);
        const auto fill = std::dynamic_pointer_cast<IPCB_Fill>(item);
        // The object id is compared as well as the cast, so an object of another kind that also
        // casts to a fill is left out.
        if (!fill || fill->GetState_ObjectID() != eFillObject || !readsKeepout(item, selectionMode))
            continue;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        // False gives the fill as four lines; readFill in LayerPrimitiveLists.cpp passes true and
        // gets one rectangle.
        FillToOutline(fill, false, *list);
        markSide(layer, *list);
        lists.Add(list);
    }
}

void CollectKeepoutRegionsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& regions)
{
    TInterfaceList found;
    CollectBoardPrimitives(board, found, TObjectSet{eRegionObject}, layerFilter(layer));
    const bool selectionMode = anyKeepoutSelected(found);
    for (const auto& item : found)
        if (std::dynamic_pointer_cast<IPCB_Region>(item) && readsKeepout(item, selectionMode))
            regions.push_back(item);
}

bool KeepoutRegionsToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool linesToArcs,
                                  TOutlineLists& lists, double tolerance)
{
    TInterfaceList regions;
    CollectKeepoutRegionsOnLayer(board, layer, regions);
    TOutlineLists read;
    RegionsToOutlineLists(regions, read);
    // No regions counts as success here, whereas KeepoutTracksAndArcsToLists gives false for a
    // layer without elements.
    if (read.Count() == 0)
        return true;
    for (const auto& list : read)
        markSide(layer, *list);
    // The regions are cleaned as one group, so a failure withholds all regions of the layer from
    // the caller's lists.
    if (!CleanOutlineLists(linesToArcs, read, tolerance))
        return false;
    TBoardOutlineObjectList::MoveObjectsFromListsToLists(read, lists);
    return true;
}

int RemoveKeepoutsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool countOnly)
{
    TInterfaceList found;
    CollectBoardPrimitives(board, found, TObjectSet{eArcObject, eTrackObject, eFillObject, eRegionObject},
                           layerFilter(layer));
    // Selection plays no part here. With five keepouts of which two are selected, the readers
    // consider two, while this counts five and removes five.
    TInterfaceList keepouts;
    for (const auto& item : found)
        if (item && item->GetState_IsKeepout())
            keepouts.push_back(item);
    if (!countOnly && !keepouts.empty())
        RemovePrimitivesFromBoard(board, keepouts);
    // Counted from the collected list, so the result is the same whether or not the keepouts were
    // removed.
    return static_cast<int>(keepouts.size());
}

bool GetTopAndBottomKeepoutLists(const std::shared_ptr<IPCB_Board>& board, TOutlineLists& lists, double tolerance)
{
    // The results are kept in variables instead of being chained with &&, so a failed read does
    // not stop the later ones. The lists can therefore hold shapes although the result is false:
    // with keepout tracks on the top layer only, bottomTracks is false and the top shapes are
    // still appended.
    const bool topTracks = KeepoutTracksAndArcsToLists(board, TopLayerValue(), lists, tolerance);
    const bool bottomTracks = KeepoutTracksAndArcsToLists(board, BottomLayerValue(), lists, tolerance);
    KeepoutFillsToLists(board, TopLayerValue(), lists);
    KeepoutFillsToLists(board, BottomLayerValue(), lists);
    const bool topRegions = KeepoutRegionsToOutlineLists(board, TopLayerValue(), true, lists, tolerance);
    const bool bottomRegions = KeepoutRegionsToOutlineLists(board, BottomLayerValue(), true, lists, tolerance);
    return topTracks && bottomTracks && topRegions && bottomRegions;
}
