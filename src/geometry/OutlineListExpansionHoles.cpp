// Plated holes: plating inserts inside holes, and holes grown by the copper thickness.
#include <memory>

#include "geometry/OutlineList.h"
#include "rtl/Strings.h"

// Splits the outline into shapes in Lists, then picks the treatment of each from its element count
// and kinds. Full holes keep their wall and gain the insert as extra elements in the same list,
// while holes cut open get their contents replaced. Other shapes stay as they are.
void TBoardOutlineObjectList::CreatePlatingInserts(double aCopperThickness, double aTol, TOutlineLists& Lists) const
{
    CreateShapesWithErrorList(aTol, Lists);
    // The insert grows inwards from the hole wall.
    const double e = -aCopperThickness;
    for (const TBoardOutlineObjectListPtr& shape : Lists) {
        const int count = shape->Count();
        shape->CountElements();
        if (count == 1) {
            TOutlineObject& hole = *shape->GetRecord(0);
            if (hole.FElement == etCircle || hole.FElement == etHole) {
                hole.FElement = etCircle;
                // Only the added element, reached through the returned index, is resized; the
                // original stays as the hole wall.
                const int index = shape->AddFromRecord(hole);
                shape->GetRecord(index)->ExpandCircularHole(e);
            }
        } else if (count == 4) {
            const int arcs = shape->FArcCount;
            if (arcs == 2) {
                // An oval.
                shape->ReverseArcs();
                const auto insert = OwningCopy(*shape);
                // A negative expansion shrinks the copy: end arcs of radius 0.5 with 0.03 copper
                // become 0.47.
                insert->ExpandOvalShape(e);
                shape->AddDataFromList(*insert);
            } else if (shape->FLineCount == 4) {
                const auto insert = OwningCopy(*shape);
                insert->ExpandSquareShape(e);
                shape->AddDataFromList(*insert);
            } else if (arcs == 1) {
                // A slot cut open by the board edge.
                shape->ReverseArcs();
                const auto insert = OwningCopy(*shape);
                insert->ExpandCastellatedSlot(e, aTol);
                // The expanded copy still holds the remaining wall beside the new contour and has
                // lost the closing line, so adding it without clearing would double the wall and
                // keep that line.
                shape->Clear();
                shape->AddDataFromList(*insert);
            }
        } else if (count == 2 && shape->FArcCount == 1) {
            // A round hole cut open by the board edge.
            shape->ReverseArcs();
            const auto insert = OwningCopy(*shape);
            insert->ExpandCastellatedRoundHole(e);
            shape->Clear();
            shape->AddDataFromList(*insert);
        }
    }
}

void TBoardOutlineObjectList::ExpandHolesByCopperThickness(double aCopperThickness)
{
    TBoardOutlineObjectList saved;
    saved.AddListProperties(*this);
    TOutlineLists shapes;
    if (!CreateShapesWithErrorList(0.0, shapes)) {
        // Emptying the list here would lose elements that merely failed to close.
        return;
    }
    for (const TBoardOutlineObjectListPtr& shape : shapes) {
        const int count = shape->Count();
        shape->CountElements();
        // An element already of kind etCircle is not grown, only etHole.
        if (count == 1 && shape->GetRecord(0)->FElement == etHole) {
            TOutlineObject& hole = *shape->GetRecord(0);
            hole.FElement = etCircle;
            hole.ExpandCircularHole(aCopperThickness);
        } else if (count == 4 && shape->FArcCount > 0) {
            shape->ExpandOvalShape(aCopperThickness);
        } else if (count == 4 && shape->FLineCount == 4) {
            shape->ExpandSquareShape(aCopperThickness);
        }
    }
    // The shapes hold their own references, so their elements outlive this; without it the moved
    // elements would be appended to the old ones.
    Clear();
    MoveObjectsFromLists(shapes);
    // MoveObjectsFromLists() takes over the first shape's properties, so the list's own go back
    // last.
    AddListProperties(saved);
}

// Moves matching groups out of aInputLists, judging each by its first list; empty groups stay
// behind. The result is also true when Lists held groups beforehand.
bool TBoardOutlineObjectList::GetListsByLayer(bool aTop, TGroupSet& aInputLists, TGroupSet& Lists)
{
    for (int i = 0; i < aInputLists.Count();) {
        const std::shared_ptr<TOutlineLists> group = aInputLists[i];
        if (group->Count() > 0 && (*group)[0]->fTop == aTop) {
            Lists.Add(group);
            // The next group slides into position i, so the index advances only when nothing is
            // deleted.
            aInputLists.Delete(i);
        } else {
            ++i;
        }
    }
    return Lists.Count() > 0;
}

void TBoardOutlineObjectList::GetConductorElementsByName(const TGroupSet& Lists, const std::string& aId, double aTol,
                                                         TOutlineLists& Elements)
{
    // Only the name is upper-cased, so aId must come in upper case: "u1" does not match "U1_A".
    for (const std::shared_ptr<TOutlineLists>& group : Lists) {
        // An empty id is found in no name, as a text search for nothing finds nothing.
        if (group->Count() > 0 && !aId.empty() &&
            rtl::UpperCase((*group)[0]->fListName).find(aId) != std::string::npos) {
            AddListsToObjectListFromObjectList(*group, Elements);
        }
    }
    // Works on all of Elements, including lists present before the call.
    StrokeObjectListsWithSweepAngle(Elements, 2.0 * aTol, 15.0);
}
