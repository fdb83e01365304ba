/*
 * Turns a solid pour on the temporary board into outline tracks. The contours of the poured
 * regions are broken into lines, the lines are joined into closed shapes, and the shapes are
 * placed on the outline layer, after which the tracks that merely follow the pour's own rectangle
 * are deleted. Texts are added afterwards, stroke fonts as clipped shapes and TrueType ones as
 * text objects. The finished layer is then read back into the run's outline list, so whatever
 * belongs in the result has to be on the board by then.
 */
#include <array>
#include <limits>
#include <memory>
#include <unordered_set>

#include "geometry/LoopIndex.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/PolygonClipper.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/PrimitiveReaders.h"
#include "pcb/ProcessWrappers.h"
#include "pcb/ShapePlacers.h"
#include "pcb/TempPcbOutliner.h"
#include "pcb/detail/TempPcbOutlining.h"
#include "platform/host/HostProgress.h"
#include "platform/host/PrimitiveCasts.h"

namespace {

TV6_LayerSet TopLayerOnly() { return TV6_LayerSet{eV6_TopLayer}; }

TV6_LayerSet AllLayers() { return TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer); }

// Free primitives (in no component) that are no piece of a polygon either.
void collectLooseObjects(const std::shared_ptr<IPCB_Board>& board, const TObjectSet& kinds, const TV6_LayerSet& layers,
                         TInterfaceList& loose)
{
    TInterfaceList free;
    CollectFreeBoardPrimitives(board, free, kinds, layers);
    for (const auto& primitive : free)
        if (primitive && !primitive->GetState_InPolygon())
            loose.push_back(primitive);
}

// Both ends must lie exactly on the same side's line. With left at 0, a track from (0, 10) to (0,
// 40) matches and one from (0, 10) to (5, 40) does not. Only the line is compared, not how far the
// side reaches along it.
bool liesAlongSide(const IPCB_Track& track, const TCoordRect& r)
{
    const TCoord x1 = track.GetState_X1(), y1 = track.GetState_Y1();
    const TCoord x2 = track.GetState_X2(), y2 = track.GetState_Y2();
    return (x1 == r.left && x2 == r.left) || (x1 == r.right && x2 == r.right) || (y1 == r.bottom && y2 == r.bottom) ||
           (y1 == r.top && y2 == r.top);
}

}  // namespace

// Clears away the copied objects once the pour has flowed around them. Pieces of polygons are
// spared, because the regions still have to be read.
void RemoveFreeObjectsFromTempPcb(const std::shared_ptr<IPCB_Board>& tempBoard)
{
    if (!tempBoard)
        return;
    TInterfaceList loose;
    collectLooseObjects(tempBoard, TObjectSet{eArcObject, eTrackObject, eFillObject, eRegionObject}, TopLayerOnly(),
                        loose);
    RemovePrimitivesFromBoard(tempBoard, loose);
    // The collector appends, so without this the second removal would be given the first batch
    // again.
    loose.clear();
    // Pads and vias are looked for on the whole layer range, since they need not belong to the top
    // layer alone.
    collectLooseObjects(tempBoard, TObjectSet{ePadObject, eViaObject}, AllLayers(), loose);
    RemovePrimitivesFromBoard(tempBoard, loose);
}

void DeletePolygonBorderTracks(const std::shared_ptr<IPCB_Board>& tempBoard, TV7_Layer outlineLayer,
                               const TCoordRect& rectangle)
{
    if (!tempBoard)
        return;
    pcb_detail::ShowStatusText3(kDeletingPolygonBorderText);
    // A track along a side touches that side's whole line, so only the tracks near the four lines are
    // asked for, not every track of the outline (millions for a large pour).
    constexpr TCoord lowest = std::numeric_limits<TCoord>::min();
    constexpr TCoord highest = std::numeric_limits<TCoord>::max();
    const std::array<TCoordRect, 4> sides = {TCoordRect{rectangle.left, lowest, rectangle.left, highest},
                                             TCoordRect{rectangle.right, lowest, rectangle.right, highest},
                                             TCoordRect{lowest, rectangle.bottom, highest, rectangle.bottom},
                                             TCoordRect{lowest, rectangle.top, highest, rectangle.top}};
    const TV6_LayerSet layers{LayerToV6(outlineLayer)};
    TInterfaceList border;
    // One track can answer several queries: a left border track that runs the full height also
    // touches the bottom and top lines. Remembering the items by address lists it for removal
    // once.
    std::unordered_set<const IPCB_Primitive*> taken;
    for (const TCoordRect& side : sides) {
        TInterfaceList near;
        CollectPrimitivesInArea(tempBoard, near, TObjectSet{eTrackObject}, layers, side.left, side.bottom, side.right,
                                side.top);
        for (const auto& item : near)
            if (const auto track = RememberedPointerCast<IPCB_Track>(item);
                track && liesAlongSide(*track, rectangle) && taken.insert(item.get()).second)
                border.push_back(track);
    }
    RemovePrimitivesFromBoard(tempBoard, border);
}

// The order matters. Free objects go first so that the regions left are the pour's, the rectangle
// and the regions are read while the polygons still exist, and the border tracks can be deleted
// only after the outline has been placed.
void PourRegionsToOutlineTracks(const std::shared_ptr<IPCB_Board>& tempBoard, TV7_Layer outlineLayer)
{
    if (!tempBoard)
        return;
    RemoveFreeObjectsFromTempPcb(tempBoard);

    TInterfaceList polygons;
    CollectBoardPrimitives(tempBoard, polygons, TObjectSet{ePolyObject}, TopLayerOnly());
    const TCoordRect rectangle = polygons.empty() || !polygons.front() ? TCoordRect{}
                                                                       : polygons.front()->BoundingRectangle();

    TBoardOutlineObjectList lines;
    lines.SetOwnsObjects(true);
    {
        TInterfaceList regions;
        CollectBoardPrimitives(tempBoard, regions, TObjectSet{eRegionObject}, TopLayerOnly());
        HostProgressRun progress(kRegionDataToLinesCaption, regions.size());
        for (const auto& item : regions) {
            PourRegionToLines(std::dynamic_pointer_cast<IPCB_Region>(item), lines);
            progress.Step();
        }
    }
    RemovePrimitivesFromBoard(tempBoard, polygons);

    // Very short lines are dropped before the joining, where they would get in the way of building
    // loops.
    lines.DeleteZeroLengthLines(kPourShortLine);
    TOutlineLists shapes;
    // The lines are not needed again: the shapes take them rather than copies of them.
    const bool closed = TakeShapesWithErrorList(lines, kPourShapeTolerance, shapes);
    if (closed)
        PlaceOutlineListsAsOneEmptying(tempBoard, shapes, outlineLayer, false, false, kOutliningTrackWidth);
    DeletePolygonBorderTracks(tempBoard, outlineLayer, rectangle);
}

// The main contour and the holes go into the same list without any mark of which is which, so the
// shape building has to work from the lines alone.
void PourRegionToLines(const std::shared_ptr<IPCB_Region>& region, TBoardOutlineObjectList& lines)
{
    if (!region)
        return;
    const auto append = [&lines](const std::shared_ptr<IPCB_Contour>& contour) {
        TBoardOutlineObjectList one;
        ContourToLines(contour, one);
        lines.MoveObjectsFromList(one);
    };
    append(region->MainContour());
    const int holes = region->GetHoleCount();
    for (int i = 0; i < holes; ++i)
        append(region->Holes(i));
}

// TrueType texts are passed over here; OutlineFromSolidPour copies them separately. False means
// that there was no stroke to work on or that the clipper reported no success.
bool StrokeTextsToShapes(const TInterfaceList& texts, TOutlineLists& shapes)
{
    TBoardOutlineObjectList strokes;
    strokes.SetOwnsObjects(true);
    for (const auto& item : texts)
        if (const auto text = std::dynamic_pointer_cast<IPCB_Text>(item); text && !text->GetState_UseTTFonts())
            StrokeTextToOutline(text, strokes);
    if (strokes.Count() == 0)
        return false;
    TAltiumPolygonClipper clipper;
    return clipper.ElementsToShapes(strokes, shapes);
}

bool pcb_detail::OutlineFromSolidPour(TTempPcbOutlining& run)
{
    // The pour comes before the texts, so that the border deletion inside it never meets a text
    // stroke that happens to lie on one of the rectangle's lines.
    PourRegionsToOutlineTracks(run.Temp, run.OutlineLayer);
    if (!run.Texts.empty()) {
        TOutlineLists shapes;
        if (StrokeTextsToShapes(run.Texts, shapes))
            PlaceOutlineListsAsOne(run.Temp, shapes, run.OutlineLayer, false, false, kOutliningTrackWidth);
        TInterfaceList trueTypeTexts;
        for (const auto& item : run.Texts)
            if (const auto text = std::dynamic_pointer_cast<IPCB_Text>(item); text && text->GetState_UseTTFonts())
                trueTypeTexts.push_back(text);
        CopyTextObjectsToBoard(run.Temp, trueTypeTexts, run.OutlineLayer);
    }
    RunPcbRedraw();
    TempPcbLayerToOutlineList(run.Temp, run.OutlineLayer, true, run.OutlineList);
    return true;
}
