// Clipping sets of lists: by the first list, set against set, each input against others, and the
// combinations built on them (board outline, features, voids, text letters).
#include <cmath>
#include <vector>

#include "geometry/ShapeBuilder.h"
#include "pcb/PolygonClipper.h"
#include "pcb/detail/ClipperLists.h"

namespace {

// Text is stroked with a tenth of the general tolerance and polygons with twice it.
constexpr double ClipTolerance = 1000.0;
constexpr double FeatureSweepAngle = 15.0;
constexpr double PolygonTolerance = 2000.0;
constexpr double TextTolerance = 100.0;
// The sweep of plain stroking.
constexpr double DefaultSweepAngle = 5.0;

// Takes its input as const and strokes a copy, so callers can still fall back on the original list
// with its arcs.
TBoardOutlineObjectListPtr strokedCopy(const TBoardOutlineObjectList& aList)
{
    return clipper_detail::StrokedCopy(aList, ClipTolerance, DefaultSweepAngle);
}

double totalArea(const TOutlineLists& aLists)
{
    double area = 0;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        // Absolute values keep loops of opposite direction from cancelling: areas of 50 and -20
        // add up to 70.
        area += std::fabs(OutlineListArea(*list));
    }
    return area;
}

// Is loop A inside loop B? What of A lies inside B is all of A, up to the rounding of the clip.
bool loopInside(const TBoardOutlineObjectList& A, const TBoardOutlineObjectList& B)
{
    // Both loops go in as owning copies because the intersection replaces the contents of pair
    // with its result, which is then measured.
    TOutlineLists pair;
    pair.Add(OwningCopy(B));
    pair.Add(OwningCopy(A));
    const double area = std::fabs(OutlineListArea(A));
    // For an A of area 1000000 the common area must reach 999998.999. The test for a positive area
    // matters: with area 0 the limit would be -1, and a degenerate loop would count as inside
    // every B whose clip succeeds.
    return ShapesIntersection(pair) && area > 0 && totalArea(pair) >= area * (1 - 1e-9) - 1;
}

}  // namespace

// In this form and the three below, one set is both input and output: the base list must stand at
// position 0, and the result is read back from the same set.
bool TAltiumPolygonClipper::ClipWithUnion(TOutlineLists& Lists)
{
    return ClipByFirstUnion(Lists);
}

bool TAltiumPolygonClipper::ClipWithIntersection(TOutlineLists& Lists)
{
    return ClipByFirstIntersection(Lists);
}

bool TAltiumPolygonClipper::ClipWithXor(TOutlineLists& Lists)
{
    return ClipByFirstXor(Lists);
}

bool TAltiumPolygonClipper::ClipWithDiff(TOutlineLists& Lists)
{
    return ClipByFirstDifference(Lists);
}

// The set-against-set forms deliver into SolutionLists, apart from both inputs. The inputs are
// passed non-const, so a caller that needs them unchanged should pass copies.
bool TAltiumPolygonClipper::ClipListsWithUnion(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                                               TOutlineLists& SolutionLists)
{
    return ClipListSetsUnion(aClippingLists, aSubjectLists, SolutionLists);
}

bool TAltiumPolygonClipper::ClipListsWithIntersection(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                                                      TOutlineLists& SolutionLists)
{
    return ClipListSetsIntersection(aClippingLists, aSubjectLists, SolutionLists);
}

bool TAltiumPolygonClipper::ClipListsWithDifference(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                                                    TOutlineLists& SolutionLists)
{
    return ClipListSetsDifference(aClippingLists, aSubjectLists, SolutionLists);
}

bool TAltiumPolygonClipper::ClipListsWithXor(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                                             TOutlineLists& SolutionLists)
{
    return ClipListSetsXor(aClippingLists, aSubjectLists, SolutionLists);
}

bool TAltiumPolygonClipper::ClipListsWithIntAndXor(const TOutlineLists& aInput, const TOutlineLists& aOther,
                                                   TOutlineLists& ResultLists)
{
    bool result = false;
    for (const TBoardOutlineObjectListPtr& input : aInput) {
        // A fresh working set for every input: what one input kept must not cut the next.
        TOutlineLists work;
        fCommandList.AddListsToObjectListFromObjectList(aOther, work);
        // The input must be at position 0, since that is the list the clip takes as its base.
        fCommandList.AddListToPosZeroOfObjectList(*input, work);
        fCommandList.StrokeObjectLists(work, ClipTolerance);
        // Afterwards work holds just the part of the input that the other lists cover. A failure
        // here ends the whole run, and the result then tells whether an earlier input had already
        // contributed.
        if (!ClipWithIntersection(work)) {
            return result;
        }
        // Input xor its own covered part is the input without that part: an input of area 100 with
        // 30 covered leaves 70.
        fCommandList.AddListToPosZeroOfObjectList(*input, work);
        // The same tolerance as before makes the input's chords coincide with the edges of the
        // intersection; a different one would leave slivers along former arcs.
        fCommandList.StrokeObjectLists(work, ClipTolerance);
        // An empty result means the input was covered completely, so it adds nothing and does not
        // count as success.
        if (ClipWithXor(work) && work.Count() > 0) {
            fCommandList.AddListsToObjectListFromObjectList(work, ResultLists);
            result = true;
        }
    }
    return result;
}

bool TAltiumPolygonClipper::CombinePcbFeaturesShapes(TBoardOutlineObjectList::TGroupSet& Lists)
{
    // Held by shared pointer because Lists stores its groups that way, and this set becomes its
    // sole group at the end.
    auto united = std::make_shared<TOutlineLists>();
    for (const std::shared_ptr<TOutlineLists>& group : Lists) {
        fCommandList.AddListsToObjectListFromObjectList(*group, *united);
    }
    fCommandList.StrokeObjectListsWithSweepAngle(*united, ClipTolerance, FeatureSweepAngle);
    if (!ShapesUnion(*united)) {
        return false;
    }
    // Arcs are restored only after the union, which works on the stroked chords. Lists is not
    // cleared before this point, so a failed union leaves its groups in place.
    fCommandList.LinesToArcsForLists(*united, ClipTolerance, false);
    Lists.Clear();
    Lists.Add(united);
    return true;
}

bool TAltiumPolygonClipper::XorBoardOutline(const TBoardOutlineObjectList& aBoardOutlineInPcbUnits,
                                            TOutlineLists& Lists)
{
    bool result = true;
    TOutlineLists replaced;
    for (const TBoardOutlineObjectListPtr& list : Lists) {
        // A new pair for each list means each is combined with the plain outline and not with the
        // result of a previous list.
        TOutlineLists pair;
        pair.Add(strokedCopy(*list));
        pair.Add(strokedCopy(aBoardOutlineInPcbUnits));
        if (ClipWithXor(pair)) {
            fCommandList.LinesToArcsForLists(pair, ClipTolerance, false);
            fCommandList.MoveObjectsFromListsToLists(pair, replaced);
        } else {
            // A list that fails is carried over as it came, and the rest are still processed; the
            // false result reports that at least one was not combined.
            replaced.Add(list);
            result = false;
        }
    }
    // Results are gathered in replaced because Lists is being iterated above. One list may yield
    // several loops, so the count can differ afterwards.
    Lists.Clear();
    fCommandList.MoveObjectsFromListsToLists(replaced, Lists);
    return result;
}

bool TAltiumPolygonClipper::BoardOutlineForCastellatedHolePcb(TBoardOutlineObjectList& BoardOutlineInPcbUnits,
                                                              const TOutlineLists& aLists)
{
    const TBoardOutlineObjectListPtr outline = strokedCopy(BoardOutlineInPcbUnits);
    TOutlineLists parts;
    parts.Add(outline);
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        parts.Add(strokedCopy(*list));
    }
    if (!ShapesIntersection(parts)) {
        return false;
    }
    parts.Insert(0, outline);
    if (!ShapesUnion(parts) || parts.Count() == 0) {
        return false;
    }
    // The next call picks the largest shape by its area property, so the areas must be assigned
    // first.
    AssignListAreas(parts);
    TBoardOutlineObjectList::MoveLargestShapeToTopOfListUsingAreaProperty(parts);
    parts[0]->LinesToArcs(ClipTolerance, false);
    // The caller's outline is first touched here, so each false return above leaves it as it was.
    // Only the largest part is taken over; the others are dropped.
    BoardOutlineInPcbUnits.Clear();
    BoardOutlineInPcbUnits.MoveObjectsFromList(*parts[0]);
    return true;
}

bool TAltiumPolygonClipper::ConsolidatePolygon(TOutlineLists& PolygonLists)
{
    fCommandList.StrokeObjectListsWithSweepAngle(PolygonLists, PolygonTolerance, FeatureSweepAngle);
    ClipWithIntersection(PolygonLists);
    return false;
}

bool TAltiumPolygonClipper::AddVoidsToShapes(TOutlineLists& Lists, double aScaleFactor)
{
    bool added = false;
    for (int i = 0; i < Lists.Count(); ++i) {
        TBoardOutlineObjectList& shape = *Lists[i];
        // Later lists are tested against the shape as it came, not with the voids it takes.
        const TBoardOutlineObjectListPtr outline = OwningCopy(shape);
        int j = i + 1;
        while (j < Lists.Count()) {
            TOutlineLists pair;
            pair.Add(OwningCopy(*outline));
            pair.Add(OwningCopy(*Lists[j]));
            // Scaling brings the copies to the units of ClipTolerance. The originals keep their
            // own units, and those are what is merged below.
            TBoardOutlineObjectList::ScaleLists(pair, aScaleFactor);
            fCommandList.StrokeObjectLists(pair, ClipTolerance);
            // No common piece means the two lie apart, and several mean that they overlap in
            // separate places. Either way the list stays and the search moves on.
            if (!ShapesIntersection(pair) || pair.Count() != 1) {
                ++j;
                continue;
            }
            TBoardOutlineObjectList& hole = *Lists[j];
            // The label is taken from the loop count before the merge: a shape with one loop
            // labels its first void 1, and after a one-loop void has joined, the next is labelled
            // 2.
            hole.AssignLoopLabelForList(shape.CountLoops());
            shape.MoveObjectsFromList(hole);
            shape.CountLoops();
            // The hole must be emptied before this, as the reference to it ends here. The
            // following list slides into index j, so j is not advanced.
            Lists.Delete(j);
            added = true;
        }
    }
    return added;
}

bool TAltiumPolygonClipper::ProcessTtTextElement(const TBoardOutlineObjectList& aList, TOutlineLists& Shapes)
{
    TOutlineLists loops;
    if (!aList.CreateShapes(TextTolerance, TextTolerance, loops)) {
        return false;
    }
    // Stroking comes before the inside tests, so that areas and clips are both taken from the same
    // straight-edged loops.
    fCommandList.StrokeObjectLists(loops, TextTolerance);
    std::vector<bool> isCounter(static_cast<std::size_t>(loops.Count()), false);
    for (int a = 0; a < loops.Count(); ++a) {
        // The search stops at the first loop that contains this one. An outer contour with two
        // holes gives the flags false, true, true, and only the first starts a letter below.
        for (int b = 0; b < loops.Count() && !isCounter[static_cast<std::size_t>(a)]; ++b) {
            isCounter[static_cast<std::size_t>(a)] = a != b && loopInside(*loops[a], *loops[b]);
        }
    }
    bool result = false;
    for (int a = 0; a < loops.Count(); ++a) {
        if (isCounter[static_cast<std::size_t>(a)]) {
            continue;
        }
        // The letter's counters: what of the other loops lies inside it, cut out by exclusive-or.
        TOutlineLists letter;
        letter.Add(OwningCopy(*loops[a]));
        for (int b = 0; b < loops.Count(); ++b) {
            if (b != a) {
                letter.Add(OwningCopy(*loops[b]));
            }
        }
        if (!ShapesIntersection(letter)) {
            continue;
        }
        // The intersection replaced the outer contour with the parts inside it, so a new copy goes
        // in front as the base for the xor. A contour of area 100 with a counter of 20 ends up
        // covering 80.
        letter.Insert(0, OwningCopy(*loops[a]));
        if (ClipWithXor(letter) && letter.Count() > 0) {
            fCommandList.MoveObjectsFromListsToLists(letter, Shapes);
            // One finished letter is enough for true; a loop whose clip fails is skipped without
            // undoing the letters already moved to Shapes.
            result = true;
        }
    }
    return result;
}
