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

// Places the elements `forEach` hands to its argument as strokes, within one batch and, when shown,
// one progress run of `count` steps.
template <class ForEach>
void placeStrokes(const std::shared_ptr<IPCB_Board>& board, const std::string& listName, std::size_t count,
                  TV7_Layer layer, bool asKeepout, bool showProgress, TCoord width, ForEach forEach)
{
    // Declared first so that the batch closes before the progress ends.
    std::optional<HostProgressRun> progress;
    const PcbBatch batch;
    if (showProgress)
        progress.emplace("Placing elements : " + listName, count);
    forEach([&](TOutlineObject& element) {
        const auto primitive = placeStroke(board, element, layer, width);
        if (asKeepout && primitive) {
            BeginPrimitiveModify(primitive);
            primitive->SetState_IsKeepout(true);
            EndPrimitiveModify(primitive);
        }
        if (progress)
            progress->Step();
    });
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
    placeStrokes(board, list.fListName, static_cast<std::size_t>(list.Count()), layer, asKeepout, showProgress, width,
                 [&list](const auto& place) {
                     for (const auto& element : list)
                         place(*element);
                 });
}

namespace {

void placeListsAsOne(const std::shared_ptr<IPCB_Board>& board, const TOutlineLists& lists, TV7_Layer layer,
                     bool addBoardOrigin, bool asKeepout, TCoord width, bool emptyEach)
{
    // Unless emptied, the lists stay as they are: each element is placed from a copy of its own, moved
    // by the origin and turned round when a clockwise arc, one at a time rather than as one copied list.
    std::size_t count = 0;
    for (const auto& list : lists)
        count += static_cast<std::size_t>(list->Count());
    const bool offset = addBoardOrigin && board;
    const double x = offset ? board->GetState_XOrigin() : 0.0;
    const double y = offset ? board->GetState_YOrigin() : 0.0;
    const std::string name = lists.Count() > 0 ? lists.GetRecord(0)->fListName : std::string();
    placeStrokes(board, name, count, layer, asKeepout, true, width, [&](const auto& place) {
        for (const auto& list : lists) {
            for (const auto& element : *list) {
                // A line placed where it lies is placed from itself: its copy would be the same.
                if (!offset && element->FElement == etLine) {
                    place(*element);
                    continue;
                }
                TOutlineObject copy = TOutlineObject::CreateFromRecord(*element);
                if (offset)
                    copy.OffsetObject(x, y);
                place(copy);
            }
            if (emptyEach)
                list->Clear();
        }
    });
}

}  // namespace

void PlaceOutlineListsAsOne(const std::shared_ptr<IPCB_Board>& board, const TOutlineLists& lists, TV7_Layer layer,
                            bool addBoardOrigin, bool asKeepout, TCoord width)
{
    placeListsAsOne(board, lists, layer, addBoardOrigin, asKeepout, width, false);
}

void PlaceOutlineListsAsOneEmptying(const std::shared_ptr<IPCB_Board>& board, TOutlineLists& lists, TV7_Layer layer,
                                    bool addBoardOrigin, bool asKeepout, TCoord width)
{
    placeListsAsOne(board, lists, layer, addBoardOrigin, asKeepout, width, true);
}

void PlaceOutlineElementsOnLayer(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list,
                                 TV7_Layer layer)
{
    const PcbBatch batch;
    for (const auto& element : list)
        PlaceOutlineElement(board, *element, layer, Coord(element->fWidthOrHeight));
}
