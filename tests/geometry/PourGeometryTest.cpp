// The shapes a pour keeps clear of, and the pour's copper against a plain difference of one run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/ClipperConnectorTestSupport.h"
#include "geometry/PourGeometry.h"

namespace {

using clip_test::polygonArea;

constexpr double kPi = std::numbers::pi;
// A circle drawn with 72 equal chords keeps this share of its area.
const double kChordShare = 36.0 / kPi * std::sin(kPi / 36.0);

double setArea(const TPolygonSet& aSet)
{
    double area = 0;
    for (const TPolygon& p : aSet) {
        area += polygonArea(p);
    }
    return area;
}

double distance(const TIntPoint& p, double x, double y) { return std::hypot(static_cast<double>(p.X) - x, static_cast<double>(p.Y) - y); }

struct ShapeCase {
    std::string name;
    TPolygonSet shape;
    double area;      // of the exact shape
    double roundArea; // the part of it bounded by circles, which the chords cut
};

TEST(PourGeometry, ShapesRunAnticlockwiseWithTheAreaOfTheirExactShape)
{
    const double r = 50000;
    const std::vector<ShapeCase> cases = {
        {"disc", {PourCircle(1000, -2000, r)}, kPi * r * r, kPi * r * r},
        {"line", {PourRoundedLine(0, 0, 300000, 400000, 2 * r)}, 500000 * 2 * r + kPi * r * r, kPi * r * r},
        {"line of no length", {PourRoundedLine(7, 7, 7, 7, 2 * r)}, kPi * r * r, kPi * r * r},
        {"quarter arc", PourArcBand(0, 0, 400000, 0, 90, 2 * r), kPi / 2 * 400000 * 2 * r + kPi * r * r, 0},
        {"arc over 0 degrees", PourArcBand(0, 0, 400000, 315, 45, 2 * r), kPi / 2 * 400000 * 2 * r + kPi * r * r, 0},
        {"ring", PourArcBand(0, 0, 400000, 0, 360, 2 * r), kPi * (450000.0 * 450000 - 350000.0 * 350000), 0},
        {"turned rectangle", {PourRectangle(5000, 5000, 300000, 100000, 0, 30)}, 300000.0 * 100000, 0},
        {"rounded rectangle", {PourRectangle(0, 0, 300000, 100000, 20000, 90)},
         300000.0 * 100000 - (4 - kPi) * 20000.0 * 20000, kPi * 20000.0 * 20000},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const TPolygon& p : c.shape) {
            ASSERT_GE(p.size(), 4u);
        }
        EXPECT_GT(polygonArea(c.shape.front()), 0);
        // The arcs' chords lose their share of the round parts; an arc band loses along its whole
        // length, at most the same share of it.
        const double lost = c.roundArea > 0 ? c.roundArea * (1 - kChordShare) : c.area * (1 - kChordShare);
        // Vertices rounded to whole units move the area by up to half a unit along the perimeter.
        const double rounding = 1e-5 * c.area;
        EXPECT_LE(setArea(c.shape), c.area + rounding);
        EXPECT_GE(setArea(c.shape), c.area - lost - rounding);
    }
}

TEST(PourGeometry, RoundEdgesAreEqualChordsWithTheirVerticesOnTheCircle)
{
    const TPolygon disc = PourCircle(100, 200, 15100);
    ASSERT_EQ(disc.size(), 72u);
    for (const TIntPoint& p : disc) {
        EXPECT_NEAR(distance(p, 100, 200), 15100, 1);
    }
    // The caps of a line: half circles about its ends, each 36 chords.
    const TPolygon line = PourRoundedLine(0, 0, 100000, 0, 20200);
    ASSERT_EQ(line.size(), 74u);
    for (const TIntPoint& p : line) {
        EXPECT_NEAR(std::min(distance(p, 0, 0), distance(p, 100000, 0)), 10100, 1);
    }
}

TEST(PourGeometry, GrownContoursMoveOutByTheGapAndTheirHolesShrink)
{
    const TPolygon square{{0, 0}, {0, 100000}, {100000, 100000}, {100000, 0}};  // clockwise
    const TPolygon hole{{40000, 40000}, {60000, 40000}, {60000, 60000}, {40000, 60000}};
    const TPolygonSet grown = PourGrowContours({square}, {hole}, 100);
    ASSERT_EQ(grown.size(), 2u);
    double outer = 0;
    double inner = 0;
    for (const TPolygon& p : grown) {
        (polygonArea(p) > 0 ? outer : inner) = polygonArea(p);
    }
    EXPECT_DOUBLE_EQ(outer, 100200.0 * 100200.0);
    EXPECT_DOUBLE_EQ(inner, -19800.0 * 19800.0);
}

// Random discs, lines and rings over a board: the pour's pieces (obstacles united by groups) against
// the outline less the obstacles in one run of the library.
TEST(PourGeometry, PourByGroupsGivesTheCopperOfOneRun)
{
    std::mt19937 random(52);
    std::uniform_real_distribution<double> at(0, 4000000);
    std::uniform_real_distribution<double> size(10000, 60000);
    TPolygonSet obstacles;
    for (int i = 0; i < 600; ++i) {
        const double x = at(random);
        const double y = at(random);
        switch (i % 3) {
        case 0: obstacles.push_back(PourCircle(x, y, size(random))); break;
        case 1: obstacles.push_back(PourRoundedLine(x, y, x + 4 * size(random), y + size(random), size(random))); break;
        default:
            for (TPolygon& p : PourArcBand(x, y, 2 * size(random), 0, 360, size(random) / 2)) {
                obstacles.push_back(std::move(p));
            }
        }
    }
    const TPolygon outline{{-100000, -100000}, {4100000, -100000}, {4100000, 4100000}, {-100000, 4100000}};
    TPourPieces pieces;
    ASSERT_TRUE(PourOutline(outline, obstacles, 0, pieces));
    TPolygonSet single;
    ASSERT_TRUE(ClipPolygonSets({outline}, obstacles, coDifference, single));

    int outers = 0;
    int holes = 0;
    double area = 0;
    std::size_t vertices = 0;
    for (const TPourPiece& piece : pieces) {
        ++outers;
        holes += static_cast<int>(piece.Holes.size());
        area += piece.Area;
        vertices += piece.Outer.size();
        for (const TPolygon& hole : piece.Holes) {
            vertices += hole.size();
        }
        EXPECT_GT(polygonArea(piece.Outer), 0);
        for (const TPolygon& hole : piece.Holes) {
            EXPECT_LT(polygonArea(hole), 0);
        }
    }
    int singleOuters = 0;
    std::size_t singleVertices = 0;
    for (const TPolygon& p : single) {
        singleOuters += polygonArea(p) > 0 ? 1 : 0;
        singleVertices += p.size();
    }
    EXPECT_EQ(vertices, singleVertices);
    EXPECT_GT(holes, 100);
    EXPECT_EQ(outers, singleOuters);
    EXPECT_EQ(outers + holes, static_cast<int>(single.size()));
    EXPECT_NEAR(area, setArea(single), 1e-8 * setArea(single));
}

struct BorderCase {
    std::string name;
    std::function<TPolygonSet(TPourArcs&)> obstacles;
    int lines, arcs, circles;
    std::multiset<long> radii;  // of the arcs and circles, to the unit
    double largestSweep;        // of the arcs, in degrees (0: none)
};

// The pour's border read back: round edges as arcs of the circles they were drawn on, however small
// or cut short, sides as lines, and every loop closed.
TEST(PourGeometry, BorderContoursComeBackAsTheirSidesAndRoundEdges)
{
    const BorderCase cases[] = {
        {"a line 700 wide", [](TPourArcs& a) { return TPolygonSet{PourRoundedLine(0, 0, 1000000, 0, 700, &a)}; },
         2, 2, 0, {350, 350}, 180},
        {"a line 20200 wide, slanted",
         [](TPourArcs& a) { return TPolygonSet{PourRoundedLine(0, 0, 300000, 400000, 20200, &a)}; }, 2, 2, 0,
         {10100, 10100}, 180},
        {"a disc", [](TPourArcs& a) { return TPolygonSet{PourCircle(5000, 7000, 15100, &a)}; }, 0, 0, 1, {15100}, 0},
        {"a turned rectangle with round corners",
         [](TPourArcs& a) { return TPolygonSet{PourRectangle(0, 0, 50000, 30000, 5000, 30, &a)}; }, 4, 4, 0,
         {5000, 5000, 5000, 5000}, 90},
        {"a square grown with mitres", [](TPourArcs&) {
             return PourGrowContours({{{0, 0}, {40000, 0}, {40000, 40000}, {0, 40000}}}, {}, 100);
         }, 4, 0, 0, {}, 0},
        // The disc cuts the line's side: its arc ends where the side meets it.
        {"a disc over a line's end", [](TPourArcs& a) {
             return TPolygonSet{PourRoundedLine(0, 0, 100000, 0, 20000, &a), PourCircle(100000, 0, 15100, &a)};
         }, 2, 2, 0, {10000, 15100}, 360 - 2 * std::asin(10000.0 / 15100) * 180 / kPi},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPourArcs arcs;
        const TPolygon outline{{-2000000, -2000000}, {2000000, -2000000}, {2000000, 2000000}, {-2000000, 2000000}};
        TPourPieces pieces;
        ASSERT_TRUE(PourOutline(outline, c.obstacles(arcs), 0, pieces));
        ASSERT_EQ(pieces.size(), 1u);
        ASSERT_EQ(pieces[0].Holes.size(), 1u);
        TOutlineLists lists;
        ASSERT_TRUE(PourBorderToOutlineLists(pieces, arcs, lists));
        ASSERT_EQ(lists.Count(), 2);
        const TBoardOutlineObjectList& hole = *lists[1];
        int lines = 0, arcCount = 0, circles = 0;
        std::multiset<long> radii;
        double largest = 0;
        for (int i = 0; i < hole.Count(); ++i) {
            const TOutlineObject& e = *hole.GetRecord(i);
            const TOutlineObject& next = *hole.GetRecord((i + 1) % hole.Count());
            if (e.FElement != etCircle) {
                EXPECT_NEAR(e.FX2, next.FX1, 1e-6);
                EXPECT_NEAR(e.FY2, next.FY1, 1e-6);
            }
            if (e.FElement == etLine) {
                ++lines;
                continue;
            }
            e.FElement == etCircle ? ++circles : ++arcCount;
            radii.insert(std::lround(e.FRad));
            if (e.FElement == etArc) {
                const double sweep = std::fmod(e.FIsCw ? e.FStartAngle - e.FEndAngle : e.FEndAngle - e.FStartAngle + 360,
                                               360.0);
                largest = std::max(largest, sweep < 0 ? sweep + 360 : sweep);
            }
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(arcCount, c.arcs);
        EXPECT_EQ(circles, c.circles);
        EXPECT_EQ(radii, c.radii);
        EXPECT_NEAR(largest, c.largestSweep, 0.1);
    }
}

}  // namespace
