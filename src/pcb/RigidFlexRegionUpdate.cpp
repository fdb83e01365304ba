#include <memory>

#include "pcb/BoardModify.h"
#include "pcb/BoardRegions.h"
#include "pcb/LayerPrimitives.h"
#include "pcb/ShapePlacers.h"
#include "rtl/Strings.h"

namespace {

// The tolerance, in internal units, within which the outline is closed, as board cut-outs are.
constexpr double kRegionTolerance = 1000.0;

std::shared_ptr<IPCB_Region> findRigidFlexRegion(const std::shared_ptr<IPCB_Board>& board, const std::string& name)
{
    TInterfaceList regions;
    CollectRigidFlexBoardRegions(board, regions);
    for (const auto& item : regions) {
        const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
        if (region && rtl::SameText(region->GetState_Name(), name))
            return region;
    }
    return nullptr;
}

}  // namespace

void UpdateRigidFlexRegionShape(const std::shared_ptr<IPCB_Board>& board, const std::string& regionName,
                                const TBoardOutlineObjectList& outline)
{
    const auto region = findRigidFlexRegion(board, regionName);
    if (!region)
        return;
    // A contour holds points only: arcs become chords of at most 5 degrees, and the elements must run
    // end to start, or the region would take a chord for each arc and a crossed outline.
    TBoardOutlineObjectList shape;
    shape.SetOwnsObjects(true);
    shape.AddDataFromList(outline);
    TOutlineLists loops;
    if (!shape.StrokeArcs(kRegionTolerance) || !shape.CreateShapesWithErrorList(kRegionTolerance, loops))
        return;
    // Loops that did not close are left out; the one of largest extent is the outline, the rest holes.
    for (int i = loops.Count() - 1; i >= 0; --i)
        if (!loops.Get(i)->fClosed)
            loops.Delete(i);
    TBoardOutlineObjectList::MoveLargestShapeToTopOfList(loops);
    const auto contour = region->MainContour();
    if (!contour || loops.Count() == 0)
        return;
    BeginPrimitiveModify(region);
    contour->SetState_Count(0);
    SetContourFromList(*loops.Get(0), contour);
    region->UpdateFromMainContour();
    // A list of one loop leaves the region's holes as they were; holes given replace them.
    if (loops.Count() > 1) {
        const auto polygon = region->GeometricPolygon();
        TContourList holes;
        HoleContoursFromLists(loops, holes);
        polygon->RemoveHoles();
        for (const auto& hole : holes)
            polygon->AddContourIsHole(hole, true);
    }
    EndPrimitiveModify(region);
}
