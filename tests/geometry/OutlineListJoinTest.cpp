// Joining: re-closing shapes and merging collinear neighbouring lines.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/OutlineList.h"

namespace {

struct Seg {
    double x1, y1, x2, y2;
};

// Builds a fresh list with one line element per segment, in the given order, which matters because
// only neighbours in the list can merge.
TBoardOutlineObjectList lines(const std::vector<Seg>& segs)
{
    TBoardOutlineObjectList list;
    for (const Seg& s : segs) {
        list.AddLine(s.x1, s.y1, s.x2, s.y2);
    }
    return list;
}

}  // namespace

// A line made by a merge is not merged again in the same call, so three collinear lines leave two
// and four leave two. Gradients are compared with a tolerance: slopes 1 and 1.005 merge, slopes 0
// and 0.02 do not.
TEST(OutlineListJoin, CollinearNeighboursMergeInDisjointPairs)
{
    struct Case {
        const char* name;
        std::vector<Seg> in;
        // Expected return value, which in each row equals the size of in minus the size of out.
        int removed;
        std::vector<Seg> out;
    } cases[] = {
        {"two collinear", {{0, 0, 1, 1}, {1, 1, 3, 3}}, 1, {{0, 0, 3, 3}}},
        {"three collinear: the first two merge", {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 5, 0}}, 1,
         {{0, 0, 2, 0}, {2, 0, 5, 0}}},
        {"four collinear: two pairs, no line inside another",
         {{0, 0, 0, 1}, {0, 1, 0, 2}, {0, 2, 0, 3}, {0, 3, 0, 4}}, 2, {{0, 0, 0, 2}, {0, 2, 0, 4}}},
        {"a corner ends the run", {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 1, 2}}, 1, {{0, 0, 1, 0}, {1, 0, 1, 2}}},
        {"gradients within 0.01", {{0, 0, 100, 100}, {100, 100, 200, 200.5}}, 1, {{0, 0, 200, 200.5}}},
        {"gradients 0.02 apart", {{0, 0, 100, 0}, {100, 0, 200, 2}}, 0, {{0, 0, 100, 0}, {100, 0, 200, 2}}},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list = lines(c.in);
        EXPECT_EQ(list.JoinAdjacentLinesWithSameGradient(), c.removed) << c.name;
        // Must stop the test on a mismatch, since the loop below indexes c.out by the list's
        // count.
        ASSERT_EQ(list.Count(), static_cast<int>(c.out.size())) << c.name;
        for (int i = 0; i < list.Count(); ++i) {
            const TOutlineObject& e = *list.GetRecord(i);
            const Seg& s = c.out[static_cast<std::size_t>(i)];
            // Exact comparison holds because a merged line keeps the first line's start and the
            // second line's end, with no averaging.
            EXPECT_EQ(e.FX1, s.x1) << c.name;
            EXPECT_EQ(e.FY1, s.y1) << c.name;
            EXPECT_EQ(e.FX2, s.x2) << c.name;
            EXPECT_EQ(e.FY2, s.y2) << c.name;
        }
    }

    // One arc in the list stops all merging, even of the two collinear lines ahead of it.
    TBoardOutlineObjectList withArc = lines({{0, 0, 1, 0}, {1, 0, 2, 0}});
    withArc.AddArc(0, 0, 0, 0, 0, 0, 1, 0, 90);
    EXPECT_EQ(withArc.JoinAdjacentLinesWithSameGradient(), 0);
    EXPECT_EQ(withArc.Count(), 3);

    // Each list is merged on its own: the first drops from 2 to 1, the second from 3 to 2 because
    // its last line turns a corner.
    TOutlineLists lists;
    lists.Add(std::make_shared<TBoardOutlineObjectList>(lines({{0, 0, 1, 0}, {1, 0, 2, 0}})));
    lists.Add(std::make_shared<TBoardOutlineObjectList>(lines({{0, 0, 0, 1}, {0, 1, 0, 2}, {0, 2, 1, 2}})));
    TBoardOutlineObjectList::JoinAdjacentLinesWithSameGradientForLists(lists);
    EXPECT_EQ(lists.GetRecord(0)->Count(), 1);
    EXPECT_EQ(lists.GetRecord(1)->Count(), 2);
}

TEST(OutlineListJoin, ReCalculateEndPointsClosesSmallGapsOrChangesNothing)
{
    // A square whose corners miss by up to 3 units.
    TBoardOutlineObjectList square = lines({{0, 0, 100, 2}, {101, 0, 100, 100}, {98, 101, 0, 100}, {0, 99, 0, 1}});
    square.fListName = "Outline";
    ASSERT_TRUE(square.ReCalculateEndPoints(5));
    ASSERT_EQ(square.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TOutlineObject& a = *square.GetRecord(i);
        // The modulo pairs the last line with the first, so the closing corner is checked too.
        const TOutlineObject& b = *square.GetRecord((i + 1) % 4);
        EXPECT_EQ(a.FX2, b.FX1) << i;
        EXPECT_EQ(a.FY2, b.FY1) << i;
    }
    EXPECT_EQ(square.fListName, "Outline");

    // The missing fourth side leaves a gap of 100 between (0, 100) and (0, 0), far beyond the
    // tolerance of 5.
    TBoardOutlineObjectList open = lines({{0, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 0, 100}});
    // Holds the element's pointer, so the later comparison tests identity rather than equal
    // coordinates.
    const auto before = open.GetRecord(0);
    EXPECT_FALSE(open.ReCalculateEndPoints(5));
    ASSERT_EQ(open.Count(), 3);
    EXPECT_EQ(open.GetRecord(0), before) << "the list keeps its own elements";
    EXPECT_EQ(open.GetRecord(2)->FX2, 0);
}
