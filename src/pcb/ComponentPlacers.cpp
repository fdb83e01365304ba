/*
 * Builds new board components from outline lists. Each maker creates an empty component, fills it
 * and adds it to the board last, and returns null when there is no board or the host gives no
 * component. One maker turns lines, arcs and rectangles into tracks, arcs and fills. The other two
 * share a routine that makes at most one region from each list, and differ only in the function
 * they pass for that step. Footprint name, comment and kind are set by a separate call on the
 * finished component.
 */
#include <functional>
#include <vector>

#include "pcb/PrimitivePlacers.h"
#include "pcb/ShapePlacers.h"
#include "pcb/detail/PlacerSupport.h"

using pcb_detail::AnticlockwiseEndAngle;
using pcb_detail::AnticlockwiseStartAngle;
using pcb_detail::Coord;
using pcb_detail::NewPrimitive;

namespace {

// Shapes of a list close within 0.1 mil.
constexpr double kShapeTolerance = 1000;

// A fresh component at (x, y); empty when the host gives none.
std::shared_ptr<IPCB_Component> newComponent(TCoord x, TCoord y)
{
    const auto component = NewPrimitive<IPCB_Component>(eComponentObject);
    if (!component)
        return nullptr;
    component->SetState_XLocation(x);
    component->SetState_YLocation(y);
    return component;
}

// A component at (x, y) holding the region each list gives; the regions are on the board already.
std::shared_ptr<IPCB_Component> componentOfRegions(
    const std::shared_ptr<IPCB_Board>& board, int v6Layer, TCoord x, TCoord y, const TOutlineLists& lists,
    const std::function<std::shared_ptr<IPCB_Region>(const TBoardOutlineObjectList&, TV7_Layer)>& regionOf)
{
    if (!board)
        return nullptr;
    const auto component = newComponent(x, y);
    if (!component)
        return nullptr;
    // The caller gives a V6 number while regionOf takes the V7 value, so it is converted once for
    // all lists.
    const TV7_Layer layer = LayerFromV6(static_cast<TV6_Layer>(v6Layer));
    std::vector<std::shared_ptr<IPCB_Region>> regions;
    // A list that gives no region is skipped and the rest go on: three lists with one failure make
    // a component of two regions.
    for (const auto& list : lists)
        if (auto region = regionOf(*list, layer))
            regions.push_back(std::move(region));
    for (const auto& region : regions)
        component->AddPCBObject(region);
    // Reached even when no list gave a region, so the caller can receive a component that holds
    // nothing.
    board->AddPCBObject(component);
    return component;
}

}  // namespace

std::shared_ptr<IPCB_Component> CreateComponentFromOutlineList(const std::shared_ptr<IPCB_Board>& board,
                                                               const TBoardOutlineObjectList& list, TCoord x, TCoord y,
                                                               TV7_Layer layer)
{
    if (!board)
        return nullptr;
    const auto component = newComponent(x, y);
    if (!component)
        return nullptr;
    // The element coordinates are used as they stand. x and y set only the location of the
    // component and are not added to them here, so the list must already be where the parts should
    // lie.
    for (const auto& element : list) {
        const TOutlineObject& e = *element;
        // Used as the line width of tracks and arcs; the rectangle case takes its size from the
        // two corners alone.
        const TCoord width = Coord(e.fWidthOrHeight);
        switch (e.FElement) {
        case etLine:
            CreateComponentTrack(component, Coord(e.FX1), Coord(e.FY1), Coord(e.FX2), Coord(e.FY2), width, layer);
            break;
        case etArc:
            // The helpers look at the whole element because the arc is handed over as an
            // anticlockwise run from start to end.
            CreateComponentArc(component, Coord(e.FXC), Coord(e.FYC), Coord(e.FRad), width,
                               AnticlockwiseStartAngle(e), AnticlockwiseEndAngle(e), layer);
            break;
        case etRectangle:
            CreateComponentFill(component, Coord(e.FX1), Coord(e.FY1), Coord(e.FX2), Coord(e.FY2), e.FStartAngle, layer,
                                nullptr, true);
            break;
        // Other kinds, such as texts, are left out of the component without any message.
        default: break;
        }
    }
    board->AddPCBObject(component);
    return component;
}

std::shared_ptr<IPCB_Component> CreateComponentFromRegionLists(const std::shared_ptr<IPCB_Board>& board,
                                                               int v6Layer, TCoord x, TCoord y,
                                                               const TOutlineLists& lists)
{
    // Capturing board by reference is enough, as the function is called only while
    // componentOfRegions runs, and only after that routine has tested the board for null.
    return componentOfRegions(board, v6Layer, x, y, lists, [&](const TBoardOutlineObjectList& list, TV7_Layer layer) {
        return CreateRegionFromOutlineList(board, list, layer);
    });
}

std::shared_ptr<IPCB_Component> CreateComponentFromRegionsWithVoids(const std::shared_ptr<IPCB_Board>& board,
                                                                    int v6Layer, TCoord x, TCoord y,
                                                                    const TOutlineLists& lists)
{
    return componentOfRegions(board, v6Layer, x, y, lists, [&](const TBoardOutlineObjectList& list, TV7_Layer layer) {
        TOutlineLists shapes;
        // One list may hold several separate loops, such as an outer edge and its cutouts; here
        // they are split into a shape each.
        list.CreateShapesWithErrorList(kShapeTolerance, shapes);
        // Only closed shapes make the region: the chains that did not close (the gap-error list) would
        // be no contour at all.
        for (int i = shapes.Count() - 1; i >= 0; --i)
            if (!shapes.GetRecord(i)->fClosed)
                shapes.Delete(i);
        // The order matters: the largest shape goes first to serve as the outer contour, and those
        // after it are the voids. It follows the removal of open shapes, so that a large open
        // chain cannot take the first place.
        TBoardOutlineObjectList::MoveLargestShapeToTopOfList(shapes);
        return CreateRegionWithHolesFromLists(board, shapes, layer);
    });
}

void SetComponentProperties(const std::shared_ptr<IPCB_Component>& component, const std::string& footprint,
                            const std::string& comment, const std::string& sourceDescription, bool showDesignator,
                            bool showComment, TComponentKind kind)
{
    // The makers above return null on failure, and their result can be passed here untested.
    if (!component)
        return;
    component->SetState_Pattern(footprint);
    // A component may have no comment object. The comment text is then dropped, while the other
    // properties are still set.
    if (const auto text = component->Comment())
        text->SetState_Text(comment);
    component->SetState_SourceDescription(sourceDescription);
    component->SetState_NameOn(showDesignator);
    component->SetState_CommentOn(showComment);
    component->SetState_ComponentKind(kind);
}
