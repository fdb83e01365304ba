#pragma once
// Fixtures shared by the expansion, clipper connector and shape builder tests.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "geometry/ClipperConnector.h"
#include "geometry/OutlineList.h"

namespace clip_test {

// An axis-parallel rectangle as four lines, anticlockwise (clockwise with aClockwise).
inline TBoardOutlineObjectListPtr rectangle(double xl, double yl, double xh, double yh, bool aClockwise = false)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    if (aClockwise) {
        list->AddLine(xl, yl, xl, yh);
        list->AddLine(xl, yh, xh, yh);
        list->AddLine(xh, yh, xh, yl);
        list->AddLine(xh, yl, xl, yl);
    } else {
        list->AddRectangleAsLines(xl, yl, xh, yh, 0.0);
    }
    return list;
}

struct Bounds {
    double xl = std::numeric_limits<double>::max();
    double yl = std::numeric_limits<double>::max();
    double xh = std::numeric_limits<double>::lowest();
    double yh = std::numeric_limits<double>::lowest();
};

// True extent over both points of every line and arc (arcs' own bulge not counted).
inline Bounds pointBounds(const TBoardOutlineObjectList& aList)
{
    Bounds b;
    for (const TOutlineObjectPtr& e : aList) {
        for (const auto& [x, y] : {std::pair{e->FX1, e->FY1}, std::pair{e->FX2, e->FY2}}) {
            b.xl = std::min(b.xl, x);
            b.yl = std::min(b.yl, y);
            b.xh = std::max(b.xh, x);
            b.yh = std::max(b.yh, y);
        }
    }
    return b;
}

// The signed area of an integer polygon: positive anticlockwise.
inline double polygonArea(const TPolygon& p)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const TIntPoint& a = p[i];
        const TIntPoint& b = p[(i + 1) % p.size()];
        sum += static_cast<double>(a.X) * static_cast<double>(b.Y) - static_cast<double>(b.X) * static_cast<double>(a.Y);
    }
    return sum / 2.0;
}

// Twice the signed area of a closed chain of lines by its start points: positive anticlockwise.
inline double shoelaceArea(const TBoardOutlineObjectList& aList)
{
    double sum = 0.0;
    const int n = aList.Count();
    for (int i = 0; i < n; ++i) {
        const TOutlineObject& a = *aList.GetRecord(i);
        const TOutlineObject& b = *aList.GetRecord((i + 1) % n);
        sum += a.FX1 * b.FY1 - b.FX1 * a.FY1;
    }
    return sum / 2.0;
}

// The lists as integer polygons, in their order.
inline TPolygonSet polygonsOf(const TOutlineLists& aLists)
{
    TPolygonSet polygons;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        polygons.push_back(OutlineListToPolygon(*list));
    }
    return polygons;
}

// What the connector gives from one run of the library over the polygons of aLayer (the first the clip,
// the others the subjects, oriented or as they run), turned into lists and back into polygons; nothing
// when the run or the way back fails.
inline TPolygonSet singleRun(const TOutlineLists& aLayer, TClipOperation aOperation, bool aOrient)
{
    TPolygonSet all = OutlineListsToPolygons(aLayer);
    const TPolygonSet clip{all.front()};
    TPolygonSet subject(all.begin() + 1, all.end());
    if (aOrient) {
        OrientPolygons(subject);
    }
    TPolygonSet solution;
    TOutlineLists lists;
    if (!ClipPolygonSets(subject, clip, aOperation, solution) || !PolygonsToOutlineLists(solution, lists)) {
        return {};
    }
    return polygonsOf(lists);
}

}  // namespace clip_test
