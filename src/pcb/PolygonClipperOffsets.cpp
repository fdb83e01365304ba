// Growing and shrinking shapes: by the clipper's offset, by widened elements united into a band,
// and the solder-mask lists with their cut-outs.
#include <algorithm>
#include <cmath>

#include "geometry/ShapeBuilder.h"
#include "pcb/PolygonClipper.h"
#include "rtl/Strings.h"

namespace {

constexpr double OffsetTolerance = 1000.0;
constexpr double OffsetSweepAngle = 10.0;
constexpr double SolderMaskSweepAngle = 15.0;
// The two factors are reciprocals: one internal unit is 2.54e-9 m, so 0.001 m becomes about 393701
// units and scales back to 0.001 m.
constexpr double MetresToInternalUnits = 393700787.4015748;
constexpr double InternalUnitsToMetres = 2.54e-9;

// The loops of the band along aList's elements widened to 2 x aExpansion, largest area first.
bool bandLoops(const TBoardOutlineObjectList& aList, double aExpansion, double aTolerance, TOutlineLists& aLoops)
{
    TBoardOutlineObjectList widened;
    widened.SetOwnsObjects(true);
    widened.AddFromList(aList);
    // A band of this width, centred on the element, reaches aExpansion to each side. An expansion
    // of 10 therefore needs a width of 20.
    widened.ApplyWidth(2 * aExpansion);
    // The polygons made from single elements overlap, so they must be united before areas are
    // assigned; otherwise the sort would rank pieces instead of the band's contours.
    if (!widened.ElementsToPolygons(aTolerance, aLoops) || aLoops.Count() == 0 || !ShapesUnion(aLoops)) {
        return false;
    }
    AssignListAreas(aLoops);
    // The copied shared pointers keep the loops alive while aLoops is cleared and refilled. Loops
    // of equal area keep the order the union gave them.
    std::vector<TBoardOutlineObjectListPtr> byArea(aLoops.begin(), aLoops.end());
    std::stable_sort(byArea.begin(), byArea.end(),
                     [](const TBoardOutlineObjectListPtr& a, const TBoardOutlineObjectListPtr& b) {
                         return a->fArea > b->fArea;
                     });
    aLoops.Clear();
    for (const TBoardOutlineObjectListPtr& loop : byArea) {
        aLoops.Add(loop);
    }
    return true;
}

}  // namespace

bool TAltiumPolygonClipper::ExpandShapeUsingOffset(double aExpansion, TBoardOutlineObjectList& List)
{
    if (List.Count() == 0) {
        return false;
    }
    // OffsetOutlineList takes nothing but the list, so the distance has to travel in this field
    // and must be set before the call.
    List.fOffSet = aExpansion;
    // The offset hands back the properties of a new list; the shape keeps its own.
    TBoardOutlineObjectList properties;
    properties.AddListProperties(List);
    const bool result = OffsetOutlineList(List);
    // Runs after a failed offset too, so the properties are put back in both cases.
    List.AddListProperties(properties);
    return result;
}

bool TAltiumPolygonClipper::ExpandCutOutsUsingOffset(TOutlineLists& Lists)
{
    bool result = true;
    TBoardOutlineObjectList work;
    for (const TBoardOutlineObjectListPtr& list : Lists) {
        work.Clear();
        work.AddFromList(*list);
        work.StrokeArcsWithSweepAngle(OffsetTolerance, OffsetSweepAngle);
        // The call stands left of && so that a failure in one list does not stop the later ones
        // from being offset. An empty list also turns the result false.
        result = ExpandShapeUsingOffset(work.fSolderMaskExpansion, work) && result;
        list->Clear();
        list->AddFromList(work);
    }
    return result;
}

bool TAltiumPolygonClipper::ExpandShapeUsingPolygonClipping(const TBoardOutlineObjectList& aList, double aExpansion,
                                                            double aTolerance, TBoardOutlineObjectList& ReturnList)
{
    TOutlineLists loops;
    if (!bandLoops(aList, aExpansion, aTolerance, loops)) {
        return false;
    }
    // The largest loop is the outer edge of the band. A square of side 100 with expansion 10 gives
    // a band about 120 across outside and 80 inside, and the outer loop is returned.
    ReturnList.MoveObjectsFromList(*loops[0]);
    return true;
}

bool TAltiumPolygonClipper::ExpandCutOutsUsingUnion(TOutlineLists& Lists, double /*aTolerance*/)
{
    bool result = true;
    for (const TBoardOutlineObjectListPtr& list : Lists) {
        TBoardOutlineObjectList grown;
        // The grown shape is built apart from the list, so a list that fails keeps its objects and
        // the loop goes on to the next one.
        if (ExpandShapeUsingPolygonClipping(*list, list->fSolderMaskExpansion, OffsetTolerance, grown)) {
            list->Clear();
            list->MoveObjectsFromList(grown);
        } else {
            result = false;
        }
    }
    return result;
}

bool TAltiumPolygonClipper::ContractShapeUsingPolygonClipping(const TBoardOutlineObjectList& aList, double aValue,
                                                              double aTolerance, TBoardOutlineObjectList& ReturnList)
{
    TOutlineLists loops;
    // The second largest loop is the inner edge, which is the contracted shape. If the band closes
    // over the middle, as with a square of side 100 and aValue 60, no inner edge exists and the
    // result is false.
    if (!bandLoops(aList, aValue, aTolerance, loops) || loops.Count() < 2) {
        return false;
    }
    ReturnList.MoveObjectsFromList(*loops[1]);
    return true;
}

void TAltiumPolygonClipper::AddCutOutsToSolderMaskLists(const TOutlineLists& aCutOuts, double aTol,
                                                        TOutlineLists& Lists)
{
    for (const TBoardOutlineObjectListPtr& list : Lists) {
        if (!rtl::ContainsText(list->fListName, "SOLDERMASK")) {
            continue;
        }
        TOutlineLists shapes;
        if (!list->CreateShapes(aTol, aTol, shapes) || shapes.Count() == 0) {
            continue;
        }
        TOutlineLists united;
        // Shape 0 is held back from the union; the remaining shapes are the ones merged with the
        // cut-outs.
        for (int i = 1; i < shapes.Count(); ++i) {
            united.Add(shapes[i]);
        }
        fCommandList.AddListsToObjectListFromObjectList(aCutOuts, united);
        // OffsetTolerance is meant for internal units, so the scaling must come before the stroke
        // and the union. CreateShapes ran earlier, with aTol in the list's own units.
        TBoardOutlineObjectList::ScaleLists(united, MetresToInternalUnits);
        fCommandList.StrokeObjectListsWithSweepAngle(united, OffsetTolerance, SolderMaskSweepAngle);
        // With no further shapes and no cut-outs there is nothing to unite, and the list is
        // rebuilt from shape 0 alone.
        if (united.Count() > 0 && !ShapesUnion(united)) {
            continue;
        }
        if (list->fTop) {
            fCommandList.LinesToArcsForLists(united, OffsetTolerance, false);
        }
        TBoardOutlineObjectList::ScaleLists(united, InternalUnitsToMetres);
        // Shape 0 was never scaled, so it may rejoin only after the others are back in metres. It
        // returns to the front, ahead of the cut-outs.
        united.Insert(0, shapes[0]);
        TBoardOutlineObjectList properties;
        properties.AddListProperties(*list);
        list->Clear();
        list->MoveObjectsFromLists(united);
        list->AddListProperties(properties);
        list->CountLoops();
    }
}
