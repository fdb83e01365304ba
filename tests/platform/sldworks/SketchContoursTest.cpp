// How the simulated sketch finds its contours: ends within the point tolerance meet, wherever they fall
// in the grid that finds them.
#include <gtest/gtest.h>

#include <string>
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

// Contours by how their segments meet, whether or not each segment starts where the one before it
// ended, with whole circles among them: the counts and the closed segments in sketch order.
TEST(SketchContours, SegmentsMeetingAtSharedEndsFormOneContour)
{
    const SwPoint a{0, 0}, b{0.01, 0}, c{0.01, 0.01}, d{0, 0.01}, e{0.02, 0}, f{0.02, 0.01};
    const SwSegmentData circle = SwSegmentData::Arc({0.05, 0.05}, {0.06, 0.05}, {0.06, 0.05}, 1);
    const auto line = [](SwPoint from, SwPoint to) { return SwSegmentData::Line(from, to); };
    struct Case {
        std::string name;
        std::vector<SwSegmentData> sides;
        int closed, open;
        std::vector<std::size_t> closedSegments;
    };
    const std::vector<Case> cases = {
        {"a square drawn as a chain", {line(a, b), line(b, c), line(c, d), line(d, a)}, 1, 0, {0, 1, 2, 3}},
        {"a square drawn in no order", {line(c, d), line(a, b), line(a, d), line(c, b)}, 1, 0, {0, 1, 2, 3}},
        {"an open chain", {line(a, b), line(b, c), line(c, d)}, 0, 1, {}},
        {"two squares sharing a side's end (figure of eight)",
         {line(a, b), line(b, c), line(c, d), line(d, a), line(b, e), line(e, f), line(f, c), line(c, b)}, 1, 0,
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"three sides meeting at one end", {line(a, b), line(b, c), line(c, a), line(b, e)}, 0, 1, {}},
        {"circles among a closed and an open contour",
         {circle, line(a, b), line(b, c), circle, line(c, a), line(e, f), circle}, 4, 1, {0, 1, 2, 3, 4, 6}},
    };
    for (const Case& test : cases) {
        std::vector<const SwSegmentData*> segments;
        for (const SwSegmentData& side : test.sides)
            segments.push_back(&side);
        const sim::SwContours contours = sim::FindContours(segments);
        EXPECT_EQ(contours.Closed, test.closed) << test.name;
        EXPECT_EQ(contours.Open, test.open) << test.name;
        EXPECT_EQ(contours.ClosedSegments, test.closedSegments) << test.name;
    }
}

}  // namespace
