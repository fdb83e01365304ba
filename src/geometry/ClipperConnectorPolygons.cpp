// Conversions between outline lists and integer polygons, orientation and the clipping run.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "geometry/detail/ClipperPaths.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

ClipperLib::cInt toClipperCoordinate(double value)
{
    // The library refuses coordinates beyond its range; a value that does not even fit a 64-bit
    // integer would be undefined to convert, so both are caught here with the value named.
    constexpr double limit = static_cast<double>(ClipperLib::hiRange);
    // The test is negated because every comparison with NaN is false: NaN fails here and is
    // refused too, where value > limit would let it through.
    if (!(std::fabs(value) <= limit)) {
        throw rtl::EMathError("Coordinate outside the range of the polygon clipper: " +
                              rtl::FloatToStr(value, rtl::InvariantFormat()));
    }
    return static_cast<ClipperLib::cInt>(rtl::Round(value));
}

ClipperLib::ClipType toClipType(TClipOperation aOperation)
{
    switch (aOperation) {
    case coUnion:
        return ClipperLib::ctUnion;
    case coDifference:
        return ClipperLib::ctDifference;
    case coXor:
        return ClipperLib::ctXor;
    case coIntersection:
        break;
    }
    return ClipperLib::ctIntersection;
}

ClipperLib::Path toPath(const TPolygon& aPolygon)
{
    ClipperLib::Path path;
    path.reserve(aPolygon.size());
    for (const TIntPoint& p : aPolygon) {
        path.emplace_back(p.X, p.Y);
    }
    return path;
}

TPolygon toPolygon(const ClipperLib::Path& aPath)
{
    TPolygon polygon;
    polygon.reserve(aPath.size());
    for (const ClipperLib::IntPoint& p : aPath) {
        polygon.push_back({p.X, p.Y});
    }
    return polygon;
}

ClipperLib::Paths toPaths(const TPolygonSet& aPolygons)
{
    ClipperLib::Paths paths;
    paths.reserve(aPolygons.size());
    for (const TPolygon& polygon : aPolygons) {
        paths.push_back(toPath(polygon));
    }
    return paths;
}

// Whether the polygon can only close one way, its lines in order: every vertex different from every
// other, and small enough that the exact comparison of loop building (relative to 1E-12 of the values)
// never takes two of them for one.
bool closesInOrder(const ClipperLib::Path& aPath)
{
    // Two different whole numbers differ by at least 1, while 1E-12 of a value below 1E11 is under
    // 0.1, so the tolerance cannot merge them.
    constexpr ClipperLib::cInt exactBelow = 100000000000;  // 1E11
    if (aPath.size() < 3) {
        return false;
    }
    for (const ClipperLib::IntPoint& p : aPath) {
        if (std::max(std::llabs(p.X), std::llabs(p.Y)) >= exactBelow) {
            return false;
        }
    }
    std::vector<std::pair<ClipperLib::cInt, ClipperLib::cInt>> points;
    points.reserve(aPath.size());
    for (const ClipperLib::IntPoint& p : aPath) {
        points.emplace_back(p.X, p.Y);
    }
    // Sorting a copy brings equal vertices side by side, so one pass over neighbours finds repeats
    // that lie far apart in the outline, and the path itself keeps its order.
    std::sort(points.begin(), points.end());
    return std::adjacent_find(points.begin(), points.end()) == points.end();
}

}  // namespace

namespace clipper_paths {

// Takes just the first point of each element: its end is implied by the next element's start, and
// the last side closes back to the first. An element that is not a line is thus reduced to a
// straight side, which a caller can rule out beforehand with ListsContainLinesOnly.
ClipperLib::Path ListToPath(const TBoardOutlineObjectList& aList)
{
    ClipperLib::Path path;
    path.reserve(static_cast<std::size_t>(aList.Count()));
    for (const TOutlineObjectPtr& element : aList) {
        path.emplace_back(toClipperCoordinate(element->FX1), toClipperCoordinate(element->FY1));
    }
    return path;
}

// aFirst is a zero-based index, so 1 skips the first list, and a value at or past the count gives
// an empty result.
ClipperLib::Paths ListsToPaths(const TOutlineLists& aLists, int aFirst, bool aOrient)
{
    ClipperLib::Paths paths;
    for (int i = aFirst; i < aLists.Count(); ++i) {
        paths.push_back(ListToPath(*aLists[i]));
        if (aOrient) {
            OrientPath(paths.back());
        }
    }
    return paths;
}

// After this the signed area is not positive: the square (0,0), (10,0), (10,10), (0,10) has area
// +100 and is reversed to -100. Bringing paths to one direction matters because the clipping run
// adds up windings, where opposite directions cancel.
void OrientPath(ClipperLib::Path& aPath)
{
    if (ClipperLib::Orientation(aPath)) {
        ClipperLib::ReversePath(aPath);
    }
}

// aList is assigned only on success, so after false the caller still holds what it had before. An
// empty path fails. Paths that are too short, repeat a vertex or have very large coordinates go
// through PolygonPointsToNormalList, which may fail too.
bool PathToList(const ClipperLib::Path& aPath, TBoardOutlineObjectListPtr& aList)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    if (aPath.empty()) {
        return false;
    }
    if (closesInOrder(aPath)) {
        // What closing the vertices into a shape gives here, made directly: one line per side.
        for (std::size_t i = 0; i < aPath.size(); ++i) {
            const ClipperLib::IntPoint& p = aPath[i];
            // The remainder closes the outline: with four vertices, the side from index 3 ends at
            // index 0.
            const ClipperLib::IntPoint& q = aPath[(i + 1) % aPath.size()];
            list->AddLine(static_cast<double>(p.X), static_cast<double>(p.Y), static_cast<double>(q.X),
                          static_cast<double>(q.Y));
        }
        aList = std::move(list);
        return true;
    }
    // One point line per vertex and the first once more, so the closing vertex is explicit.
    for (const ClipperLib::IntPoint& p : aPath) {
        list->AddPoint0(static_cast<double>(p.X), static_cast<double>(p.Y));
    }
    list->AddPoint0(static_cast<double>(aPath.front().X), static_cast<double>(aPath.front().Y));
    if (!list->PolygonPointsToNormalList(0.0)) {
        return false;
    }
    aList = std::move(list);
    return true;
}

// Appends to aTarget without clearing it and stops at the first path that cannot be converted, so
// after false the lists made before that path remain in aTarget.
bool PathsToLists(const ClipperLib::Paths& aPaths, TOutlineLists& aTarget)
{
    for (const ClipperLib::Path& path : aPaths) {
        TBoardOutlineObjectListPtr list;
        if (!PathToList(path, list)) {
            return false;
        }
        aTarget.Add(std::move(list));
    }
    return true;
}

bool ClipPaths(const ClipperLib::Paths& aSubject, const ClipperLib::Paths& aClip, TClipOperation aOperation,
               ClipperLib::Paths& aSolution)
{
    auto refs = [](const ClipperLib::Paths& aPaths) {
        std::vector<const ClipperLib::Path*> result;
        result.reserve(aPaths.size());
        for (const ClipperLib::Path& path : aPaths) {
            result.push_back(&path);
        }
        return result;
    };
    return ClipPathRefs(refs(aSubject), refs(aClip), aOperation, aSolution);
}

bool ClipPathRefs(const std::vector<const ClipperLib::Path*>& aSubject, const std::vector<const ClipperLib::Path*>& aClip,
                  TClipOperation aOperation, ClipperLib::Paths& aSolution)
{
    try {
        ClipperLib::Clipper clipper;
        for (const ClipperLib::Path* path : aSubject) {
            // The result of AddPath is not looked at: a path the library turns down, such as one
            // of two points, takes no part in the run and is no error.
            clipper.AddPath(*path, ClipperLib::ptSubject, true);
        }
        for (const ClipperLib::Path* path : aClip) {
            clipper.AddPath(*path, ClipperLib::ptClip, true);
        }
        // With the non-zero rule an area is filled where its windings do not sum to zero: two
        // overlapping shapes running the same way give 2 and stay filled, while two running
        // opposite ways give 0 and leave the overlap empty.
        return clipper.Execute(toClipType(aOperation), aSolution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (const ClipperLib::clipperException& e) {
        throw rtl::EMathError(std::string("Polygon clipper: ") + e.what());
    }
}

ClipperLib::Paths PolygonsToPaths(const TPolygonSet& aPolygons) { return toPaths(aPolygons); }

TPolygon PathToPolygon(const ClipperLib::Path& aPath) { return toPolygon(aPath); }

}  // namespace clipper_paths

TPolygon OutlineListToPolygon(const TBoardOutlineObjectList& aList)
{
    return toPolygon(clipper_paths::ListToPath(aList));
}

TPolygonSet OutlineListsToPolygons(const TOutlineLists& aLists)
{
    TPolygonSet polygons;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        polygons.push_back(OutlineListToPolygon(*list));
    }
    return polygons;
}

bool PolygonToOutlineList(const TPolygon& aPolygon, TBoardOutlineObjectListPtr& aList)
{
    return clipper_paths::PathToList(toPath(aPolygon), aList);
}

bool PolygonsToOutlineLists(const TPolygonSet& aPolygons, TOutlineLists& aTarget)
{
    return clipper_paths::PathsToLists(toPaths(aPolygons), aTarget);
}

// No lists at all, or only empty ones, give true.
bool ListsContainLinesOnly(const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        for (const TOutlineObjectPtr& element : *list) {
            if (element->FElement != etLine) {
                return false;
            }
        }
    }
    return true;
}

void OrientPolygon(TPolygon& aPolygon)
{
    ClipperLib::Path path = toPath(aPolygon);
    clipper_paths::OrientPath(path);
    aPolygon = toPolygon(path);
}

void OrientPolygons(TPolygonSet& aPolygons)
{
    for (TPolygon& polygon : aPolygons) {
        OrientPolygon(polygon);
    }
}

bool ClipPolygonSets(const TPolygonSet& aSubject, const TPolygonSet& aClip, TClipOperation aOperation,
                     TPolygonSet& aSolution)
{
    ClipperLib::Paths solution;
    // Both inputs are converted before aSolution is cleared, so aSolution may be the same set as
    // either of them, and an exception from the run leaves it as it was.
    const bool done = clipper_paths::ClipPaths(toPaths(aSubject), toPaths(aClip), aOperation, solution);
    aSolution.clear();
    for (const ClipperLib::Path& path : solution) {
        aSolution.push_back(toPolygon(path));
    }
    return done;
}

// The sign follows the direction of the outline: a 10 by 10 square gives +100 or -100.
double OutlineListArea(const TBoardOutlineObjectList& aList)
{
    return ClipperLib::Area(clipper_paths::ListToPath(aList));
}

void AssignListAreas(const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        // The sign is dropped, so fArea does not depend on the direction in which a list runs.
        list->fArea = std::fabs(OutlineListArea(*list));
    }
}
