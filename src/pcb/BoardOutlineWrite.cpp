/*
 * Turns outline lists into the segments of the host's board outline and into cut-out regions.
 * WriteBoardOutline makes its list absolute, splits it into loops, writes the largest as the shape
 * and hands copies of the others to the cut-out step. The shape has to be written first, because
 * the cut-out step ends by reading the outline back and rebuilding it from tracks.
 * RepairBoardShape and CopyBoardShapeToBoard read a shape from a board and feed it into the same
 * writers.
 */
#include <vector>

#include "pcb/BoardModify.h"
#include "pcb/BoardOutlineWriter.h"
#include "pcb/BoardShape.h"
#include "pcb/ProcessWrappers.h"
#include "pcb/ShapePlacers.h"
#include "platform/host/PcbServer.h"
#include "rtl/Math.h"

namespace {

// Serves both as the closing tolerance and as the tolerance for stroking arcs.
constexpr double kWriteTolerance = 1000.0;
// Applies only to reading the source shape; writing it to the target still uses the tolerance of
// 1000.
constexpr double kCopyMaxLength = 4000.0;

// Rounding avoids the cast's cut towards zero: 2.7 becomes 3, and the halves 2.5 and 3.5 become 2
// and 4.
TCoord coord(double value) { return static_cast<TCoord>(rtl::Round(value)); }

bool mapsToSegment(const TOutlineObject& element)
{
    return element.FLoopLabel == 0 &&
           (element.FElement == etLine || element.FElement == etArc || element.FElement == etCircle);
}

TPolySegment segmentOf(const TOutlineObject& element)
{
    TPolySegment segment;
    if (element.FElement == etLine) {
        // A line stores only its start, since its end is the vertex of the following segment.
        segment.vx = coord(element.FX1);
        segment.vy = coord(element.FY1);
        return segment;
    }
    segment.Kind = ePolySegmentArc;
    segment.cx = coord(element.FXC);
    segment.cy = coord(element.FYC);
    segment.Radius = coord(element.FRad);
    if (element.FElement == etCircle) {
        // A full circle starts at its rightmost point, angle 0: centre (1000, 2000) with radius
        // 500 gives the vertex (1500, 2000).
        segment.vx = coord(element.FXC + element.FRad);
        segment.vy = coord(element.FYC);
        segment.Angle1 = 0;
        segment.Angle2 = 360;
        return segment;
    }
    segment.vx = coord(element.FX1);
    segment.vy = coord(element.FY1);
    // The host's arcs run anticlockwise; the vertex stays the element's first point.
    segment.Angle1 = element.FIsCw ? element.FEndAngle : element.FStartAngle;
    // A clockwise element from 90 to 0 degrees is thus written as 0 to 90, with its vertex still
    // at the 90 degree point.
    segment.Angle2 = element.FIsCw ? element.FStartAngle : element.FEndAngle;
    return segment;
}

void writeSegment(IPCB_BoardOutline& outline, int index, const TPolySegment& segment)
{
    outline.BeginModify();
    outline.SetState_Segments(index, segment);
    outline.EndModify();
}

void writeOutline(IPCB_BoardOutline& outline, const std::vector<TPolySegment>& segments)
{
    const int count = static_cast<int>(segments.size());
    // The count leaves out the closing entry: four segments give a count of 4, indexes 0 to 3 and
    // the closing entry at index 4. An empty vector gives a count of 0 and a default entry at
    // index 0.
    outline.SetState_PointCount(count);
    for (int i = 0; i < count; ++i)
        writeSegment(outline, i, segments[static_cast<std::size_t>(i)]);
    TPolySegment closing;
    if (!segments.empty()) {
        closing.vx = segments.front().vx;
        closing.vy = segments.front().vy;
    }
    writeSegment(outline, count, closing);
}

}  // namespace

void SetBoardOutlineSegments(const std::shared_ptr<IPCB_BoardOutline>& outline, const TBoardOutlineObjectList& list)
{
    // Only what maps to a segment is written, so no slot is left holding an earlier shape's segment.
    std::vector<TPolySegment> segments;
    segments.reserve(static_cast<std::size_t>(list.Count()));
    for (const auto& element : list)
        if (mapsToSegment(*element))
            segments.push_back(segmentOf(*element));
    writeOutline(*outline, segments);
}

// The list must start with a circle. The vertices run clockwise (bottom, left, top, right) while
// each arc's angles run anticlockwise, so each vertex lies at its arc's second angle. With centre
// (0, 0) and radius 100, the first arc covers 180 to 270 and has its vertex at (0, -100), which is
// 270 degrees; the next vertex is (-100, 0), at 180.
void SetBoardShapeToCircle(const std::shared_ptr<IPCB_BoardOutline>& outline, const TBoardOutlineObjectList& list)
{
    const TOutlineObject& circle = *list.GetRecord(0);
    const TCoord xc = coord(circle.FXC);
    const TCoord yc = coord(circle.FYC);
    const TCoord r = coord(circle.FRad);
    const auto quarter = [&](TCoord vx, TCoord vy, double angle1, double angle2) {
        return TPolySegment{ePolySegmentArc, vx, vy, xc, yc, r, angle1, angle2};
    };
    writeOutline(*outline, {quarter(xc, yc - r, 180, 270), quarter(xc - r, yc, 90, 180), quarter(xc, yc + r, 0, 90),
                            quarter(xc + r, yc, 270, 360)});
}

void SetBoardShapeFromList(const std::shared_ptr<IPCB_Board>& board, const TBoardOutlineObjectList& list)
{
    const auto server = GetPcbServerInterface();
    if (list.Count() == 0 || !server)
        return;
    server->PreProcess();
    try {
        if (const auto outline = board->BoardOutline()) {
            outline->Invalidate();
            outline->Rebuild();
            outline->Validate();
            // Only a circle standing alone is split into quarters; within a longer list it becomes
            // one full arc.
            if (list.Count() == 1 && list.GetRecord(0)->FElement == etCircle)
                SetBoardShapeToCircle(outline, list);
            else
                SetBoardOutlineSegments(outline, list);
            board->UpdateBoardOutline();
        }
    } catch (...) {
        server->PostProcess();
        throw;
    }
    server->PostProcess();
    // The redraw waits until the batch is closed, and is skipped when a step throws.
    RunPcbRedraw();
}

bool PlaceCutOutRegionsFromLists(const std::shared_ptr<IPCB_Board>& board, TOutlineLists& lists)
{
    bool allPlaced = true;
    try {
        // Declared inside the try block so that the batch is closed before either rebuild below,
        // which opens a batch of its own for removing its tracks.
        PcbBatch batch;
        for (const auto& list : lists) {
            list->StrokeArcs(kWriteTolerance);
            list->fOutlineType = otBoardCutOut;
            // A list that does not close is reported, never dropped silently: the caller has removed
            // the old cut-outs already.
            if (!list->MakeShape(kWriteTolerance) || !CreateRegionFromOutlineList(board, *list, LayerFromV6(eV6_MultiLayer)))
                allPlaced = false;
        }
    } catch (...) {
        RebuildBoardShapeFromTracks(board, true);
        throw;
    }
    RebuildBoardShapeFromTracks(board, true);
    return allPlaced;
}

bool WriteBoardOutline(const std::shared_ptr<IPCB_Board>& board, bool withCutOuts, TBoardOutlineObjectList& list)
{
    // The caller's list is shifted in place and stays shifted even when the result is false.
    list.AddOffsetToList(static_cast<double>(board->GetState_XOrigin()), static_cast<double>(board->GetState_YOrigin()));
    TOutlineLists shapes;
    if (!list.CreateShapesWithErrorList(kWriteTolerance, shapes))
        return false;
    // The board shape is the loop of largest extent. When that is what did not close (the gap-error
    // list), a closed loop inside it would only be a hole: nothing is written.
    TBoardOutlineObjectList::OuterShapeToStartOfList(shapes);
    if (!shapes.Get(0)->fClosed)
        return false;
    // What did not close is neither the shape nor a cut-out.
    bool allClosed = true;
    // Runs backwards so that a deletion moves only entries already checked: if entry 2 of 0 to 3
    // is deleted, entry 3 slides into its place. Entry 0 is the shape and was tested above.
    for (int i = shapes.Count() - 1; i > 0; --i) {
        if (!shapes.Get(i)->fClosed) {
            shapes.Delete(i);
            allClosed = false;
        }
    }
    SetBoardShapeFromList(board, *shapes.Get(0));
    if (!withCutOuts)
        return true;
    TOutlineLists cutOuts;
    for (int i = 1; i < shapes.Count(); ++i) {
        auto copy = std::make_shared<TBoardOutlineObjectList>();
        copy->SetOwnsObjects(true);
        copy->AddFromList(*shapes.Get(i));
        cutOuts.Add(copy);
    }
    const bool placed = PlaceCutOutRegionsFromLists(board, cutOuts);
    return placed && allClosed;
}

void RepairBoardShape()
{
    const auto server = GetPcbServerInterface();
    const auto board = server ? server->GetCurrentPCBBoard() : nullptr;
    if (!board)
        return;
    TBoardOutlineObjectList shape;
    GetBoardShape(board, shape);
    if (shape.MakeListWithTolerance(shape, kWriteTolerance, kWriteTolerance))
        return;
    TOutlineLists lists;
    // This reading closes the shape within 4000, so a gap of 2500 that failed the test above can
    // be bridged here.
    if (!GetBoardShapeAndCutOutLists(board, true, lists))
        return;
    TBoardOutlineObjectList& outline = *lists.Get(0);
    // The lists come back relative to the origin, but the writer expects absolute coordinates.
    outline.AddOffsetToList(static_cast<double>(board->GetState_XOrigin()),
                            static_cast<double>(board->GetState_YOrigin()));
    SetBoardShapeFromList(board, outline);
}

bool CopyBoardShapeToBoard(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target,
                           bool withCutOuts)
{
    bool result = false;
    try {
        // The origin has to be copied before the shape, because the shape is read relative to the
        // source's origin and WriteBoardOutline adds the target's. Equal origins keep the absolute
        // position the same.
        target->SetState_XOrigin(source->GetState_XOrigin());
        target->SetState_YOrigin(source->GetState_YOrigin());
        if (const auto outline = target->BoardOutline())
            outline->SetState_TrackSize(0);
        target->UpdateBoardOutline();
        TBoardOutlineObjectList shape;
        if (GetBoardShapeOutline(source, shape, kCopyMaxLength))
            result = WriteBoardOutline(target, withCutOuts, shape);
    } catch (...) {
        RunPcbZoomBoard();
        throw;
    }
    RunPcbZoomBoard();
    return result;
}
