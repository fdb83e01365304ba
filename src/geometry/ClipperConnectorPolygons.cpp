// Conversions between outline lists and integer polygons, orientation and the clipping run.
#include <cmath>
#include <string>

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

}  // namespace

namespace clipper_paths {

ClipperLib::Path ListToPath(const TBoardOutlineObjectList& aList)
{
    ClipperLib::Path path;
    path.reserve(static_cast<std::size_t>(aList.Count()));
    for (const TOutlineObjectPtr& element : aList) {
        path.emplace_back(toClipperCoordinate(element->FX1), toClipperCoordinate(element->FY1));
    }
    return path;
}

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

void OrientPath(ClipperLib::Path& aPath)
{
    if (ClipperLib::Orientation(aPath)) {
        ClipperLib::ReversePath(aPath);
    }
}

bool PathToList(const ClipperLib::Path& aPath, TBoardOutlineObjectListPtr& aList)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    if (aPath.empty()) {
        return false;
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
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(aSubject, ClipperLib::ptSubject, true);
        clipper.AddPaths(aClip, ClipperLib::ptClip, true);
        return clipper.Execute(toClipType(aOperation), aSolution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (const ClipperLib::clipperException& e) {
        throw rtl::EMathError(std::string("Polygon clipper: ") + e.what());
    }
}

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
    const bool done = clipper_paths::ClipPaths(toPaths(aSubject), toPaths(aClip), aOperation, solution);
    aSolution.clear();
    for (const ClipperLib::Path& path : solution) {
        aSolution.push_back(toPolygon(path));
    }
    return done;
}

double OutlineListArea(const TBoardOutlineObjectList& aList)
{
    return ClipperLib::Area(clipper_paths::ListToPath(aList));
}

void AssignListAreas(const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        list->fArea = std::fabs(OutlineListArea(*list));
    }
}
