// Outline list: removal of duplicate, zero-length and floating elements, and the clean-up of outlines
// traced from bitmap graphics (single-pixel vertical steps, short staircase steps).
#include <cmath>
#include <vector>

#include "geometry/OutlineList.h"

namespace {

// Moves the marked elements to aTarget, from the highest index down, and tells whether any was marked.
bool moveMarked(TBoardOutlineObjectList& list, const std::vector<bool>& marked, TBoardOutlineObjectList& aTarget)
{
    bool any = false;
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (marked[static_cast<std::size_t>(i)]) {
            list.MoveObjectFromList(i, aTarget);
            any = true;
        }
    }
    return any;
}

// Drops the marked elements; elements held elsewhere live on.
void deleteMarked(TBoardOutlineObjectList& list, const std::vector<bool>& marked)
{
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (marked[static_cast<std::size_t>(i)]) {
            list.Delete(i);
        }
    }
}

bool isLineOrArc(const TOutlineObject& e) { return e.FElement == etLine || e.FElement == etArc; }

// Whether the chosen end of element `index` meets an end of any other element.
bool endMeetsAnother(const TBoardOutlineObjectList& list, int index, double aTol, bool aStart)
{
    const TOutlineObject& line = *list.GetRecord(index);
    for (int j = 0; j < list.Count(); ++j) {
        if (j != index && list.GetRecord(j)->FloatingCheck(line, aTol, aStart)) {
            return true;
        }
    }
    return false;
}

// Traced outlines are smoothed in mils: these are the step sizes taken for the pixel staircase.
constexpr double kToMils = 0.0001;
constexpr double kFromMils = 10000;
constexpr double kMaxStepRise = 10;
constexpr double kMaxStepRun = 20;

}  // namespace

bool TBoardOutlineObjectList::RemoveDuplicateLinesAndArcs(double aTol, TBoardOutlineObjectList& aDupList)
{
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    for (int i = 0; i < Count() - 1; ++i) {
        const TOutlineObject& first = *GetRecord(i);
        if (!isLineOrArc(first)) {
            continue;
        }
        for (int j = i + 1; j < Count(); ++j) {
            if (!marked[static_cast<std::size_t>(j)] && GetRecord(j)->DuplicateObjectCheck(first, aTol)) {
                marked[static_cast<std::size_t>(j)] = true;
            }
        }
    }
    return moveMarked(*this, marked, aDupList);
}

bool TBoardOutlineObjectList::RemoveZeroLengthLinesAndArcs(double aTol, TBoardOutlineObjectList& aRemovedElements)
{
    if (Count() < 2) {
        return false;
    }
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    for (int i = 0; i < Count(); ++i) {
        const TOutlineObject& e = *GetRecord(i);
        if (e.FElement == etLine) {
            marked[static_cast<std::size_t>(i)] = e.ZeroLengthCheck(aTol);
        } else if (e.FElement == etArc) {
            TOutlineObject chord(e);
            chord.FElement = etLine;
            marked[static_cast<std::size_t>(i)] = chord.ZeroLengthCheck(aTol);
        }
    }
    return moveMarked(*this, marked, aRemovedElements);
}

bool TBoardOutlineObjectList::RemoveFloatingLines(double aTol, TBoardOutlineObjectList& aRemovedElements)
{
    if (Count() < 2) {
        return false;
    }
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    for (int i = 0; i < Count(); ++i) {
        if (GetRecord(i)->FElement == etLine) {
            marked[static_cast<std::size_t>(i)] =
                !(endMeetsAnother(*this, i, aTol, true) && endMeetsAnother(*this, i, aTol, false));
        }
    }
    return moveMarked(*this, marked, aRemovedElements);
}

bool TBoardOutlineObjectList::TrellumRemoveVerticlePixelLinesByStartPoint(double aPixelSize, double aTol)
{
    if (Count() < 4) {
        return false;
    }
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    for (int i = 1; i <= Count() - 3; ++i) {
        TOutlineObject& e = *GetRecord(i);
        const TOutlineObject& twoOn = *GetRecord(i + 2);
        if (e.IsTrellumVerticlePixelLine(aPixelSize, aTol) && twoOn.IsTrellumVerticlePixelLine(aPixelSize, aTol)) {
            e.FY2 = twoOn.FY2;
            marked[static_cast<std::size_t>(i + 1)] = true;
        }
    }
    deleteMarked(*this, marked);
    return false;
}

bool TBoardOutlineObjectList::TrellumRemoveVerticlePixelLinesByStartPointForLists(double aPixelSize, double aTol,
                                                                                  const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        list->TrellumRemoveVerticlePixelLinesByStartPoint(aPixelSize, aTol);
    }
    return false;
}

bool TBoardOutlineObjectList::TrellumRemoveVerticlePixelLines(double aPixelSize, double aTol)
{
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    for (int i = 1; i <= Count() - 2; ++i) {
        TOutlineObject& before = *GetRecord(i - 1);
        const TOutlineObject& e = *GetRecord(i);
        if (e.IsTrellumVerticlePixelLine(aPixelSize, aTol) &&
            PointsEqualExt(before.FX2, before.FY2, e.FX1, e.FY1, aTol)) {
            const double middle = (e.FY1 + e.FY2) / 2;
            before.FY2 = middle;
            GetRecord(i + 1)->FY1 = middle;
            marked[static_cast<std::size_t>(i)] = true;
        }
    }
    deleteMarked(*this, marked);
    return false;
}

bool TBoardOutlineObjectList::TrellumRemoveVerticlePixelLinesForLists(double aPixelSize, double aTol,
                                                                      const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        list->TrellumRemoveVerticlePixelLines(aPixelSize, aTol);
    }
    return false;
}

bool TBoardOutlineObjectList::SmoothBitMapShape()
{
    // Worked on copies, so that elements this list shares with others are never rescaled.
    TBoardOutlineObjectList mils;
    mils.AddDataFromList(*this);
    for (const TOutlineObjectPtr& e : mils) {
        e->ScaleObject(kToMils);
    }
    TBoardOutlineObjectList smoothed;
    smoothed.SetOwnsObjects(true);
    bool merged = false;
    bool lastTaken = false;
    const int count = mils.Count();
    for (int i = 0; i < count - 1; ++i) {
        const TOutlineObject& e = *mils.GetRecord(i);
        const TOutlineObject& next = *mils.GetRecord(i + 1);
        const bool step = std::fabs(next.FY1 - e.FY1) <= kMaxStepRise && e.FX1 == e.FX2 &&
                          std::fabs(next.FX2 - next.FX1) <= kMaxStepRun;
        if (!step) {
            smoothed.AddFromRecord(e);
            continue;
        }
        smoothed.AddLine(e.FX1, e.FY1, next.FX2, next.FY2);
        merged = true;
        lastTaken = i + 1 == count - 1;
        ++i;  // the next element is part of the new line
    }
    // The last element closes the outline as a line, unless the last merge already covers it.
    if (count > 0 && !lastTaken) {
        const TOutlineObject& last = *mils.GetRecord(count - 1);
        smoothed.AddLine(last.FX1, last.FY1, last.FX2, last.FY2);
    }
    for (const TOutlineObjectPtr& e : smoothed) {
        e->ScaleObject(kFromMils);
    }
    Clear();
    MoveObjectsFromList(smoothed);
    return merged;
}
