// Outline list: recognition of runs of equal chords as arcs and of a loop of chords as a circle.
//
// The scan is a single pass over the lines: every chord test looks at no more than three neighbours,
// and the list is rotated and rebuilt once, so the cost grows linearly with the number of lines.
#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/LoopIndex.h"
#include "geometry/OutlineList.h"

namespace {

// What the chord scan leaves behind.
struct ChordScan {
    int next = 0;         // the first line not consumed
    bool building = false;  // an arc was still being extended
    bool anyArc = false;
    int arcIndex = -1;  // the arc under construction in the target list
    double xc = -1.0;
    double yc = -1.0;
};

void extendArc(TOutlineObject& arc, const TOutlineObject& line, double aTolerance)
{
    arc.FX2 = line.FX2;
    arc.FY2 = line.FY2;
    arc.CalculateArcAnglesUsingEndPointsWithTolerance(aTolerance);
}

// Appends copies of src's lines to target, turning each run of chords of one circle into an arc.
ChordScan scanChords(const TBoardOutlineObjectList& src, TBoardOutlineObjectList& target, double aTolerance,
                     bool aIsCircle)
{
    ChordScan s;
    int& i = s.next;
    while (i < src.Count() - 1) {
        const TOutlineObject& line = *src.GetRecord(i);
        if (!s.building && !aIsCircle && src.NextLineIsAtLessThanMinimumAngle(i, aTolerance)) {
            target.AddFromRecord(line);
            ++i;
        } else if (s.building) {
            if (src.NextLineIsPartOfArcTest(i, aTolerance, s.xc, s.yc)) {
                extendArc(*target.GetRecord(s.arcIndex), line, aTolerance);
            } else {
                target.AddFromRecord(line);
                s.building = false;
            }
            ++i;
        } else if (src.StartOfArcTest(i, aTolerance, s.xc, s.yc)) {
            s.arcIndex = target.AddFromRecord(line);
            TOutlineObject& arc = *target.GetRecord(s.arcIndex);
            arc.FElement = etArc;
            arc.FXC = s.xc;
            arc.FYC = s.yc;
            arc.FX2 = src.GetRecord(i + 2)->FX2;
            arc.FY2 = src.GetRecord(i + 2)->FY2;
            arc.CalcRadius();
            arc.CalculateArcAnglesUsingEndPointsWithTolerance(aTolerance);
            arc.FIsCw = src.StartArcIsClockWiseUsingLines(i, aTolerance);
            s.building = true;
            s.anyArc = true;
            i += 3;
        } else {
            target.AddFromRecord(line);
            ++i;
        }
    }
    return s;
}

// The last line ends the arc; an arc that began the list closes into a circle.
void finishWithLastLine(TBoardOutlineObjectList& work, int arcIndex, const TOutlineObject& last,
                        double aTolerance)
{
    TOutlineObject& arc = *work.GetRecord(arcIndex);
    extendArc(arc, last, aTolerance);
    if (arcIndex == 0) {
        arc.FElement = etCircle;
        arc.FStartAngle = 0;
        arc.FEndAngle = 360;
    }
}

// A run of chords that crosses the start of the list ends up as an arc at each end; they become one.
void mergeArcsAcrossStart(TBoardOutlineObjectList& list, double aTolerance)
{
    using outline_detail::Within;
    if (list.Count() < 2) {
        return;
    }
    TOutlineObject& first = *list.GetRecord(0);
    const TOutlineObject& last = *list.GetRecord(list.Count() - 1);
    if (first.FElement != etArc || last.FElement != etArc || !Within(first.FRad, last.FRad, aTolerance) ||
        !Within(first.FXC, last.FXC, aTolerance) || !Within(first.FYC, last.FYC, aTolerance) ||
        !Within(last.FX2, first.FX1, aTolerance) || !Within(last.FY2, first.FY1, aTolerance)) {
        return;
    }
    first.FX1 = last.FX1;
    first.FY1 = last.FY1;
    first.CalculateArcAnglesUsingEndPoints();
    list.Delete(list.Count() - 1);
}

// What MakeShapeExt makes of the list, its first shape, made of the list's own elements.
bool takeFirstShape(TBoardOutlineObjectList& list, double aTolerance)
{
    TOutlineLists shapes;
    if (!TakeShapesWithErrorList(list, aTolerance, shapes)) {
        return false;
    }
    TBoardOutlineObjectList& first = *shapes.GetRecord(0);
    list.MoveObjectsFromList(first);
    list.AddListProperties(first);
    list.AssignLoopLabelForList(0);
    return true;
}

}  // namespace

void TBoardOutlineObjectList::ShiftLongestLineToStartOfList(double aTol)
{
    const int index = GetIndexOfLongestLine(aTol);
    if (index != -1) {
        ShiftToIndex(index);
    }
}

bool TBoardOutlineObjectList::LinesToArcs(double aTolerance, bool aIsCircle)
{
    if (Count() == 1 || !ContainsLinesOnly() || IsRectExt(aTolerance)) {
        return true;
    }
    TBoardOutlineObjectList work;
    work.SetOwnsObjects(true);
    work.AddListProperties(*this);
    ShiftLongestLineToStartOfList(aTolerance);

    ChordScan s = scanChords(*this, work, aTolerance, aIsCircle);
    if (s.next == Count() - 1) {
        const TOutlineObject& last = *GetRecord(Count() - 1);
        const bool lastOnArc = LastLineIsPartOfArcTest(aTolerance, s.xc, s.yc);
        if (lastOnArc && s.building) {
            finishWithLastLine(work, s.arcIndex, last, aTolerance);
        } else if (!lastOnArc && Count() > 11 && work.Count() == 1 && work.GetRecord(0)->FElement == etArc) {
            finishWithLastLine(work, 0, last, aTolerance);  // the whole outline is one arc
        } else {
            work.AddFromRecord(last);
        }
    }
    if (!s.anyArc) {
        return true;
    }
    // work's elements are its own and work is dropped on failure: its shape takes them over, and so
    // does this list, as what their copies would be.
    if (!takeFirstShape(work, aTolerance)) {
        return false;
    }
    for (const TOutlineObjectPtr& e : work) {
        if (e->FElement == etArc || e->FElement == etCircle) {
            *e = TOutlineObject::CreateFromRecord(*e);
        }
    }
    Clear();
    MoveObjectsFromList(work);
    mergeArcsAcrossStart(*this, aTolerance);
    return true;
}

bool TBoardOutlineObjectList::LinesToArcsForLists(const TOutlineLists& aLists, double aTolerance, bool /*aTraces*/)
{
    bool all = true;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        if (!list->LinesToArcs(aTolerance, false)) {
            all = false;
        }
    }
    return all;
}

bool TBoardOutlineObjectList::CreateArcsFromList(TBoardOutlineObjectList& aList, double aTolerance,
                                                 bool& BuildingAnArc)
{
    BuildingAnArc = false;
    ShiftLongestLineToStartOfList(aTolerance);
    BuildingAnArc = scanChords(*this, aList, aTolerance, false).building;
    return false;
}
