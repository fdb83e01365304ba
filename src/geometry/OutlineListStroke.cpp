// Arcs, circles and ovals replaced by chains of lines, rectangles by their four sides, and every
// element of a list turned into a closed polygon. Working lists live for one call; what ends in
// this list is either a fresh copy or an element taken over from a shape list.
#include <cmath>
#include <memory>

#include "geometry/LoopIndex.h"
#include "geometry/OutlineList.h"
#include "rtl/Exception.h"

namespace {

constexpr double kDefaultSweep = 5;

// Replaces the elements of kind aKind by the four plain sides of the rectangle their corner fields span.
void convert_to_lines(TBoardOutlineObjectList& list, TElementType aKind)
{
    const auto working = NewOwningListLike(list);
    for (const TOutlineObjectPtr& e : list) {
        if (e->FElement == aKind) {
            working->AddRectangleAsLines(e->FX1, e->FY1, e->FX2, e->FY2, e->FStartAngle);
        } else {
            working->AddFromRecord(*e);
        }
    }
    list.Clear();
    list.AddFromList(*working);
}

}  // namespace

bool TBoardOutlineObjectList::StrokeArcs(double aTol) { return StrokeArcsWithSweepAngle(aTol, kDefaultSweep); }

bool TBoardOutlineObjectList::StrokeArcsWithSweepAngle(double aTol, double aSweepAngle)
{
    if (ContainsLinesOnly()) {
        return true;
    }
    // Refused before anything changes: with no tolerance, shape building keeps nothing.
    if (std::isnan(aTol)) {
        throw rtl::EMathError("The tolerance of a stroke is not a number");
    }
    const auto working = NewOwningListLike(*this);
    for (int i = 0; i < Count(); ++i) {
        TOutlineObject& e = *GetRecord(i);
        if (e.FElement == etArc) {
            ArcObjectToLines(i, aTol, aSweepAngle, *working);
        } else if (e.IsCircleTest()) {
            e.FStartAngle = 0;
            e.FEndAngle = 360;
            ArcObjectToLines(i, aTol, aSweepAngle, *working);
        } else if (e.FElement == etOval) {
            TOutlineLists scratch;
            e.ElementToPolygon(aTol, scratch);
            if (scratch.Count() == 1) {
                working->MoveObjectsFromList(*scratch.GetRecord(0));
            }
        } else {
            working->AddFromRecord(e);
        }
    }
    TOutlineLists shapes;
    if (!TakeShapesWithErrorList(*working, aTol, shapes)) {
        return false;
    }
    Clear();
    MoveObjectsFromLists(shapes);
    return true;
}

void TBoardOutlineObjectList::StrokeObjectLists(const TOutlineLists& aLists, double aTol)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        list->StrokeArcs(aTol);
    }
}

void TBoardOutlineObjectList::StrokeObjectListsWithSweepAngle(const TOutlineLists& aLists, double aTol,
                                                              double aSweepAngle)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        list->StrokeArcsWithSweepAngle(aTol, aSweepAngle);
    }
}

void TBoardOutlineObjectList::ArcObjectToLines(int aIndex, double aTol, double aSweepAngle,
                                               TBoardOutlineObjectList& List)
{
    TOutlineLists scratch;
    // The chords are new elements of no other list: taken over, they are what their copies would be.
    if (GetRecord(aIndex)->ArcObjectToListInObjectList(aTol, aSweepAngle, scratch) != -1 && scratch.Count() > 0) {
        List.MoveObjectsFromList(*scratch.GetRecord(0));
    }
}

void TBoardOutlineObjectList::StrokeArcsOnly(double aSweepAngle, double aTol)
{
    const auto working = NewOwningListLike(*this);
    for (int i = 0; i < Count(); ++i) {
        if (GetRecord(i)->FElement == etArc) {
            ArcObjectToLines(i, aTol, aSweepAngle, *working);
        } else {
            working->AddFromRecord(*GetRecord(i));
        }
    }
    Clear();
    AddDataFromList(*working);
}

void TBoardOutlineObjectList::ConvertRectanglesToLines() { convert_to_lines(*this, etRectangle); }

void TBoardOutlineObjectList::ConvertRectanglesToLinesInLists(const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        list->ConvertRectanglesToLines();
    }
}

void TBoardOutlineObjectList::ConvertRoundedRectanglesToLines() { convert_to_lines(*this, etRoundedRectangle); }

bool TBoardOutlineObjectList::ElementsToPolygons(double aTol, TOutlineLists& Lists)
{
    for (const TOutlineObjectPtr& e : *this) {
        if (!e->ElementToPolygon(aTol, Lists)) {
            return false;
        }
    }
    return true;
}

bool TBoardOutlineObjectList::ElementsToPolygonsWithSmoothing(double aTol, TOutlineLists& Lists)
{
    for (int i = 0; i < Count(); ++i) {
        if (!LineToPolygon(i, aTol, Lists) && !GetRecord(i)->ElementToPolygon(aTol, Lists)) {
            return false;
        }
    }
    return true;
}

bool TBoardOutlineObjectList::LineToPolygon(int aIndex, double aTol, TOutlineLists& Lists)
{
    if (aIndex <= 0 || aIndex >= Count() - 1 || GetRecord(aIndex)->FElement != etLine) {
        return false;
    }
    const double angle = CalcAngleBetweenLinesByIndex(aIndex, aIndex + 1);
    return GetRecord(aIndex)->LineWithSlantedEndToPolygon(aTol, angle, Lists);
}

void TBoardOutlineObjectList::ClearList()
{
    for (int i = Count() - 1; i >= 0; --i) {
        Delete(i);
    }
}
