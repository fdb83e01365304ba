#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pcb/BoardIterators.h"
#include "pcb/GapClosing.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/HostFailures.h"
#include "support/InterfaceListIds.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::IdsOf;
using testsupport::PcbBoardFixture;

using Runs = std::vector<sim::SimProgressRun>;

constexpr TCoord kC = 1000000;  // the centre of the arcs
constexpr TCoord kR = 200000;

std::vector<std::string> linesOf(const rtl::TStringList& log) { return {log.begin(), log.end()}; }

struct XY {
    TCoord x;
    TCoord y;
    bool operator==(const XY&) const = default;
};

void PrintTo(const XY& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

XY startOf(const std::shared_ptr<IPCB_Primitive>& p)
{
    XY s{}, e{};
    GetPrimitiveEndPoints(p, s.x, s.y, e.x, e.y);
    return s;
}

XY endOf(const std::shared_ptr<IPCB_Primitive>& p)
{
    XY s{}, e{};
    GetPrimitiveEndPoints(p, s.x, s.y, e.x, e.y);
    return e;
}

class GapClosingTest : public ::testing::Test {
protected:
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
};

TEST_F(GapClosingTest, AngleOfPointAboutCentre)
{
    struct Case {
        double dx;
        double dy;
        double angle;
    };
    const double g = std::atan(0.5) * 180.0 / std::acos(-1.0);  // dy/dx = 1/2
    const std::vector<Case> cases = {
        {2, 1, g},         {-2, 1, 180 - g}, {-2, -1, 180 + g}, {2, -1, 360 - g}, {5, 0, 0},
        {-5, 0, 180},      {0, 5, 90},       {0, -5, 270},      {0, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AngleOfPointAboutCentre(100, 200, 100 + c.dx, 200 + c.dy), c.angle) << c.dx << ", " << c.dy;
}

// Four tracks round a rectangle whose last corner is left open by the gap (the fourth track stops
// short of the first one's start).
TEST_F(GapClosingTest, RectangleGapsClosedOrReported)
{
    struct Case {
        const char* name;
        TCoord gap;
        bool fix;
        TCoord tolerance;
        bool open;
        bool closed;  // the fourth track's end now lies on the first one's start
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"0.3 mil closed at 0.5 mil", 3000, true, 5000, false, true, {}},
        {"0.6 mil left at 0.5 mil", 6000, true, 5000, true, false, {"Found 2 Track Gaps"}},
        {"0.3 mil without fix", 3000, false, 5000, true, false, {"Found 2 Track Gaps"}},
        // Ends this close already meet: never moved, and not a gap.
        {"4 units", 4, true, 5000, false, false, {}},
        {"20 units pass the final check", 20, true, 10, false, false, {}},
        {"21 units fail it", 21, true, 10, true, false, {"Found 2 Track Gaps"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture b;
        const TCoord x0 = 2000000, y0 = 2000000, x1 = 12000000, y1 = 7000000;
        const auto t1 = b.AddTrack(x0, y0, x1, y0);
        b.AddTrack(x1, y0, x1, y1);
        b.AddTrack(x1, y1, x0, y1);
        const auto t4 = b.AddTrack(x0, y1, x0, y0 + c.gap);
        TInterfaceList gaps;
        rtl::TStringList log;
        EXPECT_EQ(FixOutlineGaps(b.board, TopLayerValue(), c.fix, gaps, log, c.tolerance), c.open);
        EXPECT_EQ(IdsOf(gaps), c.open ? IdsOf({t1->Handle(), t4->Handle()}) : std::vector<std::string>{});
        EXPECT_EQ(linesOf(log), c.log);
        EXPECT_EQ(endOf(t4->Handle()), (c.closed ? XY{x0, y0} : XY{x0, y0 + c.gap}));
        EXPECT_EQ(startOf(t1->Handle()), (XY{x0, y0}));
    }
}

// Two tracks joined at one end whose other ends lie close: a thin loop of two pieces. The joined end
// stays where it is; the other gap closes when the tolerance reaches it.
TEST_F(GapClosingTest, TwoPiecesJoinedAtOneEndCloseTheGapAtTheOther)
{
    struct Case {
        const char* name;
        TCoord gap;
        bool closed;
    };
    for (const Case& c : {Case{"700 within 1000", 700, true}, Case{"3000 beyond 1000", 3000, false}}) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture b;
        const TCoord x0 = 2000000, y0 = 2000000, x1 = 12000000;
        const auto a = b.AddTrack(x0, y0, x1, y0);
        const auto back = b.AddTrack(x1, y0, x0, y0 + c.gap);
        TInterfaceList gaps;
        rtl::TStringList log;
        EXPECT_EQ(FixOutlineGaps(b.board, TopLayerValue(), true, gaps, log, 1000), !c.closed);
        EXPECT_EQ(endOf(back->Handle()), (c.closed ? XY{x0, y0} : XY{x0, y0 + c.gap}));
        EXPECT_EQ(startOf(back->Handle()), (XY{x1, y0}));
        EXPECT_EQ(startOf(a->Handle()), (XY{x0, y0}));
        EXPECT_EQ(endOf(a->Handle()), (XY{x1, y0}));
    }
}

TEST_F(GapClosingTest, PassesRunInOneBatchWithTheirCaptions)
{
    PcbBoardFixture b;
    b.AddTrack(0, 0, 1000000, 0);
    b.AddArc(kC, kC, kR, 0, 90);
    b.AddTrack(0, 0, 1000000, 0, 100000, BottomLayerValue());
    TInterfaceList gaps;
    rtl::TStringList log;
    EXPECT_TRUE(FixOutlineGaps(b.board, TopLayerValue(), true, gaps, log, 5000));
    EXPECT_EQ(client->ProgressRuns(), (Runs{{"Checking Track to Track ends to fix gaps, Tolerance : 5000", 2, 2, true},
                                            {"Checking Arc to Track ends to fix gaps, Tolerance : 5000", 2, 2, true},
                                            {"Checking Arc to Arc ends to fix gaps, Tolerance : 5000", 2, 2, true},
                                            {"Checking Tracks", 2, 2, true},
                                            {"Checking Arcs", 2, 2, true}}));
    EXPECT_EQ(client->PcbServer()->BatchCalls().size(), 2u);
    EXPECT_EQ(linesOf(log), (std::vector<std::string>{"Found 1 Track Gaps", "Found 1 Arc Gaps"}));
}

// Two arcs whose ends miss, closed by the arc-to-arc pass: what becomes of B (the later one) and of
// A's near end.
TEST_F(GapClosingTest, ArcToArcGapsByHowTheCirclesLie)
{
    struct Arc {
        TCoord cx;
        TCoord radius;
        double start;
        double end;
    };
    struct Case {
        const char* name;
        Arc a;
        Arc b;
        TCoord tolerance;
        Arc movedB;  // B afterwards (centre X, radius, angles)
        double aStart;
        double aEnd;
    };
    // B starts 2000 units round its circle past A's end (0.2 mil).
    const double past = 2000.0 / 1000000.0 * 180.0 / std::acos(-1.0);
    const std::vector<Case> cases = {
        {"one circle drawn 10 apart: B centred on A", {kC, 1000000, 0, 90}, {kC + 10, 1000000, 90 + past, 180}, 5000,
         {kC, 1000000, 90, 180}, 0, 90},
        {"circles 0.1 mil apart: B grown to touch", {kC, kR, 1, 90}, {kC + kR + 1000 + 150000, 150000, 90, 180}, 5000,
         {kC + kR + 1000 + 150000, 151000, 90, 180}, 0, 90},
        {"one circle inside the other: B grown to touch inside", {kC, kR, 0, 90}, {kC + 1000, 198000, 270, 360}, 5000,
         {kC + 1000, 199000, 270, 360}, 0, 90},
        {"circles about one centre: B takes A's and is aimed", {kC, kR, 0, 90}, {kC, 198000, 270, 359}, 5000,
         {kC, kR, 270, 0}, 0, 90},
        {"crossing circles joined where they cross", {kC, kR, 0, 60.5}, {kC + kR, kR, 119.5, 180}, 5000,
         {kC + kR, kR, 120, 180}, 0, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture f;
        const auto a = f.AddArc(c.a.cx, kC, c.a.radius, c.a.start, c.a.end);
        const auto b = f.AddArc(c.b.cx, kC, c.b.radius, c.b.start, c.b.end);
        TInterfaceList gaps;
        rtl::TStringList log;
        FixOutlineGaps(f.board, TopLayerValue(), true, gaps, log, c.tolerance);
        EXPECT_EQ(b->GetState_CenterX(), c.movedB.cx);
        EXPECT_EQ(b->GetState_CenterY(), kC);
        EXPECT_EQ(b->GetState_Radius(), c.movedB.radius);
        EXPECT_NEAR(b->GetState_StartAngle(), c.movedB.start, 1e-9);
        EXPECT_NEAR(b->GetState_EndAngle(), c.movedB.end, 1e-9);
        EXPECT_NEAR(a->GetState_StartAngle(), c.aStart, 1e-9);
        EXPECT_NEAR(a->GetState_EndAngle(), c.aEnd, 1e-9);
    }
}

// Nearly tangent crossing circles: the ends are close, but the intersection lies further from A's end
// than the tolerance, so the join is made on the second try at 1 mil.
TEST_F(GapClosingTest, CrossingCirclesJoinedAtOneMilWhenTheToleranceFails)
{
    for (const TCoord tolerance : {2000, 12000}) {
        SCOPED_TRACE(tolerance);
        PcbBoardFixture f;
        const auto a = f.AddArc(kC, kC, kR, 270, 360);
        const auto b = f.AddArc(kC + 399600, kC, kR, 180, 270);  // B's start 400 units from A's end
        TInterfaceList errors;
        CloseArcToArcGap(a, b, tolerance, false, errors);
        EXPECT_TRUE(errors.empty());
        // The intersection below the axis: h = sqrt(200² - 199.8²) thousand units.
        const double h = std::sqrt(200.0 * 200.0 - 199.8 * 199.8) * 1000.0;
        EXPECT_NEAR(a->GetState_EndX(), kC + 199800, 1);
        EXPECT_NEAR(a->GetState_EndY(), kC - h, 1);
        EXPECT_NEAR(b->GetState_StartX(), a->GetState_EndX(), 1);
        EXPECT_NEAR(b->GetState_StartY(), a->GetState_EndY(), 1);
        EXPECT_EQ(a->GetState_StartAngle(), 270);
        EXPECT_EQ(b->GetState_EndAngle(), 270);
    }
}

// B touches A from inside where A starts. On these values the intersection's h² comes out a hair
// below zero; the circles touch, so both intersection points are the touching point.
TEST_F(GapClosingTest, CirclesTouchingInsideAreJoinedWhereTheyTouch)
{
    PcbBoardFixture f;
    const auto a = f.AddArc(kC, kC, 200001, 0, 90);
    const auto b = f.AddArc(kC + 50007, kC, 149994, 270, 359);  // its end 2618 units below A's start
    TInterfaceList errors;
    CloseArcToArcGap(a, b, 5000, true, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(a->GetState_StartAngle(), 0);
    EXPECT_EQ(b->GetState_EndAngle(), 0);
    EXPECT_EQ(endOf(b->Handle()), startOf(a->Handle()));
    EXPECT_EQ(startOf(a->Handle()), (XY{kC + 200001, kC}));
}

TEST_F(GapClosingTest, ArcsThatCannotBeJoinedAreCollectedOnce)
{
    PcbBoardFixture f;
    // Apart by more than the tolerance; then on one circle with no ends near each other.
    const auto a = f.AddArc(kC, kC, kR, 0, 90);
    const auto b = f.AddArc(kC + 2 * kR + 6000, kC, kR, 90, 180);
    const auto c = f.AddArc(kC + 1000, kC, kR, 180, 200);
    TInterfaceList errors;
    CloseArcToArcGap(a, b, 5000, true, errors);
    CloseArcToArcGap(a, b, 5000, true, errors);
    CloseArcToArcGap(a, c, 5000, true, errors);
    EXPECT_EQ(IdsOf(errors), IdsOf({a->Handle(), b->Handle(), c->Handle()}));
    EXPECT_EQ(b->GetState_Radius(), kR);
    EXPECT_EQ(c->GetState_CenterX(), kC);  // centred on A before its ends were compared
}

TEST_F(GapClosingTest, FullCirclesAreClosedAtBothEnds)
{
    struct Case {
        double start;
        double end;
        bool full;
        double newStart;
        double newEnd;
    };
    const std::vector<Case> cases = {
        {0, 360, true, 0, 360},
        {0.05, 359.95, true, 0, 360},
        {180, 180, true, 180, 180},
        {180.05, 179.95, true, 180, 180},
        {0.2, 359.95, false, 0.2, 359.95},
        // A sliver of 0.1 degree near 180 stays what it is.
        {179.95, 180.05, false, 179.95, 180.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        PcbBoardFixture f;
        const auto arc = f.AddArc(kC, kC, kR, c.start, c.end);
        TInterfaceList gaps;
        rtl::TStringList log;
        EXPECT_EQ(FindOutlineGaps(f.board, TopLayerValue(), gaps, log), !c.full);
        EXPECT_EQ(IsFullCircleArc(arc->Handle()), c.full);
        EXPECT_EQ(arc->GetState_StartAngle(), c.newStart);
        EXPECT_EQ(arc->GetState_EndAngle(), c.newEnd);
        EXPECT_TRUE(f.board->Messages().empty());
    }
    EXPECT_FALSE(IsFullCircleArc(PcbBoardFixture().AddTrack(0, 0, 10, 0)->Handle()));
}

// The board's spatial query follows angles changed without modify messages: an arc open by 0.2 degree
// round its leftmost point reaches it once it is made a full circle.
TEST_F(GapClosingTest, NormalisedCircleIsFoundWhereItNowLies)
{
    PcbBoardFixture f;
    constexpr TCoord centre = 20000000, radius = 10000000;
    const auto arc = f.AddArc(centre, centre, radius, 180.1, 179.9, 0);
    TInterfaceList found;
    const auto atLeftmostPoint = [&] {
        CollectPrimitivesInArea(f.board, found, TObjectSet{eArcObject}, TV6_LayerSet{eV6_TopLayer},
                                centre - radius - 5, centre - 1, centre - radius + 5, centre + 1);
        return IdsOf(found);
    };
    EXPECT_EQ(atLeftmostPoint(), std::vector<std::string>{});
    EXPECT_TRUE(IsFullCircleArc(arc->Handle()));
    EXPECT_EQ(atLeftmostPoint(), IdsOf({arc->Handle()}));
    EXPECT_TRUE(f.board->Messages().empty());
}

TEST_F(GapClosingTest, DimensionMembersAreNeitherCheckedNorUsedNorMoved)
{
    PcbBoardFixture f;
    const auto dimension = sim::SimDimension::Create();
    f.board->AddPCBObject(dimension->Handle());
    const auto d1 = f.AddTrack(kC, kC, kC + 3000000, kC);
    const auto d2 = f.AddTrack(kC + 3000000, kC + 1000, kC + 3000000, kC + 2000000);
    dimension->AddMember(d1->Handle());
    dimension->AddMember(d2->Handle());
    // An outline track whose start lies 0.1 mil from the dimension line's start.
    const auto track = f.AddTrack(kC - 1000, kC, kC - 1000, kC - 2000000);
    TInterfaceList gaps;
    rtl::TStringList log;
    EXPECT_TRUE(FixOutlineGaps(f.board, TopLayerValue(), true, gaps, log, 5000));
    EXPECT_EQ(IdsOf(gaps), IdsOf({track->Handle()}));
    EXPECT_EQ(startOf(d1->Handle()), (XY{kC, kC}));
    EXPECT_EQ(startOf(d2->Handle()), (XY{kC + 3000000, kC + 1000}));
    EXPECT_EQ(startOf(track->Handle()), (XY{kC - 1000, kC}));
    TInterfaceList candidates;
    EXPECT_EQ(FindEndConnections(f.board, d1->Handle(), TObjectSet{eTrackObject}, TopLayerValue(), 0, candidates),
              (TEndConnections{true, true, true, true}));
}

TEST_F(GapClosingTest, LayerHasFreeObjects)
{
    PcbBoardFixture f;
    f.AddText(kC, kC, "Outline");
    const auto component = f.AddComponent("U1", "SOIC8", kC, kC);
    f.AddTo(component, f.AddTrack(kC, kC, kC + 100000, kC, 10000, MechanicalLayerValue(1)));
    EXPECT_TRUE(LayerHasFreeObjects(f.board, eV6_TopOverlay));
    EXPECT_FALSE(LayerHasFreeObjects(f.board, MechanicalLayerValue(1)));
    EXPECT_FALSE(LayerHasFreeObjects(f.board, BottomLayerValue()));
    EXPECT_FALSE(LayerHasFreeObjects(nullptr, eV6_TopOverlay));
    // Text is no outline: nothing open on its layer.
    TInterfaceList gaps;
    rtl::TStringList log;
    EXPECT_FALSE(FindOutlineGaps(f.board, eV6_TopOverlay, gaps, log));
    EXPECT_TRUE(gaps.empty() && log.Count() == 0);
}

// A track P along the X axis with an open end: the check with repair closes that end onto the first
// fitting neighbour (at 200 units, as the check's tolerance is 1), whichever end pair it is.
TEST_F(GapClosingTest, RepairClosesTheOpenEnd)
{
    constexpr TCoord x0 = 1000000, x1 = 3000000, y = 2000000, l = 1000000;
    struct Seg {
        TCoord x1, y1, x2, y2;
    };
    struct Move {
        int neighbour;
        bool itsStart;   // the neighbour's start moved, else its end
        bool toPStart;   // onto P's start, else P's end
    };
    struct Case {
        const char* name;
        std::vector<Seg> neighbours;
        std::vector<Move> moves;
    };
    const Seg joinedAtEnd{x1, y, x1, y + l};
    const Seg joinedAtStart{x0, y, x0, y + l};
    const std::vector<Case> cases = {
        {"start to start", {joinedAtEnd, {x0, y + 100, x0, y + l}}, {{1, true, true}}},
        {"start to end", {joinedAtEnd, {x0, y + l, x0, y + 100}}, {{1, false, true}}},
        {"end to start", {joinedAtStart, {x1, y + 100, x1, y + l}}, {{1, true, false}}},
        {"end to end", {joinedAtStart, {x1, y + l, x1, y + 100}}, {{1, false, false}}},
        {"both ends", {{x0, y + 100, x0, y + l}, {x1, y + l, x1, y + 100}}, {{0, true, true}, {1, false, false}}},
        {"a short track is passed over", {joinedAtEnd, {x0 + 50, y + 50, x0 + 150, y + 150}, {x0, y + 100, x0, y + l}},
         {{2, true, true}}},
        {"the first neighbour in board order", {joinedAtEnd, {x0, y + 150, x0, y + l}, {x0, y - 50, x0, y - l}},
         {{1, true, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture f;
        const auto p = f.AddTrack(x0, y, x1, y)->Handle();
        std::vector<std::shared_ptr<IPCB_Primitive>> neighbours;
        for (const auto& s : c.neighbours)
            neighbours.push_back(f.AddTrack(s.x1, s.y1, s.x2, s.y2)->Handle());
        TInterfaceList open;
        TInterfaceList errors;
        EXPECT_TRUE(CheckPrimitiveEnds(f.board, p, TopLayerValue(), true, 1, open, errors));
        EXPECT_EQ(IdsOf(open), IdsOf({p}));
        EXPECT_TRUE(errors.empty());
        std::vector<bool> moved(neighbours.size(), false);
        for (const auto& m : c.moves) {
            const auto& q = neighbours[static_cast<size_t>(m.neighbour)];
            EXPECT_EQ(m.itsStart ? startOf(q) : endOf(q), m.toPStart ? startOf(p) : endOf(p)) << m.neighbour;
            moved[static_cast<size_t>(m.neighbour)] = true;
        }
        for (size_t i = 0; i < neighbours.size(); ++i) {
            if (!moved[i]) {
                EXPECT_EQ(startOf(neighbours[i]), (XY{c.neighbours[i].x1, c.neighbours[i].y1})) << i;
            }
        }
        TInterfaceList candidates;
        const auto after = FindEndConnections(f.board, p, TObjectSet{eTrackObject}, TopLayerValue(), 0, candidates);
        EXPECT_FALSE(after.StartOpen() || after.EndOpen());
        EXPECT_EQ(startOf(p), (XY{x0, y}));
        EXPECT_EQ(endOf(p), (XY{x1, y}));
    }
}

TEST_F(GapClosingTest, RepairJoinsAnArcsOpenStartToAnArcOfItsCircle)
{
    PcbBoardFixture f;
    const auto a = f.AddArc(kC, kC, kR, 0, 90);
    f.AddTrack(kC, kC + kR, kC - 1000000, kC + kR);   // joined at A's end
    const auto b = f.AddArc(kC, kC, kR, 270, 359.97);  // its end 105 units short of A's start
    TInterfaceList open;
    TInterfaceList errors;
    EXPECT_TRUE(CheckPrimitiveEnds(f.board, a->Handle(), TopLayerValue(), true, 0, open, errors));
    EXPECT_EQ(b->GetState_EndAngle(), 0);
    EXPECT_EQ(a->GetState_StartAngle(), 0);
    EXPECT_TRUE(errors.empty());
    open.clear();
    EXPECT_FALSE(CheckPrimitiveEnds(f.board, a->Handle(), TopLayerValue(), false, 0, open, errors));
}

// Every operation keeps its batch balanced, ends its progress runs and hands every iterator back,
// whether it runs to its end or the host raises at any step of a walk.
TEST_F(GapClosingTest, BracketsStayBalancedWhenTheHostRaises)
{
    using Operation = std::function<void(const std::shared_ptr<IPCB_Board>&)>;
    const std::vector<std::pair<const char*, Operation>> operations = {
        {"fix",
         [](const auto& board) {
             TInterfaceList gaps;
             rtl::TStringList log;
             FixOutlineGaps(board, TopLayerValue(), true, gaps, log, 5000);
         }},
        {"find",
         [](const auto& board) {
             TInterfaceList gaps;
             rtl::TStringList log;
             FindOutlineGaps(board, TopLayerValue(), gaps, log);
         }},
    };
    const auto populate = [](PcbBoardFixture& b) {
        b.AddTrack(2000000, 2000000, 4000000, 2000000);
        b.AddTrack(4000000, 2000000, 4000000, 4000000);
        b.AddTrack(4000000, 4000000, 2000000, 4003000);
        b.AddArc(kC, kC, kR, 0, 90);
        b.AddArc(kC, kC, kR, 90.1, 180);
    };
    for (const auto& [name, operation] : operations)
        testsupport::ExpectBalancedWhenTheHostRaises(name, populate, operation);
}

}  // namespace
