#include <memory>

#include "pcb/BoardModify.h"
#include "pcb/BoardRegions.h"
#include "pcb/LayerPrimitives.h"
#include "rtl/Math.h"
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
    if (!shape.StrokeArcs(kRegionTolerance) || !shape.MakeShapeExt(kRegionTolerance))
        return;
    const auto contour = region->MainContour();
    if (!contour)
        return;
    BeginPrimitiveModify(region);
    contour->SetState_Count(0);
    contour->SetState_Count(shape.Count());
    for (int i = 0; i < shape.Count(); ++i) {
        const TOutlineObject& element = *shape.GetRecord(i);
        contour->SetState_PointX(i, static_cast<TCoord>(rtl::Round(element.FX1)));
        contour->SetState_PointY(i, static_cast<TCoord>(rtl::Round(element.FY1)));
    }
    region->UpdateFromMainContour();
    EndPrimitiveModify(region);
}
