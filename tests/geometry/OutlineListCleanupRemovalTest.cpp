// Further clean-up: removal of duplicate, zero-length and floating elements, traced-bitmap clean-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListTestSupport.h"

namespace {

using outline_test::identities;

// Plain coordinates, so cases can be written as literals and compared by value. The kind, centre
// and radius of an element are not carried.
struct Segment {
    double x1, y1, x2, y2;
};

std::vector<Segment> segmentsOf(const TBoardOutlineObjectList& list)
{
    std::vector<Segment> result;
    for (const TOutlineObjectPtr& e : list) {
        result.push_back({e->FX1, e->FY1, e->FX2, e->FY2});
    }
    return result;
}

void expectSegments(const TBoardOutlineObjectList& list, const std::vector<Segment>& expected, const std::string& name)
{
    const std::vector<Segment> got = segmentsOf(list);
    // A fatal failure here leaves only this helper, not the calling test; it keeps the loop from
    // indexing past the end of a shorter expected list.
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x1, expected[i].x1, 1e-6) << name << " element " << i;
        EXPECT_NEAR(got[i].y1, expected[i].y1, 1e-6) << name << " element " << i;
        EXPECT_NEAR(got[i].x2, expected[i].x2, 1e-6) << name << " element " << i;
        EXPECT_NEAR(got[i].y2, expected[i].y2, 1e-6) << name << " element " << i;
    }
}

void addLines(TBoardOutlineObjectList& list, const std::vector<Segment>& lines)
{
    for (const Segment& s : lines) {
        list.AddLine(s.x1, s.y1, s.x2, s.y2);
    }
}

enum Removal { rmDuplicates, rmZeroLength, rmFloating };

}  // namespace

TEST(OutlineListCleanupRemoval, RemovalsMoveTheSameElementsOutHighestIndexFirst)
{
    struct Case {
        const char* name;
        Removal op;
        std::function<void(TBoardOutlineObjectList&)> build;
        std::vector<int> removed;  // original indexes, in the order they arrive in the target list
    } cases[] = {
        {"duplicates: reversed line, equal arc, later repeat; circles and opposite arcs stay", rmDuplicates,
         [](TBoardOutlineObjectList& l) {
             // With a tolerance of 1, element 1 repeats element 0 backwards although one end is
             // 0.5 off, 3 equals arc 2, and 7 repeats 0 again. Arc 4 has the same ends but the
             // other direction. The later element of a pair goes and the first stays.
             l.AddLine(0, 0, 100, 0);
             l.AddLine(100, 0.5, 0, 0);
             l.AddArcExt(100, 0, 0, 0, 50, 0, 50, 0, 180, false);
             l.AddArcExt(100, 0, 0, 0, 50, 0, 50, 0, 180, false);
             l.AddArcExt(100, 0, 0, 0, 50, 0, 50, 0, 180, true);
             l.AddCircle(0, 0, 5);
             l.AddCircle(0, 0, 5);
             l.AddLine(0, 0, 100, 0);
         },
         {7, 3, 1}},
        {"duplicates: distinct lines stay", rmDuplicates,
         [](TBoardOutlineObjectList& l) { addLines(l, {{0, 0, 100, 0}, {0, 0, 100, 5}}); },
         {}},
        {"zero length: lines and arc chords, the last element too; circles stay", rmZeroLength,
         [](TBoardOutlineObjectList& l) {
             // An arc is judged by the distance between its ends, not by its sweep: element 2 is
             // given angles 3 to 357, but its ends are 0.5 apart, so it goes. Element 3 has a
             // chord of 20 and stays.
             l.AddLine(0, 0, 100, 0);
             l.AddLine(5, 5, 5, 5.5);
             l.AddArcExt(10, 0, 10, 0.5, 0, 0, 10, 3, 357, false);
             l.AddArcExt(10, 0, -10, 0, 0, 0, 10, 0, 180, false);
             l.AddCircle(0, 0, 0.2);
             l.AddLine(7, 7, 7, 7);
         },
         {5, 2, 1}},
        {"zero length: a list of one is left alone", rmZeroLength,
         [](TBoardOutlineObjectList& l) { l.AddLine(5, 5, 5, 5); }, {}},
        {"floating: a spur off a square goes, an arc never does", rmFloating,
         [](TBoardOutlineObjectList& l) {
             // The spur is element 4. It starts within 1 of the corner (0, 0) but its far end
             // meets nothing, and one free end is enough. That is also why both lines of the open
             // pair go in the next case.
             addLines(l, {{0, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 0, 100}, {0, 100, 0, 0}});
             l.AddLine(0.5, 0, -50, -50);
             l.AddArcExt(500, 0, 400, 0, 450, 0, 50, 0, 180, false);
         },
         {4}},
        {"floating: two lines meeting at one end both go", rmFloating,
         [](TBoardOutlineObjectList& l) { addLines(l, {{0, 0, 100, 0}, {100, 0, 100, 100}}); },
         {1, 0}},
        {"floating: a list of one is left alone", rmFloating,
         [](TBoardOutlineObjectList& l) { l.AddLine(0, 0, 100, 0); }, {}},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        c.build(list);
        // The pointers are taken before the call so that the comparison shows the very same
        // objects moving between the lists, not equal copies.
        const std::vector<TOutlineObjectPtr> before = identities(list);
        TBoardOutlineObjectList taken;
        taken.AddLine(-1, -1, -2, -2);  // what the target held stays in front
        bool result = false;
        switch (c.op) {
        case rmDuplicates: result = list.RemoveDuplicateLinesAndArcs(1, taken); break;
        case rmZeroLength: result = list.RemoveZeroLengthLinesAndArcs(1, taken); break;
        case rmFloating: result = list.RemoveFloatingLines(1, taken); break;
        }
        EXPECT_EQ(result, !c.removed.empty()) << c.name;
        std::vector<TOutlineObjectPtr> expectedTaken{taken.GetRecord(0)};
        std::vector<TOutlineObjectPtr> expectedKept;
        // The target's own element comes first, then the removed ones in falling index order, so
        // {7, 3, 1} means that the last duplicate arrives first. The rest must keep their old
        // order.
        for (int index : c.removed) {
            expectedTaken.push_back(before[static_cast<std::size_t>(index)]);
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (std::find(c.removed.begin(), c.removed.end(), static_cast<int>(i)) == c.removed.end()) {
                expectedKept.push_back(before[i]);
            }
        }
        EXPECT_EQ(identities(taken), expectedTaken) << c.name;
        EXPECT_EQ(identities(list), expectedKept) << c.name;
    }
}

namespace {

// The duplicates rule as stated, every pair met: what the sweep is compared with.
std::vector<bool> duplicatesByEveryPair(const TBoardOutlineObjectList& list, double aTol)
{
    // Only the later element of a pair is marked. One that is marked is still compared with those
    // after it: if B matches A, and C matches B but not A, both B and C are marked.
    std::vector<bool> marked(static_cast<std::size_t>(list.Count()), false);
    for (int i = 0; i < list.Count(); ++i) {
        const TOutlineObject& first = *list.GetRecord(i);
        // A circle is never the first of a pair, so two equal circles do not mark each other.
        if (first.FElement != etLine && first.FElement != etArc) {
            continue;
        }
        for (int j = i + 1; j < list.Count(); ++j) {
            if (list.GetRecord(j)->DuplicateObjectCheck(first, aTol)) {
                marked[static_cast<std::size_t>(j)] = true;
            }
        }
    }
    return marked;
}

// Lines, arcs and circles on a coarse grid, a third of them repeating an earlier element (either
// way round, some coordinates moved by about the tolerance); a few ends that are no finite numbers.
TBoardOutlineObjectList randomElements(std::mt19937& rng, int count, double scale)
{
    std::uniform_int_distribution<int> grid(0, 6);
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_real_distribution<double> jitter(-1.5, 1.5);
    // Large coordinates move by about the relative tolerance that a tolerance of 0 stands for.
    const double spread = scale > 1e6 ? scale * 1e-12 : 1.0;
    // Ten of the 20 equally likely draws add jitter, so about half of the values stay exact.
    const auto moved = [&](double v) { return kind(rng) < 10 ? v + spread * jitter(rng) : v; };
    const auto at = [&] { return scale * grid(rng); };
    TBoardOutlineObjectList list;
    for (int i = 0; i < count; ++i) {
        // Of 20 equal draws, 0 to 6 repeat an earlier element, 7 to 14 add a line, 15 to 17 an arc
        // and 18 a circle. The first element has nothing to repeat, so a draw below 7 falls
        // through to a line.
        const int k = kind(rng);
        if (i > 0 && k < 7) {
            const TOutlineObject& e = *list.GetRecord(std::uniform_int_distribution<int>(0, i - 1)(rng));
            const bool reversed = k < 3;
            // Adding the whole record first carries over the kind and the fields that are not
            // rewritten below; then the ends are set again from e, swapped when reversed.
            const int added = list.AddFromRecord(e);
            TOutlineObject& copy = *list.GetRecord(added);
            copy.FX1 = moved(reversed ? e.FX2 : e.FX1);
            copy.FY1 = moved(reversed ? e.FY2 : e.FY1);
            copy.FX2 = moved(reversed ? e.FX1 : e.FX2);
            copy.FY2 = moved(reversed ? e.FY1 : e.FY2);
            copy.FXC = moved(e.FXC);
        } else if (k < 15) {
            list.AddLine(at(), at(), at(), at());
        } else if (k < 18) {
            list.AddArcExt(at(), at(), at(), at(), at(), at(), scale, 0, 90, k % 2 == 0);
        } else if (k < 19) {
            list.AddCircle(at(), at(), scale);
        } else {
            list.AddLine(k % 2 == 0 ? NAN : INFINITY, at(), at(), at());
        }
    }
    return list;
}

}  // namespace

TEST(OutlineListCleanupRemoval, DuplicateRemovalFindsWhatEveryPairWouldFind)
{
    std::mt19937 rng(19);
    for (const double scale : {10.0, 1e9}) {
        // Tolerances of 0, below 0, NaN and infinity need no expected values of their own: the
        // removal must agree with whatever DuplicateObjectCheck answers for them.
        for (const double tol : {1.0, 0.5, 0.0, -1.0, double(NAN), double(INFINITY)}) {
            for (int round = 0; round < 20; ++round) {
                SCOPED_TRACE("scale " + std::to_string(scale) + " tolerance " + std::to_string(tol) + " round " +
                             std::to_string(round));
                TBoardOutlineObjectList list = randomElements(rng, 60, scale);
                // The marks and the pointers must both be taken before the removal, which shortens
                // the list and shifts its indexes.
                const std::vector<bool> expected = duplicatesByEveryPair(list, tol);
                const std::vector<TOutlineObjectPtr> before = identities(list);
                TBoardOutlineObjectList taken;
                list.RemoveDuplicateLinesAndArcs(tol, taken);
                std::vector<TOutlineObjectPtr> expectedTaken;
                std::vector<TOutlineObjectPtr> expectedKept;
                for (std::size_t i = 0; i < before.size(); ++i) {
                    (expected[i] ? expectedTaken : expectedKept).push_back(before[i]);
                }
                // The marked elements were gathered from the front, while the removal hands them
                // over from the highest index down.
                std::reverse(expectedTaken.begin(), expectedTaken.end());
                EXPECT_EQ(identities(taken), expectedTaken);
                EXPECT_EQ(identities(list), expectedKept);
            }
        }
    }
}

TEST(OutlineListCleanupRemoval, DuplicateRemovalOfManyLinesDoesNotMeetEveryPair)
{
    // 100,000 lines, every tenth repeating an earlier one backwards: meeting every pair takes a minute.
    std::mt19937 rng(100000);
    std::uniform_real_distribution<double> coordinate(0, 1e8);
    TBoardOutlineObjectList list;
    for (int i = 0; i < 100000; ++i) {
        // Line i repeats line i / 2 with its ends swapped and one moved by 0.5, inside the
        // tolerance of 1. The source may itself be a repeat: 19 copies 9, which copies 4. Random
        // lines over a range of 1e8 hardly ever match by chance, so 10,000 removals are expected.
        if (i % 10 == 9) {
            const TOutlineObject& earlier = *list.GetRecord(i / 2);
            list.AddLine(earlier.FX2, earlier.FY2 + 0.5, earlier.FX1, earlier.FY1);
        } else {
            list.AddLine(coordinate(rng), coordinate(rng), coordinate(rng), coordinate(rng));
        }
    }
    // Only the removal is timed, not the building of the list. Meeting every pair would take about
    // 5 billion comparisons.
    const auto start = std::chrono::steady_clock::now();
    TBoardOutlineObjectList taken;
    EXPECT_TRUE(list.RemoveDuplicateLinesAndArcs(1, taken));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(taken.Count(), 10000);
    EXPECT_LT(seconds, 10.0);
}

TEST(OutlineListCleanupRemoval, PixelStepsFoldIntoTheirNeighbours)
{
    // Pixel size 10: a staircase of one-pixel steps, and one that starts with a step.
    const std::vector<Segment> stairs{
        {0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 20, 10}, {20, 10, 20, 20}, {20, 20, 30, 20}};
    const std::vector<Segment> stepFirst{{0, 0, 0, 10}, {0, 10, 10, 10}, {10, 10, 10, 20}, {10, 20, 20, 20}};
    struct Case {
        const char* name;
        bool byStartPoint;
        std::vector<Segment> input, expected;
    } cases[] = {
        // Element 1 is stretched to the end of element 3 and element 2 goes.
        {"by start point: steps two apart", true, stairs,
         {{0, 0, 10, 0}, {10, 0, 10, 20}, {20, 10, 20, 20}, {20, 20, 30, 20}}},
        {"by start point: the first element is never a step", true, stepFirst, stepFirst},
        // Each step is replaced by its neighbours meeting at its middle height.
        {"steps between meeting neighbours", false, stairs, {{0, 0, 10, 5}, {10, 5, 20, 15}, {20, 15, 30, 20}}},
        {"a step whose neighbour ends elsewhere stays", false,
         {{0, 0, 10, 0}, {12, 0, 12, 10}, {12, 10, 20, 10}},
         {{0, 0, 10, 0}, {12, 0, 12, 10}, {12, 10, 20, 10}}},
        {"a step two pixels long stays", false,
         {{0, 0, 10, 0}, {10, 0, 10, 20}, {10, 20, 20, 20}},
         {{0, 0, 10, 0}, {10, 0, 10, 20}, {10, 20, 20, 20}}},
    };
    // In the meeting case the step at x = 10 climbs from 0 to 10, so the line before it now ends
    // at (10, 5) and the one after it starts there; the step at x = 20 gives (20, 15) likewise. In
    // the case that stays, the neighbour ends at x = 10 and the step stands at 12, a gap larger
    // than the 0.5 passed in.
    for (const Case& c : cases) {
        TOutlineLists lists;
        // Two equal lists go in, so a call that handled only the first would show up.
        for (int k = 0; k < 2; ++k) {
            lists.Add(std::make_shared<TBoardOutlineObjectList>());
            addLines(*lists.GetRecord(k), c.input);
        }
        using L = TBoardOutlineObjectList;
        const bool result = c.byStartPoint ? L::TrellumRemoveVerticlePixelLinesByStartPointForLists(10, 0.5, lists)
                                           : L::TrellumRemoveVerticlePixelLinesForLists(10, 0.5, lists);
        // The result is false whether or not steps were folded, so it does not report a change.
        EXPECT_FALSE(result) << c.name;
        expectSegments(*lists.GetRecord(0), c.expected, c.name);
        expectSegments(*lists.GetRecord(1), c.expected, c.name);
    }
}

TEST(OutlineListCleanupRemoval, BitmapStaircaseStepsBecomeSlopes)
{
    // Host units, 10000 to the mil; a step merges when it is vertical, the next element starts within
    // 10 mils of its start height and spans at most 20 mils.
    struct Case {
        // In the first case the step is 5 mils high and the run after it 10 mils wide, so they
        // merge into one slope; the second run is exactly 20 mils wide and still merges. In the
        // next case the tall step is 15 mils high and the later run 25 mils wide, so nothing
        // merges.
        const char* name;
        std::vector<Segment> input, expected;
        bool merged;
    } cases[] = {
        {"two short steps, the last pair merged without a repeat of the last element",
         {{0, 0, 0, 50000}, {0, 50000, 100000, 50000}, {100000, 50000, 100000, 100000},
          {100000, 100000, 300000, 100000}},
         {{0, 0, 100000, 50000}, {100000, 50000, 300000, 100000}},
         true},
        {"a tall step, then a run too long to merge",
         {{0, 0, 0, 150000}, {0, 150000, 100000, 150000}, {100000, 150000, 100000, 200000},
          {100000, 200000, 350000, 200000}, {350000, 200000, 350000, 250000}},
         {{0, 0, 0, 150000}, {0, 150000, 100000, 150000}, {100000, 150000, 100000, 200000},
          {100000, 200000, 350000, 200000}, {350000, 200000, 350000, 250000}},
         false},
        {"a merge in the middle, the last element kept",
         {{0, 0, 100000, 0}, {100000, 0, 100000, 50000}, {100000, 50000, 200000, 50000},
          {200000, 50000, 200000, 400000}},
         {{0, 0, 100000, 0}, {100000, 0, 200000, 50000}, {200000, 50000, 200000, 400000}},
         true},
        {"one element", {{0, 0, 0, 50000}}, {{0, 0, 0, 50000}}, false},
    };
    for (const Case& c : cases) {
        TBoardOutlineObjectList list;
        addLines(list, c.input);
        // Holding the first element shows that a merge must not edit it in place: in the first
        // case element 0 of the list ends at x = 100000 afterwards, while this object still ends
        // at 0.
        const TOutlineObjectPtr shared = list.GetRecord(0);
        EXPECT_EQ(list.SmoothBitMapShape(), c.merged) << c.name;
        expectSegments(list, c.expected, c.name);
        EXPECT_TRUE(list.ContainsLinesOnly()) << c.name;
        // Elements held elsewhere keep their coordinates.
        EXPECT_EQ(shared->FX2, c.input[0].x2) << c.name;
        EXPECT_EQ(shared->FY2, c.input[0].y2) << c.name;
    }
    TBoardOutlineObjectList empty;
    EXPECT_FALSE(empty.SmoothBitMapShape());
    EXPECT_EQ(empty.Count(), 0);
}
