/*
 * Turns the contours of host regions and polygons into outline lists. One routine writes a loop of
 * points as lines, and all the readers build on it, then close, name or group the result. They
 * differ in how they treat an imperfect loop: the strict reader drops one that forms no closed
 * shape, while the region list reader closes its gaps and keeps it.
 */
#include "pcb/PrimitiveReaders.h"
#include "pcb/detail/PrimitiveLayers.h"

namespace {

// Contours close within 0.1 mil.
constexpr double kShapeTolerance = 1000;
constexpr double kInternalUnitsToMils = 0.0001;

}  // namespace

void ContourToOutline(const std::shared_ptr<IPCB_Contour>& contour, TBoardOutlineObjectList& list)
{
    const int n = contour->GetState_Count();
    for (int i = 0; i < n; ++i) {
        // The remainder joins the last point to the first: with 4 points, i = 3 gives next = 0.
        // With no points the loop body is not entered, so there is no division by zero.
        const int next = (i + 1) % n;
        list.AddLine(contour->GetState_PointX(i), contour->GetState_PointY(i), contour->GetState_PointX(next),
                     contour->GetState_PointY(next));
    }
    if (list.Count() > 0)
        list.CountElements();
}

bool ContourToClosedOutline(const std::shared_ptr<IPCB_Contour>& contour, TBoardOutlineObjectList& list)
{
    // Works in a list of its own, so a contour that fails to close leaves the caller's list as it
    // was.
    const auto loop = NewOwningList(kRegionListName);
    ContourToOutline(contour, *loop);
    if (loop->Count() == 0)
        return false;
    loop->CountElements();
    if (!loop->MakeShapeExt(kShapeTolerance))
        return false;
    list.MoveObjectsFromList(*loop);
    return true;
}

void ContourToRegionList(const std::shared_ptr<IPCB_Contour>& contour, TOutlineLists& lists)
{
    const auto loop = NewOwningList(kRegionListName);
    ContourToOutline(contour, *loop);
    if (loop->Count() == 0)
        return;
    loop->CloseGapsForShape();
    // Counted after the gaps are closed, so that the count fits the list in its final form.
    loop->CountElements();
    lists.Add(loop);
}

bool RegionToOutline(const std::shared_ptr<IPCB_Region>& region, TBoardOutlineObjectList& list)
{
    ContourToOutline(region->MainContour(), list);
    for (int i = 0; i < region->GetHoleCount(); ++i)
        ContourToOutline(region->Holes(i), list);
    if (list.Count() == 0)
        return false;
    // A shape that does not close still gets its name and colour below; only the return value
    // reports it.
    const bool result = list.MakeShapeExt(kShapeTolerance);
    list.fAttributeName = kRegionAttributeName;
    const rtl::TColor colour = pcb_detail::LayerColourOf(*region);
    // Covers the whole list, so elements the caller already had in it take the region's colour
    // too.
    for (int i = 0; i < list.Count(); ++i)
        list.GetRecord(i)->fColour = colour;
    return result;
}

void RegionToOutlineListsWithHoles(const std::shared_ptr<IPCB_Region>& region, TOutlineLists& lists)
{
    ContourToRegionList(region->MainContour(), lists);
    const int holes = region->GetHoleCount();
    for (int i = 0; i < holes; ++i)
        ContourToRegionList(region->Holes(i), lists);
    // Record 0 is the outer contour only if lists came in empty and the main contour gave lines.
    // The hole mark goes on that record alone.
    if (holes > 0 && lists.Count() > 0)
        lists.GetRecord(0)->fAttributeName = kRegionWithHoleId;
}

void PolygonRegionToOutlineLists(const std::shared_ptr<IPCB_Region>& region, TOutlineLists& lists)
{
    const auto outer = NewOwningList();
    // Without a closed outer contour the holes are not read at all, whereas a single hole that
    // fails below is merely left out.
    if (!ContourToClosedOutline(region->MainContour(), *outer))
        return;
    lists.Add(outer);
    for (int i = 0; i < region->GetHoleCount(); ++i) {
        const auto hole = NewOwningList();
        hole->fIsAltiumPolygonHole = true;
        if (ContourToClosedOutline(region->Holes(i), *hole))
            lists.Add(hole);
    }
}

void GeometricPolygonToOutlineLists(const std::shared_ptr<IPCB_GeometricPolygon>& polygon, TOutlineLists& lists)
{
    // All contours go in alike, with no mark to tell holes from outer loops.
    for (int i = 0; i < polygon->GetState_Count(); ++i)
        ContourToRegionList(polygon->Contour(i), lists);
}

void ShowContourData(const std::shared_ptr<IPCB_Contour>& contour, double xOffset, double yOffset)
{
    const auto list = NewOwningList("Contour Data");
    ContourToOutline(contour, *list);
    // The offset comes before the scaling, so it is in host units: an xOffset of 10000 moves the
    // shown data by 1 mil.
    list->AddOffsetToList(xOffset, yOffset);
    list->ApplyFactor(kInternalUnitsToMils);
    list->ShowOutlineObjects();
}
