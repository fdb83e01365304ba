// Element lists of a layer turned into shapes: single elements united, the other lists sorted by
// origin; rigid-flex elements, host polygons and split planes.
#include <exception>
#include <string>
#include <vector>

#include "geometry/ShapeBuilder.h"
#include "pcb/PolygonClipper.h"
#include "pcb/detail/ClipperLists.h"
#include "platform/vcl/Dialogs.h"

namespace {

// Polygons of elements and the closing of stroked loops.
constexpr double ElementTolerance = 1000.0;
// Lines this short left in united shapes are remains of the stroking.
constexpr double ShortLineLength = 100.0;
// Stroking of regions with holes; of polygon pieces and split planes.
constexpr double FineTolerance = 500.0;
constexpr double RegionSweepAngle = 30.0;
constexpr double PieceSweepAngle = 15.0;
constexpr double RigidFlexSweepAngle = 5.0;

void deleteShortLines(const TOutlineLists& aShapes)
{
    TBoardOutlineObjectList::DeleteZeroLengthLinesFromLists(ShortLineLength, aShapes);
}

void moveAll(TOutlineLists& aFrom, TOutlineLists& aTo)
{
    TBoardOutlineObjectList::MoveObjectsFromListsToLists(aFrom, aTo);
}

// The holding groups of the per-layer road, in the order they follow the united shapes.
struct LayerGroups {
    TOutlineLists polygons;
    TOutlineLists trueTypeText;
    TOutlineLists sketchText;
    TOutlineLists strokeText;
    TOutlineLists tearDrops;
    TOutlineLists other;

    bool Empty() const
    {
        return polygons.Count() + trueTypeText.Count() + sketchText.Count() + strokeText.Count() +
                   tearDrops.Count() + other.Count() ==
               0;
    }
    void MoveInto(TOutlineLists& aShapes)
    {
        for (TOutlineLists* group : {&polygons, &trueTypeText, &sketchText, &strokeText, &tearDrops, &other}) {
            moveAll(*group, aShapes);
        }
    }
};

}  // namespace

TAltiumPolygonClipper::TAltiumPolygonClipper()
{
    fCommandList.SetOwnsObjects(true);
}

bool TAltiumPolygonClipper::ElementsToShapes(TBoardOutlineObjectList& aList, TOutlineLists& Shapes)
{
    if (aList.Count() == 0) {
        return true;
    }
    if (!aList.ElementsToPolygons(ElementTolerance, Shapes) || Shapes.Count() == 0 ||
        !ShapesUnion(Shapes)) {
        return false;
    }
    deleteShortLines(Shapes);
    return true;
}

bool TAltiumPolygonClipper::ElementsToShapesExt(TOutlineLists& aList, TOutlineLists& Shapes,
                                                rtl::TStringList& /*ErrorLog*/)
{
    if (aList.Count() == 0) {
        return true;
    }
    LayerGroups groups;
    // What stays in aList, in its order: the lists taken leave it in one pass, not one deletion each.
    std::vector<TBoardOutlineObjectListPtr> kept;
    for (int i = 0; i < aList.Count(); ++i) {
        const TBoardOutlineObjectListPtr& list = aList[i];
        if (list->Count() == 0) {
            kept.push_back(list);
            continue;
        }
        const std::string& origin = list->fAttributeName;
        if (list->Count() == 1 && origin != kAltiumSketchTextId) {
            // An element without a polygon adds nothing, not even what its attempt left behind.
            TOutlineLists polygons;
            if (list->ElementsToPolygons(ElementTolerance, polygons)) {
                moveAll(polygons, Shapes);
            }
            kept.push_back(list);
            continue;
        }
        if (origin == kAltiumTrueTypeFontShapeId) {
            groups.trueTypeText.Add(list);
        } else if (origin == kAltiumPolygonShapeId) {
            groups.polygons.Add(list);
        } else if (origin == kAltiumSketchTextId) {
            groups.sketchText.Add(list);
        } else if (origin == kAltiumStrokeFontShapeId) {
            groups.strokeText.Add(list);
        } else if (list->fIsAltiumTearDropElement) {
            groups.tearDrops.Add(list);
        } else if (origin == kRegionWithHoleId) {
            list->StrokeArcsWithSweepAngle(FineTolerance, RegionSweepAngle);
            Shapes.Add(list);
        } else {
            groups.other.Add(list);
        }
    }
    aList.Clear();
    for (TBoardOutlineObjectListPtr& list : kept) {
        aList.Add(std::move(list));
    }
    if (Shapes.Count() == 0 && groups.Empty()) {
        return false;
    }
    if (Shapes.Count() > 0) {
        try {
            if (ShapesUnion(Shapes)) {
                deleteShortLines(Shapes);
            }
        } catch (const std::exception& e) {
            MessageDlg(kClipperExceptionText + std::string(e.what()), mtError, MsgButtons({mbOK}));
        }
    }
    groups.MoveInto(Shapes);
    return Shapes.Count() > 0;
}

bool TAltiumPolygonClipper::ProcessRigidFlexPcbElements(const TBoardOutlineObjectList& aBoardOutline,
                                                        const TOutlineLists& aPcbElements, TOutlineLists& Shapes)
{
    TOutlineLists set;
    TBoardOutlineObjectList::AddListToObjectList(aBoardOutline, set);
    const TBoardOutlineObjectListPtr outline = set[0];
    fCommandList.AddListsToObjectListFromObjectList(aPcbElements, set);
    fCommandList.StrokeObjectListsWithSweepAngle(set, ElementTolerance, RigidFlexSweepAngle);
    DropListsWithArcs(set);
    // Were the outline dropped, the first element would clip the others in its place.
    if (set.Count() == 0 || set[0] != outline) {
        return false;
    }
    if (!ShapesIntersection(set)) {
        return false;
    }
    moveAll(set, Shapes);
    return true;
}

bool TAltiumPolygonClipper::ProcessPolygons(TOutlineLists& aLists, TOutlineLists& Shapes)
{
    if (aLists.Count() == 0) {
        return true;
    }
    for (int i = 1; i < aLists.Count(); ++i) {
        aLists[i]->StrokeArcsWithSweepAngle(FineTolerance, PieceSweepAngle);
    }
    auto outline = std::make_shared<TBoardOutlineObjectList>();
    outline->MoveObjectsFromList(*aLists[0]);
    aLists.Delete(0);
    moveAll(aLists, Shapes);
    if (Shapes.Count() == 0) {
        return false;
    }
    if (!ShapesUnion(Shapes)) {
        return false;
    }
    Shapes.Insert(0, outline);
    return true;
}

bool TAltiumPolygonClipper::ProcessSplitPlanes(TOutlineLists& aList, TOutlineLists& Shapes)
{
    if (aList.Count() == 0) {
        return true;
    }
    // The outline is stroked as the regions are: a plane outline with an arc would fail both clips.
    const TBoardOutlineObjectListPtr outline = clipper_detail::StrokedCopy(*aList[0], FineTolerance, PieceSweepAngle);
    fCommandList.StrokeObjectListsWithSweepAngle(aList, FineTolerance, PieceSweepAngle);
    moveAll(aList, Shapes);
    if (Shapes.Count() == 0 || !ShapesIntersection(Shapes)) {
        return false;
    }
    Shapes.Insert(0, outline);
    if (!ShapesXor(Shapes)) {
        return false;
    }
    fCommandList.LinesToArcsForLists(Shapes, ElementTolerance, false);
    return true;
}
