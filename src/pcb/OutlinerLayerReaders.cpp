/*
 * Reads what lies on a board layer for the outliner: texts are collected as primitives, while
 * polygon regions, cutouts, tracks, arcs and contours become outline elements. Polygon regions
 * pass from PolygonRegionsToOutlineLists, which makes one group of lists per region, through
 * CollectPolygonRegionLists, which flattens the groups, to GetPolygonOutlineLists, which moves the
 * elements to the caller's lists. The text and polygon readers share a selection rule: once
 * something that counts is selected on the layer, unselected items are left out.
 */
#include <memory>
#include <string>
#include <unordered_set>

#include "pcb/BoardIterators.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/HostProgress.h"
#include "platform/host/PcbComponents.h"
#include "platform/host/PrimitiveCasts.h"

namespace {

constexpr double kShortLineLength = 5000;  // 0.5 mil

TObjectSet EveryObjectKind() { return TObjectSet::Range(eArcObject, eBoardOutlineObject); }

TV6_LayerSet OneLayer(TV7_Layer layer) { return TV6_LayerSet{LayerToV6(layer)}; }

// Components lie on the signal layer of their overlay's side; any other layer finds none.
TV6_Layer ComponentLayerFor(TV7_Layer layer)
{
    switch (LayerToV6(layer)) {
    case eV6_TopOverlay:
        return eV6_TopLayer;
    case eV6_BottomOverlay:
        return eV6_BottomLayer;
    default:
        return eV6_TopOverlay;
    }
}

bool TakeComponentText(const std::shared_ptr<IPCB_Text>& text, bool shown, bool componentSelected, bool selectionMode,
                       TV7_Layer layer)
{
    // Visibility and layer are required in either mode. In selection mode a selected component
    // brings its texts along, even if the text itself is not selected.
    return text && shown && text->GetState_V7Layer() == layer &&
           (!selectionMode || componentSelected || text->GetState_Selected());
}

}  // namespace

void CollectTextOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& texts)
{
    if (!board)
        return;
    // Every object kind counts, so one selected track on the layer is enough to leave out
    // unselected texts.
    const bool selectionMode = BoardHasSelectedPrimitives(board, EveryObjectKind(), OneLayer(layer));
    std::unordered_set<const IPCB_Primitive*> componentTexts;

    TInterfaceList components;
    CollectBoardPrimitives(board, components, TObjectSet{eComponentObject}, TV6_LayerSet{ComponentLayerFor(layer)});
    {
        // The enclosing block ends this run before the one for the free texts starts.
        HostProgressRun progress(kCopyingComponentTextCaption, components.size());
        for (const auto& item : components) {
            progress.Step();
            const auto component = std::dynamic_pointer_cast<IPCB_Component>(item);
            if (!component)
                continue;
            const bool selected = component->GetState_Selected();
            const auto name = component->Name();
            const auto comment = component->Comment();
            // Both texts are remembered even when not taken; otherwise the pass below could bring
            // back a hidden or unselected one. The pointers serve only for comparison, and a null
            // among them never matches because null texts are dropped first.
            componentTexts.insert(name.get());
            componentTexts.insert(comment.get());
            if (TakeComponentText(name, component->GetState_NameOn(), selected, selectionMode, layer))
                texts.push_back(name);
            if (TakeComponentText(comment, component->GetState_CommentOn(), selected, selectionMode, layer))
                texts.push_back(comment);
        }
    }

    TInterfaceList found;
    CollectBoardPrimitives(board, found, TObjectSet{eTextObject}, OneLayer(layer));
    HostProgressRun progress(kCopyingTextCaption, found.size());
    for (const auto& item : found) {
        progress.Step();
        const auto text = std::dynamic_pointer_cast<IPCB_Text>(item);
        // Only texts already handled through their component are dropped; other texts inside a
        // component go on to the tests below.
        if (!text || (text->GetState_InComponent() && componentTexts.contains(text.get())))
            continue;
        if (selectionMode && !IsSelectedPrimitive(text))
            continue;
        // Catches designators and comments missing from the set, such as those on this overlay
        // whose component lies on the other side of the board.
        if (text->IsDesignator() || text->IsComment())
            continue;
        texts.push_back(text);
    }
}

bool HasSelectedSolidPolygon(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    TInterfaceList polygons;
    CollectBoardPrimitives(board, polygons, TObjectSet{ePolyObject}, OneLayer(layer));
    // A selected hatched polygon does not count, so it does not switch the region reader to
    // selection mode.
    for (const auto& item : polygons)
        if (const auto polygon = std::dynamic_pointer_cast<IPCB_Polygon>(item))
            if (polygon->GetState_PolyHatchStyle() == ePolySolid && polygon->GetState_Selected())
                return true;
    return false;
}

void PolygonRegionsToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer,
                                  TBoardOutlineObjectList::TGroupSet& groups)
{
    const bool selectionMode = HasSelectedSolidPolygon(board, layer);
    TInterfaceList regions;
    CollectBoardPrimitives(board, regions, TObjectSet{eRegionObject}, OneLayer(layer));
    int noNet = 0;
    for (const auto& item : regions) {
        const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
        const auto polygon = region ? region->Polygon() : nullptr;
        // Regions that belong to no polygon are skipped. In selection mode it is the polygon's
        // selection that counts, not the region's.
        if (!polygon || (selectionMode && !polygon->GetState_Selected()))
            continue;
        auto group = std::make_shared<TOutlineLists>();
        PolygonRegionToOutlineLists(region, *group);
        const auto net = polygon->GetState_Net();
        // The number advances per region without a net, not per polygon: the first gets the prefix
        // with 0, the next with 1, so two such regions get different names. All lists of one
        // region share its name.
        const std::string name = net ? net->GetState_Name() : kNoNetPrefix + std::to_string(noNet++);
        for (const auto& list : *group) {
            list->fListNetName = name;
            // Must come before the gap closing: removing a short line leaves a gap between its
            // neighbours, which would stay open in the reverse order.
            list->DeleteZeroLengthLines(kShortLineLength);
            list->CloseGapsForShape();
        }
        groups.Add(std::move(group));
    }
}

bool CollectPolygonRegionLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists)
{
    TBoardOutlineObjectList::TGroupSet groups;
    PolygonRegionsToOutlineLists(board, layer, groups);
    int moved = 0;
    for (const auto& group : groups)
        for (const auto& list : *group) {
            lists.Add(list);
            ++moved;
        }
    // True only if something was added and the list was empty on entry. With 3 lists added to 2
    // already there the count is 5, so the result is false although the 3 remain added.
    return moved > 0 && lists.Count() == moved;
}

bool GetPolygonOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& target)
{
    // A fresh list lets the count test in CollectPolygonRegionLists succeed whatever the target
    // already holds; on failure the target is not touched.
    TOutlineLists found;
    if (!CollectPolygonRegionLists(board, layer, found))
        return false;
    TBoardOutlineObjectList::MoveObjectsFromListsToLists(found, target);
    return true;
}

bool GetCutoutRegionContoursOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists)
{
    TInterfaceList regions;
    CollectBoardPrimitives(board, regions, TObjectSet{eRegionObject}, OneLayer(layer));
    bool found = false;
    for (const auto& item : regions) {
        const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
        if (!region || region->GetState_Kind() != eRegionKind_Cutout)
            continue;
        // Only the outer contour is read; holes of a cutout region are not.
        ContourToRegionList(region->MainContour(), lists);
        found = true;
    }
    return found;
}

void TempPcbLayerToOutlineList(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool relative,
                               TBoardOutlineObjectList& list)
{
    if (!board)
        return;
    TInterfaceList primitives;
    CollectBoardPrimitives(board, primitives, TObjectSet{eTrackObject, eArcObject, eTextObject}, OneLayer(layer));
    {
        HostProgressRun progress(kGettingTempPcbCaption, primitives.size());
        for (const auto& item : primitives) {
            if (const auto track = RememberedPointerCast<IPCB_Track>(item))
                TrackToOutline(track, list);
            else if (const auto arc = RememberedPointerCast<IPCB_Arc>(item))
                ArcToOutline(arc, list);
            else if (const auto text = RememberedPointerCast<IPCB_Text>(item))
                TextToOutline(text, list);
            progress.Step();
        }
    }
    // Shifts the whole list at the end, so elements it held before the call move as well. With the
    // origin at X 1000, a track end at 1500 becomes 500.
    if (relative)
        list.AddOffsetToList(-static_cast<double>(board->GetState_XOrigin()),
                             -static_cast<double>(board->GetState_YOrigin()));
}

void TracksAndArcsToOutlineList(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& primitives,
                                TBoardOutlineObjectList& list)
{
    // The origin is subtracted from each element as it is read, so earlier entries of the list
    // stay where they are. Without a board the coordinates remain absolute.
    const double xo = board ? static_cast<double>(board->GetState_XOrigin()) : 0.0;
    const double yo = board ? static_cast<double>(board->GetState_YOrigin()) : 0.0;
    HostProgressRun progress(kGettingTracksAndArcsCaption, primitives.size());
    for (const auto& item : primitives) {
        if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(item)) {
            const double start = arc->GetState_StartAngle(), end = arc->GetState_EndAngle();
            const double cx = arc->GetState_CenterX() - xo, cy = arc->GetState_CenterY() - yo;
            const double radius = arc->GetState_Radius();
            // Exactly 0 to 360 becomes a circle; an arc from 10 to 370 is still added as an arc,
            // with its start and end points meeting. Radius and angles need no shift.
            if (start != 0 || end != 360)
                list.AddArcExt(arc->GetState_StartX() - xo, arc->GetState_StartY() - yo, arc->GetState_EndX() - xo,
                               arc->GetState_EndY() - yo, cx, cy, radius, start, end, false);
            else
                list.AddCircle(cx, cy, radius);
        } else if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(item)) {
            list.AddLine(track->GetState_X1() - xo, track->GetState_Y1() - yo, track->GetState_X2() - xo,
                         track->GetState_Y2() - yo);
        }
        progress.Step();
    }
}

void TracksAndArcsToOutlines(const TInterfaceList& primitives, TBoardOutlineObjectList& list)
{
    // Takes no board and applies no origin: the elements are left as the converters add them.
    HostProgressRun progress(kGettingTracksAndArcsCaption, primitives.size());
    for (const auto& item : primitives) {
        if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(item))
            ArcToOutline(arc, list);
        else if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(item))
            TrackToOutline(track, list);
        progress.Step();
    }
}

void ContourToLines(const std::shared_ptr<IPCB_Contour>& contour, TBoardOutlineObjectList& list)
{
    if (contour)
        ContourToOutline(contour, list);
}

void RegionWithHolesToLines(const std::shared_ptr<IPCB_Board>&, const std::shared_ptr<IPCB_Region>& region,
                            bool showProgress, TBoardOutlineObjectList& list)
{
    if (!region)
        return;
    // All contours go into the same list, the outer one first and then the holes by index.
    ContourToLines(region->MainContour(), list);
    const int holes = region->GetHoleCount();
    // Both branches add the same lines; only the second opens a progress run, whose steps count
    // the holes and not the outer contour.
    if (!showProgress) {
        for (int i = 0; i < holes; ++i)
            ContourToLines(region->Holes(i), list);
        return;
    }
    HostProgressRun progress(kHoleContoursCaption, static_cast<std::size_t>(holes));
    for (int i = 0; i < holes; ++i) {
        ContourToLines(region->Holes(i), list);
        progress.Step();
    }
}
