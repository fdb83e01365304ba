// The grouped union of a layer against one single run over the same shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "geometry/ShapeBuilder.h"
#include "pcb/PolygonClipperTestSupport.h"
#include "pcb/detail/GroupedUnion.h"

using namespace clipper_test;

namespace {

constexpr double Mil = 10000.0;

// Pads on a grid of the given pitch, each with a track of random direction and length to about the
// next pad: with a pitch of 50 mil the grid is one connected copper area, with wider pitches the
// pads stand apart. Cluster by cluster, each shifted by aClusterGap.
TOutlineLists padsAndTracks(int aClusters, int aColumns, int aRows, double aClusterGap, unsigned aSeed)
{
    std::mt19937 rng(aSeed);
    std::uniform_real_distribution<double> jitter(-5 * Mil, 5 * Mil);
    TBoardOutlineObjectList elements;
    for (int c = 0; c < aClusters; ++c) {
        for (int i = 0; i < aColumns * aRows; ++i) {
            const double x = c * aClusterGap + (i % aColumns) * 50 * Mil;
            const double y = (i / aColumns) * 50 * Mil;
            elements.AddFromRecord(*pad(x, y, 30 * Mil, 20 * Mil)->GetRecord(0));
            const bool across = rng() % 2 == 0;
            const int last = elements.AddLine(x, y, x + (across ? 50 * Mil : 0) + jitter(rng),
                                              y + (across ? 0 : 50 * Mil) + jitter(rng));
            elements.GetRecord(last)->fWidthOrHeight = 8 * Mil;
        }
    }
    TOutlineLists shapes;
    EXPECT_TRUE(elements.ElementsToPolygons(1000, shapes));
    return shapes;
}

// The layer united grouped (in batches of aBatchSize) and in one single run, each on copies.
void uniteBothWays(const TOutlineLists& aLayer, int aBatchSize, TOutlineLists& aGrouped, TOutlineLists& aSingle)
{
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aLayer, aGrouped);
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aLayer, aSingle);
    ASSERT_TRUE(clipper_detail::UniteLayerShapes(aGrouped, aBatchSize));
    ASSERT_TRUE(ShapesUnion(aSingle));
}

struct Shape {
    TPolygon points;
    double area = 0;
};

// Each result polygon, started at its lowest vertex so that start vertices do not matter.
std::vector<Shape> shapesOf(const TOutlineLists& aLists)
{
    std::vector<Shape> result;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        Shape s{OutlineListToPolygon(*list), OutlineListArea(*list)};
        const auto lowest =
            std::min_element(s.points.begin(), s.points.end(),
                             [](const TIntPoint& a, const TIntPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
        std::rotate(s.points.begin(), lowest, s.points.end());
        result.push_back(std::move(s));
    }
    return result;
}

struct Counts {
    int outer = 0;
    int holes = 0;
    std::size_t vertices = 0;
    double area = 0;
    bool operator==(const Counts&) const = default;
};

Counts countsOf(const std::vector<Shape>& aShapes)
{
    Counts c;
    for (const Shape& s : aShapes) {
        (s.area > 0 ? c.outer : c.holes) += 1;
        c.vertices += s.points.size();
        c.area += s.area;
    }
    return c;
}

bool near(const TIntPoint& a, const TIntPoint& b, std::int64_t aUnits)
{
    return std::llabs(a.X - b.X) <= aUnits && std::llabs(a.Y - b.Y) <= aUnits;
}

// Every shape of aGrouped has a partner in aSingle of the same direction and vertex count whose
// vertices, followed round from the one nearest its first, lie within aUnits of its own.
void expectSameShapes(const std::vector<Shape>& aGrouped, const std::vector<Shape>& aSingle, std::int64_t aUnits)
{
    std::vector<bool> used(aSingle.size(), false);
    for (const Shape& g : aGrouped) {
        bool matched = false;
        for (std::size_t k = 0; k < aSingle.size() && !matched; ++k) {
            const Shape& s = aSingle[k];
            if (used[k] || (s.area > 0) != (g.area > 0) || s.points.size() != g.points.size()) {
                continue;
            }
            const auto start = std::find_if(s.points.begin(), s.points.end(),
                                            [&](const TIntPoint& p) { return near(p, g.points[0], aUnits); });
            if (start == s.points.end()) {
                continue;
            }
            const std::size_t offset = static_cast<std::size_t>(start - s.points.begin());
            bool all = true;
            for (std::size_t i = 0; i < g.points.size() && all; ++i) {
                all = near(g.points[i], s.points[(i + offset) % s.points.size()], aUnits);
            }
            if (all) {
                used[k] = matched = true;
            }
        }
        EXPECT_TRUE(matched) << "a grouped shape of " << g.points.size() << " vertices has no partner";
    }
}

TEST(GroupedUnion, SeparateGroupsGiveTheVerticesOfOneRun)
{
    // Eight clusters of 40 shapes, 200 mil apart: grouped, each group in one run.
    const TOutlineLists layer = padsAndTracks(8, 4, 5, 400 * Mil, 11);
    ASSERT_EQ(layer.Count(), 320);
    layer[0]->fListName = "first";
    TOutlineLists grouped;
    TOutlineLists single;
    uniteBothWays(layer, 100, grouped, single);
    ASSERT_FALSE(HasFatalFailure());

    const std::vector<Shape> g = shapesOf(grouped);
    const std::vector<Shape> s = shapesOf(single);
    EXPECT_EQ(countsOf(g), countsOf(s));
    EXPECT_GE(g.size(), 8u);
    expectSameShapes(g, s, 0);
    for (const TBoardOutlineObjectListPtr& list : grouped) {
        EXPECT_EQ(list->fListName, "first");
    }
}

TEST(GroupedUnion, BatchedGroupStaysWithinOneUnit)
{
    // One connected area of 1,152 shapes, united in batches of 100.
    const TOutlineLists layer = padsAndTracks(1, 24, 24, 0, 7);
    TOutlineLists grouped;
    TOutlineLists single;
    uniteBothWays(layer, 100, grouped, single);
    ASSERT_FALSE(HasFatalFailure());

    const std::vector<Shape> g = shapesOf(grouped);
    const std::vector<Shape> s = shapesOf(single);
    const Counts cg = countsOf(g);
    const Counts cs = countsOf(s);
    EXPECT_EQ(cg.outer, cs.outer);
    EXPECT_EQ(cg.holes, cs.holes);
    EXPECT_EQ(cg.vertices, cs.vertices);
    EXPECT_LE(std::fabs(cg.area - cs.area), 1e-8 * std::fabs(cs.area));
    expectSameShapes(g, s, 1);
}

TEST(GroupedUnion, RefusesWhatTheSingleRunRefuses)
{
    TOutlineLists layer = padsAndTracks(1, 3, 3, 0, 3);
    auto withArc = newList("arc");
    withArc->AddCircle(0, 0, Mil);
    layer.Add(withArc);
    const int count = layer.Count();
    EXPECT_FALSE(clipper_detail::UniteLayerShapes(layer, 4));
    EXPECT_EQ(layer.Count(), count);
    EXPECT_EQ(layer[count - 1], withArc);
}

}  // namespace
