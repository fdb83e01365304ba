/*
 * Converts single primitives, or all of a layer's arcs, pads, tracks, fills and regions, into
 * outline elements. PrimitiveToOutlineList picks a reader by object id; the reader appends
 * elements and labels the first one it added. The unique id is then stamped on every element
 * added. The layer routine gives each primitive a fresh list and keeps only lists that received
 * something.
 */
#include <memory>
#include <string>

#include "pcb/BoardIterators.h"
#include "pcb/LayerPrimitives.h"
#include "pcb/PadReaders.h"
#include "pcb/PrimitiveReaders.h"

namespace {

// Only the element at this index is marked, so a region of several elements carries its comment
// and keepout flag on the first. The index must be that of an existing element.
void markFirst(TBoardOutlineObjectList& list, int first, const char* comment, bool keepout)
{
    TOutlineObject& element = *list.GetRecord(first);
    element.FComment = comment;
    element.FIsKeepout = keepout;
}

void readArc(const IPCB_Arc& arc, TBoardOutlineObjectList& list)
{
    if (arc.GetState_Radius() <= 0)
        return;
    const double start = arc.GetState_StartAngle();
    const double end = arc.GetState_EndAngle();
    const bool isCircle = start == 0.0 && end == 360.0;
    const int index = isCircle ? list.AddCircle(arc.GetState_CenterX(), arc.GetState_CenterY(), arc.GetState_Radius())
                               : list.AddArcExt(arc.GetState_StartX(), arc.GetState_StartY(), arc.GetState_EndX(),
                                                arc.GetState_EndY(), arc.GetState_CenterX(), arc.GetState_CenterY(),
                                                arc.GetState_Radius(), start, end, false);
    // A negative index means nothing was added, so there is no element to mark.
    if (index >= 0)
        markFirst(list, index, isCircle ? kCirclesComment : kArcsComment, arc.GetState_IsKeepout());
}

void readPad(const std::shared_ptr<IPCB_Pad>& pad, TBoardOutlineObjectList& list)
{
    // The list may already hold elements, so the old count is the index of the pad's first one.
    // With three held, that is index 3; an unchanged count means the pad gave nothing.
    const int first = list.Count();
    const TV7_Layer layer = pad->GetState_V7Layer();
    // The bottom layer's corner radius decides for a pad on the bottom layer, the top layer's otherwise.
    if (!PadToOutline(pad, layer != BottomLayerValue(), layer, list) || list.Count() == first)
        return;
    // A pad is labelled with its name and comment but, unlike the other kinds, gets no keepout
    // flag here.
    TOutlineObject& element = *list.GetRecord(first);
    element.FComment = kPadsComment;
    element.fPadDes = pad->GetState_Name();
}

void readTrack(const IPCB_Track& track, TBoardOutlineObjectList& list)
{
    if (track.Dimension())
        return;
    const int index = list.AddLine(track.GetState_X1(), track.GetState_Y1(), track.GetState_X2(), track.GetState_Y2());
    markFirst(list, index, kTracksComment, track.GetState_IsKeepout());
}

void readFill(const std::shared_ptr<IPCB_Fill>& fill, TBoardOutlineObjectList& list)
{
    // True asks for one rectangle, so marking a single element covers the whole fill.
    const int index = FillToOutline(fill, true, list);
    if (index >= 0)
        markFirst(list, index, kFillsComment, fill->GetState_IsKeepout());
}

void readRegion(const std::shared_ptr<IPCB_Region>& region, TBoardOutlineObjectList& list)
{
    const int first = list.Count();
    if (RegionToOutline(region, list) && list.Count() > first)
        markFirst(list, first, kRegionsComment, region->GetState_IsKeepout());
}

}  // namespace

bool PrimitivesOnLayerToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists)
{
    TInterfaceList primitives;
    CollectBoardPrimitives(board, primitives,
                           TObjectSet{eArcObject, ePadObject, eTrackObject, eFillObject, eRegionObject},
                           TV6_LayerSet{LayerToV6(layer)});
    for (const auto& primitive : primitives) {
        if (!primitive)
            continue;
        // A new list per primitive makes the result below speak for this primitive alone, since
        // PrimitiveToOutlineList tests the whole list and not just what it added.
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        if (PrimitiveToOutlineList(primitive, *list))
            lists.Add(list);
    }
    return lists.Count() > 0;
}

bool PrimitiveToOutlineList(const std::shared_ptr<IPCB_Primitive>& primitive, TBoardOutlineObjectList& list)
{
    const int first = list.Count();
    // The primitive must not be null, and its id must agree with its interface, because the arc
    // and track casts are dereferenced directly.
    switch (primitive->GetState_ObjectID()) {
    case eArcObject: readArc(*std::dynamic_pointer_cast<IPCB_Arc>(primitive), list); break;
    case ePadObject: readPad(std::dynamic_pointer_cast<IPCB_Pad>(primitive), list); break;
    case eTrackObject: readTrack(*std::dynamic_pointer_cast<IPCB_Track>(primitive), list); break;
    case eFillObject: readFill(std::dynamic_pointer_cast<IPCB_Fill>(primitive), list); break;
    case eRegionObject: readRegion(std::dynamic_pointer_cast<IPCB_Region>(primitive), list); break;
    default: break;
    }
    // The panels find the primitive again by its id.
    const std::string id = list.Count() > first ? primitive->GetState_UniqueId() : std::string();
    // Starts at the old count so that earlier elements keep their ids: with three held and four
    // added, only 3 to 6 are stamped.
    for (int i = first; i < list.Count(); ++i)
        list.GetRecord(i)->fUniqueId = id;
    // A list that held elements before gives true even when this primitive added none.
    return list.Count() > 0;
}

bool LayerHasTearDrops(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    return BoardHasTearDrops(board, TV6_LayerSet{LayerToV6(layer)});
}

bool IsPolygonRegion(const std::shared_ptr<IPCB_Region>& region)
{
    // A cut-out counts even when it lies in no polygon. The region must not be null.
    return region->GetState_InPolygon() || region->GetState_Kind() == eRegionKind_Cutout;
}
