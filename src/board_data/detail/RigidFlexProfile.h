#pragma once
// The gap closing and arc recognition that a rigid-flex region's profile goes through after it is read,
// and the extent test that spares the clipper shapes lying apart from a rigid-flex piece.
#include <algorithm>
#include <cmath>

#include "geometry/OutlineList.h"
#include "rtl/StringList.h"

namespace board_data_detail {

// Closes gaps up to 0.1 mil, then up to 0.5 mil after dropping lines up to 0.4 mil, then turns runs of
// lines into arcs. A step that fails leaves the profile as it was and adds its status line, naming the
// profile; the next step runs all the same.
void closeRigidFlexProfile(TBoardOutlineObjectList& aProfile, rtl::TStringList& aStatus);

// A box holding points; empty until the first is added.
struct Box {
    double xl = INFINITY, yl = INFINITY, xh = -INFINITY, yh = -INFINITY;
    void add(double x, double y)
    {
        xl = std::min(xl, x);
        yl = std::min(yl, y);
        xh = std::max(xh, x);
        yh = std::max(yh, y);
    }
    bool empty() const { return xl > xh; }
};

// A box holding every point of the list's lines, arcs and circles (arcs by their full circle); false
// for other kinds, whose extent is not read here.
bool boxOf(const TBoardOutlineObjectList& aList, Box& B);

// Boxes that share no point: shapes inside them cannot overlap.
inline bool boxesApart(const Box& a, const Box& b) { return a.xh < b.xl || b.xh < a.xl || a.yh < b.yl || b.yh < a.yl; }

}  // namespace board_data_detail
