// How the simulated sketch finds its contours: ends within the point tolerance meet, wherever they fall
// in the grid that finds them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sldworks/sim/SimSketch.h"

namespace {

using sim::SwPoint;
using sim::SwSegmentData;

// A triangle whose second side starts a little away from where the first ends, across a corner of the
// grid's cells in each of the eight directions: within the tolerance the triangle is closed, beyond it
// open.
TEST(SketchContours, EndsWithinTheToleranceMeetAcrossNeighbouringCells)
{
    const double corner = 2e-6;  // a corner of the grid's cells (twice the tolerance wide)
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            for (const double gap : {0.7e-9, 1.2e-9}) {
                const SwPoint end{corner - dx * 0.1e-9, corner - dy * 0.1e-9};
                const SwPoint start{corner + dx * gap, corner + dy * gap};
                const SwPoint a{corner - 3e-3, corner + 1e-3};
                const SwPoint c{corner + 2e-3, corner - 4e-3};
                const std::vector<SwSegmentData> sides = {SwSegmentData::Line(a, end), SwSegmentData::Line(start, c),
                                                          SwSegmentData::Line(c, a)};
                std::vector<const SwSegmentData*> segments;
                for (const SwSegmentData& side : sides)
                    segments.push_back(&side);
                const sim::SwContours contours = sim::FindContours(segments);
                const bool meet = gap < 1e-9;
                EXPECT_EQ(contours.Closed, meet ? 1 : 0) << dx << ", " << dy << " gap " << gap;
                EXPECT_EQ(contours.Open, meet ? 0 : 1) << dx << ", " << dy << " gap " << gap;
                const std::vector<std::size_t> closed = meet ? std::vector<std::size_t>{0, 1, 2} : std::vector<std::size_t>();
                EXPECT_EQ(contours.ClosedSegments, closed);
            }
        }
    }
}

}  // namespace
