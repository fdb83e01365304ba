// Older forms of the board outline readers: cut-outs of the board, the outline with its cut-outs as
// loops of one list, square and slotted pad holes as cut-outs for IDF, and the board shape repair offer.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardOutlineWriter.h"
#include "pcb/BoardShape.h"
#include "pcb/PadReaders.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/vcl/Dialogs.h"

namespace {

constexpr double kShapeTolerance = 1000;       // 0.1 mil
constexpr double kBoardShapeTolerance = 4000;  // 0.4 mil

constexpr const char* kCutOutsListName = "CutOuts";
constexpr const char* kGapErrorText =
    "Board Outline may have Gap errors, extrusion may fail - use the Check Outline command to fix it";
constexpr const char* kNoLayerObjectsText = "No objects on found on Board Outline layer - Board Shape used";
constexpr const char* kIdfHolesWarning =
    "**** Warning - This PCB contains Slotted or Square holes which IDF does not support - these will be added to "
    "the Board Outline as cut-outs (without plating info)";
constexpr const char* kFixBoardShapeQuestion = "The Board Shape cannot be extruded\n\rdo you to correct it?";

// The square or slotted hole of a pad as lines and arcs; a round hole gives nothing.
void squareOrSlotHoleToOutline(const std::shared_ptr<IPCB_Pad>& pad, TBoardOutlineObjectList& list)
{
    const int size = static_cast<int>(pad->GetState_HoleSize());
    const int width = static_cast<int>(pad->GetState_HoleWidth());
    // A pad whose hole size is 0 or less adds nothing, whatever hole type it reports.
    if (size <= 0)
        return;
    if (pad->GetState_HoleType() == eSquareHole)
        PadRectangleToOutline(pad, true, false, size, width, list);
    else if (pad->GetState_HoleType() == eSlotHole)
        PadOvalToOutline(pad, true, false, width, size, list);
}

// Cut-outs are cut through the board from its top face: the reverse way, the board's thickness deep.
void setCutOutProperties(TBoardOutlineObjectList& list, rtl::TColor boardColour, double boardThickness)
{
    list.fListName = kCutOutsListName;
    list.fOffSet = 0;
    list.fColour = boardColour;
    list.fBodyHeight = boardThickness;
    list.fReverseExtrudeDir = true;
}

}  // namespace

// The list properties are set whatever the result, so a caller that goes on with the list after a
// false still has name, colour and depth on it. Without a board the list is left untouched.
bool TCommonPcb3DFormAdV8::GetCutOutsFromPcb(TBoardOutlineObjectList& List)
{
    if (!FBoard)
        return false;
    const bool closed = GetBoardCutOutsInOneList(FBoard, fCutOutlinesToArcs, kShapeTolerance, List);
    setCutOutProperties(List, fPcbColour, fBoardThicknessInPcbUnits);
    return closed;
}

// Builds the complete IDF outline in a local list and hands on what IgnoreLoopZero gives, since
// loop zero is the board's edge. The result is that of IgnoreLoopZero; whether the outline closed
// is dropped. The call also refills fPcbProfile and can add the hole warning to the status report.
bool TCommonPcb3DFormAdV8::GetCutOutsFromPcbForIdf(TBoardOutlineObjectList& List)
{
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    GetBoardOutlineDataForIdf(outline);
    const bool any = outline.IgnoreLoopZero(List);
    setCutOutProperties(List, fPcbColour, fBoardThicknessInPcbUnits);
    return any;
}

// A false has two meanings. Without a board, List and the error report stay as they were. When the
// separate lists cannot be had, List is given the result of GetBoardShapeWithCutOuts and the gap
// error is reported, so the caller has something to draw.
bool TCommonPcb3DFormAdV8::GetBoardShapeAndAllCutOuts(TBoardOutlineObjectList& List)
{
    if (!FBoard)
        return false;
    TOutlineLists lists;
    if (GetBoardShapeAndCutOutLists(FBoard, fCutOutlinesToArcs, lists))
        return List.PopulateFromObjectLists(lists, kShapeTolerance);
    GetBoardShapeWithCutOuts(FBoard, List);
    FErrorReportList->Add(kGapErrorText);
    return false;
}

// A missing board is reported as an error here too, unlike in GetBoardShapeAndAllCutOuts.
bool TCommonPcb3DFormAdV8::GetBoardShapeAndAllCutOutShapes(TOutlineLists& Lists)
{
    if (FBoard && GetBoardShapeAndCutOutLists(FBoard, fCutOutlinesToArcs, Lists))
        return true;
    FErrorReportList->Add("Failed to get closed board shape");
    return false;
}

bool TCommonPcb3DFormAdV8::ProcessBoardOutlineAndCutOutsFromMechLayer(TBoardOutlineObjectList& List)
{
    TOutlineLists shapes;
    // A layer that reads well but yields no shapes counts as a failure, so that
    // GetBoardOutlineData falls back to the board shape.
    if (!GetBoardOutlineShapes(FOutlineLayer, false, shapes) || shapes.Count() == 0)
        return false;
    return List.PopulateFromObjectLists(shapes, kShapeTolerance);
}

// Two sources are tried in turn: the chosen outline layer, if FOutlineLayer is not 0, then the
// host's board shape. The result tells whether the source used in the end closed.
bool TCommonPcb3DFormAdV8::GetBoardOutlineData(TBoardOutlineObjectList& List)
{
    if (!FBoard)
        return false;
    bool closed = false;
    if (FOutlineLayer != 0) {
        FStatusReportList->Add(" Using " + GetLayerNameOfV7Layer(FBoard, FOutlineLayer) +
                               " to create the Board Outline");
        // The layer is read into a list of its own and moved over only once it has closed. Read
        // straight into List, a broken layer outline would stay there and mix with the board shape
        // added next.
        TBoardOutlineObjectList layerOutline;
        layerOutline.SetOwnsObjects(true);
        closed = ProcessBoardOutlineAndCutOutsFromMechLayer(layerOutline);
        if (closed)
            List.MoveObjectsFromList(layerOutline);
        else
            FStatusReportList->Add(kNoLayerObjectsText);
    }
    if (!closed) {
        TBoardOutlineObjectList shape;
        shape.SetOwnsObjects(true);
        closed = GetBoardShapeOutline(FBoard, shape, kBoardShapeTolerance);
        // The board shape is moved over even when it did not close, so after a false List may
        // still hold an open outline.
        List.MoveObjectsFromList(shape);
    }
    List.fListName = kBoardOutlineListName;
    List.fBodyHeight = fBoardThicknessInPcbUnits;
    return closed;
}

// Collects the square and slotted holes of multi-layer pads as loose lines and arcs, then joins
// them into one list per shape. False also means that there was no such hole, so callers cannot
// take it for an error.
bool TCommonPcb3DFormAdV8::GetSquareHoleAndSlotDataToLists(TOutlineLists& Lists)
{
    if (!FBoard)
        return false;
    TInterfaceList pads;
    CollectBoardPrimitives(FBoard, pads, TObjectSet{ePadObject}, TV6_LayerSet{eV6_MultiLayer});
    TBoardOutlineObjectList holes;
    holes.SetOwnsObjects(true);
    for (const auto& primitive : pads)
        if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(primitive))
            squareOrSlotHoleToOutline(pad, holes);
    if (holes.Count() == 0)
        return false;
    // Moves the holes from board coordinates to the board origin before they are joined: with the
    // origin at X 1000000, a hole at X 5000000 ends at 4000000.
    holes.AddOffsetToList(-FBoard->GetState_XOrigin(), -FBoard->GetState_YOrigin());
    return holes.CreateShapes(kShapeTolerance, kShapeTolerance, Lists);
}

bool TCommonPcb3DFormAdV8::GetSquareHoleAndSlotData(TBoardOutlineObjectList& List)
{
    TOutlineLists shapes;
    if (!GetSquareHoleAndSlotDataToLists(shapes))
        return false;
    return List.PopulateFromObjectLists(shapes, kShapeTolerance);
}

// The result speaks of the board outline alone. If the holes are absent or do not form shapes, the
// outline stays without them and the result is unchanged.
bool TCommonPcb3DFormAdV8::GetBoardOutlineDataForIdf(TBoardOutlineObjectList& List)
{
    const bool closed = GetBoardOutlineData(List);
    TOutlineLists holes;
    if (GetSquareHoleAndSlotDataToLists(holes) && holes.Count() > 0) {
        FStatusReportList->Add(kIdfHolesWarning);
        auto outline = std::make_shared<TBoardOutlineObjectList>();
        outline->SetOwnsObjects(true);
        outline->MoveObjectsFromList(List);
        // The outline has to come first, because loop zero is read below as the board's edge. With
        // three holes the lists are then outline, hole, hole, hole. List was emptied into the
        // first of them, so filling it again does not double the edge.
        holes.Insert(0, outline);
        List.PopulateFromObjectLists(holes, kShapeTolerance);
    }
    // The profile is replaced even if the outline did not close.
    if (fMultiLayerObjectList) {
        fMultiLayerObjectList->fPcbProfile.Clear();
        List.GetLoopZero(fMultiLayerObjectList->fPcbProfile);
    }
    return closed;
}

bool TCommonPcb3DFormAdV8::GetBoardOutlineShapeData(TOutlineLists& Lists)
{
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    const bool closed = GetBoardOutlineData(outline);
    const int loops = outline.CountLoops();
    for (int i = 0; i < loops; ++i) {
        auto loop = std::make_shared<TBoardOutlineObjectList>();
        loop->SetOwnsObjects(true);
        outline.GetLoopByIndex(i, *loop);
        // A loop taken out of the outline needs the name and thickness of the whole, so these are
        // copied to it. An edge with two cut-outs appends three lists to Lists, each with the same
        // properties.
        loop->AddListProperties(outline);
        Lists.Add(loop);
    }
    return closed;
}

// A shape that closes into exactly one loop is left alone without a question. Otherwise, if the
// user agrees, the outline is rebuilt with the wider tolerance: a gap of 2000 units is beyond the
// first limit of 1000 but within the 4000 used here. The board is written only if the rebuilt
// outline closes.
void TCommonPcb3DFormAdV8::CheckAndFixBoardShape()
{
    if (!FBoard)
        return;
    TBoardOutlineObjectList shape;
    shape.SetOwnsObjects(true);
    GetBoardShape(FBoard, shape);
    TOutlineLists loops;
    if (shape.CreateShapes(kShapeTolerance, kShapeTolerance, loops) && loops.Count() == 1)
        return;
    if (MessageDlg(kFixBoardShapeQuestion, mtConfirmation, MsgButtons({mbYes, mbNo})) != mrYes)
        return;
    TBoardOutlineObjectList rebuilt;
    rebuilt.SetOwnsObjects(true);
    if (GetBoardShapeOutline(FBoard, rebuilt, kBoardShapeTolerance))
        WriteBoardOutline(FBoard, false, rebuilt);
}
