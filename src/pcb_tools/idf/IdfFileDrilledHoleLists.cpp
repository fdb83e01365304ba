// The drilled holes of a board file as outline lists, one per hole kind and plating, named and tagged
// as the hole cuts of a SolidWorks model. A cut needs closed shapes that do not overlap, so a list
// holding overlapping holes is merged into their outlines.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/ShapeBuilder.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/detail/OverlapCandidates.h"

namespace {

using idf_overlap::kClipUnitsToMetres;
using idf_overlap::kMetresToClipUnits;
using idf_overlap::kShapeTolerance;

// Stroking and arc recognition in clipper units.
constexpr double kClipTolerance = 1000.0;

struct HoleListKind {
    THoleType kind;
    TPlatingStyle plating;
};

// The order of the lists; non-plated vias follow the plated ones (they would otherwise be lost).
constexpr HoleListKind kHoleLists[] = {
    {htPIN, psPTH},  {htPIN, psNPTH},  {htVIA, psPTH},  {htVIA, psNPTH},   {htMTG, psPTH},
    {htMTG, psNPTH}, {htTOOL, psPTH}, {htTOOL, psNPTH}, {htOTHER, psPTH}, {htOTHER, psNPTH},
};

// Copies of the list's holes as closed shapes, scaled to clipper units and stroked.
bool strokedHoleShapes(const TBoardOutlineObjectList& aList, TOutlineLists& aShapes)
{
    if (!aList.CreateShapesWithErrorList(kShapeTolerance, aShapes))
        return false;
    TBoardOutlineObjectList::ApplyFactorToObjectLists(aShapes, kMetresToClipUnits);
    TBoardOutlineObjectList::StrokeObjectLists(aShapes, kClipTolerance);
    return true;
}

// The shapes of a list of holes, each stroked in clipper units only when a pair needs it: a list
// without overlaps is never stroked. Each hole is a shape of its own, as shape building makes it.
class HoleShapes {
public:
    explicit HoleShapes(const TBoardOutlineObjectList& aList) : fList(aList), fStroked(size_t(aList.Count())) {}

    // The box of the stroked outline: the circle's own (its chords lie inside it), one unit wider
    // for the clipper's rounding.
    idf_overlap::Box box(int i) const
    {
        const TOutlineObject& e = *fList.Get(i);
        const double r = (e.FRad + e.fWidthOrHeight / 2) * kMetresToClipUnits + 1.0;
        const double x = e.FXC * kMetresToClipUnits;
        const double y = e.FYC * kMetresToClipUnits;
        return {x - r, y - r, x + r, y + r};
    }

    const TBoardOutlineObjectList& stroked(int i)
    {
        TBoardOutlineObjectListPtr& shape = fStroked[size_t(i)];
        if (!shape) {
            TBoardOutlineObjectList one;
            one.AddFromRecord(*fList.Get(i));
            TOutlineLists shapes;
            if (strokedHoleShapes(one, shapes))
                shape = shapes[0];
            else
                shape = std::make_shared<TBoardOutlineObjectList>();  // clips as nothing
        }
        return *shape;
    }

private:
    const TBoardOutlineObjectList& fList;
    std::vector<TBoardOutlineObjectListPtr> fStroked;
};

bool allRound(const TBoardOutlineObjectList& aList)
{
    return std::all_of(aList.begin(), aList.end(), [](const TOutlineObjectPtr& e) { return e->IsCircleTest(); });
}

// Whether any two of the shapes overlap: candidate pairs come from the boxes (a box sweep), and a
// pair is decided by the clip of the two stroked outlines, as the clip of the whole list would.
bool anyPairOverlaps(const std::vector<idf_overlap::Box>& aBoxes,
                     const std::function<const TBoardOutlineObjectList&(int)>& aStroked)
{
    if (!std::all_of(aBoxes.begin(), aBoxes.end(), idf_overlap::IsFinite))
        return false;  // the clip of the whole list could not run either
    for (const auto& [a, b] : idf_overlap::TouchingBoxPairs(aBoxes)) {
        TOutlineLists pair;
        TBoardOutlineObjectList::AddListToObjectList(aStroked(a), pair);
        TBoardOutlineObjectList::AddListToObjectList(aStroked(b), pair);
        if (ShapesIntersection(pair) && pair.Count() > 0)
            return true;
    }
    return false;
}

bool anyHolesOverlap(const TBoardOutlineObjectList& aList)
{
    std::vector<idf_overlap::Box> boxes;
    if (allRound(aList)) {
        HoleShapes shapes(aList);
        for (int i = 0; i < aList.Count(); ++i)
            boxes.push_back(shapes.box(i));
        return anyPairOverlaps(boxes, [&](int i) -> const TBoardOutlineObjectList& { return shapes.stroked(i); });
    }
    // A list holding more than holes (a caller's own): its shapes are built and stroked first.
    TOutlineLists shapes;
    if (!strokedHoleShapes(aList, shapes) || !ListsContainLinesOnly(shapes))
        return false;
    for (const TBoardOutlineObjectListPtr& shape : shapes)
        boxes.push_back(idf_overlap::LinesBox(*shape));
    return anyPairOverlaps(boxes, [&](int i) -> const TBoardOutlineObjectList& { return *shapes[i]; });
}

// The holes in groups whose boxes touch, linked through their neighbours; each group in list order,
// the groups by their first hole. Holes of different groups share no point.
std::vector<std::vector<int>> touchingGroups(const TBoardOutlineObjectList& aList)
{
    const HoleShapes shapes(aList);
    std::vector<idf_overlap::Box> boxes;
    for (int i = 0; i < aList.Count(); ++i)
        boxes.push_back(shapes.box(i));
    std::vector<int> root(boxes.size());
    for (size_t i = 0; i < root.size(); ++i)
        root[i] = static_cast<int>(i);
    const auto find = [&](int i) {
        while (root[size_t(i)] != i)
            i = root[size_t(i)] = root[size_t(root[size_t(i)])];
        return i;
    };
    for (const auto& [a, b] : idf_overlap::TouchingBoxPairs(boxes)) {
        const int ra = find(a);
        const int rb = find(b);
        root[size_t(std::max(ra, rb))] = std::min(ra, rb);  // a group is known by its first hole
    }
    std::vector<std::vector<int>> groups;
    std::vector<int> groupOf(boxes.size(), -1);
    for (int i = 0; i < aList.Count(); ++i) {
        const int r = find(i);
        if (groupOf[size_t(r)] < 0) {
            groupOf[size_t(r)] = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[size_t(groupOf[size_t(r)])].push_back(i);
    }
    return groups;
}

// Stroked in clipper units, united, arcs recognised loop by loop; the loops appended to aMerged.
bool uniteShapes(const TBoardOutlineObjectList& aHoles, TOutlineLists& aMerged)
{
    TOutlineLists shapes;
    if (!strokedHoleShapes(aHoles, shapes) || !ShapesUnion(shapes))
        return false;
    TBoardOutlineObjectList::LinesToArcsForLists(shapes, kClipTolerance, false);
    for (const TBoardOutlineObjectListPtr& shape : shapes)
        aMerged.Add(shape);
    return true;
}

// The union of the list's holes as outlines of lines and arcs, in metres; empty when it failed.
// Holes are united group by group (holes whose boxes touch): the same outlines as one union of the
// whole list, while only one group's stroked copies are held at a time.
std::optional<TBoardOutlineObjectList> mergedHoles(const TBoardOutlineObjectList& aList)
{
    TOutlineLists loops;
    if (allRound(aList)) {
        for (const std::vector<int>& group : touchingGroups(aList)) {
            TBoardOutlineObjectList holes;
            for (const int i : group)
                holes.Add(aList.Get(i));  // the same elements: the stroke works on copies
            if (!uniteShapes(holes, loops))
                return std::nullopt;
        }
    } else if (!uniteShapes(aList, loops)) {
        return std::nullopt;
    }
    TBoardOutlineObjectList merged;
    merged.SetOwnsObjects(true);
    if (!merged.PopulateFromObjectListsExt(loops, kClipTolerance))
        return std::nullopt;
    merged.ApplyFactorExtended(kClipUnitsToMetres);
    return merged;
}

}  // namespace

void TIdfFile::DrilledHolesToLists(TOutlineLists& Lists)
{
    for (const TSectionPtr& section : FSectionList) {
        if (section->FType != stDRILLED_HOLES)
            continue;
        if (section->Count() > 0)
            for (const HoleListKind& k : kHoleLists)
                DrilledHolesToListsByHoleTypeAndPlatingStyle(*section, k.kind, k.plating, Lists);
        return;  // only the first drilled-holes section counts
    }
}

void TIdfFile::DrilledHolesToListsByHoleTypeAndPlatingStyle(const TSection& aSection, THoleType aHoleType,
                                                            TPlatingStyle aPlatingStyle, TOutlineLists& Lists)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    list->fListName = DrilledHoleFeatureDetail(static_cast<TIdfHoleType>(aHoleType), aPlatingStyle);
    DrilledHolesSectionToOutlineList(aSection, aHoleType, aPlatingStyle, false, false, 0.0, *list);
    if (list->Count() > 0)
        Lists.Add(list);
}

void TIdfFile::DrilledHolesSectionToOutlineList(const TSection& aSection, THoleType aHoleType,
                                                TPlatingStyle aPlatingStyle, bool aHoleFilterIsActive,
                                                bool aIsGreaterThan, double aHoleFilterValueInMeters,
                                                TBoardOutlineObjectList& List)
{
    TBoardOutlineObjectList all;
    all.SetOwnsObjects(true);
    SectionToOutlineList(aSection, all, 1.0);
    const bool plated = aPlatingStyle == psPTH;
    const TIdfHoleType kind = IdfHoleTypeFromHoleType(aHoleType);
    for (const TOutlineObjectPtr& e : all)
        if (e->FElement == etHole && e->FPlated == plated && e->FIdfHoleType == kind &&
            (!aHoleFilterIsActive || e->HoleFilterTest(aIsGreaterThan, aHoleFilterValueInMeters, kShapeTolerance)))
            List.AddFromRecord(*e);
    List.fListName = DrilledHoleListName(aPlatingStyle, aHoleType);
    List.fAttributeName = BuildIdfHoleAttributeName(aPlatingStyle, aHoleType);
    List.fTop = true;
    if (List.Count() == 0)
        return;  // no hole of this kind: nothing to check, and nothing failed

    bool overlapping = false;
    try {
        overlapping = anyHolesOverlap(List);
    } catch (const std::exception&) {
        overlapping = false;  // a hole the clipper cannot hold: the shape check below decides
    }
    if (!overlapping) {
        if (!List.MakeIdfShapes(kShapeTolerance))
            FErrorLog.Add("Shape check failed for : " + List.fListName);
        return;
    }
    std::optional<TBoardOutlineObjectList> merged;
    try {
        merged = mergedHoles(List);
    } catch (const std::exception&) {
        merged.reset();
    }
    if (merged) {
        FWarningLog.Add("Feature contains overlapping holes : " + List.fListName);
        List.Clear();
        List.MoveObjectsFromList(*merged);
        return;
    }
    FErrorLog.Add("Overlapping hole check failed : " + List.fListName);
    if (!List.MakeIdfShapes(kShapeTolerance))
        FErrorLog.Add("Shape check failed for list with intersecting holes : " + List.fListName);
}

void TIdfFile::DrilledHolesFromListsByHoleTypeAndPlatingStyle(THoleType aHoleType, TPlatingStyle aPlatingStyle,
                                                              const TOutlineLists& aLists,
                                                              TBoardOutlineObjectList& Holes)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        THoleType kind = htNONE;
        TPlatingStyle plating = psNONE;
        DrilledHoleDataFromName(list->fListName, kind, plating);
        if (kind == aHoleType && plating == aPlatingStyle) {
            Holes.AddFromList(*list);
            return;
        }
    }
}

void TIdfFile::AddDrilledHoleCirclesToList(const TOutlineLists& aShapes, TIdfHoleType aHoleType,
                                           TPlatingStyle PlatingStyle, TBoardOutlineObjectList& List)
{
    List.fListName = BuildHoleId(static_cast<THoleType>(aHoleType), PlatingStyle);
    for (int i = 1; i < aShapes.Count(); ++i) {
        const TBoardOutlineObjectList& shape = *aShapes[i];
        if (shape.Count() == 0 || shape.Get(0)->FElement != etCircle)
            continue;
        TOutlineObject& hole = *List.Get(List.AddFromRecord(*shape.Get(0)));
        hole.FElement = etHole;
        hole.FPlated = PlatingStyle == psPTH;
        hole.FIdfHoleType = aHoleType;
    }
}
