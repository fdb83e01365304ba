/*
 * Runs the arc clean-up scans on a simulated board and compares what stays, the log, the progress
 * runs and the batches. The table-driven tests pass their rows through one check function, which
 * places the arcs, calls the scan handed to it and reads back the arcs still on the board. The
 * fixture installs the simulated host client before a test body builds a board, and the last test
 * has the host raise inside each operation to see that its brackets are closed again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pcb/ArcCleanupChecks.h"
#include "pcb/BoardIterators.h"
#include "pcb/DuplicateChecks.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimIterators.h"
#include "rtl/Exception.h"
#include "support/HostFailures.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

using Runs = std::vector<sim::SimProgressRun>;

constexpr TCoord kCentre = 1000000;
constexpr TCoord kRadius = 200000;

struct ArcSpec {
    double start;
    double end;
    TCoord dx = 0;  // centre moved along X
    TCoord radius = kRadius;
};

// An arc that is still on the board after the scan: its place in board order and its angles.
struct Left {
    int index;
    double start;
    double end;
    bool operator==(const Left&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a mismatch prints as #1 90-180 instead of
// raw bytes.
void PrintTo(const Left& l, std::ostream* os) { *os << "#" << l.index << " " << l.start << "-" << l.end; }

struct ScanCase {
    const char* name;
    std::vector<ArcSpec> arcs;
    std::vector<Left> left;
    int deleted;
};

std::vector<std::string> linesOf(const rtl::TStringList& log) { return {log.begin(), log.end()}; }

class ArcCleanupChecksTest : public ::testing::Test {
protected:
    using Scan = std::function<void(const std::shared_ptr<IPCB_Board>&, TV7_Layer, rtl::TStringList&)>;

    // Places the arcs in order, runs the scan on the top layer and compares what is left and the log.
    static void check(const ScanCase& c, const Scan& scan)
    {
        SCOPED_TRACE(c.name);
        PcbBoardFixture b;
        std::vector<std::shared_ptr<sim::SimArc>> arcs;
        for (const auto& a : c.arcs)
            arcs.push_back(b.AddArc(kCentre + a.dx, kCentre, a.radius, a.start, a.end));
        // An arc of the same circle on another layer is never touched.
        const auto other = b.AddArc(kCentre, kCentre, kRadius, 0, 90, 100000, BottomLayerValue());
        rtl::TStringList log;
        scan(b.board, TopLayerValue(), log);
        std::vector<Left> left;
        // A removed arc no longer has a board. The index kept is that of placement, so it tells
        // which arc took in the other.
        for (size_t i = 0; i < arcs.size(); ++i)
            if (arcs[i]->Board())
                left.push_back(Left{static_cast<int>(i), arcs[i]->GetState_StartAngle(), arcs[i]->GetState_EndAngle()});
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(linesOf(log), c.deleted == 0 ? std::vector<std::string>{}
                                               : std::vector<std::string>{"Deleted " + std::to_string(c.deleted) +
                                                                          " same orgin, same radius touching arcs"});
        EXPECT_TRUE(other->Board() && other->GetState_StartAngle() == 0 && other->GetState_EndAngle() == 90);
    }

    // Members are built in the order they are declared and destroyed in reverse: the client must
    // come first, because the scope takes it in its initialiser.
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
};

TEST_F(ArcCleanupChecksTest, TouchingArcsAreJoined)
{
    // The arc placed first survives a join and takes over an angle of the other. The limits lie
    // between 0.2 and 0.3 degrees for the ends and at 100 units for the centres. The two halves
    // meet at both ends: the first keeps its end at 180 and takes the second's start, also 180,
    // and this 180–180 is the full circle.
    const std::vector<ScanCase> cases = {
        {"continuation", {{0, 90}, {90, 180}}, {{0, 0, 180}}, 1},
        {"continuation met from its end", {{90, 180}, {0, 90}}, {{0, 0, 180}}, 1},
        {"across 360", {{270, 360}, {0, 90}}, {{0, 270, 90}}, 1},
        {"across 360 the other way", {{0, 90}, {270, 360}}, {{0, 270, 90}}, 1},
        {"ends 0.2 degrees apart", {{0, 90}, {90.2, 180}}, {{0, 0, 180}}, 1},
        {"ends 0.3 degrees apart", {{0, 90}, {90.3, 180}}, {{0, 0, 90}, {1, 90.3, 180}}, 0},
        {"centres 100 apart", {{0, 90}, {90, 180, 100}}, {{0, 0, 180}}, 1},
        {"centres 101 apart", {{0, 90}, {90, 180, 101}}, {{0, 0, 90}, {1, 90, 180}}, 0},
        {"radii 101 apart", {{0, 90}, {90, 180, 0, kRadius + 101}}, {{0, 0, 90}, {1, 90, 180}}, 0},
        {"three pieces", {{0, 90}, {90, 180}, {180, 270}}, {{0, 0, 270}}, 2},
        {"two halves make a full circle", {{0, 180}, {180, 360}}, {{0, 180, 180}}, 1},
        // Equal starts or equal ends overlap: A takes the union, whichever is met first.
        {"equal starts, longer first", {{0, 90}, {0, 45}}, {{0, 0, 90}}, 1},
        {"equal starts, shorter first", {{0, 45}, {0, 90}}, {{0, 0, 90}}, 1},
        {"equal ends, longer first", {{0, 90}, {45, 90}}, {{0, 0, 90}}, 1},
        {"equal ends, shorter first", {{45, 90}, {0, 90}}, {{0, 0, 90}}, 1},
        // The first arc takes in the second; the third, which starts where the second did, would take
        // it in again: a marked arc is never merged twice, and is counted and removed once.
        {"a marked arc is merged once", {{0, 90}, {90, 180}, {90, 135}}, {{0, 0, 180}, {2, 90, 135}}, 1},
        {"apart", {{0, 90}, {120, 180}}, {{0, 0, 90}, {1, 120, 180}}, 0},
    };
    for (const auto& c : cases)
        check(c, MergeTouchingArcs);
}

TEST_F(ArcCleanupChecksTest, OverlappingArcsOfOneCircleAreMerged)
{
    // Here the arc that starts first going round takes in the other, whichever was placed first:
    // 0–90 placed after 45–135 survives as index 1 with 0–135. Centre and radius have to match
    // exactly, as a difference of 1 already keeps arcs apart, and so does an equal start or an
    // equal end, which the touching scan joins.
    const std::vector<ScanCase> cases = {
        {"overlap", {{0, 90}, {45, 135}}, {{0, 0, 135}}, 1},
        {"overlap met the other way", {{45, 135}, {0, 90}}, {{1, 0, 135}}, 1},
        // B inside A: A keeps its whole span.
        {"inside, larger first", {{0, 180}, {45, 90}}, {{0, 0, 180}}, 1},
        {"inside, smaller first", {{45, 90}, {0, 180}}, {{1, 0, 180}}, 1},
        {"inside an arc ending at 360", {{270, 360}, {300, 330}}, {{0, 270, 360}}, 1},
        {"inside an arc across 360", {{300, 60}, {330, 30}}, {{0, 300, 60}}, 1},
        {"reaching round to the start", {{0, 180}, {90, 360}}, {{0, 0, 360}}, 1},
        {"touching", {{0, 90}, {90, 180}}, {{0, 0, 180}}, 1},
        // Arcs that do not meet are left apart.
        {"apart", {{0, 90}, {100, 135}}, {{0, 0, 90}, {1, 100, 135}}, 0},
        {"other radius", {{0, 90}, {45, 135, 0, kRadius + 1}}, {{0, 0, 90}, {1, 45, 135}}, 0},
        {"centre 1 apart", {{0, 90}, {45, 135, 1}}, {{0, 0, 90}, {1, 45, 135}}, 0},
        {"same start", {{0, 90}, {0, 45}}, {{0, 0, 90}, {1, 0, 45}}, 0},
        {"same end", {{0, 90}, {45, 90}}, {{0, 0, 90}, {1, 45, 90}}, 0},
    };
    for (const auto& c : cases)
        check(c, MergeOverlappingArcs);
}

TEST_F(ArcCleanupChecksTest, SmallArcsByChordAndSweep)
{
    // An arc has to pass both limits, a chord under 3000 and a sweep under 45. With chord = 2 ×
    // radius × sin(sweep / 2), radius 10000 and 10 degrees give 1743, which passes; at 44.9
    // degrees the sweep still passes but the chord, 7638, does not.
    PcbBoardFixture b;
    const auto small = b.AddArc(kCentre, kCentre, 10000, 0, 10);             // chord 1743
    const auto wide = b.AddArc(kCentre, kCentre, 20000, 0, 10);              // chord 3486
    const auto acrossZero = b.AddArc(kCentre, kCentre, 10000, 350, 10);     // plain difference 340
    const auto belowLimits = b.AddArc(kCentre, kCentre, 10000, 100, 144.9);  // chord 7638
    const auto tiny = b.AddArc(kCentre, kCentre, 100, 0, 44.9);             // chord 76
    b.AddArc(kCentre, kCentre, 10000, 0, 10, 100000, BottomLayerValue());
    TInterfaceList found;
    FindSmallArcs(b.board, TopLayerValue(), 3000, found, 45);
    EXPECT_EQ(found, (TInterfaceList{small->Handle(), tiny->Handle()}));

    rtl::TStringList log;
    DeleteSmallArcs(b.board, TopLayerValue(), 3000, log, 45);
    EXPECT_EQ(linesOf(log), std::vector<std::string>{"Deleted 2 small arcs"});
    EXPECT_TRUE(!small->Board() && !tiny->Board() && wide->Board() && acrossZero->Board() && belowLimits->Board());
    // This run finds nothing more, and the log keeps its single line. The scan still reports
    // progress over the three top-layer arcs left, where the earlier two ran over five; the
    // bottom-layer arc is in none of these counts.
    DeleteSmallArcs(b.board, TopLayerValue(), 3000, log, 45);
    EXPECT_EQ(log.Count(), 1);
    EXPECT_EQ(client->ProgressRuns(), (Runs{{"Deleting Small Arcs", 5, 5, true},
                                            {"Deleting Small Arcs", 5, 5, true},
                                            {"Deleting Small Arcs", 3, 3, true}}));
}

TEST_F(ArcCleanupChecksTest, ScansReportProgressAndAnnounceEveryChange)
{
    PcbBoardFixture b;
    const auto a = b.AddArc(kCentre, kCentre, kRadius, 0, 90);
    const auto c = b.AddArc(kCentre, kCentre, kRadius, 90, 180);
    rtl::TStringList log;
    // The order of the calls sets the counts below: joining the two arcs leaves one for the
    // overlap scan, and the bottom layer has none, hence progress totals of 2, 1 and 0. A batch
    // takes one call to open and one to close, so four batches make 8 calls.
    MergeTouchingArcs(b.board, TopLayerValue(), log);
    MergeOverlappingArcs(b.board, TopLayerValue(), log);
    MergeTouchingArcs(b.board, BottomLayerValue(), log);
    EXPECT_EQ(client->ProgressRuns(), (Runs{{"Same Radius, Same Origin Arcs", 2, 2, true},
                                            {"Overlapping Arcs", 1, 1, true},
                                            {"Same Radius, Same Origin Arcs", 0, 0, true}}));
    // The scan's batch, the removal's batch, then one batch per later scan.
    EXPECT_EQ(client->PcbServer()->BatchCalls().size(), 8u);
    // Both arcs announce the pair of ids 1 and 3, and the survivor's pair is finished before the
    // removed arc's begins, so the two changes do not interleave.
    std::vector<std::string> messages;
    for (const auto& m : b.board->Messages())
        messages.push_back(std::to_string(m.Id) + (m.Source == a->Handle() ? "a" : "c"));
    EXPECT_EQ(messages, (std::vector<std::string>{"1a", "3a", "1c", "3c"}));
}

// Every operation keeps its brackets balanced and hands every iterator back, whether it runs to its
// end or the host raises at any step of a walk.
TEST_F(ArcCleanupChecksTest, BracketsStayBalancedWhenTheHostRaises)
{
    using Operation = std::function<void(const std::shared_ptr<IPCB_Board>&)>;
    const std::vector<std::pair<const char*, Operation>> operations = {
        {"duplicate tracks and arcs",
         [](const auto& board) {
             rtl::TStringList log;
             DeleteDuplicateTracksAndArcs(board, TopLayerValue(), log);
         }},
        {"touching arcs",
         [](const auto& board) {
             rtl::TStringList log;
             MergeTouchingArcs(board, TopLayerValue(), log);
         }},
        {"overlapping arcs",
         [](const auto& board) {
             rtl::TStringList log;
             MergeOverlappingArcs(board, TopLayerValue(), log);
         }},
        {"list search",
         [](const auto& board) {
             TInterfaceList source;
             TInterfaceList result;
             CollectBoardPrimitives(board, source, TObjectSet{eTrackObject, eArcObject}, TV6_LayerSet{eV6_TopLayer});
             FindDuplicatesInList(board, 0, source, result, 1.0, 1000);
         }},
        {"small arcs",
         [](const auto& board) {
             rtl::TStringList log;
             // With these limits the scan has something to delete: the 0–90 arcs have a chord of
             // about 282,843, under 300,000, and a sweep under 100 degrees.
             DeleteSmallArcs(board, TopLayerValue(), 300000, log, 100);
         }},
    };
    const auto populate = [](PcbBoardFixture& b) {
        // Running the loop twice gives exact duplicates for the duplicate searches, while the
        // 45–180 arc overlaps the 0–90 one for the merges, so each operation has matches to work
        // on.
        for (int i = 0; i < 2; ++i) {
            b.AddTrack(0, 0, 1000000, 0);
            b.AddArc(kCentre, kCentre, kRadius, 0, 90);
            b.AddArc(kCentre, kCentre, kRadius, 45, 180);
        }
    };
    for (const auto& [name, operation] : operations)
        testsupport::ExpectBalancedWhenTheHostRaises(name, populate, operation);
}

}  // namespace
