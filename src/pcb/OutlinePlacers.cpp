#include <optional>
#include <string>

#include "pcb/BoardModify.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/detail/PlacerSupport.h"
#include "platform/host/HostProgress.h"

using pcb_detail::Coord;

namespace {

// Points within 100 units count as the same when a clockwise arc's angles are worked out again.
constexpr double kReverseTolerance = 100;

// A clockwise arc is turned round in place so that the host's anticlockwise arc covers it.
void makeAnticlockwise(TOutlineObject& element)
{
    if (element.FIsCw)
        element.ReversePointsWithTolerance(kReverseTolerance);
}

// The lines, arcs and circles of a list placement; other kinds make nothing.
std::shared_ptr<IPCB_Primitive> placeStroke(const std::shared_ptr<IPCB_Board>& board, TOutlineObject& element,
                                            TV7_Layer layer, TCoord width)
{
    switch (element.FElement) {
    case etLine: return CreateTrackFromOutlineElement(board, element, width, layer);
    case etArc:
        makeAnticlockwise(element);
        return CreateArcFromOutlineElement(board, element, width, layer);
    case etCircle: return CreateCircleFromOutlineElement(board, element, width, layer);
    default: return nullptr;
    }
}

}  // namespace

std::shared_ptr<IPCB_Primitive> PlaceOutlineElement(const std::shared_ptr<IPCB_Board>& board, TOutlineObject& element,
                                                    TV7_Layer layer, TCoord width)
{
    switch (element.FElement) {
    case etRectangle:
        return CreateBoardFill(board, Coord(element.FX1), Coord(element.FY1), Coord(element.FX2), Coord(element.FY2),
                               element.FStartAngle, layer, nullptr, true);
    case etCircularPad: return CreateHolePadFromOutlineElement(board, element, layer, hpRoundHole, false, "");
    default: return placeStroke(board, element, layer, width);
    }
}

void PlaceOutlineElementsCollecting(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list,
                                    TV7_Layer layer, TInterfaceList& primitives, TCoord width)
{
    const PcbBatch batch;
    for (const auto& element : list)
        if (auto primitive = PlaceOutlineElement(board, *element, layer, width))
            primitives.push_back(std::move(primitive));
}

void PlaceOutlineList(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list, TV7_Layer layer,
                      bool addBoardOrigin, bool asKeepout, bool showProgress, TCoord width)
{
    if (addBoardOrigin && board)
        list.AddOffsetToList(board->GetState_XOrigin(), board->GetState_YOrigin());
    // Declared first so that the batch closes before the progress ends.
    std::optional<HostProgressRun> progress;
    const PcbBatch batch;
    if (showProgress)
        progress.emplace("Placing elements : " + list.fListName, static_cast<std::size_t>(list.Count()));
    for (const auto& element : list) {
        const auto primitive = placeStroke(board, *element, layer, width);
        if (asKeepout && primitive) {
            BeginPrimitiveModify(primitive);
            primitive->SetState_IsKeepout(true);
            EndPrimitiveModify(primitive);
        }
        if (progress)
            progress->Step();
    }
}

void PlaceOutlineListsAsOne(const std::shared_ptr<IPCB_Board>& board, const TOutlineLists& lists, TV7_Layer layer,
                            bool addBoardOrigin, bool asKeepout, TCoord width)
{
    TBoardOutlineObjectList all;
    all.SetOwnsObjects(true);
    all.AddObjectListsToList(lists);
    if (lists.Count() > 0)
        all.fListName = lists.GetRecord(0)->fListName;
    PlaceOutlineList(board, all, layer, addBoardOrigin, asKeepout, true, width);
}

void PlaceOutlineElementsOnLayer(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list,
                                 TV7_Layer layer)
{
    const PcbBatch batch;
    for (const auto& element : list)
        PlaceOutlineElement(board, *element, layer, Coord(element->fWidthOrHeight));
}
