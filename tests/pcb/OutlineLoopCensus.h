#pragma once
// Counting closed outline loops as outer outlines and holes, with the area they enclose, so that
// outlines made in different ways can be compared.
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/OutlineList.h"

namespace testsupport {

struct LoopCensus {
    int outers = 0;
    int holes = 0;
    double area = 0;  // outers less holes
};

// Loops of lines, each taken as the polygon of its elements' first points: a loop inside an odd
// number of others is a hole.
inline LoopCensus censusOf(const TOutlineLists& loops)
{
    std::vector<ClipperLib::Path> paths;
    for (const auto& loop : loops) {
        ClipperLib::Path path;
        for (const auto& e : *loop)
            path.push_back(ClipperLib::IntPoint(std::llround(e->FX1), std::llround(e->FY1)));
        paths.push_back(path);
    }
    LoopCensus census;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        int depth = 0;
        for (std::size_t j = 0; j < paths.size(); ++j)
            depth += j != i && ClipperLib::PointInPolygon(paths[i].front(), paths[j]) != 0;
        const double area = std::fabs(ClipperLib::Area(paths[i]));
        (depth % 2 ? census.holes : census.outers) += 1;
        census.area += depth % 2 ? -area : area;
    }
    return census;
}

}  // namespace testsupport
