/*
 * Checks the clean-up of tracks on a simulated board: finding zero-length objects, merging or
 * deleting collinear tracks, and finding orphans. The merge and containment tests are tables in
 * which each case draws its tracks, runs one routine and reads the layer back as plain lines to
 * compare with the expected ones. Those cases use a new board each, since tracks left by an
 * earlier case could join the next one's. Dialogs and progress runs are recorded, so the tests can
 * also check what the user would have been shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb/BoardIterators.h"
#include "pcb/TrackCleanupChecks.h"
#include "platform/host/sim/SimClient.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "support/InterfaceListIds.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::Ids;
using testsupport::IdsOf;
using testsupport::PcbBoardFixture;
using Strings = std::vector<std::string>;

// Comparison is exact and takes the ends in order, so the same track drawn the other way round is
// a different line. The expected lists therefore fix direction as well as place.
struct Line {
    TCoord x1, y1, x2, y2;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& l, std::ostream* os) { *os << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ")"; }

Line lineOf(const IPCB_Track& t) { return {t.GetState_X1(), t.GetState_Y1(), t.GetState_X2(), t.GetState_Y2()}; }

std::vector<Line> tracksOn(const PcbBoardFixture& f, TV7_Layer layer)
{
    TInterfaceList tracks;
    CollectBoardPrimitives(f.board, tracks, TObjectSet{eTrackObject}, TV6_LayerSet{LayerToV6(layer)});
    std::vector<Line> lines;
    for (const auto& t : tracks)
        lines.push_back(lineOf(*std::dynamic_pointer_cast<IPCB_Track>(t)));
    return lines;
}

// The lines moved onto the board, away from its origin.
std::vector<Line> onBoard(const std::vector<Line>& lines)
{
    // Drawn and expected lines both get this offset, so the tables can count from zero: (0,
    // 0)-(100000, 0) lies on the board at (2000000, 2000000)-(2100000, 2000000).
    constexpr TCoord kAt = 2000000;
    std::vector<Line> moved;
    for (const auto& l : lines)
        moved.push_back({l.x1 + kAt, l.y1 + kAt, l.x2 + kAt, l.y2 + kAt});
    return moved;
}

void addTracks(PcbBoardFixture& board, const std::vector<Line>& lines)
{
    for (const auto& l : onBoard(lines))
        board.AddTrack(l.x1, l.y1, l.x2, l.y2);
}

class TrackCleanupChecksTest : public ::testing::Test {
protected:
    // The order of the members matters: each scope is declared after the object it installs, so it
    // is built from a finished one and destroyed before it.
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder dialogScope{dialogs};
    PcbBoardFixture f;
};

TEST_F(TrackCleanupChecksTest, ZeroLengthTracksAndArcs)
{
    struct Case {
        const char* name;
        std::shared_ptr<IPCB_Primitive> primitive;
        TCoord tolerance;
        bool zero;
    };
    const TCoord x = 5000000, y = 5000000;
    const auto arc = [&](TCoord radius, double start, double end) { return f.AddArc(x, y, radius, start, end)->Handle(); };
    // Tracks are measured end to end and the tolerance is inclusive: offsets of 120 and 160 make
    // exactly 200 and count, 150 and 200 make 250 and do not. With tolerance 0, a 0.7 degree arc
    // counts at radius 8000, about 98 units long, but not at 12000, about 147; a tolerance of 200
    // takes the latter in. A full circle does not count although its ends coincide, nor does a
    // small fill.
    const std::vector<Case> cases = {
        {"track 150 long", f.AddTrack(x, y, x + 150, y)->Handle(), 200, true},
        {"track 200 long", f.AddTrack(x, y, x + 120, y + 160)->Handle(), 200, true},
        {"track 250 long", f.AddTrack(x, y, x + 150, y + 200)->Handle(), 200, false},
        {"arc 45 to 45", arc(5000000, 45, 45), 0, true},
        {"full circle of radius 500", arc(500, 0, 360), 200, false},
        {"radius 8000 over 0.7 degree", arc(8000, 30.2, 30.9), 0, true},
        {"radius 12000 over 0.7 degree", arc(12000, 30.2, 30.9), 0, false},
        {"radius 12000 with its ends within the tolerance", arc(12000, 30.2, 30.9), 200, true},
        {"radius 8000 over 2 degrees", arc(8000, 30, 32), 0, false},
        {"fill", f.AddFill(x, y, x + 10, y + 10)->Handle(), 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TInterfaceList result;
        FindZeroLengthObjects({c.primitive}, result, c.tolerance);
        EXPECT_EQ(result.size(), c.zero ? 1u : 0u);
    }
}

TEST_F(TrackCleanupChecksTest, ZeroLengthObjectsSelectedAndReportedOrDeleted)
{
    const TV7_Layer layer = MechanicalLayerValue(1);
    f.board->Stack()->Others()->Mechanical(1)->SetState_LayerName("Mechanical 1");
    const auto z1 = f.AddTrack(1000000, 1000000, 1000000, 1000000, 100000, layer);
    const auto keep = f.AddTrack(1000000, 1000000, 3000000, 1000000, 100000, layer);
    const auto z2 = f.AddTrack(2000000, 2000000, 2000100, 2000000, 100000, layer);
    const auto z3 = f.AddArc(3000000, 3000000, 5000, 10, 10, 100000, layer);
    f.AddTrack(4000000, 4000000, 4000000, 4000000);  // on another layer

    // With deletion off the result is false even though three objects are found; they are
    // selected, and one dialog gives their number.
    EXPECT_FALSE(CheckZeroLengthObjectsOnLayer(f.board, layer, false, 200));
    for (const auto& p : {z1->Handle(), z2->Handle(), z3->Handle()})
        EXPECT_TRUE(p->GetState_Selected());
    EXPECT_FALSE(keep->GetState_Selected());
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].Text,
              "There are 3 zero length tracks or arcs on Mechanical 1\n\rUse Jump to Selection to locate them.");
    EXPECT_EQ(dialogs->Requests()[0].Buttons, MsgButton(mbOK));
    EXPECT_EQ(CountZeroLengthObjectsOnLayer(f.board, layer, false, 200), 3);

    TInterfaceList all;
    // Layer 0 takes in the whole board: the three objects above and the track on the other layer.
    CollectZeroLengthObjects(f.board, 0, 200, all);
    EXPECT_EQ(all.size(), 4u);

    // True means that something was deleted. The repeat below finds nothing and gives false again,
    // so false alone does not tell whether the layer still holds such objects.
    EXPECT_TRUE(CheckZeroLengthObjectsOnLayer(f.board, layer, true, 200));
    EXPECT_EQ(tracksOn(f, layer), (std::vector<Line>{lineOf(*keep)}));
    EXPECT_FALSE(CheckZeroLengthObjectsOnLayer(f.board, layer, false, 200));
    EXPECT_EQ(CountZeroLengthObjectsOnLayer(f.board, layer, true, 200), 0);
    EXPECT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_FALSE(CheckZeroLengthObjectsOnLayer(nullptr, layer, false, 200));
}

TEST_F(TrackCleanupChecksTest, JoinKindsAndExtensions)
{
    // A runs from (100000, 0) to (200000, 0); B shares one of its ends and continues it.
    struct Case {
        Line b;
        // Tells which ends meet: 0 for start to start, 1 for A's start to B's end, 2 for A's end
        // to B's start, 3 for end to end.
        int kind;
        Line merged;
    };
    const std::vector<Case> cases = {
        {{100000, 0, 0, 0}, 0, {0, 0, 200000, 0}},
        {{0, 0, 100000, 0}, 1, {0, 0, 200000, 0}},
        {{200000, 0, 300000, 0}, 2, {100000, 0, 300000, 0}},
        {{300000, 0, 200000, 0}, 3, {100000, 0, 300000, 0}},
        // Doubling back over A keeps A whole.
        {{200000, 0, 150000, 0}, 2, {100000, 0, 200000, 0}},
        // Doubling back past A's other end: B alone spans the run, taken in A's direction.
        {{200000, 0, 50000, 0}, 2, {50000, 0, 200000, 0}},
        {{100001, 1, 0, 0}, 0, {0, 0, 200000, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto a = f.AddTrack(100000, 0, 200000, 0);
        const auto b = f.AddTrack(c.b.x1, c.b.y1, c.b.x2, c.b.y2);
        int kind = -1;
        ASSERT_TRUE(CollinearJoinKind(*a, *b, kind));
        EXPECT_EQ(kind, c.kind);
        ExtendTrackOverTrack(a, *b, kind);
        EXPECT_EQ(lineOf(*a), c.merged);
    }
    int kind = -1;
    // Ends one unit apart in x and y still meet, as the last case shows; two units in x no longer
    // do.
    EXPECT_FALSE(CollinearJoinKind(*f.AddTrack(0, 0, 100000, 0), *f.AddTrack(100002, 0, 200000, 0), kind));
    // A vertical track has no finite slope, so a fixed large value takes its place. In the next
    // line the direction drawn does not matter: -50 / -100 is 0.5.
    EXPECT_DOUBLE_EQ(TrackSlope(*f.AddTrack(5, 0, 5, 100)), 1000000.0);
    EXPECT_DOUBLE_EQ(TrackSlope(*f.AddTrack(100, 50, 0, 0)), 0.5);
}

TEST_F(TrackCleanupChecksTest, CollinearTracksMerged)
{
    struct Case {
        const char* name;
        std::vector<Line> tracks;
        std::vector<Line> after;
    };
    // Touching is not enough, the gradients must agree too: 200 / 100000 = 0.002 already keeps two
    // tracks apart. The chain of three must shrink to one, so a merged track has to be able to
    // merge again.
    const std::vector<Case> cases = {
        {"continuation", {{0, 0, 100000, 0}, {100000, 0, 300000, 0}}, {{0, 0, 300000, 0}}},
        {"chain of three", {{0, 0, 100000, 0}, {100000, 0, 200000, 0}, {200000, 0, 300000, 0}}, {{0, 0, 300000, 0}}},
        {"vertical", {{0, 0, 0, 100000}, {0, 200000, 0, 100000}}, {{0, 0, 0, 200000}}},
        {"parallel apart", {{0, 0, 100000, 0}, {0, 50000, 100000, 50000}}, {{0, 0, 100000, 0}, {0, 50000, 100000, 50000}}},
        {"gradients 0.002 apart",
         {{0, 0, 100000, 0}, {100000, 0, 200000, 200}},
         {{0, 0, 100000, 0}, {100000, 0, 200000, 200}}},
        {"doubling back", {{0, 0, 100000, 0}, {100000, 0, 50000, 0}}, {{0, 0, 100000, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture board;
        const auto fresh = std::make_shared<sim::SimClient>();
        const ScopedHostClient scope(fresh);
        addTracks(board, c.tracks);
        // Lies just where the continuation case's tracks lie, but on the bottom layer, so it must
        // be neither merged nor counted in the progress run.
        board.AddTrack(2000000, 2000000, 2300000, 2000000, 100000, BottomLayerValue());
        MergeCollinearTracks(board.board, TopLayerValue());
        EXPECT_EQ(tracksOn(board, TopLayerValue()), onBoard(c.after));
        EXPECT_EQ(tracksOn(board, BottomLayerValue()).size(), 1u);
        ASSERT_FALSE(fresh->ProgressRuns().empty());
        EXPECT_EQ(fresh->ProgressRuns()[0],
                  (sim::SimProgressRun{"Gradient Check", static_cast<int>(c.tracks.size()),
                                       static_cast<int>(c.tracks.size()), true}));
    }
}

TEST_F(TrackCleanupChecksTest, ContainedCollinearTracksDeleted)
{
    struct Case {
        const char* name;
        std::vector<Line> tracks;
        std::vector<Line> after;
    };
    // A track goes only if it shares an end with a longer collinear one and lies inside it.
    // Reaching on from the shared end keeps both, as does lying inside with no end in common, and
    // of two equal tracks neither goes.
    const std::vector<Case> cases = {
        {"inside from one end", {{0, 0, 100000, 0}, {0, 0, 300000, 0}}, {{0, 0, 300000, 0}}},
        {"inside from the other end, reversed", {{300000, 0, 0, 0}, {300000, 0, 200000, 0}}, {{300000, 0, 0, 0}}},
        {"continuing beyond", {{0, 0, 100000, 0}, {100000, 0, 300000, 0}}, {{0, 0, 100000, 0}, {100000, 0, 300000, 0}}},
        {"inside without a shared end", {{0, 0, 300000, 0}, {100000, 0, 200000, 0}},
         {{0, 0, 300000, 0}, {100000, 0, 200000, 0}}},
        {"equal tracks", {{0, 0, 100000, 0}, {0, 0, 100000, 0}}, {{0, 0, 100000, 0}, {0, 0, 100000, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture board;
        addTracks(board, c.tracks);
        DeleteContainedCollinearTracks(board.board, TopLayerValue());
        EXPECT_EQ(tracksOn(board, TopLayerValue()), onBoard(c.after));
    }
    // The span's ends may come in either order and belong to it. The tolerance widens it: with
    // 0.001, 10.001 still passes and 10.01 does not.
    EXPECT_TRUE(ValueWithinSpan(5.0, 10.0, 5.0, 0.0));
    EXPECT_TRUE(ValueWithinSpan(10.001, 5.0, 10.0, 0.001));
    EXPECT_FALSE(ValueWithinSpan(10.01, 10.0, 5.0, 0.001));
}

TEST_F(TrackCleanupChecksTest, OrphanTracks)
{
    const TCoord cx = 5000000, cy = 5000000, r = 1000000;
    f.AddArc(cx, cy, r, 0, 90);  // starts at (cx + r, cy)
    const auto nearArc = f.AddTrack(cx + r + 5, cy, cx + 3 * r, cy);
    // Starts 6 and 8 units off the arc's start and crosses the track drawn before it, yet is an
    // orphan: crossing does not count, only ends that nearly meet. That earlier track starts 5
    // units from the arc and so is none.
    const auto apart = f.AddTrack(cx + r + 6, cy + 8, cx + r + 6, cy - 3 * r);
    const auto alone = f.AddTrack(0, 0, r, 0);
    const auto pairA = f.AddTrack(10 * r, 10 * r, 11 * r, 10 * r);
    const auto pairB = f.AddTrack(11 * r, 10 * r, 11 * r, 11 * r);
    f.AddTrack(0, 0, r, 0, 100000, BottomLayerValue());  // the same place on another layer
    // The list starts with an empty entry to show that results are appended after what it holds.
    TInterfaceList orphans{nullptr};
    FindOrphanTracks(f.board, TopLayerValue(), orphans);
    EXPECT_EQ(IdsOf(orphans), (Strings{"(empty)", apart->GetState_UniqueId(), alone->GetState_UniqueId()}));
    // Five is the number of tracks on the top layer; the arc and the bottom track are not in the
    // count.
    EXPECT_EQ(client->ProgressRuns().back(), (sim::SimProgressRun{"Finding Orphan Objects", 5, 5, true}));
    (void)nearArc;
    (void)pairA;
    (void)pairB;
}

}  // namespace
