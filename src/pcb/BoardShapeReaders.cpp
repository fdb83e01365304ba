/*
 * Turns the board's outline, with or without its cut-outs, into a list of lines and arcs.
 * GetBoardShapeOutline and GetBoardShapeWithCutOuts both go through GetBoardShape, which has the
 * host rebuild the outline and copies its segments before testing for circles. Coordinates stay
 * absolute until moveByMinusOrigin makes them relative to the board origin, so whatever shares the
 * list has to be in it before that call.
 */
#include "pcb/BoardRegions.h"
#include "pcb/BoardShape.h"

namespace {

constexpr double kOutlineCloseTolerance = 1000.0;

void moveByMinusOrigin(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list)
{
    list.AddOffsetToList(-static_cast<double>(board->GetState_XOrigin()),
                         -static_cast<double>(board->GetState_YOrigin()));
}

}  // namespace

void BoardOutlineSegmentsToList(const std::shared_ptr<IPCB_BoardOutline>& outline, TBoardOutlineObjectList& list)
{
    const int count = outline->GetState_PointCount();
    for (int i = 0; i < count; ++i) {
        const TPolySegment segment = outline->GetState_Segments(i);
        if (segment.Kind == ePolySegmentLine) {
            // The entry at index count closes the outline: its vertex is the first again.
            const TPolySegment next = outline->GetState_Segments(i + 1);
            list.AddLine(segment.vx, segment.vy, next.vx, next.vy);
            continue;
        }
        // A start of 360 is the same direction as 0, so an arc from 360 to 90 is stored as 0 to 90
        // and its start does not exceed its end.
        const double start = segment.Angle1 == 360.0 ? 0.0 : segment.Angle1;
        auto arc = std::make_shared<TOutlineObject>(etArc, 0, 0, 0, 0, segment.cx, segment.cy, segment.Radius, start,
                                                    segment.Angle2, false);
        // The arc was made with zero end points; they are worked out here from centre, radius and
        // angles, before the list is joined into a shape.
        arc->CalculateArcEndPointsUsingAngles();
        arc->FLoopLabel = 0;
        list.Add(arc);
    }
}

bool ReadBoardOutline(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list)
{
    const auto outline = board->BoardOutline();
    if (!outline)
        return false;
    // The outline is rebuilt before anything is read, so that the expansion and the segments come
    // from its refreshed state.
    outline->Invalidate();
    outline->Rebuild();
    outline->Validate();
    list.fSolderMaskExpansion = static_cast<double>(outline->GetState_SolderMaskExpansion());
    BoardOutlineSegmentsToList(outline, list);
    return list.MakeShapeExt(kOutlineCloseTolerance);
}

void GetBoardShape(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list)
{
    ReadBoardOutline(board, list);
    if (list.CircleTest())
        list.ConvertMultiArcShapesToCircles();
}

bool GetBoardShapeOutline(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list, double maxLength)
{
    GetBoardShape(board, list);
    list.DeleteZeroLengthLines(maxLength);
    list.ReCalculateEndPoints(maxLength);
    moveByMinusOrigin(board, list);
    return list.MakeShape(maxLength);
}

void GetBoardShapeWithCutOuts(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list)
{
    GetBoardShape(board, list);
    // Cut-outs join before the shift so that they move by the same offset as the outline.
    AddBoardCutOutsToList(board, list);
    moveByMinusOrigin(board, list);
}
