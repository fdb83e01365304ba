/*
 * Outlines one layer with the help of polygons, in one of two ways chosen by the run's action.
 * Either the shapes of polygons already on the source board are taken directly, or the layer's
 * objects are copied to the temporary board and a polygon is poured around them, whose regions or
 * border tracks then give the outline. Both ways work on the shared run record, which carries the
 * boards, the options, the texts, the status lines and the results. The steps of a pour build on
 * one another: copy, clean up, measure, set the rules, pour, and only then read the outline.
 */
#include <array>
#include <memory>

#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/DesignRules.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/ShapePlacers.h"
#include "pcb/TempPcbLayerCopy.h"
#include "pcb/TempPcbOutliner.h"
#include "pcb/TrackCleanupChecks.h"
#include "pcb/detail/TempPcbOutlining.h"
#include "platform/host/Client.h"
#include "platform/host/PcbServer.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "shell_services/HostDocuments.h"

namespace {

// The pour's fixed settings.
constexpr TCoord kPourGrid = 100000;
constexpr TCoord kPourTrackSize = 1;
constexpr TCoord kPourMinTrack = 1;
constexpr double kPourIslandAreaThreshold = 1000;
constexpr TCoord kPourNeckWidthThreshold = 1000;
constexpr TCoord kPourArcApproximation = 5000;

void setAlwaysRepour()
{
    if (const auto server = GetPcbServerInterface())
        if (const auto options = server->SystemOptions())
            options->SetState_PolygonRepour(eAlwaysRepour);
}

TPolySegment corner(TCoord x, TCoord y)
{
    TPolySegment segment;
    segment.Kind = ePolySegmentLine;
    segment.vx = x;
    segment.vy = y;
    return segment;
}

// Returns false only when the source layer's first polygon is not solid. A layer whose regions
// close into no shape still returns true, but adds nothing to the results.
bool polygonLayer(pcb_detail::TTempPcbOutlining& run)
{
    TOutlineLists shapes;
    // Only the first polygon's style decides: a hatched pour has no regions to take.
    if (!FirstPolygonHasStyle(run.Source, LayerToV6(run.Layer), true))
        return false;
    const bool collected = CollectSolidPolygonShapes(run.Source, run.Layer, shapes);
    if (run.KeepTempPcb)
        PlaceOutlineListsAsOne(run.Temp, shapes, run.OutlineLayer, false, false, kOutliningTrackWidth);
    // The offset changes the shapes in place, so it has to follow the placing above: the temporary
    // board gets absolute positions, while the results are relative to the source board's origin.
    // With an x origin of 1000, a point at 1200 is placed at 1200 and returned as 200.
    if (collected) {
        TBoardOutlineObjectList::AddOffsetToListsInObjectList(-static_cast<double>(run.Source->GetState_XOrigin()),
                                                             -static_cast<double>(run.Source->GetState_YOrigin()),
                                                             shapes);
        for (const auto& shape : shapes)
            run.ResultLists.Add(shape);
    }
    return true;
}

bool pourLayer(pcb_detail::TTempPcbOutlining& run)
{
    const TV6_Layer top = eV6_TopLayer;
    // The copies go to the top layer whichever layer is being outlined, so everything below asks
    // for the top layer and not for run.Layer.
    CopyLayerObjectsToTempPcb(run.Source, run.Temp, run.Layer, run.Texts, run.UseSketchText, run.DoPadsWithTracks,
                              run.Action, TopLayerValue());
    // Having nothing to outline is reported in the status lines but counts as handled, hence true.
    // Texts alone are enough to go on, since they are outlined without the pour.
    if (!BoardHasObjectsOnLayer(run.Temp, pcb_detail::OutlineObjectKinds(), top) && run.Texts.empty()) {
        run.Status.Add(kNoObjectsToOutlineText + run.Title);
        return true;
    }
    if (const int deleted = CountZeroLengthObjectsOnLayer(run.Temp, TopLayerValue(), true, kPrePourZeroLength);
        deleted > 0)
        run.Status.Add(kDeletedZeroLengthBeforePourText + rtl::IntToStr(deleted));

    TCoordRect area;
    GetPrimitiveExtents(run.Temp, TV6_LayerSet{top, eV6_MultiLayer}, area.left, area.bottom, area.right, area.top);
    area = {area.left - kPourMargin, area.bottom - kPourMargin, area.right + kPourMargin, area.top + kPourMargin};

    ShowDocumentByPath(run.Temp->GetState_FileName());
    // The old rules go first, so that the zero clearance rule is the one the pour follows.
    DeleteAllRules(run.Temp);
    std::shared_ptr<IPCB_Rule> rule;
    CreateOutliningZeroClearanceRule(run.Temp, rule);

    pcb_detail::ShowStatusText3(kCreatingOutlinesText);
    std::shared_ptr<IPCB_Polygon> polygon;
    if (BoardHasObjectsOnLayer(run.Temp, pcb_detail::OutlineObjectKinds(), top))
        polygon = CreatePourPolygon(run.Temp, TopLayerValue(), area, run.UseSolidPolygons);
    pcb_detail::ShowStatusText3("");

    if (!polygon && run.Texts.empty())
        return true;
    if (!run.Texts.empty())
        run.Status.Add(kTextObjectsPlacedText + rtl::IntToStr(static_cast<long long>(run.Texts.size())));
    return run.UseSolidPolygons ? pcb_detail::OutlineFromSolidPour(run) : pcb_detail::OutlineFromBorderTracks(run);
}

}  // namespace

bool CollectSolidPolygonShapes(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& shapes)
{
    TOutlineLists regions;
    CollectPolygonRegionLists(board, layer, regions);
    return RegionListsToPolygonShapes(regions, shapes);
}

// Closed regions become one polygon list each, while the lines of all regions that fail to close
// are gathered in a single gap error list, added last. With three regions of which two close,
// shapes gains three lists and the result is true; if none closes, it gains the gap list alone and
// the result is false.
bool RegionListsToPolygonShapes(TOutlineLists& regions, TOutlineLists& shapes)
{
    auto gaps = std::make_shared<TBoardOutlineObjectList>();
    gaps->SetOwnsObjects(true);
    int closed = 0;
    for (const auto& region : regions) {
        if (region->MakeShape(kSolidPolygonShapeTolerance)) {
            auto shape = std::make_shared<TBoardOutlineObjectList>();
            shape->SetOwnsObjects(true);
            shape->AddFromList(*region);
            shape->fIsAltiumPolygon = true;
            shapes.Add(shape);
            ++closed;
        } else {
            gaps->MoveObjectsFromList(*region);
        }
    }
    if (gaps->Count() > 0) {
        gaps->AssignAsGapErrorList();
        shapes.Add(gaps);
    }
    return closed > 0;
}

void SetOutliningPourSettings(const std::shared_ptr<IPCB_Polygon>& polygon, bool solid)
{
    if (!polygon)
        return;
    polygon->SetState_Moveable(false);
    polygon->SetState_UseOctagons(false);
    polygon->SetState_PourOver(ePolygonPourOver_SameNet);
    polygon->SetState_Grid(kPourGrid);
    polygon->SetState_TrackSize(kPourTrackSize);
    polygon->SetState_PrimitiveLock(true);
    polygon->SetState_MinTrack(kPourMinTrack);
    // The style decides what the pour leaves behind: a solid polygon yields regions, for
    // OutlineFromSolidPour, and one without hatching yields tracks, for OutlineFromBorderTracks.
    polygon->SetState_PolyHatchStyle(solid ? ePolySolid : ePolyNoHatch);
    polygon->SetState_RemoveDead(false);
    polygon->SetState_IslandAreaThreshold(kPourIslandAreaThreshold);
    polygon->SetState_NeckWidthThreshold(kPourNeckWidthThreshold);
    polygon->SetState_ArcApproximation(kPourArcApproximation);
}

std::shared_ptr<IPCB_Polygon> CreatePourPolygon(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer,
                                                const TCoordRect& rectangle, bool solid)
{
    const OnlineDrcOff online;
    setAlwaysRepour();
    // The first corner is repeated to close the ring: a rectangle from (0, 0) to (10, 20) gives
    // (0, 0), (0, 20), (10, 20), (10, 0), (0, 0), and the count passed with it is 4.
    const std::array<TPolySegment, 5> outline = {
        corner(rectangle.left, rectangle.bottom), corner(rectangle.left, rectangle.top),
        corner(rectangle.right, rectangle.top), corner(rectangle.right, rectangle.bottom),
        corner(rectangle.left, rectangle.bottom)};
    std::shared_ptr<IPCB_Polygon> polygon;
    {
        const PcbBatch batch;
        polygon = CreateBoardPolygon(board, layer, 4, outline);
    }
    if (polygon) {
        BeginPrimitiveModify(polygon);
        SetOutliningPourSettings(polygon, solid);
        EndPrimitiveModify(polygon);
        // The host pours the polygon on this message.
        SendPolygonChangeMessage(board, polygon);
    }
    return polygon;
}

bool pcb_detail::OutlineLayerWithHostPolygons(TTempPcbOutlining& run)
{
    bool made = false;
    {
        // Online checking stays off until the outline layer has been selected, which happens
        // whether or not the outlining succeeded.
        const OnlineDrcOff online;
        made = run.Action == olPOLYGONS ? polygonLayer(run) : pourLayer(run);
        SelectOutlineLayer(run.Temp, run.OutlineLayer);
    }
    return made;
}
