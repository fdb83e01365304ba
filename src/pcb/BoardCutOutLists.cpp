/*
 * Builds the board's cut-outs as outline lists in the forms callers need: separate lists, closed
 * shapes, one merged list, or the board outline followed by its cut-outs. Each path starts at
 * CollectBoardCutOuts, which may also rename regions on the board, so these readers have a side
 * effect. Subtracting the board origin is a separate late step, which AddBoardCutOutsToList and
 * GetBoardCutOutShapes leave out.
 */
#include <string>

#include "pcb/BoardRegions.h"
#include "pcb/BoardShape.h"

namespace {

constexpr double kCutOutTolerance = 1000.0;
constexpr double kBoardShapeMaxLength = 4000.0;

void deleteRigidFlexLists(TOutlineLists& lists)
{
    // Runs from the end so that a deletion does not shift the lists still to be tested.
    for (int i = lists.Count() - 1; i >= 0; --i)
        if (IsRigidFlexRegionName(lists.Get(i)->fListName))
            lists.Delete(i);
}

// Makes the coordinates relative to the board origin: with the origin at (1000, 2000), a point at
// (1500, 2600) becomes (500, 600).
void moveListsByMinusOrigin(const std::shared_ptr<IPCB_Board>& board, const TOutlineLists& lists)
{
    TBoardOutlineObjectList::AddOffsetToListsInObjectList(-static_cast<double>(board->GetState_XOrigin()),
                                                          -static_cast<double>(board->GetState_YOrigin()), lists);
}

}  // namespace

void AddBoardCutOutsToList(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list)
{
    TOutlineLists cutOuts;
    CollectBoardCutOuts(board, cutOuts);
    list.AddObjectListsToList(cutOuts);
}

bool CleanOutlineLists(bool linesToArcs, const TOutlineLists& lists, double tolerance)
{
    bool result = false;
    for (const auto& list : lists) {
        list->DeleteZeroLengthLines(tolerance);
        result = list->ReCalculateEndPoints(tolerance);
        if (linesToArcs && result)
            result = list->LinesToArcs(tolerance, false);
    }
    return result;
}

bool GetBoardCutOutLists(const std::shared_ptr<IPCB_Board>& board, bool linesToArcs, bool nameAndMove,
                         double tolerance, TOutlineLists& lists)
{
    CollectBoardCutOuts(board, lists);
    // Having no cut-outs is a success here, whereas CleanOutlineLists would give false for an
    // empty set.
    if (lists.Count() == 0)
        return true;
    deleteRigidFlexLists(lists);
    const bool result = CleanOutlineLists(linesToArcs, lists, tolerance);
    if (nameAndMove && result) {
        // The number is the list's position, so an unnamed third list becomes "CutOuts_3" even
        // when the first two have names.
        for (int i = 0; i < lists.Count(); ++i)
            if (lists.Get(i)->fListName.empty())
                lists.Get(i)->fListName = "CutOuts_" + std::to_string(i + 1);
        moveListsByMinusOrigin(board, lists);
    }
    return result;
}

bool GetBoardCutOutShapes(const std::shared_ptr<IPCB_Board>& board, bool linesToArcs, double maxLength,
                          TOutlineLists& targetLists)
{
    TOutlineLists cutOuts;
    CollectBoardCutOuts(board, cutOuts);
    deleteRigidFlexLists(cutOuts);
    bool allClosed = true;
    for (const auto& list : cutOuts) {
        list->DeleteZeroLengthLines(maxLength);
        // Evaluated before it is combined with allClosed, so a shape that fails does not keep the
        // later ones from being processed.
        const bool closed = linesToArcs ? list->LinesToArcs(maxLength, false) : list->MakeShapeExt(maxLength);
        allClosed = allClosed && closed;
    }
    TBoardOutlineObjectList::MoveObjectsFromListsToLists(cutOuts, targetLists);
    return allClosed;
}

bool GetBoardCutOutsInOneList(const std::shared_ptr<IPCB_Board>& board, bool linesToArcs, double maxLength,
                              TBoardOutlineObjectList& list)
{
    TOutlineLists shapes;
    const bool result = GetBoardCutOutShapes(board, linesToArcs, maxLength, shapes);
    if (result)
        list.MoveObjectsFromLists(shapes);
    list.AddOffsetToList(-static_cast<double>(board->GetState_XOrigin()),
                         -static_cast<double>(board->GetState_YOrigin()));
    return result;
}

bool GetBoardShapeAndCutOutLists(const std::shared_ptr<IPCB_Board>& board, bool linesToArcs, TOutlineLists& lists)
{
    auto shape = std::make_shared<TBoardOutlineObjectList>();
    shape->SetOwnsObjects(true);
    const bool closed = GetBoardShapeOutline(board, *shape, kBoardShapeMaxLength);
    shape->fListName = kBoardOutlineListName;
    // Added before the result is checked, so the caller has the outline also when this returns
    // false.
    lists.Add(shape);
    if (!closed)
        return false;
    // The cut-outs need a list of their own: GetBoardCutOutLists treats everything in the list it
    // is given and would shift the outline by the origin too.
    TOutlineLists cutOuts;
    if (!GetBoardCutOutLists(board, linesToArcs, true, kCutOutTolerance, cutOuts))
        return false;
    TBoardOutlineObjectList::MoveObjectsFromListsToLists(cutOuts, lists);
    return true;
}
