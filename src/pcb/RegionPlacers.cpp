/*
 * Builds host contours, regions and polygons from outline lists and adds them to a board. The
 * region creators go through newRegion, which sets kind and layer and fills the main contour, and
 * then through addAndRegister, which puts the finished region on the board. A contour takes just
 * the start point of each element, so the lists must already run in order, each element starting
 * where the one before it ends. Missing boards, servers or primitives give the empty handle.
 */
#include "pcb/BoardModify.h"
#include "pcb/ShapePlacers.h"
#include "pcb/detail/PlacerSupport.h"

using pcb_detail::Coord;
using pcb_detail::NewPrimitive;

namespace {

// A region of the kind and layer whose main contour is the list's points, taken over by the region.
std::shared_ptr<IPCB_Region> newRegion(const TBoardOutlineObjectList& list, TRegionKind kind, TV7_Layer layer)
{
    const auto region = NewPrimitive<IPCB_Region>(eRegionObject);
    if (!region)
        return nullptr;
    region->SetState_Kind(kind);
    region->SetState_V7Layer(layer);
    // The contour must hold its points before UpdateFromMainContour is called, since that call
    // works from them.
    SetRegionContourFromList(list, region);
    region->UpdateFromMainContour();
    return region;
}

// Callers have already checked both handles; the region is added to the board before it is
// registered there.
std::shared_ptr<IPCB_Region> addAndRegister(const std::shared_ptr<IPCB_Board>& board,
                                            const std::shared_ptr<IPCB_Region>& region)
{
    board->AddPCBObject(region);
    BoardRegisterPrimitive(board, region);
    return region;
}

}  // namespace

void SetContourFromList(const TBoardOutlineObjectList& list, const std::shared_ptr<IPCB_Contour>& contour)
{
    if (!contour)
        return;
    const int count = list.Count();
    // The count is set first so that the points written by index below have their places. An empty
    // list leaves a contour of no points.
    contour->SetState_Count(count);
    for (int i = 0; i < count; ++i) {
        const TOutlineObject& element = *list.GetRecord(i);
        // Four lines round a square give four points, the contour closing itself. An arc also adds
        // only its start point, so it becomes a straight side.
        contour->SetState_PointX(i, Coord(element.FX1));
        contour->SetState_PointY(i, Coord(element.FY1));
    }
}

// Without a server or a contour from its factory the handle is empty; SetContourFromList ignores
// it and the caller receives it.
std::shared_ptr<IPCB_Contour> CreateContourFromList(const TBoardOutlineObjectList& list)
{
    const auto server = GetPcbServerInterface();
    const auto contour = server ? server->PCBContourFactory() : nullptr;
    SetContourFromList(list, contour);
    return contour;
}

void SetRegionContourFromList(const TBoardOutlineObjectList& list, const std::shared_ptr<IPCB_Region>& region)
{
    if (region)
        SetContourFromList(list, region->MainContour());
}

void HoleContoursFromLists(const TOutlineLists& lists, TContourList& contours)
{
    // List 0 is the outer contour, so holes start at 1; a list for which no contour could be made
    // is left out.
    for (int i = 1; i < lists.Count(); ++i)
        if (auto contour = CreateContourFromList(*lists.GetRecord(i)))
            contours.push_back(std::move(contour));
}

std::shared_ptr<IPCB_Region> CreateRegionFromOutlineList(const std::shared_ptr<IPCB_Board>& board,
                                                         const TBoardOutlineObjectList& list, TV7_Layer layer)
{
    if (!board)
        return nullptr;
    // A board cutout goes on the multi-layer whatever layer the caller asked for; other outline
    // types become copper on the given layer.
    const bool cutOut = list.fOutlineType == otBoardCutOut;
    const auto region = newRegion(list, cutOut ? eRegionKind_BoardCutout : eRegionKind_Copper,
                                  cutOut ? TV7_Layer{eV6_MultiLayer} : layer);
    return region ? addAndRegister(board, region) : nullptr;
}

std::shared_ptr<IPCB_Region> CreateRegionWithHolesFromLists(const std::shared_ptr<IPCB_Board>& board,
                                                            const TOutlineLists& lists, TV7_Layer layer)
{
    if (!board || lists.Count() == 0)
        return nullptr;
    const auto region = newRegion(*lists.GetRecord(0), eRegionKind_Copper, layer);
    if (!region)
        return nullptr;
    // The holes are attached while the region is still off the board, so it is added and
    // registered complete.
    TContourList holes;
    HoleContoursFromLists(lists, holes);
    const auto polygon = region->GeometricPolygon();
    for (const auto& hole : holes)
        polygon->AddContourIsHole(hole, true);
    return addAndRegister(board, region);
}

void CreateRegionsFromOutlineLists(const std::shared_ptr<IPCB_Board>& board, const TOutlineLists& lists,
                                   TV7_Layer layer)
{
    // A list that yields no region is passed over and the following lists are still placed.
    for (const auto& list : lists)
        CreateRegionFromOutlineList(board, *list, layer);
}

std::shared_ptr<IPCB_Polygon> CreateBoardPolygon(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer,
                                                 int pointCount, std::span<const TPolySegment> segments)
{
    // The closing segment follows the pointCount sides, so pointCount + 1 entries must be given.
    if (!board || pointCount < 0 || static_cast<std::size_t>(pointCount) >= segments.size())
        return nullptr;
    const auto polygon = NewPrimitive<IPCB_Polygon>(ePolyObject);
    if (!polygon)
        return nullptr;
    polygon->SetState_V7Layer(layer);
    polygon->SetState_PolygonType(eSignalLayerPolygon);
    polygon->SetState_RemoveDead(true);
    polygon->SetState_UseOctagons(false);
    polygon->SetState_PolyHatchStyle(ePolySolid);
    polygon->SetState_PointCount(pointCount);
    // Runs one past the last side: a pointCount of 4 writes segments 0 to 4, so the check above
    // needs a span of at least five.
    for (int i = 0; i <= pointCount; ++i)
        polygon->SetState_Segments(i, segments[static_cast<std::size_t>(i)]);
    board->AddPCBObject(polygon);
    return polygon;
}
