// The board part's outline: the closed outer loop from the board shape or an outline layer, the
// cut-outs drawn on that layer, and the reader that turns one layer's primitives into outline elements.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardShape.h"
#include "pcb/LayerPrimitives.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/HostProgress.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/host/PcbShapes.h"

namespace {

// Turns the primitives of one PCB layer into outline elements and, for the board itself, into
// closed shapes. PcbObjectsOnLayerToList is the shared reader: GetShapeDataFromPcb keeps its
// elements as they are, while GetBoardOutlineShapes joins them and puts the largest shape first.
// The outline and cut-out methods rely on that order, taking record 0 and the records after it.
// GetBoardOutlineExt chooses between the board shape and the outline layer, and
// GetBoardOutlineOnlyAndScale adds its scaled result to the profile.
constexpr double kShapeTolerance = 1000;       // 0.1 mil
constexpr double kBoardShapeTolerance = 4000;  // 0.4 mil
constexpr double kLayerBodyHeight = 40000;     // 4 mil

constexpr const char* kOutlineLayerErrorText =
    "Board Shape used to create the Board Outline  - there are errors on the Board Outline Layer | ";

void readArc(const IPCB_Arc& arc, TBoardOutlineObjectList& list)
{
    if (arc.GetState_Radius() <= 0)
        return;
    const double start = arc.GetState_StartAngle();
    const double end = arc.GetState_EndAngle();
    // Only the exact pair 0 and 360 counts as a full circle; 0 to 90, for example, is added as an
    // arc with its end points.
    if (start == 0.0 && end == 360.0)
        list.AddCircle(arc.GetState_CenterX(), arc.GetState_CenterY(), arc.GetState_Radius());
    else
        list.AddArcExt(arc.GetState_StartX(), arc.GetState_StartY(), arc.GetState_EndX(), arc.GetState_EndY(),
                       arc.GetState_CenterX(), arc.GetState_CenterY(), arc.GetState_Radius(), start, end, false);
}

void readFill(const std::shared_ptr<IPCB_Fill>& fill, bool asRectangle, TBoardOutlineObjectList& list)
{
    // A rectangle element can only stand for a fill whose sides run along the axes.
    const double rotation = fill->GetState_Rotation();
    // Exact comparison, so a fill turned by 45 degrees, or by 90.001, is passed on with false even
    // when the caller asked for rectangles.
    const bool square = rotation == 0.0 || rotation == 90.0 || rotation == 180.0 || rotation == 270.0;
    FillToOutline(fill, asRectangle && square, list);
}

// The region's first closed shape. It is made in a list of its own: shape making works on the whole
// list it is given, which would take the elements read before the region into the region's shape.
void readRegion(const std::shared_ptr<IPCB_Region>& region, TBoardOutlineObjectList& list)
{
    TBoardOutlineObjectList shape;
    shape.SetOwnsObjects(true);
    RegionToOutline(region, shape);
    // `shape` owns its elements, so they are moved out before it goes out of scope.
    list.MoveObjectsFromList(shape);
}

std::string captionFor(const std::string& layerName) { return "Outline objects on " + layerName; }

}  // namespace

void TCommonPcb3DFormAdV8::PcbObjectsOnLayerToList(TV7_Layer Layer, const std::string& StatusMessage, bool Keepout,
                                                   bool FillsAsRectangles, TBoardOutlineObjectList& List)
{
    if (!FBoard)
        return;
    TInterfaceList primitives;
    CollectBoardPrimitives(FBoard, primitives, TObjectSet{eArcObject, eTrackObject, eFillObject, eRegionObject},
                           TV6_LayerSet{LayerToV6(Layer)});
    HostProgressRun progress(StatusMessage, primitives.size());
    for (const auto& primitive : primitives) {
        progress.Step();
        // Keepout narrows the read to keepout primitives; when it is false, keepouts are read
        // along with the rest.
        if (!primitive || (Keepout && !primitive->GetState_IsKeepout()))
            continue;
        // One primitive may add several elements or none, so the count before it marks where its
        // own begin. With 7 in the list and 4 added, records 7 to 10 get its id and earlier ones
        // keep theirs.
        const int first = List.Count();
        switch (primitive->GetState_ObjectID()) {
        case eArcObject: readArc(*std::dynamic_pointer_cast<IPCB_Arc>(primitive), List); break;
        case eTrackObject: {
            const auto track = std::dynamic_pointer_cast<IPCB_Track>(primitive);
            // Tracks that belong to a dimension are annotation and would add stray lines to the
            // outline.
            if (track->Dimension())
                continue;
            List.AddLine(track->GetState_X1(), track->GetState_Y1(), track->GetState_X2(), track->GetState_Y2());
            break;
        }
        case eFillObject: readFill(std::dynamic_pointer_cast<IPCB_Fill>(primitive), FillsAsRectangles, List); break;
        // The continue goes to the next primitive, so region elements do not pass through the id
        // loop below.
        case eRegionObject: readRegion(std::dynamic_pointer_cast<IPCB_Region>(primitive), List); continue;
        default: continue;
        }
        const std::string id = primitive->GetState_UniqueId();
        for (int i = first; i < List.Count(); ++i)
            List.GetRecord(i)->fUniqueId = id;
    }
}

void TCommonPcb3DFormAdV8::GetShapeDataFromPcb(TBoardOutlineObjectList& List, TV7_Layer Layer, bool Keepout,
                                               bool FillsAsRectangles)
{
    if (!FBoard)
        return;
    const std::string layerName = GetLayerNameOfLayer(FBoard, LayerToV6(Layer));
    PcbObjectsOnLayerToList(Layer, captionFor(layerName), Keepout, FillsAsRectangles, List);
    // Makes coordinates relative to the board's origin: with the origin at (1000, 2000), the point
    // (1500, 2600) becomes (500, 600). The shift is applied to the whole list, so elements the
    // caller already had in it move too.
    List.AddOffsetToList(-FBoard->GetState_XOrigin(), -FBoard->GetState_YOrigin());
    if (Keepout) {
        List.fListName = layerName + "_Keepouts";
        List.fColour = fKeepoutColour;
    }
    // Every layer other than the bottom one counts as top here, inner and mechanical layers
    // included.
    List.fTop = Layer != BottomLayerValue();
    List.fBodyHeight = kLayerBodyHeight;
}

// Returns false without a board or when the shapes cannot be made. A true result can still come
// with no shapes, which is why callers also test the count.
bool TCommonPcb3DFormAdV8::GetBoardOutlineShapes(TV7_Layer Layer, bool FillsAsRectangles, TOutlineLists& Lists)
{
    if (!FBoard)
        return false;
    TBoardOutlineObjectList elements;
    elements.SetOwnsObjects(true);
    PcbObjectsOnLayerToList(Layer, captionFor(GetLayerNameOfLayer(FBoard, LayerToV6(Layer))), false, FillsAsRectangles,
                            elements);
    elements.AddOffsetToList(-FBoard->GetState_XOrigin(), -FBoard->GetState_YOrigin());
    if (!elements.CreateShapesWithErrorList(kShapeTolerance, Lists))
        return false;
    // Callers tell the outer loop from the cut-outs by position alone, so the largest shape has to
    // be first.
    TBoardOutlineObjectList::MoveLargestShapeToTopOfList(Lists);
    return true;
}

bool TCommonPcb3DFormAdV8::GetBoardOutlineShapeFromBoardOutlineLayer(TBoardOutlineObjectList& List)
{
    TOutlineLists shapes;
    if (!GetBoardOutlineShapes(FOutlineLayer, false, shapes) || shapes.Count() == 0)
        return false;
    List.AddFromList(*shapes.GetRecord(0));
    return true;
}

// Reads the layer afresh and skips record 0, the outer loop. True means that the layer gave an
// outline, not that there are cut-outs: a single shape adds nothing to Lists.
bool TCommonPcb3DFormAdV8::GetCutOutShapesFromBoardOutlineLayer(TOutlineLists& Lists)
{
    TOutlineLists shapes;
    if (!GetBoardOutlineShapes(FOutlineLayer, false, shapes) || shapes.Count() == 0)
        return false;
    for (int i = 1; i < shapes.Count(); ++i)
        Lists.Add(shapes.GetRecord(i));
    return true;
}

bool TCommonPcb3DFormAdV8::GetBoardOutlineExt(TBoardOutlineObjectList& List)
{
    if (!FBoard)
        return false;
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    bool closed = false;
    // An outline layer of 0 means none is chosen, so the board shape is used directly. A chosen
    // layer is read only if its check passes; otherwise the board shape stands in and the report
    // says so.
    if (FOutlineLayer == 0) {
        closed = GetBoardShapeOutline(FBoard, outline, kBoardShapeTolerance);
    } else if (CheckBoardOutlineForErrors(false)) {
        closed = GetBoardOutlineShapeFromBoardOutlineLayer(outline);
    } else {
        FErrorReportList->Add(kOutlineLayerErrorText + GetCurrentBoardLayerName(FOutlineLayer));
        closed = GetBoardShapeOutline(FBoard, outline, kBoardShapeTolerance);
    }
    // Failing to close does not stop the method: the elements gathered so far still reach List,
    // and the false result tells the caller.
    if (!closed)
        FErrorReportList->Add("Failed to close board outline");
    // A failed conversion to arcs is only reported; the return value depends on closure alone.
    if (!outline.LinesToArcs(kShapeTolerance, false))
        FErrorReportList->Add("lines to arcs failed for board outline");
    List.fBodyHeight = fBoardThicknessInPcbUnits;
    List.fListName = kBoardOutlineListName;
    List.MoveObjectsFromList(outline);
    return closed;
}

bool TCommonPcb3DFormAdV8::GetBoardOutlineOnlyAndScale(double aScaleFactor)
{
    if (!fMultiLayerObjectList)
        return false;
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    if (!GetBoardOutlineExt(outline))
        return false;
    outline.fBodyHeight = fBoardThicknessInPcbUnits;
    // Scaling is done on the local list before it is added, so elements already in the profile are
    // not scaled again.
    outline.ApplyFactor(aScaleFactor);
    fMultiLayerObjectList->fPcbProfile.AddFromList(outline);
    return true;
}
