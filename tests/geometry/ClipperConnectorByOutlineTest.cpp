// Many shapes clipped by one outline (exclusive-or, intersection, difference), reached by groups of
// touching shapes, against one single run of the library over the same polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/ClipperConnector.h"
#include "geometry/ClipperConnectorTestSupport.h"
#include "geometry/CopperLayers.h"

namespace {

using copper_layers::Mil;
using copper_layers::Polygon;
using copper_layers::Track;

TBoardOutlineObjectListPtr pad(double x, double y, double h)
{
    return Polygon({{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}});
}

// A board of 3000 by 2000 mil with a notch in its top edge, first; then its mask openings: rows of pads
// at equal heights (every seventh overlapping its neighbour), a square ring of tracks around an island,
// pads across the outline's edges and in the notch, pads well outside the board, and a sliver of two
// points.
TOutlineLists maskLayer()
{
    TOutlineLists layer;
    layer.Add(Polygon({{0, 0},
                       {3000 * Mil, 0},
                       {3000 * Mil, 2000 * Mil},
                       {1800 * Mil, 2000 * Mil},
                       {1800 * Mil, 1600 * Mil},
                       {1200 * Mil, 1600 * Mil},
                       {1200 * Mil, 2000 * Mil},
                       {0, 2000 * Mil}}));
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 25; ++column) {
            const double x = (100 + 110 * column) * Mil;
            const double y = (100 + 120 * row) * Mil;
            layer.Add(pad(x, y, 20 * Mil));
            if ((row * 25 + column) % 7 == 0) {
                layer.Add(pad(x + 30 * Mil, y + 10 * Mil, 20 * Mil));
            }
        }
    }
    for (const auto& [x1, y1, x2, y2] : {std::array{2500.0, 1650.0, 2800.0, 1650.0}, {2800.0, 1650.0, 2800.0, 1900.0},
                                         {2800.0, 1900.0, 2500.0, 1900.0}, {2500.0, 1900.0, 2500.0, 1650.0}}) {
        layer.Add(Track(x1 * Mil, y1 * Mil, x2 * Mil, y2 * Mil, 20 * Mil));
    }
    layer.Add(pad(0, 700 * Mil, 25 * Mil));
    layer.Add(pad(3000 * Mil, 1000 * Mil, 25 * Mil));
    layer.Add(pad(1500 * Mil, 0, 25 * Mil));
    layer.Add(pad(1800 * Mil, 1700 * Mil, 25 * Mil));
    layer.Add(pad(1500 * Mil, 1600 * Mil, 25 * Mil));
    layer.Add(pad(1500 * Mil, 1800 * Mil, 40 * Mil));
    layer.Add(pad(3500 * Mil, 500 * Mil, 30 * Mil));
    layer.Add(pad(-400 * Mil, 500 * Mil, 30 * Mil));
    layer.Add(Polygon({{700 * Mil, 1700 * Mil}, {900 * Mil, 1700 * Mil}}));
    return layer;
}

using clip_test::polygonsOf;

TPolygonSet singleRun(const TOutlineLists& aLayer, TClipOperation aOperation)
{
    return clip_test::singleRun(aLayer, aOperation, true);
}

bool samePoints(const TPolygon& a, const TPolygon& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const TIntPoint& p, const TIntPoint& q) { return p.X == q.X && p.Y == q.Y; });
}

bool before(const TPolygon& a, const TPolygon& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](const TIntPoint& p, const TIntPoint& q) {
        return p.X != q.X ? p.X < q.X : p.Y < q.Y;
    });
}

TEST(ClipperConnectorByOutline, GroupsGiveTheLoopsOfOneRunWithTheOutlinesRunFirst)
{
    const TOutlineLists layer = maskLayer();
    // The outline's own run: the outline with the five pads on its edges (the pad in the notch, clear
    // of its sides, is a group of its own).
    TOutlineLists nearOutline;
    nearOutline.Add(layer[0]);
    for (int i = layer.Count() - 9; i < layer.Count() - 4; ++i) {
        nearOutline.Add(layer[i]);
    }
    const struct {
        TClipOperation operation;
        bool outsideLast;  // the pad left of the board, the last shape given, gives the last loop
    } cases[] = {{coXor, true}, {coIntersection, false}, {coDifference, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        TOutlineLists grouped;
        TBoardOutlineObjectList::AddListsToObjectListFromObjectList(layer, grouped);
        ASSERT_TRUE(ClipByFirst(grouped, c.operation));
        TPolygonSet byGroups = polygonsOf(grouped);
        TPolygonSet single = singleRun(layer, c.operation);

        const TPolygonSet outlineRun = singleRun(nearOutline, c.operation);
        ASSERT_GE(byGroups.size(), outlineRun.size());
        for (std::size_t i = 0; i < outlineRun.size(); ++i) {
            EXPECT_TRUE(samePoints(byGroups[i], outlineRun[i])) << "loop " << i;
        }
        if (c.outsideLast) {
            const TPolygon& last = byGroups.back();
            EXPECT_GT(clip_test::polygonArea(last), 0);
            EXPECT_TRUE(std::all_of(last.begin(), last.end(), [](const TIntPoint& p) { return p.X < -300 * Mil; }));
        }

        // The same loops, each from the same first point in the same direction.
        std::sort(byGroups.begin(), byGroups.end(), before);
        std::sort(single.begin(), single.end(), before);
        ASSERT_EQ(byGroups.size(), single.size());
        for (std::size_t i = 0; i < single.size(); ++i) {
            EXPECT_TRUE(samePoints(byGroups[i], single[i])) << "loop " << i;
        }
    }
}

}  // namespace
