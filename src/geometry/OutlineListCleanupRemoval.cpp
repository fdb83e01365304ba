// Outline list: removal of duplicate, zero-length and floating elements, and the clean-up of outlines
// traced from bitmap graphics (single-pixel vertical steps, short staircase steps).
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "geometry/OutlineList.h"

namespace {

// Moves the marked elements to aTarget, from the highest index down, and tells whether any was marked.
// The list is rebuilt once rather than closed up after every element taken.
bool moveMarked(TBoardOutlineObjectList& list, const std::vector<bool>& marked, TBoardOutlineObjectList& aTarget)
{
    if (std::find(marked.begin(), marked.end(), true) == marked.end()) {
        return false;
    }
    if (&aTarget == &list) {
        for (int i = list.Count() - 1; i >= 0; --i) {
            if (marked[static_cast<std::size_t>(i)]) {
                list.MoveObjectFromList(i, aTarget);
            }
        }
        return true;
    }
    std::vector<TOutlineObjectPtr> kept;
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (marked[static_cast<std::size_t>(i)]) {
            aTarget.Add(list.GetRecord(i));
        } else {
            kept.push_back(list.GetRecord(i));
        }
    }
    list.Clear();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        list.Add(*it);
    }
    return true;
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

// Calls visit(a, b) once for every pair of lines and arcs whose end points may match within aTol (a
// finite tolerance), each end's x and y compared by rtl::CompareWithTolerance, in either order.
// Matching ends put the smaller x of one element within the tolerance of the other's, and the same
// for y; so the elements are swept in order of that x with the ones still within reach kept in
// order of their smaller y, and only those near in both are visited. Elements with an end that is no
// finite number match nothing.
template <typename Visit>
void forEachPairThatMayRepeat(const TBoardOutlineObjectList& list, double aTol, Visit visit)
{
    if (!(aTol >= 0)) {
        return;  // nothing lies within a negative tolerance, nor within one that is not a number
    }
    struct Key {
        double x, y;
        int index;
    };
    std::vector<Key> keys;
    double largest = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TOutlineObject& e = *list.GetRecord(i);
        if (!isLineOrArc(e) || !std::isfinite(e.FX1) || !std::isfinite(e.FY1) || !std::isfinite(e.FX2) ||
            !std::isfinite(e.FY2)) {
            continue;
        }
        keys.push_back({std::min(e.FX1, e.FX2), std::min(e.FY1, e.FY2), i});
        largest = std::max({largest, std::fabs(e.FX1), std::fabs(e.FY1), std::fabs(e.FX2), std::fabs(e.FY2)});
    }
    // A tolerance of 0 stands for one relative to the smaller of the two numbers compared.
    const double reach = aTol == 0 ? std::max(largest * 1e-12, 1e-12) : aTol;
    // Rounding in the bounds below must not cut a pair off: they reach a few units in the last place
    // further.
    const auto slack = [reach](double v) { return (std::fabs(v) + reach) * 4 * std::numeric_limits<double>::epsilon(); };
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.x < b.x; });
    std::multimap<double, int> near;  // y -> index into keys, for the keys still within reach in x
    std::vector<std::multimap<double, int>::iterator> placed(keys.size());
    std::size_t expired = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const Key& key = keys[k];
        while (expired < k && key.x - keys[expired].x > reach + slack(key.x)) {
            near.erase(placed[expired++]);
        }
        const double margin = reach + slack(key.y);
        for (auto it = near.lower_bound(key.y - margin); it != near.end() && it->first <= key.y + margin; ++it) {
            visit(keys[static_cast<std::size_t>(it->second)].index, key.index);
        }
        placed[k] = near.emplace(key.y, static_cast<int>(k));
    }
}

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
    // An element goes when it repeats any earlier line or arc (whether or not that one goes too), and
    // repeating is symmetric, so it is enough to meet every pair that may repeat once.
    std::vector<bool> marked(static_cast<std::size_t>(Count()), false);
    const auto check = [&](int a, int b) {
        const int i = std::min(a, b);
        const int j = std::max(a, b);
        if (!marked[static_cast<std::size_t>(j)] && GetRecord(j)->DuplicateObjectCheck(*GetRecord(i), aTol)) {
            marked[static_cast<std::size_t>(j)] = true;
        }
    };
    if (std::isinf(aTol)) {
        // An infinite tolerance takes in every pair, infinite ends included: each pair is met.
        for (int i = 0; i < Count(); ++i) {
            for (int j = i + 1; j < Count() && isLineOrArc(*GetRecord(i)); ++j) {
                check(i, j);
            }
        }
    } else {
        forEachPairThatMayRepeat(*this, aTol, check);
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
