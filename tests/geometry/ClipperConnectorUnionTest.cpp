// The union of many shapes, reached by groups of touching shapes and by bands across large groups,
// against one single run of the library over the same polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/ClipperConnector.h"
#include "geometry/ClipperConnectorTestSupport.h"
#include "geometry/CopperLayers.h"

namespace {

using copper_layers::CopperLayer;
using copper_layers::lyTracks;
using copper_layers::lyTracksWithHoles;

using clip_test::polygonsOf;

TPolygonSet singleRun(const TOutlineLists& aLayer, bool aOrient)
{
    return clip_test::singleRun(aLayer, coUnion, aOrient);
}

TOutlineLists copyOf(const TOutlineLists& aLists)
{
    TOutlineLists copy;
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aLists, copy);
    return copy;
}

struct Summary {
    int outers = 0;
    int holes = 0;
    std::size_t vertices = 0;
    double area = 0.0;
};

Summary summarise(const TPolygonSet& aPolygons)
{
    Summary s;
    for (const TPolygon& p : aPolygons) {
        const double area = clip_test::polygonArea(p);
        ++(area > 0 ? s.outers : s.holes);
        s.vertices += p.size();
        s.area += area;
    }
    return s;
}

// Whether b is a, started at another vertex, every vertex within aUnits per coordinate.
bool sameCycle(const TPolygon& a, const TPolygon& b, std::int64_t aUnits)
{
    if (a.size() != b.size()) {
        return false;
    }
    auto near = [aUnits](const TIntPoint& p, const TIntPoint& q) {
        return std::llabs(p.X - q.X) <= aUnits && std::llabs(p.Y - q.Y) <= aUnits;
    };
    for (std::size_t start = 0; start < b.size(); ++start) {
        if (!near(a[0], b[start])) {
            continue;
        }
        bool all = true;
        for (std::size_t k = 1; k < a.size() && all; ++k) {
            all = near(a[k], b[(start + k) % b.size()]);
        }
        if (all) {
            return true;
        }
    }
    return false;
}

std::tuple<std::size_t, std::int64_t, std::int64_t> keyOf(const TPolygon& p)
{
    const auto lowest = std::min_element(p.begin(), p.end(), [](const TIntPoint& a, const TIntPoint& b) {
        return std::tie(a.X, a.Y) < std::tie(b.X, b.Y);
    });
    return {p.size(), lowest->X, lowest->Y};
}

// The same counts of outer outlines, holes and vertices, the same area within 1e-8 of it, and every
// polygon of aGrouped a polygon of aSingle (any start vertex, any order), each vertex within aUnits.
void expectSameUnion(const TPolygonSet& aGrouped, const TPolygonSet& aSingle, std::int64_t aUnits)
{
    const Summary g = summarise(aGrouped);
    const Summary s = summarise(aSingle);
    ASSERT_EQ(g.outers, s.outers);
    ASSERT_EQ(g.holes, s.holes);
    ASSERT_EQ(g.vertices, s.vertices);
    EXPECT_NEAR(g.area, s.area, 1e-8 * s.area);
    // Candidates by vertex count and lowest vertex, which moves by at most aUnits.
    std::vector<std::size_t> order(aSingle.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keyOf(aSingle[a]) < keyOf(aSingle[b]); });
    std::vector<bool> used(aSingle.size(), false);
    int unmatched = 0;
    for (const TPolygon& p : aGrouped) {
        const auto [size, x, y] = keyOf(p);
        auto at = std::lower_bound(order.begin(), order.end(), std::make_tuple(size, x - aUnits, y - aUnits - 1),
                                   [&](std::size_t i, const auto& key) { return keyOf(aSingle[i]) < key; });
        bool found = false;
        for (; at != order.end() && !found; ++at) {
            const auto [otherSize, otherX, otherY] = keyOf(aSingle[*at]);
            if (otherSize != size || otherX > x + aUnits) {
                break;
            }
            found = !used[*at] && sameCycle(p, aSingle[*at], aUnits);
            if (found) {
                used[*at] = true;
            }
        }
        unmatched += found ? 0 : 1;
    }
    EXPECT_EQ(unmatched, 0) << "of " << aGrouped.size() << " polygons";
}

TEST(ClipperConnectorUnion, SmallGroupsGiveExactlyThePolygonsOfOneRunWithTheFirstListsProperties)
{
    TOutlineLists layer = CopperLayer(4000, lyTracks);
    layer[0]->fListName = "Copper";
    const TPolygonSet single = singleRun(layer, true);
    TOutlineLists grouped = copyOf(layer);
    ASSERT_TRUE(ClipByFirstUnion(grouped));
    expectSameUnion(polygonsOf(grouped), single, 0);
    for (const TBoardOutlineObjectListPtr& list : grouped) {
        EXPECT_EQ(list->fListName, "Copper");
    }
}

// Large enough to be united in bands: most of its copper is one piece, crossing every cut, with holes
// on the cuts too.
constexpr int kBandedLayer = 4600;

TEST(ClipperConnectorUnion, ALargeGroupUnitedInBandsMovesNoVertexMoreThanOneUnit)
{
    const TOutlineLists layer = CopperLayer(kBandedLayer, lyTracksWithHoles);
    TOutlineLists grouped = copyOf(layer);
    ASSERT_TRUE(ClipByFirstUnion(grouped));
    const TPolygonSet single = singleRun(layer, true);
    ASSERT_GT(summarise(single).holes, 100);
    expectSameUnion(polygonsOf(grouped), single, 1);
}

// Two chains of 256 overlapping 64-gons joined by one shape across the gap: just enough vertices for two
// bands, so the cut falls three units right of the joining shape's corner V, whose next side rises one
// unit on its way across. Where that side crosses the cut it rounds onto V's level, in line with the side
// before V; V must stay, as in one run.
TEST(ClipperConnectorUnion, AVertexBesideACutStaysWhenTheCrossingRoundsInLineWithIt)
{
    TOutlineLists layer;
    auto chain = [&layer](double aFirstCentre) {
        for (int i = 0; i < 256; ++i) {
            std::vector<std::pair<double, double>> corners;
            for (int k = 0; k < 64; ++k) {
                const double a = 2 * std::numbers::pi * k / 64;
                corners.emplace_back(aFirstCentre + i * 15000.0 + 10000 * std::cos(a), 10000 + 10000 * std::sin(a));
            }
            layer.Add(copper_layers::Polygon(corners));
        }
    };
    chain(0);
    chain(6000000);
    const double leftEnd = 255 * 15000.0, corner = 5000000, rightStart = 6000000;
    layer.Add(copper_layers::Polygon({{leftEnd, 7000}, {corner, 7000}, {rightStart, 7001}, {rightStart, 13000}, {leftEnd, 13000}}));
    TOutlineLists grouped = copyOf(layer);
    ASSERT_TRUE(ClipByFirstUnion(grouped));
    const TPolygonSet single = singleRun(layer, true);
    ASSERT_EQ(single.size(), 1u);
    ASSERT_TRUE(std::any_of(single[0].begin(), single[0].end(), [&](const TIntPoint& p) {
        return p.X == static_cast<std::int64_t>(corner) && p.Y == 7000;
    }));
    expectSameUnion(polygonsOf(grouped), single, 1);
}

// Round pads stroked as a circle closing a little past its start (the last side crosses the first
// but one) still let their group be banded, and the result is one run's.
TEST(ClipperConnectorUnion, CirclesClosingPastTheirStartStillGiveOneRunsUnion)
{
    TOutlineLists layer = CopperLayer(kBandedLayer, lyTracksWithHoles);
    const double m = copper_layers::Mil;
    for (int i = 0; i < 200; ++i) {
        const double cx = (i % 20) * 170 * m + 25 * m, cy = (i / 20) * 170 * m + 25 * m, r = 12 * m;
        std::vector<std::pair<double, double>> ring;
        for (int k = 0; k <= 24; ++k) {
            const double a = 2 * std::numbers::pi * (k == 24 ? 24.35 : k) / 24;
            ring.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        layer.Add(copper_layers::Polygon(ring));
    }
    TOutlineLists grouped = copyOf(layer);
    ASSERT_TRUE(ClipByFirstUnion(grouped));
    expectSameUnion(polygonsOf(grouped), singleRun(layer, true), 1);
}

// Where a winding number can cancel another, the group keeps its one run: subjects running the other
// way (kept as they run) or a subject crossing itself.
TEST(ClipperConnectorUnion, SubjectsRunningBothWaysKeepTheirGroupInOneRun)
{
    // Every fifth shape runs the other way: where it overlaps another of the group, they cancel.
    TOutlineLists reversed = CopperLayer(kBandedLayer, lyTracksWithHoles);
    for (int i = 5; i < reversed.Count(); i += 5) {
        reversed[i]->ReverseDirectionOfShape();
    }
    TOutlineLists asTheyRun = copyOf(reversed);
    ASSERT_TRUE(UnionOutlineListsWithFirst(asTheyRun));
    expectSameUnion(polygonsOf(asTheyRun), singleRun(reversed, false), 0);
}

TEST(ClipperConnectorUnion, ASubjectCrossingItselfKeepsItsGroupInOneRun)
{
    // A bow tie whose small lobe runs against its large one, over pads far apart in the group: the
    // small lobe cancels the copper it covers.
    TOutlineLists crossing = CopperLayer(kBandedLayer, lyTracksWithHoles);
    const double m = copper_layers::Mil;
    crossing.Add(copper_layers::Polygon({{0, 0}, {2000 * m, 1000 * m}, {2000 * m, 0}, {0, 1000 * m}, {-200 * m, 500 * m}}));
    TOutlineLists oriented = copyOf(crossing);
    ASSERT_TRUE(ClipByFirstUnion(oriented));
    expectSameUnion(polygonsOf(oriented), singleRun(crossing, true), 0);
}

}  // namespace
