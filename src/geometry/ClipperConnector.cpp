// The operations of the clipper connector on outline lists.
#include <cmath>
#include <exception>
#include <string>

#include "geometry/detail/ClipperPaths.h"
#include "geometry/Notices.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace {

const char* const UnsupportedClipInput = "Un-supported element in Polygon Clipper input data";
const char* const UnsupportedSubjectInput = "Un-supported element in Polygon Clipper Subtract data";

// Tolerance and chord angle of the arc stroking before a set clip, and of the arc recognition after.
constexpr double SetClipTolerance = 1000.0;
constexpr double SetClipSweepAngle = 10.0;

// Lists stays untouched until the run and the conversion back have both succeeded: a failure
// anywhere loses nothing of the caller's.
bool clipOthersByFirst(TOutlineLists& Lists, TClipOperation aOperation, bool aOrientSubjects)
{
    if (Lists.Count() == 0) {
        return false;
    }
    TBoardOutlineObjectList properties;
    properties.AddListProperties(*Lists[0]);
    if (!ListsContainLinesOnly(Lists)) {
        return false;
    }
    ClipperLib::Paths clip;
    try {
        clip.push_back(clipper_paths::ListToPath(*Lists[0]));
    } catch (const std::exception&) {
        // Clipping by an empty polygon would pass a wrong result off as success: show what could
        // not be converted and refuse.
        Lists[0]->ShowOutlineObjects();
        return false;
    }
    const ClipperLib::Paths subject = clipper_paths::ListsToPaths(Lists, 1, aOrientSubjects);
    ClipperLib::Paths solution;
    // Many shapes are united, or clipped, by groups of touching shapes: the same geometry, far sooner.
    const bool done = aOperation == coUnion ? clipper_paths::UnitePaths(subject, clip, solution)
                                            : clipper_paths::ClipByOutlinePaths(subject, clip.front(), aOperation, solution);
    if (!done) {
        return false;
    }
    TOutlineLists result;
    if (!clipper_paths::PathsToLists(solution, result)) {
        return false;
    }
    Lists.Clear();
    for (const TBoardOutlineObjectListPtr& list : result) {
        list->AddListProperties(properties);
        Lists.Add(list);
    }
    return true;
}

}  // namespace

TBoardOutlineObjectList& ClipperCommandList()
{
    static TBoardOutlineObjectList list;
    return list;
}

bool ClipByFirst(TOutlineLists& Lists, TClipOperation aOperation)
{
    return clipOthersByFirst(Lists, aOperation, true);
}

bool ClipByFirstUnion(TOutlineLists& Lists)
{
    return ClipByFirst(Lists, coUnion);
}

bool ClipByFirstIntersection(TOutlineLists& Lists)
{
    return ClipByFirst(Lists, coIntersection);
}

bool ClipByFirstDifference(TOutlineLists& Lists)
{
    return ClipByFirst(Lists, coDifference);
}

bool ClipByFirstXor(TOutlineLists& Lists)
{
    return ClipByFirst(Lists, coXor);
}

bool UnionOutlineListsWithFirst(TOutlineLists& Lists)
{
    return clipOthersByFirst(Lists, coUnion, false);
}

bool ClipListSets(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists, TOutlineLists& SolutionLists,
                  TClipOperation aOperation)
{
    if (aClippingLists.Count() == 0) {
        return false;
    }
    TBoardOutlineObjectList& utility = ClipperCommandList();
    utility.StrokeObjectListsWithSweepAngle(aClippingLists, SetClipTolerance, SetClipSweepAngle);
    utility.StrokeObjectListsWithSweepAngle(aSubjectLists, SetClipTolerance, SetClipSweepAngle);
    if (!ListsContainLinesOnly(aClippingLists)) {
        ShowErrorNotice(UnsupportedClipInput);
        return false;
    }
    if (!ListsContainLinesOnly(aSubjectLists)) {
        ShowErrorNotice(UnsupportedSubjectInput);
        return false;
    }
    const ClipperLib::Paths clip = clipper_paths::ListsToPaths(aClippingLists, 0, false);
    const ClipperLib::Paths subject = clipper_paths::ListsToPaths(aSubjectLists, 0, true);
    ClipperLib::Paths solution;
    if (!clipper_paths::ClipPaths(subject, clip, aOperation, solution)) {
        return false;
    }
    if (!clipper_paths::PathsToLists(solution, SolutionLists)) {
        return false;
    }
    // Whether every chain of chords became an arc again does not change what was clipped.
    utility.LinesToArcsForLists(SolutionLists, SetClipTolerance, false);
    return true;
}

bool ClipListSetsUnion(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists, TOutlineLists& SolutionLists)
{
    return ClipListSets(aClippingLists, aSubjectLists, SolutionLists, coUnion);
}

bool ClipListSetsIntersection(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                              TOutlineLists& SolutionLists)
{
    return ClipListSets(aClippingLists, aSubjectLists, SolutionLists, coIntersection);
}

bool ClipListSetsDifference(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists,
                            TOutlineLists& SolutionLists)
{
    return ClipListSets(aClippingLists, aSubjectLists, SolutionLists, coDifference);
}

bool ClipListSetsXor(TOutlineLists& aClippingLists, TOutlineLists& aSubjectLists, TOutlineLists& SolutionLists)
{
    return ClipListSets(aClippingLists, aSubjectLists, SolutionLists, coXor);
}

bool OffsetOutlineList(TBoardOutlineObjectList& List)
{
    List.SetOwnsObjects(true);
    // A mitred corner moves by up to twice the offset; with at most half the library's range the
    // moved points still convert, and the library's own range check reports what leaves its range.
    constexpr double offsetLimit = static_cast<double>(ClipperLib::hiRange) / 2;
    if (!(std::fabs(List.fOffSet) <= offsetLimit)) {
        throw rtl::EMathError("Offset outside the range of the polygon clipper: " +
                              rtl::FloatToStr(List.fOffSet, rtl::InvariantFormat()));
    }
    ClipperLib::Paths solution;
    ClipperLib::ClipperOffset offset(2.0);
    offset.AddPath(clipper_paths::ListToPath(List), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    try {
        offset.Execute(solution, List.fOffSet);
    } catch (const ClipperLib::clipperException& e) {
        throw rtl::EMathError("Polygon clipper: " + std::string(e.what()) + " (offset " +
                              rtl::FloatToStr(List.fOffSet, rtl::InvariantFormat()) + ")");
    }
    if (solution.empty()) {
        // Shrunk away: nothing is left of the shape.
        List.Clear();
        return false;
    }
    TBoardOutlineObjectListPtr first;
    if (!clipper_paths::PathToList(solution.front(), first)) {
        return false;
    }
    // The converted loop carries the properties of a new list, and so does List afterwards.
    List.Clear();
    List.AddDataFromList(*first);
    List.AddListProperties(*first);
    return true;
}
