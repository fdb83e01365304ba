// Plated holes: plating inserts inside holes, and holes grown by the copper thickness.
#include <algorithm>
#include <memory>

#include "geometry/OutlineList.h"

namespace {

int countOf(const TBoardOutlineObjectList& aList, TElementType aKind)
{
    return static_cast<int>(
        std::count_if(aList.begin(), aList.end(), [aKind](const TOutlineObjectPtr& e) { return e->FElement == aKind; }));
}

// An owning copy of aList to grow, elements and properties.
std::shared_ptr<TBoardOutlineObjectList> copyOf(const TBoardOutlineObjectList& aList)
{
    auto copy = std::make_shared<TBoardOutlineObjectList>();
    copy->SetOwnsObjects(true);
    copy->AddFromList(aList);
    return copy;
}

}  // namespace

void TBoardOutlineObjectList::CreatePlatingInserts(double aCopperThickness, double aTol, TOutlineLists& Lists) const
{
    CreateShapesWithErrorList(aTol, Lists);
    // The insert grows inwards from the hole wall.
    const double e = -aCopperThickness;
    for (const TBoardOutlineObjectListPtr& shape : Lists) {
        const int count = shape->Count();
        if (count == 1) {
            TOutlineObject& hole = *shape->GetRecord(0);
            if (hole.FElement == etCircle || hole.FElement == etHole) {
                hole.FElement = etCircle;
                const int index = shape->AddFromRecord(hole);
                shape->GetRecord(index)->ExpandCircularHole(e);
            }
        } else if (count == 4) {
            const int arcs = countOf(*shape, etArc);
            if (arcs == 2) {
                // An oval.
                shape->ReverseArcs();
                const auto insert = copyOf(*shape);
                insert->ExpandOvalShape(e);
                shape->AddDataFromList(*insert);
            } else if (countOf(*shape, etLine) == 4) {
                const auto insert = copyOf(*shape);
                insert->ExpandSquareShape(e);
                shape->AddDataFromList(*insert);
            } else if (arcs == 1) {
                // A slot cut open by the board edge.
                shape->ReverseArcs();
                const auto insert = copyOf(*shape);
                insert->ExpandCastellatedSlot(e, aTol);
                shape->Clear();
                shape->AddDataFromList(*insert);
            }
        } else if (count == 2 && countOf(*shape, etArc) == 1) {
            // A round hole cut open by the board edge.
            shape->ReverseArcs();
            const auto insert = copyOf(*shape);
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
        if (count == 1 && shape->GetRecord(0)->FElement == etHole) {
            TOutlineObject& hole = *shape->GetRecord(0);
            hole.FElement = etCircle;
            hole.ExpandCircularHole(aCopperThickness);
        } else if (count == 4 && countOf(*shape, etArc) > 0) {
            shape->ExpandOvalShape(aCopperThickness);
        } else if (count == 4 && countOf(*shape, etLine) == 4) {
            shape->ExpandSquareShape(aCopperThickness);
        }
    }
    Clear();
    MoveObjectsFromLists(shapes);
    AddListProperties(saved);
}
